// Paints a fill or a stroke can carry, as the host models them: gray, four- and
// three-colour process colours, named custom colours with their definition and
// tint, and pattern or gradient (kind only: nothing here draws them). Plain
// values; the factory functions below are what the builder and reader use.
#pragma once

#include <string>

namespace doc {

struct Cmyk {
  double c = 0, m = 0, y = 0, k = 0;  // ink amounts, 0..1 (1 = full ink)
  bool operator==(const Cmyk&) const = default;
};

struct Rgb {
  double r = 0, g = 0, b = 0;  // light amounts, 0..1 (1 = full light; 1,1,1 = white)
  bool operator==(const Rgb&) const = default;
};

enum class PaintKind { None, Gray, FourColor, ThreeColor, Custom, Pattern, Gradient };
enum class CustomKind { FourColor, ThreeColor };

// A named swatch ("CutContour"). Its definition, in the kind's colour
// space, is held by the paint using it: Paint::cmyk or Paint::rgb.
struct CustomColor {
  std::string name;                          // UTF-8
  CustomKind kind = CustomKind::FourColor;   // whether Paint::cmyk or Paint::rgb defines it
  bool operator==(const CustomColor&) const = default;
};

// Only the members of `kind` are meaningful; the others stay at their zero
// values so that two equal paints compare equal.
struct Paint {
  PaintKind kind = PaintKind::None;
  double gray = 0;      // Gray: ink amount 0..1, 0 = white, 1 = black
  Cmyk cmyk;            // FourColor; Custom defined in four colours
  Rgb rgb;              // ThreeColor; Custom defined in three colours
  CustomColor custom;   // Custom: name and kind
  double tint = 0;      // Custom: 0 = the full colour .. 1 = none of it (white), as the host counts
  bool operator==(const Paint&) const = default;
};

inline Paint noPaint() { return {}; }
inline Paint gray(double ink) { Paint p; p.kind = PaintKind::Gray; p.gray = ink; return p; }
inline Paint cmyk(double c, double m, double y, double k) {
  Paint p; p.kind = PaintKind::FourColor; p.cmyk = {c, m, y, k}; return p;
}
inline Paint rgb(double r, double g, double b) { Paint p; p.kind = PaintKind::ThreeColor; p.rgb = {r, g, b}; return p; }
inline Paint customCmyk(std::string name, Cmyk def, double tint = 0) {
  Paint p; p.kind = PaintKind::Custom; p.custom.name = std::move(name); p.custom.kind = CustomKind::FourColor;
  p.cmyk = def; p.tint = tint; return p;
}
inline Paint customRgb(std::string name, Rgb def, double tint = 0) {
  Paint p; p.kind = PaintKind::Custom; p.custom.name = std::move(name); p.custom.kind = CustomKind::ThreeColor;
  p.rgb = def; p.tint = tint; return p;
}
inline Paint pattern() { Paint p; p.kind = PaintKind::Pattern; return p; }
inline Paint gradient() { Paint p; p.kind = PaintKind::Gradient; return p; }

// The screen colour a paint shows as: naive ink-to-light conversion, tint
// mixed toward white; pattern and gradient show mid gray, none black. For
// viewers and printers of saved files: the exact paint travels in the
// project's attributes.
Rgb displayRgb(const Paint& paint);

}  // namespace doc
