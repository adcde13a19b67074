// Private-profile files: reading with Windows' rules (case, blanks, quotes,
// defaults, lists, truncation), integer reading, and writes that touch one
// line and keep every other byte, fail whole, and stay correct when the file
// changes behind the cache.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "tests/platform/win_fixture.h"

namespace {

// Windows spelling of the same file that file() names on disk below drive_c/WINDOWS.
constexpr char kPath[] = "C:\\WINDOWS\\Tarvix.ini";

// A literal with embedded NULs, all of its bytes.
template <size_t N>
std::string bytes(const char (&literal)[N]) {
  // N counts the literal's final NUL, so N - 1 keeps every byte, embedded NULs included. For
  // example, "a\0b" has N = 4 and gives 3 bytes.
  return std::string(literal, N - 1);
}

// Comments, unknown lines, both line endings, odd spacing and duplicates.
const std::string kSample =
    "; settings of the plotter\r\n"
    "[Generic]\r\n"
    "Product = ZRV318 Orvanta  \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Mismatched=\"abc'\r\n"
    "Empty=\r\n"
    ";Hidden=1\r\n"
    "Dup=first\r\n"
    "dup=second\r\n"
    "a line without an equals sign\r\n"
    "\r\n"
    "[ Plotter ]\n"
    "ScaleUnit=\t7\n"
    "\n"
    "[generic]\r\n"
    "Product=shadowed\r\n"
    "Late=1\r\n";

class Profile : public WinstubTest {
 protected:
  std::string file() const { return onDriveC("WINDOWS/Tarvix.ini"); }

  // Besides returning the value, checks that the returned count equals the strlen of the buffer,
  // so no extra bytes are counted.
  std::string read(const char* section, const char* key, const char* fallback = "<default>") {
    char buffer[256];
    DWORD count = GetPrivateProfileStringA(section, key, fallback, buffer, sizeof buffer, kPath);
    EXPECT_EQ(count, std::strlen(buffer));
    return buffer;
  }

