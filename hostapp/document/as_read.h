// What a document held when it was read from SVG, kept beside its source
// text so that saving can tell what changed since without reading the file
// again: the settings saving compares, each layer, and each art as a small
// entry (flags, a style index, a 64-bit fingerprint of its anchors, id and
// content) in document order. Made by one walk of the finished model; ~32
// bytes an art (a drawing holds up to ~10^6) plus one copy of each distinct
// style (a handful).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostapp/document/model.h"

namespace doc {

// The document settings saving compares with the file's.
struct DocumentSettings {
  double width = 0, height = 0;  // page size, points
  Point rulerOrigin;             // points, in page coordinates
  ColorModel colorModel = ColorModel::RGB;
  std::string currentTitle;  // UTF-8; empty when no layer is current

  DocumentSettings() = default;
  explicit DocumentSettings(const Document& d);
};

// One art as read. Its children, when it has any, are the entries right
// after it, each followed by its own; the entry after its subtree is its
// next sibling.
struct ArtAsRead {
  long offset = -1;              // source.first as read: -1 = not from an element of its own (inside a copy)
  std::uint64_t fingerprint = 0; // of anchors (exact values), id and content; see fingerprint()
  std::uint32_t style = 0;       // index into DocumentAsRead::styles
  std::uint32_t size = 1;        // entries of its subtree, itself included (>= 1)
  ArtKind kind = ArtKind::Path;
  bool selected = false;
  bool closed = false;
  bool guide = false;
  bool unequal = false;          // held a NaN, which Art::operator== finds equal to nothing
};

struct LayerAsRead {
  SourceRef source;              // as read; compared by its offsets, not by SourceRef::operator==
  std::string title;             // UTF-8
  bool visible = true;
  bool locked = false;
  std::size_t artBegin = 0, artEnd = 0;  // its art: entries [artBegin, artEnd) of DocumentAsRead::art
};

struct DocumentAsRead {
  DocumentSettings settings;
  std::vector<LayerAsRead> layers;  // host order, as Document::layers
  std::vector<ArtAsRead> art;       // each layer's art in turn, every art before its children
  std::vector<PathStyle> styles;    // the distinct styles as read: copies, which no later edit reaches

  // Whether art's own fields (all that Art::operator== compares but its
  // children) are what r recorded. r must be an entry of this record.
  bool sameOwn(const Art& art, const ArtAsRead& r) const;
  // Whether art with all its children equals what r's subtree recorded, as
  // Art::operator== has it. r must be an entry of this record.
  bool same(const Art& art, const ArtAsRead* r) const;
};

// A fingerprint of art's anchors (p, in, out and corner of each), id and
// content, not of its children. Equal art has equal fingerprints (-0 and
// 0 count as one); *nan is set when any number in them is a NaN, which
// equals nothing, and left unchanged otherwise.
std::uint64_t fingerprint(const Art& art, bool* nan);

// What d holds now, for saving to compare with later. One walk of d.
std::shared_ptr<const DocumentAsRead> recordAsRead(const Document& d);

}  // namespace doc
