// The settings dialog's Output Settings page: which objects are cut (all, by
// layer, by stroke colour), which cutting conditions the job carries, the
// "Set now" condition, and the layer and colour lists that say per entry
// whether it is cut and with which condition. The lists draw their entries
// in three columns placed under the headings; a click toggles the entry's
// output. The buttons that open the media dialogs are enabled with the
// controls they serve (their procedures are in media_buttons.cpp).
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>

#include "core/attach_list.h"
#include "core/mark_record.h"
#include "core/media_list.h"
#include "core/message_box.h"
#include "core/settings.h"
#include "core/string_table.h"
#include "core/strings.h"
#include "engine/collect.h"
#include "host/suites.h"
#include "resources/main_dialog_ids.h"
#include "resources/string_ids.h"
#include "ui/main_dialog.h"
#include "ui/pages.h"

namespace {

constexpr int32_t kTextCapacity = 256;
constexpr int32_t kCellMargin = 2;  // pixels between an entry's left edge and its first text

const int32_t kConditionEditor[] = {kIdcCondNoLabel, kIdcSpeedLabel, kIdcForceLabel, kIdcQualityLabel,
                                    kIdcLineTypeLabel, kIdcPitchLabel, kIdcSpeedUnit,  kIdcPitchUnit,
                                    kIdcCondNo,        kIdcLineType,   kIdcSpeed,      kIdcForce,
                                    kIdcQuality,       kIdcPitch,      kIdcLoadMedia,  kIdcAddToList};
const int32_t kAssignmentControls[] = {kIdcMediaNameHeader, kIdcAssignMedia, kIdcDefaultMediaLabel,
                                       kIdcDefaultMedia};

// The last active entry of each list, kept from one opening to the next.
int32_t layerListActive = 0;
int32_t colorListActive = 0;

// Column rectangles of the two lists, from the headings ("Plot", "Layer
// Name", "Cond. No.") when the dialog opened.
ADMRect gColumns[3];

template <size_t N>
void showAll(const int32_t (&ids)[N], bool show) {
  for (int32_t id : ids) showItem(id, show);
}

void enableEntry(int32_t id, int32_t index, bool enable) {
  sADMEntry->Enable(sADMList->IndexEntry(listOfItem(id), index), enable);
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
  if (sADMEntry->IsSelected(entry)) sADMDrawer->SetADMColor(drawer, kADMHiliteTextColor);
  ADMRect bounds;
  sADMDrawer->GetBoundsRect(drawer, &bounds);
  char plot[16], third[kTextCapacity];
  fetchString(bOut ? kStrYes : kStrNo, plot, sizeof plot);
  fetchString(kStrDefaultMediaEntry, third, sizeof third);
  if (*bUse) {
    const MediaList* library = dialogSettings.mediaList;
    if (library != nullptr && library->wasRemoved(media)) {
      // The user removed or renamed the condition: the entry falls back to
      // the default.
      *bUse = 0;
      media[0] = 0;
    } else {
      // A condition the library did not load (left out, or its folder is
      // missing) stays assigned as read.
      std::snprintf(third, sizeof third, "%s", media);
    }
  }
  const char* texts[3] = {plot, second, third};
  for (int c = 0; c < 3; ++c) {
    // Inside the entry, clear of the list's frame, with the margin the
    // dialog manager gives its own entries' texts.
    const int32_t shift = gColumns[0].left + (c > 0 ? 5 : 0) - bounds.left - kCellMargin;
    const ADMRect rect = {gColumns[c].left - shift, bounds.top, gColumns[c].right - shift, bounds.bottom};
    sADMDrawer->DrawTextInRect(drawer, texts[c], &rect);
  }
}

// A list without an active entry (a click beside the entries) takes the
// remembered one again; otherwise the active one is remembered. An index the
// list no longer has is forgotten.
void keepActive(ADMItemRef item, int32_t* remembered) {
  ADMListRef list = sADMItem->GetList(item);
  const int32_t index = getActiveListIndex(item);
  if (index >= 0) {
    *remembered = index;
    return;
  }
  if (*remembered < 0 || *remembered >= sADMList->NumberOfEntries(list)) return;
  ADMEntryRef entry = sADMList->IndexEntry(list, *remembered);
  sADMEntry->Select(entry, true);
  sADMEntry->Activate(entry, true);
}

// A plain click or one with Ctrl toggles the active entry's output.
HostBool toggleOutput(ADMEntryRef entry, ADMTrackerRef tracker, int32_t listId) {
  sADMEntry->DefaultTrack(entry, tracker);
  const int32_t modifiers = sADMTracker->GetModifiers(tracker);
  if (modifiers != kADMButtonDownModifier && modifiers != (kADMButtonDownModifier | kADMControlKeyModifier)) return 0;
  ADMEntryRef active = sADMList->GetActiveEntry(listOfItem(listId));
  if (void* data = sADMEntry->GetUserData(active)) {
    int32_t* bOut = listId == kIdcLayerList ? &static_cast<LayerItem*>(data)->bOut : &static_cast<ColorItem*>(data)->bOut;
    *bOut = !*bOut;
  }
  redrawItem(listId);
  rebuildPreview();
  focusItem(mainItem(kIdcUpdatePreview));
  return 1;
}

// The layer or colour of a list's active entry, kept by value while the
// assignment list it lives in is replaced.
struct ActiveEntry {
  bool any = false;
  LayerItem layer{};
  ColorItem color{};
};

ActiveEntry activeEntryOf(int32_t listId) {
  ActiveEntry kept;
  ADMEntryRef entry = sADMList->GetActiveEntry(listOfItem(listId));
  const void* data = entry != nullptr ? sADMEntry->GetUserData(entry) : nullptr;
  if (data == nullptr) return kept;
  kept.any = true;
  if (listId == kIdcLayerList) {
    kept.layer = *static_cast<const LayerItem*>(data);
  } else {
    kept.color = *static_cast<const ColorItem*>(data);
  }
  return kept;
}

// Activates the entry of the same layer or colour in the refilled list, or
// none when it is no longer listed; the list remembers it for a click
// beside its entries.
void reselect(int32_t listId, const ActiveEntry& kept, int32_t* remembered) {
  ADMListRef list = listOfItem(listId);
  int32_t found = -1;
  for (int32_t i = 0, n = sADMList->NumberOfEntries(list); kept.any && found < 0 && i < n; ++i) {
    const void* data = sADMEntry->GetUserData(sADMList->IndexEntry(list, i));
    if (data == nullptr) continue;
    const bool same = listId == kIdcLayerList
                          ? std::strcmp(static_cast<const LayerItem*>(data)->name, kept.layer.name) == 0
                          : sameColorItem(*static_cast<const ColorItem*>(data), kept.color) != 0;
    if (same) found = i;
  }
  *remembered = found;
  if (found < 0) return;
  ADMEntryRef entry = sADMList->IndexEntry(list, found);
  sADMEntry->Select(entry, true);
  sADMEntry->Activate(entry, true);
}

}  // namespace

