// A layer's title as the system's multibyte text, whichever form the build's
// layer interface hands it in: host Unicode strings in the CS2 cutting build,
// length-prefixed strings (at most 255 bytes) in the others. Titles are a few
// dozen bytes; nothing here keeps state.
#pragma once

#include <cstddef>

#include "platform/sdk/ai_types.h"

// Room for any title the host hands out whole, so that a rule over the whole
// title (the marks-layer rule) never sees a cut one.
constexpr size_t kLayerTitleCapacity = 1024;

// Copies the title (at most capacity - 1 bytes, cut on a character boundary)
// and answers 1; answers 0 with an empty text when the host fails.
int readLayerTitle(AILayerHandle layer, char* title, size_t capacity);
