// The settings dialog's shell: the working copy and its life cycle, the
// opening in its fixed order, the four pages laid over one area and switched
// by the page list, the unit labels and numeric ranges, the preview's two
// recomputations, and the About, Cancel and hidden default buttons. The
// pages' controls, the preview area and the action buttons live in files of
// their own.
#include "ui/main_dialog.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "core/attach_list.h"
#include "core/mark_mode.h"
#include "core/mark_record.h"
#include "core/message_box.h"
#include "engine/collect.h"
#include "host/build_config.h"
#include "host/globals.h"
#include "host/suites.h"
#include "platform/win/winstub.h"
#include "resources/main_dialog_ids.h"
#include "ui/main_buttons.h"
#include "ui/media_buttons.h"
#include "ui/pages.h"
#include "ui/preview_area.h"

// The working copy the dialog edits. Each opening resets it with initSettings and then copies the
// persistent record into it when one exists. OK copies it back whole, while Cancel hands back only
// its object references, so edits made here reach the record only through those two paths.
CutSettings dialogSettings;
// The page shown, 0 to 3, with 3 being the registration-marks page. PageListNotify and
// switchToPage set it, and both Restore Defaults and the page list branch on it.
int32_t currentPage = 0;
// Every path in this file sets it to 1: each opening, refreshPreview and rebuildPreview.
int32_t previewEnabled = 1;
// Reset to 1 at each opening. The page list, OK and Output read it right after a rebuild with
// Matrix Copy on, and stop while it is 0.
int32_t previewLayoutOk = 0;


namespace {

// The weed-border margin (mm) and scale (percent) the collected frame was
// made for; taken from the persistent record at the first recomputation.
bool gFrameRemembered = false;
// Compared with the working copy in refreshPreview to choose between a plain redraw and a new
// collection. It changes only when a frame is remembered, so it keeps its last value while the
// weed border is off.
double gFrameMargin = 0;
int32_t gFrameScale = 0;

// The ten unit labels beside length edits; setUnitLabels writes "mm" or "inch" into every one.
const int32_t kUnitLabels[] = {kIdcValidAreaXUnit, kIdcValidAreaYUnit, kIdcWeedMarginUnit, kIdcTileOverlapUnit,
                               kIdcPitchUnit,      kIdcOffsetXUnit,    kIdcOffsetYUnit,    kIdcFeedSizeUnit,
                               kIdcCopyMarginXUnit, kIdcCopyMarginYUnit};

// Registration Marks controls a page switch leaves enabled.
bool staysEnabledOnSwitch(int32_t id) { return id == kIdcUseMarks || id == kIdcCorrectFrame; }

// Goes through the dialog passed in rather than mainItem, so it depends only on its argument.
void setNotify(ADMDialogRef dialog, int32_t id, ADMItemNotifyProc proc) {
  sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, id), proc);
}

void setDraw(ADMDialogRef dialog, int32_t id, ADMItemDrawProc proc) {
  sADMItem->SetDrawProc(sADMDialog->GetItem(dialog, id), proc);
}

// The list of an item looked up in the given dialog.
ADMListRef listOf(ADMDialogRef dialog, int32_t id) { return sADMItem->GetList(sADMDialog->GetItem(dialog, id)); }

void setMenu(ADMDialogRef dialog, int32_t id, int32_t menuId) { sADMList->SetMenuID(listOf(dialog, id), menuId); }

// Deselects every entry first, so that exactly one page entry is left selected, then selects and
// activates the page's own entry.
void selectPage(ADMDialogRef dialog, int32_t page) {
  ADMListRef list = listOf(dialog, kIdcPageList);
  for (int32_t i = 0, n = sADMList->NumberOfEntries(list); i < n; ++i) sADMEntry->Select(sADMList->IndexEntry(list, i), false);
  ADMEntryRef entry = sADMList->IndexEntry(list, page);
  sADMEntry->Select(entry, true);
  sADMEntry->Activate(entry, true);
}

