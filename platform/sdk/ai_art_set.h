// Lists of art the plug-in makes, fills from the document and intersects.
// Every filling walks the document in one order: layers in host order (the
// first layer first), inside a layer bottom-most art first, a group or
// compound path just before its contents (depth first), so that paths inside
// groups and compound paths are listed as paths of their own. The plug-in owns
// each set from NewArtSet to DisposeArtSet; the host counts the sets alive.
// One table serves versions 5 and 6.
#pragma once

#include "platform/sdk/ai_types.h"

#define kAIArtSetSuite "AI Art Set Suite"

// Which art MatchingArtSet takes.
constexpr int32_t kAIMatchAll = 0;
constexpr int32_t kAIMatchSelected = 1;  // only selected art (inside a selected group counts)

struct AIArtSetSuite {
  // A new, empty set.
  HostErr (*NewArtSet)(AIArtSet* set);
  // Frees the set and sets *set to null. The art in it is not touched.
  HostErr (*DisposeArtSet)(AIArtSet* set);
  HostErr (*CountArtSet)(AIArtSet set, int32_t* count);
  // The art at `index`, 0 to count - 1; kBadParameterErr outside.
  HostErr (*IndexArtSet)(AIArtSet set, int32_t index, AIArtHandle* art);
  // Replaces the set's contents by the document's art of `type` (kAIAnyArt
  // for every kind; a layer's group never matches) taken by `match`, in the
  // walking order above. Hidden and locked layers and guides are included.
  HostErr (*MatchingArtSet)(int16_t type, int32_t match, AIArtSet set);
  // Replaces the set's contents by the layer's group, then every art of the
  // layer in the walking order above.
  HostErr (*LayerArtSet)(AILayerHandle layer, AIArtSet set);
  // Replaces result's contents by the art that is in both first and second,
  // in first's order (once per time it stands in first). result may be first
  // or second. Linear in the sizes of the two sets.
  HostErr (*IntersectArtSet)(AIArtSet first, AIArtSet second, AIArtSet result);
};
