// The SVG transform attribute: matrix, translate, scale, rotate (with an
// optional centre), skewX and skewY, in lists applied right to left as SVG
// says. Angles in degrees; multiples of 90 give exact 0 and +-1 so that
// rotated rectangles keep exact corners.
#pragma once

#include <string_view>

#include "hostapp/document/affine.h"

namespace doc {

// Answers 1 and sets *out for a valid list (an empty or blank one is the
// identity); answers 0 and leaves *out unchanged for anything malformed or
// with an absurd number.
bool parseTransform(std::string_view text, Affine* out);

// cos and sin of an angle in degrees, exact at multiples of 90.
void cosSinDegrees(double degrees, double* c, double* s);

}  // namespace doc
