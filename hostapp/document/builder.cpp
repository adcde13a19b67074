// The document builder for tests. Shapes come from shapes.cpp, the same
// outlines the SVG reader uses, drawn at negated y and flipped back so that
// corners land exactly on the numbers a test gives.
#include "hostapp/document/builder.h"

#include <stdexcept>

#include "hostapp/document/selection.h"
#include "hostapp/document/shapes.h"
#include "hostapp/document/svg_limits.h"
#include "hostapp/document/svg_path_data.h"
#include "hostapp/document/windows_path.h"

namespace doc {

namespace {

// Shapes are made with SVG's y-down outlines at negated y, then negated back:
// negation is exact, so corners land exactly on the numbers given.
constexpr Affine kFlip{1, 0, 0, -1, 0, 0};

Art pathArt(Subpath sp, const PathStyle& style) {
  Art a;
  a.kind = ArtKind::Path;
  setCornerFlags(&sp.anchors);
  a.anchors = std::move(sp.anchors);
  a.closed = sp.closed;
  a.style = style;
  return a;
}

// Maps the outline through kFlip (y becomes -y) before building the art, so shapes drawn in SVG's
// y-down space come out y up.
Art flipped(Subpath sp, const PathStyle& style) {
  transform(&sp, kFlip);
  return pathArt(std::move(sp), style);
}

// Path and Text change their own style, and a compound path changes its own and each child's so
// that they stay equal. A group recurses into its children, and an image is left alone. edit()
// gives the art its own copy first when the style is shared, so art sharing that style elsewhere
// keeps the old one.
void restyleArt(Art& a, const std::function<void(PathStyle&)>& change) {
  switch (a.kind) {
    case ArtKind::Path:
    case ArtKind::Text: change(a.style.edit()); break;
    case ArtKind::CompoundPath:
      change(a.style.edit());
      for (Art& c : a.children) change(c.style.edit());
      break;
    case ArtKind::Group:
      for (Art& c : a.children) restyleArt(c, change);
      break;
    case ArtKind::PlacedImage: break;
  }
}

}  // namespace

// Only stroke and its paint are set; fill stays off and the width stays 1 from PathStyle's
// defaults.
Builder::Builder() {
  default_.stroke = true;
  default_.strokePaint = rgb(0, 0, 0);
}

// The copied doc_ holds new lists, while layer_, last_ and open_ still point into other's document
// until rebase() moves them.
Builder::Builder(const Builder& other)
    : doc_(other.doc_), default_(other.default_), currentChosen_(other.currentChosen_) {
  rebase(other);
}

Builder& Builder::operator=(const Builder& other) {
  if (this != &other) {
    doc_ = other.doc_;
    default_ = other.default_;
    currentChosen_ = other.currentChosen_;
    rebase(other);
  }
  return *this;
}

// The copy's pointers: the same places in the copied document.
void Builder::rebase(const Builder& other) {
  // Cleared first, so a pointer that other had null (or that is never matched) stays null.
  layer_ = nullptr;
  last_ = nullptr;
  open_.assign(other.open_.size(), nullptr);
  // Walks the copy in lockstep with the original; this relies on doc_ having just been copied from
  // other.doc_, so both trees have the same shape and order. It recurses because last_ and open_
  // may point at art nested in groups.
  std::function<void(const std::list<Art>&, std::list<Art>&)> pair = [&](const std::list<Art>& from,
                                                                          std::list<Art>& to) {
    auto t = to.begin();
    for (const Art& f : from) {
      if (&f == other.last_) last_ = &*t;
      for (std::size_t i = 0; i < other.open_.size(); ++i)
        if (&f == other.open_[i]) open_[i] = &*t;
      pair(f.children, t->children);
      ++t;
    }
  };
  auto t = doc_.layers.begin();
  for (const Layer& f : other.doc_.layers) {
    if (&f == other.layer_) layer_ = &*t;
    pair(f.art, t->art);
    ++t;
  }
}

Builder& Builder::page(double widthPt, double heightPt) {
  doc_.width = widthPt;
  doc_.height = heightPt;
  return *this;
}

Builder& Builder::colorModel(ColorModel model) {
  doc_.colorModel = model;
  return *this;
}

Builder& Builder::rulerOrigin(double x, double y) {
  doc_.rulerOrigin = {x, y};
  return *this;
}

Builder& Builder::file(std::string_view linuxPath) {
  doc_.filePath = toWindowsPath(linuxPath);
  return *this;
}

Builder& Builder::layer(std::string title, LayerOptions options) {
  // add() puts art into the innermost open group before any layer, so a new layer while one is
  // open would receive nothing; it is refused.
  if (!open_.empty()) throw std::invalid_argument("Builder::layer: a group or compound path is still open");
  doc_.layers.push_back(Layer{std::move(title), options.visible, options.locked, {}, {}});
  layer_ = &doc_.layers.back();
  // Cleared so that a style change right after layer() throws instead of editing art of the
  // previous layer.
  last_ = nullptr;
  if (options.current) {
    // The new layer is at the back, so its index is size - 1; when several layers ask to be
    // current, the last one wins.
    doc_.currentLayer = static_cast<int>(doc_.layers.size()) - 1;
    currentChosen_ = true;
  }
  return *this;
}

Builder& Builder::defaultStyle(const PathStyle& style) {
  default_ = style;
  return *this;
}

Art& Builder::add(Art art) {
  // Art goes into the innermost open group or compound path, and otherwise into the current layer.
  // std::list keeps every element's address, so the pointers kept in last_ and open_ stay valid as
  // more art is added.
  if (!open_.empty()) {
    Art& parent = *open_.back();
    if (parent.kind == ArtKind::CompoundPath) {
      if (art.kind != ArtKind::Path) throw std::invalid_argument("Builder: only paths go into a compound path");
      // A compound path's children take its style, whatever style they arrived with.
      art.style = parent.style;
    }
    parent.children.push_back(std::move(art));
    return *(last_ = &parent.children.back());
  }
  // Art added before any layer makes "Layer 1" here; layer() also clears last_, which is set again
  // just below.
  if (!layer_) layer("Layer 1");
  layer_->art.push_back(std::move(art));
  return *(last_ = &layer_->art.back());
}

Builder& Builder::rect(double x, double y, double w, double h) { return roundedRect(x, y, w, h, 0, 0); }

Builder& Builder::roundedRect(double x, double y, double w, double h, double rx, double ry) {
  // Example: rect(0, 0, 100, 50) asks for the outline from (0, -50) to (100, 0) in y-down space,
  // and the flip takes it to y from 0 to 50.
  add(flipped(rectOutline(x, -(y + h), x + w, -y, rx, ry), default_));
  return *this;
}

Builder& Builder::ellipse(double cx, double cy, double rx, double ry) {
  add(flipped(ellipseOutline(cx, -cy, rx, ry), default_));
  return *this;
}

Builder& Builder::circle(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }

Builder& Builder::line(double x1, double y1, double x2, double y2) { return polyline({{x1, y1}, {x2, y2}}); }

Builder& Builder::polyline(const std::vector<Point>& points) {
  // Points are already y up, so polylines and polygons are not flipped.
  add(pathArt(polyOutline(points, false), default_));
  return *this;
}

Builder& Builder::polygon(const std::vector<Point>& points) {
  add(pathArt(polyOutline(points, true), default_));
  return *this;
}

// The anchors go in as given, without the corner flags that pathArt sets.
Builder& Builder::path(std::vector<Anchor> anchors, bool closed) {
  Art a;
  a.anchors = std::move(anchors);
  a.closed = closed;
  a.style = default_;
  add(std::move(a));
  return *this;
}

Builder& Builder::path(std::string_view svgPathData) {
  std::vector<Subpath> subpaths;
  std::string error;
  // Path data is parsed as y up, as given, with no flip; any parse error becomes the exception's
  // message.
  if (!parsePathData(svgPathData, kArcTolerance, &subpaths, &error))
    throw std::invalid_argument("Builder::path: " + error);
  if (subpaths.empty()) throw std::invalid_argument("Builder::path: the data draws nothing");
  if (subpaths.size() == 1) {
    add(pathArt(std::move(subpaths.front()), default_));
    return *this;
  }
  // Several subpaths become one compound path, and end() leaves last_ on the compound, so later
  // changes reach all the subpaths.
  compound();
  for (Subpath& sp : subpaths) add(pathArt(std::move(sp), default_));
  return end();
}

Builder& Builder::text(double x, double y, std::string contents) {
  Art a;
  a.kind = ArtKind::Text;
  a.content().text = std::move(contents);
  a.content().position = {x, y};
  // Text gets its own black fill rather than default_, so defaultStyle() does not affect it;
  // stroke stays off from PathStyle's default.
  a.style.edit().fill = true;
  a.style.edit().fillPaint = rgb(0, 0, 0);
  add(std::move(a));
  return *this;
}

Builder& Builder::image(const Rect& bounds, std::string href) {
  Art a;
  a.kind = ArtKind::PlacedImage;
  a.content().bounds = bounds;
  a.content().href = std::move(href);
  add(std::move(a));
  return *this;
}

Builder& Builder::group() {
  Art a;
  a.kind = ArtKind::Group;
  // last_ is now the empty group, so a change made before adding anything inside applies to the
  // group.
  open_.push_back(&add(std::move(a)));
  return *this;
}

Builder& Builder::compound() {
  // Refused here, before anything is added, since add() would refuse a compound path inside a
  // compound path anyway.
  if (!open_.empty() && open_.back()->kind == ArtKind::CompoundPath)
    throw std::invalid_argument("Builder: only paths go into a compound path");
  Art a;
  a.kind = ArtKind::CompoundPath;
  a.style = default_;
  open_.push_back(&add(std::move(a)));
  return *this;
}

Builder& Builder::end() {
  if (open_.empty()) throw std::invalid_argument("Builder::end: no group or compound path is open");
  // The ended group or compound becomes last_, so the next change applies to it as a whole.
  last_ = open_.back();
  open_.pop_back();
  return *this;
}

Art& Builder::last() {
  if (!last_) throw std::invalid_argument("Builder: no art to change yet");
  return *last_;
}

Builder& Builder::restyle(const std::function<void(PathStyle&)>& change) {
  restyleArt(last(), change);
  return *this;
}

Builder& Builder::stroke(const Paint& paint) {
  return restyle([&](PathStyle& s) {
    // The stroke flag follows the paint, keeping strokePaint's kind None exactly when stroke is
    // off; noStroke() passes noPaint().
    s.stroke = paint.kind != PaintKind::None;
    s.strokePaint = paint;
  });
}

Builder& Builder::noStroke() { return stroke(noPaint()); }

Builder& Builder::fill(const Paint& paint) {
  return restyle([&](PathStyle& s) {
    s.fill = paint.kind != PaintKind::None;
    s.fillPaint = paint;
  });
}

Builder& Builder::noFill() { return fill(noPaint()); }

Builder& Builder::width(double pt) {
  return restyle([&](PathStyle& s) { s.strokeWidth = pt; });
}

Builder& Builder::dash(std::vector<double> lengths, double offset) {
  return restyle([&](PathStyle& s) {
    // Copied, not moved, since on a group the same lengths go into many styles.
    s.dash = lengths;
    s.dashOffset = offset;
  });
}

Builder& Builder::cap(LineCap cap) {
  return restyle([&](PathStyle& s) { s.cap = cap; });
}

Builder& Builder::join(LineJoin join) {
  return restyle([&](PathStyle& s) { s.join = join; });
}

Builder& Builder::miterLimit(double limit) {
  return restyle([&](PathStyle& s) { s.miterLimit = limit; });
}

Builder& Builder::evenOdd(bool on) {
  return restyle([&](PathStyle& s) { s.evenOdd = on; });
}

Builder& Builder::style(const PathStyle& style) {
  return restyle([&](PathStyle& s) { s = style; });
}

Builder& Builder::select(bool on) {
  setSelected(last(), on);
  return *this;
}

Builder& Builder::guide(bool on) {
  Art& a = last();
  // On a compound path the flag goes to its paths, not to the compound itself; groups, text and
  // images throw.
  if (a.kind == ArtKind::Path) a.guide = on;
  else if (a.kind == ArtKind::CompoundPath)
    for (Art& c : a.children) c.guide = on;
  else throw std::invalid_argument("Builder::guide: only paths are guides");
  return *this;
}

Builder& Builder::id(std::string id) {
  last().id = std::move(id);
  return *this;
}

Builder& Builder::with(const std::function<void(Art&)>& edit) {
  edit(last());
  return *this;
}

Document Builder::build() const {
  if (!open_.empty()) throw std::invalid_argument("Builder::build: a group or compound path is still open");
  // Works on a copy, so the builder's own document is unchanged and can go on to make variants.
  Document d = doc_;
  // A builder that added nothing still yields one visible, unlocked "Layer 1".
  if (d.layers.empty()) d.layers.push_back(Layer{"Layer 1", true, false, {}, {}});
  // With no layer marked current, the first one in host order (the top one) becomes current.
  if (!currentChosen_) d.currentLayer = 0;
  return d;
}

}  // namespace doc
