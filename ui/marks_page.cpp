// The settings dialog's Registration Marks page: print-and-cut on or off and
// how the plotter's sensor reads the printed marks (how many, the loading
// direction, blocks in a grid, corrections, whether the mark conditions are
// sent). What the document's marks record says decides what the page offers.
// Turning marks on forces the plot's layout through the one owner of those
// values (core/mark_mode); turning them off gives the user's back. The page's
// procedures read their control's state whenever they are told, but the mode
// changes only on a real change of the box.
#include <cstdio>
#include <cstdlib>

#include "core/mark_mode.h"
#include "core/message_box.h"
#include "core/notices.h"
#include "core/settings.h"
#include "host/suites.h"
#include "resources/main_dialog_ids.h"
#include "ui/main_dialog.h"
#include "ui/pages.h"
#include "ui/preview_area.h"

namespace {

// Each read buffer holds one more char than these lengths, for the terminating null.
constexpr int32_t kAlignCountLength = 9;   // characters of a count the page reads
constexpr int32_t kLengthTextLength = 19;  // characters of a length the page reads

// Every control of the marks page, including the spare one: disableRegistrationMarkControls turns
// off exactly this list when marks are switched off.
const int32_t kMarksControls[] = {
    kIdcMarkCountFrame, kIdcMarkCount2, kIdcMarkCount3, kIdcMarkCount4, kIdcMarkArea, kIdcLoadingFrame,
    kIdcLoadNormal, kIdcLoadRotated, kIdcAlign, kIdcAlignFrame, kIdcAlignXLabel, kIdcAlignX, kIdcAlignXSuffix,
    kIdcAlignYLabel, kIdcAlignY, kIdcAlignYSuffix, kIdcBlockDistanceCheck, kIdcBlockDistance, kIdcBlockDistanceUnit,
    kIdcMarksSpare, kIdcCorrect, kIdcCorrectFrame, kIdcAutoCorrect, kIdcSizeSpecified, kIdcCorrectX,
    kIdcCorrectXUnit, kIdcCorrectY, kIdcCorrectYUnit, kIdcSendMarkConditions, kIdcMarkText, kIdcMarkTextFrame};

// The align group after "Align" itself, up to "Distance between Blocks".
void enableAlignRest(bool enable) {
  // Holds the block distance check box but not the distance edit and its unit, because those also
  // depend on that check box and are handled by enableBlockDistance.
  enableItems({kIdcAlignFrame, kIdcAlignXLabel, kIdcAlignX, kIdcAlignXSuffix, kIdcAlignYLabel, kIdcAlignY,
               kIdcAlignYSuffix, kIdcBlockDistanceCheck},
              enable);
}
void enableBlockDistance(bool enable) { enableItems({kIdcBlockDistance, kIdcBlockDistanceUnit}, enable); }
void enableCorrectChoices(bool enable) {
  enableItems({kIdcAutoCorrect, kIdcSizeSpecified, kIdcCorrectXUnit, kIdcCorrectYUnit}, enable);
}
void enableCorrectEdits(bool enable) { enableItems({kIdcCorrectX, kIdcCorrectY}, enable); }

// Only unit 1 reads as inch here; any other unit counts as mm, though showRegistrationMarkTexts
// changes nothing for units other than 0 and 1.
bool inch() { return dialogSettings.ScaleUnit == 1; }

// "Area" may be offered only for a record with intermediate marks, no
// alignment, and automatic correction; elsewhere it is left as it is.
void areaRule() {
  // This rule only ever enables Area. Callers that must take Area away disable it themselves.
  // Align, Correct and Auto are read from the check boxes, not from the working copy.
  const CutSettings& s = dialogSettings;
  if (s.markRecordFound == 1 && s.intermediateMarks && !isChecked(kIdcAlign) && isChecked(kIdcCorrect) &&
      isChecked(kIdcAutoCorrect)) {
    enableItem(kIdcMarkArea, true);
  }
}

void alignRule() {
  // An Area tick or mode 1 (the two-mark radio) closes the whole align group. Otherwise Align is
  // offered, its rest follows its box, and the distance edit needs both Align and its own check
  // box.
  if (isChecked(kIdcMarkArea) || dialogSettings.Kelvo_mode == 1) {
    enableItem(kIdcAlign, false);
    enableAlignRest(false);
    enableBlockDistance(false);
    return;
  }
  enableItem(kIdcAlign, true);
  const bool aligned = isChecked(kIdcAlign);
  enableAlignRest(aligned);
  enableBlockDistance(aligned && isChecked(kIdcBlockDistanceCheck));
}

void correctionRule(bool allowed) {
  // With `allowed` false (the Area mode), the Correct box and both radios are disabled whatever
  // their ticks. The X and Y edits also need Size Specified to be ticked.
  enableItem(kIdcCorrect, allowed);
  const bool on = allowed && isChecked(kIdcCorrect);
  enableCorrectChoices(on);
  enableCorrectEdits(on && isChecked(kIdcSizeSpecified));
}

void directionRule(bool allowed) {
  if (!allowed) {
    // Area marks are read along the feed the record gives.
    dialogSettings.Kelvo_media = dialogSettings.feedDirection == 0 ? 1 : 0;
    setRadioPair(kIdcLoadNormal, kIdcLoadRotated, dialogSettings.Kelvo_media == 0);
  }
  // When allowed, the stored Kelvo_media and the radios are left as the user set them; only the
  // group is enabled.
  enableItems({kIdcLoadingFrame, kIdcLoadNormal, kIdcLoadRotated}, allowed);
}

void showCorrectionSizes() {
  const CutSettings& s = dialogSettings;
  const bool automatic = s.Kelvo_hoseipat == 1;
  // Automatic correction shows the auto sizes, stored in mm and divided by 25.4 for inch; for
  // example 12.7 shows as 0.50. Size Specified shows the stored form of the current unit without
  // converting.
  const double x = automatic ? s.autoCorrectX / (inch() ? kMmPerInch : 1.0) : (inch() ? s.hoseixInch : s.Kelvo_hoseix);
  const double y = automatic ? s.autoCorrectY / (inch() ? kMmPerInch : 1.0) : (inch() ? s.hoseiyInch : s.Kelvo_hoseiy);
  setFieldText(kIdcCorrectX, "%0.2f", x);
  setFieldText(kIdcCorrectY, "%0.2f", y);
}

double realText(ADMItemRef item) {
  char text[kLengthTextLength + 1];
  sADMItem->GetText(item, text, sizeof text);
  // Text that does not start with a number reads as 0.
  return std::strtod(text, nullptr);
}

bool told(ADMNotifierRef notifier) { return userChanged(notifier) || textChanged(notifier); }

// Steps must run in this order. Kelvo_use is set first and the page's controls opened by mode,
// with Area leaving loading and correction as they are. The layout controls are locked before
// enterMarkMode forces the layout. Only then are the weed border, tiling and matrix copy controls
// updated, since they read the forced values. The cut objects change, so the preview is collected
// anew.
void modeOn(ADMDialogRef dialog) {
  CutSettings& s = dialogSettings;
  s.Kelvo_use = 1;
  showSensorNotice();
  enableItems({kIdcMarkCountFrame, kIdcMarkCount2, kIdcMarkCount3, kIdcMarkCount4}, true);
  areaRule();
  if (s.Kelvo_mode != 4) enableItems({kIdcLoadingFrame, kIdcLoadNormal, kIdcLoadRotated}, true);
  if (s.Kelvo_mode == 1 || s.Kelvo_mode == 4) {
    enableItem(kIdcAlign, false);
    enableAlignRest(false);
    enableBlockDistance(false);
  } else {
    enableItem(kIdcAlign, true);
    enableAlignRest(isChecked(kIdcAlign));
    enableBlockDistance(isChecked(kIdcAlign) && isChecked(kIdcBlockDistanceCheck));
  }
  if (s.Kelvo_mode != 4) {
    enableItem(kIdcCorrect, true);
    const bool on = isChecked(kIdcCorrect);
    enableCorrectChoices(on);
    // The edits follow the stored Kelvo_hoseipat here, not the Size Specified radio.
    enableCorrectEdits(on && s.Kelvo_hoseipat != 1);
  }
  enableItems({kIdcSendMarkConditions, kIdcMarkTextFrame, kIdcMarkText}, true);
  enableLayoutControls(dialog, false);
  enterMarkMode(&s);
  updateWeedBorderControls(dialog);
  updateTilingControls(dialog);
  updateMatrixCopyControls(dialog);
  setChecked(kIdcUseDocumentOrigin, true);
  rebuildPreview();
  redrawItem(kIdcMediumPicture);
}

void modeOff(ADMDialogRef dialog) {
  CutSettings& s = dialogSettings;
  s.Kelvo_use = 0;
  // Every marks control is disabled before leaveMarkMode gives back the user's layout. The
  // dependent controls are updated afterwards, so they see the restored values.
  disableRegistrationMarkControls(dialog);
  leaveMarkMode(&s);
  enableLayoutControls(dialog, true);
  updateWeedBorderControls(dialog);
  updateTilingControls(dialog);
  updateMatrixCopyControls(dialog);
  setChecked(kIdcUseDocumentOrigin, false);
  // Both the origin box and its stored flag are cleared, so the user's origin choice is not
  // carried back from marks mode.
  s.UseDocumentOrg = 0;
  rebuildPreview();
  redrawItem(kIdcMediumPicture);
}

void markCountChanged(ADMItemRef item, int32_t mode) {
  // Radios notify on being unticked too; only the newly ticked one acts.
  if (!sADMItem->GetBooleanValue(item)) return;
  if (mode == 3 || mode == 4) showModelNotice();
  dialogSettings.Kelvo_mode = mode;
  // alignRule runs after Kelvo_mode is stored, because it reads the mode. For Area it also sees
  // the Area radio already ticked and closes the align group.
  alignRule();
  correctionRule(mode != 4);
  directionRule(mode != 4);
  // Only Area can force a new loading direction, so only then does the medium picture change.
  if (mode == 4) redrawItem(kIdcMediumPicture);
}

}  // namespace

