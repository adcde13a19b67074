// One walk of the document's art for its selected paths; documents are small
// next to a plot's, and this runs only after a refusal.
#include "hostapp/reference_note.h"

#include <vector>

namespace hostapp {
namespace {

// Collects selected Path art depth first, in document order, and also looks inside the children of
// every art, so a path selected within a group counts. Compound paths and other kinds are never
// collected, even when selected.
void selectedPaths(const std::list<doc::Art>& art, std::vector<const doc::Art*>* found) {
  for (const doc::Art& a : art) {
    if (a.kind == doc::ArtKind::Path && a.selected) found->push_back(&a);
    selectedPaths(a.children, found);
  }
}

}  // namespace

// Counts every selected path on every layer before looking at any shape, so two selected paths are
// refused before either one's anchors are checked.
std::string referenceProblem(const doc::Document& document, bool selectGiven) {
  std::vector<const doc::Art*> paths;
  for (const doc::Layer& layer : document.layers) selectedPaths(layer.art, &paths);
  const std::string wanted = "the reference must be one selected path of four corners with level and upright sides";
  if (paths.empty()) {
    return wanted + (selectGiven ? ", and --select chose no path" : ": name it with --select ID");
  }
  if (paths.size() > 1) return wanted + ", and " + std::to_string(paths.size()) + " paths are selected";
  const doc::Art& path = *paths.front();
  const std::string name = path.id.empty() ? "the selected path" : "\"" + path.id.str() + "\"";
  const size_t n = path.anchors.size();
  if (n != 4) {
    return wanted + ": " + name + " has " + std::to_string(n) + " anchor point" + (n == 1 ? "" : "s") +
           (n == 8 ? " (a rectangle with rounded corners has eight: draw it with square corners)" : "");
  }
  // Each side, including the closing one from the last anchor back to the first (i + 1 wraps to
  // 0), must keep its x or keep its y. So (0,0) to (50,0) passes, and (0,0) to (50,10) is refused.
  for (size_t i = 0; i < n; ++i) {
    const doc::Point& a = path.anchors[i].p;
    const doc::Point& b = path.anchors[(i + 1) % n].p;
    if (a.x != b.x && a.y != b.y) return wanted + ": a side of " + name + " is neither level nor upright (rotated?)";
  }
  return "";
}

}  // namespace hostapp
