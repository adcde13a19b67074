// Saving by editing the source. The model as it is now is paired with the
// record the reader kept of it as read (as_read.h), element by element
// through the offsets the reader noted; no second model is built. Then the
// file is parsed once more, as raw XML only, with entities, line ends and
// white space left exactly as written, so that untouched parts are written
// back as they were: art and layers gone are deleted from the XML, layers
// new are written in, and the document settings set on the root. Anything
// else answers "cannot" and the caller writes the model anew. Costs one
// XML parse of the file, not a read of it into a model.
#include "hostapp/document/svg_edit.h"

#include <cstring>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "hostapp/document/as_read.h"
#include "hostapp/document/svg_names.h"
#include "hostapp/document/svg_number.h"
#include "hostapp/document/svg_read_context.h"
#include "hostapp/document/svg_transform.h"
#include "hostapp/document/svg_units.h"

namespace doc {

namespace {

// Everything kept as written: no entity, line-end or attribute white-space
// conversion (the output is written without escaping, so raw stays raw).
constexpr unsigned kRawParse = kParseStructure | pugi::parse_cdata | pugi::parse_ws_pcdata;

// Pairs the art now in a list with the art as read, the siblings from r to
// end. Art may have gone (its element goes into *removed), from a group's
// children too; anything else that differs answers 0.
bool matchArt(const std::list<Art>& now, const DocumentAsRead& read, const ArtAsRead* r, const ArtAsRead* end,
              std::vector<long>* removed) {
  auto it = now.begin();
  for (; r != end; r += r->size) {
    if (it != now.end() && it->source.first == r->offset) {
      // A group's children may have gone; other art's are part of what it is.
      const bool same = r->kind == ArtKind::Group
                            ? read.sameOwn(*it, *r) && matchArt(it->children, read, r + 1, r + r->size, removed)
                            : read.same(*it, r);
      if (!same) return false;
      ++it;
    } else if (r->offset >= 0) {
      removed->push_back(r->offset);
    } else {
      return false;  // inside a copy: the file has no element of its own for it
    }
  }
  return it == now.end();
}

std::string escapeAttribute(std::string_view v) {
  std::string s;
  for (char c : v) {
    switch (c) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '"': s += "&quot;"; break;
      case '\t': s += "&#9;"; break;
      case '\n': s += "&#10;"; break;
      case '\r': s += "&#13;"; break;
      default: s += c;
    }
  }
  return s;
}

void setAttribute(pugi::xml_node n, const std::string& name, const std::string& rawValue) {
  pugi::xml_attribute a = n.attribute(name.c_str());
  if (!a) a = n.append_attribute(name.c_str());
  a.set_value(rawValue.c_str());
}

// Makes prefix stand for uri on the root. Answers 0 when the file already
// binds the prefix to another namespace or the namespace to another prefix:
// what the writer adds would then be read differently.
bool bindPrefix(pugi::xml_node root, const char* prefix, const char* uri) {
  const std::string want = std::string("xmlns:") + prefix;
  bool bound = false;
  for (pugi::xml_attribute a : root.attributes()) {
    const bool same = std::strcmp(a.value(), uri) == 0;
    if (a.name() == want) {
      if (!same) return false;
      bound = true;
    } else if (same && std::strncmp(a.name(), "xmlns:", 6) == 0) {
      return false;
    }
  }
  if (!bound) root.append_attribute(want.c_str()) = uri;
  return true;
}

std::string matrix(const Affine& m) {
  std::string s = "matrix(";
  for (double v : {m.a, m.b, m.c, m.d, m.e, m.f}) {
    if (s.back() != '(') s += ' ';
    appendNumber(&s, v);
  }
  return s + ")";
}

// The layer as the writer writes it, indented, as raw XML text.
std::string layerText(const Layer& layer, const std::string& transform) {
  pugi::xml_document x;
  writeLayer(x.append_child("g"), layer, transform);
  std::ostringstream out;
  x.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  std::string text = std::move(out).str();
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

bool isBlank(pugi::xml_node n) {
  if (n.type() != pugi::node_pcdata) return false;
  for (const char* p = n.value(); *p; ++p)
    if (!std::strchr(" \t\r\n", *p)) return false;
  return true;
}

// Pairs the document with the record of it as read, then edits the text.
class Editor {
 public:
  explicit Editor(const Document& now) : now_(now) {}
  // Pairs the document with the record of it as read; answers 0 when the
  // changes cannot be made by editing. `read` is not used after.
  bool pair(const DocumentAsRead& read);
  // Makes the changes in the text; answers 0 when they cannot be made by editing.
  bool run(const std::string& text);
  void print(pugi::xml_writer& out);

 private:
  bool referenced(const std::unordered_set<std::string>& ids) const;
  bool remove();
  bool addLayers();
  bool settings();

  const Document& now_;
  DocumentSettings readSettings_;
  std::vector<long> layersGone_;  // read layers now gone: deleted unless they are the root
  pugi::xml_document xml_;
  pugi::xml_node root_;
  std::unordered_map<long, pugi::xml_node> nodes_;  // every element by its offset
  std::vector<long> removed_;                       // elements to delete
};

bool Editor::pair(const DocumentAsRead& read) {
  readSettings_ = read.settings;
  auto r = read.layers.begin();
  for (const Layer& l : now_.layers) {
    if (l.source.first < 0) continue;  // new: written in later
    // Layers read but gone before this one are deleted.
    for (; r != read.layers.end() && r->source.first != l.source.first; ++r) {
      if (r->source.first != r->source.last) return false;  // a run of loose elements
      layersGone_.push_back(r->source.first);
    }
    if (r == read.layers.end()) return false;  // reordered
    if (l.title != r->title || l.visible != r->visible || l.locked != r->locked) return false;
    const ArtAsRead* art = read.art.data();
    if (!matchArt(l.art, read, art + r->artBegin, art + r->artEnd, &removed_)) return false;
    ++r;
  }
  for (; r != read.layers.end(); ++r) {
    if (r->source.first != r->source.last) return false;
    layersGone_.push_back(r->source.first);
  }
  return true;
}

bool Editor::referenced(const std::unordered_set<std::string>& ids) const {
  struct Walker : pugi::xml_tree_walker {
    const std::unordered_set<std::string>* ids;
    bool found = false;
    bool for_each(pugi::xml_node& n) override {
      for (pugi::xml_attribute a : n.attributes()) {
        const std::string_view name = a.name(), value = a.value();
        if (name.size() >= 4 && name.substr(name.size() - 4) == "href" && value.size() > 1 && value[0] == '#' &&
            ids->count(std::string(value.substr(1))))
          found = true;
      }
      return !found;
    }
  } walker;
  walker.ids = &ids;
  const_cast<pugi::xml_document&>(xml_).traverse(walker);
  return walker.found;
}

bool Editor::remove() {
  if (removed_.empty()) return true;
  std::vector<pugi::xml_node> doomed;
  std::unordered_set<std::string> ids;
  for (long offset : removed_) {
    const auto it = nodes_.find(offset);
    if (it == nodes_.end()) return false;
    doomed.push_back(it->second);
    struct Ids : pugi::xml_tree_walker {
      std::unordered_set<std::string>* ids;
      bool for_each(pugi::xml_node& n) override {
        if (const char* id = n.attribute("id").value(); *id) ids->insert(id);
        return true;
      }
    } collect;
    collect.ids = &ids;
    if (const char* id = it->second.attribute("id").value(); *id) ids.insert(id);
    it->second.traverse(collect);
  }
  // A <use> elsewhere still draws what it refers to: deleting that would change it.
  if (!ids.empty() && referenced(ids)) return false;
  for (pugi::xml_node n : doomed) {
    // Gone from the index too: a layer whose element went with its art can no longer place anything.
    struct Forget : pugi::xml_tree_walker {
      std::unordered_map<long, pugi::xml_node>* nodes;
      bool for_each(pugi::xml_node& c) override {
        nodes->erase(static_cast<long>(c.offset_debug()));
        return true;
      }
    } forget;
    forget.nodes = &nodes_;
    n.traverse(forget);
    nodes_.erase(static_cast<long>(n.offset_debug()));
    pugi::xml_node parent = n.parent();
    // The indentation before it goes with it.
    if (pugi::xml_node before = n.previous_sibling(); isBlank(before) && isBlank(n.next_sibling()))
      parent.remove_child(before);
    parent.remove_child(n);
  }
  return true;
}

bool Editor::addLayers() {
  bool any = false;
  for (const Layer& l : now_.layers) any = any || l.source.first < 0;
  if (!any) return true;
  const std::string_view rootName = root_.name();
  if (rootName.find(':') != std::string_view::npos) return false;  // new elements would need its prefix
  if (!bindPrefix(root_, "inkscape", kInkscapeNs) || !bindPrefix(root_, "sodipodi", kSodipodiNs) ||
      !bindPrefix(root_, "xlink", kXlinkNs) || !bindPrefix(root_, "orvanta", kOrvantaNs))
    return false;
  // Page points (y up) to the root's user units, as the reader maps them the other way.
  std::vector<std::string> ignored;
  const Page page = pageOf(xml_, &ignored);
  Affine rootCtm = page.userToPage, local;
  if (parseTransform(root_.attribute("transform").value(), &local)) rootCtm = rootCtm * local;
  if (!(rootCtm.det() != 0)) return false;
  const std::string transform = matrix(rootCtm.inverse());
  // In a file whose layers are plain top-level groups, an Inkscape layer
  // would turn them all into art of one layer: the new ones are plain too.
  bool inkscape = false;
  for (pugi::xml_node c = root_.first_child(); c && !inkscape; c = c.next_sibling())
    inkscape = std::strcmp(c.name(), "g") == 0 && std::strcmp(c.attribute("inkscape:groupmode").value(), "layer") == 0;

  // Bottom up: each new layer goes right above the layer below it.
  pugi::xml_node below;
  for (auto l = now_.layers.rbegin(); l != now_.layers.rend(); ++l) {
    // The layer a file without layers reads as is empty and exists only
    // while the file has no other: beside a new one it needs a group too.
    if (l->source.first >= 0 && nodes_.at(l->source.first) != root_) {
      below = nodes_.at(l->source.last);
      continue;
    }
    pugi::xml_node bottom;  // the file's bottom layer, when nothing is below
    if (!below)
      for (auto k = now_.layers.rbegin(); k != now_.layers.rend() && !bottom; ++k)
        if (k->source.first >= 0 && nodes_.at(k->source.first) != root_) bottom = nodes_.at(k->source.first);
    // On lines of its own, indented as the layer next to it is.
    const pugi::xml_node next = below ? below : bottom;
    std::string indent = "\n";
    if (next && isBlank(next.previous_sibling())) {
      const std::string_view blank = next.previous_sibling().value();
      indent += blank.substr(blank.rfind('\n') == std::string_view::npos ? 0 : blank.rfind('\n') + 1);
    }
    std::string text;
    for (char c : layerText(*l, transform)) {
      if (c == '\n') text += indent;
      else text += c;
    }
    pugi::xml_node last = root_.last_child();
    if (!root_.append_buffer(text.data(), text.size(), kRawParse, pugi::encoding_utf8)) return false;
    pugi::xml_node g = last ? last.next_sibling() : root_.first_child();
    if (!g || g != root_.last_child()) return false;
    if (!inkscape) g.remove_attribute("inkscape:groupmode");
    if (below) root_.insert_move_after(g, below);
    else if (bottom) root_.insert_move_before(g, bottom);
    if (below || !bottom) root_.insert_child_before(pugi::node_pcdata, g).set_value(indent.c_str());
    else root_.insert_child_after(pugi::node_pcdata, g).set_value(indent.c_str());
    below = g;
  }
  return true;
}

bool Editor::settings() {
  const DocumentSettings now(now_), &read = readSettings_;
  if (now.width != read.width || now.height != read.height) return false;
  const bool origin = now.rulerOrigin != read.rulerOrigin, model = now.colorModel != read.colorModel;
  const bool current = now.currentTitle != read.currentTitle;
  if (!origin && !model && !current) return true;
  if (!bindPrefix(root_, "orvanta", kOrvantaNs)) return false;
  auto name = [](const char* local) { return std::string("orvanta:") + local; };
  if (origin) {
    std::string xy;
    appendNumber(&xy, now_.rulerOrigin.x);
    xy += ' ';
    appendNumber(&xy, now_.rulerOrigin.y);
    setAttribute(root_, name(orv::kRulerOrigin), xy);
  }
  if (model) setAttribute(root_, name(orv::kColorModel), now_.colorModel == ColorModel::CMYK ? "cmyk" : "rgb");
  if (current) setAttribute(root_, name(orv::kCurrentLayer), escapeAttribute(now.currentTitle));
  return true;
}

bool Editor::run(const std::string& text) {
  if (!xml_.load_buffer(text.data(), text.size(), kRawParse, pugi::encoding_auto)) return false;
  root_ = xml_.document_element();
  struct Index : pugi::xml_tree_walker {
    std::unordered_map<long, pugi::xml_node>* nodes;
    bool for_each(pugi::xml_node& n) override {
      if (n.type() == pugi::node_element) {
        (*nodes)[static_cast<long>(n.offset_debug())] = n;
        // Written unescaped: a double quote a single-quoted value held must not end it.
        for (pugi::xml_attribute a : n.attributes())
          if (std::strchr(a.value(), '"')) {
            std::string v;
            for (const char* p = a.value(); *p; ++p) v += *p == '"' ? std::string("&quot;") : std::string(1, *p);
            a.set_value(v.c_str());
          }
      }
      return true;
    }
  } index;
  index.nodes = &nodes_;
  xml_.traverse(index);
  // A comment holding "--" (not allowed, though common) would be written
  // with "- -": it goes out as the raw text it was.
  struct Comments : pugi::xml_tree_walker {
    std::vector<pugi::xml_node> found;
    bool for_each(pugi::xml_node& n) override {
      if (n.type() == pugi::node_comment && std::strstr(n.value(), "--")) found.push_back(n);
      return true;
    }
  } comments;
  xml_.traverse(comments);
  for (pugi::xml_node c : comments.found) {
    const std::string raw = std::string("<!--") + c.value() + "-->";
    c.parent().insert_child_before(pugi::node_pcdata, c).set_value(raw.c_str());
    c.parent().remove_child(c);
  }
  nodes_[static_cast<long>(root_.offset_debug())] = root_;
  try {
    // The layer a file without layers reads as is the root itself, which stays.
    for (long offset : layersGone_)
      if (nodes_.at(offset) != root_) removed_.push_back(offset);
    if (!remove() || !addLayers() || !settings()) return false;
  } catch (const std::out_of_range&) {
    return false;  // an offset the file does not have: not the text the model was read from
  }
  // The output is UTF-8, whatever the file was.
  for (pugi::xml_node n = xml_.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_declaration)
      if (pugi::xml_attribute e = n.attribute("encoding")) e.set_value("UTF-8");
  return true;
}

void Editor::print(pugi::xml_writer& out) {
  // The parser keeps no white space between the nodes outside the root:
  // each goes on a line of its own, as editors write them.
  for (pugi::xml_node n = xml_.first_child(); n; n = n.next_sibling()) {
    n.print(out, "", pugi::format_raw | pugi::format_no_escapes, pugi::encoding_utf8);
    out.write("\n", 1);
  }
}

}  // namespace

bool writeEditedSource(const Document& d, pugi::xml_writer& out) {
  if (!d.source.text || !d.source.asRead) return false;
  Editor editor(d);
  if (!editor.pair(*d.source.asRead) || !editor.run(*d.source.text)) return false;
  editor.print(out);
  return true;
}

}  // namespace doc
