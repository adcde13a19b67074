// Exact bounds of art: a cubic's extremes where its derivative vanishes, not
// its control polygon. Strokes are not included, as the host's geometric
// bounds exclude them. Linear in the number of segments.
#pragma once

#include <array>

#include "hostapp/document/model.h"

namespace doc {

// Grows *box to hold the cubic p0..p3 (an empty box is left > right).
void addCubicBounds(const std::array<Point, 4>& cubic, Rect* box);

// Answers 1 and sets *out for art that has geometry (a path with anchors, a
// group or compound path with such inside, a text's position, an image);
// answers 0 and leaves *out unchanged otherwise.
bool bounds(const Art& art, Rect* out);

}  // namespace doc
