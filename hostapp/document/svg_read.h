// Reading an SVG file into the host's document. Layers are Inkscape layers,
// else the top-level groups other editors write; shapes outside any layer
// form a layer of their own ("Layer 1"). Nested Inkscape sublayers become
// groups inside their layer, as the host's layers are flat. Hidden elements
// (display:none, visibility:hidden) are left out without a warning, as the
// host's art has no hidden flag; a hidden layer is kept, hidden. Whatever
// the file holds, the reader answers: no exception leaves it. A <use> draws
// a copy of what it refers to, answering to the <use>'s id. Limits keep any
// file cheap (svg_limits.h): a file whose <use> copies add more than a
// million elements is refused, and art placed more than 100 m from the
// origin is skipped.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostapp/document/model.h"

namespace doc {

struct ReadResult {
  std::optional<Document> document;   // empty when the file cannot be read at all
  std::string error;                  // then one line naming the file and the problem
  std::vector<std::string> warnings;  // one line each ("art.svg:12: <path id="a">: ...; element skipped")
  bool ok() const { return document.has_value(); }
};

// Whether the document keeps the text it was read from, with a record of
// what it held as read (as_read.h, a few tens of bytes an art). Saving edits
// that text, so that what the model does not hold stays as it was, and finds
// what changed against the record; a document that is never saved (one only
// plotted) need not hold a second copy of its file.
enum class KeepSource { Yes, No };

// The document's filePath is set to the file's Windows form.
ReadResult readSvgFile(const std::string& path, KeepSource keep = KeepSource::Yes);
// name stands for the file in messages; filePath is left empty.
ReadResult readSvgText(std::string_view text, const std::string& name = "<svg text>",
                       KeepSource keep = KeepSource::Yes);

}  // namespace doc
