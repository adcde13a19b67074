// Art styles: the look of a piece of art, of which the plug-ins read the paint
// attributes (fill and stroke with their paints), in the AI Path Style
// Suite's record. Only paths and compound paths (and the paths inside one)
// have a style; groups, text and placed images have none. Hosts 9, 10 and CS2
// serve this suite (versions 2, 3 and 4, one table); host 8 has none, and its
// plug-ins read paint through the AI Path Style Suite.
#pragma once

#include "platform/sdk/ai_path_style.h"

#define kAIArtStyleSuite "AI Art Style Suite"

// A style, valid as long as its art lives.
typedef struct AIArtStyleOpaque* AIArtStyleHandle;

struct AIArtStyleSuite {
  // The art's style, or null with kNoErr for art that has none.
  HostErr (*GetArtStyle)(AIArtHandle art, AIArtStyleHandle* style);
  // The style's fill and stroke, exactly as GetPathStyle gives them.
  HostErr (*GetPaintAttributes)(AIArtStyleHandle style, AIPathStyle* paint);
};
