// Counts the art a plot leaves out or cuts other than drawn, in one walk of
// the visible layers; a document of ~10^5 paths costs a few milliseconds.
#include "hostapp/plot_notes.h"

#include <cstring>
#include <string>
#include <vector>

#include "hostapp/ascii_case.h"
#include "platform/win/winstub.h"

namespace hostapp {

namespace {

// The layer the registration-mark plug-in makes; the plot never cuts it.
constexpr const char* kMarksLayer = "Mirolant Registration Marks";

// Section names match without regard to ASCII case, as the settings file's reader has it.
std::string folded(std::string_view text) { return asciiLowered(text); }

// Both counts at once, for all art and for the selected art, and whether a
// path is selected: one walk of a document of ~10^5 paths instead of two.
struct Tally {
  bool pathSelected = false;  // a path the plot would cut is selected
  bool selection = false;     // a path is selected anywhere: the plug-in then takes only the selected ones
  LeftOut all, selected;
  std::vector<std::string> hidden;  // titles of hidden layers with paths the plot passes over
};

bool holdsPath(const std::list<doc::Art>& art) {
  for (const doc::Art& a : art)
    if ((a.kind == doc::ArtKind::Path && !a.guide) || holdsPath(a.children)) return true;
  return false;
}

// The plug-in asks the host for the selected paths of every layer, guides
// and paths on layers it then passes over included.
bool holdsSelectedPath(const std::list<doc::Art>& art) {
  for (const doc::Art& a : art)
    if ((a.kind == doc::ArtKind::Path && a.selected) || holdsSelectedPath(a.children)) return true;
  return false;
}

void add(const doc::Art& a, bool taken, LeftOut* out) {
  switch (a.kind) {
    case doc::ArtKind::Text: out->texts += taken; break;
    case doc::ArtKind::PlacedImage: out->images += taken; break;
    case doc::ArtKind::Path:
      out->clipped += taken && a.source.clipped && !a.guide;
      out->marked += taken && a.source.markers && !a.guide;
      out->unpainted += taken && !a.style->stroke && !a.style->fill && !a.guide;
      break;
    case doc::ArtKind::CompoundPath:
      out->clipped += taken && a.source.clipped;
      out->marked += taken && a.source.markers;
      out->unpainted += taken && !a.style->stroke && !a.style->fill;
      break;
    case doc::ArtKind::Group: break;
  }
}

// `counted`: the list is a layer's or a group's (a compound path's paths are
// counted as the compound path); selected paths are looked for everywhere.
void tally(const std::list<doc::Art>& art, bool counted, Tally* t) {
  for (const doc::Art& a : art) {
    if (a.kind == doc::ArtKind::Path && a.selected) {
      t->selection = true;
      if (!a.guide) t->pathSelected = true;
    }
    if (counted) {
      add(a, true, &t->all);
      add(a, a.selected, &t->selected);
    }
    tally(a.children, counted && a.kind == doc::ArtKind::Group, t);
  }
}

Tally tally(const doc::Document& document, const PlotChoice& choice) {
  Tally t;
  for (const doc::Layer& layer : document.layers) {
    if (cutsLayer(layer, choice)) {
      tally(layer.art, true, &t);
      continue;
    }
    if (!t.selection) t.selection = holdsSelectedPath(layer.art);
    if (!layer.visible && layer.title.find(kMarksLayer) == std::string::npos &&
        !choice.leftOut.count(folded(layer.title)) && holdsPath(layer.art)) {
      t.hidden.push_back(layer.title);
    }
  }
  return t;
}

bool narrowed(const Tally& t, const PlotChoice& choice) { return t.selection && choice.selectedOnly; }

LeftOut leftOut(const Tally& t, const PlotChoice& choice) {
  LeftOut out = narrowed(t, choice) ? t.selected : t.all;
  if (choice.byStrokeColor) out.unpainted = 0;  // the plug-in passes over every unstroked path
  return out;
}

// "1 text is" / "3 texts are"
std::string counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? std::string(one) + " is" : std::string(many) + " are");
}

}  // namespace

