// The colour a paint shows as in a saved document, for viewers and for
// printing marks. Naive conversions: exact for black, white and the
// primaries, which is what marks and cut lines use.
#include "hostapp/document/paint.h"

namespace doc {

namespace {

Rgb fromCmyk(const Cmyk& c) { return {(1 - c.c) * (1 - c.k), (1 - c.m) * (1 - c.k), (1 - c.y) * (1 - c.k)}; }

}  // namespace

Rgb displayRgb(const Paint& paint) {
  switch (paint.kind) {
    case PaintKind::None: return {0, 0, 0};
    case PaintKind::Gray: return {1 - paint.gray, 1 - paint.gray, 1 - paint.gray};
    case PaintKind::FourColor: return fromCmyk(paint.cmyk);
    case PaintKind::ThreeColor: return paint.rgb;
    case PaintKind::Custom: {
      const Rgb full = paint.custom.kind == CustomKind::FourColor ? fromCmyk(paint.cmyk) : paint.rgb;
      const double t = paint.tint;
      return {full.r + (1 - full.r) * t, full.g + (1 - full.g) * t, full.b + (1 - full.b) * t};
    }
    case PaintKind::Pattern:
    case PaintKind::Gradient: return {0.5, 0.5, 0.5};
  }
  return {0, 0, 0};
}

}  // namespace doc
