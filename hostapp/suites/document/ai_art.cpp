// AI Art Suite over the document session: kinds, bounds, the art tree in
// stacking order, selection, and making and disposing of art. Bounds walk the
// art's segments once; everything else is a handle lookup.
#include "platform/sdk/ai_art.h"

#include <algorithm>
#include <iterator>

#include "hostapp/document/geometry.h"
#include "hostapp/suites/document/doc_support.h"
#include "hostapp/suites/document/document_suites.h"

namespace hostapp {
namespace {

int16_t artType(const ArtPlace& place) {
  if (place.isLayerGroup()) return kAIGroupArt;
  switch (place.art->kind) {
    case doc::ArtKind::Path: return kAIPathArt;
    case doc::ArtKind::Group: return kAIGroupArt;
    case doc::ArtKind::CompoundPath: return kAICompoundPathArt;
    case doc::ArtKind::Text: return kAITextArt;
    case doc::ArtKind::PlacedImage: return kAIPlacedArt;
  }
  return kAIUnknownArt;
}

HostErr getArtType(AIArtHandle art, int16_t* type) {
  if (const HostErr error = enterDocument(kAIArtSuite ".GetArtType")) return error;
  ArtPlace place;
  if (type == nullptr) return kBadParameterErr;
  if (const HostErr error = findArt(art, &place)) return error;
  *type = artType(place);
  return kNoErr;
}

// For a layer's group the box is the union of its top-level art boxes, keeping the larger top and
// smaller bottom; e.g. {0,10,5,0} and {2,20,8,3} give {0,20,8,0}.
HostErr getArtBounds(AIArtHandle art, AIRealRect* bounds) {
  if (const HostErr error = enterDocument(kAIArtSuite ".GetArtBounds")) return error;
  ArtPlace place;
  if (bounds == nullptr) return kBadParameterErr;
  if (const HostErr error = findArt(art, &place)) return error;
  doc::Rect box;
  // The first art with bounds seeds box as is; only later ones are merged into it.
  bool any = false;
  if (place.isLayerGroup()) {
    for (const doc::Art& a : place.layer->art) {
      doc::Rect one;
      // Art for which doc::bounds reports none, such as art with no segments, adds nothing to the
      // union.
      if (!doc::bounds(a, &one)) continue;
      box = any ? doc::Rect{std::min(box.left, one.left), std::max(box.top, one.top),
                            std::max(box.right, one.right), std::min(box.bottom, one.bottom)}
                : one;
      any = true;
    }
  } else {
    any = doc::bounds(*place.art, &box);
  }
  // An art without bounds answers the empty rectangle at the origin.
  *bounds = any ? toHost(box) : AIRealRect{};
  return kNoErr;
}

HostErr getArtLayer(AIArtHandle art, AILayerHandle* layer) {
  // The out handle is cleared before any check, so every failure leaves it null.
  if (layer != nullptr) *layer = nullptr;
  if (const HostErr error = enterDocument(kAIArtSuite ".GetArtLayer")) return error;
  ArtPlace place;
  if (layer == nullptr) return kBadParameterErr;
  if (const HostErr error = findArt(art, &place)) return error;
  *layer = DocumentSession::handle(*place.layer);
  return kNoErr;
}

HostErr getArtParent(AIArtHandle art, AIArtHandle* parent) {
  if (parent != nullptr) *parent = nullptr;
  if (const HostErr error = enterDocument(kAIArtSuite ".GetArtParent")) return error;
  ArtPlace place;
  if (parent == nullptr) return kBadParameterErr;
  if (const HostErr error = findArt(art, &place)) return error;
  // A layer's group has no parent, which is a success with a null answer.
  if (place.isLayerGroup()) return kNoErr;
  *parent = place.parent ? DocumentSession::handle(*place.parent) : DocumentSession::groupHandle(*place.layer);
  return kNoErr;
}

HostErr getArtFirstChild(AIArtHandle art, AIArtHandle* child) {
  if (child != nullptr) *child = nullptr;
  if (const HostErr error = enterDocument(kAIArtSuite ".GetArtFirstChild")) return error;
  ArtPlace place;
  if (child == nullptr) return kBadParameterErr;
  if (const HostErr error = findArt(art, &place)) return error;
  // Non-containers and empty containers succeed with a null child; the first child is the front of
  // the contents list.
  if (place.isContainer() && !place.contents().empty()) *child = DocumentSession::handle(place.contents().front());
  return kNoErr;
}

HostErr getArtSibling(AIArtHandle art, AIArtHandle* sibling) {
  if (sibling != nullptr) *sibling = nullptr;
  if (const HostErr error = enterDocument(kAIArtSuite ".GetArtSibling")) return error;
  ArtPlace place;
  if (sibling == nullptr) return kBadParameterErr;
  if (const HostErr error = findArt(art, &place)) return error;
  // A layer's group has no siblings; a null answer is still a success.
  if (place.isLayerGroup()) return kNoErr;
  const auto next = std::next(place.position);
  // The last art in its list has no next sibling and answers null.
  if (next != place.siblings->end()) *sibling = DocumentSession::handle(*next);
  return kNoErr;
}

HostErr getLayerGroupArt(AILayerHandle layer, AIArtHandle* group) {
  if (group != nullptr) *group = nullptr;
  if (const HostErr error = enterDocument(kAIArtSuite ".GetLayerGroupArt")) return error;
  doc::Layer* found = nullptr;
  if (group == nullptr) return kBadParameterErr;
  if (const HostErr error = findLayer(layer, &found)) return error;
  *group = DocumentSession::groupHandle(*found);
  return kNoErr;
}

HostErr getArtSelected(AIArtHandle art, HostBool* selected) {
  if (const HostErr error = enterDocument(kAIArtSuite ".GetArtSelected")) return error;
  ArtPlace place;
  if (selected == nullptr) return kBadParameterErr;
  if (const HostErr error = findArt(art, &place)) return error;
  *selected = !place.isLayerGroup() && place.art->selected;
  return kNoErr;
}

// What the host draws new paths with until the plug-in says otherwise.
doc::PathStyle newPathStyle() {
  // New paths are stroked with gray(1) at width 1; every other field keeps the doc::PathStyle
  // default.
  doc::PathStyle style;
  style.stroke = true;
  style.strokePaint = doc::gray(1);
  style.strokeWidth = 1;
  return style;
}

// Only path, group and compound path art can be made here; text, placed or unknown types fail with
// kBadParameterErr. A later position in a list is higher in stacking order, which is why the top
// placements insert before end().
HostErr newArt(int16_t type, int16_t placement, AIArtHandle anchor, AIArtHandle* art) {
  if (art != nullptr) *art = nullptr;
  if (const HostErr error = enterDocument(kAIArtSuite ".NewArt")) return error;
  if (art == nullptr) return kBadParameterErr;
  doc::Art made;
  switch (type) {
    case kAIPathArt: made.kind = doc::ArtKind::Path, made.style = newPathStyle(); break;
    case kAIGroupArt: made.kind = doc::ArtKind::Group; break;
    case kAICompoundPathArt: made.kind = doc::ArtKind::CompoundPath, made.style = newPathStyle(); break;
    default: return kBadParameterErr;
  }

  DocumentSession& s = session();
  doc::Layer* layer = nullptr;
  doc::Art* parent = nullptr;
  std::list<doc::Art>* siblings = nullptr;
  std::list<doc::Art>::iterator before;
  if (placement == kAIPlaceAboveAll || placement == kAIPlaceBelowAll) {
    // kAIPlaceAboveAll and kAIPlaceBelowAll ignore the anchor and use the top level of the current
    // layer; with no current layer they fail.
    layer = s.currentLayer();
    if (layer == nullptr) return kBadParameterErr;
    siblings = &layer->art;
    before = placement == kAIPlaceAboveAll ? siblings->end() : siblings->begin();
  } else {
    ArtPlace place;
    if (const HostErr error = findArt(anchor, &place)) return error;
    layer = place.layer;
    switch (placement) {
      case kAIPlaceAbove:
      case kAIPlaceBelow:
        if (place.isLayerGroup()) return kBadParameterErr;
        parent = place.parent;
        siblings = place.siblings;
        // With siblings A, B, C and anchor B, kAIPlaceAbove inserts before C (giving A, B, new, C)
        // and kAIPlaceBelow inserts before B (giving A, new, B, C).
        before = placement == kAIPlaceAbove ? std::next(place.position) : place.position;
        break;
      case kAIPlaceInsideOnTop:
      case kAIPlaceInsideOnBottom:
        // Inside placements need a container anchor; the new art becomes the front or back of its
        // contents.
        if (!place.isContainer()) return kBadParameterErr;
        parent = place.art;
        siblings = &place.contents();
        before = placement == kAIPlaceInsideOnTop ? siblings->end() : siblings->begin();
        break;
      default: return kBadParameterErr;
    }
  }
  // Inside a compound path only paths may be placed, and they take the compound path's style in
  // place of the default.
  if (parent != nullptr && parent->kind == doc::ArtKind::CompoundPath) {
    if (made.kind != doc::ArtKind::Path) return kBadParameterErr;
    made.style = parent->style;  // a compound path's paths share its style
  }
  // The lock and visibility check comes after placement is resolved, so a bad type or placement on
  // a locked layer reports kBadParameterErr rather than kLayerLockedErr.
  if (layer->locked || !layer->visible) return kLayerLockedErr;
  *art = DocumentSession::handle(s.insertArt(*layer, parent, *siblings, before, std::move(made)));
  return kNoErr;
}

HostErr disposeArt(AIArtHandle art) {
  if (const HostErr error = enterDocument(kAIArtSuite ".DisposeArt")) return error;
  ArtPlace place;
  if (const HostErr error = findArt(art, &place)) return error;
  // A layer's group cannot be disposed; only art inside a layer can be removed.
  if (place.isLayerGroup()) return kBadParameterErr;
  session().removeArt(place);
  return kNoErr;
}

// The entries follow the member order of AIArtSuite, so they cannot be reordered on their own.
const AIArtSuite kArtSuite = {getArtType,       getArtBounds,  getArtLayer,      getArtParent,
                              getArtFirstChild, getArtSibling, getLayerGroupArt, getArtSelected,
                              newArt,           disposeArt};

}  // namespace

void provideArtSuite(SuiteRegistry& registry) {
  // Every listed version is served by the same table.
  for (int32_t version : {4, 8, 9, 10, 12}) registry.provide(kAIArtSuite, version, &kArtSuite);
}

}  // namespace hostapp
