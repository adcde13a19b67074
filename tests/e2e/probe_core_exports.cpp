// The probe's doors to the plug-in core's document readers: the
// registration-mark record and the layer/colour assignment list. Each wrapper
// runs the plug-in's own function with its own globals; those that read or
// write the settings file lock the settings record around the call, as a
// menu command does.
#include <cstdint>
#include <cstring>
#include <string>

#include "core/attach_list.h"
#include "core/mark_record.h"
#include "core/memory.h"
#include "core/settings.h"
#include "core/stroke_color.h"
#include "core/string_table.h"
#include "engine/collect.h"
#include "engine/cut_objects.h"
#include "engine/dump.h"
#include "engine/ordering.h"
#include "host/globals.h"

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

class LockedSettings {
 public:
  LockedSettings() {
    gGlobals->settings = static_cast<CutSettings*>(lockHandle(gGlobals->settingsHandle));
  }
  ~LockedSettings() {
    unlockHandle(gGlobals->settingsHandle);
    gGlobals->settings = nullptr;
  }
  LockedSettings(const LockedSettings&) = delete;
  LockedSettings& operator=(const LockedSettings&) = delete;
};

}  // namespace

PROBE_EXPORT int ProbeInitSettings(CutSettings* settings) { return initSettings(settings); }
PROBE_EXPORT int ProbeFetchString(int32_t id, char* text, int32_t capacity) { return fetchString(id, text, capacity); }

PROBE_EXPORT int ProbeReadMarkRecord(CutSettings* settings) { return readMarkRecord(settings); }
PROBE_EXPORT int ProbeReadMarkRecordText(char* text) { return readMarkRecordText(text); }
PROBE_EXPORT AIArtHandle ProbeFindMarkRecordTextArt(AILayerHandle layer) { return findMarkRecordTextArt(layer); }

PROBE_EXPORT int ProbePaintToStrokeColor(const AIPaint* paint, int rgbDocument, StrokeColor* color) {
  return paintToStrokeColor(*paint, rgbDocument != 0, color);
}

// The list's public fields, for a test that must not touch the class itself
// (it holds no type information of the plug-in's classes).
struct AttachListView {
  LayerItem** layers;
  int32_t layerCapacity, layerCount;
  ColorItem** colors;
  int32_t colorCapacity, colorCount;
  int16_t docColorModel;
};

PROBE_EXPORT void ProbeAttachView(const AttachList* list, AttachListView* view) {
  *view = {list->layers, list->layerCapacity, list->layerCount, list->colors,
           list->colorCapacity, list->colorCount, list->docColorModel};
}
PROBE_EXPORT AttachList* ProbeNewAttachList() { return new AttachList; }
PROBE_EXPORT void ProbeDeleteAttachList(AttachList* list) { delete list; }
PROBE_EXPORT HostErr ProbeAttachRefresh(AttachList* list, int32_t includeHidden, int32_t selectedOnly) {
  LockedSettings locked;
  return list->refresh(includeHidden, selectedOnly);
}
PROBE_EXPORT int ProbeAttachReadAll(AttachList* list, const char* path) { return list->readAll(path); }
PROBE_EXPORT int ProbeAttachWriteAll(AttachList* list, const char* path) {
  LockedSettings locked;
  return list->writeAll(path);
}
PROBE_EXPORT void ProbeAttachCopyFrom(AttachList* list, const AttachList* other) { list->copyFrom(other); }
PROBE_EXPORT int32_t ProbeAttachFindLayer(const AttachList* list, const char* title) { return list->findLayer(title); }
PROBE_EXPORT LayerItem* ProbeAttachLayerItem(const AttachList* list, int32_t index) {
  return list->getLayer_pLayerItem(index);
}
PROBE_EXPORT int ProbeAttachLayerName(const AttachList* list, int32_t index, char* name) {
  return list->getLayer_LayerName(index, name);
}
PROBE_EXPORT int ProbeAttachLayerMedia(const AttachList* list, int32_t index, char* media) {
  return list->getLayer_MediaName(index, media);
}
PROBE_EXPORT int ProbeAttachColorMedia(const AttachList* list, int32_t index, char* media) {
  return list->getColor_MediaName(index, media);
}
PROBE_EXPORT int32_t ProbeAttachFindColorByPaint(const AttachList* list, const StrokeColor* color) {
  return list->findColorByPaint(*color);
}
PROBE_EXPORT int32_t ProbeAttachFindColorItem(const AttachList* list, const ColorItem* item) {
  return list->findColorItem(*item);
}
PROBE_EXPORT int ProbeAttachColorOutput(const AttachList* list, const StrokeColor* color) {
  return list->getColorOutput(*color);
}
PROBE_EXPORT int ProbeAttachIsRGBDocument(const AttachList* list) { return list->isRGBDocument(); }

// Collects the document with these settings (with an assignment list made as
// the command makes one when the settings carry none), orders the set by its
// SortType and answers its dump in a buffer freed with ProbeFreeText; "" when
// nothing was collected. The set is freed again: its objects point into the
// list.
PROBE_EXPORT char* ProbeCollectAndDump(CutSettings* settings) {
  bool ownList = settings->attachList == nullptr;
  if (ownList) {
    LockedSettings locked;
    settings->attachList = new AttachList;
    settings->attachList->refresh(settings->NotDisableLayer, settings->SelectedItem);
  }
  std::string text;
  if (createCutObjects(settings) != 0) {
    if (sortCutObjects(settings) == 0) text = "sort failed\n";
    text += dumpCutObjects(collectedSet());
  }
  disposeCutObjects();
  if (ownList) {
    delete settings->attachList;
    settings->attachList = nullptr;
  }
  char* out = new char[text.size() + 1];
  std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}
PROBE_EXPORT void ProbeFreeText(char* text) { delete[] text; }
