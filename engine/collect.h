// The collection of the document's cuttable paths into the collected set:
// which paths count (selection, layers, colours, guides, the marks layer),
// their segments and bounds, and the weed-border frame added after them.
// Documents hold up to ~10^5 paths; the object array grows once per layer.
#pragma once

#include <cstdint>

#include "engine/cut_objects.h"
#include "platform/sdk/ai_types.h"

struct CutSettings;

// Frees the previous collected set and fills it anew from the document.
// Answers 1 when at least one object was collected; 0 leaves the set empty
// (nothing to cut, or a host call or an allocation failed).
int createCutObjects(const CutSettings* settings);
// With the weed border on and at least one object, appends the frame object.
int addFrameObject(const CutSettings* settings);
// Widens the collected set's outputArea to take in the frame that
// addFrameObject would add (nothing without one), so that what is measured
// before the frame is there measures the plot as it will be. Answers 1.
int widenOutputAreaForFrame(const CutSettings* settings);
// Reads the path's segments into the object; answers 0 or the host's error.
HostErr readPathSegments(CutObject* object, AIArtHandle path);
int32_t countLayers();
// Layer n's title as a length-prefixed string (256 bytes); 0 when the host fails.
int getLayerTitle(int32_t layer, unsigned char* title);
