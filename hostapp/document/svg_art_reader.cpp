// SVG elements to art. Hot in big files: one pass over each element's
// attributes, no allocation for elements without the project's attributes.
#include "hostapp/document/svg_art_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "hostapp/document/geometry.h"
#include "hostapp/document/selection.h"
#include "hostapp/document/svg_conditions.h"
#include "hostapp/document/svg_limits.h"
#include "hostapp/document/svg_number.h"
#include "hostapp/document/svg_path_data.h"
#include "hostapp/document/svg_project_paint.h"
#include "hostapp/document/svg_transform.h"

namespace doc {

namespace {

// Elements that draw nothing where they stand (referenced ones are read
// through what refers to them).
bool drawsNothing(std::string_view tag) {
  // Matched exactly and case-sensitively against the tag the context reports, by a linear scan of
  // this fixed list.
  static constexpr std::string_view kTags[] = {
      "defs", "style", "metadata", "title", "desc", "symbol", "clipPath", "mask", "marker",
      "linearGradient", "radialGradient", "meshgradient", "pattern", "filter", "script", "font", "font-face",
      "foreignObject", "cursor", "view", "animate", "animateMotion", "animateTransform", "set"};
  for (std::string_view t : kTags)
    if (t == tag) return true;
  return false;
}

bool sane(Point p) {
  return std::fabs(p.x) <= kMaxCoordinate && std::fabs(p.y) <= kMaxCoordinate;  // false for NaN too
}

bool sane(const Anchor& a) { return sane(a.p) && sane(a.in) && sane(a.out); }

// The warning for art placed beyond kMaxCoordinate.
const char* const kTooFar = "lies more than 100 m from the page's origin once placed; element skipped";

// A missing attribute reads as an empty value, so this only holds when the attribute is present
// and equals value exactly.
bool is(pugi::xml_node n, const std::string& attr, const char* value) {
  return std::strcmp(n.attribute(attr.c_str()).value(), value) == 0;
}

// Whether the element clips or masks what it draws (attribute or style).
bool clipsOrMasks(pugi::xml_node n) {
  // The attributes count when present and not "none".
  for (const char* name : {"clip-path", "mask"})
    if (const std::string_view v = n.attribute(name).value(); !v.empty() && v != "none") return true;
  const std::string_view style = n.attribute("style").value();
  // A cheap substring test first, so that most style attributes are never split; a hit can still
  // be another property, which is why the declarations are parsed below.
  if (style.find("clip-path") == std::string_view::npos && style.find("mask") == std::string_view::npos) return false;
  std::string storage;
  for (const Declaration& d : splitDeclarations(withoutComments(style, &storage)))
    if ((d.name == "clip-path" || d.name == "mask") && d.value != "none") return true;
  return false;
}

// Marks art drawn under a clip path or mask, and all it holds.
void markClipped(Art* a) {
  a->source.clipped = true;
  for (Art& c : a->children) markClipped(&c);
}

// Marks the paths and compound paths that reach outside the w x h viewport
// at (x, y) of the user space toPage maps to page points: SVG shows only
// what lies inside it, the cut takes them whole.
void markBeyond(std::list<Art>* art, const Affine& toPage, double x, double y, double w, double h) {
  // A zero determinant has no inverse to map page points back into the viewport.
  if (toPage.det() == 0) return;  // everything drawn collapses to nothing
  const Affine toViewport = toPage.inverse();
  // Sides on the viewport's edge come back from page points a rounding off.
  const double slack = 1e-9 * (std::fabs(x) + std::fabs(y) + w + h);
  // The lambda takes itself as self because it cannot name itself to recurse into a compound
  // path's children.
  auto reaches = [&](const Art& a, auto& self) -> bool {
    if (a.kind == ArtKind::CompoundPath) {
      for (const Art& c : a.children)
        if (self(c, self)) return true;
      return false;
    }
    // Starts inverted, as an empty box for the bounds to widen; art with no segments keeps it so,
    // every comparison below is then false, and it is not marked.
    Rect box{INFINITY, -INFINITY, -INFINITY, INFINITY};
    for (std::size_t i = 0; i < a.segmentCount(); ++i) {
      std::array<Point, 4> cubic = a.segment(i);
      // Control points are mapped back into viewport units one by one, which gives the same curve,
      // since an affine map carries a cubic's control points to the mapped cubic's.
      for (Point& p : cubic) p = toViewport.apply(p);
      addCubicBounds(cubic, &box);
    }
    return box.left < x - slack || box.right > x + w + slack || box.bottom < y - slack || box.top > y + h + slack;
  };
  for (Art& a : *art) {
    // Groups are searched inside; text, images and other kinds are never marked here.
    if (a.kind == ArtKind::Group) markBeyond(&a.children, toPage, x, y, w, h);
    else if ((a.kind == ArtKind::Path || a.kind == ArtKind::CompoundPath) && reaches(a, reaches)) markClipped(&a);
  }
}

// The insides of a <use> copy: their ids and elements belong to the original.
void clearCopied(Art* art) {
  // Only the children are cleared: the caller sets the top-level copy's id and source itself;
  // clipped and markers survive because they describe how the copy is drawn.
  for (Art& c : art->children) {
    c.id.clear();
    c.source = SourceRef{.clipped = c.source.clipped, .markers = c.source.markers};
    clearCopied(&c);
  }
}

// Text as SVG shows it: without xml:space="preserve", newlines go, tabs
// become spaces, runs of spaces become one, and the ends are trimmed.
std::string displayText(std::string raw, bool preserve) {
  // Example without preserve: "  a\n  b " gives "a b": leading spaces are dropped, the newline
  // vanishes, the two spaces collapse and the trailing one is trimmed. Note "a\nb" gives "ab", as
  // the newline is removed, not turned into a space. With preserve, newlines and tabs become
  // spaces and nothing collapses or is trimmed.
  std::string out;
  out.reserve(raw.size());
  for (char c : raw) {
    if (c == '\n' || c == '\r') {
      if (preserve) out += ' ';
      continue;
    }
    if (c == '\t') c = ' ';
    if (!preserve && c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  if (!preserve && !out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void gatherText(pugi::xml_node n, std::string* out) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
    // Both character data and CDATA sections count; comments and processing instructions do not.
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      *out += c.value();
    } else if (c.type() == pugi::node_element) {
      const std::string_view name = c.name();
      // Nested elements such as tspan contribute their text in document order; title and desc are
      // left out with everything inside them.
      if (name != "title" && name != "desc") gatherText(c, out);
    }
  }
}

// First number of a list attribute such as text's x ("10 20 30").
bool firstNumber(const char* text, double* out) {
  std::string_view s = text;
  std::size_t pos = 0;
  skipWhite(s, &pos);
  // False when the list starts with no number or a malformed one.
  return scanNumber(s, &pos, out) == NumberScan::Ok;
}

}  // namespace

// Starts from the parent's computed style and resets displayNone and overflowShown, which do not
// pass to children. Returns false only when a fill or stroke still refers to an unusable url()
// after every declaration has been applied.
bool ArtReader::cascade(pugi::xml_node n, std::string_view tag, const ComputedStyle& parent, ComputedStyle* out) {
  *out = parent;
  out->displayNone = false;
  out->overflowShown = false;
  // fill's and stroke's url() to nothing, until a later declaration of the
  // same property takes its place: only one left in effect skips the element.
  std::string unusable[2];
  auto apply = [&](std::string_view name, std::string_view value) {
    const int paint = name == "fill" ? 0 : name == "stroke" ? 1 : -1;
    switch (applyProperty(out, parent, name, value, ctx_->styleContext)) {
      case Applied::Ok:
        if (paint >= 0) unusable[paint].clear();
        break;
      case Applied::Invalid:
        ctx_->warn(n, std::string(name) + " \"" + std::string(value) + "\" is not valid; ignored");
        break;
      case Applied::MissingRef:
        if (paint >= 0) unusable[paint] = std::string(name) + " \"" + std::string(value) + "\"";
        break;
    }
  };
  // Attributes starting with this prefix are not styled here; they only mark that readProjectPaint
  // must run after the cascade.
  const std::string& orvPrefix = ctx_->names.orvPrefix;
  bool project = false;
  const char* styleAttr = nullptr;
  // Presentation attributes are applied first, in attribute order, so that the sheet and the style
  // attribute override them.
  for (pugi::xml_attribute a : n.attributes()) {
    const char* name = a.name();
    if (std::strcmp(name, "style") == 0) {
      styleAttr = a.value();
    } else if (std::strncmp(name, orvPrefix.c_str(), orvPrefix.size()) == 0) {
      project = true;
    } else if (isStyleProperty(name)) {
      apply(name, a.value());
    }
  }
  // CSS's order: the sheet's rules, then the style attribute; then their
  // important declarations in the same order, so that an important inline
  // one has the last word.
  std::vector<Declaration> sheet, inlined;
  std::string inlineText;  // the style attribute without its comments, when it has any
  if (!ctx_->sheet.empty()) sheet = ctx_->sheet.matching(n, tag, ctx_->names.svgPrefix);
  if (styleAttr) inlined = splitDeclarations(withoutComments(styleAttr, &inlineText));
  // Four passes: sheet normal, inline normal, sheet important, inline important; later
  // applications overwrite earlier ones.
  for (const bool important : {false, true})
    for (const std::vector<Declaration>* tier : {&sheet, &inlined})
      for (const Declaration& d : *tier)
        if (d.important == important) apply(d.name, d.value);
  // Checked only after every declaration, so a later valid value of the same property rescues the
  // element.
  for (const std::string& u : unusable)
    if (!u.empty()) {
      ctx_->warn(n, u + " refers to an element that is missing or not a paint; element skipped");
      return false;
    }
  // Runs last, so a paint that readProjectPaint reports as read replaces the cascaded one and
  // clears its currentColor flag; problems are warned but never skip the element.
  if (project) {
    std::vector<std::string> problems;
    if (readProjectPaint(n, orvPrefix, "fill", &out->fill, &out->fillPaint, &problems)) out->fillCurrentColor = false;
    if (readProjectPaint(n, orvPrefix, "stroke", &out->stroke, &out->strokePaint, &problems))
      out->strokeCurrentColor = false;
    for (const std::string& p : problems) ctx_->warn(n, p);
  }
  return true;
}

// Without a transform attribute the parent's matrix is used unchanged; a malformed one skips the
// element and everything in it.
bool ArtReader::placement(pugi::xml_node n, const Affine& parentCtm, Affine* ctm) {
  const char* t = n.attribute("transform").value();
  if (!*t) {
    *ctm = parentCtm;
    return true;
  }
  Affine local;
  if (!parseTransform(t, &local)) {
    ctx_->warn(n, std::string("transform \"") + t + "\" is malformed or has an absurd number; element skipped");
    return false;
  }
  *ctm = parentCtm * local;
  return true;
}

// Each child is one level deeper; text and other non-element nodes are passed over.
void ArtReader::children(pugi::xml_node n, const ComputedStyle& style, const Affine& ctm, std::list<Art>* out,
                         int depth) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) element(c, style, ctm, out, depth + 1);
}