// Attaches menus and notify procs to every popup and list, and fills the lists whose contents come
// from the document or the settings. The step-size popup always starts with its millimetre menu
// here.
void setUpPopups(ADMDialogRef dialog) {
  setMenu(dialog, kIdcPageList, kMenuPages);
  setNotify(dialog, kIdcPageList, PageListNotify);
  setMenu(dialog, kIdcRotate, kMenuRotate);
  setNotify(dialog, kIdcRotate, RotateNotify);
  ADMItemRef scale = sADMDialog->GetItem(dialog, kIdcScale);
  // The scale edit takes whole percentages from 25 to 400.
  sADMItem->SetMinIntValue(scale, 25);
  sADMItem->SetMaxIntValue(scale, 400);
  sADMItem->SetUnits(scale, kADMNoUnits);
  setNotify(dialog, kIdcScale, ScaleNotify);
  setMenu(dialog, kIdcRepeat, kMenuRepeat);
  setNotify(dialog, kIdcRepeat, RepeatNotify);
  setMenu(dialog, kIdcOutputSelection, kMenuOutputSelection);
  setNotify(dialog, kIdcOutputSelection, OutputSelectionNotify);
  setNotify(dialog, kIdcLayerList, LayerListNotify);
  sADMList->SetEntryDrawProc(listOf(dialog, kIdcLayerList), LayerEntryDrawProc);
  sADMList->SetEntryTrackProc(listOf(dialog, kIdcLayerList), LayerEntryTrackProc);
  fillLayerList(dialog);
  setNotify(dialog, kIdcColorList, ColorListNotify);
  sADMList->SetEntryDrawProc(listOf(dialog, kIdcColorList), ColorEntryDrawProc);
  sADMList->SetEntryTrackProc(listOf(dialog, kIdcColorList), ColorEntryTrackProc);
  fillColorList(dialog);
  setMenu(dialog, kIdcOutputConditions, kMenuOutputConditions);
  setNotify(dialog, kIdcOutputConditions, OutputConditionsNotify);
  setMenu(dialog, kIdcCondNo, kMenuCondNo);
  setNotify(dialog, kIdcCondNo, CondNoNotify);
  setMenu(dialog, kIdcLineType, kMenuLineType);
  setNotify(dialog, kIdcLineType, LineTypeNotify);
  fillDefaultMediaPopup(dialog);
  setNotify(dialog, kIdcDefaultMedia, DefaultMediaNotify);
  fillSortPopup(dialog);
  setNotify(dialog, kIdcSort, SortObjectsNotify);
  fillOutputToPopup(dialog);
  setNotify(dialog, kIdcOutputTo, OutputToNotify);
  setMenu(dialog, kIdcStepSize, kMenuStepSizeMM);
  setNotify(dialog, kIdcStepSize, StepSizeNotify);
  setMenu(dialog, kIdcUnit, kMenuUnit);
  setNotify(dialog, kIdcUnit, UnitNotify);
}

// The edits, boxes and radios of the preview area and of the first three
// pages; numeric edits show no unit of their own.
void setUpEditsAndBoxes(ADMDialogRef dialog) {
  // One row per control: the item id and the proc its notifications go to.
  const struct {
    int32_t id;
    ADMItemNotifyProc proc;
  } procs[] = {
      {kIdcCompletePreview, CompletePreviewNotify}, {kIdcWeedBorder, WeedBorderNotify},
      {kIdcTiling, TileNotify},                     {kIdcValidAreaX, ValidAreaXNotify},
      {kIdcValidAreaY, ValidAreaYNotify},           {kIdcWeedMargin, WeedMarginNotify},
      {kIdcTileOverlap, TileOverlapNotify},         {kIdcSpeed, SpeedNotify},
      {kIdcForce, ForceNotify},                     {kIdcQuality, QualityNotify},
      {kIdcPitch, PitchNotify},                     {kIdcUseDocumentOrigin, UseDocumentOriginNotify},
      {kIdcOffset, OffsetNotify},                   {kIdcOffsetX, OffsetXNotify},
      {kIdcOffsetY, OffsetYNotify},                 {kIdcSelectedObjects, SelectedObjectsNotify},
      {kIdcHiddenLayers, HiddenLayersNotify},       {kIdcFeedMedium, FeedMediumNotify},
      {kIdcFeedFromEnd, FeedFromNotify},            {kIdcFeedFromOrigin, FeedFromNotify},
      {kIdcFeedSize, FeedSizeNotify},               {kIdcCrossCut, CrossCutNotify},
      {kIdcMatrixCopy, MatrixCopyNotify},           {kIdcCopyCountX, CopyCountXNotify},
      {kIdcCopyCountY, CopyCountYNotify},           {kIdcCopyMarginX, CopyMarginXNotify},
      {kIdcCopyMarginY, CopyMarginYNotify},         {kIdcFlatbed, PlotterTypeNotify},
      {kIdcFrictionFeed, PlotterTypeNotify},
  };
  // Text edits lose their own unit display, so the unit comes only from the separate labels that
  // setUnitLabels keeps.
  for (const auto& row : procs) {
    ADMItemRef item = sADMDialog->GetItem(dialog, row.id);
    sADMItem->SetNotifyProc(item, row.proc);
    if (sADMItem->GetKind(item) == kADMTextEdit) sADMItem->SetUnits(item, kADMNoUnits);
  }
  // The two check boxes show whether CutFrame and Tile are nonzero, so any nonzero value shows as
  // checked.
  setChecked(kIdcWeedBorder, dialogSettings.CutFrame != 0);
  setChecked(kIdcTiling, dialogSettings.Tile != 0);
}

