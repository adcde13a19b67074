// The document model to SVG text through pugixml. Numbers go through
// appendNumber (shortest round-trip); everything not default is written, so
// a read of the output rebuilds the same model.
#include "hostapp/document/svg_write.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "hostapp/document/svg_edit.h"
#include "hostapp/document/svg_names.h"
#include "hostapp/document/svg_number.h"
#include "hostapp/document/svg_path_data.h"
#include "hostapp/document/svg_project_paint.h"

namespace doc {

namespace {

std::string numbers(std::initializer_list<double> values) {
  std::string s;
  for (double v : values) {
    if (!s.empty()) s += ' ';
    appendNumber(&s, v);
  }
  return s;
}

void set(pugi::xml_node n, const char* name, const std::string& value) { n.append_attribute(name) = value.c_str(); }

std::string orvanta(const char* local) { return std::string("orvanta:") + local; }

void writeStyle(pugi::xml_node n, const PathStyle& s) {
  writePaint(n, "fill", s.fill, s.fillPaint);
  writePaint(n, "stroke", s.stroke, s.strokePaint);
  // The rest only where it differs from what SVG assumes.
  const PathStyle initial;
  if (s.strokeWidth != initial.strokeWidth) set(n, "stroke-width", formatNumber(s.strokeWidth));
  if (!s.dash.empty()) {
    std::string dash;
    for (double v : s.dash) {
      if (!dash.empty()) dash += ' ';
      appendNumber(&dash, v);
    }
    set(n, "stroke-dasharray", dash);
  }
  if (s.dashOffset != 0) set(n, "stroke-dashoffset", formatNumber(s.dashOffset));
  static const char* const kCaps[] = {"butt", "round", "square"};
  static const char* const kJoins[] = {"miter", "round", "bevel"};
  if (s.cap != initial.cap) set(n, "stroke-linecap", kCaps[static_cast<int>(s.cap)]);
  if (s.join != initial.join) set(n, "stroke-linejoin", kJoins[static_cast<int>(s.join)]);
  // SVG takes no limit below 1; every miter is at least as long as the stroke
  // is wide, so such a limit draws as 1 does.
  if (s.miterLimit != initial.miterLimit) set(n, "stroke-miterlimit", formatNumber(std::max(1.0, s.miterLimit)));
  if (s.evenOdd) set(n, "fill-rule", "evenodd");
}

// The project's corner flags, only when the geometry alone would not give them.
void writeCorners(pugi::xml_node n, const std::vector<const Art*>& paths) {
  bool differs = false;
  std::string flags;
  for (const Art* p : paths) {
    if (!flags.empty()) flags += ' ';
    for (const Anchor a : p->anchors) {
      flags += a.corner ? '1' : '0';
      differs = differs || a.corner != isCornerGeometry(a);
    }
  }
  if (differs) set(n, orvanta(orv::kCorners).c_str(), flags);
}

// The outer handles of open paths, only when one of them is extended: they
// draw nothing, so path data has no place for them.
void writeEnds(pugi::xml_node n, const std::vector<const Art*>& paths) {
  bool extended = false;
  std::string ends;
  for (const Art* p : paths) {
    if (!ends.empty()) ends += "; ";
    if (p->anchors.empty()) continue;
    const Anchor first = p->anchors.front(), last = p->anchors.back();
    ends += numbers({first.in.x, first.in.y, last.out.x, last.out.y});
    extended = extended || (!p->closed && (first.in != first.p || last.out != last.p));
  }
  if (extended) set(n, orvanta(orv::kEnds).c_str(), ends);
}

void writeArt(pugi::xml_node parent, const Art& art) {
  pugi::xml_node n;
  switch (art.kind) {
    case ArtKind::Path:
    case ArtKind::CompoundPath: {
      n = parent.append_child("path");
      if (!art.id.empty()) set(n, "id", art.id);
      std::vector<const Art*> paths;
      if (art.kind == ArtKind::Path) paths.push_back(&art);
      for (const Art& c : art.children) paths.push_back(&c);
      std::string d;
      for (const Art* p : paths) appendPathData(&d, p->anchors, p->closed);
      set(n, "d", d);
      writeStyle(n, art.style);
      if (art.kind == ArtKind::CompoundPath && paths.size() < 2) set(n, orvanta(orv::kCompound).c_str(), "1");
      if (!paths.empty() && paths.front()->guide) set(n, orvanta(orv::kGuide).c_str(), "1");
      writeCorners(n, paths);
      writeEnds(n, paths);
      break;
    }
    case ArtKind::Group:
      n = parent.append_child("g");
      if (!art.id.empty()) set(n, "id", art.id);
      for (const Art& c : art.children) writeArt(n, c);
      break;
    case ArtKind::Text:
      n = parent.append_child("text");
      if (!art.id.empty()) set(n, "id", art.id);
      set(n, "xml:space", "preserve");
      // Upright again inside the flipped layer; the origin is the baseline start.
      set(n, "transform", "matrix(1 0 0 -1 " + numbers({art.content().position.x, art.content().position.y}) + ")");
      writeStyle(n, art.style);
      n.append_child(pugi::node_pcdata).set_value(art.content().text.c_str());
      break;
    case ArtKind::PlacedImage: {
      n = parent.append_child("image");
      if (!art.id.empty()) set(n, "id", art.id);
      const Rect& b = art.content().bounds;
      set(n, "transform", "matrix(1 0 0 -1 " + numbers({b.left, b.top}) + ")");
      set(n, "width", formatNumber(b.right - b.left));
      set(n, "height", formatNumber(b.top - b.bottom));
      set(n, "preserveAspectRatio", "none");
      if (!art.content().href.empty()) set(n, "xlink:href", art.content().href);
      // Exact, where left + width might not add up to right.
      set(n, orvanta(orv::kBounds).c_str(), numbers({b.left, b.bottom, b.right, b.top}));
      break;
    }
  }
  if (art.selected) set(n, orvanta(orv::kSelected).c_str(), "1");
}

void collectIds(const std::list<Art>& art, std::set<std::string>* ids) {
  for (const Art& a : art) {
    if (!a.id.empty()) ids->insert(a.id);
    collectIds(a.children, ids);
  }
}

}  // namespace

void writeLayer(pugi::xml_node g, const Layer& layer, const std::string& transform) {
  set(g, "inkscape:groupmode", "layer");
  set(g, "inkscape:label", layer.title);
  set(g, "transform", transform);
  if (!layer.visible) set(g, "style", "display:none");
  if (layer.locked) set(g, "sodipodi:insensitive", "true");
  for (const Art& a : layer.art) writeArt(g, a);
}

namespace {

// The document written anew (or edited into the text it was read from) to out.
void writeSvg(const Document& d, pugi::xml_writer& out) {
  if (d.source.text && writeEditedSource(d, out)) return;
  pugi::xml_document x;
  pugi::xml_node decl = x.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node svg = x.append_child("svg");
  set(svg, "xmlns", kSvgNs);
  set(svg, "xmlns:xlink", kXlinkNs);
  set(svg, "xmlns:inkscape", kInkscapeNs);
  set(svg, "xmlns:sodipodi", kSodipodiNs);
  set(svg, "xmlns:orvanta", kOrvantaNs);
  set(svg, "width", formatNumber(d.width) + "pt");
  set(svg, "height", formatNumber(d.height) + "pt");
  set(svg, "viewBox", "0 0 " + numbers({d.width, d.height}));
  set(svg, orvanta(orv::kColorModel).c_str(), d.colorModel == ColorModel::CMYK ? "cmyk" : "rgb");
  set(svg, orvanta(orv::kRulerOrigin).c_str(), numbers({d.rulerOrigin.x, d.rulerOrigin.y}));
  const Layer* current = nullptr;
  if (d.currentLayer >= 0 && static_cast<std::size_t>(d.currentLayer) < d.layers.size()) {
    current = &d.layer(static_cast<std::size_t>(d.currentLayer));
    set(svg, orvanta(orv::kCurrentLayer).c_str(), current->title);
  }
  // A title that several layers share does not tell which is current: the
  // view names that one's group by an id no art has.
  std::string currentId;
  if (current && std::count_if(d.layers.begin(), d.layers.end(),
                               [&](const Layer& l) { return l.title == current->title; }) > 1) {
    std::set<std::string> ids;
    for (const Layer& l : d.layers) collectIds(l.art, &ids);
    for (int k = 1; currentId.empty() || ids.count(currentId); ++k) currentId = "layer" + std::to_string(k);
    set(svg.append_child("sodipodi:namedview"), "inkscape:current-layer", currentId);
  }
  const std::string flip = "matrix(1 0 0 -1 0 " + formatNumber(d.height) + ")";
  for (auto it = d.layers.rbegin(); it != d.layers.rend(); ++it) {
    pugi::xml_node g = svg.append_child("g");
    if (&*it == current && !currentId.empty()) set(g, "id", currentId);
    writeLayer(g, *it, flip);
  }
  x.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
}

struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// Sends what pugixml hands it (a few kilobytes at a time) to a file, so
// that a large document is never held whole as text; keeps the first error.
struct FileWriter : pugi::xml_writer {
  int fd = -1;
  int error = 0;  // errno of the first failed write; 0 while all went well
  void write(const void* data, std::size_t size) override {
    const char* p = static_cast<const char*>(data);
    while (size > 0 && error == 0) {
      const ssize_t n = ::write(fd, p, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error = n < 0 ? errno : EIO;
        return;
      }
      p += n;
      size -= static_cast<std::size_t>(n);
    }
  }
};

}  // namespace

std::string writeSvgText(const Document& d) {
  StringWriter out;
  writeSvg(d, out);
  return std::move(out.text);
}

bool writeSvgFile(const Document& d, const std::string& path, std::string* error, const TemporaryFiles* temporary) {
  auto forget = [temporary](const std::string& temp) {
    if (temporary != nullptr) temporary->forget(temp);
  };
  auto fail = [&](const std::string& temp, int code) {
    *error = path + ": cannot be written: " + std::strerror(code);
    if (!temp.empty()) {
      ::unlink(temp.c_str());
      forget(temp);
    }
    return false;
  };
  // A name of its own, so that two saves at once never share a temporary file.
  std::string temp = path + ".XXXXXX";
  const int fd = temporary != nullptr ? temporary->make(&temp) : ::mkstemp(temp.data());
  if (fd < 0) return fail("", errno);
  // mkstemp makes the file private; give it the mode the old file had, or a new file's.
  struct stat old;
  mode_t mode;
  if (::stat(path.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  FileWriter out;
  out.fd = fd;
  writeSvg(d, out);
  if (out.error != 0) {
    ::close(fd);
    return fail(temp, out.error);
  }
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
    const int code = errno;
    ::close(fd);
    return fail(temp, code);
  }
  if (::close(fd) != 0) return fail(temp, errno);
  if (std::rename(temp.c_str(), path.c_str()) != 0) return fail(temp, errno);
  forget(temp);
  return true;
}

}  // namespace doc
