// Saving a document that was read from SVG by editing the text it was read
// from, so that everything the model does not hold (fonts, gradients,
// clips, masks, filters, metadata, other editors' namespaces) stays as the
// file had it. Internal to the writer.
#pragma once

#include <pugixml.hpp>

#include <string>

#include "hostapp/document/model.h"

namespace doc {

// Writes to out the source text with the document's changes made in it:
// layers added, layers and art removed, document settings set. What changed
// is found against the record the reader kept beside the text (as_read.h),
// without reading the file into a model again. Answers 0, having written
// nothing, when the changes go further (art added to or changed in a layer
// the file has, layers reordered or retitled, ...) or the document keeps no
// source (read with KeepSource::No, or not read from SVG); the caller then
// writes the model anew.
bool writeEditedSource(const Document& d, pugi::xml_writer& out);

// Fills g as the writer writes a layer: its attributes and all its art,
// under `transform` (page points, y up, to the parent's user units).
// Prefixes inkscape:, sodipodi:, xlink: and orvanta: must be bound.
void writeLayer(pugi::xml_node g, const Layer& layer, const std::string& transform);

}  // namespace doc
