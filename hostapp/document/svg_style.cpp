// Presentation properties: parsing values and applying them. Called for
// every element, so values are parsed from views without copies.
#include "hostapp/document/svg_style.h"

#include <cmath>

#include "hostapp/ascii_case.h"
#include "hostapp/document/svg_color.h"
#include "hostapp/document/svg_number.h"
#include "hostapp/document/svg_units.h"

namespace doc {

namespace {

using hostapp::sameIgnoringCase;

// "url(#id) rest" (the id quoted or not): *id without its '#', *rest what follows.
bool urlReference(std::string_view v, std::string_view* id, std::string_view* rest) {
  // v must begin with exactly "url(", so "URL(" or a space before the parenthesis fails. The id
  // runs only to the first ')' in v.
  const std::size_t close = v.find(')');
  if (v.substr(0, 4) != "url(" || close == std::string_view::npos) return false;
  std::string_view ref = trimWhite(v.substr(4, close - 4));
  // The first and last characters of a quoted reference are dropped, so url("#g1") gives ref
  // "#g1".
  if (ref.size() >= 2 && (ref.front() == '"' || ref.front() == '\'')) ref = ref.substr(1, ref.size() - 2);
  // Only a fragment of this document counts; "url(other.svg#g)" returns false and the paint reads
  // as invalid.
  if (ref.empty() || ref[0] != '#') return false;
  *id = ref.substr(1);
  *rest = v.substr(close + 1);
  return true;
}

// fill or stroke: none, currentColor, a colour, or url(#id) with an optional fallback.
Applied applyPaint(bool* on, Paint* paint, bool* current, std::string_view v, const StyleContext& ctx) {
  // Transparent paints as none does: no colour to choose the path by.
  if (v == "none" || sameIgnoringCase(v, "transparent")) {
    *on = false;
    *paint = noPaint();
    *current = false;
    return Applied::Ok;
  }
  // currentColor leaves *paint as it was. toPathStyle takes the colour from the final `color`, so
  // the order of the color and fill declarations does not matter.
  if (sameIgnoringCase(v, "currentColor")) {
    *on = true;
    *current = true;
    return Applied::Ok;
  }
  if (v.substr(0, 4) == "url(") {
    std::string_view id, rest;
    if (!urlReference(v, &id, &rest)) return Applied::Invalid;
    // Without a resolver every url() counts as Missing, so only a fallback can make it paint.
    const PaintTarget target = ctx.resolve ? ctx.resolve(id) : PaintTarget::Missing;
    // Marker, Missing and NotAPaint targets all fall through to the fallback, so url(#someMarker)
    // is no paint at all.
    if (target == PaintTarget::Gradient || target == PaintTarget::Pattern) {
      *on = true;
      *paint = target == PaintTarget::Gradient ? gradient() : pattern();
      *current = false;
      return Applied::Ok;
    }
    const std::string_view fallback = trimWhite(rest);
    // "url(#gone)" with nothing after it gives MissingRef, while "url(#gone) none" recurses and
    // turns the paint off.
    if (fallback.empty()) return Applied::MissingRef;
    // The fallback may itself be a url(); each call works on the text after the first ')', which
    // is shorter, so the recursion ends.
    return applyPaint(on, paint, current, fallback, ctx);
  }
  Rgb c;
  // Any other text must parse as a colour. An unknown keyword returns Invalid and leaves all three
  // outputs untouched.
  if (!parseColor(v, &c)) return Applied::Invalid;
  *on = true;
  *paint = rgb(c.r, c.g, c.b);
  *current = false;
  return Applied::Ok;
}

// "none" or url(#id): *drawn tells whether id is a <marker>.
bool markerReference(std::string_view v, const StyleContext& ctx, bool* drawn) {
  // "none" is compared exactly. "None" goes on to urlReference and fails there.
  if (v == "none") {
    *drawn = false;
    return true;
  }
  std::string_view id, rest;
  // Unlike a paint, a marker reference takes no fallback: any non-white text after the ')' makes
  // the value invalid.
  if (!urlReference(v, &id, &rest) || !trimWhite(rest).empty()) return false;
  *drawn = ctx.resolve && ctx.resolve(id) == PaintTarget::Marker;
  return true;
}

bool nonNegativeLength(std::string_view v, const StyleContext& ctx, double* out) {
  double x;
  // A negative length is rejected, and *out is written only on success, so the property keeps its
  // old value.
  if (!parseLength(v, ctx.percentBase, &x, ctx.ptPerPx) || x < 0) return false;
  *out = x;
  return true;
}

Applied applyDash(ComputedStyle* s, std::string_view v, const StyleContext& ctx) {
  if (v == "none") {
    s->dash.clear();
    return Applied::Ok;
  }
  std::vector<double> dash;
  double sum = 0;
  std::size_t pos = 0;
  // Entries may be separated by commas, white space or both, so "5, 3 2" yields 5, 3, 2.
  while (pos < v.size()) {
    skipCommaWhite(v, &pos);
    std::size_t end = pos;
    while (end < v.size() && v[end] != ',' && !isSvgWhite(v[end])) ++end;
    // The loop stops at the first empty entry, such as after a trailing comma, instead of failing.
    if (end == pos) break;
    double x;
    // One bad or negative entry invalidates the whole list, so s->dash keeps its previous pattern.
    if (!nonNegativeLength(v.substr(pos, end - pos), ctx, &x)) return Applied::Invalid;
    dash.push_back(x);
    sum += x;
    pos = end;
  }
  // A value with no entries, for example "," on its own, is invalid rather than solid.
  if (dash.empty()) return Applied::Invalid;
  // For example, "0 0" sums to 0 and clears the list.
  if (sum == 0) dash.clear();  // all gaps of nothing: a solid line
  // An odd count is repeated once, so "5 3 2" becomes 5 3 2 5 3 2 and the entries alternate dash
  // and gap.
  if (dash.size() % 2) dash.insert(dash.end(), dash.begin(), dash.end());
  s->dash = std::move(dash);
  return Applied::Ok;
}

// Keyword lookup: index of v in the list, or -1.
template <std::size_t N>
int keyword(std::string_view v, const std::string_view (&words)[N]) {
  // The comparison is exact. Callers that want to ignore letter case use sameIgnoringCase instead.
  for (std::size_t i = 0; i < N; ++i)
    if (v == words[i]) return static_cast<int>(i);
  return -1;
}

// display: whether v is a value that shows the element (none aside). The
// keywords of CSS and of SVG 1.1 in any letter case, the two- and
// three-word forms (an outer and an inner display, list-item), and the
// keywords every property takes, which for display mean inline.
bool displayShows(std::string_view v) {
  // Any one of these single keywords shows the element, whatever its letter case.
  static constexpr std::string_view kSingle[] = {
      "inline", "block", "run-in", "flow", "flow-root", "table", "flex", "grid", "ruby", "list-item", "math",
      "contents", "inline-block", "inline-table", "inline-flex", "inline-grid", "table-row-group",
      "table-header-group", "table-footer-group", "table-row", "table-cell", "table-column-group", "table-column",
      "table-caption", "ruby-base", "ruby-text", "ruby-base-container", "ruby-text-container", "compact", "marker",
      "initial", "unset", "revert", "revert-layer"};
  for (std::string_view k : kSingle)
    if (sameIgnoringCase(v, k)) return true;
  static constexpr std::string_view kOuter[] = {"block", "inline", "run-in"};
  static constexpr std::string_view kInner[] = {"flow", "flow-root", "table", "flex", "grid", "ruby", "math"};
  auto among = [](std::string_view w, const auto& words) {
    for (std::string_view k : words)
      if (sameIgnoringCase(w, k)) return true;
    return false;
  };
  // Counts each class of word. Two of one class, such as "block inline", are rejected at the end.
  int outer = 0, inner = 0, listItem = 0, words = 0;
  bool innerFlow = true;  // list-item takes only a flow inner display
  for (std::size_t pos = 0; pos < v.size();) {
    while (pos < v.size() && isSvgWhite(v[pos])) ++pos;
    std::size_t end = pos;
    while (end < v.size() && !isSvgWhite(v[end])) ++end;
    if (end == pos) break;
    const std::string_view w = v.substr(pos, end - pos);
    pos = end;
    ++words;
    if (among(w, kOuter)) {
      ++outer;
    } else if (among(w, kInner)) {
      ++inner;
      // The last inner word sets innerFlow; if there are two inner words, the count check rejects
      // the value anyway.
      innerFlow = sameIgnoringCase(w, "flow") || sameIgnoringCase(w, "flow-root");
    } else if (sameIgnoringCase(w, "list-item")) {
      ++listItem;
    } else {
      // A word that is in no class ends the check at once, for example "inline foo".
      return false;
    }
  }
  // "inline list-item" passes (outer 1, list-item 1, innerFlow still true) and "list-item grid"
  // fails. A single word always fails here, because it was already tried in kSingle.
  return words >= 2 && outer <= 1 && inner <= 1 && listItem <= 1 && (listItem == 0 || innerFlow);
}

// Each name's position is the case number in applyProperty's switch: fill is 0 and overflow is 18.
// Inserting a name shifts every case after it.
constexpr std::string_view kProperties[] = {
    "fill", "stroke", "stroke-width", "stroke-dasharray", "stroke-dashoffset", "stroke-linecap",
    "stroke-linejoin", "stroke-miterlimit", "fill-rule", "display", "visibility", "color",
    "clip-path", "mask", "marker-start", "marker-mid", "marker-end", "marker", "overflow"};

}  // namespace

bool isStyleProperty(std::string_view name) { return keyword(name, kProperties) >= 0; }

Applied applyProperty(ComputedStyle* s, const ComputedStyle& parent, std::string_view name, std::string_view value,
                      const StyleContext& ctx) {
  // Only the value is trimmed. The name must match a list entry exactly, including its letter
  // case.
  const std::string_view v = trimWhite(value);
  const int which = keyword(name, kProperties);
  // A name that is not in the list returns Ok with no change, so unknown properties are ignored
  // rather than reported.
  if (which < 0) return Applied::Ok;
  if (v == "inherit") {
    // clip-path and mask (12 and 13) have no case, so inherit copies nothing for them.
    switch (which) {
      // A paint's three fields are copied together, so a parent's currentColor stays currentColor
      // rather than becoming a fixed colour.
      case 0: s->fill = parent.fill; s->fillPaint = parent.fillPaint; s->fillCurrentColor = parent.fillCurrentColor; break;
      case 1:
        s->stroke = parent.stroke;
        s->strokePaint = parent.strokePaint;
        s->strokeCurrentColor = parent.strokeCurrentColor;
        break;
      case 2: s->strokeWidth = parent.strokeWidth; break;
      case 3: s->dash = parent.dash; break;
      case 4: s->dashOffset = parent.dashOffset; break;
      case 5: s->cap = parent.cap; break;
      case 6: s->join = parent.join; break;
      case 7: s->miterLimit = parent.miterLimit; break;
      case 8: s->evenOdd = parent.evenOdd; break;
      case 9: s->displayNone = parent.displayNone; break;
      case 10: s->visible = parent.visible; break;
      case 11:
        s->color = parent.color;
        s->colorTransparent = parent.colorTransparent;
        break;
      case 14: s->markerStart = parent.markerStart; break;
      case 15: s->markerMid = parent.markerMid; break;
      case 16: s->markerEnd = parent.markerEnd; break;
      case 17:
        s->markerStart = parent.markerStart;
        s->markerMid = parent.markerMid;
        s->markerEnd = parent.markerEnd;
        break;
      case 18: s->overflowShown = parent.overflowShown; break;
    }
    // markers summarises the three flags, so it is recomputed after any inherit that may have
    // changed them.
    s->markers = s->markerStart || s->markerMid || s->markerEnd;
    return Applied::Ok;
  }
  switch (which) {
    case 0: return applyPaint(&s->fill, &s->fillPaint, &s->fillCurrentColor, v, ctx);
    case 1: return applyPaint(&s->stroke, &s->strokePaint, &s->strokeCurrentColor, v, ctx);
    case 2: return nonNegativeLength(v, ctx, &s->strokeWidth) ? Applied::Ok : Applied::Invalid;
    case 3: return applyDash(s, v, ctx);
    // Unlike the width, the dash offset accepts negative lengths.
    case 4: return parseLength(v, ctx.percentBase, &s->dashOffset, ctx.ptPerPx) ? Applied::Ok : Applied::Invalid;
    case 5: {
      static const std::string_view kCaps[] = {"butt", "round", "square"};
      const int k = keyword(v, kCaps);
      if (k < 0) return Applied::Invalid;
      // The cast relies on LineCap listing butt, round and square in the same order as kCaps.
      s->cap = static_cast<LineCap>(k);
      return Applied::Ok;
    }
    case 6: {
      // miter-clip and arcs are newer joins the host does not have; miter is nearest.
      static const std::string_view kJoins[] = {"miter", "round", "bevel", "miter-clip", "arcs"};
      const int k = keyword(v, kJoins);
      if (k < 0) return Applied::Invalid;
      // Indices 0 to 2 are cast in the same order; miter-clip and arcs become Miter.
      s->join = k <= 2 ? static_cast<LineJoin>(k) : LineJoin::Miter;
      return Applied::Ok;
    }
    case 7: {
      double m;
      // A limit below 1, or text that is not a number, is rejected and the previous limit stays.
      if (!parseNumber(v, &m) || m < 1) return Applied::Invalid;
      s->miterLimit = m;
      return Applied::Ok;
    }
    case 8:
      if (v == "evenodd") s->evenOdd = true;
      else if (v == "nonzero") s->evenOdd = false;
      else return Applied::Invalid;
      return Applied::Ok;
    case 9:
      // "none" is accepted in any letter case; every other value must pass displayShows.
      if (sameIgnoringCase(v, "none")) s->displayNone = true;
      else if (displayShows(v)) s->displayNone = false;
      else return Applied::Invalid;
      return Applied::Ok;
    case 10:
      // The visibility keywords are compared exactly. "collapse" hides the element just as
      // "hidden" does.
      if (v == "visible") s->visible = true;
      else if (v == "hidden" || v == "collapse") s->visible = false;
      else return Applied::Invalid;
      return Applied::Ok;
    case 11: {
      Rgb c;
      // transparent sets only the flag and keeps the last RGB value; toPathStyle then drops any
      // currentColor paint.
      if (sameIgnoringCase(v, "transparent")) {
        s->colorTransparent = true;
        return Applied::Ok;
      }
      if (!parseColor(v, &c)) return Applied::Invalid;
      s->color = c;
      s->colorTransparent = false;
      return Applied::Ok;
    }
    case 12:
    case 13:
      // Not kept: the art reader marks what is drawn through them, so that
      // the host can say what is cut whole.
      return Applied::Ok;
    case 14:
    case 15:
    case 16:
    case 17: {
      // Only whether a marker is drawn, so that the host can say it is not
      // cut; a reference to anything but a <marker> draws none.
      bool drawn;
      // A malformed value such as "url(#m) x" leaves all three flags unchanged.
      if (!markerReference(v, ctx, &drawn)) return Applied::Invalid;
      // The `marker` shorthand (17) sets start, mid and end from the same reference.
      if (which == 14 || which == 17) s->markerStart = drawn;
      if (which == 15 || which == 17) s->markerMid = drawn;
      if (which == 16 || which == 17) s->markerEnd = drawn;
      s->markers = s->markerStart || s->markerMid || s->markerEnd;
      return Applied::Ok;
    }
    case 18: {
      // Scrolling has no place on paper: scroll shows what hidden does.
      static const std::string_view kOverflow[] = {"visible", "auto", "hidden", "scroll", "clip"};
      const int k = keyword(v, kOverflow);
      if (k < 0) return Applied::Invalid;
      // visible and auto (indices 0 and 1) show the overflow; hidden, scroll and clip do not.
      s->overflowShown = k <= 1;
      return Applied::Ok;
    }
  }
  return Applied::Ok;
}

std::string_view withoutComments(std::string_view css, std::string* storage) {
  if (css.find("/*") == std::string_view::npos) return css;
  auto wordChar = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
  };
  std::string& out = *storage;
  out.clear();
  out.reserve(css.size());
  char quote = 0;  // the quote of the string being copied; 0 outside strings
  for (std::size_t i = 0; i < css.size();) {
    const char c = css[i++];
    if (quote != 0) {
      out += c;
      // A backslash copies the next character as well, so an escaped quote does not end the
      // string.
      if (c == '\\' && i < css.size()) out += css[i++];
      else if (c == quote || c == '\n') quote = 0;  // a newline ends a string left open
    } else if (c == '/' && i < css.size() && css[i] == '*') {
      const std::size_t end = css.find("*/", i + 1);
      // A comment left open swallows the rest of the text.
      i = end == std::string_view::npos ? css.size() : end + 2;
      if (!out.empty() && i < css.size() && wordChar(out.back()) && wordChar(css[i])) out += ' ';
    } else {
      if (c == '"' || c == '\'') quote = c;
      out += c;
    }
  }
  return out;
}

