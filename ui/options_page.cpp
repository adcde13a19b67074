// The settings dialog's Options and Plotter Settings pages: ordering,
// placement, which objects take part, the medium feed with its cross cut, the
// matrix copies; the plotter queue, step, unit and plotter type. Lengths are
// shown in the working copy's unit and stored in both forms. "Folder
// Settings..." and "Save / Load ..." are in media_buttons.cpp.
#include <cstring>

#include "core/notices.h"
#include "core/settings.h"
#include "engine/spooler.h"
#include "core/message_box.h"
#include "core/string_table.h"
#include "host/suites.h"
#include "resources/main_dialog_ids.h"
#include "resources/string_ids.h"
#include "ui/main_dialog.h"
#include "ui/pages.h"
#include "ui/preview_area.h"

#include <cstdio>

namespace {

constexpr int32_t kTextCapacity = 256;

// Controls that work only while matrix copy is both allowed and checked; the Matrix Copy box
// itself stays out of the list, because it needs only the first of these two conditions.
const int32_t kMatrixGroup[] = {kIdcCopyCountX,     kIdcCopyCountY,     kIdcCopyMarginX,     kIdcCopyMarginY,
                                kIdcCopyXLabel,     kIdcCopyYLabel,     kIdcCopyXSuffix,     kIdcCopyYSuffix,
                                kIdcCopyMarginXLabel, kIdcCopyMarginYLabel, kIdcCopyMarginXUnit, kIdcCopyMarginYUnit};

// Checked state of a box or radio button as a bool; any non-zero value from the item counts as
// checked.
bool boxOf(ADMItemRef item) { return sADMItem->GetBooleanValue(item) != 0; }

// A box that decides which objects take part: the assignment list is read
// again, keeping each entry's choices, and the preview collects anew.
void objectsChanged(ADMItemRef item, int32_t* field) {
  *field = boxOf(item) ? 1 : 0;
  replaceAttachList(sADMItem->GetDialog(item), true);
  rebuildPreview();
  focusItem(item);
}

}  // namespace

// ---- Rules, fillers and loaders --------------------------------------------------

void updateOffsetControls(ADMDialogRef) {
  // The offset fields are only greyed while Offset is off; the values they hold stay in the
  // working copy.
  enableItems({kIdcOffsetXLabel, kIdcOffsetX, kIdcOffsetXUnit, kIdcOffsetYLabel, kIdcOffsetY, kIdcOffsetYUnit},
              dialogSettings.Offset != 0);
}

void updateMediaFeedControls(ADMDialogRef) {
  enableItems({kIdcFeedFromEnd, kIdcFeedFromOrigin, kIdcFeedSize, kIdcFeedSizeUnit, kIdcCrossCut},
              dialogSettings.MediaFeed != 0);
}

void showFeedControls(ADMDialogRef) {
  // Shown only on page index 1 with a friction-feed plotter (PlotterType 1; a flatbed is 0), so
  // switching to flatbed hides the whole feed group, its frame included.
  showItems({kIdcFeedFrame, kIdcFeedFromEnd, kIdcFeedFromOrigin, kIdcFeedSize, kIdcFeedSizeUnit, kIdcCrossCut},
            currentPage == 1 && dialogSettings.PlotterType == 1);
}

void updateMatrixCopyControls(ADMDialogRef) {
  const CutSettings& s = dialogSettings;
  // Tiling or Kelvo_use makes matrix copy unavailable; the rest of the group also needs MatrixCopy
  // set, so turning Tile on greys every matrix control even while the box stays checked.
  const bool free = !s.Tile && !s.Kelvo_use;
  enableItem(kIdcMatrixCopy, free);
  for (int32_t id : kMatrixGroup) enableItem(id, free && s.MatrixCopy != 0);
}

void fillSortPopup(ADMDialogRef) {
  ADMListRef list = listOfItem(kIdcSort);
  // The sort menu depends on the plotter type, so this is called again whenever that type changes.
  sADMList->SetMenuID(list, dialogSettings.PlotterType == 0 ? kMenuSortFlatbed : kMenuSortFriction);
  const int32_t type = dialogSettings.SortType;
  // A stored SortType outside the new menu's range shows entry 0: with a two-entry menu, SortType
  // 3 selects the first entry, and SortType itself is left unchanged.
  activateEntry(kIdcSort, type >= 0 && type < sADMList->NumberOfEntries(list) ? type : 0);
}

