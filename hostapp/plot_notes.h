// What a plot of the document will not cut as the drawing shows it, told on
// the command line before the plug-in runs: the cutting plug-in takes paths
// only and says nothing of the rest. Counted from the document model over
// the layers the plot cuts (as the settings file chooses them: visible ones,
// less those left out by layer; never the marks layer): the selected art when
// a path is selected and only the selection is cut, else all.
#pragma once

#include <cstddef>
#include <ostream>
#include <set>
#include <string>

#include "hostapp/document/model.h"

namespace hostapp {

// What the cutting plug-in's settings file says of the layers and the
// selection a plot cuts; the defaults are a machine without one.
struct PlotChoice {
  bool selectedOnly = true;       // [Option] SelectedItem: only the selected paths, when a path is selected
  bool hiddenToo = false;         // [Option] NotDisableLayer: hidden layers are cut too
  std::set<std::string> leftOut;  // layer titles with bOut=0 while [Output] SelectMethod=1 (by layer), lower case
  bool byStrokeColor = false;     // [Output] SelectMethod=2: only stroked paths are cut
};

// Read from the settings file (a Windows path); a missing file or key reads
// as the plug-in reads it.
PlotChoice readPlotChoice(const std::string& settingsFile);
bool cutsLayer(const doc::Layer& layer, const PlotChoice& choice);

struct LeftOut {
  std::size_t texts = 0;    // text art: never cut
  std::size_t images = 0;   // placed images: never cut
  std::size_t clipped = 0;  // paths and compound paths drawn through a clip path or mask: cut whole
  std::size_t marked = 0;   // paths and compound paths drawing markers (arrowheads): the markers are not cut
  std::size_t unpainted = 0;  // paths and compound paths with neither stroke nor fill: not drawn, yet cut
};

// Whether a path is selected anywhere (guides and paths on layers the plot
// passes over included): the plug-in then cuts only selected paths.
bool anyPathSelected(const doc::Document& document, const PlotChoice& choice = {});
LeftOut leftOut(const doc::Document& document, const PlotChoice& choice = {});

// One note per kind that occurs, with its count, each line beginning
// "orvanta: note: "; with selectGiven, also when --select chose no path, so
// that the plug-in cuts every path; and the hidden layers whose paths are
// not cut.
void printPlotNotes(const doc::Document& document, bool selectGiven, const PlotChoice& choice, std::ostream& err);

}  // namespace hostapp
