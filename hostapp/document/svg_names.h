// Namespaces and the project's own attribute names in SVG files. Do not
// change: stored in files. Attributes of the project's namespace carry what
// SVG cannot say: selection, guides, exact paints and document settings.
#pragma once

namespace doc {

inline constexpr const char* kSvgNs = "http://www.w3.org/2000/svg";
inline constexpr const char* kXlinkNs = "http://www.w3.org/1999/xlink";
inline constexpr const char* kInkscapeNs = "http://www.inkscape.org/namespaces/inkscape";
inline constexpr const char* kSodipodiNs = "http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd";
inline constexpr const char* kOrvantaNs = "https://orvanta.example/ns";

// Local names in the project's namespace.
namespace orv {
// On the root svg.
inline constexpr const char* kColorModel = "color-model";      // "rgb" | "cmyk"
inline constexpr const char* kRulerOrigin = "ruler-origin";    // "x y", points, y up
inline constexpr const char* kCurrentLayer = "current-layer";  // a layer's title
// On any element.
inline constexpr const char* kSelected = "selected";           // "1"
// On a path.
inline constexpr const char* kGuide = "guide";                 // "1"
inline constexpr const char* kCompound = "compound";           // "1": a compound path even with one subpath
inline constexpr const char* kCorners = "corners";             // '0'/'1' per anchor, subpaths split by spaces
inline constexpr const char* kEnds = "ends";                   // "ix iy ox oy" per subpath, split by ';':
                                                               // an open path's outer handles, which d cannot hold
// On an image.
inline constexpr const char* kBounds = "bounds";               // "left bottom right top", points, y up
// Paints, each for "fill-" and "stroke-" ("stroke-cmyk"); they override the
// SVG paint, the last listed winning: rgb, gray, cmyk, paint, custom.
inline constexpr const char* kRgb = "rgb";                     // "r g b", 0..1: exact where #rrggbb rounds
inline constexpr const char* kGray = "gray";                   // ink 0..1, 1 = black
inline constexpr const char* kCmyk = "cmyk";                   // "c m y k", 0..1
inline constexpr const char* kPaintKind = "paint";             // "pattern" | "gradient"
inline constexpr const char* kCustom = "custom";               // the custom colour's name
inline constexpr const char* kCustomKind = "custom-kind";      // "cmyk" | "rgb"
inline constexpr const char* kCustomValues = "custom-values";  // "c m y k" or "r g b", 0..1
inline constexpr const char* kTint = "tint";                   // 0..1, 0 = full colour
}  // namespace orv

}  // namespace doc
