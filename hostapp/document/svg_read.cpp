// The document level of SVG reading: the file, the root, the page, layers
// and document settings. The elements inside layers are svg_art_reader's.
#include "hostapp/document/svg_read.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "hostapp/document/as_read.h"
#include "hostapp/document/svg_art_reader.h"
#include "hostapp/document/svg_number.h"
#include "hostapp/document/windows_path.h"

namespace doc {

namespace {

// Whether any art in the list draws: a group draws only through what it holds.
bool drawsAny(const std::list<Art>& art) {
  for (const Art& a : art)
    if (a.kind != ArtKind::Group || drawsAny(a.children)) return true;
  return false;
}

// What a file that is not XML is, from its first bytes: "a PNG image"; null
// for text, which the XML parser judges.
const char* otherFormat(std::string_view head) {
  using namespace std::literals;
  static const struct {
    std::string_view magic;
    const char* what;
  } kFormats[] = {
      {"\x89PNG\r\n\x1a\n"sv, "a PNG image"},
      {"\xff\xd8\xff"sv, "a JPEG image"},
      {"GIF87a"sv, "a GIF image"},
      {"GIF89a"sv, "a GIF image"},
      {"II*\0"sv, "a TIFF image"},
      {"MM\0*"sv, "a TIFF image"},
      {"BM"sv, "a BMP image"},
      {"%PDF-"sv, "a PDF document"},
      {"%!PS"sv, "a PostScript or EPS file"},
      {"\x1f\x8b"sv, "a gzip-compressed file (an .svgz: unpack it with gunzip first)"},
      {"PK\x03\x04"sv, "a ZIP archive"},
  };
  for (const auto& format : kFormats)
    if (head.substr(0, format.magic.size()) == format.magic) return format.what;
  if (head.size() >= 12 && head.substr(0, 4) == "RIFF" && head.substr(8, 4) == "WEBP") return "a WebP image";
  return nullptr;
}

// A layer's name from the id Illustrator made of it: it writes a character
// an id may not hold as _xHH_ ("Cut_Lines" is id="Cut_x5F_Lines"). Printable
// ASCII and four-digit code points are decoded; anything else stays as written.
std::string illustratorName(std::string_view id) {
  auto hex = [](std::string_view digits, unsigned* out) {
    *out = 0;
    for (char c : digits) {
      if (hexDigit(c) < 0) return false;
      *out = *out * 16 + static_cast<unsigned>(hexDigit(c));
    }
    return true;
  };
  std::string out;
  for (std::size_t i = 0; i < id.size();) {
    unsigned cp;
    if (id.compare(i, 2, "_x") == 0 && i + 5 <= id.size() && id[i + 4] == '_' && hex(id.substr(i + 2, 2), &cp) &&
        cp >= 0x20 && cp < 0x7f) {
      out += static_cast<char>(cp);
      i += 5;
    } else if (id.compare(i, 2, "_x") == 0 && i + 7 <= id.size() && id[i + 6] == '_' &&
               hex(id.substr(i + 2, 4), &cp) && cp >= 0xa0 && (cp < 0xd800 || cp > 0xdfff)) {
      if (cp < 0x800) {
        out += static_cast<char>(0xc0 | cp >> 6);
      } else {
        out += static_cast<char>(0xe0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3f));
      }
      out += static_cast<char>(0x80 | (cp & 0x3f));
      i += 7;
    } else {
      out += id[i++];
    }
  }
  return out;
}

struct LayerSource {
  Layer layer;
  std::string elementId;  // the layer group's id, for the current layer Inkscape names
};

class SvgReader {
 public:
  SvgReader(const std::string& name, std::string text, KeepSource keep, ReadResult* result)
      : result_(result),
        source_(keep == KeepSource::Yes ? std::make_shared<const std::string>(text) : nullptr),
        buffer_(std::move(text)),
        ctx_(name, buffer_, &result->warnings),
        art_(&ctx_) {}

  void run();

