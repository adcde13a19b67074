// Loaders and enable rules of the settings dialog's four pages, and the page
// tables the shell lays out and switches. The lists of the Output Settings
// page draw their entries in three columns placed under the headings.
#include "ui/pages.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "core/attach_list.h"
#include "core/dialog_items.h"
#include "core/mark_record.h"
#include "core/media_list.h"
#include "core/settings.h"
#include "core/string_table.h"
#include "engine/spooler.h"
#include "host/suites.h"
#include "resources/main_dialog_ids.h"
#include "resources/string_ids.h"
#include "ui/main_dialog.h"

namespace {

constexpr int32_t kTextCapacity = 256;
constexpr double kMmPerInch = 25.4;

const int32_t kOutputPage[] = {
    kIdcOutputSelectionLabel, kIdcOutputSelection, kIdcOutputConditionsLabel, kIdcOutputConditions, kIdcPlotHeader,
    kIdcLayerNameHeader, kIdcRgbHeader, kIdcCmykHeader, kIdcLayerList, kIdcColorList, kIdcMediaNameHeader,
    kIdcCondNoLabel, kIdcCondNo, kIdcSpeedLabel, kIdcSpeed, kIdcSpeedUnit, kIdcForceLabel, kIdcForce,
    kIdcQualityLabel, kIdcQuality, kIdcLineTypeLabel, kIdcLineType, kIdcPitchLabel, kIdcPitch, kIdcPitchUnit,
    kIdcLoadMedia, kIdcAddToList, kIdcAssignMedia, kIdcDefaultMediaLabel, kIdcDefaultMedia, kIdcEditList};
const int32_t kOptionsPage[] = {
    kIdcSortLabel, kIdcSort, kIdcUseDocumentOrigin, kIdcOffsetFrame, kIdcOffset, kIdcOffsetXLabel, kIdcOffsetX,
    kIdcOffsetXUnit, kIdcOffsetYLabel, kIdcOffsetY, kIdcOffsetYUnit, kIdcSelectedObjects, kIdcHiddenLayers,
    kIdcFeedFrame, kIdcFeedMedium, kIdcFeedFromEnd, kIdcFeedFromOrigin, kIdcFeedSize, kIdcFeedSizeUnit,
    kIdcCrossCut, kIdcMatrixFrame, kIdcMatrixCopy, kIdcCopyXLabel, kIdcCopyCountX, kIdcCopyXSuffix,
    kIdcCopyMarginXLabel, kIdcCopyMarginX, kIdcCopyMarginXUnit, kIdcCopyYLabel, kIdcCopyCountY, kIdcCopyYSuffix,
    kIdcCopyMarginYLabel, kIdcCopyMarginY, kIdcCopyMarginYUnit};
const int32_t kPlotterPage[] = {kIdcOutputToLabel, kIdcOutputTo, kIdcStepSizeLabel, kIdcStepSize,
                                kIdcUnitLabel,     kIdcUnit,     kIdcPlotterFrame,  kIdcFlatbed,
                                kIdcFrictionFeed,  kIdcFolderSettings, kIdcSaveLoad};
const int32_t kMarksPage[] = {
    kIdcUseMarks, kIdcMarkCountFrame, kIdcMarkCount2, kIdcMarkCount3, kIdcMarkCount4, kIdcMarkArea,
    kIdcLoadingFrame, kIdcLoadNormal, kIdcLoadRotated, kIdcAlign, kIdcAlignFrame, kIdcAlignXLabel, kIdcAlignX,
    kIdcAlignXSuffix, kIdcAlignYLabel, kIdcAlignY, kIdcAlignYSuffix, kIdcBlockDistanceCheck, kIdcBlockDistance,
    kIdcBlockDistanceUnit, kIdcMarksSpare, kIdcCorrect, kIdcCorrectFrame, kIdcAutoCorrect, kIdcSizeSpecified,
    kIdcCorrectX, kIdcCorrectXUnit, kIdcCorrectY, kIdcCorrectYUnit, kIdcSendMarkConditions, kIdcMarkText,
    kIdcMarkTextFrame, kIdcMarksUnused1, kIdcMarksUnused2};

template <size_t N>
constexpr PageTable table(const int32_t (&ids)[N], int32_t anchor) {
  return {ids, static_cast<int32_t>(N), anchor};
}

// Groups the rules handle as one.
const int32_t kConditionEditor[] = {kIdcCondNoLabel, kIdcSpeedLabel, kIdcForceLabel, kIdcQualityLabel,
                                    kIdcLineTypeLabel, kIdcPitchLabel, kIdcSpeedUnit,  kIdcPitchUnit,
                                    kIdcCondNo,        kIdcLineType,   kIdcSpeed,      kIdcForce,
                                    kIdcQuality,       kIdcPitch,      kIdcLoadMedia,  kIdcAddToList};
const int32_t kAssignmentControls[] = {kIdcMediaNameHeader, kIdcAssignMedia, kIdcDefaultMediaLabel,
                                       kIdcDefaultMedia};
const int32_t kMatrixGroup[] = {kIdcCopyCountX,     kIdcCopyCountY,     kIdcCopyMarginX,     kIdcCopyMarginY,
                                kIdcCopyXLabel,     kIdcCopyYLabel,     kIdcCopyXSuffix,     kIdcCopyYSuffix,
                                kIdcCopyMarginXLabel, kIdcCopyMarginYLabel, kIdcCopyMarginXUnit, kIdcCopyMarginYUnit};
const int32_t kAlignRest[] = {kIdcAlignFrame,  kIdcAlignXLabel, kIdcAlignX,      kIdcAlignXSuffix,
                              kIdcAlignYLabel, kIdcAlignY,      kIdcAlignYSuffix, kIdcBlockDistanceCheck};

// Column rectangles of the two lists, from the headings ("Plot", "Layer
// Name", "Cond. No.") when the dialog opened.
ADMRect gColumns[3];

template <size_t N>
void showAll(const int32_t (&ids)[N], bool show) {
  for (int32_t id : ids) showItem(id, show);
}
template <size_t N>
void enableAll(const int32_t (&ids)[N], bool enable) {
  for (int32_t id : ids) enableItem(id, enable);
}
void enableAll(std::initializer_list<int32_t> ids, bool enable) {
  for (int32_t id : ids) enableItem(id, enable);
}

ADMListRef listOf(int32_t id) { return sADMItem->GetList(mainItem(id)); }

void enableEntry(int32_t id, int32_t index, bool enable) {
  sADMEntry->Enable(sADMList->IndexEntry(listOf(id), index), enable);
}

void addEntry(int32_t id, const char* text, ADMUserData data) {
  ADMListRef list = listOf(id);
  ADMEntryRef entry = sADMList->InsertEntry(list, sADMList->NumberOfEntries(list));
  if (text != nullptr) sADMEntry->SetText(entry, text);
  sADMEntry->SetUserData(entry, data);
}

void removeEntries(int32_t id) {
  ADMListRef list = listOf(id);
  for (int32_t n = sADMList->NumberOfEntries(list); n > 0; --n) sADMList->RemoveEntry(list, 0);
}

// Both lists end where one of the popups above them ends.
void setListRight(int32_t listId, int32_t edgeId) {
  ADMRect edge, bounds;
  sADMItem->GetBoundsRect(mainItem(edgeId), &edge);
  sADMItem->GetBoundsRect(mainItem(listId), &bounds);
  bounds.right = edge.right;
  sADMItem->SetBoundsRect(mainItem(listId), &bounds);
}

// The library index of the last condition named exactly so; 0 when none.
int32_t mediaIndexOf(const MediaList* list, const char* name) {
  int32_t found = 0;
  char candidate[32];
  for (int32_t i = 0; i < list->getCount(); ++i) {
    if (list->getName(i, candidate) && std::strcmp(candidate, name) == 0) found = i;
  }
  return found;
}

void drawColumns(ADMEntryRef entry, ADMDrawerRef drawer, int32_t bOut, const char* second, int32_t* bUse,
                 char* media) {
  sADMEntry->DefaultDraw(entry, drawer);
  ADMRect bounds;
  sADMDrawer->GetBoundsRect(drawer, &bounds);
  char plot[16], third[kTextCapacity];
  fetchString(bOut ? kStrYes : kStrNo, plot, sizeof plot);
  fetchString(kStrDefaultMediaEntry, third, sizeof third);
  if (*bUse) {
    const MediaList* library = dialogSettings.mediaList;
    if (library != nullptr && library->find(media) >= 0) {
      std::snprintf(third, sizeof third, "%s", media);
    } else {
      // The condition is gone or renamed: the entry falls back to the default.
      *bUse = 0;
      media[0] = 0;
    }
  }
  const char* texts[3] = {plot, second, third};
  for (int c = 0; c < 3; ++c) {
    const int32_t shift = gColumns[0].left + (c > 0 ? 5 : 0);
    const ADMRect rect = {gColumns[c].left - shift, bounds.top, gColumns[c].right - shift, bounds.bottom};
    sADMDrawer->DrawTextInRect(drawer, texts[c], &rect);
  }
}

void setFieldText(int32_t id, const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  setItemText(id, text);
}

void setRadioPair(int32_t first, int32_t second, bool firstOn) {
  setChecked(first, firstOn);
  setChecked(second, !firstOn);
}

}  // namespace