void fillStepSizePopup(ADMDialogRef) {
  ADMListRef list = listOfItem(kIdcStepSize);
  // ScaleUnit 1 takes the inch steps; any other value takes the millimetre steps.
  sADMList->SetMenuID(list, dialogSettings.ScaleUnit == 1 ? kMenuStepSizeInch : kMenuStepSizeMM);
  const int32_t step = dialogSettings.StepSize;
  activateEntry(kIdcStepSize, step >= 0 && step < sADMList->NumberOfEntries(list) ? step : 0);
}

void fillOutputToPopup(ADMDialogRef) {
  // The old entries go first, so filling the popup again never lists a queue twice.
  removeEntries(kIdcOutputTo);
  const PlotterSpooler* spooler = dialogSettings.spooler;
  char text[kTextCapacity * 2];
  // Without any queue the popup holds a single placeholder entry, and the Output button is greyed.
  if (spooler == nullptr || spooler->matches == nullptr || spooler->matchCount == 0) {
    fetchString(kStrNoDriverEntry, text, kTextCapacity);
    addEntry(kIdcOutputTo, text, nullptr);
    enableItem(kIdcOutputButton, false);
    return;
  }
  char format[kTextCapacity];
  fetchString(kStrQueueOnPort, format, sizeof format);
  for (int32_t i = 0; i < spooler->matchCount; ++i) {
    // The string-table format takes the queue name and then its port; snprintf cuts an entry that
    // does not fit the doubled buffer.
    std::snprintf(text, sizeof text, format, spooler->matches[i].name, spooler->matches[i].port);
    addEntry(kIdcOutputTo, text, nullptr);
  }
}

// Like the unsigned length fields, but for the offsets, whose range row comes from the field range
// table by item id.
void setSignedLengthField(ADMItemRef item, double mm, double inch) {
  const FieldRange* row = findFieldRange(sADMItem->GetID(item));
  if (row == nullptr) return;
  // Bounds are stored in millimetres, and the inch view divides them by kMmPerInch, so a row of
  // -500..500 mm shows about -19.69..19.69 in. A ScaleUnit other than 0 or 1, or an item without a
  // row, leaves the field as it is.
  if (dialogSettings.ScaleUnit == 0) {
    sADMItem->SetMinFloatValue(item, static_cast<float>(row->minimum));
    sADMItem->SetMaxFloatValue(item, static_cast<float>(row->maximum));
    sADMItem->SetPrecision(item, 1);
    sADMItem->SetFloatValue(item, static_cast<float>(mm));
  } else if (dialogSettings.ScaleUnit == 1) {
    sADMItem->SetMinFloatValue(item, static_cast<float>(row->minimum / kMmPerInch));
    sADMItem->SetMaxFloatValue(item, static_cast<float>(row->maximum / kMmPerInch));
    sADMItem->SetPrecision(item, 2);
    sADMItem->SetFloatValue(item, static_cast<float>(inch));
  }
}

// Each field takes the stored value for the new unit rather than converting what it shows, so mm
// and inch entries never drift through rounding. The pitch comes from the current media condition.
void showLengthsInUnit(ADMDialogRef) {
  const CutSettings& s = dialogSettings;
  setLengthField(mainItem(kIdcValidAreaX), s.PaperSizeX_mm, s.PaperSizeX_inch);
  setLengthField(mainItem(kIdcValidAreaY), s.PaperSizeY_mm, s.PaperSizeY_inch);
  setLengthField(mainItem(kIdcWeedMargin), s.CutFrameMargin_mm, s.CutFrameMargin_inch);
  setLengthField(mainItem(kIdcTileOverlap), s.TileOverlap_mm, s.TileOverlap_inch);
  setLengthField(mainItem(kIdcPitch), s.currentMedia.pitchMM, s.currentMedia.pitchInch);
  setLengthField(mainItem(kIdcFeedSize), s.FeedSize_mm, s.FeedSize_inch);
  setLengthField(mainItem(kIdcCopyMarginX), s.CopyOffset_X_mm, s.CopyOffset_X_inch);
  setLengthField(mainItem(kIdcCopyMarginY), s.CopyOffset_Y_mm, s.CopyOffset_Y_inch);
  setSignedLengthField(mainItem(kIdcOffsetX), s.OffsetX_mm, s.OffsetX_inch);
  setSignedLengthField(mainItem(kIdcOffsetY), s.OffsetY_mm, s.OffsetY_inch);
}