// ---- Rules, fillers and loaders --------------------------------------------------

void updateSelectionControls(ADMDialogRef dialog) {
  CutSettings& s = dialogSettings;
  showItems({kIdcLayerNameHeader, kIdcPlotHeader, kIdcLayerList, kIdcRgbHeader, kIdcCmykHeader, kIdcColorList},
            false);
  int32_t pulledTo = -1;
  if (s.SelectMethod == 1) {
    showItems({kIdcLayerNameHeader, kIdcPlotHeader, kIdcLayerList}, true);
    enableEntry(kIdcOutputConditions, 2, true);
    enableEntry(kIdcOutputConditions, 3, false);
    if (s.OutPutMethod == 3) pulledTo = 2;
  } else if (s.SelectMethod == 2) {
    const bool rgb = s.attachList != nullptr && s.attachList->isRGBDocument();
    showItems({rgb ? kIdcRgbHeader : kIdcCmykHeader, kIdcPlotHeader, kIdcColorList}, true);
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
  enableItems({kIdcAssignMedia, kIdcAddToList, kIdcLoadMedia}, false);
  const int32_t method = dialogSettings.OutPutMethod;
  if (method == 1) {
    showAll(kConditionEditor, true);
    enableItems({kIdcAddToList, kIdcLoadMedia}, true);
  }
  if (method == 2 || method == 3) {
    showAll(kAssignmentControls, true);
    enableItem(kIdcAssignMedia, true);
  }
  setListRight(kIdcLayerList, method == 2 ? kIdcOutputConditions : kIdcOutputSelection);
  setListRight(kIdcColorList, method == 3 ? kIdcOutputConditions : kIdcOutputSelection);
}

void updatePitchControls(ADMDialogRef) {
  enableItems({kIdcPitchLabel, kIdcPitch, kIdcPitchUnit}, dialogSettings.currentMedia.lineType != 0);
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

int replaceAttachList(ADMDialogRef dialog, bool keepChoices) {
  CutSettings& s = dialogSettings;
  AttachList* fresh = new (std::nothrow) AttachList();
  if (fresh == nullptr) return 0;
  fresh->refresh(s.NotDisableLayer, s.SelectedItem);
  const ActiveEntry layerActive = activeEntryOf(kIdcLayerList);
  const ActiveEntry colorActive = activeEntryOf(kIdcColorList);
  if (s.attachList != nullptr && keepChoices) fresh->copyFrom(s.attachList);
  // The collected objects point into the list about to go.
  disposeCutObjects();
  delete s.attachList;
  s.attachList = fresh;
  fillLayerList(dialog);
  fillColorList(dialog);
  reselect(kIdcLayerList, layerActive, &layerListActive);
  reselect(kIdcColorList, colorActive, &colorListActive);
  redrawItem(kIdcLayerList);
  redrawItem(kIdcColorList);
  return 1;
}

// ---- Procedures -------------------------------------------------------------------

void OutputSelectionNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) return;
  dialogSettings.SelectMethod = getActiveListIndex(item);
  updateSelectionControls(sADMItem->GetDialog(item));
  rebuildPreview();
  focusItem(item);
}

void OutputConditionsNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) return;
  dialogSettings.OutPutMethod = getActiveListIndex(item);
  updateConditionControls(sADMItem->GetDialog(item));
}

void LayerListNotify(ADMItemRef item, ADMNotifierRef) { keepActive(item, &layerListActive); }
void ColorListNotify(ADMItemRef item, ADMNotifierRef) { keepActive(item, &colorListActive); }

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

HostBool LayerEntryTrackProc(ADMEntryRef entry, ADMTrackerRef tracker) {
  return toggleOutput(entry, tracker, kIdcLayerList);
}

HostBool ColorEntryTrackProc(ADMEntryRef entry, ADMTrackerRef tracker) {
  return toggleOutput(entry, tracker, kIdcColorList);
}

void CondNoNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) dialogSettings.currentMedia.conditionNo = getActiveListIndex(item);
}

void SpeedNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) dialogSettings.currentMedia.speed = sADMItem->GetIntValue(item);
}

void ForceNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) dialogSettings.currentMedia.force = sADMItem->GetIntValue(item);
}

void QualityNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) dialogSettings.currentMedia.quality = sADMItem->GetIntValue(item);
}

void LineTypeNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) dialogSettings.currentMedia.lineType = getActiveListIndex(item);
  updatePitchControls(sADMItem->GetDialog(item));
}

void PitchNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier) && !textChanged(notifier)) return;
  MediaCondition& m = dialogSettings.currentMedia;
  storeLengthField(item, &m.pitchMM, &m.pitchInch);
}

void DefaultMediaNotify(ADMItemRef item, ADMNotifierRef) {
  ADMEntryRef entry = sADMList->GetActiveEntry(sADMItem->GetList(item));
  if (entry == nullptr) return;
  char name[kTextCapacity];
  sADMEntry->GetText(entry, name, sizeof name);
  copyBounded(dialogSettings.DefaultMedia, sizeof dialogSettings.DefaultMedia, name);
}