// Wires the marks page's boxes, radios and edits to their notify procs, then limits the two
// alignment spins.
void setUpMarksPage(ADMDialogRef dialog) {
  const struct {
    int32_t id;
    ADMItemNotifyProc proc;
  } procs[] = {
      {kIdcUseMarks, UseMarksNotify},
      {kIdcAlign, AlignNotify},
      {kIdcBlockDistanceCheck, BlockDistanceCheckNotify},
      {kIdcCorrect, CorrectNotify},
      {kIdcLoadNormal, LoadNormalNotify},
      {kIdcLoadRotated, LoadRotatedNotify},
      {kIdcMarkCount2, MarkCount2Notify},
      {kIdcMarkCount3, MarkCount3Notify},
      {kIdcMarkCount4, MarkCount4Notify},
      {kIdcMarkArea, MarkAreaNotify},
      {kIdcSendMarkConditions, SendMarkConditionsNotify},
      {kIdcAutoCorrect, AutoCorrectNotify},
      {kIdcSizeSpecified, SizeSpecifiedNotify},
      {kIdcAlignX, AlignXNotify},
      {kIdcAlignY, AlignYNotify},
      {kIdcBlockDistance, BlockDistanceNotify},
      {kIdcCorrectX, CorrectXNotify},
      {kIdcCorrectY, CorrectYNotify},
  };
  // Every row gets its proc. Unlike setUpEditsAndBoxes, no unit setting is touched here.
  for (const auto& row : procs) setNotify(dialog, row.id, row.proc);
  // 1 to 32000 is the same range checkMarkFields enforces on these two fields before OK or Output.
  for (int32_t id : {kIdcAlignX, kIdcAlignY}) {
    ADMItemRef spin = sADMDialog->GetItem(dialog, id);
    sADMItem->SetMinIntValue(spin, 1);
    sADMItem->SetMaxIntValue(spin, 32000);
    sADMItem->SetUnits(spin, kADMNoUnits);
  }
}

// Reads the document's marks record into the working copy; false when the
// marks layer could not be made current.
bool readMarks(ADMDialogRef dialog) {
  // A failed read returns false at once. MainDialogInit then skips applyRules and the mark-mode
  // choice, but still collects objects.
  if (!readMarkRecord(&dialogSettings)) return false;
  if (dialogSettings.markRecordFound) {
    setItemText(kIdcMarkText, dialogSettings.markTextMM);
    // The CS2 build keeps a found record's sizes even when the dialog is
    // cancelled.
    if (isCS2() && gGlobals->settings != nullptr) {
      // Only these four sizes go to the record; the rest of the found record stays in the working
      // copy.
      gGlobals->settings->Kelvo_hoseix = dialogSettings.Kelvo_hoseix;
      gGlobals->settings->Kelvo_hoseiy = dialogSettings.Kelvo_hoseiy;
      gGlobals->settings->autoCorrectX = dialogSettings.autoCorrectX;
      gGlobals->settings->autoCorrectY = dialogSettings.autoCorrectY;
    }
  }
  // On the CS2 build these three boxes start unchecked, whether or not a record was found.
  if (isCS2()) {
    for (int32_t id : {kIdcMarkCount3, kIdcLoadNormal, kIdcAutoCorrect}) setChecked(id, false);
  }
  (void)dialog;
  return true;
}

// Runs the enabling rules of every page, not just the one shown, so hidden pages are already
// consistent when the page list reveals them. The unit labels come first so that every label
// matches ScaleUnit before the controls are updated.
void applyRules(ADMDialogRef dialog) {
  setUnitLabels();
  updateWeedBorderControls(dialog);
  updateTilingControls(dialog);
  updateRepeatControls(dialog);
  updateSelectionControls(dialog);
  updateConditionControls(dialog);
  updatePitchControls(dialog);
  updateOffsetControls(dialog);
  updateMediaFeedControls(dialog);
  showFeedControls(dialog);
  updateMatrixCopyControls(dialog);
  loadRegistrationMarkValues(dialog);
  // The marks page's lengths are read by OK and Output in the dialog's unit
  // even before the page is shown.
  showRegistrationMarkTexts(dialog);
}

}  // namespace

