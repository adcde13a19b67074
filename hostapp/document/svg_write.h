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

// A document read from SVG is written as the text it was read from with its
// changes edited in (layers added, layers and art deleted, document
// settings), so that what the model does not hold is kept as it was; a
// document changed further, or not read from SVG, is written anew.
std::string writeSvgText(const Document& d);
// Writes a new file beside path and renames it over path, so that path is
// never half-written, even when it is the file the document was read from;
// a file replaced keeps its permissions. Answers 1; or 0 with *error naming
// the file and the reason.
// `temporary`, when given, makes the file beside path (as mkstemp does) and
// is told when it is gone: the host program lists it, so that an interrupt
// never leaves it behind.
struct TemporaryFiles {
  int (*make)(std::string* pattern);
  void (*forget)(const std::string& name);
};
bool writeSvgFile(const Document& d, const std::string& path, std::string* error,
                  const TemporaryFiles* temporary = nullptr);

}  // namespace doc
