// What every document suite function starts with: its failure-injection site,
// then the open document, then the art or layer its handle names. Each helper
// answers kNoErr or the error the function must answer, so that a function
// reads as a short list of checks followed by its work.
#pragma once

#include "hostapp/suites/document/session.h"
#include "hostapp/suites/suite_support.h"

namespace hostapp {

inline DocumentSession& session() { return Host::active()->documentSession(); }

// The injected failure, kNoDocumentErr with no document open, or kNoErr.
inline HostErr enterDocument(const char* site) {
  if (const HostErr error = enterSuite(site)) return error;
  return session().document() ? kNoErr : kNoDocumentErr;
}

// *place := where the art stands; kBadParameterErr for a handle that is not
// an art (or layer group) of the open document.
inline HostErr findArt(AIArtHandle handle, ArtPlace* place) {
  *place = session().find(handle);
  return *place ? kNoErr : kBadParameterErr;
}

// The same for art that must be of `kind` (a layer's group is never a path,
// compound path or text): kWrongArtTypeErr otherwise.
inline HostErr findArtOfKind(AIArtHandle handle, doc::ArtKind kind, ArtPlace* place) {
  if (const HostErr error = findArt(handle, place)) return error;
  return !place->isLayerGroup() && place->art->kind == kind ? kNoErr : kWrongArtTypeErr;
}

inline HostErr findLayer(AILayerHandle handle, doc::Layer** layer) {
  *layer = session().layer(handle);
  return *layer ? kNoErr : kBadParameterErr;
}

// The suites speak coordinates that count from the document's ruler origin,
// as the host did; the document keeps page coordinates. Every point a suite
// hands out goes through toHost and every point it takes through toPage, so a
// plug-in that places art "from the document origin" and one that moves the
// origin meet on the same point of the page. The difference is taken in
// double before the host's single precision, so with the origin at the page
// corner the suites answer exactly what the document holds.
inline AIRealPoint toHost(const doc::Point& p) {
  const doc::Point& o = session().document()->rulerOrigin;
  return {static_cast<AIReal>(p.x - o.x), static_cast<AIReal>(p.y - o.y)};
}
inline doc::Point toPage(const AIRealPoint& p) {
  const doc::Point& o = session().document()->rulerOrigin;
  return {static_cast<double>(p.x) + o.x, static_cast<double>(p.y) + o.y};
}
inline AIRealRect toHost(const doc::Rect& r) {
  const doc::Point& o = session().document()->rulerOrigin;
  return {static_cast<AIReal>(r.left - o.x), static_cast<AIReal>(r.top - o.y), static_cast<AIReal>(r.right - o.x),
          static_cast<AIReal>(r.bottom - o.y)};
}

}  // namespace hostapp