// ---- Rules and loaders -----------------------------------------------------------

void enableLayoutControls(ADMDialogRef, bool enable) {
  // Scale and rotation are the layout values that marks mode forces.
  enableItems({kIdcScaleLabel, kIdcScale, kIdcScalePercent, kIdcRotateLabel, kIdcRotate}, enable);
}

void disableRegistrationMarkControls(ADMDialogRef) {
  for (int32_t id : kMarksControls) enableItem(id, false);
}

void loadRegistrationMarkValues(ADMDialogRef dialog) {
  const CutSettings& s = dialogSettings;
  // Controls are only disabled here. Enabling what the current state allows is left to
  // updateRegistrationMarkControls.
  setChecked(kIdcUseMarks, s.Kelvo_use != 0);
  if (s.Kelvo_use) {
    enableLayoutControls(dialog, false);
    enableItems({kIdcWeedBorder, kIdcWeedMarginLabel, kIdcWeedMargin, kIdcWeedMarginUnit, kIdcTiling,
                 kIdcTileOverlapLabel, kIdcTileOverlap, kIdcTileOverlapUnit, kIdcMatrixCopy, kIdcCopyCountX,
                 kIdcCopyCountY, kIdcCopyMarginX, kIdcCopyMarginY},
                false);
  }
  // Modes 1 to 3 tick the 2, 3 or 4 mark radios. Any other value, 0 included, ticks Area.
  const int32_t count = s.Kelvo_mode == 1   ? kIdcMarkCount2
                        : s.Kelvo_mode == 2 ? kIdcMarkCount3
                        : s.Kelvo_mode == 3 ? kIdcMarkCount4
                                            : kIdcMarkArea;
  for (int32_t id : {kIdcMarkCount2, kIdcMarkCount3, kIdcMarkCount4, kIdcMarkArea}) setChecked(id, id == count);
  setRadioPair(kIdcLoadNormal, kIdcLoadRotated, s.Kelvo_media == 0);
  setChecked(kIdcAlign, s.Kelvo_hairetu != 0);
  sADMItem->SetIntValue(mainItem(kIdcAlignX), s.Kelvo_hairetuX);
  sADMItem->SetIntValue(mainItem(kIdcAlignY), s.Kelvo_hairetuY);
  setChecked(kIdcBlockDistanceCheck, s.Kelvo_block != 0);
  // Shown as whole mm here; showRegistrationMarkTexts rewrites it in the dialog's unit, and the
  // same goes for the correction sizes below.
  setFieldText(kIdcBlockDistance, "%.0f", s.Kelvo_blockmm);
  setChecked(kIdcCorrect, s.Kelvo_hosei != 0);
  const bool automatic = s.Kelvo_hoseipat == 1;
  setRadioPair(kIdcAutoCorrect, kIdcSizeSpecified, automatic);
  enableCorrectEdits(!automatic);
  setFieldText(kIdcCorrectX, "%0.2f", s.Kelvo_hoseix);
  setFieldText(kIdcCorrectY, "%0.2f", s.Kelvo_hoseiy);
  setChecked(kIdcSendMarkConditions, s.Kelvo_send != 0);
}