const PageTable kPageTables[4] = {table(kOutputPage, kIdcOutputSelectionLabel), table(kOptionsPage, kIdcSortLabel),
                                  table(kPlotterPage, kIdcOutputToLabel), table(kMarksPage, kIdcUseMarks)};

// ---- Output Settings --------------------------------------------------------------

void updateSelectionControls(ADMDialogRef dialog) {
  CutSettings& s = dialogSettings;
  for (int32_t id : {kIdcLayerNameHeader, kIdcPlotHeader, kIdcLayerList, kIdcRgbHeader, kIdcCmykHeader,
                     kIdcColorList}) {
    showItem(id, false);
  }
  int32_t pulledTo = -1;
  if (s.SelectMethod == 1) {
    for (int32_t id : {kIdcLayerNameHeader, kIdcPlotHeader, kIdcLayerList}) showItem(id, true);
    enableEntry(kIdcOutputConditions, 2, true);
    enableEntry(kIdcOutputConditions, 3, false);
    if (s.OutPutMethod == 3) pulledTo = 2;
  } else if (s.SelectMethod == 2) {
    const bool rgb = s.attachList != nullptr && s.attachList->isRGBDocument();
    for (int32_t id : {rgb ? kIdcRgbHeader : kIdcCmykHeader, kIdcPlotHeader, kIdcColorList}) showItem(id, true);
    enableEntry(kIdcOutputConditions, 2, false);
    enableEntry(kIdcOutputConditions, 3, true);
    if (s.OutPutMethod == 2) pulledTo = 3;
  } else {
    enableEntry(kIdcOutputConditions, 2, false);
    enableEntry(kIdcOutputConditions, 3, false);
    if (s.OutPutMethod == 2 || s.OutPutMethod == 3) pulledTo = 0;
  }
  if (pulledTo >= 0) {
    s.OutPutMethod = pulledTo;
    activateEntry(kIdcOutputConditions, pulledTo);
    updateConditionControls(dialog);
  }
}

