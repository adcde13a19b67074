// Outlines of the basic shapes as anchors, in the coordinates they are given
// in (SVG user space for the reader, y down; the builder flips them). Circles,
// ellipses and rounded corners use one cubic per quarter with the usual
// 0.5523 handle length, as the host's own shape tools draw them (radial error
// 0.027 % of the radius). Corner flags are left for the caller to set once
// the outline is in its final place.
#pragma once

#include <vector>

#include "hostapp/document/affine.h"
#include "hostapp/document/model.h"

namespace doc {

struct Subpath {
  std::vector<Anchor> anchors;
  bool closed = false;
};

// Handle length of a quarter circle of radius 1: 4 (sqrt 2 - 1) / 3.
inline constexpr double kKappa = 0.55228474983079339840;

// The rectangle between edges x0 < x1 and y0 < y1. Starts at (x0, y0)
// (x0 + rx, y0 when rounded) and runs toward x1 first. rx, ry are the corner
// radii, already clamped to half the sides; 0 = square corners.
Subpath rectOutline(double x0, double y0, double x1, double y1, double rx, double ry);
// Starts at (cx + rx, cy) and runs toward +y first.
Subpath ellipseOutline(double cx, double cy, double rx, double ry);
// Straight segments through the points; a closed outline whose last point
// repeats the first drops the repeat.
Subpath polyOutline(const std::vector<Point>& points, bool closed);

// Drops an anchor that coincides with the one before it when the straight
// segment between them has zero length; the kept anchor takes the dropped
// one's out-handle.
void dropZeroLines(Subpath* s);
// Maps every point and handle.
void transform(Subpath* s, const Affine& m);
// Sets every anchor's corner flag from its geometry.
void setCornerFlags(std::vector<Anchor>* anchors);

}  // namespace doc