void updateRegistrationMarkControls(ADMDialogRef dialog) {
  const CutSettings& s = dialogSettings;
  // Controls are only enabled, and only while the box is ticked. Controls the state does not allow
  // keep whatever they had.
  if (isChecked(kIdcUseMarks)) {
    enableItems({kIdcMarkCountFrame, kIdcMarkCount2, kIdcMarkCount3, kIdcMarkCount4}, true);
    areaRule();
    if (s.Kelvo_mode != 4) enableItems({kIdcLoadingFrame, kIdcLoadNormal, kIdcLoadRotated}, true);
    // Align stays closed for Area, and for two marks only while correction is off.
    if (!(s.Kelvo_mode == 4 || (s.Kelvo_mode == 1 && s.Kelvo_hosei == 0))) {
      enableItem(kIdcAlign, true);
      if (isChecked(kIdcAlign)) {
        enableAlignRest(true);
        if (isChecked(kIdcBlockDistanceCheck)) enableBlockDistance(true);
      }
    }
    if (s.Kelvo_mode != 4) {
      enableItem(kIdcCorrect, true);
      if (isChecked(kIdcCorrect)) {
        enableCorrectChoices(true);
        enableCorrectEdits(s.Kelvo_hoseipat != 1);
      }
    }
    enableItems({kIdcSendMarkConditions, kIdcMarkTextFrame, kIdcMarkText}, true);
  }
  // Runs whether or not marks are on, so the units and values match the unit after it changes.
  showRegistrationMarkTexts(dialog);
}

