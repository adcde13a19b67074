// Any bytes as a media-condition file in the library's folder, read through
// the stand-in Windows as the cutting plug-in reads it: the library loads
// it or refuses it with one of its codes, and a condition it loaded can be
// written back whole and loaded again.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/media_list.h"
#include "fuzz/fuzz_check.h"
#include "host/build_config.h"
#include "platform/win/machine.h"

namespace {

std::string gHome;  // the machine prefix of this run, removed at exit

void removeHome() {
  std::error_code ignored;
  std::filesystem::remove_all(gHome, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvanta-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  gHome = pattern;
  std::atexit(removeHome);
  winstub::setHome(gHome.c_str());
  // The cutting plug-in's build; its menus play no part in reading conditions.
  static const PluginHooks kNoHooks{};
  selectBuild(kBuilds[0], kNoHooks);
  std::filesystem::create_directories(gHome + "/drive_c/Media");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(gHome + "/drive_c/Media/fuzz.kxf", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  MediaList list;
  const std::int32_t loaded = list.load("C:\\Media");
  FUZZ_CHECK(loaded == MEDIALIST_DONE || loaded == MEDIALIST_ERROR_NO_FILES || loaded == MEDIALIST_ERROR_OTHER);
  if (loaded != MEDIALIST_DONE || list.getCount() != 1) return 0;
  MediaCondition condition = *list.entry(0);
  const std::int32_t modified = list.modify(0, &condition);
  if (modified != MEDIALIST_DONE) return 0;
  MediaList again;
  FUZZ_CHECK(again.load("C:\\Media") == MEDIALIST_DONE);
  FUZZ_CHECK(again.getCount() == 1);
  return 0;
}
