// AI Matching Art Suite: the selected art of one kind, found by one walk over
// the document (linear in its art); the caller's buffer receives the first
// ones and the count tells how many there are in all.
#include "platform/sdk/ai_matching_art.h"

#include "hostapp/suites/document/doc_support.h"
#include "hostapp/suites/document/document_suites.h"

namespace hostapp {
namespace {

int16_t typeOf(doc::ArtKind kind) {
  switch (kind) {
    case doc::ArtKind::Path: return kAIPathArt;
    case doc::ArtKind::Group: return kAIGroupArt;
    case doc::ArtKind::CompoundPath: return kAICompoundPathArt;
    case doc::ArtKind::Text: return kAITextArt;
    case doc::ArtKind::PlacedImage: return kAIPlacedArt;
  }
  return kAIUnknownArt;
}

template <class Visit>
void walk(std::list<doc::Art>& list, Visit& visit) {
  for (doc::Art& art : list) {
    visit(art);
    walk(art.children, visit);
  }
}

HostErr getSelectedArt(int16_t type, AIArtHandle* arts, int32_t capacity, int32_t* count) {
  if (const HostErr error = enterDocument(kAIMatchingArtSuite ".GetSelectedArt")) return error;
  if (count == nullptr || capacity < 0 || (arts == nullptr && capacity > 0)) return kBadParameterErr;
  int32_t found = 0;
  auto visit = [&](doc::Art& art) {
    if (!art.selected || (type != kAIAnyArt && typeOf(art.kind) != type)) return;
    if (found < capacity) arts[found] = DocumentSession::handle(art);
    ++found;
  };
  for (doc::Layer& layer : session().document()->layers) walk(layer.art, visit);
  *count = found;
  return kNoErr;
}

const AIMatchingArtSuite kMatchingArtSuite = {getSelectedArt};

}  // namespace

void provideMatchingArtSuite(SuiteRegistry& registry) {
  for (int32_t version : {2, 3, 4, 5}) registry.provide(kAIMatchingArtSuite, version, &kMatchingArtSuite);
}

}  // namespace hostapp