void showRegistrationMarkTexts(ADMDialogRef) {
  const CutSettings& s = dialogSettings;
  // Any other unit leaves every text of the page untouched.
  if (s.ScaleUnit != 0 && s.ScaleUnit != 1) return;
  for (int32_t id : {kIdcBlockDistanceUnit, kIdcCorrectXUnit, kIdcCorrectYUnit}) setItemText(id, inch() ? "inch" : "mm");
  // The mark text is replaced only while mark conditions are sent.
  if (s.Kelvo_send == 1) setItemText(kIdcMarkText, inch() ? s.markTextInch : s.markTextMM);
  if (inch()) {
    setFieldText(kIdcBlockDistance, "%0.2f", s.Kelvo_blockinch);
  } else {
    setFieldText(kIdcBlockDistance, "%.0f", s.Kelvo_blockmm);
  }
  showCorrectionSizes();
}

// ---- Procedures -------------------------------------------------------------------

void UseMarksNotify(ADMItemRef item, ADMNotifierRef) {
  const bool ticked = sADMItem->GetBooleanValue(item) != 0;
  // Kelvo_use is what modeOn and modeOff set. A repeated notification with the same tick therefore
  // runs neither again.
  if (ticked == (dialogSettings.Kelvo_use != 0)) return;  // nothing changed
  ticked ? modeOn(sADMItem->GetDialog(item)) : modeOff(sADMItem->GetDialog(item));
}

void AlignNotify(ADMItemRef item, ADMNotifierRef) {
  if (sADMItem->GetBooleanValue(item)) {
    dialogSettings.Kelvo_hairetu = 1;
    showModelNotice();
    enableAlignRest(true);
    enableBlockDistance(isChecked(kIdcBlockDistanceCheck));
    // Aligning rules Area out; unticking lets areaRule offer it again.
    enableItem(kIdcMarkArea, false);
  } else {
    dialogSettings.Kelvo_hairetu = 0;
    enableAlignRest(false);
    enableBlockDistance(false);
    areaRule();
  }
}

void BlockDistanceCheckNotify(ADMItemRef item, ADMNotifierRef) {
  dialogSettings.Kelvo_block = sADMItem->GetBooleanValue(item) ? 1 : 0;
  enableBlockDistance(dialogSettings.Kelvo_block != 0);
}

void CorrectNotify(ADMItemRef item, ADMNotifierRef) {
  const CutSettings& s = dialogSettings;
  if (sADMItem->GetBooleanValue(item)) {
    dialogSettings.Kelvo_hosei = 1;
    enableCorrectChoices(true);
    // With correction back on, Area is offered only under automatic correction, no alignment and a
    // record with intermediate marks, the same test as areaRule.
    if (isChecked(kIdcSizeSpecified)) {
      enableCorrectEdits(true);
      enableItem(kIdcMarkArea, false);
    } else if (isChecked(kIdcAlign)) {
      enableItem(kIdcMarkArea, false);
    } else if (s.markRecordFound == 1 && s.intermediateMarks) {
      enableItem(kIdcMarkArea, true);
    }
  } else {
    dialogSettings.Kelvo_hosei = 0;
    enableCorrectChoices(false);
    enableCorrectEdits(false);
    enableItem(kIdcMarkArea, false);
  }
  // Area's state may have just changed, and alignRule depends on it.
  alignRule();
}

