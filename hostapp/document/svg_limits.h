// Limits of the SVG reader, each with its reason, kept in one place.
#pragma once

namespace doc {

// Any number in geometry larger than this (points or user units) is taken as
// a broken file: a page a million times the size of a plotter's roll.
inline constexpr double kMaxMagnitude = 1e9;
// How far a converted elliptical arc may stray from the true arc, points:
// a fortieth of the finest plotter step.
inline constexpr double kArcTolerance = 0.01;
// Most cubics one arc command becomes; more would only follow rounding noise.
inline constexpr int kMaxArcSegments = 4096;
// Deepest element nesting walked; deeper content is skipped with a warning
// so that hostile files cannot exhaust the stack.
inline constexpr int kMaxDepth = 200;
// How many <use> references may be followed inside one another.
inline constexpr int kMaxUseDepth = 16;
// Most elements <use> copies may add, each copy counted every time it is
// drawn: ten times the largest drawings users cut (~10^5 paths). Nested
// <use> references multiply, so a file of a few kilobytes could otherwise
// ask for terabytes; such a file is refused, not read in part. The file's
// own elements are not counted: they cost no more than the file's size.
inline constexpr long kMaxElements = 1'000'000;
// Most anchors the paths of those copies may hold together (about 56 bytes
// each), for the same reason: one long path copied a million times.
inline constexpr long kMaxAnchors = 20'000'000;
// Farthest any placed point may lie from the page's origin, points: 100 m,
// far past any plotter's medium. Checked on the points as the model holds
// them, after every transform, so that curve flattening and everything
// after it only ever sees drawings of a sane size.
inline constexpr double kMaxCoordinate = 100'000 / 25.4 * 72;

}  // namespace doc