namespace {

std::string tooManyElements() {
  return "too many elements: its <use> copies add more than " + std::to_string(kMaxElements) + " elements";
}

}  // namespace

// Runs before reading: only the count added by <use> copies is limited here; on failure tooMany_
// is set, so every later spend fails at once.
bool ArtReader::expandsWithinLimits(pugi::xml_node root) {
  if (expansionOf(root, 0).copies <= kMaxElements) return true;
  tooMany_ = tooManyElements();
  return false;
}

// Counts, below n, the drawing elements (elements) and the part of them that <use> copies add
// (copies). Memoised by node; the zero entry stored before recursing is what a reference loop
// finds, so the loop counts nothing. Example: a <use> of a <g> with three childless children adds
// 1 for the use itself plus a copy of 3 + 1 = 4, so elements grows by 5 and copies by 4.
ArtReader::Expansion ArtReader::expansionOf(pugi::xml_node n, int depth) {
  const auto known = expansions_.find(n.internal_object());
  if (known != expansions_.end()) return known->second;  // while counting: a loop, which the reader cuts
  expansions_[n.internal_object()] = {};
  Expansion total;
  // Stops early once copies passes the limit; the answer is then past kMaxElements anyway.
  for (pugi::xml_node c = n.first_child(); c && total.copies <= kMaxElements; c = c.next_sibling()) {
    const std::string_view tag = ctx_->tag(c);
    // Skipped like the reader skips them: non-elements, untagged elements, elements drawing
    // nothing, and anything at kMaxDepth or deeper.
    if (c.type() != pugi::node_element || tag.empty() || drawsNothing(tag) || depth >= kMaxDepth) continue;
    // A childless element (most of a big drawing) expands to itself alone:
    // no need to remember it.
    const Expansion inside = c.first_child() ? expansionOf(c, depth + 1) : Expansion();
    total.elements += 1 + inside.elements;
    total.copies += inside.copies;
    if (tag == "use") {
      std::string_view href = c.attribute("href").value();
      if (href.empty()) href = c.attribute(ctx_->names.xlinkHref.c_str()).value();
      if (href.size() > 1 && href[0] == '#')
        if (const pugi::xml_node target = ctx_->byId(href.substr(1))) {
          // Everything a copy holds is a copy, the copies it makes included.
          const long copy = expansionOf(target, depth + 1).elements + (ctx_->tag(target) == "symbol" ? 0 : 1);
          total.elements += copy;
          total.copies += copy;
        }
    }
    // Capped, so that sums of copies of copies stay far from overflowing.
    total.elements = std::min(total.elements, kMaxElements + 1);
    total.copies = std::min(total.copies, kMaxElements + 1);
  }
  expansions_[n.internal_object()] = total;
  return total;
}

