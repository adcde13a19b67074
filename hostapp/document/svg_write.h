// Writing the document as SVG: page size in points with a viewBox in points,
// layers as Inkscape layers (top layer last, as SVG stacks), art with
// absolute coordinates, and the project's attributes for what SVG cannot
// say. Each layer carries the flip from the host's y-up points to SVG's
// y-down, so numbers are written as the model has them, in the shortest form
// that reads back exactly: reading the file gives an equal document. A
// compound path is one path element, so its paths share its style (as the
// host has them share it) and keep no ids of their own.
#pragma once

#include <string>

#include "hostapp/document/model.h"

namespace doc {

std::string writeSvgText(const Document& d);
// Writes through a temporary file beside path, then renames it, so a failed
// write leaves any earlier file whole. Answers 1; or 0 with *error naming
// the file and the reason.
bool writeSvgFile(const Document& d, const std::string& path, std::string* error);

}  // namespace doc
