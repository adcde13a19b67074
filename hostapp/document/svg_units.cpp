// Units, viewBox mapping and the page size of an SVG document. Points per
// unit are exact ratios of the inch (72 pt, 96 px, 25.4 mm).
#include "hostapp/document/svg_units.h"

#include <algorithm>
#include <cmath>

#include "hostapp/document/svg_limits.h"
#include "hostapp/document/svg_number.h"

namespace doc {

namespace {

// US Letter in points: the page size, and the 100 % base, when the root has no valid viewBox.
constexpr double kLetterW = 612, kLetterH = 792;

struct Unit {
  std::string_view name;
  double pt;  // points per unit; 0: one px
};
// CSS absolute units; em and ex as the 16 px default font has them.
constexpr Unit kUnits[] = {{"", 0},           {"px", 0},           {"pt", 1},  {"pc", 12},
                           {"mm", 72.0 / 25.4}, {"cm", 72.0 / 2.54}, {"in", 72}, {"em", 12},
                           {"ex", 6}};

// Splits "12.5mm" into number and unit; answers 0 when there is no number.
bool splitLength(std::string_view text, double* value, std::string_view* unit) {
  // The unit is everything after the number, with trailing white trimmed, so "12 mm" yields the
  // unit " mm", which no table entry matches.
  std::size_t pos = 0;
  skipWhite(text, &pos);
  if (scanNumber(text, &pos, value) != NumberScan::Ok) return false;
  std::size_t end = text.size();
  while (end > pos && isSvgWhite(text[end - 1])) --end;
  *unit = text.substr(pos, end - pos);
  return true;
}

// Unlike parseLength, this answers points: a percentage is of percentBasePt, which is already in
// points, and any other unit is scaled by its points per unit, with px scaled by ptPerPx.
bool lengthInPoints(std::string_view text, double percentBasePt, double ptPerPx, double* out) {
  double v;
  std::string_view unit;
  if (!splitLength(text, &v, &unit)) return false;
  double pt;
  if (unit == "%") {
    pt = v / 100 * percentBasePt;
  } else {
    double per;
    if (!pointsPerUnit(unit, &per, ptPerPx)) return false;
    pt = v * per;
  }
  *out = pt;
  return true;
}

}  // namespace

// The entries with pt 0 ("" and "px") answer ptPerPx, so px follows the file's inch, while em and
// ex stay 12 and 6 points whatever ptPerPx is.
bool pointsPerUnit(std::string_view unit, double* pt, double ptPerPx) {
  for (const Unit& u : kUnits)
    if (u.name == unit) {
      *pt = u.pt > 0 ? u.pt : ptPerPx;
      return true;
    }
  return false;
}

// The result is in px-sized user units, found as points per unit divided by ptPerPx: "1in" with
// 0.75 gives 72 / 0.75 = 96, and with 1 gives 72.
bool parseLength(std::string_view text, double percentBase, double* out, double ptPerPx) {
  double v;
  std::string_view unit;
  if (!splitLength(text, &v, &unit)) return false;
  if (unit.empty() || unit == "px") {
    *out = v;
    return true;
  }
  if (unit == "%") {
    *out = v / 100 * percentBase;
    return true;
  }
  double per;
  if (!pointsPerUnit(unit, &per, ptPerPx)) return false;
  *out = v * (per / ptPerPx);
  return true;
}

bool parseViewBox(std::string_view text, ViewBox* out) {
  std::vector<double> v;
  if (!parseNumberList(text, &v) || v.size() != 4 || !(v[2] > 0) || !(v[3] > 0)) return false;
  *out = {v[0], v[1], v[2], v[3]};
  return true;
}

Affine viewBoxTransform(const ViewBox& vb, double vpW, double vpH, std::string_view par) {
  std::vector<std::string_view> words;
  for (std::size_t pos = 0; pos < par.size();) {
    skipWhite(par, &pos);
    const std::size_t start = pos;
    while (pos < par.size() && !isSvgWhite(par[pos])) ++pos;
    if (pos > start) words.push_back(par.substr(start, pos - start));
  }
  // A leading "defer" is dropped; the first remaining word is then the alignment, and a second
  // word "slice" makes the content cover the viewport instead of fitting inside it.
  if (!words.empty() && words.front() == "defer") words.erase(words.begin());
  std::string_view align = words.empty() ? "xMidYMid" : words[0];
  const bool slice = words.size() > 1 && words[1] == "slice";
  double sx = vpW / vb.w, sy = vpH / vb.h;
  double ax = 0.5, ay = 0.5;
  if (align == "none") {
    ax = ay = 0;
  } else {
    // Only an eight-letter word shaped like xMinYMax is read; any other word keeps the mid
    // alignment but still scales uniformly.
    if (align.size() == 8 && align[0] == 'x' && align[4] == 'Y') {
      const std::string_view x = align.substr(1, 3), y = align.substr(5, 3);
      ax = x == "Min" ? 0 : x == "Max" ? 1 : 0.5;
      ay = y == "Min" ? 0 : y == "Max" ? 1 : 0.5;
    }
    // For example, viewBox 0 0 100 50 into a 200 x 200 viewport gives sx 2 and sy 4; meet takes 2
    // for both, slice takes 4.
    sx = sy = slice ? std::max(sx, sy) : std::min(sx, sy);
  }
  // The alignment fraction shares out the leftover space: with meet above, ty = (200 - 50 * 2) *
  // 0.5 = 50, which centres the content vertically; with none, ax and ay are 0 and only the
  // viewBox origin is shifted.
  const double tx = -vb.x * sx + (vpW - vb.w * sx) * ax;
  const double ty = -vb.y * sy + (vpH - vb.h * sy) * ay;
  return {sx, 0, 0, sy, tx, ty};
}

Affine viewportTransform(std::string_view viewBox, std::string_view preserveAspectRatio, double* vpW, double* vpH) {
  ViewBox vb;
  if (!parseViewBox(viewBox, &vb)) return Affine();
  const Affine m = viewBoxTransform(vb, *vpW, *vpH, preserveAspectRatio);
  *vpW = vb.w;
  *vpH = vb.h;
  return m;
}

Page pageFromRoot(std::string_view width, std::string_view height, std::string_view viewBox,
                  std::string_view preserveAspectRatio, std::vector<std::string>* warnings, double ptPerPx) {
  ViewBox vb;
  bool haveVb = false;
  if (!viewBox.empty()) {
    haveVb = parseViewBox(viewBox, &vb);
    if (!haveVb) warnings->push_back("viewBox \"" + std::string(viewBox) + "\" is not four numbers with a positive size; ignored");
  }
  // What 100 % of the page is: the viewBox in px, else US Letter.
  const double baseW = haveVb ? vb.w * ptPerPx : kLetterW, baseH = haveVb ? vb.h * ptPerPx : kLetterH;
  // An absent value fails quietly; a present one that is not a positive length, or is too large,
  // fails with a warning, so the caller falls back.
  auto dimension = [&](std::string_view text, const char* name, double base, double* out) {
    if (text.empty()) return false;
    double pt;
    if (lengthInPoints(text, base, ptPerPx, &pt) && pt > 0) {
      // Within what a number in a file may be, so that the page written
      // back in points reads as it was read.
      if (pt <= kMaxMagnitude) {
        *out = pt;
        return true;
      }
      warnings->push_back(std::string(name) + " \"" + std::string(text) +
                          "\" is a page of more than 10^9 points; ignored");
      return false;
    }
    warnings->push_back(std::string(name) + " \"" + std::string(text) + "\" is not a positive length; ignored");
    return false;
  };
  double w = 0, h = 0;
  const bool haveW = dimension(width, "width", baseW, &w), haveH = dimension(height, "height", baseH, &h);
  if (!haveW && !haveH) {
    w = baseW;
    h = baseH;
  } else if (!haveW) {
    // With one side given, the other follows the viewBox's proportions: viewBox 0 0 200 100 with
    // width 100 gives height 50. Without a viewBox, the missing side is Letter's.
    w = haveVb ? h * vb.w / vb.h : baseW;
  } else if (!haveH) {
    h = haveVb ? w * vb.h / vb.w : baseH;
  }
  if (!(w > 0 && h > 0 && w <= kMaxMagnitude && h <= kMaxMagnitude)) {
    // One side given, the other from a viewBox of extreme proportions.
    warnings->push_back("the viewBox's proportions make a page of no size or of more than 10^9 points; its size is "
                        "taken as the viewBox's");
    w = baseW;
    h = baseH;
  }
  Page page;
  page.widthPt = w;
  page.heightPt = h;
  // Without a viewBox, user units are px and scale by ptPerPx; with one, the viewBox is fitted
  // onto the page in points.
  const Affine toPoints = haveVb ? viewBoxTransform(vb, w, h, preserveAspectRatio) : Affine::scale(ptPerPx, ptPerPx);
  // Then y is flipped about the page height, y' = h - y, so that points count up from the bottom.
  page.userToPage = Affine{1, 0, 0, -1, 0, h} * toPoints;
  // Without a viewBox, 100 % is the page converted back to px: Letter with 0.75 gives 612 / 0.75 =
  // 816 by 1056.
  page.viewportW = haveVb ? vb.w : w / ptPerPx;
  page.viewportH = haveVb ? vb.h : h / ptPerPx;
  page.ptPerPx = ptPerPx;
  return page;
}

}  // namespace doc