// ---- Item helpers ------------------------------------------------------------------

ADMDialogRef openMainDialog() { return gGlobals != nullptr ? gGlobals->mainDialog : nullptr; }

// Null when no globals exist or no dialog has been recorded. Every helper below goes through it,
// so they act on the dialog MainDialogInit stored in gGlobals.
ADMItemRef mainItem(int32_t id) {
  ADMDialogRef dialog = openMainDialog();
  return dialog != nullptr ? sADMDialog->GetItem(dialog, id) : nullptr;
}

void showItem(int32_t id, bool show) { sADMItem->Show(mainItem(id), show); }
void enableItem(int32_t id, bool enable) { sADMItem->Enable(mainItem(id), enable); }
void setChecked(int32_t id, bool on) { sADMItem->SetBooleanValue(mainItem(id), on); }
bool isChecked(int32_t id) { return sADMItem->GetBooleanValue(mainItem(id)) != 0; }
void setItemText(int32_t id, const char* text) { sADMItem->SetText(mainItem(id), text); }

// True only for a change the user made. Handlers use it to ignore notifications raised by setting
// values from code.
bool userChanged(ADMNotifierRef notifier) {
  return sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier) != 0;
}

// The second kind of change that lengthChanged accepts, besides a user change.
bool textChanged(ADMNotifierRef notifier) {
  return sADMNotifier->IsNotifierType(notifier, kADMTextSelectionChangeNotifier) != 0;
}

// Returns -1 when the list has no active entry. PageListNotify treats -1 as a cue to restore the
// current page's selection.
int32_t getActiveListIndex(ADMItemRef item) {
  ADMEntryRef entry = sADMList->GetActiveEntry(sADMItem->GetList(item));
  return entry != nullptr ? sADMEntry->GetIndex(entry) : -1;
}

// An out-of-range index does nothing: with 4 entries, index 4 or -1 leaves the list as it was.
void activateEntry(int32_t id, int32_t index) {
  ADMListRef list = sADMItem->GetList(mainItem(id));
  if (index < 0 || index >= sADMList->NumberOfEntries(list)) return;
  sADMEntry->Activate(sADMList->IndexEntry(list, index), true);
}

void focusItem(ADMItemRef item) { SetFocus(sADMItem->GetWindowRef(item)); }

void showItems(std::initializer_list<int32_t> ids, bool show) {
  for (int32_t id : ids) showItem(id, show);
}

void enableItems(std::initializer_list<int32_t> ids, bool enable) {
  for (int32_t id : ids) enableItem(id, enable);
}

// Always leaves exactly one of the two radios on.
void setRadioPair(int32_t first, int32_t second, bool firstOn) {
  setChecked(first, firstOn);
  setChecked(second, !firstOn);
}

// The formatted text is cut at 63 characters by snprintf.
void setFieldText(int32_t id, const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  setItemText(id, text);
}

ADMListRef listOfItem(int32_t id) { return sADMItem->GetList(mainItem(id)); }

// The count is taken once, and entry 0 is removed that many times; each removal moves the rest
// down, so the list ends empty.
void removeEntries(int32_t id) {
  ADMListRef list = listOfItem(id);
  for (int32_t n = sADMList->NumberOfEntries(list); n > 0; --n) sADMList->RemoveEntry(list, 0);
}

// Appends after the last entry. A null text leaves the entry's text unset but still stores the
// user data.
void addEntry(int32_t id, const char* text, ADMUserData data) {
  ADMListRef list = listOfItem(id);
  ADMEntryRef entry = sADMList->InsertEntry(list, sADMList->NumberOfEntries(list));
  if (text != nullptr) sADMEntry->SetText(entry, text);
  sADMEntry->SetUserData(entry, data);
}

// ---- Ranges and units -------------------------------------------------------------

const FieldRange* findFieldRange(int32_t control) {
  // The edit of each row, in the table's order.
  static const int32_t kEdits[kRangedFieldCount] = {
      kIdcValidAreaX, kIdcValidAreaY, kIdcWeedMargin,  kIdcTileOverlap, kIdcPitch,
      kIdcOffsetX,    kIdcOffsetY,    kIdcFeedSize,    kIdcCopyCountX,  kIdcCopyCountY,
      kIdcCopyMarginX, kIdcCopyMarginY, kIdcSpeed,     kIdcForce,       kIdcQuality};
  // Linear search. kEdits must stay in fieldRangeTable's row order, because row i of one names row
  // i of the other. Controls not listed, such as the alignment spins, get null.
  for (int32_t row = 0; row < kRangedFieldCount; ++row) {
    if (kEdits[row] == control) return &fieldRangeTable[row];
  }
  return nullptr;
}

