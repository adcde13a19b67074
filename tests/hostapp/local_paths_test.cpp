// A note names its files by their Windows paths; the person gets each one's
// file on this machine beside it, found on the disk where the path ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hostapp/local_paths.h"
#include "platform/win/machine.h"
#include "tests/hostapp/test_support.h"

namespace hostapp::test {
namespace {

class LocalPaths : public HostTest {};

// Builds a drive C under winstub::home()/drive_c with two files, and a third file in the temporary
// folder that is reached through its toWindowsPath form z. A path ends where the disk says it
// does: the sentence's full stop and the colon stay outside, and a space inside a name is kept.
// When the file is missing but its folder exists, the name is the first word after the folder.
// Unknown drives, missing folders and "3:\" are left untouched.
TEST_F(LocalPaths, EachWindowsPathGetsItsFileOnThisMachineBesideIt) {
  const std::string c = std::string(winstub::home()) + "/drive_c";
  std::filesystem::create_directories(c + "/WINDOWS");
  std::filesystem::create_directories(c + "/Orvanta Settings");
  std::ofstream(c + "/WINDOWS/TarvixILCS2.ini") << "[Generic]\n";
  std::ofstream(c + "/Orvanta Settings/Red Vinyl.kxf") << "[Generic]\n";
  std::ofstream(tempDir() + "/cut.kxw") << "[Generic]\n";
  const std::string z = winstub::toWindowsPath(tempDir() + "/cut.kxw");
  const struct {
    const char* name;
    std::string text, shown;
  } rows[] = {
      {"a file that ends a sentence", "kept in C:\\WINDOWS\\TarvixILCS2.ini.",
       "kept in C:\\WINDOWS\\TarvixILCS2.ini (" + c + "/WINDOWS/TarvixILCS2.ini)."},
      {"a name with a space, then a colon", "C:\\Orvanta Settings\\Red Vinyl.kxf: Speed=999 is outside",
       "C:\\Orvanta Settings\\Red Vinyl.kxf (" + c + "/Orvanta Settings/Red Vinyl.kxf): Speed=999 is outside"},
      {"a file not made yet names the first word after its folder",
       "C:\\WINDOWS\\new.ini could not be saved", "C:\\WINDOWS\\new.ini (" + c + "/WINDOWS/new.ini) could not be saved"},
      {"drive Z: and two paths in a line", z + " and C:\\WINDOWS\\TarvixILCS2.ini",
       z + " (" + tempDir() + "/cut.kxw) and C:\\WINDOWS\\TarvixILCS2.ini (" + c + "/WINDOWS/TarvixILCS2.ini)"},
      {"nothing on the disk", "Q:\\nowhere\\x.ini and C:\\no such folder\\x", "Q:\\nowhere\\x.ini and C:\\no such folder\\x"},
      {"no path at all", "ratio 3:\\ of a word", "ratio 3:\\ of a word"},
  };
  // The whole line is compared, so the added local paths must sit right after each Windows path
  // and leave the rest of the text unchanged.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(withLocalPaths(row.text), row.shown);
  }
}

}  // namespace
}  // namespace hostapp::test