void LoadNormalNotify(ADMItemRef item, ADMNotifierRef) {
  if (sADMItem->GetBooleanValue(item)) dialogSettings.Kelvo_media = 0;
  // Redrawn on both the tick and the untick, though only the tick stores a value.
  redrawItem(kIdcMediumPicture);
}

void LoadRotatedNotify(ADMItemRef item, ADMNotifierRef) {
  if (sADMItem->GetBooleanValue(item)) dialogSettings.Kelvo_media = 1;
  redrawItem(kIdcMediumPicture);
}

void MarkCount2Notify(ADMItemRef item, ADMNotifierRef) { markCountChanged(item, 1); }
void MarkCount3Notify(ADMItemRef item, ADMNotifierRef) { markCountChanged(item, 2); }
void MarkCount4Notify(ADMItemRef item, ADMNotifierRef) { markCountChanged(item, 3); }
void MarkAreaNotify(ADMItemRef item, ADMNotifierRef) { markCountChanged(item, 4); }

void SendMarkConditionsNotify(ADMItemRef item, ADMNotifierRef) {
  dialogSettings.Kelvo_send = sADMItem->GetBooleanValue(item) ? 1 : 0;
}

void AutoCorrectNotify(ADMItemRef item, ADMNotifierRef) {
  if (!sADMItem->GetBooleanValue(item)) return;
  // The pattern is stored before showCorrectionSizes, which reads it to pick the automatic sizes.
  dialogSettings.Kelvo_hoseipat = 1;
  showCorrectionSizes();
  enableCorrectEdits(false);
  areaRule();
}

void SizeSpecifiedNotify(ADMItemRef item, ADMNotifierRef) {
  if (!sADMItem->GetBooleanValue(item)) return;
  // Value 2 is stored for Size Specified; showCorrectionSizes treats every value but 1 as size
  // specified.
  dialogSettings.Kelvo_hoseipat = 2;
  showCorrectionSizes();
  enableCorrectEdits(true);
  enableItem(kIdcMarkArea, false);
}

void AlignXNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!told(notifier)) return;
  char text[kAlignCountLength + 1];
  sADMItem->GetText(item, text, sizeof text);
  // Read as base 10; text without digits at its start stores 0.
  dialogSettings.Kelvo_hairetuX = static_cast<int32_t>(std::strtol(text, nullptr, 10));
}

void AlignYNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!told(notifier)) return;
  char text[kAlignCountLength + 1];
  sADMItem->GetText(item, text, sizeof text);
  dialogSettings.Kelvo_hairetuY = static_cast<int32_t>(std::strtol(text, nullptr, 10));
}

void BlockDistanceNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!told(notifier)) return;
  CutSettings& s = dialogSettings;
  const double value = realText(item);
  if (inch()) {
    s.Kelvo_blockinch = static_cast<float>(value);
    // The mm form is truncated toward zero: 1.5 inch gives 38.1, stored as 38.
    s.Kelvo_blockmm = static_cast<int32_t>(value * kMmPerInch);
  } else {
    s.Kelvo_blockmm = static_cast<int32_t>(value);
    // The whole mm go to the mm form, but the inch form is made from the real value typed.
    s.Kelvo_blockinch = blockInchFromMM(value);
  }
}

void CorrectXNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!told(notifier)) return;
  CutSettings& s = dialogSettings;
  const double value = realText(item);
  // Both forms are kept as float. In inch, 0.5 stores 12.7 mm; in mm, 10 stores about 0.3937 inch.
  s.Kelvo_hoseix = static_cast<float>(inch() ? value * kMmPerInch : value);
  s.hoseixInch = static_cast<float>(inch() ? value : value / kMmPerInch);
}

void CorrectYNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!told(notifier)) return;
  CutSettings& s = dialogSettings;
  const double value = realText(item);
  // Same conversion as CorrectXNotify, for the Y size.
  s.Kelvo_hoseiy = static_cast<float>(inch() ? value * kMmPerInch : value);
  s.hoseiyInch = static_cast<float>(inch() ? value : value / kMmPerInch);
}