// Once over a limit it keeps failing. Outside any <use> copy (useDepth_ is 0) nothing is counted,
// so only copied elements and anchors add up.
bool ArtReader::spend(long elements, long anchors) {
  if (!tooMany_.empty()) return false;
  if (useDepth_ == 0) return true;  // the file's own elements cost what the file itself does
  elements_ += elements;
  anchors_ += anchors;
  if (elements_ > kMaxElements)
    tooMany_ = tooManyElements();
  else if (anchors_ > kMaxAnchors)
    tooMany_ = "too many elements: its <use> copies add paths of more than " + std::to_string(kMaxAnchors) +
               " points";
  return tooMany_.empty();
}

void ArtReader::element(pugi::xml_node n, const ComputedStyle& parentStyle, const Affine& parentCtm,
                        std::list<Art>* out, int depth) {
  const std::string_view tag = ctx_->tag(n);
  if (tag.empty() || drawsNothing(tag)) return;
  // Each element read costs one element; the anchors are charged later in outline.
  if (!spend(1, 0)) return;
  clipping(n, out, [&] { readElement(n, tag, parentStyle, parentCtm, out, depth); });
}

void ArtReader::layerContents(pugi::xml_node g, const ComputedStyle& style, const Affine& ctm, std::list<Art>* out) {
  clipping(g, out, [&] { children(g, style, ctm, out, 1); });
}

