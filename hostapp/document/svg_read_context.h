// What the SVG reader's parts share while reading one file: attribute names
// with the prefixes the file bound, the page, the style sheet, the ids, and
// the warnings with their file and line. Internal to the reader.
#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "hostapp/document/svg_style.h"
#include "hostapp/document/svg_stylesheet.h"
#include "hostapp/document/svg_units.h"

namespace doc {

// What decides the element tree: the reader and the editor that saves by
// editing the text both parse with these, so that they agree on which
// element is the root and where each one starts (a malformed declaration
// such as "<?xml /><s?>" reads as an element when declarations are parsed
// and as nothing when they are skipped).
inline constexpr unsigned kParseStructure =
    pugi::parse_declaration | pugi::parse_doctype | pugi::parse_pi | pugi::parse_comments;

// The page of a parsed file from its root's size and viewBox: at 72 px to
// the inch when Illustrator wrote it (its comment before the root says
// so), else at 96. A malformed value adds a line to *problems.
Page pageOf(const pugi::xml_document& xml, std::vector<std::string>* problems);

// Qualified attribute names as this file spells them.
struct SvgNames {
  std::string svgPrefix;  // empty when SVG is the default namespace
  std::string groupmode, label, insensitive, xlinkHref, namedview, currentLayerInkscape;
  std::string orvPrefix;  // "orvanta:" or whatever the file bound the project's namespace to
  std::string orv(const char* local) const { return orvPrefix + local; }
  std::string selected, guide, compound, corners, ends, bounds;
  std::string colorModel, rulerOrigin, currentLayer;

  // Finds the prefixes bound on the root (the usual ones when not declared).
  void bind(pugi::xml_node root);
};

class ReadContext {
 public:
  ReadContext(std::string fileName, std::string_view text, std::vector<std::string>* warnings);

  // The element's SVG tag without prefix; empty for an element of another namespace.
  std::string_view tag(pugi::xml_node n) const;
  // Adds "file:line: <tag id="...">: message".
  void warn(pugi::xml_node n, const std::string& message);
  // Adds "file: message", for what concerns the whole file.
  void note(const std::string& message) { warnings_->push_back(fileName_ + ": " + message); }
  // The element with this id, or an empty node. Built on first use.
  pugi::xml_node byId(std::string_view id);
  PaintTarget paintTarget(std::string_view id);
  void setRoot(pugi::xml_node root) { root_ = root; }

  SvgNames names;
  Page page;
  Stylesheet sheet;
  StyleContext styleContext;  // resolves through byId()
  std::string language;       // the user's language tag, for systemLanguage ("en", "de-AT")
  // Where the paths read keep their points; the document takes it over.
  std::shared_ptr<PointArena> points = std::make_shared<PointArena>();
  const std::string& fileName() const { return fileName_; }

 private:
  int lineOf(pugi::xml_node n) const;

  std::string fileName_;
  std::vector<std::size_t> newlines_;  // offsets of '\n' in the text as read
  std::vector<std::string>* warnings_;
  bool idsBuilt_ = false;
  pugi::xml_node root_;
  std::unordered_map<std::string_view, pugi::xml_node> ids_;
};

}  // namespace doc
