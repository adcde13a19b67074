// Any bytes as a private-profile file (settings, printers, condition files):
// every byte is kept through a read and a write, and a key set reads back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/win/profile_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using winstub::profile::Document;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Document d = Document::parse(text);
  FUZZ_CHECK(d.text() == text);
  d.setValue("Fuzz Section", "Key", "value");
  FUZZ_CHECK(Document::parse(d.text()).value("fuzz section", "KEY") == std::string_view("value"));
  d.deleteSection("Fuzz Section");
  return 0;
}
