// Anchor outlines of rectangles (square or rounded), ellipses and
// polylines. Rounded corners are quarter ellipses of one cubic each, as the
// host's own tools draw them.
#include "hostapp/document/shapes.h"

namespace doc {

namespace {

Anchor corner(double x, double y) { return {{x, y}, {x, y}, {x, y}, true}; }

}  // namespace

Subpath rectOutline(double x, double y, double r, double b, double rx, double ry) {
  Subpath s;
  s.closed = true;
  if (rx <= 0 || ry <= 0) {
    s.anchors = {corner(x, y), corner(r, y), corner(r, b), corner(x, b)};
    return s;
  }
  const double kx = kKappa * rx, ky = kKappa * ry;
  // Clockwise on screen from the top edge: each corner is a quarter ellipse
  // between two anchors whose facing handles run along the edges.
  s.anchors = {
      {{x + rx, y}, {x + rx - kx, y}, {x + rx, y}, true},
      {{r - rx, y}, {r - rx, y}, {r - rx + kx, y}, true},
      {{r, y + ry}, {r, y + ry - ky}, {r, y + ry}, true},
      {{r, b - ry}, {r, b - ry}, {r, b - ry + ky}, true},
      {{r - rx, b}, {r - rx + kx, b}, {r - rx, b}, true},
      {{x + rx, b}, {x + rx, b}, {x + rx - kx, b}, true},
      {{x, b - ry}, {x, b - ry + ky}, {x, b - ry}, true},
      {{x, y + ry}, {x, y + ry}, {x, y + ry - ky}, true},
  };
  dropZeroLines(&s);
  return s;
}

Subpath ellipseOutline(double cx, double cy, double rx, double ry) {
  const double kx = kKappa * rx, ky = kKappa * ry;
  Subpath s;
  s.closed = true;
  s.anchors = {
      {{cx + rx, cy}, {cx + rx, cy - ky}, {cx + rx, cy + ky}, false},
      {{cx, cy + ry}, {cx + kx, cy + ry}, {cx - kx, cy + ry}, false},
      {{cx - rx, cy}, {cx - rx, cy + ky}, {cx - rx, cy - ky}, false},
      {{cx, cy - ry}, {cx - kx, cy - ry}, {cx + kx, cy - ry}, false},
  };
  return s;
}

Subpath polyOutline(const std::vector<Point>& points, bool closed) {
  Subpath s;
  s.closed = closed;
  s.anchors.reserve(points.size());
  for (Point p : points) s.anchors.push_back(corner(p.x, p.y));
  if (closed && s.anchors.size() > 1 && s.anchors.back().p == s.anchors.front().p) s.anchors.pop_back();
  return s;
}

void dropZeroLines(Subpath* s) {
  std::vector<Anchor>& a = s->anchors;
  for (std::size_t i = 0; i + 1 < a.size();) {
    const Anchor& n = a[i + 1];
    if (a[i].p == n.p && a[i].out == a[i].p && n.in == n.p) {
      a[i].out = n.out;
      a.erase(a.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else {
      ++i;
    }
  }
}

void transform(Subpath* s, const Affine& m) {
  for (Anchor& a : s->anchors) {
    a.p = m.apply(a.p);
    a.in = m.apply(a.in);
    a.out = m.apply(a.out);
  }
}

void setCornerFlags(std::vector<Anchor>* anchors) {
  for (Anchor& a : *anchors) a.corner = isCornerGeometry(a);
}

}  // namespace doc
