// The layers of the open document, first (top of the stack) to last, the
// current layer that new art goes to, and each layer's title, visibility and
// lock. Titles: versions 7 and 9 hand them as length-prefixed strings (a
// length byte, at most 255 bytes of UTF-8, cut on a character boundary);
// version 11 as host Unicode strings. Each version fills its own pair of
// title members and leaves the other pair null.
#pragma once

#include "platform/sdk/ai_types.h"

#define kAILayerSuite "AI Layer Suite"

struct AILayerSuite {
  HostErr (*CountLayers)(int32_t* count);
  // index 0 is the first layer; kBadParameterErr outside 0 to count - 1.
  HostErr (*GetNthLayer)(int32_t index, AILayerHandle* layer);
  // Null (with kNoErr) when the document has no layer.
  HostErr (*GetFirstLayer)(AILayerHandle* layer);
  // The layer after `layer`; null (with kNoErr) after the last.
  HostErr (*GetNextLayer)(AILayerHandle layer, AILayerHandle* next);
  // Null (with kNoErr) when the document has no layer.
  HostErr (*GetCurrentLayer)(AILayerHandle* layer);
  // Any layer may be made current, a locked or hidden one too, unless a test
  // has the host refuse it: then kCurrentLayerRefusedErr and nothing changes.
  HostErr (*SetCurrentLayer)(AILayerHandle layer);

  // Versions 7 and 9: title holds 256 bytes.
  HostErr (*GetLayerTitle)(AILayerHandle layer, uint8_t* title);
  HostErr (*SetLayerTitle)(AILayerHandle layer, const uint8_t* title);
  // Version 11: at most capacity - 1 units and a NUL (a surrogate pair is
  // never split); capacity >= 1.
  HostErr (*GetLayerTitleUnicode)(AILayerHandle layer, HostUnichar* title, int32_t capacity);
  HostErr (*SetLayerTitleUnicode)(AILayerHandle layer, const HostUnichar* title);

  HostErr (*GetLayerVisible)(AILayerHandle layer, HostBool* visible);
  HostErr (*SetLayerVisible)(AILayerHandle layer, HostBool visible);
  // Editable is the opposite of locked: no new art goes on a locked layer.
  HostErr (*GetLayerEditable)(AILayerHandle layer, HostBool* editable);
  HostErr (*SetLayerEditable)(AILayerHandle layer, HostBool editable);

  // A new, empty, visible and editable layer titled "Layer <n>" (n the layer
  // count after it), placed above (kAIPlaceAbove) or below (kAIPlaceBelow)
  // `relative`; at the top when relative is null. The new layer becomes the
  // current layer.
  HostErr (*InsertLayer)(AILayerHandle relative, int16_t placement, AILayerHandle* layer);
  // Deletes the layer with all its art (their handles die). The current
  // layer, when deleted, passes to the layer that took its place, or to the
  // one above when it was the last; deleting the only layer leaves none.
  HostErr (*DeleteLayer)(AILayerHandle layer);
};