void updateConditionControls(ADMDialogRef) {
  showAll(kConditionEditor, false);
  showAll(kAssignmentControls, false);
  // "Load...", "A&dd to List..." and "&Assign Media Type..." open the media
  // dialogs, which this version does not have: they stay disabled.
  enableAll({kIdcAssignMedia, kIdcAddToList, kIdcLoadMedia}, false);
  const int32_t method = dialogSettings.OutPutMethod;
  if (method == 1) showAll(kConditionEditor, true);
  if (method == 2 || method == 3) showAll(kAssignmentControls, true);
  setListRight(kIdcLayerList, method == 2 ? kIdcOutputConditions : kIdcOutputSelection);
  setListRight(kIdcColorList, method == 3 ? kIdcOutputConditions : kIdcOutputSelection);
}

void updatePitchControls(ADMDialogRef) {
  enableAll({kIdcPitchLabel, kIdcPitch, kIdcPitchUnit}, dialogSettings.currentMedia.lineType != 0);
}

void fillDefaultMediaPopup(ADMDialogRef) {
  removeEntries(kIdcDefaultMedia);
  const MediaList* library = dialogSettings.mediaList;
  if (library == nullptr || library->getCount() == 0) {
    char text[kTextCapacity];
    fetchString(kStrNoCondition, text, sizeof text);
    addEntry(kIdcDefaultMedia, text, nullptr);
    activateEntry(kIdcDefaultMedia, 0);
    return;
  }
  char name[32];
  for (int32_t i = 0; i < library->getCount(); ++i) {
    if (!library->getName(i, name)) name[0] = 0;
    addEntry(kIdcDefaultMedia, name, nullptr);
  }
  activateEntry(kIdcDefaultMedia, mediaIndexOf(library, dialogSettings.DefaultMedia));
}

