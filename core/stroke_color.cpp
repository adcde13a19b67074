// The one conversion from a host paint to a stroke colour. Components travel
// as the host's single-precision values; rounding to whole values is left to
// whoever compares colours.
#include "core/stroke_color.h"

#include "host/build_config.h"
#include "host/suites.h"

namespace {

// Only the kind and the four inks are set; the red, green and blue fields keep the zeros
// paintToStrokeColor starts from.
void setFourColor(StrokeColor* color, AIReal cyan, AIReal magenta, AIReal yellow, AIReal black) {
  color->kind = kStrokeFourColor;
  color->cyan = cyan;
  color->magenta = magenta;
  color->yellow = yellow;
  color->black = black;
}

void setThreeColor(StrokeColor* color, AIReal red, AIReal green, AIReal blue) {
  color->kind = kStrokeThreeColor;
  color->red = red;
  color->green = green;
  color->blue = blue;
}

// Host 8 keeps its assignment list in RGB only.
int fourColorAsRgb(StrokeColor* color, AIReal cyan, AIReal magenta, AIReal yellow, AIReal black) {
  const AIReal cmyk[4] = {cyan, magenta, yellow, black};
  AIReal rgb[3] = {0, 0, 0};
  // A missing colour-conversion suite or a failed conversion answers 0 before any component is
  // written, leaving the paint's kind and zeros.
  if (sAIColorConversion == nullptr || sAIColorConversion->ConvertCMYKToRGB(cmyk, rgb) != kNoErr) return 0;
  setThreeColor(color, rgb[0], rgb[1], rgb[2]);
  return 1;
}

bool allRgb() { return build().host == HostVersion::V8; }

}  // namespace

int paintToStrokeColor(const AIPaint& paint, bool rgbDocument, StrokeColor* color) {
  *color = StrokeColor{};
  color->kind = paint.kind;
  switch (paint.kind) {
    case kAIFourColorPaint:
      if (allRgb()) return fourColorAsRgb(color, paint.cyan, paint.magenta, paint.yellow, paint.black);
      setFourColor(color, paint.cyan, paint.magenta, paint.yellow, paint.black);
      return 1;
    case kAIThreeColorPaint:
      setThreeColor(color, paint.red, paint.green, paint.blue);
      return 1;
    case kAIGrayPaint: {
      if (allRgb() || rgbDocument) {
        // Gray counts ink, so gray 0.25 becomes light 0.75 in each of red, green and blue.
        AIReal light = 1.0f - paint.gray;
        setThreeColor(color, light, light, light);
      } else {
        setFourColor(color, 0, 0, 0, paint.gray);
      }
      return 1;
    }
    case kAICustomPaint: {
      AICustomColor definition{};
      // The tint is not read; only the definition's components are used.
      if (sAICustomColor == nullptr || sAICustomColor->GetCustomColor(paint.custom, &definition) != kNoErr) return 0;
      if (definition.kind == kAICustomFourColor) {
        if (allRgb()) {
          return fourColorAsRgb(color, definition.cyan, definition.magenta, definition.yellow, definition.black);
        }
        setFourColor(color, definition.cyan, definition.magenta, definition.yellow, definition.black);
      } else if (definition.kind == kAICustomThreeColor) {
        setThreeColor(color, definition.red, definition.green, definition.blue);
      }
      return 1;
    }
    // Pattern, gradient and other paints keep their kind with zero components.
    default:
      return 1;
  }
}
