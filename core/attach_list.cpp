// Building the assignment list from the document and keeping its sections.
// The document is walked once per refresh: layers in the host's order, each
// layer's art in art-set order, so entries stand in the order of first
// appearance. Colour entries are found through an open-addressing index over
// the entries, so 10^5 stroked paths in thousands of colours stay linear.
// Do not change section or key names: they are stored in users' files.
#include "core/attach_list.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "core/files.h"
#include "core/layer_title.h"
#include "core/mark_record.h"
#include "core/message_box.h"
#include "core/settings.h"
#include "core/strings.h"
#include "host/build_config.h"
#include "host/globals.h"
#include "host/suites.h"
#include "platform/win/winstub.h"

namespace {

constexpr const char* kSection = "Attach";
constexpr const char* kNewMedia = "New Media";
constexpr size_t kCS2NameLimit = 98;  // bytes of a CS2 title an entry keeps

// Order is a CS2 key; the older builds never knew it.
bool hasOrder() { return isCS2(); }

// The settings file is named by the settings record, which is locked while a
// menu command runs; outside one there is nothing to read or write.
const char* settingsFile() {
  if (gGlobals == nullptr || gGlobals->settings == nullptr || gGlobals->settings->settingsPath[0] == 0) {
    OutputDebugStringA("<<Error>> AttachList: no settings file\n");
    return nullptr;
  }
  return gGlobals->settings->settingsPath;
}

void initLayerItem(LayerItem* item) {
  std::memset(item, 0, sizeof *item);
  item->visible = 1;
  item->bOut = 1;
}

void initColorItem(ColorItem* item) {
  std::memset(item, 0, sizeof *item);
  item->isRGB = 1;
  item->bOut = 1;
}

// A private-profile section header is one line closed by the first ']': a
// title holding a line break or a ']' would break the file or read another
// layer's choices, so such a layer keeps no section.
bool layerSection(const LayerItem& item, char (&section)[300]) {
  if (std::strpbrk(item.name, "\r\n]") != nullptr) {
    OutputDebugStringA("<<Error>> AttachList: a layer title that cannot name a section\n");
    return false;
  }
  std::snprintf(section, sizeof section, "%s_%s", kSection, item.name);
  return true;
}

void colorSection(const ColorItem& item, char (&section)[300]) {
  if (item.isRGB != 0)
    std::snprintf(section, sizeof section, "%s_R%dG%dB%d", kSection, item.red, item.green, item.blue);
  else
    std::snprintf(section, sizeof section, "%s_C%dM%dY%dK%d", kSection, item.cyan, item.magenta, item.yellow,
                  item.black);
}

// The four choice keys of a section, into an entry's fields.
void readChoices(const char* section, const char* file, int32_t* bOut, int32_t* bUse, char (&media)[32],
                 int32_t* order) {
  *bOut = static_cast<int32_t>(GetPrivateProfileIntA(section, "bOut", 1, file));
  *bUse = static_cast<int32_t>(GetPrivateProfileIntA(section, "bUse", 0, file));
  char text[256];
  GetPrivateProfileStringA(section, "Media", kNewMedia, text, sizeof text, file);
  copyBounded(media, sizeof media, text);
  if (hasOrder()) *order = static_cast<int32_t>(GetPrivateProfileIntA(section, "Order", 0, file));
}

bool isColorSection(const char* section, const char* file) {
  return static_cast<int32_t>(GetPrivateProfileIntA(section, "bColor", 0, file)) != 0;
}

void readLayerAttach(LayerItem* item, const char* file) {
  char section[300];
  if (!layerSection(*item, section)) {
    // As a layer without a section reads.
    item->bOut = 1;
    item->bUse = 0;
    std::strcpy(item->media, kNewMedia);
    if (hasOrder()) item->order = 0;
    return;
  }
  if (isColorSection(section, file)) return;
  readChoices(section, file, &item->bOut, &item->bUse, item->media, &item->order);
}

void readColorAttach(ColorItem* item, const char* file) {
  char section[300];
  colorSection(*item, section);
  if (!isColorSection(section, file)) return;
  readChoices(section, file, &item->bOut, &item->bUse, item->media, &item->order);
}

bool writeChoices(const char* section, const char* file, const char* bColor, int32_t bOut, int32_t bUse,
                  const char* media, int32_t order) {
  char text[16];
  bool ok = WritePrivateProfileStringA(section, "bColor", bColor, file) != 0;
  std::snprintf(text, sizeof text, "%d", bOut);
  ok = ok && WritePrivateProfileStringA(section, "bOut", text, file) != 0;
  std::snprintf(text, sizeof text, "%d", bUse);
  ok = ok && WritePrivateProfileStringA(section, "bUse", text, file) != 0;
  ok = ok && WritePrivateProfileStringA(section, "Media", media, file) != 0;
  if (hasOrder()) {
    std::snprintf(text, sizeof text, "%d", order);
    ok = ok && WritePrivateProfileStringA(section, "Order", text, file) != 0;
  }
  return ok;
}

bool writeLayerAttach(const LayerItem& item, const char* file) {
  char section[300];
  if (isMarksLayerTitle(item.name) || !layerSection(item, section)) return true;
  return writeChoices(section, file, "0", item.bOut, item.bUse, item.media, item.order);
}

bool writeColorAttach(const ColorItem& item, const char* file) {
  char section[300];
  colorSection(item, section);
  return writeChoices(section, file, "1", item.bOut, item.bUse, item.media, item.order);
}

void traceBadIndex(const char* format, int32_t index) {
  char line[64];
  std::snprintf(line, sizeof line, format, index);
  OutputDebugStringA(line);
  if (sADMBasic != nullptr && sADMBasic->Beep != nullptr) sADMBasic->Beep();
}

// A component as a whole number of `scale`; a value the host should never
// give (outside 0..1, not a number) is held to the nearest end first.
int32_t rounded(float component, double scale) {
  double value = static_cast<double>(component);
  if (!(value >= 0.0)) value = 0.0;
  if (value > 1.0) value = 1.0;
  return static_cast<int32_t>(value * scale + 0.5);
}

uint64_t mix(uint64_t x) {  // the splitmix64 finaliser
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

uint64_t colorHash(const ColorItem& item) {
  if (item.isRGB != 0) return mix((1ULL << 40) | (uint64_t{item.red} << 16) | (uint64_t{item.green} << 8) | item.blue);
  uint64_t high = (uint64_t{static_cast<uint32_t>(item.cyan)} << 32) | static_cast<uint32_t>(item.magenta);
  uint64_t low = (uint64_t{static_cast<uint32_t>(item.yellow)} << 32) | static_cast<uint32_t>(item.black);
  return mix(mix(high) ^ low);
}

// Walks the layers in host order, hidden ones only when asked; for each it
// hands the layer and its whole title to visit. A layer whose visibility or
// title the host cannot tell is passed over, and so is the rest when the host
// cannot name the next layer; the first such failure, or the first that visit
// answers, is the result, so that a short list is never taken for the whole.
template <class Visit>
HostErr forEachLayer(int32_t includeHidden, Visit&& visit) {
  if (sAILayer == nullptr) return kNoErr;
  AILayerHandle layer = nullptr;
  HostErr first = sAILayer->GetFirstLayer(&layer);
  if (first != kNoErr) return first;
  char title[kLayerTitleCapacity];
  while (layer != nullptr) {
    HostBool visible = 0;
    HostErr error = sAILayer->GetLayerVisible(layer, &visible);
    if (error == kNoErr && (visible != 0 || includeHidden != 0)) {
      error = readLayerTitle(layer, title, sizeof title) ? visit(layer, title, visible != 0) : kCantHappenErr;
    }
    if (first == kNoErr) first = error;
    AILayerHandle next = nullptr;
    error = sAILayer->GetNextLayer(layer, &next);
    if (error != kNoErr) return first != kNoErr ? first : error;
    layer = next;
  }
  return first;
}

// The stroke paint of an art object into *style, with *usable set, when it is
// no guide and has a style; a guide or art without a style answers 0 with
// *usable false. Host 8 has no art styles and reads the path style.
HostErr strokeStyle(AIArtHandle art, AIPathStyle* style, bool* usable) {
  *usable = false;
  if (sAIPath == nullptr) return kNoErr;
  HostBool guide = 0;
  HostErr error = sAIPath->GetPathGuide(art, &guide);
  if (error != kNoErr || guide != 0) return error;
  if (build().host == HostVersion::V8) {
    if (sAIPathStyle == nullptr) return kNoErr;
    error = sAIPathStyle->GetPathStyle(art, style);
    // Art of a kind that has no path style (text, a group) strokes nothing.
    if (error == kWrongArtTypeErr) return kNoErr;
  } else {
    if (sAIArtStyle == nullptr) return kNoErr;
    AIArtStyleHandle artStyle = nullptr;
    error = sAIArtStyle->GetArtStyle(art, &artStyle);
    if (error != kNoErr || artStyle == nullptr) return error;
    error = sAIArtStyle->GetPaintAttributes(artStyle, style);
  }
  *usable = error == kNoErr;
  return error;
}

struct StrokedArt {
  AIPaint paint;
  bool selected;
};

}  // namespace

void layerEntryName(const char* title, char* name, size_t capacity) {
  if (capacity == 0) return;
  size_t limit = isCS2() && capacity > kCS2NameLimit + 1 ? kCS2NameLimit + 1 : capacity;
  copyBounded(name, limit, title);
}

void colorToItem(const StrokeColor& color, ColorItem* item) {
  if (color.kind == kStrokeFourColor) {
    item->isRGB = 0;
    item->cyan = rounded(color.cyan, 100.0);
    item->magenta = rounded(color.magenta, 100.0);
    item->yellow = rounded(color.yellow, 100.0);
    item->black = rounded(color.black, 100.0);
  } else if (color.kind == kStrokeThreeColor) {
    item->isRGB = 1;
    item->red = static_cast<uint8_t>(rounded(color.red, 255.0));
    item->green = static_cast<uint8_t>(rounded(color.green, 255.0));
    item->blue = static_cast<uint8_t>(rounded(color.blue, 255.0));
    item->unused = 0;
  }
}

int sameColorItem(const ColorItem& a, const ColorItem& b) {
  if ((a.isRGB != 0) != (b.isRGB != 0)) return 0;
  if (a.isRGB != 0) return a.red == b.red && a.green == b.green && a.blue == b.blue;
  return a.cyan == b.cyan && a.magenta == b.magenta && a.yellow == b.yellow && a.black == b.black;
}

AttachList::AttachList() = default;

AttachList::~AttachList() {
  clearLayers();
  clearColors();
}

void AttachList::clearLayers() {
  for (int32_t i = 0; i < layerCapacity; ++i) delete layers[i];
  delete[] layers;
  layers = nullptr;
  layerCapacity = layerCount = 0;
}

void AttachList::clearColors() {
  for (int32_t i = 0; i < colorCapacity; ++i) delete colors[i];
  delete[] colors;
  colors = nullptr;
  colorCapacity = colorCount = 0;
  delete[] colorSlots_;
  colorSlots_ = nullptr;
  colorSlotCount_ = 0;
}

HostErr AttachList::refresh(int32_t includeHidden, int32_t selectedOnly) {
  HostErr error = readDocColorModel();
  const HostErr layersError = buildLayerList(includeHidden);
  const char* file = settingsFile();
  if (file != nullptr) {
    for (int32_t i = 0; i < layerCount; ++i) readLayerAttach(layers[i], file);
  }
  const HostErr colorsError = buildColorList(includeHidden, selectedOnly);
  if (file != nullptr) {
    for (int32_t i = 0; i < colorCount; ++i) readColorAttach(colors[i], file);
  }
  if (error == kNoErr) error = layersError;
  if (error == kNoErr) error = colorsError;
  if (error != kNoErr) {
    OutputDebugStringA("<<Error>> AttachList: the host did not tell every layer or colour; the list is short\n");
  }
  return error;
}

HostErr AttachList::readDocColorModel() {
  // Host 8's document knows no colour model; its list is RGB throughout.
  colorModelKnown_ = build().host == HostVersion::V8;
  if (colorModelKnown_) return kNoErr;
  if (sAIDocument == nullptr || sAIDocument->GetDocumentColorModel == nullptr) return kCantHappenErr;
  int16_t model = 0;
  const HostErr error = sAIDocument->GetDocumentColorModel(&model);
  if (error != kNoErr) return error;
  docColorModel = model;
  colorModelKnown_ = true;
  return kNoErr;
}

HostErr AttachList::buildLayerList(int32_t includeHidden) {
  clearLayers();
  std::vector<LayerItem*> found;
  bool failed = false;
  const HostErr error = forEachLayer(includeHidden, [&](AILayerHandle, const char* title, bool visible) -> HostErr {
    if (failed) return kNoErr;
    LayerItem* item = new (std::nothrow) LayerItem;
    if (item == nullptr) {
      failed = true;
      return kNoErr;
    }
    initLayerItem(item);
    layerEntryName(title, item->name, sizeof item->name);
    item->visible = visible ? 1 : 0;
    found.push_back(item);
    return kNoErr;
  });
  if (!found.empty() && !failed) layers = new (std::nothrow) LayerItem*[found.size()];
  if (layers == nullptr) {
    for (LayerItem* item : found) delete item;
    if (failed || !found.empty()) {
      OutputDebugStringA("<<Error>> AttachList: Can not allocate the layer list\n");
      return kOutOfMemoryErr;
    }
    return error;
  }
  layerCapacity = layerCount = static_cast<int32_t>(found.size());
  for (size_t i = 0; i < found.size(); ++i) layers[i] = found[i];
  return error;
}

HostErr AttachList::buildColorList(int32_t includeHidden, int32_t selectedOnly) {
  clearColors();
  // One walk gathers the stroked objects with their selection; whether only
  // the selected ones count is decided after it: with nothing selected, all do.
  std::vector<StrokedArt> stroked;
  bool anySelected = false;
  // Art the host cannot tell about is passed over; the first such failure is
  // the result.
  HostErr error = forEachLayer(includeHidden, [&](AILayerHandle layer, const char* title, bool) -> HostErr {
    if (isMarksLayerTitle(title) || sAIArtSet == nullptr) return kNoErr;
    AIArtSet set = nullptr;
    HostErr first = sAIArtSet->NewArtSet(&set);
    if (first != kNoErr) return first;
    int32_t count = 0;
    first = sAIArtSet->LayerArtSet(layer, set);
    if (first == kNoErr) first = sAIArtSet->CountArtSet(set, &count);
    if (first != kNoErr) count = 0;
    // Entry 0 is the layer's own group.
    for (int32_t i = 1; i < count; ++i) {
      AIArtHandle art = nullptr;
      AIPathStyle style;
      bool usable = false;
      HostErr failed = sAIArtSet->IndexArtSet(set, i, &art);
      if (failed == kNoErr) failed = strokeStyle(art, &style, &usable);
      HostBool selected = 0;
      if (failed == kNoErr && usable && selectedOnly != 0) {
        failed = sAIArt != nullptr ? sAIArt->GetArtSelected(art, &selected) : kCantHappenErr;
        if (failed == kNoErr && selected != 0) anySelected = true;
      }
      if (first == kNoErr) first = failed;
      if (failed == kNoErr && usable && style.stroked != 0) stroked.push_back({style.stroke, selected != 0});
    }
    sAIArtSet->DisposeArtSet(&set);
    return first;
  });
  const bool onlySelected = selectedOnly != 0 && anySelected;

  size_t candidates = 0;
  for (const StrokedArt& art : stroked) candidates += !onlySelected || art.selected ? 1 : 0;
  if (candidates == 0) return error;
  if (candidates > 0x3fffffff) candidates = 0x3fffffff;
  size_t slots = 2;
  while (slots < 2 * candidates) slots *= 2;
  colors = new (std::nothrow) ColorItem*[candidates]();
  colorSlots_ = new (std::nothrow) int32_t[slots];
  if (colors == nullptr || colorSlots_ == nullptr) {
    OutputDebugStringA("<<Error>> AttachList: Can not allocate the colour list\n");
    clearColors();
    return kOutOfMemoryErr;
  }
  colorCapacity = static_cast<int32_t>(candidates);
  colorSlotCount_ = slots;
  std::memset(colorSlots_, 0xff, slots * sizeof *colorSlots_);

  const bool rgbDocument = isRGBDocument() != 0;
  for (const StrokedArt& art : stroked) {
    if (onlySelected && !art.selected) continue;
    if (colorCount == colorCapacity) break;
    StrokeColor color;
    // A colour the host could not tell gets no entry; gray is told by the
    // document's colour model.
    if (art.paint.kind == kAIGrayPaint && !colorModelKnown_) continue;
    if (!paintToStrokeColor(art.paint, rgbDocument, &color)) {
      if (error == kNoErr) error = kCantHappenErr;
      continue;
    }
    ColorItem item;
    initColorItem(&item);
    colorToItem(color, &item);
    if (indexedColor(item) >= 0) continue;
    ColorItem* entry = new (std::nothrow) ColorItem(item);
    if (entry == nullptr) {
      OutputDebugStringA("<<Error>> AttachList: Can not allocate a colour entry\n");
      return kOutOfMemoryErr;
    }
    colors[colorCount] = entry;
    indexColor(colorCount);
    ++colorCount;
  }
  return error;
}

int32_t AttachList::indexedColor(const ColorItem& item) const {
  if (colorSlotCount_ == 0) return -1;
  const size_t mask = colorSlotCount_ - 1;
  for (size_t slot = colorHash(item) & mask;; slot = (slot + 1) & mask) {
    int32_t entry = colorSlots_[slot];
    if (entry < 0) return -1;
    if (sameColorItem(*colors[entry], item)) return entry;
  }
}

void AttachList::indexColor(int32_t entry) {
  const size_t mask = colorSlotCount_ - 1;
  size_t slot = colorHash(*colors[entry]) & mask;
  while (colorSlots_[slot] >= 0) slot = (slot + 1) & mask;
  colorSlots_[slot] = entry;
}

int AttachList::readAll(const char* path) {
  if (path == nullptr || !fileExists(path)) return 0;
  for (int32_t i = 0; i < layerCount; ++i) readLayerAttach(layers[i], path);
  for (int32_t i = 0; i < colorCount; ++i) readColorAttach(colors[i], path);
  return 1;
}

int AttachList::writeAll(const char* path) {
  const char* file = path != nullptr ? path : settingsFile();
  if (file == nullptr) return 0;
  // Thousands of sections go in as one change of the file: a disk that
  // fills up half way leaves the file as it was, never half the colours.
  bool ok = BeginPrivateProfileChangeA(file) != FALSE;
  if (ok) {
    // The settings file, not read for its header, is kept before our first
    // write: its copy is then the file as the user left it.
    UnreadFileKeep keep{};
    if (path == nullptr && !keepUnreadSettingsFile(file, showNote, &keep)) return 0;
    for (int32_t i = 0; i < layerCount && ok; ++i) ok = writeLayerAttach(*layers[i], file);
    for (int32_t i = 0; i < colorCount && ok; ++i) ok = writeColorAttach(*colors[i], file);
    ok = EndPrivateProfileChangeA(file, ok) && ok;
    endUnreadSettingsFileKeep(file, keep, ok, showNote);
  }
  if (!ok) OutputDebugStringA("<<Error>> AttachList: Can not write the assignments\n");
  return ok ? 1 : 0;
}

void AttachList::copyFrom(const AttachList* other) {
  if (other == nullptr || other == this) return;
  for (int32_t i = 0; i < layerCount; ++i) {
    for (int32_t j = 0; j < other->layerCount; ++j) {
      const LayerItem& from = *other->layers[j];
      if (std::strcmp(from.name, layers[i]->name) != 0) continue;
      layers[i]->visible = from.visible;
      layers[i]->bOut = from.bOut;
      layers[i]->bUse = from.bUse;
      std::memcpy(layers[i]->media, from.media, sizeof from.media);
      break;
    }
  }
  for (int32_t i = 0; i < colorCount; ++i) {
    int32_t j = other->indexedColor(*colors[i]);
    if (j < 0) continue;
    colors[i]->bOut = other->colors[j]->bOut;
    colors[i]->bUse = other->colors[j]->bUse;
    std::memcpy(colors[i]->media, other->colors[j]->media, sizeof colors[i]->media);
  }
}

int32_t AttachList::findLayer(const char* title) const {
  if (title == nullptr) return -1;
  char name[256];
  layerEntryName(title, name, sizeof name);
  for (int32_t i = 0; i < layerCount; ++i) {
    if (std::strcmp(layers[i]->name, name) == 0) return i;
  }
  return -1;
}

LayerItem* AttachList::getLayer_pLayerItem(int32_t index) const {
  if (index < 0 || index >= layerCount) {
    traceBadIndex("getLayer_pLayerItem Index : %d\n", index);
    return nullptr;
  }
  return layers[index];
}

int AttachList::getLayer_LayerName(int32_t index, char* name) const {
  if (index < 0 || index >= layerCount) {
    traceBadIndex("getLayer_LayerName Index : %d\n", index);
    return 0;
  }
  if (name == nullptr) return 0;
  std::memcpy(name, layers[index]->name, sizeof layers[index]->name);
  return 1;
}

int AttachList::getLayer_MediaName(int32_t index, char* media) const {
  if (media == nullptr) return 0;
  if (index < 0 || index >= layerCount) {
    traceBadIndex("getLayer_MediaName Index : %d\n", index);
    return 0;
  }
  std::memcpy(media, layers[index]->media, sizeof layers[index]->media);
  return 1;
}

int AttachList::getColor_MediaName(int32_t index, char* media) const {
  if (media == nullptr) return 0;
  if (index < 0 || index >= colorCount) {
    traceBadIndex("getColor_MediaName Index : %d\n", index);
    return 0;
  }
  std::memcpy(media, colors[index]->media, sizeof colors[index]->media);
  return 1;
}

int32_t AttachList::findColorByPaint(const StrokeColor& color) const {
  if (color.kind != kStrokeFourColor && color.kind != kStrokeThreeColor) return -1;
  ColorItem item;
  initColorItem(&item);
  colorToItem(color, &item);
  return indexedColor(item);
}

int32_t AttachList::findColorItem(const ColorItem& item) const { return indexedColor(item); }

int AttachList::getColorOutput(const StrokeColor& color) const {
  int32_t index = findColorByPaint(color);
  return index >= 0 ? colors[index]->bOut : 0;
}

int AttachList::isRGBDocument() const {
  if (build().host == HostVersion::V8) return 1;
  return docColorModel == 1 ? 1 : 0;
}

int findIncompleteAttachSection(const char* file, char* section, size_t capacity, const char** key) {
  const std::vector<std::string> names = profileSectionNames(file);
  const size_t prefix = std::strlen(kSection);
  auto isAttach = [&](const std::string& name) {
    return name.compare(0, prefix, kSection) == 0 && name.size() > prefix && name[prefix] == '_';
  };
  auto has = [&](const std::string& name, const char* choice) { return profileHasKey(name.c_str(), choice, file); };
  // A file whose sections carry Order carries it in every one: one without it
  // was cut short in its last value.
  bool ordered = false;
  for (size_t i = 0; i < names.size() && !ordered; ++i) ordered = isAttach(names[i]) && has(names[i], "Order");
  static const char* const kChoiceKeys[] = {"bColor", "bOut", "bUse", "Media", "Order"};
  for (const std::string& name : names) {
    if (!isAttach(name)) continue;
    for (const char* choice : kChoiceKeys) {
      if ((choice == kChoiceKeys[4] && !ordered) || has(name, choice)) continue;
      copyBounded(section, capacity, name.c_str());
      *key = choice;
      return 1;
    }
  }
  return 0;
}
