// A document read from any bytes, written back two ways and read again:
// saved by editing its source after the changes a registration-mark run
// makes (a layer on top, the first art deleted, the ruler origin moved),
// and written anew from the model alone, which must read back equal.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "hostapp/document/svg_read.h"
#include "hostapp/document/svg_write.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  doc::ReadResult r = doc::readSvgText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.svg");
  if (!r.ok()) return 0;
  doc::Document d = std::move(*r.document);

  doc::Document fresh = d;
  fresh.source = {};
  const doc::ReadResult back = doc::readSvgText(doc::writeSvgText(fresh), "back.svg");
  FUZZ_CHECK(back.ok());
  FUZZ_CHECK(back.warnings.empty());
  FUZZ_CHECK(*back.document == fresh);

  doc::Layer marks;
  marks.title = "~Marks\t1";
  marks.locked = true;
  doc::Art mark;
  mark.anchors = {{{1, 2}, {1, 2}, {1, 2}}, {{3, 4}, {3, 4}, {3, 4}}};
  mark.style.edit().stroke = true;
  mark.style.edit().strokePaint = doc::gray(1);
  marks.art.push_back(mark);
  for (doc::Layer& l : d.layers)
    if (!l.art.empty()) {
      l.art.pop_front();
      break;
    }
  d.layers.push_front(marks);
  d.currentLayer = 0;
  d.rulerOrigin = {12.5, -3};
  const doc::ReadResult edited = doc::readSvgText(doc::writeSvgText(d), "edited.svg");
  FUZZ_CHECK(edited.ok());
  FUZZ_CHECK(edited.document->layers.size() == d.layers.size());
  FUZZ_CHECK(edited.document->layers.front().title == marks.title);
  FUZZ_CHECK(edited.document->rulerOrigin == d.rulerOrigin);
  return 0;
}
