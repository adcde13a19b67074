// FormatMessageA's texts for the system's error codes: one for every code the
// stand-in sets, cut cleanly at every buffer size, and the refusals.
#include <algorithm>
#include <cstring>
#include <string>

#include "tests/platform/win_fixture.h"

namespace {

using ErrorText = WinstubTest;

// Every call in this file passes these two flags, so the text comes from the system's own table
// and no inserts are expanded.
constexpr DWORD kSystem = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;

std::string textOf(DWORD code) {
  char buffer[512];
  // The buffer is far larger than any text checked, so the returned length, which excludes the
  // terminator, must equal the string's own length; this shows the call both counts and terminates
  // correctly.
  DWORD length = FormatMessageA(kSystem, nullptr, code, 0, buffer, sizeof buffer, nullptr);
  EXPECT_EQ(length, std::strlen(buffer));
  return std::string(buffer, length);
}

TEST_F(ErrorText, EveryCodeTheStandInSetsHasAText) {
  const DWORD codes[] = {ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED,
                         ERROR_INVALID_HANDLE, ERROR_NOT_ENOUGH_MEMORY, ERROR_WRITE_FAULT, ERROR_INVALID_PARAMETER,
                         ERROR_INSUFFICIENT_BUFFER, ERROR_NO_MORE_FILES, ERROR_NOT_SUPPORTED, ERROR_NOT_LOCKED,
                         ERROR_ALREADY_EXISTS, ERROR_FILENAME_EXCED_RANGE, ERROR_FILE_TOO_LARGE, ERROR_MORE_DATA,
                         ERROR_KEY_DELETED,
                         ERROR_NO_UNICODE_TRANSLATION, ERROR_INVALID_WINDOW_HANDLE};
  // Each code's text must be one line longer than its two-character ending, end in CR LF, and have
  // no other line break before that ending.
  for (DWORD code : codes) {
    SCOPED_TRACE(code);
    std::string text = textOf(code);
    ASSERT_GT(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(text.substr(0, text.size() - 2).find_first_of("\r\n"), std::string::npos) << "one line";
  }
  // Two codes have their exact texts pinned. The differing texts for "file not found" and "path
  // not found" show that codes are not mapped to a shared message.
  EXPECT_EQ(textOf(ERROR_FILE_NOT_FOUND), "The system cannot find the file specified.\r\n");
  EXPECT_EQ(textOf(ERROR_INVALID_WINDOW_HANDLE), "Invalid window handle.\r\n");
  EXPECT_NE(textOf(ERROR_FILE_NOT_FOUND), textOf(ERROR_PATH_NOT_FOUND));
}

TEST_F(ErrorText, CutAtEveryBufferSize) {
  const std::string whole = "Access is denied.\r\n";
  // Sizes run from 0 up to two past the whole text's 19 characters, covering an empty buffer,
  // every cut and buffers with room to spare.
  for (DWORD size = 0; size <= whole.size() + 2; ++size) {
    SCOPED_TRACE(size);
    // Four '#' guard bytes beyond the declared size catch any write past it.
    std::string buffer(size + 4, '#');
    SetLastError(ERROR_SUCCESS);
    DWORD length = FormatMessageA(kSystem, nullptr, ERROR_ACCESS_DENIED, 0, buffer.data(), size, nullptr);
    // One byte always goes to the terminator. Size 0 writes nothing, size 5 gives the 4 characters
    // "Acce", and from size 20 on all 19 characters fit.
    size_t expected = size == 0 ? 0 : std::min<size_t>(whole.size(), size - 1);
    EXPECT_EQ(length, expected);
    EXPECT_EQ(buffer.substr(0, expected), whole.substr(0, expected));
    if (size > 0) {
      EXPECT_EQ(buffer[expected], '\0');
    }
    EXPECT_EQ(buffer.substr(size), std::string(4, '#')) << "nothing written past the buffer";
    // A cut text reports ERROR_INSUFFICIENT_BUFFER even though it returns a nonzero length. Only
    // the whole text leaves ERROR_SUCCESS, which SetLastError cleared before each call.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(expected < whole.size() ? ERROR_INSUFFICIENT_BUFFER : ERROR_SUCCESS));
  }
}

TEST_F(ErrorText, RefusesWhatItCannotFormat) {
  struct Row {
    const char* name;
    DWORD flags;
    DWORD code;
    bool buffer;
    DWORD error;
  };
  // Each row breaks one condition: a code with no text, a source other than the system, the extra
  // flag the row names, or a null buffer. Each must return 0 with its own error.
  const Row rows[] = {
      {"unknown code", kSystem, 123456, true, ERROR_MR_MID_NOT_FOUND},
      {"not from the system", FORMAT_MESSAGE_IGNORE_INSERTS, ERROR_FILE_NOT_FOUND, true, ERROR_INVALID_PARAMETER},
      {"allocating a buffer is not offered", kSystem | 0x100u, ERROR_FILE_NOT_FOUND, true, ERROR_INVALID_PARAMETER},
      {"no buffer", kSystem, ERROR_FILE_NOT_FOUND, false, ERROR_INVALID_PARAMETER},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Prefilling the buffer shows that a refused call writes nothing, not even a terminator.
    char buffer[64] = "untouched";
    EXPECT_EQ(FormatMessageA(row.flags, nullptr, row.code, 0, row.buffer ? buffer : nullptr, sizeof buffer, nullptr),
              0u);
    EXPECT_EQ(GetLastError(), row.error);
    EXPECT_STREQ(buffer, "untouched");
  }
}

}  // namespace
