// AI Art Style Suite: an art's style handle is the art's own address, since
// every path and compound path carries its style; art without a style gets a
// null handle, which is how plug-ins tell text and images apart.
#include "platform/sdk/ai_art_style.h"

#include "hostapp/suites/document/doc_support.h"
#include "hostapp/suites/document/document_suites.h"
#include "hostapp/suites/document/paint_record.h"

namespace hostapp {
namespace {

HostErr getArtStyle(AIArtHandle art, AIArtStyleHandle* style) {
  if (style != nullptr) *style = nullptr;
  if (const HostErr error = enterDocument(kAIArtStyleSuite ".GetArtStyle")) return error;
  ArtPlace place;
  if (style == nullptr) return kBadParameterErr;
  if (const HostErr error = findArt(art, &place)) return error;
  if (hasStyle(place)) *style = reinterpret_cast<AIArtStyleHandle>(place.art);
  return kNoErr;
}

HostErr getPaintAttributes(AIArtStyleHandle style, AIPathStyle* paint) {
  if (const HostErr error = enterDocument(kAIArtStyleSuite ".GetPaintAttributes")) return error;
  ArtPlace place;
  if (paint == nullptr) return kBadParameterErr;
  if (const HostErr error = findArt(reinterpret_cast<AIArtHandle>(style), &place)) return error;
  if (!hasStyle(place)) return kBadParameterErr;
  *paint = toRecord(place.art->style, session());
  return kNoErr;
}

const AIArtStyleSuite kArtStyleSuite = {getArtStyle, getPaintAttributes};

}  // namespace

void provideArtStyleSuite(SuiteRegistry& registry) {
  for (int32_t version : {2, 3, 4}) registry.provide(kAIArtStyleSuite, version, &kArtStyleSuite);
}

}  // namespace hostapp
