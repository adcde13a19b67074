// Any bytes as the file that keeps the stand-in registry: read, written and
// read again, the second text is the first (unreadable lines dropped once).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/win/registry_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using winstub::registry::Store;
  Store store = Store::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string once = store.text();
  FUZZ_CHECK(Store::parse(once).text() == once);
  // A value set in a key read from the file survives a write and a read.
  if (winstub::registry::Key* root = store.find("")) {
    winstub::registry::setValue(*root, "Fuzz", 1, std::string("v\0", 2));
    Store again = Store::parse(store.text());
    const winstub::registry::Key* key = again.find("");
    FUZZ_CHECK(key != nullptr);
    const winstub::registry::Value* v = winstub::registry::findValue(*key, "Fuzz");
    FUZZ_CHECK(v != nullptr && v->type == 1 && v->bytes == std::string("v\0", 2));
  }
  return 0;
}