void ArtReader::clipping(pugi::xml_node n, std::list<Art>* out, const std::function<void()>& read) {
  // Remembers the last art already in out, so that only what read appends is marked. Example: with
  // two items in out and one group appended, only the third is marked; with out empty, marking
  // starts at begin.
  if (!clipsOrMasks(n)) return read();
  // What the read added to *out is drawn through the clip.
  const auto last = out->empty() ? out->end() : std::prev(out->end());
  read();
  for (auto it = last == out->end() ? out->begin() : std::next(last); it != out->end(); ++it) markClipped(&*it);
}

void ArtReader::readElement(pugi::xml_node n, std::string_view tag, const ComputedStyle& parentStyle,
                            const Affine& parentCtm, std::list<Art>* out, int depth) {
  // The limit is checked here, so an element just past it warns once and its contents are never
  // read.
  if (depth > kMaxDepth) {
    ctx_->warn(n, "nested more than " + std::to_string(kMaxDepth) + " elements deep; skipped with its contents");
    return;
  }
  ComputedStyle style;
  // A failed cascade has warned already; display none skips silently, with all the contents.
  if (!cascade(n, tag, parentStyle, &style) || style.displayNone) return;
  Affine ctm;
  if (!placement(n, parentCtm, &ctm)) return;
  // <use> appends its copies to out itself and returns, so none of the bookkeeping below applies
  // to it.
  if (tag == "use") return use(n, style, ctm, out, depth);

  Art art;
  if (tag == "g" || tag == "a" || tag == "svg" || tag == "switch") {
    art.kind = ArtKind::Group;
    if (tag == "svg") {
      if (!viewport(n, style, ctm, &art, depth)) return;
    } else if (tag == "switch") {
      // Only the first child whose conditions hold: none asking for an
      // extension (editors put their private copy first, under one), and
      // its languages, when it names any, taking in the user's.
      for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        const std::string_view t = ctx_->tag(c);
        // Any requiredExtensions attribute, whatever its value, disqualifies a child.
        if (c.type() != pugi::node_element || t.empty() || drawsNothing(t) || c.attribute("requiredExtensions"))
          continue;
        if (const pugi::xml_attribute lang = c.attribute("systemLanguage");
            lang && !languageMatches(lang.value(), ctx_->language))
          continue;
        // The first qualifying child is taken even when it then draws nothing, such as one with
        // display none; later children are never tried.
        element(c, style, ctm, &art.children, depth + 1);
        break;
      }
    } else {
      children(n, style, ctm, &art.children, depth);
    }
  } else {
    // Only leaves stop at visibility hidden; groups are still read, since a child can be made
    // visible again.
    if (!style.visible) return;
    bool ok;
    if (tag == "path") ok = path(n, style, ctm, &art);
    else if (tag == "text" || tag == "flowRoot") ok = text(n, style, ctm, &art);  // flowRoot: flowed text
    else if (tag == "image") ok = image(n, ctm, &art);
    else if (tag == "rect" || tag == "circle" || tag == "ellipse" || tag == "line" || tag == "polyline" ||
             tag == "polygon")
      ok = shape(n, tag, style, ctm, &art);
    else {
      ctx_->warn(n, "this element is not supported; skipped");
      return;
    }
    if (!ok) return;
  }
  if (const char* id = n.attribute("id").value(); *id) art.id = id;
  // Both ends hold the element's offset in the source.
  art.source.first = art.source.last = static_cast<long>(n.offset_debug());
  // The shapes SVG draws markers on.
  art.source.markers = style.markers && (art.kind == ArtKind::Path || art.kind == ArtKind::CompoundPath) &&
                       (tag == "path" || tag == "line" || tag == "polyline" || tag == "polygon");
  // The art is marked selected only when the selected attribute is exactly "1".
  if (is(n, ctx_->names.selected, "1")) {
    // A compound path is one element in SVG: its paths are selected with it.
    if (art.kind == ArtKind::CompoundPath) setSelected(art, true);
    else art.selected = true;
  }
  out->push_back(std::move(art));
}

void ArtReader::setViewport(double w, double h) {
  viewportW_ = w;
  viewportH_ = h;
  // Percentages not tied to one axis use the normalised diagonal. Example: 300 by 400 gives
  // sqrt((90000 + 160000) / 2) ≈ 353.6.
  ctx_->styleContext.percentBase = std::sqrt((w * w + h * h) / 2);
}

void ArtReader::within(double w, double h, const std::function<void()>& read) {
  // The outer size is saved and restored after read, so that nested viewports give back their
  // parent's size and percentage base.
  const double outerW = viewportW_, outerH = viewportH_;
  setViewport(w, h);
  read();
  setViewport(outerW, outerH);
}

