// AI Group Suite: the documents hold no clipping groups, so a group is never
// clipped; the suite checks only that it was handed a group (a layer's own
// group counts as one).
#include "platform/sdk/ai_group.h"

#include "hostapp/suites/document/doc_support.h"
#include "hostapp/suites/document/document_suites.h"

namespace hostapp {
namespace {

HostErr getGroupClipped(AIArtHandle group, HostBool* clipped) {
  if (const HostErr error = enterDocument(kAIGroupSuite ".GetGroupClipped")) return error;
  ArtPlace place;
  if (clipped == nullptr) return kBadParameterErr;
  if (const HostErr error = findArt(group, &place)) return error;
  if (!place.isLayerGroup() && place.art->kind != doc::ArtKind::Group) return kWrongArtTypeErr;
  *clipped = 0;
  return kNoErr;
}

const AIGroupSuite kGroupSuite = {getGroupClipped};

}  // namespace

void provideGroupSuite(SuiteRegistry& registry) {
  for (int32_t version : {2, 3}) registry.provide(kAIGroupSuite, version, &kGroupSuite);
}

}  // namespace hostapp
