// Path mapping both ways: drives, separators, "..", case-insensitive matching
// against existing files, relative paths, the fresh prefix and the Windows
// directory.
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "tests/platform/win_fixture.h"

namespace {

using Paths = WinstubTest;

// "~" in an expected path stands for the fixture's home_ folder. An empty expectation means
// toUnixPath refuses the path and returns "".
TEST_F(Paths, WindowsPathsMapToDriveFolders) {
  struct Row {
    const char* name;
    std::string windows;
    std::string unix;  // "~" stands for the prefix folder; empty = refused
  };
  // The refused rows are: ".." above a drive's root, drives other than C and Z, a network share, a
  // 5003-character path and the empty string. The "." and ".." rows that stay inside the drive are
  // resolved instead.
  const Row rows[] = {
      {"drive C root", "C:\\", "~/drive_c"},
      {"drive C file", "C:\\WINDOWS\\a.ini", "~/drive_c/WINDOWS/a.ini"},
      {"lower-case drive and forward slashes", "c:/new/a b.ini", "~/drive_c/new/a b.ini"},
      {"mixed separators, repeated", "C:\\x//y\\\\z", "~/drive_c/x/y/z"},
      {"drive Z is the Linux root", "Z:\\usr\\lib", "/usr/lib"},
      {"drive Z root", "z:\\", "/"},
      {"dots inside the drive", "C:\\a\\.\\b\\..\\c", "~/drive_c/a/c"},
      {"dot-dot back to the root", "C:\\a\\..", "~/drive_c"},
      {"dot-dot above drive C", "C:\\..\\secret", ""},
      {"dot-dot above drive C later", "C:\\a\\..\\..\\b", ""},
      {"dot-dot above drive Z", "Z:\\..\\etc", ""},
      {"unknown drive", "D:\\file.txt", ""},
      {"network share", "\\\\server\\share\\f", ""},
      {"too long", "C:\\" + std::string(5000, 'a'), ""},
      {"empty", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string expected = row.unix;
    // Only a leading "~" is replaced, so "~/drive_c" becomes home_ + "/drive_c".
    if (!expected.empty() && expected[0] == '~') expected = home_ + expected.substr(1);
    EXPECT_EQ(winstub::toUnixPath(row.windows), expected);
  }
}

TEST_F(Paths, ExistingComponentsMatchWithoutRegardToCase) {
  // Three files exist: one whose folder and name are in mixed case, and two names that differ only
  // in case, so the lookup has a real choice to make.
  writeFile(onDriveC("Settings/Tarvix.INI"), "");
  writeFile(onDriveC("Settings/exact.ini"), "");
  writeFile(onDriveC("Settings/EXACT.ini"), "");
  struct Row {
    const char* name;
    const char* windows;
    const char* below;  // expected path below drive_c
  };
  // An exact spelling wins. Otherwise the first case variant in byte order wins: "EXACT.ini" sorts
  // before "exact.ini" because upper-case bytes are smaller. Components that do not exist keep the
  // caller's spelling.
  const Row rows[] = {
      {"folder and file in other case", "C:\\SETTINGS\\tarvix.ini", "Settings/Tarvix.INI"},
      {"exact spelling preferred", "C:\\settings\\EXACT.ini", "Settings/EXACT.ini"},
      {"first of case variants in byte order", "C:\\settings\\Exact.INI", "Settings/EXACT.ini"},
      {"missing file keeps its spelling", "C:\\settings\\New.ini", "Settings/New.ini"},
      {"below a missing folder", "C:\\SETTINGS\\Sub\\Deeper\\f.ini", "Settings/Sub/Deeper/f.ini"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(winstub::toUnixPath(row.windows), onDriveC(row.below));
  }
}

// A null windows field means the expected result is "Z:" followed by the Linux path with every '/'
// turned into '\'.
TEST_F(Paths, LinuxPathsGetDriveNames) {
  struct Row {
    const char* name;
    std::string unix;  // "~" stands for the prefix folder
    const char* windows;
  };
  const Row rows[] = {
      {"inside drive C", "~/drive_c/WINDOWS/x.ini", "C:\\WINDOWS\\x.ini"},
      {"drive C itself", "~/drive_c", "C:\\"},
      {"drive C with a trailing slash", "~/drive_c/", "C:\\"},
      {"lexically inside drive C", "~/other/../drive_c/a", "C:\\a"},
      {"a sibling whose name starts like drive_c", "~/drive_cx/a", nullptr},
      {"elsewhere", "/usr/share/doc", "Z:\\usr\\share\\doc"},
      {"root", "/", "Z:\\"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string unix = row.unix[0] == '~' ? home_ + row.unix.substr(1) : row.unix;
    // "drive_cx" only starts like drive_c and is not inside it, so it maps through drive Z like
    // any other path.
    std::string expected = row.windows ? row.windows : "Z:" + std::string(unix);
    if (!row.windows)
      for (char& c : expected) c = c == '/' ? '\\' : c;
    EXPECT_EQ(winstub::toWindowsPath(unix), expected);
  }
}

TEST_F(Paths, RelativePathsFollowTheCurrentFolder) {
  // The current folder is saved here and restored at the end, because changing it affects the
  // whole process.
  std::string saved = std::filesystem::current_path();
  std::filesystem::create_directories(onDriveC("work/sub"));
  std::filesystem::current_path(onDriveC("work"));
  EXPECT_EQ(winstub::toUnixPath("sub\\f.txt"), onDriveC("work/sub/f.txt"));
  EXPECT_EQ(winstub::toUnixPath("SUB\\..\\g.txt"), onDriveC("work/g.txt"));
  // Three ".." steps from drive_c/work go above the drive's root, so the path is refused.
  EXPECT_EQ(winstub::toUnixPath("..\\..\\..\\x"), "") << "relative paths may not leave the drive either";
  EXPECT_EQ(winstub::toUnixPath("\\top.txt"), onDriveC("top.txt")) << "a rooted path is on the current drive";
  EXPECT_EQ(winstub::toWindowsPath("sub/f.txt"), "C:\\work\\sub\\f.txt");
  std::filesystem::current_path(saved);
}

TEST_F(Paths, FreshPrefixIsCreatedOnFirstUse) {
  // setHome points the prefix at a folder that does not exist yet. The first mapping must create
  // drive_c/WINDOWS below it.
  std::string fresh = home_ + "/not/yet/there";
  winstub::setHome(fresh.c_str());
  EXPECT_STREQ(winstub::home(), fresh.c_str());
  EXPECT_EQ(winstub::toUnixPath("C:\\x.ini"), fresh + "/drive_c/x.ini");
  EXPECT_TRUE(std::filesystem::is_directory(fresh + "/drive_c/WINDOWS"));
}

TEST_F(Paths, WindowsDirectoryIsWrittenOnlyWhenItFits) {
  char buffer[MAX_PATH];
  // When the path fits, the answer is its length without the NUL: "C:\WINDOWS" is 10.
  EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof buffer), 10u);
  EXPECT_STREQ(buffer, "C:\\WINDOWS");
  EXPECT_TRUE(std::filesystem::is_directory(onDriveC("WINDOWS")));

  // The folder is removed first, so the last check shows that the fitting call made it again.
  std::filesystem::remove(onDriveC("WINDOWS"));
  for (UINT size : {0u, 1u, 10u}) {
    SCOPED_TRACE(size);
    std::memset(buffer, '#', sizeof buffer);
    // Buffers of 0, 1 and 10 bytes are all below the 11 bytes needed. The call returns 11 and
    // leaves buffer[0] as '#'.
    EXPECT_EQ(GetWindowsDirectoryA(buffer, size), 11u) << "the size needed, NUL included";
    EXPECT_EQ(buffer[0], '#');
  }
  EXPECT_EQ(GetWindowsDirectoryA(buffer, 11), 10u);
  EXPECT_STREQ(buffer, "C:\\WINDOWS");
  EXPECT_TRUE(std::filesystem::is_directory(onDriveC("WINDOWS"))) << "made again when missing";
}

}  // namespace