bool ArtReader::viewport(pugi::xml_node n, const ComputedStyle& style, const Affine& ctm, Art* group, int depth) {
  // Its clipping is not applied; what reaches outside it is marked as clipped.
  const SizedBy by = sizedBy_.svg == n ? sizedBy_ : SizedBy();
  sizedBy_ = {};
  auto size = [&](const char* name, const char* given, double base, double* out) {
    // An empty or "auto" size from the <use> falls back to the element's own attribute, and that
    // one, when missing, to the full enclosing viewport's size.
    if (!*given || std::string_view(given) == "auto") return length(n, name, base, base, out);
    if (parseLength(given, base, out, ctx_->page.ptPerPx)) return true;
    ctx_->warn(n, std::string(name) + "=\"" + given + "\" of the <use> placing it is not a length; element skipped");
    return false;
  };
  double x, y, w, h;
  if (!length(n, "x", viewportW_, 0, &x) || !length(n, "y", viewportH_, 0, &y) ||
      !size("width", by.width, viewportW_, &w) || !size("height", by.height, viewportH_, &h))
    return false;
  if (w < 0 || h < 0) {
    ctx_->warn(n, "negative width or height; element skipped");
    return false;
  }
  if (w == 0 || h == 0) return false;  // a viewport of no size shows nothing
  const double clipW = w, clipH = h;
  // Order: the parent matrix, then the shift to x, y, then the viewBox mapping, which may change w
  // and h to the viewBox's size, the size the children's percentages use.
  const Affine inside = ctm * Affine::translate(x, y) *
                       viewportTransform(n.attribute("viewBox").value(),
                                         n.attribute("preserveAspectRatio").value(), &w, &h);
  within(w, h, [&] { children(n, style, inside, &group->children, depth); });
  // Marked with ctm and the saved clip size, since x, y, clipW and clipH are in the parent's user
  // space, not the viewBox's.
  if (!style.overflowShown) markBeyond(&group->children, ctm, x, y, clipW, clipH);
  return true;
}

// A missing attribute gives fallback; an unparsable one warns and returns false, which callers
// turn into skipping the element.
bool ArtReader::length(pugi::xml_node n, const char* name, double percentBase, double fallback, double* out) {
  const char* v = n.attribute(name).value();
  if (!*v) {
    *out = fallback;
    return true;
  }
  if (parseLength(v, percentBase, out, ctx_->page.ptPerPx)) return true;
  ctx_->warn(n, std::string(name) + "=\"" + v + "\" is not a length or is absurd; element skipped");
  return false;
}

bool ArtReader::path(pugi::xml_node n, const ComputedStyle& style, const Affine& ctm, Art* art) {
  std::vector<Subpath> subpaths;
  std::string error;
  const double scale = ctm.maxScale();
  // The arc tolerance is meant after placement, so it is divided by the largest scale: at scale 2
  // arcs are flattened twice as closely in user units. A zero scale collapses the path, hence no
  // limit.
  const double tolerance = scale > 0 ? kArcTolerance / scale : INFINITY;
  // Broken data still keeps the subpaths parsed before the error.
  if (!parsePathData(n.attribute("d").value(), tolerance, &subpaths, &error))
    ctx_->warn(n, "broken path data: " + error + (subpaths.empty() ? "; element skipped" : "; drawn up to there"));
  if (subpaths.empty()) return false;  // draws nothing
  return outline(n, std::move(subpaths), style, ctm, art);
}

