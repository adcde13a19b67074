// Exact art bounds from the roots of each cubic's derivative. Walks the art
// tree once; a path of n anchors costs n small quadratic solves.
#include "hostapp/document/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace doc {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

void addPoint(Point p, Rect* box) {
  box->left = std::min(box->left, p.x);
  box->right = std::max(box->right, p.x);
  box->bottom = std::min(box->bottom, p.y);
  box->top = std::max(box->top, p.y);
}

double cubicAt(double p0, double p1, double p2, double p3, double t) {
  const double u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// Parameters in (0,1) where one coordinate of the cubic has a zero derivative.
int extremes(double p0, double p1, double p2, double p3, double t[2]) {
  // The derivative of the cubic is 3(a t² + b t + c); the factor 3 does not move the roots, so it
  // is dropped.
  const double d0 = p1 - p0, d1 = p2 - p1, d2 = p3 - p2;
  const double a = d0 - 2 * d1 + d2, b = 2 * (d1 - d0), c = d0;
  int n = 0;
  auto keep = [&](double r) {
    // Only strictly interior roots are kept, since addCubicBounds adds the endpoints itself.
    if (r > 0 && r < 1) t[n++] = r;
  };
  // A negligible a leaves a linear equation; the 1e-300 makes the test pass when a, b and c are
  // all zero. Example: 0, 1, 1, 0 gives a = 0, b = -2, c = 1, so t = 0.5, where the coordinate
  // reaches 0.75.
  if (std::fabs(a) < 1e-12 * (std::fabs(b) + std::fabs(c) + 1e-300)) {
    if (b != 0) keep(-c / b);
    return n;
  }
  const double disc = b * b - 4 * a * c;
  // With no real root, the coordinate is monotone on the segment and its endpoints bound it.
  if (disc < 0) return 0;
  const double s = std::sqrt(disc);
  // The form that avoids cancellation between -b and s.
  const double q = -0.5 * (b + std::copysign(s, b));
  // The two roots are c/q and q/a. q is zero only when b and c are both zero, and then the only
  // root is t = 0, which keep() rejects.
  if (q != 0) keep(c / q);
  keep(q / a);
  return n;
}

bool addArt(const Art& art, Rect* box) {
  switch (art.kind) {
    case ArtKind::Path: {
      if (art.anchors.empty()) return false;
      for (std::size_t i = 0; i < art.segmentCount(); ++i) addCubicBounds(art.segment(i), box);
      return true;
    }
    case ArtKind::Group:
    case ArtKind::CompoundPath: {
      bool any = false;
      // addArt comes first in the expression, so every child is added even after `any` is true.
      for (const Art& c : art.children) any = addArt(c, box) || any;
      return any;
    }
    // Text counts only the start of its baseline, not the extent of its glyphs.
    case ArtKind::Text: addPoint(art.content().position, box); return true;
    case ArtKind::PlacedImage: {
      const Rect& b = art.content().bounds;
      addPoint({b.left, b.bottom}, box);
      addPoint({b.right, b.top}, box);
      return true;
    }
  }
  // Reached only by a kind not listed in the switch.
  return false;
}

}  // namespace

void addCubicBounds(const std::array<Point, 4>& c, Rect* box) {
  addPoint(c[0], box);
  addPoint(c[3], box);
  double t[2];
  const int nx = extremes(c[0].x, c[1].x, c[2].x, c[3].x, t);
  for (int i = 0; i < nx; ++i) {
    const double x = cubicAt(c[0].x, c[1].x, c[2].x, c[3].x, t[i]);
    box->left = std::min(box->left, x);
    box->right = std::max(box->right, x);
  }
  // The array t is reused for y; the x values were consumed above.
  const int ny = extremes(c[0].y, c[1].y, c[2].y, c[3].y, t);
  for (int i = 0; i < ny; ++i) {
    const double y = cubicAt(c[0].y, c[1].y, c[2].y, c[3].y, t[i]);
    box->bottom = std::min(box->bottom, y);
    box->top = std::max(box->top, y);
  }
}

bool bounds(const Art& art, Rect* out) {
  // Each side starts at an infinity that any real point overrides; *out is written only when
  // something was added.
  Rect box{kInf, -kInf, -kInf, kInf};
  if (!addArt(art, &box)) return false;
  *out = box;
  return true;
}

}  // namespace doc