// Only values go in here; enabling and showing the controls is done by the update and show
// functions.
void loadOptionValues(ADMDialogRef) {
  const CutSettings& s = dialogSettings;
  setChecked(kIdcUseDocumentOrigin, s.UseDocumentOrg != 0);
  setChecked(kIdcOffset, s.Offset != 0);
  setChecked(kIdcSelectedObjects, s.SelectedItem != 0);
  setChecked(kIdcHiddenLayers, s.NotDisableLayer != 0);
  setChecked(kIdcFeedMedium, s.MediaFeed != 0);
  setChecked(kIdcCrossCut, s.CrossCut != 0);
  setChecked(kIdcMatrixCopy, s.MatrixCopy != 0);
  // FeedType 0 selects "from end"; FeedFromNotify stores 1 for "from origin".
  setRadioPair(kIdcFeedFromEnd, kIdcFeedFromOrigin, s.FeedType == 0);
  setSignedLengthField(mainItem(kIdcOffsetX), s.OffsetX_mm, s.OffsetX_inch);
  setSignedLengthField(mainItem(kIdcOffsetY), s.OffsetY_mm, s.OffsetY_inch);
  setLengthField(mainItem(kIdcFeedSize), s.FeedSize_mm, s.FeedSize_inch);
  setLengthField(mainItem(kIdcCopyMarginX), s.CopyOffset_X_mm, s.CopyOffset_X_inch);
  setLengthField(mainItem(kIdcCopyMarginY), s.CopyOffset_Y_mm, s.CopyOffset_Y_inch);
  setIntFieldRange(mainItem(kIdcCopyCountX));
  sADMItem->SetIntValue(mainItem(kIdcCopyCountX), s.Num_Copy_X);
  setIntFieldRange(mainItem(kIdcCopyCountY));
  sADMItem->SetIntValue(mainItem(kIdcCopyCountY), s.lNum_Copy_Y);
}

void loadPlotterValues(ADMDialogRef dialog) {
  const PlotterSpooler* spooler = dialogSettings.spooler;
  if (spooler == nullptr || spooler->matches == nullptr || spooler->matchCount == 0) {
    // With no queue, the placeholder entry is selected and Driver keeps whatever it held.
    activateEntry(kIdcOutputTo, 0);
  } else {
    // The last queue of that name; a queue no longer found gives way to the first.
    int32_t taken = -1;
    for (int32_t i = 0; i < spooler->matchCount; ++i) {
      if (std::strcmp(spooler->matches[i].name, dialogSettings.Driver) == 0) taken = i;
    }
    if (taken < 0) {
      taken = 0;
      // The working copy now names a queue that exists, so this queue is what the dialog stores if
      // the user accepts.
      std::snprintf(dialogSettings.Driver, sizeof dialogSettings.Driver, "%s", spooler->matches[0].name);
    }
    activateEntry(kIdcOutputTo, taken);
  }
  // The step menu is rebuilt because its entries depend on ScaleUnit; the unit popup's index is
  // ScaleUnit itself.
  fillStepSizePopup(dialog);
  activateEntry(kIdcUnit, dialogSettings.ScaleUnit);
}

// True selects the first button of the pair, the flatbed one.
void loadPlotterType(ADMDialogRef) { setRadioPair(kIdcFlatbed, kIdcFrictionFeed, dialogSettings.PlotterType == 0); }

// ---- Procedures: Options -----------------------------------------------------------

void SortObjectsNotify(ADMItemRef item, ADMNotifierRef notifier) {
  // Only changes made by the user are stored; the index is the entry's position in the menu
  // currently loaded.
  if (userChanged(notifier)) dialogSettings.SortType = getActiveListIndex(item);
}

void UseDocumentOriginNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) return;
  dialogSettings.UseDocumentOrg = boxOf(item) ? 1 : 0;
  // The origin moves every object, so the preview collects them again, while Offset only refreshes
  // it.
  rebuildPreview();
  focusItem(item);
}

void OffsetNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) return;
  dialogSettings.Offset = boxOf(item) ? 1 : 0;
  updateOffsetControls(sADMItem->GetDialog(item));
  refreshPreview();
  focusItem(item);
}

void OffsetXNotify(ADMItemRef item, ADMNotifierRef notifier) {
  // The trailing true is passed only for the two offset fields, the ones given signed ranges by
  // setSignedLengthField.
  lengthChanged(item, notifier, &dialogSettings.OffsetX_mm, &dialogSettings.OffsetX_inch, true);
}