bool ArtReader::shape(pugi::xml_node n, std::string_view tag, const ComputedStyle& style, const Affine& ctm,
                      Art* art) {
  const double W = viewportW_, H = viewportH_;
  // The normalised diagonal, the base for a circle's percentage radius.
  const double diagonal = std::sqrt((W * W + H * H) / 2);
  Subpath sp;
  if (tag == "rect") {
    double x, y, w, h;
    if (!length(n, "x", W, 0, &x) || !length(n, "y", H, 0, &y) || !length(n, "width", W, 0, &w) ||
        !length(n, "height", H, 0, &h))
      return false;
    if (w < 0 || h < 0) {
      ctx_->warn(n, "negative width or height; element skipped");
      return false;
    }
    if (w == 0 || h == 0) return false;
    // A missing, "auto" or negative radius takes the other one.
    auto radius = [&](const char* name, double base, double* r) {
      const std::string_view v = n.attribute(name).value();
      if (v.empty() || v == "auto") return false;
      if (!parseLength(v, base, r, ctx_->page.ptPerPx)) {
        ctx_->warn(n, std::string(name) + "=\"" + std::string(v) + "\" is not a length; taken as auto");
        return false;
      }
      return *r >= 0;
    };
    double rx = 0, ry = 0;
    const bool haveRx = radius("rx", W, &rx), haveRy = radius("ry", H, &ry);
    if (!haveRx) rx = haveRy ? ry : 0;
    if (!haveRy) ry = haveRx ? rx : 0;
    rx = std::fmin(rx, w / 2);
    ry = std::fmin(ry, h / 2);
    sp = rectOutline(x, y, x + w, y + h, rx, ry);
  } else if (tag == "circle" || tag == "ellipse") {
    double cx, cy, rx, ry;
    if (!length(n, "cx", W, 0, &cx) || !length(n, "cy", H, 0, &cy)) return false;
    if (tag == "circle") {
      if (!length(n, "r", diagonal, 0, &rx)) return false;
      ry = rx;
    } else {
      // Both "auto" leave 0 and are skipped below; a missing radius also reads as 0 and draws
      // nothing.
      const bool autoRx = std::string_view(n.attribute("rx").value()) == "auto";
      const bool autoRy = std::string_view(n.attribute("ry").value()) == "auto";
      if ((!autoRx && !length(n, "rx", W, 0, &rx)) || (!autoRy && !length(n, "ry", H, 0, &ry))) return false;
      if (autoRx) rx = autoRy ? 0 : ry;
      if (autoRy) ry = rx;
    }
    if (rx < 0 || ry < 0) {
      ctx_->warn(n, "negative radius; element skipped");
      return false;
    }
    if (rx == 0 || ry == 0) return false;
    sp = ellipseOutline(cx, cy, rx, ry);
  } else if (tag == "line") {
    double x1, y1, x2, y2;
    if (!length(n, "x1", W, 0, &x1) || !length(n, "y1", H, 0, &y1) || !length(n, "x2", W, 0, &x2) ||
        !length(n, "y2", H, 0, &y2))
      return false;
    // A zero-length line still yields two anchors and is kept.
    sp = polyOutline({{x1, y1}, {x2, y2}}, false);
  } else {  // polyline, polygon
    // As SVG draws broken points: the whole pairs before the error.
    std::vector<double> v;
    if (!readNumbersUpToError(n.attribute("points").value(), &v))
      ctx_->warn(n, "points holds something not a number, or an absurd one; drawn up to there");
    else if (v.size() % 2)
      ctx_->warn(n, "points has an odd number of coordinates; the last one is left out");
    // Example: "1 2 3 4 5" warns, keeps four numbers and makes the points (1, 2) and (3, 4).
    v.resize(v.size() / 2 * 2);
    std::vector<Point> pts;
    for (std::size_t i = 0; i < v.size(); i += 2) pts.push_back({v[i], v[i + 1]});
    sp = polyOutline(pts, tag == "polygon");
    // A closed outline whose only two points coincide loses its repeat and drops below two
    // anchors, so it is skipped like a single point.
    if (sp.anchors.size() < 2) return false;
  }
  std::vector<Subpath> one;
  one.push_back(std::move(sp));
  return outline(n, std::move(one), style, ctm, art);
}

bool ArtReader::outline(pugi::xml_node n, std::vector<Subpath> subpaths, const ComputedStyle& style,
                        const Affine& ctm, Art* art) {
  long anchors = 0;
  // Outlines are placed in page coordinates first, so the anchor count and every later check see
  // the model's points.
  for (Subpath& sp : subpaths) {
    transform(&sp, ctm);
    anchors += static_cast<long>(sp.anchors.size());
  }
  if (!spend(0, anchors)) return false;
  // Example "1 2 3 4;5 6 7 8" sets the first anchor's in-handle and the last anchor's out-handle
  // of two open subpaths. The values are stored as given, after the matrix was applied to the
  // rest, so they are taken as model coordinates; closed subpaths still need a group but ignore
  // it.
  if (const char* ends = n.attribute(ctx_->names.ends.c_str()).value(); *ends) {
    // Outer handles of open paths, four numbers per subpath split by ';'.
    std::vector<std::vector<double>> groups;
    const std::string_view s = ends;
    bool fits = true;
    for (std::size_t pos = 0; fits && pos <= s.size();) {
      std::size_t end = s.find(';', pos);
      if (end == std::string_view::npos) end = s.size();
      std::vector<double> v;
      fits = parseNumberList(s.substr(pos, end - pos), &v) && v.size() == 4;
      groups.push_back(std::move(v));
      pos = end + 1;
    }
    // All or nothing: one bad group or a wrong count ignores the whole attribute.
    if (fits && groups.size() == subpaths.size()) {
      for (std::size_t i = 0; i < groups.size(); ++i)
        if (!subpaths[i].closed) {
          subpaths[i].anchors.front().in = {groups[i][0], groups[i][1]};
          subpaths[i].anchors.back().out = {groups[i][2], groups[i][3]};
        }
    } else {
      ctx_->warn(n, ctx_->names.ends + " does not match the path's subpaths; ignored");
    }
  }
  // Checked on the points as they stand in the model, outer handles included.
  for (const Subpath& sp : subpaths)
    for (const Anchor& a : sp.anchors)
      if (!sane(a)) {
        ctx_->warn(n, kTooFar);
        return false;
      }
  // Flags are computed from the geometry first, so that a corners attribute that does not fit
  // leaves them in place.
  for (Subpath& sp : subpaths) setCornerFlags(&sp.anchors);
  if (const char* corners = n.attribute(ctx_->names.corners.c_str()).value(); *corners) {
    // '0'/'1' per anchor, one word per subpath; anything else leaves the geometry's flags.
    std::vector<std::string_view> words;
    const std::string_view s = corners;
    // Words are split on SVG white space. Example: "0110 1" fits one subpath of four anchors and
    // one of a single anchor.
    for (std::size_t pos = 0; pos < s.size();) {
      skipWhite(s, &pos);
      const std::size_t start = pos;
      while (pos < s.size() && !isSvgWhite(s[pos])) ++pos;
      if (pos > start) words.push_back(s.substr(start, pos - start));
    }
    bool fits = words.size() == subpaths.size();
    for (std::size_t i = 0; fits && i < words.size(); ++i)
      fits = words[i].size() == subpaths[i].anchors.size() && words[i].find_first_not_of("01") == std::string_view::npos;
    if (fits) {
      for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t k = 0; k < words[i].size(); ++k) subpaths[i].anchors[k].corner = words[i][k] == '1';
    } else {
      ctx_->warn(n, ctx_->names.corners + " does not match the path's anchors; ignored");
    }
  }
  // Every path of this element takes the same shared style, kept unchanged from the previous
  // element when the style is equal.
  const SharedStyle& pathStyle = share(toPathStyle(style, ctm.meanScale()));
  const bool guide = is(n, ctx_->names.guide, "1");
  auto fill = [&](Art* a, Subpath& sp) {
    a->kind = ArtKind::Path;
    a->anchors.assign(sp.anchors.data(), sp.anchors.size(), ctx_->points.get());
    a->closed = sp.closed;
    a->guide = guide;
    a->style = pathStyle;
  };
  // One subpath is a plain path unless the compound attribute is "1"; otherwise each subpath
  // becomes a child path under a compound path holding the same style.
  if (subpaths.size() == 1 && !is(n, ctx_->names.compound, "1")) {
    fill(art, subpaths.front());
    return true;
  }
  art->kind = ArtKind::CompoundPath;
  art->style = pathStyle;
  for (Subpath& sp : subpaths) {
    Art child;
    fill(&child, sp);
    art->children.push_back(std::move(child));
  }
  return true;
}