// A ScaleUnit other than 0 or 1 leaves every label unchanged.
void setUnitLabels() {
  const char* unit = nullptr;
  if (dialogSettings.ScaleUnit == 0) unit = "mm";
  if (dialogSettings.ScaleUnit == 1) unit = "inch";
  if (unit == nullptr) return;
  for (int32_t id : kUnitLabels) setItemText(id, unit);
}

// In millimetres the edit takes whole numbers, and the value is truncated, so 12.7 shows as 12. In
// inches the row's limits are divided by kMmPerInch and shown with two decimals. An item with no
// table row is left untouched.
void setLengthField(ADMItemRef item, double mm, double inch) {
  const FieldRange* row = findFieldRange(sADMItem->GetID(item));
  if (row == nullptr) return;
  if (dialogSettings.ScaleUnit == 0) {
    sADMItem->SetMinIntValue(item, row->minimum);
    sADMItem->SetMaxIntValue(item, row->maximum);
    sADMItem->SetPrecision(item, 0);
    sADMItem->SetIntValue(item, static_cast<int32_t>(mm));
  } else if (dialogSettings.ScaleUnit == 1) {
    sADMItem->SetMinFloatValue(item, static_cast<float>(row->minimum / kMmPerInch));
    sADMItem->SetMaxFloatValue(item, static_cast<float>(row->maximum / kMmPerInch));
    sADMItem->SetPrecision(item, 2);
    sADMItem->SetFloatValue(item, static_cast<float>(inch));
  }
}

// realInMM reads a fractional millimetre value instead of an integer. Any other unit returns
// before either output is written.
void storeLengthField(ADMItemRef item, double* mm, double* inch, bool realInMM) {
  if (dialogSettings.ScaleUnit == 0) {
    *mm = realInMM ? sADMItem->GetFloatValue(item) : sADMItem->GetIntValue(item);
    *inch = *mm / kMmPerInch;
  } else if (dialogSettings.ScaleUnit == 1) {
    *inch = sADMItem->GetFloatValue(item);
    *mm = *inch * kMmPerInch;
  } else {
    return;
  }
  // An inch edit shows its maximum rounded up (3.94 for 100 mm): the
  // millimetres stay within the row, so the settings file takes them back.
  const FieldRange* row = findFieldRange(sADMItem->GetID(item));
  // For example, an inch edit left at 3.94 gives about 100.08 mm. Against a 100 mm maximum the
  // millimetres become 100 and the inches are recomputed from them, so the two outputs always
  // agree.
  if (row == nullptr || (*mm >= row->minimum && *mm <= row->maximum)) return;
  *mm = *mm < row->minimum ? row->minimum : row->maximum;
  *inch = *mm / kMmPerInch;
}

// Only user changes and text-selection changes are stored; every other notification leaves both
// values alone.
void lengthChanged(ADMItemRef item, ADMNotifierRef notifier, double* mm, double* inch, bool realInMM) {
  if (userChanged(notifier) || textChanged(notifier)) storeLengthField(item, mm, inch, realInMM);
}

// Sets only the limits, never the value; used for fields that have no unit conversion.
void setIntFieldRange(ADMItemRef item) {
  const FieldRange* row = findFieldRange(sADMItem->GetID(item));
  if (row == nullptr) return;
  sADMItem->SetMinIntValue(item, row->minimum);
  sADMItem->SetMaxIntValue(item, row->maximum);
}

// ---- Opening ------------------------------------------------------------------------