 private:
  void fail(const std::string& what) { result_->error = ctx_.fileName() + ": " + what; }
  void collectStyleSheets(pugi::xml_node root);
  void readLayer(pugi::xml_node g, const ComputedStyle& rootStyle, const Affine& rootCtm, std::size_t number);
  void settings(pugi::xml_node root, Document* d);

  ReadResult* result_;
  std::shared_ptr<const std::string> source_;  // the text as it came, for saving by editing it; null if not kept
  std::string buffer_;                          // the text pugixml parses in place
  ReadContext ctx_;
  ArtReader art_;
  std::vector<LayerSource> layers_;  // document order: bottom first
};

void SvgReader::collectStyleSheets(pugi::xml_node root) {
  struct Walker : pugi::xml_tree_walker {
    SvgReader* self;
    pugi::xml_node firstNotUnderstood;  // the <style> holding it
    bool for_each(pugi::xml_node& n) override {
      if (n.type() == pugi::node_element && self->ctx_.tag(n) == "style") {
        std::string css;
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
          if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) css += c.value();
        const std::size_t before = self->ctx_.sheet.notUnderstood();
        self->ctx_.sheet.add(css);
        if (before == 0 && self->ctx_.sheet.notUnderstood() > 0) firstNotUnderstood = n;
      }
      return true;
    }
  } walker;
  walker.self = this;
  root.traverse(walker);
  // Once for the file: such sheets tend to hold many.
  const Stylesheet& sheet = ctx_.sheet;
  if (const std::size_t more = sheet.notUnderstood(); more > 0)
    ctx_.warn(walker.firstNotUnderstood,
              "the style sheet's selector \"" + sheet.firstNotUnderstood() + "\"" +
                  (more > 1 ? " (and " + std::to_string(more - 1) + " more)" : std::string()) +
                  " is not understood; its rules are left out, so what they style may be cut as if unstyled");
}

void SvgReader::readLayer(pugi::xml_node g, const ComputedStyle& rootStyle, const Affine& rootCtm,
                          std::size_t number) {
  ComputedStyle style;
  Affine ctm;
  if (!art_.cascade(g, "g", rootStyle, &style) || !art_.placement(g, rootCtm, &ctm)) return;
  LayerSource src;
  Layer& layer = src.layer;
  // Illustrator keeps the name as typed in data-name, but only where its id
  // could not hold it.
  const char* title = g.attribute(ctx_.names.label.c_str()).value();
  if (!*title) title = g.attribute("data-name").value();
  // Another editor's id is its own: an "_x41_" there is meant as written.
  const bool illustrator = ctx_.page.ptPerPx == kPtPerPxIllustrator;
  if (*title) layer.title = title;
  else if (const char* id = g.attribute("id").value(); *id) layer.title = illustrator ? illustratorName(id) : id;
  else layer.title = "Layer " + std::to_string(number);
  layer.visible = !style.displayNone && style.visible;
  const std::string_view insensitive = g.attribute(ctx_.names.insensitive.c_str()).value();
  layer.locked = insensitive == "true" || insensitive == "1";
  // A layer only made invisible (visibility, not display) still draws the
  // children that make themselves visible again: then it shows with just those.
  bool read = false;
  if (!style.displayNone && !style.visible) {
    const std::size_t warnings = result_->warnings.size();
    art_.layerContents(g, style, ctm, &layer.art);
    read = layer.visible = drawsAny(layer.art);
    if (!read) {
      layer.art.clear();
      result_->warnings.resize(warnings);
    }
  }
  if (!read) {
    // Hiding belongs to the layer; its art is kept as it would show.
    style.displayNone = false;
    style.visible = true;
    art_.layerContents(g, style, ctm, &layer.art);
  }
  src.elementId = g.attribute("id").value();
  layer.source.first = layer.source.last = static_cast<long>(g.offset_debug());
  layers_.push_back(std::move(src));
}

