// AI Path Style Suite: a path's or compound path's style as the suites'
// record. A compound path and its paths hold one style between them, so a
// change to any of them is written to all.
#include "platform/sdk/ai_path_style.h"

#include "hostapp/suites/document/doc_support.h"
#include "hostapp/suites/document/document_suites.h"
#include "hostapp/suites/document/paint_record.h"

namespace hostapp {
namespace {

HostErr getPathStyle(AIArtHandle art, AIPathStyle* style) {
  if (const HostErr error = enterDocument(kAIPathStyleSuite ".GetPathStyle")) return error;
  ArtPlace place;
  if (style == nullptr) return kBadParameterErr;
  if (const HostErr error = findArt(art, &place)) return error;
  if (!hasStyle(place)) return kWrongArtTypeErr;
  *style = toRecord(place.art->style, session());
  return kNoErr;
}

HostErr setPathStyle(AIArtHandle art, const AIPathStyle* style) {
  if (const HostErr error = enterDocument(kAIPathStyleSuite ".SetPathStyle")) return error;
  ArtPlace place;
  if (style == nullptr) return kBadParameterErr;
  if (const HostErr error = findArt(art, &place)) return error;
  if (!hasStyle(place)) return kWrongArtTypeErr;
  doc::PathStyle converted;
  if (const HostErr error = fromRecord(*style, session(), &converted)) return error;
  doc::Art* owner = place.art;
  if (place.parent != nullptr && place.parent->kind == doc::ArtKind::CompoundPath) owner = place.parent;
  owner->style = converted;
  for (doc::Art& child : owner->children) child.style = converted;
  return kNoErr;
}

const AIPathStyleSuite kPathStyleSuite = {getPathStyle, setPathStyle};

}  // namespace

void providePathStyleSuite(SuiteRegistry& registry) {
  for (int32_t version : {4, 5, 8}) registry.provide(kAIPathStyleSuite, version, &kPathStyleSuite);
}

}  // namespace hostapp
