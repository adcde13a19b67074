// 2-D affine maps for placing art: SVG transforms, the page's unit scale and
// y flip. Inline: each is a handful of multiplications on hot paths.
// (x, y) -> (a x + c y + e, b x + d y + f), as SVG writes matrix(a b c d e f).
#pragma once

#include <cmath>

#include "hostapp/document/model.h"

namespace doc {

struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  bool operator==(const Affine&) const = default;

  Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  // this after m: (this * m)(p) == this->apply(m.apply(p)).
  Affine operator*(const Affine& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d,
            a * m.e + c * m.f + e, b * m.e + d * m.f + f};
  }
  double det() const { return a * d - b * c; }
  // The factor a stroke width scales by: the square root of the area scale.
  double meanScale() const { return std::sqrt(std::fabs(det())); }
  // The largest factor any length can grow by (the larger singular value).
  double maxScale() const {
    const double s = a * a + b * b + c * c + d * d, q = det();
    return std::sqrt((s + std::sqrt(std::fmax(0.0, s * s - 4 * q * q))) / 2);
  }

  // The map undoing this one; only for det() != 0.
  Affine inverse() const {
    const double k = 1 / det();
    return {d * k, -b * k, -c * k, a * k, (c * f - d * e) * k, (b * e - a * f) * k};
  }

  static Affine translate(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
  static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
};

}  // namespace doc
