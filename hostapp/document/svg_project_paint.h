// The project's paint attributes (orvanta:stroke-cmyk, orvanta:fill-custom,
// ...) beside SVG's own fill and stroke: what a paint is exactly, when SVG's
// colours cannot say it. Writing sets both the SVG paint a viewer shows and
// the project's attributes; reading lets the latter override.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "hostapp/document/paint.h"

namespace doc {

// Applies the project's paint attributes for prop ("fill" or "stroke") found
// on n, spelled with orvPrefix ("orvanta:"). Answers 1 when one applied, then
// *on is set and *paint replaced. Each malformed attribute adds a line to
// *problems and is ignored.
bool readProjectPaint(pugi::xml_node n, const std::string& orvPrefix, const char* prop, bool* on, Paint* paint,
                      std::vector<std::string>* problems);

// Sets prop (fill or stroke) on n as SVG shows it, and the project's
// attributes that make the paint exact.
void writePaint(pugi::xml_node n, const char* prop, bool on, const Paint& paint);

}  // namespace doc
