// Counts the art a plot leaves out or cuts other than drawn, in one walk of
// the visible layers; a document of ~10^5 paths costs a few milliseconds.
#include "hostapp/plot_notes.h"

#include <string>

namespace hostapp {

namespace {

bool anyPathIn(const std::list<doc::Art>& art) {
  for (const doc::Art& a : art) {
    if (a.kind == doc::ArtKind::Path && !a.guide && a.selected) return true;
    if (anyPathIn(a.children)) return true;
  }
  return false;
}

void count(const std::list<doc::Art>& art, bool selectionOnly, LeftOut* out) {
  for (const doc::Art& a : art) {
    const bool taken = !selectionOnly || a.selected;
    switch (a.kind) {
      case doc::ArtKind::Text: out->texts += taken; break;
      case doc::ArtKind::PlacedImage: out->images += taken; break;
      case doc::ArtKind::Path: out->clipped += taken && a.source.clipped && !a.guide; break;
      case doc::ArtKind::CompoundPath: out->clipped += taken && a.source.clipped; break;
      case doc::ArtKind::Group: count(a.children, selectionOnly, out); break;
    }
  }
}

// "1 text is" / "3 texts are"
std::string counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? std::string(one) + " is" : std::string(many) + " are");
}

}  // namespace

bool anyPathSelected(const doc::Document& document) {
  for (const doc::Layer& layer : document.layers)
    if (layer.visible && anyPathIn(layer.art)) return true;
  return false;
}

LeftOut leftOut(const doc::Document& document) {
  const bool selectionOnly = anyPathSelected(document);
  LeftOut out;
  for (const doc::Layer& layer : document.layers)
    if (layer.visible) count(layer.art, selectionOnly, &out);
  return out;
}

void printPlotNotes(const doc::Document& document, bool selectGiven, std::ostream& err) {
  if (selectGiven && !anyPathSelected(document)) {
    err << "orvanta: note: --select chose no path (it names only text, images or empty groups, or nothing), "
           "so every path is cut, as when nothing is selected\n";
  }
  const LeftOut out = leftOut(document);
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
