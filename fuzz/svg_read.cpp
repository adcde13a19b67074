// Any bytes as an SVG file: the reader answers a document or one line of
// error, never crashes, and stays within its limits on time and memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "hostapp/document/svg_read.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const doc::ReadResult r = doc::readSvgText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.svg");
  FUZZ_CHECK(r.ok() == r.error.empty());
  FUZZ_CHECK(r.error.find('\n') == std::string::npos);
  for (const std::string& w : r.warnings) FUZZ_CHECK(w.find('\n') == std::string::npos || w.rfind("fuzz.svg", 0) == 0);
  return 0;
}