void SvgReader::settings(pugi::xml_node root, Document* d) {
  const SvgNames& names = ctx_.names;
  if (const char* v = root.attribute(names.colorModel.c_str()).value(); *v) {
    if (std::strcmp(v, "cmyk") == 0) d->colorModel = ColorModel::CMYK;
    else if (std::strcmp(v, "rgb") == 0) d->colorModel = ColorModel::RGB;
    else ctx_.warn(root, names.colorModel + "=\"" + v + "\" is not \"rgb\" or \"cmyk\"; ignored");
  }
  if (const char* v = root.attribute(names.rulerOrigin.c_str()).value(); *v) {
    std::vector<double> xy;
    if (parseNumberList(v, &xy) && xy.size() == 2) d->rulerOrigin = {xy[0], xy[1]};
    else ctx_.warn(root, names.rulerOrigin + "=\"" + v + "\" is not two numbers; ignored");
  }
  // Host order is top first: the reverse of the file's.
  const int count = static_cast<int>(layers_.size());
  auto hostIndex = [&](std::size_t fileIndex) { return count - 1 - static_cast<int>(fileIndex); };
  d->currentLayer = count > 0 ? 0 : -1;
  // The layer Inkscape's view names by its group's id (the last of that id).
  int named = -1;
  for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling())
    if (std::strcmp(c.name(), names.namedview.c_str()) == 0)
      if (const char* id = c.attribute(names.currentLayerInkscape.c_str()).value(); *id)
        for (std::size_t i = 0; i < layers_.size(); ++i)
          if (layers_[i].elementId == id) named = static_cast<int>(i);
  if (const char* title = root.attribute(names.currentLayer.c_str()).value(); *title) {
    int found = -1;
    for (std::size_t i = layers_.size(); i-- > 0 && found < 0;)
      if (layers_[i].layer.title == title) found = static_cast<int>(i);
    // Of several layers so titled, the one the view names, when it is one of them.
    if (found >= 0 && named >= 0 && layers_[static_cast<std::size_t>(named)].layer.title == title) found = named;
    if (found >= 0) d->currentLayer = hostIndex(static_cast<std::size_t>(found));
    else ctx_.warn(root, names.currentLayer + "=\"" + title + "\" names no layer; the top layer is current");
    return;
  }
  if (named >= 0) d->currentLayer = hostIndex(static_cast<std::size_t>(named));
}