PlotChoice readPlotChoice(const std::string& settingsFile) {
  PlotChoice choice;
  const char* file = settingsFile.c_str();
  choice.selectedOnly = GetPrivateProfileIntA("Option", "SelectedItem", 1, file) != 0;
  choice.hiddenToo = GetPrivateProfileIntA("Option", "NotDisableLayer", 0, file) != 0;
  const UINT method = GetPrivateProfileIntA("Output", "SelectMethod", 0, file);
  choice.byStrokeColor = method == 2;
  if (method != 1) return choice;
  // The section names of the file, one after another, each ended by a NUL; a
  // list that fills the buffer (size - 2) may be cut short: read it again.
  std::vector<char> names(1 << 16);
  DWORD length = 0;
  for (;;) {
    const auto size = static_cast<DWORD>(names.size());
    length = GetPrivateProfileStringA(nullptr, nullptr, "", names.data(), size, file);
    if (length + 2 < size || names.size() >= (1u << 26)) break;
    names.resize(names.size() * 4);
  }
  for (size_t at = 0; at < length && names[at] != 0; at += std::strlen(&names[at]) + 1) {
    const std::string section = &names[at];
    // A colour's section (bColor=1) can carry a layer's name; it is not the layer's.
    if (folded(section).rfind("attach_", 0) != 0 || GetPrivateProfileIntA(section.c_str(), "bColor", 0, file) != 0)
      continue;
    if (GetPrivateProfileIntA(section.c_str(), "bOut", 1, file) == 0) choice.leftOut.insert(folded(section.substr(7)));
  }
  return choice;
}

bool cutsLayer(const doc::Layer& layer, const PlotChoice& choice) {
  return (layer.visible || choice.hiddenToo) && layer.title.find(kMarksLayer) == std::string::npos &&
         !choice.leftOut.count(folded(layer.title));
}

bool anyPathSelected(const doc::Document& document, const PlotChoice& choice) {
  return tally(document, choice).selection;
}

LeftOut leftOut(const doc::Document& document, const PlotChoice& choice) {
  return leftOut(tally(document, choice), choice);
}

void printPlotNotes(const doc::Document& document, bool selectGiven, const PlotChoice& choice, std::ostream& err) {
  const Tally t = tally(document, choice);
  if (selectGiven && !t.selection) {
    err << "orvanta: note: --select chose no path (it names only text, images or empty groups, or nothing), "
           "so every path is cut, as when nothing is selected\n";
  } else if (narrowed(t, choice) && !t.pathSelected) {
    err << "orvanta: note: only the selected paths are cut (SelectedItem=1 in [Option] of the settings file), "
           "and every one selected is a guide or lies on a layer the plot passes over (hidden, left out or the "
           "marks layer): nothing will be cut\n";
  }
  const LeftOut out = leftOut(t, choice);
  if (out.texts > 0) {
    err << "orvanta: note: " << counted(out.texts, "text", "texts")
        << " not cut: convert text to paths (outlines) in the drawing program to cut it\n";
  }
  if (out.images > 0) {
    err << "orvanta: note: " << counted(out.images, "image", "images") << " not cut: only paths are cut\n";
  }
  if (out.clipped > 0) {
    err << "orvanta: note: " << counted(out.clipped, "path", "paths")
        << " drawn through a clip path, a mask or the edge of a nested viewport and cut whole, hidden parts "
           "included: release the clip or mask, or trim the paths, in the drawing program\n";
  }
  if (out.marked > 0) {
    err << "orvanta: note: the markers (arrowheads and the like) of " << out.marked
        << (out.marked == 1 ? " path are" : " paths are")
        << " not cut, only the paths: convert the markers to paths in the drawing program to cut them\n";
  }
  if (out.unpainted > 0) {
    err << "orvanta: note: " << out.unpainted
        << (out.unpainted == 1 ? " path has neither stroke nor fill: it does not show in the drawing but is cut; "
                                 "delete it in the drawing program if it is not to be cut\n"
                               : " paths have neither stroke nor fill: they do not show in the drawing but are cut; "
                                 "delete them in the drawing program if they are not to be cut\n");
  }
  if (!t.hidden.empty() && !narrowed(t, choice)) {
    std::string titles;
    for (const std::string& title : t.hidden) titles += (titles.empty() ? "\"" : ", \"") + title + "\"";
    err << "orvanta: note: " << counted(t.hidden.size(), "hidden layer", "hidden layers") << " not cut (" << titles
        << "): show " << (t.hidden.size() == 1 ? "it" : "them")
        << " in the drawing program, or set NotDisableLayer=1 in [Option] of the settings file\n";
  }
}

}  // namespace hostapp
