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

}  // namespace doc