HostErr MainDialogInit(ADMDialogRef dialog) {
  // Each opening starts on page 0, whatever page was shown when the dialog last closed.
  currentPage = 0;
  // A layout that failed at an earlier opening never keeps OK or Output
  // from working now; the first paint computes both states afresh.
  previewEnabled = 1;
  previewLayoutOk = 1;
  AIAppContextHandle context = nullptr;
  // The context is popped at the end only if this push succeeded.
  const bool pushed = sAIContext->PushAppContext(gGlobals->pluginRef, &context) == kNoErr;
  // The suites acquired here are released by MainDialogDestroy, which the destroy proc set below
  // calls.
  sSPAccess->AcquirePlugin(gGlobals->pluginRef, &gGlobals->accessRef);
  acquireSuites(gGlobals->basicSuite);

  // With no persistent record, the working copy keeps the defaults initSettings gives it.
  initSettings(&dialogSettings);
  if (gGlobals->settings != nullptr) copySettings(&dialogSettings, gGlobals->settings);
  // Only this opening's document and mode may show: the override block and
  // the marks fields start empty.
  dialogSettings.overrideActive = 0;

  // Recorded before any helper that goes through mainItem runs, because setChecked and the load
  // functions below find their items through this dialog.
  gGlobals->mainDialog = dialog;
  sADMDialog->SetDestroyProc(dialog, MainDialogDestroy);
  // Pages must be laid over one area and hidden before page 0 is selected and its values are
  // loaded.
  layoutPages(dialog);
  keepColumnRects(dialog);
  setUpPopups(dialog);
  selectPage(dialog, 0);

  loadLayoutValues(dialog);
  loadOutputValues(dialog);
  fillSortPopup(dialog);
  loadPlotterValues(dialog);

  // Runs after the page values are loaded. The box states it sets come from the working copy, not
  // from the loaded controls.
  setUpEditsAndBoxes(dialog);

  loadAreaValues(dialog);
  loadConditionValues(dialog);
  loadOptionValues(dialog);
  loadPlotterType(dialog);

  setNotify(dialog, kIdcUpdatePreview, UpdatePreviewButtonUp);
  setNotify(dialog, kIdcAbout, AboutButtonUp);
  setNotify(dialog, kIdcMainCancel, CancelButtonUp);
  setNotify(dialog, kIdcMainDummy, DummyButtonUp);
  setNotify(dialog, kIdcMainOk, OkButtonUp);
  setNotify(dialog, kIdcOutputButton, OutputButtonUp);
  setNotify(dialog, kIdcRestoreDefaults, RestoreDefaultsButtonUp);
  setNotify(dialog, kIdcLoadMedia, LoadMediaButtonUp);
  setNotify(dialog, kIdcAddToList, AddToListButtonUp);
  setNotify(dialog, kIdcAssignMedia, AssignMediaButtonUp);
  setNotify(dialog, kIdcEditList, EditListButtonUp);
  setNotify(dialog, kIdcFolderSettings, FolderSettingsButtonUp);
  setNotify(dialog, kIdcSaveLoad, SaveLoadButtonUp);
  setDraw(dialog, kIdcMediumPicture, MediaPictureDrawProc);
  setDraw(dialog, kIdcYAxisArrow, YAxisArrowDrawProc);
  setDraw(dialog, kIdcXAxisArrow, XAxisArrowDrawProc);
  setDraw(dialog, kIdcPreview, PreviewDrawProc);
  setDraw(dialog, kIdcSeparator, SeparatorDrawProc);
  setUpMarksPage(dialog);
  // The CS2 build loads the layout values a second time, once the marks page is wired.
  if (isCS2()) loadLayoutValues(dialog);

  // When the record reads, Kelvo_use picks the mode: marks force the document-origin box on and
  // enter mark mode, otherwise the user's own layout is kept aside.
  if (readMarks(dialog)) {
    applyRules(dialog);
    if (dialogSettings.Kelvo_use) {
      setChecked(kIdcUseDocumentOrigin, true);
      enterMarkMode(&dialogSettings);
    } else {
      keepUserLayout(&dialogSettings);
    }
  }
  // Collected once the working copy is complete: registration-mark mode
  // decides whether the weed border's frame is part of the plot.
  createCutObjects(&dialogSettings);
  // The frame is added after the document's objects and then remembered, so the first
  // refreshPreview compares against this collection.
  addFrameObject(&dialogSettings);
  noteFrameCollected(&dialogSettings);
  if (pushed) sAIContext->PopAppContext(context);
  // Always reports success, even when the context push or the marks read failed.
  return kNoErr;
}

// Frees the objects collected for the preview and releases the suites acquired at opening.
void MainDialogDestroy(ADMDialogRef) {
  disposeCutObjects();
  releaseSuites(gGlobals->basicSuite);
}

// ---- Pages --------------------------------------------------------------------------

