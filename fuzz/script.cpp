// Any bytes as a script file for --script, and as one line typed at the
// terminal: parsed or refused with one line naming where, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "hostapp/user/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  hostapp::user::Script script;
  std::string error;
  if (!hostapp::user::parseScript(text, "fuzz.txt", &script, &error)) {
    FUZZ_CHECK(error.rfind("fuzz.txt:", 0) == 0);
    FUZZ_CHECK(script.dialogs.empty() && script.messages.empty() && script.files.empty());
  }
  hostapp::adm::Action action;
  error.clear();
  if (!hostapp::user::parseActionLine(text.substr(0, text.find('\n')), &action, &error)) FUZZ_CHECK(!error.empty());
  return 0;
}
