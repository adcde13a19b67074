// The host's document as the plug-ins see it through the suites: layers, their
// art, path styles and document settings. Coordinates are points (1/72 in)
// with y UP and the origin at the page's bottom-left, as the host has them.
// Containers are std::list so that an art or layer keeps its address while
// others are added or removed around it: suites hand those addresses out as
// handles. Typical sizes: a few layers, up to ~10^5 paths.
#pragma once

#include <array>
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hostapp/document/anchors.h"
#include "hostapp/document/paint.h"

namespace doc {

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

struct PathStyle {
  bool fill = false;          // fillPaint is used only when on
  Paint fillPaint;            // kind None whenever fill is off
  bool stroke = false;        // strokePaint, width and dash are used only when on
  Paint strokePaint;          // kind None whenever stroke is off
  double strokeWidth = 1;     // points
  std::vector<double> dash;   // points, alternating on and off lengths; empty = solid
  double dashOffset = 0;      // points into the dash pattern where the stroke starts
  LineCap cap = LineCap::Butt;
  LineJoin join = LineJoin::Miter;
  double miterLimit = 4;      // ratio of miter length to stroke width
  bool evenOdd = false;       // fill rule: false = non-zero winding
  bool operator==(const PathStyle&) const = default;
};

// Where art or a layer came from in the SVG text its document was read
// from, so that saving can edit that text instead of writing it anew. Not
// part of what the art is: equality ignores it.
struct SourceRef {
  long first = -1;  // offset of its element in the text; -1 = not read from it (made since, or inside a copy)
  long last = -1;   // a layer of loose top-level art: its last element; else equal to first
  bool clipped = false;  // drawn through a clip path or mask, or out of a clipping viewport: kept whole
  bool markers = false;  // a path that draws markers (arrowheads) in its file; the document has none
  bool operator==(const SourceRef&) const { return true; }
};

struct DocumentAsRead;  // as_read.h

// The SVG text a document was read from, with what the document held when
// read from it, shared by its copies; equality ignores both.
struct SourceText {
  std::shared_ptr<const std::string> text;        // null: not read from SVG
  std::shared_ptr<const DocumentAsRead> asRead;   // null when text is
  bool operator==(const SourceText&) const { return true; }
};

// A path style shared by all the art drawn with it (a drawing of 10^5 paths
// has a handful of styles): read through the art, changed through edit(),
// which first gives the art a copy of its own when others share it.
class SharedStyle {
 public:
  SharedStyle();                                 // the default PathStyle
  SharedStyle(const PathStyle& style);           // NOLINT: implicit, as art.style = PathStyle{...} reads
  SharedStyle& operator=(const PathStyle& style);
  const PathStyle& operator*() const { return *style_; }
  const PathStyle* operator->() const { return style_.get(); }
  operator const PathStyle&() const { return *style_; }  // NOLINT: implicit
  PathStyle& edit();
  bool operator==(const SharedStyle& other) const { return style_ == other.style_ || *style_ == *other.style_; }
  bool operator==(const PathStyle& other) const { return *style_ == other; }

 private:
  std::shared_ptr<PathStyle> style_;  // never null
};

enum class ArtKind { Path, Group, CompoundPath, Text, PlacedImage };

// What only text and placed images have, kept out of the nodes of paths.
struct ArtContent {
  std::string text;           // Text: UTF-8 contents, tspans joined
  Point position;             // Text: start of the baseline, points
  Rect bounds;                // PlacedImage: points
  std::string href;           // PlacedImage: the image's link as the SVG had it; may be empty
  bool operator==(const ArtContent&) const = default;
};

// An ArtContent made on first change; none reads as the empty one. Copies
// are deep, equality is by value.
class ArtContentBox {
 public:
  ArtContentBox() = default;
  ArtContentBox(const ArtContentBox& other)
      : content_(other.content_ ? std::make_unique<ArtContent>(*other.content_) : nullptr) {}
  ArtContentBox& operator=(const ArtContentBox& other) {
    if (this != &other) content_ = other.content_ ? std::make_unique<ArtContent>(*other.content_) : nullptr;
    return *this;
  }
  ArtContentBox(ArtContentBox&&) noexcept = default;
  ArtContentBox& operator=(ArtContentBox&&) noexcept = default;
  const ArtContent& get() const;
  ArtContent& edit();
  bool operator==(const ArtContentBox& other) const { return get() == other.get(); }

