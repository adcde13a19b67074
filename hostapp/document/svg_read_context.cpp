// Shared state of one SVG read: names, ids and located warnings. Line
// numbers come from the offsets of newlines, noted before pugixml parses
// the text in place; ids are indexed only when a reference needs one.
#include "hostapp/document/svg_read_context.h"

#include <algorithm>
#include <cstring>

#include "hostapp/document/svg_conditions.h"
#include "hostapp/document/svg_names.h"

namespace doc {

// Only the nodes before the root element are scanned, so a generator comment inside the document
// does not count; any matching prolog comment switches to the Illustrator ratio.
Page pageOf(const pugi::xml_document& xml, std::vector<std::string>* problems) {
  // Illustrator writes one user unit per point, px or no unit, and marks
  // its files "<!-- Generator: Adobe Illustrator 28.0.0, SVG Export ... -->".
  double ptPerPx = kPtPerPx;
  const pugi::xml_node root = xml.document_element();
  for (pugi::xml_node n = xml.first_child(); n && n != root; n = n.next_sibling())
    if (n.type() == pugi::node_comment && std::strstr(n.value(), "Generator: Adobe Illustrator"))
      ptPerPx = kPtPerPxIllustrator;
  // Attributes the root lacks arrive as empty strings, and pageFromRoot reports what it cannot use
  // through problems.
  return pageFromRoot(root.attribute("width").value(), root.attribute("height").value(),
                      root.attribute("viewBox").value(), root.attribute("preserveAspectRatio").value(), problems,
                      ptPerPx);
}

void SvgNames::bind(pugi::xml_node root) {
  // These defaults stand when the root binds no prefix to the matching URI; a file that binds a
  // URI to another prefix has its names built with that one.
  std::string inkscape = "inkscape", sodipodi = "sodipodi", xlink = "xlink", orvanta = "orvanta";
  const std::string_view rootName = root.name();
  const std::size_t colon = rootName.find(':');
  // A root written "svg:svg" gives "svg"; svgPrefix is set only when the SVG namespace is bound to
  // that same prefix.
  const std::string_view rootPrefix = colon == std::string_view::npos ? "" : rootName.substr(0, colon);
  for (pugi::xml_attribute a : root.attributes()) {
    const std::string_view name = a.name();
    // Only prefixed declarations are looked at; a default xmlns="..." is skipped here.
    if (name.substr(0, 6) != "xmlns:") continue;
    const std::string prefix(name.substr(6));
    const std::string_view uri = a.value();
    if (uri == kInkscapeNs) inkscape = prefix;
    else if (uri == kSodipodiNs) sodipodi = prefix;
    else if (uri == kXlinkNs) xlink = prefix;
    else if (uri == kOrvantaNs) orvanta = prefix;
    else if (uri == kSvgNs && prefix == rootPrefix) svgPrefix = prefix;
  }
  // Built after the loop, so lookups through these names are right only after bind has run, as run
  // calls it before reading any element.
  groupmode = inkscape + ":groupmode";
  label = inkscape + ":label";
  currentLayerInkscape = inkscape + ":current-layer";
  insensitive = sodipodi + ":insensitive";
  namedview = sodipodi + ":namedview";
  xlinkHref = xlink + ":href";
  orvPrefix = orvanta + ":";
  selected = orv(orv::kSelected);
  guide = orv(orv::kGuide);
  compound = orv(orv::kCompound);
  corners = orv(orv::kCorners);
  ends = orv(orv::kEnds);
  bounds = orv(orv::kBounds);
  colorModel = orv(orv::kColorModel);
  rulerOrigin = orv(orv::kRulerOrigin);
  currentLayer = orv(orv::kCurrentLayer);
}

ReadContext::ReadContext(std::string fileName, std::string_view text, std::vector<std::string>* warnings)
    : language(userLanguage()), fileName_(std::move(fileName)), warnings_(warnings) {
  for (const char* p = text.data(), *end = text.data() + text.size();
       (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))); ++p)
    newlines_.push_back(static_cast<std::size_t>(p - text.data()));
  // The lambda holds this, so a reference found during style resolution is classified through
  // paintTarget and byId of this context.
  styleContext.resolve = [this](std::string_view id) { return paintTarget(id); };
}

std::string_view ReadContext::tag(pugi::xml_node n) const { return svgTag(n, names.svgPrefix); }

int ReadContext::lineOf(pugi::xml_node n) const {
  const std::ptrdiff_t offset = n.offset_debug();
  if (offset < 0) return 0;
  return static_cast<int>(std::upper_bound(newlines_.begin(), newlines_.end(), static_cast<std::size_t>(offset)) -
                          newlines_.begin()) + 1;
}

void ReadContext::warn(pugi::xml_node n, const std::string& message) {
  // Appended piece by piece: GCC 12 warns wrongly about "x" + std::to_string().
  std::string where = fileName_;
  if (const int line = lineOf(n); line > 0) {
    where += ':';
    where += std::to_string(line);
  }
  where += ": <";
  where += n.name();
  if (const char* id = n.attribute("id").value(); *id) {
    where += " id=\"";
    where += id;
    where += '"';
  }
  where += ">: ";
  where += message;
  warnings_->push_back(std::move(where));
}

// The index is built on the first lookup only; its keys view attribute text in the parsed buffer,
// so they stay valid while that document lives.
pugi::xml_node ReadContext::byId(std::string_view id) {
  if (!idsBuilt_) {
    idsBuilt_ = true;
    struct Collect : pugi::xml_tree_walker {
      std::unordered_map<std::string_view, pugi::xml_node>* ids;
      bool for_each(pugi::xml_node& n) override {
        if (n.type() == pugi::node_element)
          if (const char* v = n.attribute("id").value(); *v) ids->emplace(v, n);  // the first one wins
        return true;
      }
    } collect;
    collect.ids = &ids_;
    root_.traverse(collect);
    // The root is added after the walk, and emplace keeps an existing key, so a descendant with
    // the same id is the one found.
    if (const char* v = root_.attribute("id").value(); *v) ids_.emplace(v, root_);
  }
  const auto it = ids_.find(id);
  return it == ids_.end() ? pugi::xml_node() : it->second;
}

// Sorts the element an id refers to into the paint kinds the style code handles; an id that refers
// to no element gives Missing, and any other element gives NotAPaint.
PaintTarget ReadContext::paintTarget(std::string_view id) {
  const pugi::xml_node n = byId(id);
  if (!n) return PaintTarget::Missing;
  const std::string_view t = tag(n);
  if (t == "linearGradient" || t == "radialGradient" || t == "meshgradient") return PaintTarget::Gradient;
  if (t == "pattern") return PaintTarget::Pattern;
  if (t == "marker") return PaintTarget::Marker;
  return PaintTarget::NotAPaint;
}

}  // namespace doc
