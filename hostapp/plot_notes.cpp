// Counts the art a plot leaves out or cuts other than drawn, in one walk of
// the visible layers; a document of ~10^5 paths costs a few milliseconds.
#include "hostapp/plot_notes.h"

#include <string>

namespace hostapp {

namespace {

// Both counts at once, for all art and for the selected art, and whether a
// path is selected: one walk of a document of ~10^5 paths instead of two.
struct Tally {
  bool pathSelected = false;
  LeftOut all, selected;
};

void add(const doc::Art& a, bool taken, LeftOut* out) {
  switch (a.kind) {
    case doc::ArtKind::Text: out->texts += taken; break;
    case doc::ArtKind::PlacedImage: out->images += taken; break;
    case doc::ArtKind::Path: out->clipped += taken && a.source.clipped && !a.guide; break;
    case doc::ArtKind::CompoundPath: out->clipped += taken && a.source.clipped; break;
    case doc::ArtKind::Group: break;
  }
}

// `counted`: the list is a layer's or a group's (a compound path's paths are
// counted as the compound path); selected paths are looked for everywhere.
void tally(const std::list<doc::Art>& art, bool counted, Tally* t) {
  for (const doc::Art& a : art) {
    if (a.kind == doc::ArtKind::Path && !a.guide && a.selected) t->pathSelected = true;
    if (counted) {
      add(a, true, &t->all);
      add(a, a.selected, &t->selected);
    }
    tally(a.children, counted && a.kind == doc::ArtKind::Group, t);
  }
}

Tally tally(const doc::Document& document) {
  Tally t;
  for (const doc::Layer& layer : document.layers)
    if (layer.visible) tally(layer.art, true, &t);
  return t;
}

LeftOut leftOut(const Tally& t) { return t.pathSelected ? t.selected : t.all; }

// "1 text is" / "3 texts are"
std::string counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? std::string(one) + " is" : std::string(many) + " are");
}

}  // namespace

bool anyPathSelected(const doc::Document& document) { return tally(document).pathSelected; }

LeftOut leftOut(const doc::Document& document) { return leftOut(tally(document)); }

void printPlotNotes(const doc::Document& document, bool selectGiven, std::ostream& err) {
  const Tally t = tally(document);
  if (selectGiven && !t.pathSelected) {
    err << "orvanta: note: --select chose no path (it names only text, images or empty groups, or nothing), "
           "so every path is cut, as when nothing is selected\n";
  }
  const LeftOut out = leftOut(t);
  if (out.texts > 0) {
    err << "orvanta: note: " << counted(out.texts, "text", "texts")
        << " not cut: convert text to paths (outlines) in the drawing program to cut it\n";
  }
  if (out.images > 0) {
    err << "orvanta: note: " << counted(out.images, "image", "images") << " not cut: only paths are cut\n";
  }
  if (out.clipped > 0) {
    err << "orvanta: note: " << counted(out.clipped, "path", "paths")
        << " drawn through a clip path or mask and cut whole, hidden parts included: release the clip or "
           "mask and trim the paths in the drawing program\n";
  }
}

}  // namespace hostapp
