// Selection and lookup by id over the whole art tree: depth first, layers
// in host order. Linear in the number of art; done once per command.
#include "hostapp/document/selection.h"

namespace doc {

namespace {

// Preorder: each art is visited before its children, and a true from any visit is passed straight
// up so that every level of the recursion stops at once.
template <typename F>
bool walk(std::list<Art>& list, F&& visit) {
  for (Art& a : list) {
    if (visit(a)) return true;
    if (walk(a.children, visit)) return true;
  }
  return false;
}

template <typename F>
void walkDocument(Document& d, F&& visit) {
  // Returns as soon as one layer's walk stops, so no later layer is visited.
  for (Layer& l : d.layers)
    if (walk(l.art, visit)) return;
}

}  // namespace

void setSelected(Art& art, bool selected) {
  art.selected = selected;
  for (Art& c : art.children) setSelected(c, selected);
}

void clearSelection(Document& d) {
  walkDocument(d, [](Art& a) { a.selected = false; return false; });
}

std::vector<std::string> selectById(Document& d, const std::vector<std::string>& ids) {
  clearSelection(d);
  std::vector<bool> found(ids.size(), false);
  walkDocument(d, [&](Art& a) {
    // Art without an id is skipped without comparing.
    if (a.id.empty()) return false;
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (ids[i] == a.id) {
        found[i] = true;
        // The visit never stops the walk, so every art carrying one of the ids is selected, not
        // only the first, and a duplicate id in ids selects the same art again.
        setSelected(a, true);
      }
    return false;
  });
  std::vector<std::string> missing;
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (!found[i]) missing.push_back(ids[i]);
  return missing;
}

Art* findById(Document& d, std::string_view id) {
  Art* hit = nullptr;
  walkDocument(d, [&](Art& a) {
    // Returning true at the first match stops the walk there, which makes the hit the first one in
    // host order.
    if (a.id != id) return false;
    hit = &a;
    return true;
  });
  return hit;
}

const Art* findById(const Document& d, std::string_view id) { return findById(const_cast<Document&>(d), id); }

}  // namespace doc
