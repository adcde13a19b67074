// Groups. The stand-in's documents have no clipping groups, so the one
// question the suite answers is always no; it is served so that plug-ins
// that ask for it find it. One table serves versions 2 and 3.
#pragma once

#include "platform/sdk/ai_types.h"

#define kAIGroupSuite "AI Group Suite"

struct AIGroupSuite {
  // *clipped := 0 for a group or a layer's group; other art answers
  // kWrongArtTypeErr.
  HostErr (*GetGroupClipped)(AIArtHandle group, HostBool* clipped);
};
