// Custom colours: named colours a paint refers to by handle (AIPaint::custom),
// each defined in four colours (CMYK) or three (RGB). A paint's tint is
// applied on top and is not part of the definition. One table serves versions
// 4, 5 and 6.
#pragma once

#include "platform/sdk/ai_types.h"

#define kAICustomColorSuite "AI Custom Color Suite"

// Definition kinds (AICustomColor::kind).
constexpr int16_t kAICustomFourColor = 0;
constexpr int16_t kAICustomThreeColor = 1;

struct AICustomColor {
  int16_t kind;                         // kAICustom...
  AIReal cyan, magenta, yellow, black;  // four-colour: ink 0 to 1; else 0
  AIReal red, green, blue;              // three-colour: light 0 to 1; else 0
};

struct AICustomColorSuite {
  HostErr (*GetCustomColor)(AICustomColorHandle color, AICustomColor* definition);
  // The name, UTF-8, at most capacity - 1 bytes cut on a character boundary,
  // and a NUL; capacity >= 1.
  HostErr (*GetCustomColorName)(AICustomColorHandle color, char* name, int32_t capacity);
  // The colour of that name and definition (the same handle for the same
  // name and definition). An unknown kind answers kBadParameterErr.
  HostErr (*NewCustomColor)(const char* name, const AICustomColor* definition, AICustomColorHandle* color);
};
