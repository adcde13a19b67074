// The selected art of the open document by kind, as the registration-mark
// plug-in asks for the one selected rectangle. Art inside a selected group or
// compound path is selected too, so a selected group's paths match as paths.
// One table serves versions 2 to 5.
#pragma once

#include "platform/sdk/ai_types.h"

#define kAIMatchingArtSuite "AI Matching Art Suite"

struct AIMatchingArtSuite {
  // *count := how many selected art of `type` (kAIAnyArt: every kind; a
  // layer's group never matches) the document holds; the first
  // min(count, capacity) of them, in the AI Art Set Suite's walking order, go
  // to arts. arts may be null when capacity is 0.
  HostErr (*GetSelectedArt)(int16_t type, AIArtHandle* arts, int32_t capacity, int32_t* count);
};
