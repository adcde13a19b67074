// SVG path data (the d attribute) to anchors and back. Reads every command,
// absolute and relative, with implicit repeats; quadratics become the cubics
// that draw the same curve; elliptical arcs become cubics within a given
// tolerance. A subpath closed with Z whose last point repeats its first
// keeps one anchor there. Writes absolute M, L (straight segments) and C.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hostapp/document/shapes.h"

namespace doc {

// arcTolerance: how far a converted arc may stray, in the units of d. Sets
// *out (subpaths of fewer than two anchors are dropped: they draw nothing)
// and answers 1; on an error, as SVG draws such data, *out holds what the
// data draws up to the last whole segment before it, and the answer is 0
// with *error saying what and where.
bool parsePathData(std::string_view d, double arcTolerance, std::vector<Subpath>* out, std::string* error);

// Appends one subpath's data; a closed one ends with its closing segment
// written out, then Z, so that reading it back gives the same anchors.
void appendPathData(std::string* out, const Anchors& anchors, bool closed);

// Largest distance from the true arc of a unit circle spanning `angle`
// radians (<= pi/2) to its cubic with handles 4/3 tan(angle/4): an upper bound.
double arcCubicError(double angle);

}  // namespace doc
