// What a plot of the document will not cut as the drawing shows it, told on
// the command line before the plug-in runs: the cutting plug-in takes paths
// only and says nothing of the rest. Counted from the document model over
// the visible layers (hidden ones are not cut by default): the selected art
// when a path is selected, else all, as the plug-in chooses by default.
#pragma once

#include <cstddef>
#include <ostream>

#include "hostapp/document/model.h"

namespace hostapp {

struct LeftOut {
  std::size_t texts = 0;    // text art: never cut
  std::size_t images = 0;   // placed images: never cut
  std::size_t clipped = 0;  // paths and compound paths drawn through a clip path or mask: cut whole
};

// Whether a path (not a guide) on a visible layer is selected.
bool anyPathSelected(const doc::Document& document);
LeftOut leftOut(const doc::Document& document);

// One note per kind that occurs, with its count, each line beginning
// "orvanta: note: "; with selectGiven, also when --select chose no path, so
// that the plug-in cuts every path.
void printPlotNotes(const doc::Document& document, bool selectGiven, std::ostream& err);

}  // namespace hostapp