  // A null key asks for a list: key names of the section, or section names when the section is
  // null too. The buffer is prefilled with '#' so any byte left unwritten stays visible.
  std::string list(const char* section, DWORD size, DWORD* count) {
    std::string buffer(size, '#');
    *count = GetPrivateProfileStringA(section, nullptr, "ignored", buffer.data(), size, kPath);
    return buffer;
  }
};

TEST_F(Profile, ReadsValuesWithWindowsRules) {
  writeFile(file(), kSample);
  struct Row {
    const char* name;
    const char* section;
    const char* key;
    const char* fallback;
    const char* expected;
  };
  // All rows read kSample. Values are trimmed, matched quote pairs are removed, and the first of
  // duplicate keys and sections wins. The default loses only its trailing blanks, so " fallback \t
  // " gives " fallback".
  const Row rows[] = {
      {"section and key in other case", "GENERIC", "product", "-", "ZRV318 Orvanta"},
      {"quotes removed, blanks inside kept", "Generic", "Quoted", "-", "  spaced  "},
      {"single quotes removed", "Generic", "Single", "-", "x"},
      {"unmatched quotes kept", "Generic", "Mismatched", "-", "\"abc'"},
      {"present but empty is not the default", "Generic", "Empty", "-", ""},
      {"first of duplicate keys", "Generic", "DUP", "-", "first"},
      {"first of duplicate sections", "Generic", "Product", "-", "ZRV318 Orvanta"},
      {"comment is not a key", "Generic", ";Hidden", "-", "-"},
      {"section name trimmed, LF endings, tab trimmed", "plotter", "ScaleUnit", "-", "7"},
      {"missing key", "Generic", "Missing", "fallback", "fallback"},
      {"missing section", "Nowhere", "Product", "fallback", "fallback"},
      {"default loses trailing blanks", "Generic", "Missing", " fallback \t ", " fallback"},
      {"null default", "Generic", "Missing", nullptr, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(read(row.section, row.key, row.fallback), row.expected);
  }
}

// With no file, the string and integer reads both give their defaults, and nothing is created.
TEST_F(Profile, MissingFileGivesTheDefault) {
  EXPECT_EQ(read("Generic", "Product", "none"), "none");
  // -3 passes through UINT, so the expected value is cast the same way.
  EXPECT_EQ(GetPrivateProfileIntA("Generic", "Product", -3, kPath), static_cast<UINT>(-3));
  EXPECT_FALSE(std::filesystem::exists(file())) << "reading creates nothing";
}

TEST_F(Profile, ValueTruncationNeverSplitsACharacter) {
  const std::string value = "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9Ez";  // a é € 𝄞 z: 1+2+3+4+1 bytes
  // The 11-byte value has character boundaries at 0, 1, 3, 6, 10 and 11.
  const size_t boundaries[] = {0, 1, 3, 6, 10, 11};
  writeFile(file(), "[S]\r\nK=" + value + "\r\n");
  // Sizes 1 to 13 cover both cuts and full fits. The answer is the largest boundary not above size
  // - 1, which leaves room for the NUL. For example, size 5 allows 4 bytes, the largest boundary
  // within that is 3, so "a" plus the two-byte character come back.
  for (DWORD size = 1; size <= value.size() + 2; ++size) {
    SCOPED_TRACE(size);
    size_t expected = 0;
    for (size_t cut : boundaries)
      if (cut <= size - 1) expected = cut;
    // Four '#' guard bytes lie past size, to catch any write beyond the buffer.
    std::string buffer(size + 4, '#');
    EXPECT_EQ(GetPrivateProfileStringA("S", "K", "", buffer.data(), size, kPath), expected);
    EXPECT_EQ(buffer.substr(0, expected), value.substr(0, expected));
    EXPECT_EQ(buffer[expected], '\0');
    EXPECT_EQ(buffer.substr(size), "####") << "nothing written past the buffer";
  }
}

TEST_F(Profile, ListsSectionsAndKeys) {
  writeFile(file(), kSample);
  DWORD count;
  // The section list is "Generic\0Plotter\0\0", 17 bytes. The count leaves out the final NUL,
  // giving 16. "[ Plotter ]" is listed trimmed, and the second [generic] is not listed again.
  std::string sections = list(nullptr, 64, &count);
  const std::string allSections = bytes("Generic\0Plotter\0\0");
  EXPECT_EQ(count, allSections.size() - 1);
  EXPECT_EQ(sections.substr(0, allSections.size()), allSections) << "duplicates listed once";

  std::string keys = list("GENERIC", 128, &count);
  // Only the first [Generic] section's keys appear. "dup", ";Hidden", the line without '=' and the
  // later section's "Late" are all absent.
  const std::string allKeys = bytes("Product\0Quoted\0Single\0Mismatched\0Empty\0Dup\0\0");
  EXPECT_EQ(count, allKeys.size() - 1);
  EXPECT_EQ(keys.substr(0, allKeys.size()), allKeys);

  // Cut short: as much as fits, ended by two NULs, and size - 2 answered.
  keys = list("Generic", 12, &count);
  // 12 bytes hold "Product\0" (8), "Qu" (2) and two NULs. The answer is 12 - 2 = 10.
  EXPECT_EQ(count, 10u);
  EXPECT_EQ(keys, bytes("Product\0Qu\0\0"));

  // A missing section answers 0 and still writes the two closing NULs.
  keys = list("Nowhere", 8, &count);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(keys.substr(0, 2), bytes("\0\0"));
}

TEST_F(Profile, ReadsIntegersFromTheLeadingDigits) {
  struct Row {
    const char* name;
    const char* value;  // null: key absent
    int expected;
  };
  // The leading integer is parsed after the blanks and quotes are removed. 99 is the default,
  // returned when no digit starts the value or the key is absent.
  const Row rows[] = {
      {"digits then letters", "12abc", 12},
      {"negative", "-5", -5},
      {"explicit plus", "+7", 7},
      {"no digits", "abc", 99},
      {"empty", "", 99},
      {"blanks around", " 42 ", 42},
      {"sign alone", "-", 99},
      {"quoted", "\"8\"", 8},
      {"hexadecimal", "0x1F", 31},
      {"zero", "0", 0},
      {"largest negative", "-2147483648", -2147483647 - 1},
      {"absent", nullptr, 99},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The lookup uses "s" and "n" in lower case, so case-insensitive matching is exercised too.
    writeFile(file(), row.value ? std::string("[S]\r\nN=") + row.value + "\r\n" : "[S]\r\n");
    // Cast back to int so negative results compare as signed numbers.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("s", "n", 99, kPath)), row.expected);
  }
}

TEST_F(Profile, WritesChangeOnlyTheirLine) {
  struct Row {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
  };
  // In these rows, a replaced line takes the caller's spelling with no blanks around '='. An added
  // key goes after the section's last non-blank line, and a new section is preceded by one blank
  // line. A delete removes every case variant, and a byte-order mark survives.
  const Row rows[] = {
      {"replace in place with the caller's spelling",
       "; c\r\n[A]\r\nName = old  \r\nx=1\r\n\r\n[B]\nName=b\n", "a", "NAME", "new",
       "; c\r\n[A]\r\nNAME=new\r\nx=1\r\n\r\n[B]\nName=b\n"},
      {"keep an LF ending", "[A]\nk=1\nz=2\n", "A", "k", "2", "[A]\nk=2\nz=2\n"},
      {"append at the section end, before its blank lines", "[A]\r\nx=1\r\n;note\r\n\r\n\r\n[B]\r\ny=2\r\n", "A",
       "k", "v", "[A]\r\nx=1\r\n;note\r\nk=v\r\n\r\n\r\n[B]\r\ny=2\r\n"},
      {"append to the last section without a final line end", "[A]\r\nx=1", "A", "k", "v",
       "[A]\r\nx=1\r\nk=v\r\n"},
      {"append a section after a blank line", "[A]\r\nx=1\r\n", "B", "k", "v",
       "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
      {"no second blank line", "[A]\r\nx=1\r\n\r\n", "B", "k", "v", "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
      {"new section after text without a line end", "[A]\r\nx=1", "B", "k", "v",
       "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
      {"into an empty file", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
      {"write to the first of duplicate sections", "[A]\r\nx=1\r\n[a]\r\nk=2\r\n", "A", "k", "3",
       "[A]\r\nx=1\r\nk=3\r\n[a]\r\nk=2\r\n"},
      {"delete a key and its duplicates", "[A]\r\nk=1\r\nx=2\r\nK=3\r\n[B]\r\nk=4\r\n", "A", "k", nullptr,
       "[A]\r\nx=2\r\n[B]\r\nk=4\r\n"},
      {"delete a section and its copies", "; top\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n[a]\r\nz=3\r\n", "a", nullptr,
       nullptr, "; top\r\n[B]\r\ny=2\r\n"},
      {"delete a missing key", "[A]\nx=1", "A", "k", nullptr, "[A]\nx=1"},
      {"delete a missing section", "[A]\nx=1", "B", nullptr, nullptr, "[A]\nx=1"},
      {"byte-order mark kept", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "A", "x", "2", "\xEF\xBB\xBF[A]\r\nx=2\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    writeFile(file(), row.before);
    // Each write must succeed and leave exactly the after bytes on disk.
    EXPECT_TRUE(WritePrivateProfileStringA(row.section, row.key, row.value, kPath));
    EXPECT_EQ(readFile(file()), row.after);
  }
}

TEST_F(Profile, WriteCreatesTheFileButNotItsFolder) {
  EXPECT_TRUE(WritePrivateProfileStringA("Generic", "Version", "001", "C:\\WINDOWS\\New.ini"));
  EXPECT_EQ(readFile(onDriveC("WINDOWS/New.ini")), "[Generic]\r\nVersion=001\r\n");
  // Deleting from a file that does not exist succeeds and creates nothing.
  EXPECT_TRUE(WritePrivateProfileStringA("Generic", "Version", nullptr, "C:\\WINDOWS\\Other.ini"));
  EXPECT_FALSE(std::filesystem::exists(onDriveC("WINDOWS/Other.ini"))) << "deleting from nothing makes nothing";

  // A missing folder fails with ERROR_PATH_NOT_FOUND and is not created.
  EXPECT_FALSE(WritePrivateProfileStringA("Generic", "Version", "001", "C:\\Missing\\New.ini"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(std::filesystem::exists(onDriveC("Missing")));
  // A path leading above drive C is refused.
  EXPECT_FALSE(WritePrivateProfileStringA("Generic", "Version", "001", "C:\\..\\escape.ini"));
}

TEST_F(Profile, BareFileNamesLiveInTheWindowsDirectory) {
  // A bare file name goes into drive_c/WINDOWS and keeps the given spelling.
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "v", "tarvix.INI"));
  EXPECT_EQ(readFile(onDriveC("WINDOWS/tarvix.INI")), "[S]\r\nk=v\r\n");
  EXPECT_EQ(read("s", "K"), "v") << "found again under another case";
}

TEST_F(Profile, FailedWriteLeavesTheFileWhole) {
  // A line replaced, a section added at the end, a key added to the last
  // section (both appended in place), a section deleted.
  const char* const writes[][3] = {
      {"Generic", "Product", "changed"}, {"New", "k", "v"}, {"New", "k2", "v2"}, {"Plotter", nullptr, nullptr}};
  bool fired = true;
  // Round n fails the n-th file write. The loop stops after the first round whose armed failure
  // never fired, which means every write in that round succeeded.
  for (int n = 1; fired; ++n) {
    SCOPED_TRACE(n);
    writeFile(file(), kSample);
    winstub::clearFailures();
    winstub::failAfter("ProfileWrite", n, false);
    for (const auto& write : writes) {
      // For the section delete, the deleted section's ScaleUnit is the value compared before and
      // after.
      const char* key = write[1] ? write[1] : "ScaleUnit";
      std::string before = readFile(file());
      std::string valueBefore = read(write[0], key);
      // A write that succeeds moves on. A failed one must report ERROR_WRITE_FAULT, leave the file
      // bytes alone and leave what reads return unchanged.
      if (WritePrivateProfileStringA(write[0], write[1], write[2], kPath)) continue;
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_FAULT));
      EXPECT_EQ(readFile(file()), before);
      EXPECT_EQ(read(write[0], key), valueBefore) << "the failed write is not seen by later reads";
    }
    fired = winstub::failureFired();
    size_t entries = 0;
    // Only the profile file itself may remain in WINDOWS.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(onDriveC("WINDOWS"))) ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file left behind";
  }
  // The last round had no failure, so all of its writes took effect.
  EXPECT_EQ(read("generic", "product"), "changed");
  EXPECT_EQ(read("new", "k"), "v");
  EXPECT_EQ(read("new", "k2"), "v2");
}

// Names are compared with the blanks around them ignored, in every call: a
// layer title ending in a blank finds its section again and never gets a
// second one.
TEST_F(Profile, BlanksAroundSectionAndKeyNamesAreIgnored) {
  // Both the section header and the key carry blanks around their names.
  writeFile(file(), "[Attach_Old ]\r\n bOut =0\r\n");
  EXPECT_EQ(read("Attach_Old", "bOut"), "0");
  EXPECT_EQ(read(" Attach_Old\t", "bOut "), "0");
  EXPECT_EQ(GetPrivateProfileIntA("Attach_Old ", " bOut", 7, kPath), 0u);
  // Three rounds of the same writes must still give one section and one line per key, so each
  // write after the first finds what the earlier one wrote.
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    EXPECT_TRUE(WritePrivateProfileStringA("Attach_Cut ", "bOut", "0", kPath));
    EXPECT_TRUE(WritePrivateProfileStringA("Attach_Cut ", " Media ", "Paper", kPath));
    EXPECT_TRUE(WritePrivateProfileStringA("Attach_Old ", "bOut ", "1", kPath));
  }
  // The existing header keeps its spelling, while the new section and keys are written trimmed.
  EXPECT_EQ(readFile(file()), "[Attach_Old ]\r\nbOut=1\r\n\r\n[Attach_Cut]\r\nbOut=0\r\nMedia=Paper\r\n");
  EXPECT_EQ(read("Attach_Cut  ", "Media"), "Paper");
  DWORD count;
  EXPECT_EQ(list("Attach_Cut ", 64, &count).substr(0, 12), bytes("bOut\0Media\0\0"));
  // A delete finds its key and section despite the blanks around the names it is given.
  EXPECT_TRUE(WritePrivateProfileStringA(" Attach_Cut", " Media", nullptr, kPath));
  EXPECT_TRUE(WritePrivateProfileStringA("Attach_Old\t", nullptr, nullptr, kPath));
  EXPECT_EQ(readFile(file()), "[Attach_Cut]\r\nbOut=0\r\n");
}

// A failed write answers FALSE to its caller and is kept for the host
// program, with the file it concerned.
TEST_F(Profile, FailedWritesAreKeptForTheHost) {
  // Starts from an empty failure list.
  winstub::clearProfileWriteFailures();
  winstub::failAfter("ProfileWrite", 1, false);
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", kPath));
  // The armed failure fired on the previous call; this call fails because the folder is missing,
  // and is recorded too.
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", "C:\\Missing\\x.ini"));
  // The armed failure is already spent, so this write succeeds and records nothing.
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "v", kPath));
  auto failures = winstub::profileWriteFailures();
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[0].path, file());
  EXPECT_EQ(failures[0].error, static_cast<DWORD>(ERROR_WRITE_FAULT));
  EXPECT_EQ(failures[1].error, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  winstub::clearProfileWriteFailures();
  EXPECT_TRUE(winstub::profileWriteFailures().empty());
}

// Another reader of the file, taking the shared lock as the profile calls
// do, while thousands of writes append to it and replace lines in it, only
// ever sees whole files: every line whole, the last one ended.
TEST_F(Profile, ConcurrentReadersSeeWholeFiles) {
  writeFile(file(), "[Generic]\r\nVersion=001\r\n");
  std::atomic<bool> done{false};
  std::atomic<int> reads{0};
  std::string broken;
  // Opens the file, takes a shared flock and reads it all. close releases the lock. An open that
  // fails gives "", which the check below treats as broken.
  auto readLocked = [&] {
    int descriptor = open(file().c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::string();
    flock(descriptor, LOCK_SH);
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = ::read(descriptor, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<size_t>(got));
    close(descriptor);
    return text;
  };
  std::thread reader([&] {
    // Keeps reading until the writer is done and at least 20 reads have happened, so a quick
    // writer still gets checked.
    while (!done.load() || reads.load() < 20) {
      std::string text = readLocked();
      ++reads;
      // A whole file is non-empty and ends with "\r\n".
      if (text.empty() || text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) {
        broken = text;
        return;
      }
      std::istringstream lines(text);
      for (std::string line; std::getline(lines, line);) {
        // getline splits on '\n', so each line still ends in '\r'. A line must be a blank "\r", a
        // header ending "]\r", or a key line with '=' ending in '\r'.
        bool whole = line == "\r" || (line.front() == '[' && line.ends_with("]\r")) ||
                     (line.find('=') != std::string::npos && line.ends_with("\r"));
        if (!whole) {
          broken = text;
          return;
        }
      }
    }
  });
  // Stops early once the reader has reported a broken file.
  for (int i = 0; i < 1500 && broken.empty(); ++i) {
    std::string section = "Attach_C" + std::to_string(i);
    ASSERT_TRUE(WritePrivateProfileStringA(section.c_str(), "bOut", "1", kPath));
    ASSERT_TRUE(WritePrivateProfileStringA(section.c_str(), "Media", "New Media", kPath));
    // Every 100th round replaces a line instead of appending.
    if (i % 100 == 0) {
      ASSERT_TRUE(WritePrivateProfileStringA("Generic", "Version", std::to_string(i).c_str(), kPath));
    }
  }
  done = true;
  reader.join();
  EXPECT_EQ(broken, "");
  EXPECT_EQ(read("Attach_C1499", "Media"), "New Media");
}

// Two processes saving their own colours into one file at once: each write
// starts from the file as the other left it, so no key is lost.
TEST_F(Profile, WritersInTwoProcessesKeepEachOthersKeys) {
  writeFile(file(), "[Generic]\r\nVersion=001\r\n");
  constexpr int kSections = 300;
  // Each call writes 300 sections, plus a line in [Generic] at every 50th i.
  auto save = [&](const char* owner) {
    bool ok = true;
    for (int i = 0; i < kSections; ++i) {
      std::string section = std::string("Attach_") + owner + std::to_string(i);
      // The write comes before && ok, so it still runs after an earlier failure.
      ok = WritePrivateProfileStringA(section.c_str(), "bOut", "1", kPath) && ok;
      // A line replaced now and then: whole-file writes meet appends.
      if (i % 50 == 0) ok = WritePrivateProfileStringA("Generic", owner, std::to_string(i).c_str(), kPath) && ok;
    }
    return ok;
  };
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child's exit status is 0 only if all its writes succeeded. _exit ends it without running
  // exit handlers or static destructors.
  if (child == 0) _exit(save("B") ? 0 : 1);
  EXPECT_TRUE(save("A"));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const char* owner : {"A", "B"}) {
    SCOPED_TRACE(owner);
    // The last i below 300 that is a multiple of 50 is 250.
    EXPECT_EQ(read("Generic", owner), "250");
    for (int i = 0; i < kSections; ++i)
      ASSERT_EQ(read(("Attach_" + std::string(owner) + std::to_string(i)).c_str(), "bOut"), "1") << i;
  }
}

// A change bracket: its writes are seen by its own reads, reach the disk
// only at its end, whole, and a change not committed, or whose commit
// fails, leaves the file byte for byte as it was (and no file where there
// was none).
TEST_F(Profile, AChangeReachesTheFileWholeOrNotAtAll) {
  struct Case {
    const char* name;
    bool existed;
    // Used as the second argument of EndPrivateProfileChangeA, and to decide which outcome to
    // expect.
    BOOL commit;
    bool failing;  // the commit's write fails
    bool givenUp = false;  // the caller gives the change up as a failed write
  };
  const Case cases[] = {
      {"committed", true, TRUE, false},        {"committed to a new file", false, TRUE, false},
      {"dropped", true, FALSE, false},         {"dropped, no file before", false, FALSE, false},
      {"the commit fails", true, TRUE, true},  {"the commit of a new file fails", false, TRUE, true},
      {"given up", true, FALSE, true, true},   {"given up, no file before", false, FALSE, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file());
    if (c.existed) writeFile(file(), kSample);
    const std::string before = c.existed ? kSample : "";
    winstub::clearProfileWriteFailures();
    // Opens a change on the file; a second open on the same file is refused while the first is
    // open.
    ASSERT_TRUE(BeginPrivateProfileChangeA(kPath));
    EXPECT_FALSE(BeginPrivateProfileChangeA(kPath)) << "one change at a time";
    EXPECT_TRUE(WritePrivateProfileStringA("Generic", "Product", "changed", kPath));
    EXPECT_TRUE(WritePrivateProfileStringA("New", "k", "v", kPath));
    EXPECT_TRUE(WritePrivateProfileStringA("Plotter", nullptr, nullptr, kPath));
    EXPECT_EQ(read("generic", "product"), "changed") << "the change's own reads see it";
    // Another spelling of the same path also sees the change: the deleted [Plotter] section reads
    // as missing.
    EXPECT_EQ(GetPrivateProfileIntA("Plotter", "ScaleUnit", -1, "c:\\windows\\TARVIX.INI"), static_cast<UINT>(-1));
    EXPECT_EQ(readFile(file()), before) << "nothing on disk before the end";
    // Arms a failure for the commit's write, but only when the change is not being given up.
    if (c.failing && !c.givenUp) winstub::failAfter("ProfileWrite", 1, false);
    // A given-up change ends through FailPrivateProfileChangeA, which reports ERROR_DISK_FULL for
    // it. The others end through EndPrivateProfileChangeA with their commit flag.
    const BOOL ended = c.givenUp ? FailPrivateProfileChangeA(kPath, ERROR_DISK_FULL) : EndPrivateProfileChangeA(kPath, c.commit);
    if (c.commit && !c.failing) {
      EXPECT_TRUE(ended);
      EXPECT_EQ(read("Generic", "Product"), "changed");
      EXPECT_EQ(read("New", "k"), "v");
      EXPECT_EQ(read("Plotter", "ScaleUnit"), "<default>");
      continue;
    }
    // Dropped and given-up changes end with TRUE; a commit that fails ends with FALSE.
    EXPECT_EQ(ended, !c.commit) << "a change given up is ended";
    if (c.givenUp) {
      ASSERT_EQ(winstub::profileWriteFailures().size(), 1u);
      EXPECT_EQ(winstub::profileWriteFailures()[0].error, static_cast<DWORD>(ERROR_DISK_FULL));
    }
    EXPECT_EQ(std::filesystem::exists(file()), c.existed);
    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(read("New", "k"), "<default>") << "the change is gone from later reads too";
    // Both the failing commits and the given-up changes record one failure; dropped changes record
    // none.
    EXPECT_EQ(winstub::profileWriteFailures().size(), c.failing ? 1u : 0u) << "a failed commit is kept for the host";
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(onDriveC("WINDOWS"))) ++entries;
    // The directory must hold the profile file only if it existed before, and no temporary file.
    EXPECT_EQ(entries, c.existed ? 1u : 0u) << "no temporary file left behind";
  }
  // After the loop no change is open, so both ways of ending one are refused.
  EXPECT_FALSE(EndPrivateProfileChangeA(kPath, TRUE)) << "no change is open";
  EXPECT_FALSE(FailPrivateProfileChangeA(kPath, ERROR_DISK_FULL));
  // A change cannot begin on a file whose folder is missing.
  EXPECT_FALSE(BeginPrivateProfileChangeA("C:\\Missing\\x.ini"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// Reading a value and writing it back changed inside one change is safe
// against another process doing the same: the lock is held from the start
// of the change to its end. One-key writes of the other process wait too.
TEST_F(Profile, ChangesInTwoProcessesNeverLoseAnUpdate) {
  writeFile(file(), "[Count]\r\nn=0\r\n");
  constexpr int kRounds = 40;
  auto count = [&](const char* owner) {
    bool ok = true;
    for (int i = 0; i < kRounds; ++i) {
      ok = BeginPrivateProfileChangeA(kPath) && ok;
      // Reads with -1 as the default, then writes n + 1. Within the change this read and write
      // happen with no other writer in between.
      UINT n = GetPrivateProfileIntA("Count", "n", -1, kPath);
      ok = WritePrivateProfileStringA("Count", "n", std::to_string(n + 1).c_str(), kPath) && ok;
      ok = EndPrivateProfileChangeA(kPath, TRUE) && ok;
      // A single-key write made outside any change.
      ok = WritePrivateProfileStringA(owner, std::to_string(i).c_str(), "1", kPath) && ok;
    }
    return ok;
  };
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(count("B") ? 0 : 1);
  EXPECT_TRUE(count("A"));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Each process adds 40, so 80 shows that no update was lost.
  EXPECT_EQ(GetPrivateProfileIntA("Count", "n", -1, kPath), static_cast<UINT>(2 * kRounds));
  for (const char* owner : {"A", "B"})
    EXPECT_EQ(read(owner, std::to_string(kRounds - 1).c_str()), "1") << owner;
}

TEST_F(Profile, ChangesBehindTheCacheAreSeen) {
  writeFile(file(), "[S]\r\nk=1\r\n");
  EXPECT_EQ(read("S", "k"), "1");
  // This write follows a read, so the cached copy is up to date at this point.
  EXPECT_TRUE(WritePrivateProfileStringA("S", "w", "x", kPath));
  // Same size, different bytes: the file, not the cached copy, must be read.
  writeFile(file(), "[S]\r\nk=2\r\nw=y\r\n");
  EXPECT_EQ(read("S", "k"), "2");
  writeFile(file(), "[S]\r\nk=3\r\nextra=1\r\n");
  // The file is rewritten with an extra line, and the next write must keep that line.
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "4", kPath));
  EXPECT_EQ(readFile(file()), "[S]\r\nk=4\r\nextra=1\r\n") << "the write starts from the file as it is now";
  std::filesystem::remove(file());
  // Once the file is removed, reads give the default again.
  EXPECT_EQ(read("S", "k"), "<default>");
}

TEST_F(Profile, ManyWritesToOneFileReadBack) {
  // The settings save: five keys per layer, each written by its own call.
  constexpr int kLayers = 200;
  // 200 layers times 5 keys makes 1000 writes. Each value is layer * 5 + k; for example, layer 3's
  // "Pen" is 17.
  const char* const keys[] = {"Name", "Color", "Pen", "Speed", "Force"};
  for (int layer = 0; layer < kLayers; ++layer) {
    std::string section = "Layer" + std::to_string(layer);
    for (int k = 0; k < 5; ++k)
      ASSERT_TRUE(WritePrivateProfileStringA(section.c_str(), keys[k], std::to_string(layer * 5 + k).c_str(), kPath));
  }
  // Replaces a line near the start of a file that already holds 1000 keys; it is read back with
  // other case.
  ASSERT_TRUE(WritePrivateProfileStringA("Layer0", "Name", "renamed", kPath));
  EXPECT_EQ(read("layer0", "name"), "renamed");
  // Starts at layer 1 because Layer0's Name is no longer a number.
  for (int layer = 1; layer < kLayers; ++layer) {
    std::string section = "LAYER" + std::to_string(layer);
    for (int k = 0; k < 5; ++k)
      ASSERT_EQ(static_cast<int>(GetPrivateProfileIntA(section.c_str(), keys[k], -1, kPath)), layer * 5 + k);
  }
}

}  // namespace