 private:
  std::unique_ptr<ArtContent> content_;
};

// An art's SVG id: most art of a large drawing has none, and then holds a
// pointer's room instead of a whole string's. Reads as a std::string.
class ArtId {
 public:
  ArtId() = default;
  ArtId(std::string_view id) { assign(id); }  // NOLINT: implicit, as art.id = "frame" reads
  ArtId(const std::string& id) { assign(id); }  // NOLINT: implicit
  ArtId(const char* id) { assign(id); }  // NOLINT: implicit
  ArtId(const ArtId& other) { assign(other.str()); }
  ArtId& operator=(const ArtId& other) {
    if (this != &other) assign(other.str());
    return *this;
  }
  ArtId(ArtId&&) noexcept = default;
  ArtId& operator=(ArtId&&) noexcept = default;

  const std::string& str() const;
  operator const std::string&() const { return str(); }  // NOLINT: implicit
  bool empty() const { return text_ == nullptr; }
  void clear() { text_.reset(); }
  friend bool operator==(const ArtId& a, const ArtId& b) { return a.str() == b.str(); }
  friend bool operator==(const ArtId& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const ArtId& a, const char* b) { return a.str() == b; }

 private:
  void assign(std::string_view id) { text_ = id.empty() ? nullptr : std::make_unique<std::string>(id); }
  std::unique_ptr<std::string> text_;  // null when empty
};

// One piece of art. Which members matter depends on kind; the others keep
// their defaults. style matters for Path, CompoundPath (and is the same on its
// children, as the host shares it) and Text; Group and PlacedImage keep the
// default PathStyle.
struct Art {
  // The flags lie together, before the rest: a node of a path is 104 bytes.
  ArtKind kind = ArtKind::Path;
  bool selected = false;
  bool closed = false;        // Path
  bool guide = false;         // Path
  ArtId id;                   // the SVG id it came from or is saved with; empty = none
  SharedStyle style;
  SourceRef source;

  // Path
  Anchors anchors;

  // Group, CompoundPath (children are all paths): stacking order, first = bottom-most
  std::list<Art> children;

  // Text and PlacedImage: what content() answers, held apart.
  ArtContentBox contentBox;
  const ArtContent& content() const { return contentBox.get(); }
  ArtContent& content() { return contentBox.edit(); }

  // A path of n anchors has n segments. Segment i is the cubic from anchors[i]
  // (p, out) to anchors[i+1] (in, p), wrapping to anchors[0] when closed; on an
  // open path the last one is degenerate: four times the last anchor's p.
  // i must be < segmentCount().
  std::array<Point, 4> segment(std::size_t i) const;
  std::size_t segmentCount() const { return anchors.size(); }

  bool operator==(const Art&) const;
};

struct Layer {
  std::string title;          // UTF-8
  bool visible = true;
  bool locked = false;        // the host's "editable" is !locked
  std::list<Art> art;         // stacking order, first = bottom-most (SVG document order)
  SourceRef source;           // its group, or its run of loose elements
  bool operator==(const Layer&) const = default;
};

// The arena holding the points of the art read from a file, shared by the
// document's copies (whose art owns its points); equality ignores it.
struct PointStore {
  std::shared_ptr<PointArena> arena;  // null: no art of the document lies in one
  bool operator==(const PointStore&) const { return true; }
};

enum class ColorModel { RGB, CMYK };

struct Document {
  double width = 612;         // page size, points
  double height = 792;        // points
  std::list<Layer> layers;    // host order: first = top of the stack
  ColorModel colorModel = ColorModel::RGB;
  Point rulerOrigin;          // points, in page coordinates
  int currentLayer = -1;      // index into layers (host order); -1 when there are none
  std::string filePath;       // Windows form ("Z:\home\me\art.svg"); empty for an unsaved document
  SourceText source;          // what it was read from, when SVG
  PointStore points;          // where its art read from the file keeps its points
  bool operator==(const Document&) const = default;

  // i-th layer in host order; i must be < layers.size().
  Layer& layer(std::size_t i);
  const Layer& layer(std::size_t i) const;
  // The first layer titled so, or nullptr.
  Layer* findLayer(const std::string& title);
  const Layer* findLayer(const std::string& title) const;
};

// The i-th child of a group or compound path, or the i-th art of a layer.
Art& nth(std::list<Art>& list, std::size_t i);
const Art& nth(const std::list<Art>& list, std::size_t i);

// Whether an anchor's geometry makes it a corner: true unless both handles are
// extended and point in opposite directions along one line through p.
bool isCornerGeometry(const Anchor& a);

}  // namespace doc