// Only the most recent style is remembered: styles A, B, A give three separate values, while a run
// of A gives one.
const SharedStyle& ArtReader::share(const PathStyle& style) {
  if (!(*lastStyle_ == style)) lastStyle_ = style;
  return lastStyle_;
}

bool ArtReader::text(pugi::xml_node n, const ComputedStyle& style, const Affine& ctm, Art* art) {
  double x = 0, y = 0;
  pugi::xml_node placed = n;
  // Without x and y on the element, the first element child decides: its x and y, or, for a
  // flowRegion, those of its first element; only that one child is tried.
  if (!n.attribute("x") && !n.attribute("y"))
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_element) {
        // Flowed text starts at the corner of the shape it flows in.
        if (ctx_->tag(c) == "flowRegion")
          c = c.find_child([](pugi::xml_node d) { return d.type() == pugi::node_element; });
        if (c.attribute("x") || c.attribute("y")) placed = c;
        break;
      }
  if ((placed.attribute("x") && !firstNumber(placed.attribute("x").value(), &x)) ||
      (placed.attribute("y") && !firstNumber(placed.attribute("y").value(), &y))) {
    ctx_->warn(n, "x or y is not a number or is absurd; element skipped");
    return false;
  }
  bool preserve = false;
  // The nearest element, itself or an ancestor, carrying xml:space decides; any value other than
  // "preserve" collapses white space.
  for (pugi::xml_node a = n; a; a = a.parent())
    if (pugi::xml_attribute s = a.attribute("xml:space")) {
      preserve = std::strcmp(s.value(), "preserve") == 0;
      break;
    }
  std::string raw;
  gatherText(n, &raw);
  art->kind = ArtKind::Text;
  art->content().text = displayText(std::move(raw), preserve);
  // Only the start point goes through the matrix; the rest of the matrix reaches the text only as
  // the mean scale given to its style.
  art->content().position = ctm.apply({x, y});
  if (!sane(art->content().position)) {
    ctx_->warn(n, kTooFar);
    return false;
  }
  art->style = toPathStyle(style, ctm.meanScale());
  return true;
}

