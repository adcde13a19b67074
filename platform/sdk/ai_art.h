// The art of the open document, one object at a time: its kind, bounds,
// layer, place in the art tree and selection, and the making and disposing of
// art. Art stands in stacking order: the first child of a container is its
// bottom-most art and each sibling is the art just above the one before.
// Every layer keeps its top-level art in a group of its own (GetLayerGroupArt),
// which has no parent and cannot be disposed of. One table serves versions 4,
// 8, 9, 10 and 12; every version fills every member.
#pragma once

#include "platform/sdk/ai_types.h"

#define kAIArtSuite "AI Art Suite"

struct AIArtSuite {
  // *type := one of the kAI...Art kinds. A layer's group is kAIGroupArt.
  HostErr (*GetArtType)(AIArtHandle art, int16_t* type);
  // The geometric bounds (strokes not included; Bézier extremes, not the
  // control points), as single precision. Text: the point where its baseline
  // starts. Art without geometry (a path of no anchors, an empty group) gives
  // the rectangle 0, 0, 0, 0 and kNoErr.
  HostErr (*GetArtBounds)(AIArtHandle art, AIRealRect* bounds);
  // The layer that holds the art (for a layer's group, that layer).
  HostErr (*GetArtLayer)(AIArtHandle art, AILayerHandle* layer);
  // The group or compound path holding the art; the layer's group for art at
  // a layer's top level; null (with kNoErr) for a layer's group.
  HostErr (*GetArtParent)(AIArtHandle art, AIArtHandle* parent);
  // The bottom-most art inside a group, compound path or layer group; null
  // (with kNoErr) when it is empty or holds nothing (paths, text, images).
  HostErr (*GetArtFirstChild)(AIArtHandle art, AIArtHandle* child);
  // The art just above it in the same container; null (with kNoErr) for the
  // top-most and for a layer's group.
  HostErr (*GetArtSibling)(AIArtHandle art, AIArtHandle* sibling);
  // The group holding the layer's top-level art.
  HostErr (*GetLayerGroupArt)(AILayerHandle layer, AIArtHandle* group);
  // Whether the art is selected (art inside a selected group is selected too).
  HostErr (*GetArtSelected)(AIArtHandle art, HostBool* selected);
  // Makes art of `type` (kAIPathArt, kAIGroupArt or kAICompoundPathArt; the
  // host cannot make text or images: kBadParameterErr) at `placement`
  // relative to `anchor` (ignored for kAIPlaceAboveAll and kAIPlaceBelowAll,
  // which place it at the current layer's top level). A new path has no
  // anchors, is open, unselected, not a guide, with no fill and a 1-point
  // black (gray 1) stroke; a new group or compound path is empty. Only paths
  // go inside a compound path (kBadParameterErr). Answers kLayerLockedErr,
  // making nothing, when the target layer is locked or hidden, and
  // kBadParameterErr when there is no current layer for the "All" placements.
  HostErr (*NewArt)(int16_t type, int16_t placement, AIArtHandle anchor, AIArtHandle* art);
  // Removes the art with everything inside it; their handles die. A layer's
  // group answers kBadParameterErr (delete the layer instead).
  HostErr (*DisposeArt)(AIArtHandle art);
};
