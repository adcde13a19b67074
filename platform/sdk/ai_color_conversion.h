// Colour conversion between the host's colour spaces. The host converts CMYK
// to RGB by the plain ink rule, with each input first clamped to 0..1:
//   red = (1 - cyan) x (1 - black), green = (1 - magenta) x (1 - black),
//   blue = (1 - yellow) x (1 - black).
// Exact for white, black and the primaries; no colour profile is involved.
// One table serves versions 5, 6 and 7.
#pragma once

#include "platform/sdk/ai_types.h"

#define kAIColorConversionSuite "AI Color Conversion Suite"

struct AIColorConversionSuite {
  // cmyk: cyan, magenta, yellow, black, ink 0 to 1. rgb: red, green, blue,
  // light 0 to 1.
  HostErr (*ConvertCMYKToRGB)(const AIReal cmyk[4], AIReal rgb[3]);
};