std::vector<Declaration> splitDeclarations(std::string_view text) {
  std::vector<Declaration> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Splitting on ';' ignores quotes and parentheses, so a ';' inside a quoted value splits the
    // declaration.
    std::size_t end = text.find(';', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view decl = text.substr(pos, end - pos);
    pos = end + 1;
    const std::size_t colon = decl.find(':');
    // A piece without ':' is dropped, such as the empty piece after a trailing ';'.
    if (colon == std::string_view::npos) continue;
    Declaration d{trimWhite(decl.substr(0, colon)), trimWhite(decl.substr(colon + 1))};
    // Only the last '!' is examined. The text after it is trimmed and compared ignoring case, so
    // "red ! IMPORTANT" also counts.
    if (const std::size_t bang = d.value.rfind('!');
        bang != std::string_view::npos && sameIgnoringCase(trimWhite(d.value.substr(bang + 1)), "important")) {
      d.value = trimWhite(d.value.substr(0, bang));
      d.important = true;
    }
    // A declaration with an empty name, such as ": red", is dropped; an empty value is kept.
    if (!d.name.empty()) out.push_back(d);
  }
  return out;
}

PathStyle toPathStyle(const ComputedStyle& s, double scale) {
  PathStyle p;
  // currentColor under a transparent `color` turns the paint off instead of painting with the
  // stored colour.
  p.fill = s.fill && !(s.fillCurrentColor && s.colorTransparent);
  if (p.fill) p.fillPaint = s.fillCurrentColor ? rgb(s.color.r, s.color.g, s.color.b) : s.fillPaint;
  p.stroke = s.stroke && !(s.strokeCurrentColor && s.colorTransparent);
  if (p.stroke) p.strokePaint = s.strokeCurrentColor ? rgb(s.color.r, s.color.g, s.color.b) : s.strokePaint;
  // A stroke width of 2 user units at a scale of 0.75 gives 1.5 points.
  p.strokeWidth = s.strokeWidth * scale;
  // A pattern that scaling (a zero-size viewport, scale(0)) left of nothing
  // but zero lengths draws solid, as the cascade reads such a pattern.
  double sum = 0;
  for (double d : s.dash) sum += d * scale;
  // An empty dash list also sums to 0, which leaves p.dash empty, meaning a solid line.
  if (sum > 0) {
    p.dash.reserve(s.dash.size());
    for (double d : s.dash) p.dash.push_back(d * scale);
  }
  p.dashOffset = s.dashOffset * scale;
  p.cap = s.cap;
  p.join = s.join;
  p.miterLimit = s.miterLimit;
  p.evenOdd = s.evenOdd;
  return p;
}

}  // namespace doc
