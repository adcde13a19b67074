// Segment geometry and small accessors of the document model. Accessors by
// index walk the lists: fine for tests and the few layers a document has,
// not for walking art (iterate instead).
#include "hostapp/document/model.h"

#include <cmath>
#include <iterator>

namespace doc {

SharedStyle::SharedStyle() {
  static const std::shared_ptr<PathStyle> initial = std::make_shared<PathStyle>();
  style_ = initial;
}

SharedStyle::SharedStyle(const PathStyle& style) : style_(std::make_shared<PathStyle>(style)) {}

SharedStyle& SharedStyle::operator=(const PathStyle& style) {
  style_ = std::make_shared<PathStyle>(style);
  return *this;
}

PathStyle& SharedStyle::edit() {
  if (style_.use_count() > 1) style_ = std::make_shared<PathStyle>(*style_);
  return *style_;
}

const std::string& ArtId::str() const {
  static const std::string none;
  return text_ ? *text_ : none;
}

const ArtContent& ArtContentBox::get() const {
  static const ArtContent none;
  return content_ ? *content_ : none;
}

ArtContent& ArtContentBox::edit() {
  if (!content_) content_ = std::make_unique<ArtContent>();
  return *content_;
}

bool Art::operator==(const Art&) const = default;

std::array<Point, 4> Art::segment(std::size_t i) const {
  const Anchor a = anchors[i];
  if (i + 1 < anchors.size()) {
    const Anchor b = anchors[i + 1];
    return {a.p, a.out, b.in, b.p};
  }
  if (closed) {
    const Anchor b = anchors.front();
    return {a.p, a.out, b.in, b.p};
  }
  return {a.p, a.p, a.p, a.p};
}

Layer& Document::layer(std::size_t i) { return *std::next(layers.begin(), static_cast<std::ptrdiff_t>(i)); }
const Layer& Document::layer(std::size_t i) const {
  return *std::next(layers.begin(), static_cast<std::ptrdiff_t>(i));
}

Layer* Document::findLayer(const std::string& title) {
  for (Layer& l : layers)
    if (l.title == title) return &l;
  return nullptr;
}
const Layer* Document::findLayer(const std::string& title) const {
  return const_cast<Document*>(this)->findLayer(title);
}

Art& nth(std::list<Art>& list, std::size_t i) { return *std::next(list.begin(), static_cast<std::ptrdiff_t>(i)); }
const Art& nth(const std::list<Art>& list, std::size_t i) {
  return *std::next(list.begin(), static_cast<std::ptrdiff_t>(i));
}

bool isCornerGeometry(const Anchor& a) {
  if (a.in == a.p || a.out == a.p) return true;  // a retracted handle: most anchors of most drawings
  const double ix = a.p.x - a.in.x, iy = a.p.y - a.in.y;
  const double ox = a.out.x - a.p.x, oy = a.out.y - a.p.y;
  const double li = std::hypot(ix, iy), lo = std::hypot(ox, oy);
  if (li == 0 || lo == 0) return true;
  // Relative tolerance: handles that went through a rotation are collinear
  // only to within rounding.
  const double cross = ix * oy - iy * ox, dot = ix * ox + iy * oy;
  return !(dot > 0 && std::fabs(cross) <= 1e-9 * li * lo);
}

}  // namespace doc