void fillLayerList(ADMDialogRef) {
  removeEntries(kIdcLayerList);
  const AttachList* list = dialogSettings.attachList;
  if (list == nullptr) return;
  char name[kTextCapacity];
  for (int32_t i = 0; i < list->layerCount; ++i) {
    if (!list->getLayer_LayerName(i, name) || isMarksLayerTitle(name)) continue;
    addEntry(kIdcLayerList, nullptr, list->getLayer_pLayerItem(i));
  }
}

void fillColorList(ADMDialogRef) {
  removeEntries(kIdcColorList);
  const AttachList* list = dialogSettings.attachList;
  if (list == nullptr) return;
  for (int32_t i = 0; i < list->colorCount; ++i) addEntry(kIdcColorList, nullptr, list->colors[i]);
}

void loadOutputValues(ADMDialogRef) {
  const CutSettings& s = dialogSettings;
  activateEntry(kIdcOutputSelection, s.SelectMethod);
  activateEntry(kIdcOutputConditions, s.OutPutMethod);
  activateEntry(kIdcCondNo, s.currentMedia.conditionNo);
  activateEntry(kIdcLineType, s.currentMedia.lineType);
  if (s.mediaList != nullptr) activateEntry(kIdcDefaultMedia, mediaIndexOf(s.mediaList, s.DefaultMedia));
}

void loadConditionValues(ADMDialogRef) {
  const MediaCondition& m = dialogSettings.currentMedia;
  const struct {
    int32_t id;
    int32_t value;
  } edits[] = {{kIdcSpeed, m.speed}, {kIdcForce, m.force}, {kIdcQuality, m.quality}};
  for (const auto& edit : edits) {
    setIntFieldRange(mainItem(edit.id));
    sADMItem->SetIntValue(mainItem(edit.id), edit.value);
  }
  setLengthField(mainItem(kIdcPitch), m.pitchMM, m.pitchInch);
}

void keepColumnRects(ADMDialogRef) {
  const int32_t headings[3] = {kIdcPlotHeader, kIdcLayerNameHeader, kIdcCondNoLabel};
  for (int c = 0; c < 3; ++c) sADMItem->GetBoundsRect(mainItem(headings[c]), &gColumns[c]);
}

void LayerEntryDrawProc(ADMEntryRef entry, ADMDrawerRef drawer) {
  LayerItem* layer = static_cast<LayerItem*>(sADMEntry->GetUserData(entry));
  if (layer == nullptr) {
    sADMEntry->DefaultDraw(entry, drawer);
    return;
  }
  drawColumns(entry, drawer, layer->bOut, layer->name, &layer->bUse, layer->media);
}

void ColorEntryDrawProc(ADMEntryRef entry, ADMDrawerRef drawer) {
  ColorItem* color = static_cast<ColorItem*>(sADMEntry->GetUserData(entry));
  if (color == nullptr) {
    sADMEntry->DefaultDraw(entry, drawer);
    return;
  }
  char value[64];
  if (color->isRGB) {
    std::snprintf(value, sizeof value, "%03d %03d %03d", color->red, color->green, color->blue);
  } else {
    std::snprintf(value, sizeof value, "%03d %03d %03d %03d", color->cyan, color->magenta, color->yellow,
                  color->black);
  }
  drawColumns(entry, drawer, color->bOut, value, &color->bUse, color->media);
}

// ---- Options and Plotter Settings ----------------------------------------------------

void updateOffsetControls(ADMDialogRef) {
  enableAll({kIdcOffsetXLabel, kIdcOffsetX, kIdcOffsetXUnit, kIdcOffsetYLabel, kIdcOffsetY, kIdcOffsetYUnit},
            dialogSettings.Offset != 0);
}

void updateMediaFeedControls(ADMDialogRef) {
  enableAll({kIdcFeedFromEnd, kIdcFeedFromOrigin, kIdcFeedSize, kIdcFeedSizeUnit, kIdcCrossCut},
            dialogSettings.MediaFeed != 0);
}

void showFeedControls(ADMDialogRef) {
  const bool show = currentPage == 1 && dialogSettings.PlotterType == 1;
  for (int32_t id : {kIdcFeedFrame, kIdcFeedFromEnd, kIdcFeedFromOrigin, kIdcFeedSize, kIdcFeedSizeUnit,
                     kIdcCrossCut}) {
    showItem(id, show);
  }
}

void updateMatrixCopyControls(ADMDialogRef) {
  const CutSettings& s = dialogSettings;
  if (s.Tile || s.Kelvo_use) {
    enableItem(kIdcMatrixCopy, false);
    enableAll(kMatrixGroup, false);
    return;
  }
  enableItem(kIdcMatrixCopy, true);
  enableAll(kMatrixGroup, s.MatrixCopy != 0);
}

