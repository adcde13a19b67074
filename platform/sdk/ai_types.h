// Types every document suite shares: the host's real numbers, points,
// rectangles and Bézier segments, the opaque handles of art, layers and art
// sets, the kinds of art, where new art goes, and the document suites' own
// error codes. Coordinates are points (1/72 inch) with y growing UPWARDS,
// counted from the document's ruler origin (AI Document Suite): moving the
// origin moves no art but changes every coordinate the suites hand out or
// take. With the origin at the page's bottom-left corner (every document
// until someone moves it) they are page coordinates. Rule of every document suite: on failure a handle out-parameter is
// set to null and every other out-parameter is left unchanged, unless the
// function says otherwise.
#pragma once

#include "platform/sdk/host_types.h"

typedef float AIReal;  // the host's real number: single precision

struct AIRealPoint {
  AIReal x, y;  // points; y up
};

// The host's rectangle order. top >= bottom for a rectangle that is not empty.
struct AIRealRect {
  AIReal left, top, right, bottom;  // points; y up
};

// One cubic Bézier: from p0 with control points p1 and p2 to p3. A straight
// segment has p1 == p0 and p2 == p3.
struct AIRealBezier {
  AIRealPoint p0, p1, p2, p3;  // points; y up
};

// Art: a path, group, compound path, text or placed image of the open
// document, or the group a layer keeps its art in. A handle stays valid until
// its art is disposed of (with everything inside it), its layer is deleted or
// another document is opened; a dead handle answers kBadParameterErr.
typedef struct AIArtOpaque* AIArtHandle;
// A layer of the open document; valid until the layer is deleted or another
// document is opened.
typedef struct AILayerOpaque* AILayerHandle;
// A list of art made by the plug-in (AI Art Set Suite), which owns it until it
// disposes of it.
typedef struct AIArtSetOpaque* AIArtSet;
// A named custom colour (a swatch); valid as long as the host lives.
typedef struct AICustomColorOpaque* AICustomColorHandle;

// Kinds of art (AI Art Suite's GetArtType; a kind to match or create).
constexpr int16_t kAIAnyArt = -1;          // matching only: every kind
constexpr int16_t kAIUnknownArt = 0;
constexpr int16_t kAIGroupArt = 1;         // also each layer's own group
constexpr int16_t kAIPathArt = 2;
constexpr int16_t kAICompoundPathArt = 3;  // holds paths only
constexpr int16_t kAITextArt = 4;          // a text frame (CS2) or text object (hosts 8 to 10)
constexpr int16_t kAIPlacedArt = 5;        // a placed image

// Where new art goes relative to the anchor art (AI Art Suite's NewArt).
// "Above" is in stacking order: drawn later, in front.
constexpr int16_t kAIPlaceAbove = 1;          // just above the anchor, beside it in its container
constexpr int16_t kAIPlaceBelow = 2;          // just below the anchor
constexpr int16_t kAIPlaceInsideOnTop = 3;    // inside the anchor (a group, compound path or layer group), on top
constexpr int16_t kAIPlaceInsideOnBottom = 4; // inside the anchor, at the bottom
constexpr int16_t kAIPlaceAboveAll = 5;       // on top of the current layer's art; no anchor
constexpr int16_t kAIPlaceBelowAll = 6;       // under the current layer's art; no anchor

// Errors of the document suites.
constexpr HostErr kNoDocumentErr = fourCharCode("DOC?");          // no document is open
constexpr HostErr kWrongArtTypeErr = fourCharCode("TYP!");        // the call does not take art of that kind
constexpr HostErr kLayerLockedErr = fourCharCode("LCK!");         // new art on a locked or hidden layer
constexpr HostErr kCurrentLayerRefusedErr = fourCharCode("CUR!"); // the host would not make that layer current
