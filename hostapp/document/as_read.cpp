// The record of a document as read and its comparisons with art now. A
// fingerprint stands for what is large (anchors, strings); flags and the
// style, which a plug-in changes most, are compared exactly.
#include "hostapp/document/as_read.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace doc {

// One for each art of a drawing of up to ~10^6.
static_assert(sizeof(ArtAsRead) <= 32);

namespace {

// Chains of bijective mixes, one per 64-bit word: two runs of words of one
// length that differ in a single word always hash apart; any other change
// collides with odds of about 2^-64. Lengths go in before what they count,
// so that runs of words line up. An anchor's words go into four chains side
// by side, as one chain's mixes wait on each other; the chains are mixed
// into one at the end, which keeps a single word's change apart too.
class Hasher {
 public:
  void word(std::uint64_t v) { lane_[0] = mix(lane_[0] ^ v); }
  void number(double v, bool* nan) { word(bits(v, nan)); }
  void point(Point p, bool* nan) {
    number(p.x, nan);
    number(p.y, nan);
  }
  void anchor(const Anchor& a, bool* nan) {
    lane_[0] = mix(lane_[0] ^ bits(a.p.x, nan));
    lane_[1] = mix(lane_[1] ^ bits(a.p.y, nan));
    lane_[2] = mix(lane_[2] ^ bits(a.in.x, nan));
    lane_[3] = mix(lane_[3] ^ bits(a.in.y, nan));
    lane_[1] = mix(lane_[1] ^ bits(a.out.x, nan));
    lane_[2] = mix(lane_[2] ^ bits(a.out.y, nan));
    lane_[3] = mix(lane_[3] ^ static_cast<std::uint64_t>(a.corner));
  }
  void text(std::string_view s) {
    word(s.size());
    for (std::size_t i = 0; i < s.size(); i += 8) {
      std::uint64_t w = 0;
      std::memcpy(&w, s.data() + i, std::min<std::size_t>(8, s.size() - i));
      word(w);
    }
  }
  std::uint64_t value() const { return mix(mix(mix(lane_[0] ^ lane_[1]) ^ lane_[2]) ^ lane_[3]); }

 private:
  static std::uint64_t bits(double v, bool* nan) {
    if (std::isnan(v)) *nan = true;
    return std::bit_cast<std::uint64_t>(v == 0 ? 0.0 : v);  // -0 == 0, as operator== has it
  }
  // A bijection of 64-bit words whose every output bit depends on every input bit.
  static std::uint64_t mix(std::uint64_t z) {
    z ^= z >> 30;
    z *= 0xbf58476d1ce4e5b9u;
    z ^= z >> 27;
    z *= 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  // Any starts but 0, which mix keeps; unlike, so that chains given each
  // other's words (x and y swapped) do not end as each other and cancel.
  std::uint64_t lane_[4] = {0x243f6a8885a308d3u, 0x13198a2e03707344u, 0xa4093822299f31d0u, 0x082efa98ec4e6c89u};
};

// Only to find a style's earlier copy: two styles that hash alike are then
// compared whole, so the hash need not see every field.
std::uint64_t styleHash(const PathStyle& s) {
  Hasher h;
  bool nan = false;
  h.word(static_cast<std::uint64_t>(s.fill) | static_cast<std::uint64_t>(s.stroke) << 1 |
         static_cast<std::uint64_t>(s.evenOdd) << 2);
  for (const Paint* p : {&s.fillPaint, &s.strokePaint}) {
    h.word(static_cast<std::uint64_t>(p->kind));
    for (double v : {p->gray, p->cmyk.c, p->cmyk.m, p->cmyk.y, p->cmyk.k, p->rgb.r, p->rgb.g, p->rgb.b, p->tint})
      h.number(v, &nan);
  }
  h.number(s.strokeWidth, &nan);
  h.word(s.dash.size());
  return h.value();
}

class Recorder {
 public:
  explicit Recorder(DocumentAsRead* out) : out_(out) {}