void OffsetYNotify(ADMItemRef item, ADMNotifierRef notifier) {
  lengthChanged(item, notifier, &dialogSettings.OffsetY_mm, &dialogSettings.OffsetY_inch, true);
}

void SelectedObjectsNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) objectsChanged(item, &dialogSettings.SelectedItem);
}

void HiddenLayersNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) objectsChanged(item, &dialogSettings.NotDisableLayer);
}

void FeedMediumNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) return;
  dialogSettings.MediaFeed = boxOf(item) ? 1 : 0;
  updateMediaFeedControls(sADMItem->GetDialog(item));
}

void FeedFromNotify(ADMItemRef item, ADMNotifierRef notifier) {
  // Only the button being turned on counts, so the pair's other notification cannot overwrite
  // FeedType.
  if (!userChanged(notifier) || !boxOf(item)) return;
  dialogSettings.FeedType = sADMItem->GetID(item) == kIdcFeedFromOrigin ? 1 : 0;
}

void FeedSizeNotify(ADMItemRef item, ADMNotifierRef notifier) {
  lengthChanged(item, notifier, &dialogSettings.FeedSize_mm, &dialogSettings.FeedSize_inch);
}

void CrossCutNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) return;
  dialogSettings.CrossCut = boxOf(item) ? 1 : 0;
  // The model notice appears only when cross cut is turned on, not when it is turned off.
  if (dialogSettings.CrossCut) showModelNotice();
}

void MatrixCopyNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) return;
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  dialogSettings.MatrixCopy = boxOf(item) ? 1 : 0;
  updateMatrixCopyControls(dialog);
  // Matrix copy also changes which tiling controls are available, so both groups are brought up to
  // date.
  updateTilingControls(dialog);
  refreshPreview();
  focusItem(item);
}

void CopyCountXNotify(ADMItemRef item, ADMNotifierRef notifier) {
  // The count is stored as read; its bounds were set by setIntFieldRange when the page was loaded.
  if (userChanged(notifier)) dialogSettings.Num_Copy_X = sADMItem->GetIntValue(item);
}

void CopyCountYNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) dialogSettings.lNum_Copy_Y = sADMItem->GetIntValue(item);
}

void CopyMarginXNotify(ADMItemRef item, ADMNotifierRef notifier) {
  lengthChanged(item, notifier, &dialogSettings.CopyOffset_X_mm, &dialogSettings.CopyOffset_X_inch);
}

void CopyMarginYNotify(ADMItemRef item, ADMNotifierRef notifier) {
  lengthChanged(item, notifier, &dialogSettings.CopyOffset_Y_mm, &dialogSettings.CopyOffset_Y_inch);
}

// ---- Procedures: Plotter Settings ---------------------------------------------------

void OutputToNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) return;
  const PlotterSpooler* spooler = dialogSettings.spooler;
  const int32_t index = getActiveListIndex(item);
  // An index outside the queue list, such as the placeholder entry when no queue exists, leaves
  // Driver unchanged.
  if (spooler == nullptr || spooler->matches == nullptr || index < 0 || index >= spooler->matchCount) return;
  std::snprintf(dialogSettings.Driver, sizeof dialogSettings.Driver, "%s", spooler->matches[index].name);
}

void StepSizeNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) dialogSettings.StepSize = getActiveListIndex(item);
}

void UnitNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) return;
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  // The order matters: labels first, then the step menu for the new unit, and last every length
  // field from its stored form. StepSize keeps its index, and only its display falls back to entry
  // 0 when out of range.
  dialogSettings.ScaleUnit = getActiveListIndex(item);
  setUnitLabels();
  fillStepSizePopup(dialog);
  showLengthsInUnit(dialog);
  // The marks page's texts too, so a valid value is never read as the other unit.
  showRegistrationMarkTexts(dialog);
}

void PlotterTypeNotify(ADMItemRef item, ADMNotifierRef notifier) {
  // Only the button being turned on is handled. The flatbed id gives 0 and the other button gives
  // 1, and then the feed group's visibility, the medium picture and the sort menu all follow the
  // new type.
  if (!userChanged(notifier) || !boxOf(item)) return;
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  dialogSettings.PlotterType = sADMItem->GetID(item) == kIdcFlatbed ? 0 : 1;
  showFeedControls(dialog);
  redrawItem(kIdcMediumPicture);
  fillSortPopup(dialog);
}
