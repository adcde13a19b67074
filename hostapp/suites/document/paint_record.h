// Paints and path styles between the document model and the suites' records
// (AIPaint, AIPathStyle), shared by the path-style and art-style suites.
// Custom colours become handles of the session's custom colours and back.
#pragma once

#include "hostapp/document/model.h"
#include "hostapp/suites/document/session.h"
#include "platform/sdk/ai_path_style.h"

namespace hostapp {

AIPathStyle toRecord(const doc::PathStyle& style, DocumentSession& session);
// kBadParameterErr, *style unchanged, for a record the document cannot hold
// (see SetPathStyle).
HostErr fromRecord(const AIPathStyle& record, const DocumentSession& session, doc::PathStyle* style);

// Whether art has a style of its own in the suites' sense.
inline bool hasStyle(const ArtPlace& place) {
  return !place.isLayerGroup() &&
         (place.art->kind == doc::ArtKind::Path || place.art->kind == doc::ArtKind::CompoundPath);
}

}  // namespace hostapp