void layoutPages(ADMDialogRef dialog) {
  // Page 2's three group frames get the etched style, and the hidden default button is hidden.
  for (int32_t id : {kIdcOffsetFrame, kIdcFeedFrame, kIdcMatrixFrame}) {
    sADMItem->SetItemStyle(sADMDialog->GetItem(dialog, id), kADMEtchedFrameStyle);
  }
  sADMItem->Show(sADMDialog->GetItem(dialog, kIdcMainDummy), false);
  const PageTable& first = kPageTables[0];
  // Only page 0's items are shown; pages 1 to 3 are hidden in the loop below.
  for (int32_t i = 0; i < first.count; ++i) sADMItem->Show(sADMDialog->GetItem(dialog, first.ids[i]), true);

  ADMRect place;
  sADMItem->GetBoundsRect(sADMDialog->GetItem(dialog, kIdcLayerNameHeader), &place);
  // Both colour headers take the layer-name header's rectangle, the colour list takes the layer
  // list's, and the media-name header takes the condition-number label's, so each pair shares one
  // place.
  for (int32_t id : {kIdcRgbHeader, kIdcCmykHeader}) sADMItem->SetBoundsRect(sADMDialog->GetItem(dialog, id), &place);
  sADMItem->GetBoundsRect(sADMDialog->GetItem(dialog, kIdcLayerList), &place);
  sADMItem->SetBoundsRect(sADMDialog->GetItem(dialog, kIdcColorList), &place);
  sADMItem->GetBoundsRect(sADMDialog->GetItem(dialog, kIdcCondNoLabel), &place);
  sADMItem->SetBoundsRect(sADMDialog->GetItem(dialog, kIdcMediaNameHeader), &place);

  ADMRect anchor;
  sADMItem->GetBoundsRect(sADMDialog->GetItem(dialog, first.anchor), &anchor);
  // Each later page is moved by the offset between its anchor and page 0's anchor. An anchor at
  // left 400, top 30 against page 0's at 20, 30 gives dx -380 and dy 0 for every item of that
  // page.
  for (int page = 1; page < 4; ++page) {
    const PageTable& table = kPageTables[page];
    ADMRect own;
    sADMItem->GetBoundsRect(sADMDialog->GetItem(dialog, table.anchor), &own);
    const int32_t dx = anchor.left - own.left;
    const int32_t dy = anchor.top - own.top;
    for (int32_t i = 0; i < table.count; ++i) {
      ADMItemRef item = sADMDialog->GetItem(dialog, table.ids[i]);
      // Ids with no item in the dialog are skipped instead of moved.
      if (item == nullptr) continue;
      ADMRect bounds;
      sADMItem->GetBoundsRect(item, &bounds);
      bounds = {bounds.left + dx, bounds.top + dy, bounds.right + dx, bounds.bottom + dy};
      sADMItem->SetBoundsRect(item, &bounds);
      sADMItem->Show(item, false);
    }
  }
}

// Hides every page's items and disables the six media buttons and the marks controls, except the
// two that staysEnabledOnSwitch names. It then repaints, so the page shown next starts from a
// clean state.
void showPage(ADMDialogRef dialog, int32_t page) {
  for (const PageTable& table : kPageTables) {
    for (int32_t i = 0; i < table.count; ++i) sADMItem->Show(sADMDialog->GetItem(dialog, table.ids[i]), false);
  }
  for (int32_t id : {kIdcAssignMedia, kIdcEditList, kIdcAddToList, kIdcLoadMedia, kIdcFolderSettings, kIdcSaveLoad}) {
    sADMItem->Enable(sADMDialog->GetItem(dialog, id), false);
  }
  const PageTable& marks = kPageTables[3];
  for (int32_t i = 0; i < marks.count; ++i) {
    if (!staysEnabledOnSwitch(marks.ids[i])) sADMItem->Enable(sADMDialog->GetItem(dialog, marks.ids[i]), false);
  }
  sADMDialog->Update(dialog);
  // An index outside 0 to 3 leaves every page hidden.
  if (page < 0 || page > 3) return;
  // Page 0 shows only these five controls rather than its whole table, then reapplies its
  // condition and selection rules. Edit List is the one media button it enables again.
  if (page == 0) {
    for (int32_t id : {kIdcOutputSelectionLabel, kIdcOutputSelection, kIdcOutputConditionsLabel, kIdcOutputConditions,
                       kIdcEditList}) {
      sADMItem->Show(sADMDialog->GetItem(dialog, id), true);
    }
    updateConditionControls(dialog);
    updateSelectionControls(dialog);
    sADMItem->Enable(sADMDialog->GetItem(dialog, kIdcEditList), true);
    return;
  }
  const PageTable& table = kPageTables[page];
  for (int32_t i = 0; i < table.count; ++i) sADMItem->Show(sADMDialog->GetItem(dialog, table.ids[i]), true);
  if (page == 1) showFeedControls(dialog);
  // Page 2 enables the folder-settings and save/load buttons again.
  if (page == 2) {
    for (int32_t id : {kIdcFolderSettings, kIdcSaveLoad}) sADMItem->Enable(sADMDialog->GetItem(dialog, id), true);
  }
  if (page == 3) updateRegistrationMarkControls(dialog);
}

