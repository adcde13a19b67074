// A path's stroke colour in the host's terms, as both the layer/colour
// assignment list and the collection of cut objects see it: one conversion
// from the host's paint, so that the colour a path is listed under is the
// colour it is looked up by when it is cut.
#pragma once

#include <cstdint>

#include "platform/sdk/ai_path_style.h"

constexpr int16_t kStrokeFourColor = 1;   // cyan, magenta, yellow, black are meaningful
constexpr int16_t kStrokeThreeColor = 5;  // red, green, blue are meaningful

struct StrokeColor {
  float red, green, blue;              // light 0..1, three-colour only
  float cyan, magenta, yellow, black;  // ink 0..1, four-colour only
  int16_t kind;  // kStrokeFourColor, kStrokeThreeColor, or another host paint kind (no components)
};

// Converts a stroke paint. Gray becomes three-colour 1 - gray in an RGB
// document, else four-colour black = gray; a custom colour counts by its
// definition, its tint ignored; pattern, gradient and the like keep their
// kind without components. The host 8 build lists every colour as RGB: four-
// colour paints and definitions go through the host's colour conversion and
// gray is always 1 - gray. Answers 1; answers 0 when a host call failed, and
// the colour then has the paint's kind and no components.
int paintToStrokeColor(const AIPaint& paint, bool rgbDocument, StrokeColor* color);