void fillSortPopup(ADMDialogRef) {
  ADMListRef list = listOf(kIdcSort);
  sADMList->SetMenuID(list, dialogSettings.PlotterType == 0 ? kMenuSortFlatbed : kMenuSortFriction);
  const int32_t type = dialogSettings.SortType;
  activateEntry(kIdcSort, type >= 0 && type < sADMList->NumberOfEntries(list) ? type : 0);
}

void fillStepSizePopup(ADMDialogRef) {
  ADMListRef list = listOf(kIdcStepSize);
  sADMList->SetMenuID(list, dialogSettings.ScaleUnit == 1 ? kMenuStepSizeInch : kMenuStepSizeMM);
  const int32_t step = dialogSettings.StepSize;
  activateEntry(kIdcStepSize, step >= 0 && step < sADMList->NumberOfEntries(list) ? step : 0);
}

void fillOutputToPopup(ADMDialogRef) {
  removeEntries(kIdcOutputTo);
  const PlotterSpooler* spooler = dialogSettings.spooler;
  char text[kTextCapacity];
  if (spooler == nullptr || spooler->matches == nullptr || spooler->matchCount == 0) {
    fetchString(kStrNoDriverEntry, text, sizeof text);
    addEntry(kIdcOutputTo, text, nullptr);
    enableItem(kIdcOutputButton, false);
    return;
  }
  char format[kTextCapacity];
  fetchString(kStrQueueOnPort, format, sizeof format);
  for (int32_t i = 0; i < spooler->matchCount; ++i) {
    std::snprintf(text, sizeof text, format, spooler->matches[i].name, spooler->matches[i].port);
    addEntry(kIdcOutputTo, text, nullptr);
  }
}