// Sets currentPage before showing, so handlers run during showPage see the new page. OK uses it to
// return to page 3.
void switchToPage(ADMDialogRef dialog, int32_t page) {
  currentPage = page;
  selectPage(dialog, page);
  showPage(dialog, page);
}

// While the selection moves, leaving for any page other than 1 rebuilds a Matrix Copy layout
// first. If the last computed layout failed, the dialog returns to page 1. For example, choosing
// page 2 while the copies do not fit rebuilds, finds previewLayoutOk at 0, and switches back to
// page 1.
void PageListNotify(ADMItemRef item, ADMNotifierRef notifier) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  const int32_t index = getActiveListIndex(item);
  if (sADMNotifier->IsNotifierType(notifier, kADMIntermediateChangedNotifier)) {
    if (index < 0) {
      selectPage(dialog, currentPage);
      return;
    }
    if (index != 1) {
      if (dialogSettings.MatrixCopy) {
        rebuildPreview();
        focusItem(item);
      }
      if (!previewLayoutOk) {
        switchToPage(dialog, 1);
        return;
      }
    }
    // Choosing the page already shown does nothing.
    if (index != currentPage) {
      currentPage = index;
      showPage(dialog, index);
    }
  } else if (userChanged(notifier) && index < 0) {
    selectPage(dialog, currentPage);
  }
}

// ---- Buttons of the shell -----------------------------------------------------------

void AboutButtonUp(ADMItemRef, ADMNotifierRef) { showAbout(); }

// Writes the notifier's type to the debugger output before ending the dialog.
void CancelButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  char type[256] = {0};
  sADMNotifier->GetNotifierType(notifier, type, sizeof type);
  char line[300];
  std::snprintf(line, sizeof line, "CancelButtonUp : %s \n", type);
  OutputDebugStringA(line);
  // A handler may have replaced the list or the library in the working copy:
  // the record takes the references so that the command deletes what exists.
  if (gGlobals->settings != nullptr) copySettingsObjects(gGlobals->settings, &dialogSettings);
  // Ends with the cancel id and false, so the settings are not copied back as they are by OK.
  sADMDialog->EndModal(sADMItem->GetDialog(item), kIdcMainCancel, false);
}

// On the CS2 build the hidden default button does nothing; on others it moves the focus to OK.
void DummyButtonUp(ADMItemRef item, ADMNotifierRef) {
  if (isCS2()) return;
  focusItem(sADMDialog->GetItem(sADMItem->GetDialog(item), kIdcMainOk));
}

// ---- The preview's recomputations ---------------------------------------------------

void noteFrameCollected(const CutSettings* settings) {
  // Remembers only while the weed border is on, so turning it off keeps the last frame's margin
  // and scale.
  if (!settings->CutFrame) return;
  gFrameRemembered = true;
  gFrameMargin = settings->CutFrameMargin_mm;
  gFrameScale = settings->Scale;
}

// On the first call with nothing remembered, the persistent record's margin and scale are taken. A
// redraw suffices when the frame is off or unchanged. With margin 5 and scale 100 remembered, a
// working copy at scale 150 with the frame on rebuilds, and the rebuild remembers 150.
void refreshPreview() {
  if (!gFrameRemembered && gGlobals->settings != nullptr) {
    gFrameRemembered = true;
    gFrameMargin = gGlobals->settings->CutFrameMargin_mm;
    gFrameScale = gGlobals->settings->Scale;
  }
  previewEnabled = 1;
  if (!dialogSettings.CutFrame ||
      (dialogSettings.CutFrameMargin_mm == gFrameMargin && dialogSettings.Scale == gFrameScale)) {
    redrawItem(kIdcPreview);
    return;
  }
  rebuildPreview();
}

// Objects are disposed before they are collected again, and the frame is added last.
// noteFrameCollected then records this frame, so later refreshes compare against it.
void rebuildPreview() {
  disposeCutObjects();
  createCutObjects(&dialogSettings);
  addFrameObject(&dialogSettings);
  noteFrameCollected(&dialogSettings);
  previewEnabled = 1;
  redrawItem(kIdcPreview);
}