  void art(const Art& a) {
    const std::size_t at = out_->art.size();
    ArtAsRead r;
    r.offset = a.source.first;
    r.fingerprint = fingerprint(a, &r.unequal);
    r.style = style(a.style);
    r.kind = a.kind;
    r.selected = a.selected;
    r.closed = a.closed;
    r.guide = a.guide;
    out_->art.push_back(r);
    for (const Art& c : a.children) art(c);
    out_->art[at].size = static_cast<std::uint32_t>(out_->art.size() - at);
  }

 private:
  std::uint32_t style(const SharedStyle& s) {
    // The reader shares one style among the paths drawn in a row with it.
    const PathStyle* p = &*s;
    if (p == last_) return lastIndex_;
    const std::uint64_t key = styleHash(*p);
    last_ = p;
    for (auto [it, end] = byHash_.equal_range(key); it != end; ++it)
      if (out_->styles[it->second] == *p) return lastIndex_ = it->second;
    lastIndex_ = static_cast<std::uint32_t>(out_->styles.size());
    out_->styles.push_back(*p);
    byHash_.emplace(key, lastIndex_);
    return lastIndex_;
  }

  DocumentAsRead* out_;
  const PathStyle* last_ = nullptr;  // the live style of the art recorded last; only during the walk
  std::uint32_t lastIndex_ = 0;
  std::unordered_multimap<std::uint64_t, std::uint32_t> byHash_;  // styleHash -> index into styles
};

}  // namespace

DocumentSettings::DocumentSettings(const Document& d)
    : width(d.width), height(d.height), rulerOrigin(d.rulerOrigin), colorModel(d.colorModel) {
  if (d.currentLayer >= 0 && static_cast<std::size_t>(d.currentLayer) < d.layers.size())
    currentTitle = d.layer(static_cast<std::size_t>(d.currentLayer)).title;
}

std::uint64_t fingerprint(const Art& art, bool* nan) {
  Hasher h;
  h.word(art.anchors.size());
  for (const Anchor a : art.anchors) h.anchor(a, nan);
  h.text(art.id.str());
  // Paths, nearly all art, have none; content equal to none (-0 too) hashes as none.
  static const ArtContent kNone;
  const ArtContent& c = art.content();
  const bool some = !(c == kNone);
  h.word(some);
  if (some) {
    h.text(c.text);
    h.point(c.position, nan);
    for (double v : {c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom}) h.number(v, nan);
    h.text(c.href);
  }
  return h.value();
}

bool DocumentAsRead::sameOwn(const Art& art, const ArtAsRead& r) const {
  if (r.unequal || art.kind != r.kind || art.selected != r.selected || art.closed != r.closed ||
      art.guide != r.guide || !(*art.style == styles[r.style]))
    return false;
  bool nan = false;
  return fingerprint(art, &nan) == r.fingerprint && !nan;
}

bool DocumentAsRead::same(const Art& art, const ArtAsRead* r) const {
  if (!sameOwn(art, *r)) return false;
  const ArtAsRead* child = r + 1;
  const ArtAsRead* const end = r + r->size;
  for (const Art& c : art.children) {
    if (child == end || !same(c, child)) return false;
    child += child->size;
  }
  return child == end;
}

std::shared_ptr<const DocumentAsRead> recordAsRead(const Document& d) {
  auto out = std::make_shared<DocumentAsRead>();
  out->settings = DocumentSettings(d);
  Recorder recorder(out.get());
  for (const Layer& l : d.layers) {
    LayerAsRead layer{l.source, l.title, l.visible, l.locked, out->art.size(), 0};
    for (const Art& a : l.art) recorder.art(a);
    layer.artEnd = out->art.size();
    out->layers.push_back(std::move(layer));
  }
  // It lives as long as the document: no room left over from growing.
  out->art.shrink_to_fit();
  return out;
}

}  // namespace doc
