// AI Art Set Suite: art sets are vectors of handles owned through the
// session. Filling walks the document once (linear in its art, ~10^5);
// intersecting sorts the second set and searches it for each of the first.
#include "platform/sdk/ai_art_set.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "hostapp/suites/document/doc_support.h"
#include "hostapp/suites/document/document_suites.h"

namespace hostapp {
namespace {

using ArtList = std::vector<AIArtHandle>;

// The set pointer must not be null; a handle not known to the session's art sets gives
// kBadParameterErr.
HostErr findSet(AIArtSet handle, ArtList** set) {
  *set = session().artSets().find(handle);
  return *set ? kNoErr : kBadParameterErr;
}

// The same kind-to-type mapping as GetArtType, except that a layer's group is never reached by
// walk and so never matches.
bool kindMatches(const doc::Art& art, int16_t type) {
  switch (art.kind) {
    case doc::ArtKind::Path: return type == kAIPathArt;
    case doc::ArtKind::Group: return type == kAIGroupArt;
    case doc::ArtKind::CompoundPath: return type == kAICompoundPathArt;
    case doc::ArtKind::Text: return type == kAITextArt;
    case doc::ArtKind::PlacedImage: return type == kAIPlacedArt;
  }
  return false;
}

// Depth first, each container just before its contents.
template <class Visit>
void walk(std::list<doc::Art>& list, Visit& visit) {
  // This is a pre-order walk, so each container comes just before its contents. The recursion goes
  // as deep as the art is nested.
  for (doc::Art& art : list) {
    visit(art);
    walk(art.children, visit);
  }
}

HostErr newArtSet(AIArtSet* set) {
  if (set != nullptr) *set = nullptr;
  // This uses enterSuite rather than enterDocument, unlike matching and layer fills. The handle is
  // the address of the list the session makes.
  if (const HostErr error = enterSuite(kAIArtSetSuite ".NewArtSet")) return error;
  if (set == nullptr) return kBadParameterErr;
  *set = reinterpret_cast<AIArtSet>(&session().artSets().make());
  return kNoErr;
}

HostErr disposeArtSet(AIArtSet* set) {
  if (const HostErr error = enterSuite(kAIArtSetSuite ".DisposeArtSet")) return error;
  // The caller's handle is cleared only when the dispose succeeds.
  if (set == nullptr || !session().artSets().dispose(*set)) return kBadParameterErr;
  *set = nullptr;
  return kNoErr;
}

HostErr countArtSet(AIArtSet set, int32_t* count) {
  if (const HostErr error = enterSuite(kAIArtSetSuite ".CountArtSet")) return error;
  ArtList* list = nullptr;
  if (count == nullptr) return kBadParameterErr;
  if (const HostErr error = findSet(set, &list)) return error;
  *count = static_cast<int32_t>(list->size());
  return kNoErr;
}

HostErr indexArtSet(AIArtSet set, int32_t index, AIArtHandle* art) {
  if (art != nullptr) *art = nullptr;
  if (const HostErr error = enterSuite(kAIArtSetSuite ".IndexArtSet")) return error;
  ArtList* list = nullptr;
  if (art == nullptr) return kBadParameterErr;
  if (const HostErr error = findSet(set, &list)) return error;
  // Valid indices run from 0 to count - 1.
  if (index < 0 || static_cast<size_t>(index) >= list->size()) return kBadParameterErr;
  *art = (*list)[static_cast<size_t>(index)];
  return kNoErr;
}

HostErr matchingArtSet(int16_t type, int32_t match, AIArtSet set) {
  if (const HostErr error = enterDocument(kAIArtSetSuite ".MatchingArtSet")) return error;
  ArtList* list = nullptr;
  if (const HostErr error = findSet(set, &list)) return error;
  // The match check comes after the set lookup, so an unknown set is reported first.
  if (match != kAIMatchAll && match != kAIMatchSelected) return kBadParameterErr;
  ArtList found;
  auto visit = [&](doc::Art& art) {
    // kAIAnyArt matches every kind; kAIMatchSelected further keeps only art flagged selected.
    if ((type == kAIAnyArt || kindMatches(art, type)) && (match == kAIMatchAll || art.selected)) {
      found.push_back(DocumentSession::handle(art));
    }
  };
  // Layers are taken in document order, each walked depth first; whatever the set held before is
  // replaced, not appended to.
  for (doc::Layer& layer : session().document()->layers) walk(layer.art, visit);
  *list = std::move(found);
  return kNoErr;
}

HostErr layerArtSet(AILayerHandle layer, AIArtSet set) {
  if (const HostErr error = enterDocument(kAIArtSetSuite ".LayerArtSet")) return error;
  ArtList* list = nullptr;
  doc::Layer* found = nullptr;
  if (const HostErr error = findSet(set, &list)) return error;
  if (const HostErr error = findLayer(layer, &found)) return error;
  // The set starts with the layer's own group handle, then every art inside. For example, a layer
  // with group G holding path P, followed by path Q, gives [layer group, G, P, Q].
  ArtList art{DocumentSession::groupHandle(*found)};
  auto visit = [&](doc::Art& a) { art.push_back(DocumentSession::handle(a)); };
  walk(found->art, visit);
  *list = std::move(art);
  return kNoErr;
}

HostErr intersectArtSet(AIArtSet first, AIArtSet second, AIArtSet result) {
  if (const HostErr error = enterSuite(kAIArtSetSuite ".IntersectArtSet")) return error;
  ArtList* a = nullptr;
  ArtList* b = nullptr;
  ArtList* out = nullptr;
  if (const HostErr error = findSet(first, &a)) return error;
  if (const HostErr error = findSet(second, &b)) return error;
  if (const HostErr error = findSet(result, &out)) return error;
  // Sorted handles rather than a hash set: sets hold up to every path of a
  // drawing, and one allocation beats one per handle.
  std::vector<AIArtHandle> inSecond(b->begin(), b->end());
  // std::less<> gives handles a total order even though they are unrelated pointers, which
  // binary_search needs.
  std::sort(inSecond.begin(), inSecond.end(), std::less<>());
  ArtList both;
  // Order and duplicates come from the first set; for example, first [x, y, x] and second [x] give
  // [x, x].
  for (AIArtHandle art : *a) {
    if (std::binary_search(inSecond.begin(), inSecond.end(), art, std::less<>())) both.push_back(art);
  }
  *out = std::move(both);
  return kNoErr;
}

// The entries follow the member order of AIArtSetSuite.
const AIArtSetSuite kArtSetSuite = {newArtSet,      disposeArtSet, countArtSet,    indexArtSet,
                                    matchingArtSet, layerArtSet,   intersectArtSet};

}  // namespace

void provideArtSetSuite(SuiteRegistry& registry) {
  for (int32_t version : {5, 6}) registry.provide(kAIArtSetSuite, version, &kArtSetSuite);
}

}  // namespace hostapp
