// File search with wildcards and without regard to case, its handles and
// errors, and deleting, copying, creating and inspecting files through
// Windows paths.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "tests/platform/win_fixture.h"

namespace {

class Files : public WinstubTest {
 protected:
  // Five files mixing case and extension, one without a dot and one with two, plus the empty
  // folder sub, give the search tests known names; c.txt's five bytes are the size checked later.
  void SetUp() override {
    WinstubTest::SetUp();
    writeFile(onDriveC("Data/b.kxf"), "abc");
    writeFile(onDriveC("Data/A.KXF"), "");
    writeFile(onDriveC("Data/c.txt"), "12345");
    writeFile(onDriveC("Data/noext"), "");
    writeFile(onDriveC("Data/ab.kxf.bak"), "");
    std::filesystem::create_directories(onDriveC("Data/sub"));
  }

  // Every name a search yields, closing the search; empty when it finds nothing.
  static std::vector<std::string> namesFound(const char* pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    // An invalid handle yields an empty list, which is how the "no match" rows compare equal to
    // {}.
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    // Running out must leave ERROR_NO_MORE_FILES rather than another error, and the handle must
    // close.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(Files, SearchMatchesWildcardsWithoutRegardToCaseInNameOrder) {
  struct Row {
    const char* name;
    const char* pattern;
    Names expected;
  };
  // Names come back sorted without regard to case ("A.KXF", then "ab.kxf.bak", then "b.kxf"),
  // never with the dot entries, and the folder sub is listed like a file. Either '\\' or '/'
  // separates, and the folder name may differ in case from "Data".
  const Row rows[] = {
      {"star lists all but dot entries", "C:\\Data\\*", {"A.KXF", "ab.kxf.bak", "b.kxf", "c.txt", "noext", "sub"}},
      {"star-dot-star includes names without a dot", "C:\\data\\*.*",
       {"A.KXF", "ab.kxf.bak", "b.kxf", "c.txt", "noext", "sub"}},
      {"extension in other case", "C:\\DATA\\*.Kxf", {"A.KXF", "b.kxf"}},
      {"question mark is one character", "c:/data/?.kxf", {"A.KXF", "b.kxf"}},
      {"star in the middle", "C:\\Data\\a*f*", {"A.KXF", "ab.kxf.bak"}},
      {"plain name in other case", "C:\\Data\\B.KXF", {"b.kxf"}},
      {"a folder by name", "C:\\Data\\SUB", {"sub"}},
      {"no match", "C:\\Data\\*.none", {}},
      {"trailing separator names nothing", "C:\\Data\\", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(namesFound(row.pattern), row.expected);
  }
}

TEST_F(Files, SearchFillsAttributesSizeAndWriteTime) {
  // 2001-09-09 01:46:40 UTC and a quarter second.
  timespec times[2] = {{1000000000, 250000000}, {1000000000, 250000000}};
  // Both access and modification times are set to the same instant, so the write time the search
  // reports is known.
  ASSERT_EQ(utimensat(AT_FDCWD, onDriveC("Data/c.txt").c_str(), times, 0), 0);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA("C:\\Data\\c.*", &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(found.cFileName, "c.txt");
  EXPECT_EQ(found.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(found.nFileSizeLow, 5u);
  EXPECT_EQ(found.nFileSizeHigh, 0u);
  // The FILETIME's two 32-bit halves join into one 64-bit tick count.
  uint64_t ticks = (uint64_t{found.ftLastWriteTime.dwHighDateTime} << 32) | found.ftLastWriteTime.dwLowDateTime;
  // The expected value is the 1601-to-1970 offset, plus 1,000,000,000 seconds at 10^7 ticks each,
  // plus 2,500,000 ticks for the quarter second, so the sub-second part must survive conversion.
  EXPECT_EQ(ticks, 116444736000000000ULL + 10000000000000000ULL + 2500000ULL);  // 100 ns units since 1601
  EXPECT_TRUE(FindClose(search));

  // A plain name that is a folder finds the folder itself rather than listing its contents.
  search = FindFirstFileA("C:\\Data\\sub", &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_EQ(found.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_TRUE(FindClose(search));
}

TEST_F(Files, SearchErrorsAndHandles) {
  WIN32_FIND_DATAA found;
  // An existing folder with no match gives ERROR_FILE_NOT_FOUND, and a missing folder gives
  // ERROR_PATH_NOT_FOUND, so callers can tell the two apart.
  EXPECT_EQ(FindFirstFileA("C:\\Data\\*.none", &found), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(FindFirstFileA("C:\\Missing\\*", &found), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // A path climbing above the drive's root is refused.
  EXPECT_EQ(FindFirstFileA("C:\\..\\*", &found), INVALID_HANDLE_VALUE);

  // With a failure armed for FindFirstFile, a search that would match fails, and failureFired
  // reports that the armed failure caused it.
  winstub::failAfter("FindFirstFile", 1, false);
  EXPECT_EQ(FindFirstFileA("C:\\Data\\*", &found), INVALID_HANDLE_VALUE);
  EXPECT_TRUE(winstub::failureFired());

  // Two searches run side by side; a closed one is gone.
  HANDLE first = FindFirstFileA("C:\\Data\\*.kxf", &found);
  HANDLE second = FindFirstFileA("C:\\Data\\*.txt", &found);
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  ASSERT_NE(second, INVALID_HANDLE_VALUE);
  EXPECT_NE(first, second);
  EXPECT_TRUE(FindNextFileA(first, &found));
  EXPECT_STREQ(found.cFileName, "b.kxf");
  EXPECT_FALSE(FindNextFileA(second, &found));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(first));
  // A second close of the same handle fails with ERROR_INVALID_HANDLE, and the closed handle can
  // no longer be advanced.
  EXPECT_FALSE(FindClose(first));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(FindNextFileA(first, &found));
  EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
  EXPECT_TRUE(FindClose(second));
}

TEST_F(Files, DeleteRemovesFilesOnly) {
  // The path's case differs from the real names at every level, yet the file is removed.
  EXPECT_TRUE(DeleteFileA("C:\\DATA\\B.KXF"));
  EXPECT_FALSE(std::filesystem::exists(onDriveC("Data/b.kxf")));

  EXPECT_FALSE(DeleteFileA("C:\\Data\\b.kxf"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // A folder is refused and stays, and a path above the root is refused too.
  EXPECT_FALSE(DeleteFileA("C:\\Data\\sub"));
  EXPECT_TRUE(std::filesystem::is_directory(onDriveC("Data/sub")));
  EXPECT_FALSE(DeleteFileA("C:\\..\\x"));

  // The armed failure keeps the file, and the next, unarmed call deletes it, so the failure
  // covered one call only.
  winstub::failAfter("DeleteFile", 1, false);
  EXPECT_FALSE(DeleteFileA("C:\\Data\\c.txt"));
  EXPECT_TRUE(winstub::failureFired());
  EXPECT_TRUE(std::filesystem::exists(onDriveC("Data/c.txt")));
  EXPECT_TRUE(DeleteFileA("C:\\Data\\c.txt"));
}

TEST_F(Files, CreateDirectoryAndAttributes) {
  // "data" matches the existing "Data" folder, so New is made inside it and not in a new
  // lower-case folder.
  EXPECT_TRUE(CreateDirectoryA("C:\\data\\New", nullptr));
  EXPECT_TRUE(std::filesystem::is_directory(onDriveC("Data/New"))) << "the existing folder is matched by case";
  // The name differs from "New" only in case, so it counts as already existing.
  EXPECT_FALSE(CreateDirectoryA("C:\\Data\\new", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectoryA("C:\\Missing\\New", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  // Attributes are looked up without regard to case. Files report FILE_ATTRIBUTE_NORMAL, and a
  // missing name reports INVALID_FILE_ATTRIBUTES with ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(GetFileAttributesA("C:\\Data\\NEW"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(GetFileAttributesA("c:\\data\\c.TXT"), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesA("C:\\Data\\gone.txt"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// A copy that fails tells the failing call's own error, whatever the calls
// before it left behind, and leaves nothing at the target; an existing
// target is never copied over when the caller says so.
TEST_F(Files, ACopyThatFailsTellsItsOwnCauseAndLeavesNothing) {
  const std::string bytes(100, 'x');
  writeFile(onDriveC("Data/big.txt"), bytes);
  // TRUE as the third argument forbids overwriting. The first copy has no target yet, so it
  // succeeds.
  EXPECT_TRUE(CopyFileA("C:\\Data\\big.txt", "C:\\Data\\copy.txt", TRUE));
  EXPECT_EQ(readFile(onDriveC("Data/copy.txt")), bytes);
  // This copy would overwrite, so it fails with ERROR_ALREADY_EXISTS, and copy.txt keeps its 100
  // bytes instead of c.txt's five.
  EXPECT_FALSE(CopyFileA("C:\\Data\\c.txt", "C:\\Data\\copy.txt", TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(readFile(onDriveC("Data/copy.txt")), bytes);

  // An armed write failure reports ERROR_DISK_FULL, and no target file remains afterwards.
  winstub::failAfter("CopyFileWrite", 1, false);
  EXPECT_FALSE(CopyFileA("C:\\Data\\big.txt", "C:\\Data\\full.txt", TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
  EXPECT_FALSE(std::filesystem::exists(onDriveC("Data/full.txt")));

  // A real failure of the write, under a file-size limit in a child, with
  // "not found" left in errno by the look for the target's name.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // SIGXFSZ is ignored so that exceeding the 10-byte limit fails the 100-byte copy's write
    // instead of killing the child.
    signal(SIGXFSZ, SIG_IGN);
    GetFileAttributesA("C:\\Data\\limited.txt");
    const struct rlimit limit = {10, 10};
    setrlimit(RLIMIT_FSIZE, &limit);
    const BOOL copied = CopyFileA("C:\\Data\\big.txt", "C:\\Data\\limited.txt", TRUE);
    // Only the error's low byte survives as the exit status. The parent expects
    // ERROR_FILE_TOO_LARGE there, showing the write's own cause won over what the lookup left.
    _exit(copied ? 0 : static_cast<int>(GetLastError() & 0xff));
  }
  int status = 0;
  // The parent waits for this child and requires a normal exit, so a death by signal fails the
  // test instead of passing as some status.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), ERROR_FILE_TOO_LARGE);
  EXPECT_FALSE(std::filesystem::exists(onDriveC("Data/limited.txt")));
}

}  // namespace

namespace {

// A save's temporary file is listed from the moment it is made until the
// save forgets it, so that an interrupt meanwhile removes it, and only then.
TEST_F(Files, ASavesTemporaryFileIsDroppedOnlyWhileListed) {
  std::string listed = onDriveC("Data/art.svg.XXXXXX");
  // makeTemporaryFile writes the created name back into the string, which then names an existing
  // file. Only the listing matters here, so the descriptor is closed at once.
  const int descriptor = winstub::makeTemporaryFile(&listed);
  ASSERT_GE(descriptor, 0);
  close(descriptor);
  EXPECT_TRUE(std::filesystem::exists(listed));
  // Dropping while the name is still listed removes the file.
  winstub::dropTemporaryFiles();
  EXPECT_FALSE(std::filesystem::exists(listed)) << "an interrupt removes a save's file under way";

  std::string saved = onDriveC("Data/art.svg.XXXXXX");
  const int again = winstub::makeTemporaryFile(&saved);
  ASSERT_GE(again, 0);
  close(again);
  const std::string final = onDriveC("Data/art.svg");
  // After the rename the save forgets the old name. A file later written under that name belongs
  // to someone else, and dropping must leave it and the renamed result alone.
  std::filesystem::rename(saved, final);
  winstub::forgetTemporaryFile(saved);
  writeFile(saved, "another's");  // the name free again, taken by someone else
  winstub::dropTemporaryFiles();
  EXPECT_TRUE(std::filesystem::exists(saved)) << "a name forgotten is never removed";
  EXPECT_TRUE(std::filesystem::exists(final));
}

}  // namespace
