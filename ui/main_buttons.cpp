// OK, "Output to Plotter..." and "Restore Defaults..." of the settings
// dialog. OK copies the working copy back with the user's own layout values
// (registration-mark mode's forced ones never reach the record); Output plots
// the working copy as it stands and leaves the dialog open; Restore Defaults
// resets the page shown and the preview area after asking.
#include "ui/main_buttons.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/message_box.h"
#include "core/mark_mode.h"
#include "core/notices.h"
#include "core/settings.h"
#include "core/string_table.h"
#include "engine/collect.h"
#include "engine/plot.h"
#include "host/globals.h"
#include "host/suites.h"
#include "platform/win/winstub.h"
#include "resources/main_dialog_ids.h"
#include "resources/string_ids.h"
#include "ui/main_dialog.h"
#include "ui/pages.h"
#include "ui/preview_area.h"

namespace {

constexpr int32_t kTextCapacity = 256;
constexpr int32_t kFieldTextLength = 19;  // characters of an edit the checks read

HWND dialogWindow(ADMDialogRef dialog) { return sADMDialog->GetWindowRef(dialog); }

void plainMessage(ADMDialogRef dialog, int32_t textId) {
  char text[kTextCapacity * 2];
  fetchString(textId, text, sizeof text);
  MessageBoxA(dialogWindow(dialog), text, "", MB_OK);
}

void fieldText(int32_t id, char* text) { sADMItem->GetText(mainItem(id), text, kFieldTextLength + 1); }

// The whole number a text begins with: blanks, a sign, digits; 0 for none.
long wholeOf(int32_t id) {
  char text[kFieldTextLength + 1];
  fieldText(id, text);
  return std::strtol(text, nullptr, 10);
}

// The decimal number a text begins with: blanks, a sign, digits, a point and
// digits; 0 for none. Only decimal notation counts.
double realOf(int32_t id) {
  char text[kFieldTextLength + 1];
  fieldText(id, text);
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  bool digits = false;
  while (std::isdigit(static_cast<unsigned char>(*p))) ++p, digits = true;
  if (*p == '.') {
    ++p;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p, digits = true;
  }
  if (!digits) return 0;
  return std::strtod(std::string(start, p).c_str(), nullptr);
}

bool inRange(double value, double minimum, double maximum) { return value >= minimum && value <= maximum; }

}  // namespace

int checkMarkFields(ADMDialogRef dialog) {
  if (!isChecked(kIdcUseMarks)) return 1;
  const bool inch = dialogSettings.ScaleUnit != 0;
  if (isChecked(kIdcAlign) && sADMItem->IsEnabled(mainItem(kIdcAlign))) {
    if (!inRange(wholeOf(kIdcAlignX), 1, 32000)) return plainMessage(dialog, kStrAlignXRange), 0;
    if (!inRange(wholeOf(kIdcAlignY), 1, 32000)) return plainMessage(dialog, kStrAlignYRange), 0;
  }
  if (isChecked(kIdcBlockDistanceCheck)) {
    const bool ok = inch ? inRange(realOf(kIdcBlockDistance), 0.4, 11.8)
                         : inRange(wholeOf(kIdcBlockDistance), 10, 300);
    if (!ok) return plainMessage(dialog, inch ? kStrBlockRangeInch : kStrBlockRangeMM), 0;
  }
  if (isChecked(kIdcCorrect) && isChecked(kIdcSizeSpecified)) {
    for (int32_t id : {kIdcCorrectX, kIdcCorrectY}) {
      const bool ok = inch ? inRange(realOf(id), 3.94, 393.7) : inRange(wholeOf(id), 10, 10000);
      if (!ok) return plainMessage(dialog, inch ? kStrCorrectRangeInch : kStrCorrectRangeMM), 0;
    }
  }
  return 1;
}

void OkButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  // Only the user's press ends the dialog as OK: it always copies the
  // settings back first.
  if (!userChanged(notifier)) return;
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  if (!checkMarkFields(dialog)) return;
  const bool marks = isChecked(kIdcUseMarks);
  if (marks) putUserLayoutBack(&dialogSettings);
  if (dialogSettings.MatrixCopy) {
    rebuildPreview();
    focusItem(item);
    if (!previewLayoutOk) {
      if (marks) {
        // The dialog stays in registration-mark mode, so what it shows and
        // plots is the mode's layout again. Matrix Copy cannot be reached
        // while marks are used: the user decides on the marks page.
        enterMarkMode(&dialogSettings);
        rebuildPreview();
        switchToPage(dialog, 3);
      }
      return;
    }
  }
  if (gGlobals->settings != nullptr) copySettings(gGlobals->settings, &dialogSettings);
  writeScaleUnit(&dialogSettings);
  sADMDialog->EndModal(dialog, kIdcMainOk, true);
}

void OutputButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) return;
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  if (!checkMarkFields(dialog)) return;
  const CutSettings& s = dialogSettings;
  if (s.Kelvo_use && s.Kelvo_hosei && s.Kelvo_hoseipat == 1 && !s.markRecordFound) {
    plainMessage(dialog, kStrAutoCorrectWithoutMarks);
    return;
  }
  if (s.MatrixCopy) {
    rebuildPreview();
    focusItem(item);
    if (!previewLayoutOk) return;
  }
  disposeCutObjects();
  createCutObjects(&dialogSettings);
  outputToPlotter(&dialogSettings);
}

void RestoreDefaultsButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) return;
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  CutSettings& s = dialogSettings;

  char pageName[kTextCapacity] = {0};
  ADMListRef pages = sADMItem->GetList(mainItem(kIdcPageList));
  sADMEntry->GetText(sADMList->IndexEntry(pages, currentPage), pageName, sizeof pageName);
  char question[kTextCapacity], text[kTextCapacity * 2];
  fetchString(kStrRestoreQuestion, question, sizeof question);
  std::snprintf(text, sizeof text, question, pageName);
  if (MessageBoxA(dialogWindow(dialog), text, "Orvanta", MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return;

  // The marks page's defaults turn marks off: leave the mode first, so the
  // user's layout values come back and the override never outlives it. On
  // the other pages the mode stays, and the defaults replace the user's own
  // layout values, which the mode keeps aside.
  const bool staysInMarks = currentPage != 3 && s.overrideActive;
  if (staysInMarks) putUserLayoutBack(&s);
  if (currentPage == 3 && s.overrideActive) {
    leaveMarkMode(&s);
    s.UseDocumentOrg = 0;
    setChecked(kIdcUseDocumentOrigin, false);
  }
  setBaseDefaults(&s);
  loadLayoutValues(dialog);
  loadAreaValues(dialog);
  const int32_t unitBefore = s.ScaleUnit;
  switch (currentPage) {
    case 0:
      setOutputDefaults(&s);
      loadOutputValues(dialog);
      loadConditionValues(dialog);
      break;
    case 1:
      setOptionDefaults(&s);
      fillSortPopup(dialog);
      loadOptionValues(dialog);
      break;
    case 2:
      setPlotterDefaults(&s);
      loadPlotterValues(dialog);
      loadPlotterType(dialog);
      writeNoticeFlag(kNoticeKey, kModelNoticeValue, 1);
      break;
    case 3:
      setKelvoDefaults(&s);
      loadRegistrationMarkValues(dialog);
      disableRegistrationMarkControls(dialog);
      updateRegistrationMarkControls(dialog);
      writeNoticeFlag(kNoticeKey, kSensorNoticeValue, 1);
      writeNoticeFlag(kNoticeKey, kModelNoticeValue, 1);
      break;
    default: break;
  }
  if (staysInMarks) {
    keepAsUserLayout(&s);
    setChecked(kIdcUseDocumentOrigin, true);
  }
  updateWeedBorderControls(dialog);
  updateTilingControls(dialog);
  updateRepeatControls(dialog);
  updatePitchControls(dialog);
  updateMatrixCopyControls(dialog);
  switch (currentPage) {
    case 0:
      updateSelectionControls(dialog);
      updateConditionControls(dialog);
      break;
    case 1:
      updateOffsetControls(dialog);
      updateMediaFeedControls(dialog);
      break;
    case 2:
      showFeedControls(dialog);
      fillSortPopup(dialog);
      if (s.ScaleUnit != unitBefore) {
        setUnitLabels();
        fillStepSizePopup(dialog);
        showLengthsInUnit(dialog);
      }
      break;
    case 3:
      // Marks are off now: the layout controls follow their own rules, so
      // tiling never comes on beside matrix copies.
      enableLayoutControls(dialog, true);
      updateWeedBorderControls(dialog);
      updateTilingControls(dialog);
      break;
    default: break;
  }

  if (!replaceAttachList(dialog, false)) return;
  redrawItem(kIdcMediumPicture);
  rebuildPreview();
  focusItem(item);
}