void SvgReader::run() {
  if (buffer_.find_first_not_of(" \t\r\n") == std::string::npos) {
    fail(buffer_.empty() ? "the file is empty, not an SVG document"
                         : "the file holds only blank lines, not an SVG document");
    return;
  }
  if (const char* what = otherFormat(buffer_)) {
    fail(std::string(what) + ", not an SVG document");
    return;
  }
  pugi::xml_document xml;
  const pugi::xml_parse_result parsed =
      xml.load_buffer_inplace(buffer_.data(), buffer_.size(), pugi::parse_default | kParseStructure, pugi::encoding_auto);
  if (!parsed) {
    std::size_t line = 1;
    for (std::ptrdiff_t i = 0; i < parsed.offset && static_cast<std::size_t>(i) < buffer_.size(); ++i)
      line += buffer_[static_cast<std::size_t>(i)] == '\n';
    fail(std::string("not a well-formed XML file: ") + parsed.description() + " (line " + std::to_string(line) + ")");
    return;
  }
  const pugi::xml_node root = xml.document_element();
  const std::string_view rootName = root.name();
  const std::size_t colon = rootName.find(':');
  if ((colon == std::string_view::npos ? rootName : rootName.substr(colon + 1)) != "svg") {
    fail("not an SVG file: its root element is <" + std::string(rootName) + ">, not <svg>");
    return;
  }
  ctx_.setRoot(root);
  ctx_.names.bind(root);
  std::vector<std::string> pageProblems;
  ctx_.page = pageOf(xml, &pageProblems);
  for (const std::string& p : pageProblems) ctx_.warn(root, p);
  const Page& page = ctx_.page;
  ctx_.styleContext.ptPerPx = page.ptPerPx;
  if (page.ptPerPx == kPtPerPxIllustrator)
    ctx_.note("written by Adobe Illustrator, which counts 72 px to the inch: read at that size, not at 96");
  art_.setViewport(page.viewportW, page.viewportH);
  collectStyleSheets(root);

  Document d;
  d.width = page.widthPt;
  d.height = page.heightPt;
  ComputedStyle rootStyle;
  Affine rootCtm;
  if (!art_.cascade(root, "svg", ComputedStyle(), &rootStyle) || !art_.placement(root, page.userToPage, &rootCtm)) {
    rootStyle = ComputedStyle();
    rootCtm = page.userToPage;
  }
  rootStyle.displayNone = false;

  if (!art_.expandsWithinLimits(root)) {
    fail(art_.tooMany() + "; not read");
    return;
  }
  // Inkscape's layers when the file has them; else every top-level group.
  bool inkscape = false;
  for (pugi::xml_node c = root.first_child(); c && !inkscape; c = c.next_sibling())
    inkscape = ctx_.tag(c) == "g" && std::strcmp(c.attribute(ctx_.names.groupmode.c_str()).value(), "layer") == 0;
  // Loose top-level art between layers makes a layer of its own.
  Layer loose;
  auto flushLoose = [&]() {
    if (loose.art.empty()) return;
    loose.title = "Layer " + std::to_string(layers_.size() + 1);
    loose.source.first = loose.art.front().source.first;
    loose.source.last = loose.art.back().source.last;
    layers_.push_back({std::move(loose), {}});
    loose = Layer();
  };
  for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    const bool layer = ctx_.tag(c) == "g" &&
                       (!inkscape || std::strcmp(c.attribute(ctx_.names.groupmode.c_str()).value(), "layer") == 0);
    if (layer) {
      flushLoose();
      readLayer(c, rootStyle, rootCtm, layers_.size() + 1);
    } else {
      art_.element(c, rootStyle, rootCtm, &loose.art, 1);
    }
  }
  flushLoose();
  if (!art_.tooMany().empty()) {
    fail(art_.tooMany() + "; not read");
    return;
  }
  if (layers_.empty()) {
    // The root stands for the layer the file does not have.
    const long at = static_cast<long>(root.offset_debug());
    layers_.push_back({Layer{"Layer 1", true, false, {}, {at, at}}, {}});
  }

  settings(root, &d);
  for (LayerSource& src : layers_) d.layers.push_front(std::move(src.layer));
  d.source.text = source_;
  // Saving compares with this record instead of reading the file again.
  if (source_) d.source.asRead = recordAsRead(d);
  d.points.arena = ctx_.points;
  result_->document = std::move(d);
}

ReadResult readText(std::string text, const std::string& name, KeepSource keep) {
  ReadResult result;
  try {
    SvgReader reader(name, std::move(text), keep, &result);
    reader.run();
  } catch (const std::exception& e) {
    // Only allocation can throw here; the caller still gets a message, not an exception.
    result.document.reset();
    result.error = name + ": cannot be read: " + e.what();
  }
  return result;
}

}  // namespace

ReadResult readSvgText(std::string_view text, const std::string& name, KeepSource keep) {
  return readText(std::string(text), name, keep);
}

ReadResult readSvgFile(const std::string& path, KeepSource keep) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    ReadResult r;
    r.error = path + ": cannot be read: it is a folder";
    return r;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ReadResult r;
    r.error = path + ": cannot be read: " + std::strerror(errno);
    return r;
  }
  std::string content;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0) {
    content.resize(static_cast<std::size_t>(size));
    in.read(content.data(), size);
  } else {  // not seekable: a pipe
    in.clear();
    std::ostringstream rest;
    rest << in.rdbuf();
    content = std::move(rest).str();
  }
  if (in.bad()) {
    ReadResult r;
    r.error = path + ": cannot be read: " + std::strerror(errno);
    return r;
  }
  ReadResult r = readText(std::move(content), path, keep);
  if (r.document) r.document->filePath = toWindowsPath(std::filesystem::absolute(path, ec).lexically_normal().string());
  return r;
}

}  // namespace doc
