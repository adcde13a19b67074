// Lengths with units and the page's viewport: how many points one SVG user
// unit is, so that 1 mm in the file is 1 mm in the document (px = 1/96 in,
// pt = 1/72 in; a file that counts 72 px to the inch passes its own px
// size). Also the viewBox and preserveAspectRatio mapping, used for the
// root element and for nested svg elements.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hostapp/document/affine.h"

namespace doc {

// Points per px (and per user unit before any viewBox): CSS's 96 px to the
// inch, which SVG files hold to; Illustrator's files count 72 to the inch.
inline constexpr double kPtPerPx = 0.75;
inline constexpr double kPtPerPxIllustrator = 1;

// Points per unit: "px", "pt", "pc", "mm", "cm", "in", "em", "ex" and "" (px).
// Answers 0 for an unknown unit.
bool pointsPerUnit(std::string_view unit, double* pt, double ptPerPx = kPtPerPx);

// A length in user units (1 user unit = 1 px before any viewBox); a
// percentage is of percentBase. Answers 0, *out unchanged, when malformed
// or absurd.
bool parseLength(std::string_view text, double percentBase, double* out, double ptPerPx = kPtPerPx);

struct ViewBox {
  double x = 0, y = 0, w = 0, h = 0;  // user units
};
// Four numbers with w > 0 and h > 0.
bool parseViewBox(std::string_view text, ViewBox* out);
// User units to the viewport (vpW x vpH, any unit, y down) as
// preserveAspectRatio says (default "xMidYMid meet"; malformed = default).
Affine viewBoxTransform(const ViewBox& vb, double vpW, double vpH, std::string_view preserveAspectRatio);
// What a new viewport (a nested <svg>, a <symbol> placed by <use>) does to
// its contents: its viewBox onto the vpW x vpH it is given, or nothing when
// it has no valid viewBox. *vpW and *vpH become what 100 % is inside, in
// its own user units: the viewBox's size, else left as given.
Affine viewportTransform(std::string_view viewBox, std::string_view preserveAspectRatio, double* vpW, double* vpH);

struct Page {
  double widthPt = 612, heightPt = 792;  // page size, points
  Affine userToPage;                     // user units (y down) to points with y up
  double viewportW = 816, viewportH = 1056;  // user units that 100 % stands for
  double ptPerPx = kPtPerPx;                 // points per px in this file
};
// From the root svg's width, height, viewBox and preserveAspectRatio (each
// may be empty when absent). Without width and height the viewBox counts in
// px; without either the page is US Letter. A malformed value is ignored
// with a line added to *warnings.
Page pageFromRoot(std::string_view width, std::string_view height, std::string_view viewBox,
                  std::string_view preserveAspectRatio, std::vector<std::string>* warnings,
                  double ptPerPx = kPtPerPx);

}  // namespace doc
