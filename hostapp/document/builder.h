// Small documents in a few lines, for tests:
//   auto d = doc::Builder().layer("Cut").rect(0, 0, 100, 50).stroke(doc::rgb(1, 0, 0)).select()
//                          .layer("Print").ellipse(50, 25, 40, 20).fill(doc::cmyk(0, 0, 0, 1)).build();
// Coordinates are page points, y up. Layers are listed top first, as the
// host orders them; art goes on top of what the layer (or the open group or
// compound path) already holds. Changes such as stroke() apply to the art
// added last, or to the group or compound path just ended. Shapes are drawn
// as the SVG reader draws the same shapes, so documents built here and read
// from files compare equal. Misuse throws std::invalid_argument: tests only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hostapp/document/model.h"

namespace doc {

struct LayerOptions {
  bool visible = true;
  bool locked = false;
  bool current = false;  // becomes the document's current layer (else the top one is)
};

class Builder {
 public:
  Builder();
  // Copies point into their own document (`auto b = Builder().layer("A");`
  // copies the temporary).
  Builder(const Builder& other);
  Builder& operator=(const Builder& other);
  Builder(Builder&&) = default;
  Builder& operator=(Builder&&) = default;

  // Document settings.
  Builder& page(double widthPt, double heightPt);
  Builder& colorModel(ColorModel model);
  Builder& rulerOrigin(double x, double y);
  Builder& file(std::string_view linuxPath);  // stored in the host's Windows form
  // Starts a layer below those before it. Art added before any layer goes
  // into one made for it, "Layer 1".
  Builder& layer(std::string title, LayerOptions options = {});
  // The style paths start with; initially a 1 pt black stroke and no fill.
  Builder& defaultStyle(const PathStyle& style);

  // Art. Closed shapes run clockwise from their top-left (rectangles) or
  // rightmost point (ellipses), as SVG's shapes do once flipped to y up.
  Builder& rect(double x, double y, double w, double h);  // (x, y) = bottom-left corner
  Builder& roundedRect(double x, double y, double w, double h, double rx, double ry);
  Builder& ellipse(double cx, double cy, double rx, double ry);
  Builder& circle(double cx, double cy, double r);
  Builder& line(double x1, double y1, double x2, double y2);
  Builder& polyline(const std::vector<Point>& points);
  Builder& polygon(const std::vector<Point>& points);
  Builder& path(std::vector<Anchor> anchors, bool closed);
  // SVG path syntax in page points, y up ("M 0 0 C 10 20 30 20 40 0 Z");
  // several subpaths make a compound path.
  Builder& path(std::string_view svgPathData);
  Builder& text(double x, double y, std::string contents);  // black fill, no stroke
  Builder& image(const Rect& bounds, std::string href = {});
  // Art added until the matching end() goes inside.
  Builder& group();
  Builder& compound();  // only paths may go inside
  Builder& end();

  // Changes to the last art. On a compound path they reach its paths too; on
  // a group, the style changes reach every path and text inside it.
  Builder& stroke(const Paint& paint);
  Builder& noStroke();
  Builder& fill(const Paint& paint);
  Builder& noFill();
  Builder& width(double pt);
  Builder& dash(std::vector<double> lengths, double offset = 0);
  Builder& cap(LineCap cap);
  Builder& join(LineJoin join);
  Builder& miterLimit(double limit);
  Builder& evenOdd(bool on = true);
  Builder& style(const PathStyle& style);
  Builder& select(bool on = true);  // with everything inside
  Builder& guide(bool on = true);
  Builder& id(std::string id);
  Builder& with(const std::function<void(Art&)>& edit);

  // The art added last; throws when there is none.
  Art& last();
  // A copy, so that a builder can go on to make variants.
  Document build() const;

 private:
  Art& add(Art art);
  void rebase(const Builder& other);
  Builder& restyle(const std::function<void(PathStyle&)>& change);

  Document doc_;
  Layer* layer_ = nullptr;        // where art goes when no group is open
  std::vector<Art*> open_;        // groups and compound paths not yet ended
  Art* last_ = nullptr;
  PathStyle default_;
  bool currentChosen_ = false;
};

}  // namespace doc