bool ArtReader::image(pugi::xml_node n, const Affine& ctm, Art* art) {
  double x, y, w, h;
  if (!length(n, "x", viewportW_, 0, &x) || !length(n, "y", viewportH_, 0, &y) ||
      !length(n, "width", viewportW_, 0, &w) || !length(n, "height", viewportH_, 0, &h))
    return false;
  art->kind = ArtKind::PlacedImage;
  const char* href = n.attribute("href").value();
  if (!*href) href = n.attribute(ctx_->names.xlinkHref.c_str()).value();
  art->content().href = href;
  std::vector<double> exact;
  // Exact bounds from the project's attribute win: the four numbers are stored as they stand,
  // without the matrix, and x, y, width and height are then not needed.
  if (const char* b = n.attribute(ctx_->names.bounds.c_str()).value(); *b) {
    if (parseNumberList(b, &exact) && exact.size() == 4) {
      art->content().bounds = {exact[0], exact[3], exact[2], exact[1]};
      if (sane(Point{exact[0], exact[1]}) && sane(Point{exact[2], exact[3]})) return true;
      ctx_->warn(n, kTooFar);
      return false;
    }
    ctx_->warn(n, ctx_->names.bounds + " is not four numbers; ignored");
  }
  // Written as a negated test so that NaN sizes are also skipped.
  if (!(w > 0 && h > 0)) {
    ctx_->warn(n, "image without a positive width and height; element skipped");
    return false;
  }
  // The box holds all four mapped corners, so a rotated image gets the axis-aligned box around it.
  const Point c[4] = {ctm.apply({x, y}), ctm.apply({x + w, y}), ctm.apply({x + w, y + h}), ctm.apply({x, y + h})};
  Rect b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const Point& p : c) {
    if (!sane(p)) {
      ctx_->warn(n, kTooFar);
      return false;
    }
    b.left = std::fmin(b.left, p.x);
    b.right = std::fmax(b.right, p.x);
    b.bottom = std::fmin(b.bottom, p.y);
    b.top = std::fmax(b.top, p.y);
  }
  art->content().bounds = b;
  return true;
}

void ArtReader::use(pugi::xml_node n, const ComputedStyle& style, const Affine& ctm, std::list<Art>* out,
                    int depth) {
  std::string_view href = n.attribute("href").value();
  if (href.empty()) href = n.attribute(ctx_->names.xlinkHref.c_str()).value();
  // Only a fragment reference of at least one character after '#' is followed.
  if (href.size() < 2 || href[0] != '#') {
    ctx_->warn(n, "refers to \"" + std::string(href) + "\", not to an element of this file; skipped");
    return;
  }
  const pugi::xml_node target = ctx_->byId(href.substr(1));
  if (!target) {
    ctx_->warn(n, "refers to " + std::string(href) + ", which is not in the file; skipped");
    return;
  }
  // Walking up from the <use> itself catches a <use> inside the very element it copies, which
  // would copy itself without end.
  for (pugi::xml_node a = n; a; a = a.parent())
    if (a == target) {
      ctx_->warn(n, "refers to " + std::string(href) + ", which holds this very element; skipped");
      return;
    }
  if (useDepth_ >= kMaxUseDepth) {
    ctx_->warn(n, "references nested more than " + std::to_string(kMaxUseDepth) + " deep; skipped");
    return;
  }
  double x, y;
  if (!length(n, "x", viewportW_, 0, &x) || !length(n, "y", viewportH_, 0, &y)) return;
  const Affine placed = ctm * Affine::translate(x, y);
  // A symbol is a viewport: its viewBox fills the <use>'s width and height
  // (the whole of the enclosing viewport when not given).
  const std::string_view targetTag = ctx_->tag(target);
  const bool symbol = targetTag == "symbol";
  double w = 0, h = 0;
  // A symbol's width and height default to the enclosing viewport's; other targets read none.
  if (symbol && (!length(n, "width", viewportW_, viewportW_, &w) ||
                 !length(n, "height", viewportH_, viewportH_, &h)))
    return;
  std::list<Art> copies;
  // Raised around the reading of the copy, so that spend charges everything it adds and nested
  // references meet the depth limit.
  ++useDepth_;
  if (symbol) {
    Art group;
    group.kind = ArtKind::Group;
    ComputedStyle symbolStyle;
    // The symbol is styled with the <use>'s style as parent; a failed cascade or no size leaves
    // copies empty and the <use> draws nothing.
    if (w > 0 && h > 0 && cascade(target, "symbol", style, &symbolStyle)) {
      const double clipW = w, clipH = h;
      const Affine inside = placed * viewportTransform(target.attribute("viewBox").value(),
                                                      target.attribute("preserveAspectRatio").value(), &w, &h);
      within(w, h, [&] { children(target, symbolStyle, inside, &group.children, depth); });
      // Marked against placed at 0, 0, since the symbol's clip box sits at the <use>'s x, y.
      if (!symbolStyle.overflowShown) markBeyond(&group.children, placed, 0, 0, clipW, clipH);
      copies.push_back(std::move(group));
    }
  } else {
    // An <svg> placed takes the <use>'s width and height where it gives them.
    if (targetTag == "svg")
      sizedBy_ = {target, n.attribute("width").value(), n.attribute("height").value()};
    // Read as any element, so a target whose tag draws nothing, such as a clipPath, yields no
    // copy.
    element(target, style, placed, &copies, depth + 1);
    sizedBy_ = {};
  }
  --useDepth_;
  const bool selected = is(n, ctx_->names.selected, "1");
  for (Art& a : copies) {
    // Ids stay unique: the copy answers to the <use>'s id, its insides to none.
    a.id = n.attribute("id").value();
    a.source.first = a.source.last = static_cast<long>(n.offset_debug());
    clearCopied(&a);
    // Only the top-level copy is flagged; unlike a compound path in readElement, its contents are
    // not selected with it.
    if (selected) a.selected = true;
    out->push_back(std::move(a));
  }
}

}  // namespace doc
