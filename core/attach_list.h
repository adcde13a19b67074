// The layer and stroke-colour output assignments of the open document: for
// each layer and each distinct stroke colour whether its objects are cut and
// with which media condition, kept between commands in the "Attach_..."
// sections of the settings file and of saved-settings files. One list lives
// per menu command. Documents hold a few layers and up to ~10^5 paths in
// thousands of colours; colours are found through a hash index that keeps
// the order of first appearance, so a refresh is linear in the paths.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/stroke_color.h"
#include "platform/sdk/host_types.h"

// One layer. Other parts change bOut, bUse and media in place.
struct LayerItem {
  char name[256];   // the layer's title (CS2: cut to 98 bytes on a character boundary)
  int32_t visible;  // the layer's visibility when the list was built; decides nothing
  int32_t bOut;     // 1: the layer's objects are output
  int32_t bUse;     // 1: cut with the layer's own media condition
  char media[32];   // that condition's name, at most 31 bytes
  int32_t order;    // kept and saved with the entry (CS2 only); nothing else uses it
};

// One stroke colour; only the components of its own model are meaningful.
struct ColorItem {
  int32_t isRGB;               // 1 RGB, 0 CMYK
  uint8_t blue, green, red;    // 0..255; with the byte after them a little-endian 0x00RRGGBB
  uint8_t unused;              // always 0
  int32_t cyan, magenta, yellow, black;  // whole percents 0..100
  int32_t bOut;
  int32_t bUse;
  char media[32];
  int32_t order;
};

class AttachList {
 public:
  AttachList();  // empty; docColorModel 5
  virtual ~AttachList();
  AttachList(const AttachList&) = delete;
  AttachList& operator=(const AttachList&) = delete;

  // Rebuilds the list from the document and reads every entry's section from
  // the settings file named by the locked settings record. Callers pass the
  // settings' NotDisableLayer and SelectedItem. Answers 0, or the first host
  // error (or the memory error) met on the way: the list then lacks whatever
  // the host could not tell, and a trace line says so.
  HostErr refresh(int32_t includeHidden, int32_t selectedOnly);
  // Every layer's, then every colour's section from that file. Answers 0,
  // changing nothing, when the file does not exist.
  int readAll(const char* path);
  // Every layer's (the marks layer's excepted), then every colour's section,
  // to that file or, for null, to the settings file, in one change of the
  // file. Answers 0 when it failed, the file then as it was.
  int writeAll(const char* path);
  // Takes over the other list's choices for the layers and colours both
  // lists hold; nothing for null.
  void copyFrom(const AttachList* other);

  // Index of the first layer entry named so (exact; a CS2 title is first cut
  // as the entries' names are), or -1.
  int32_t findLayer(const char* title) const;
  LayerItem* getLayer_pLayerItem(int32_t index) const;               // null for a bad index
  int getLayer_LayerName(int32_t index, char* name) const;           // name: 256 bytes
  int getLayer_MediaName(int32_t index, char* media) const;          // media: 32 bytes
  int getColor_MediaName(int32_t index, char* media) const;          // media: 32 bytes
  int32_t findColorByPaint(const StrokeColor& color) const;          // kinds 1 and 5; else -1
  int32_t findColorItem(const ColorItem& item) const;
  int getColorOutput(const StrokeColor& color) const;                // bOut, or 0 for no entry
  int isRGBDocument() const;

  LayerItem** layers = nullptr;  // layerCapacity slots; null past layerCount
  int32_t layerCapacity = 0;
  int32_t layerCount = 0;
  ColorItem** colors = nullptr;  // colorCapacity slots; null past colorCount
  int32_t colorCapacity = 0;
  int32_t colorCount = 0;
  int16_t docColorModel = 5;     // the host's colour model; 1 means RGB

 private:
  HostErr readDocColorModel();
  HostErr buildLayerList(int32_t includeHidden);
  HostErr buildColorList(int32_t includeHidden, int32_t selectedOnly);
  void clearLayers();
  void clearColors();
  int32_t indexedColor(const ColorItem& item) const;
  void indexColor(int32_t entry);

  bool colorModelKnown_ = false;  // the last refresh learnt docColorModel from the host
  // Open addressing over colour entries: slot -> entry index, -1 when free.
  int32_t* colorSlots_ = nullptr;
  size_t colorSlotCount_ = 0;  // a power of two, at least twice colorCapacity
};

// The form of a layer's title that the list holds, keys its sections by and
// looks up: the CS2 build cuts titles to 98 bytes on a character boundary.
void layerEntryName(const char* title, char* name, size_t capacity);

// The rounding that makes two colours one entry: CMYK as whole percents, RGB
// as whole values 0 to 255, each component limited to 0..1 first. A colour
// of another kind leaves the entry as it is.
void colorToItem(const StrokeColor& color, ColorItem* item);
int sameColorItem(const ColorItem& a, const ColorItem& b);

// The first assignment section of a file that lacks one of the choice keys
// every save writes (bColor, bOut, bUse, Media; Order, which some builds
// write, when another section has it): answers 1 with the section's name,
// cut to the capacity, and the key; 0 when every section is whole.
int findIncompleteAttachSection(const char* file, char* section, size_t capacity, const char** key);