void setSignedLengthField(ADMItemRef item, double mm, double inch) {
  const FieldRange* row = findFieldRange(sADMItem->GetID(item));
  if (row == nullptr) return;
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

void loadOptionValues(ADMDialogRef) {
  const CutSettings& s = dialogSettings;
  setChecked(kIdcUseDocumentOrigin, s.UseDocumentOrg != 0);
  setChecked(kIdcOffset, s.Offset != 0);
  setChecked(kIdcSelectedObjects, s.SelectedItem != 0);
  setChecked(kIdcHiddenLayers, s.NotDisableLayer != 0);
  setChecked(kIdcFeedMedium, s.MediaFeed != 0);
  setChecked(kIdcCrossCut, s.CrossCut != 0);
  setChecked(kIdcMatrixCopy, s.MatrixCopy != 0);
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
  if (spooler != nullptr && spooler->matches != nullptr) {
    for (int32_t i = 0; i < spooler->matchCount; ++i) {
      if (std::strcmp(spooler->matches[i].name, dialogSettings.Driver) == 0) activateEntry(kIdcOutputTo, i);
    }
  }
  fillStepSizePopup(dialog);
  activateEntry(kIdcUnit, dialogSettings.ScaleUnit);
}

void loadPlotterType(ADMDialogRef) { setRadioPair(kIdcFlatbed, kIdcFrictionFeed, dialogSettings.PlotterType == 0); }

// ---- Registration Marks ---------------------------------------------------------------

void enableLayoutControls(ADMDialogRef, bool enable) {
  enableAll({kIdcScaleLabel, kIdcScale, kIdcScalePercent, kIdcRotateLabel, kIdcRotate}, enable);
}

void loadRegistrationMarkValues(ADMDialogRef dialog) {
  const CutSettings& s = dialogSettings;
  setChecked(kIdcUseMarks, s.Kelvo_use != 0);
  if (s.Kelvo_use) {
    enableLayoutControls(dialog, false);
    enableAll({kIdcWeedBorder, kIdcWeedMarginLabel, kIdcWeedMargin, kIdcWeedMarginUnit, kIdcTiling,
               kIdcTileOverlapLabel, kIdcTileOverlap, kIdcTileOverlapUnit, kIdcMatrixCopy, kIdcCopyCountX,
               kIdcCopyCountY, kIdcCopyMarginX, kIdcCopyMarginY},
              false);
  }
  const int32_t count = s.Kelvo_mode == 1 ? kIdcMarkCount2 : s.Kelvo_mode == 2 ? kIdcMarkCount3
                        : s.Kelvo_mode == 3 ? kIdcMarkCount4 : kIdcMarkArea;
  for (int32_t id : {kIdcMarkCount2, kIdcMarkCount3, kIdcMarkCount4, kIdcMarkArea}) setChecked(id, id == count);
  setRadioPair(kIdcLoadNormal, kIdcLoadRotated, s.Kelvo_media == 0);
  setChecked(kIdcAlign, s.Kelvo_hairetu != 0);
  sADMItem->SetIntValue(mainItem(kIdcAlignX), s.Kelvo_hairetuX);
  sADMItem->SetIntValue(mainItem(kIdcAlignY), s.Kelvo_hairetuY);
  setChecked(kIdcBlockDistanceCheck, s.Kelvo_block != 0);
  setFieldText(kIdcBlockDistance, "%.0f", s.Kelvo_blockmm);
  setChecked(kIdcCorrect, s.Kelvo_hosei != 0);
  const bool automatic = s.Kelvo_hoseipat == 1;
  setRadioPair(kIdcAutoCorrect, kIdcSizeSpecified, automatic);
  enableAll({kIdcCorrectX, kIdcCorrectY}, !automatic);
  setFieldText(kIdcCorrectX, "%0.2f", s.Kelvo_hoseix);
  setFieldText(kIdcCorrectY, "%0.2f", s.Kelvo_hoseiy);
  setChecked(kIdcSendMarkConditions, s.Kelvo_send != 0);
}

void disableRegistrationMarkControls(ADMDialogRef) {
  for (int32_t id : kMarksPage) {
    if (id != kIdcUseMarks) enableItem(id, false);
  }
}

void updateRegistrationMarkControls(ADMDialogRef) {
  const CutSettings& s = dialogSettings;
  if (isChecked(kIdcUseMarks)) {
    enableAll({kIdcMarkCountFrame, kIdcMarkCount2, kIdcMarkCount3, kIdcMarkCount4}, true);
    if (s.markRecordFound && s.intermediateMarks && !isChecked(kIdcAlign) && isChecked(kIdcCorrect) &&
        isChecked(kIdcAutoCorrect)) {
      enableItem(kIdcMarkArea, true);
    }
    if (s.Kelvo_mode != 4) enableAll({kIdcLoadingFrame, kIdcLoadNormal, kIdcLoadRotated}, true);
    if (!(s.Kelvo_mode == 4 || (s.Kelvo_mode == 1 && s.Kelvo_hosei == 0))) {
      enableItem(kIdcAlign, true);
      if (isChecked(kIdcAlign)) {
        enableAll(kAlignRest, true);
        if (isChecked(kIdcBlockDistanceCheck)) enableAll({kIdcBlockDistance, kIdcBlockDistanceUnit}, true);
      }
    }
    if (s.Kelvo_mode != 4) {
      enableItem(kIdcCorrect, true);
      if (isChecked(kIdcCorrect)) {
        enableAll({kIdcAutoCorrect, kIdcSizeSpecified, kIdcCorrectXUnit, kIdcCorrectYUnit}, true);
        enableAll({kIdcCorrectX, kIdcCorrectY}, s.Kelvo_hoseipat != 1);
      }
    }
    enableAll({kIdcSendMarkConditions, kIdcMarkTextFrame, kIdcMarkText}, true);
  }
  const bool inch = s.ScaleUnit == 1;
  if (s.ScaleUnit != 0 && !inch) return;
  for (int32_t id : {kIdcBlockDistanceUnit, kIdcCorrectXUnit, kIdcCorrectYUnit}) setItemText(id, inch ? "inch" : "mm");
  if (s.Kelvo_send == 1) setItemText(kIdcMarkText, inch ? s.markTextInch : s.markTextMM);
  if (inch) {
    setFieldText(kIdcBlockDistance, "%0.2f", s.Kelvo_blockinch);
  } else {
    setFieldText(kIdcBlockDistance, "%.0f", s.Kelvo_blockmm);
  }
  const bool automatic = s.Kelvo_hoseipat == 1;
  const double x = automatic ? s.autoCorrectX : (inch ? s.hoseixInch : s.Kelvo_hoseix);
  const double y = automatic ? s.autoCorrectY : (inch ? s.hoseiyInch : s.Kelvo_hoseiy);
  const double divisor = automatic && inch ? kMmPerInch : 1.0;
  setFieldText(kIdcCorrectX, "%0.2f", x / divisor);
  setFieldText(kIdcCorrectY, "%0.2f", y / divisor);
}
