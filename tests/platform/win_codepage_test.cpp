// UTF-8 and UTF-16 conversions: round trips, the size query, NUL handling,
// ill-formed input, and targets too small, which must never receive half a
// character.
#include <string>
#include <vector>

#include "tests/platform/win_fixture.h"

namespace {

using CodePages = WinstubTest;
using Wide = std::u16string;

Wide toWide(const std::string& text, UINT codePage = CP_UTF8, DWORD flags = 0) {
  // The first call, with no target and size 0, asks for the number of UTF-16 units; an explicit
  // length counts no terminator, so embedded NULs pass through.
  int needed = MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), nullptr, 0);
  Wide wide(static_cast<size_t>(needed), u'\0');
  // When the size query fails it returns 0, the fill is skipped and an empty string results, which
  // the MB_ERR_INVALID_CHARS check relies on.
  if (needed > 0) {
    EXPECT_EQ(MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()),
                                  reinterpret_cast<WCHAR*>(wide.data()), needed),
              needed);
  }
  return wide;
}

std::string toNarrow(const Wide& wide) {
  const auto* units = reinterpret_cast<const WCHAR*>(wide.data());
  // Same two-step query then fill, but from CP_ACP: the round-trip rows compare its output with
  // UTF-8 bytes, so these tests take the ANSI code page to be UTF-8; unlike toWide, the fill runs
  // even when the query gives 0.
  int needed = WideCharToMultiByte(CP_ACP, 0, units, static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(needed), '\0');
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, units, static_cast<int>(wide.size()), text.data(), needed, nullptr,
                                nullptr),
            needed);
  return text;
}

TEST_F(CodePages, WellFormedTextRoundTrips) {
  struct Row {
    const char* name;
    std::string utf8;
    Wide utf16;
  };
  const Row rows[] = {
      {"ASCII", "Layer 1", u"Layer 1"},
      {"two-byte", "R\xC3\xA9glage", u"R\u00E9glage"},
      {"three-byte", "\xE2\x82\xAC 5", u"\u20AC 5"},
      {"surrogate pair", "a\xF0\x9D\x84\x9E" "b", u"a\U0001D11Eb"},
      {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"embedded NUL", std::string("a\0b", 3), Wide(u"a\0b", 3)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(toWide(row.utf8), row.utf16);
    EXPECT_EQ(toNarrow(row.utf16), row.utf8);
  }
}

TEST_F(CodePages, MinusOneLengthConvertsAndCountsTheTerminator) {
  // With length -1 the source is read up to its NUL and the NUL is converted and counted, so 4
  // units come back with wide[3] zero; the 6 bytes going back likewise include one byte for the
  // terminator.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xC3\xA9t\xC3\xA9", -1, nullptr, 0), 4);
  WCHAR wide[4];
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xC3\xA9t\xC3\xA9", -1, wide, 4), 4);
  EXPECT_EQ(wide[3], 0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr), 6);
  char narrow[6];
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, -1, narrow, 6, nullptr, nullptr), 6);
  EXPECT_STREQ(narrow, "\xC3\xA9t\xC3\xA9");
}

TEST_F(CodePages, IllFormedBytesBecomeReplacementCharacters) {
  struct Row {
    const char* name;
    std::string utf8;
    Wide utf16;
  };
  // A cut sequence whose leading bytes could still start a character gives one U+FFFD, as in the
  // cut rows, while bytes that can never belong to a valid sequence give one each: two for the
  // overlong row, four for the out-of-range one.
  const Row rows[] = {
      {"stray byte", "a\xFF" "b", u"a\uFFFDb"},
      {"lone continuation", "\x80x", u"\uFFFDx"},
      {"cut two-byte", "\xC3", u"\uFFFD"},
      {"cut three-byte then text", "\xE2\x82x", u"\uFFFDx"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(toWide(row.utf8), row.utf16);
    // Cleared first so the check after the strict call sees only the error that call set.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(toWide(row.utf8, CP_UTF8, MB_ERR_INVALID_CHARS), Wide());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
  }
  // Unpaired surrogates going the other way.
  const WCHAR lone[] = {u'a', 0xD834, u'b', 0xDD1E};
  char narrow[16];
  BOOL usedDefault = FALSE;
  // Each unpaired surrogate becomes the three-byte replacement, so 1 + 3 + 1 + 3 gives 8 bytes,
  // and usedDefault reports that a substitute was used.
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, lone, 4, narrow, sizeof narrow, nullptr, &usedDefault), 8);
  EXPECT_EQ(std::string(narrow, 8), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
  EXPECT_TRUE(usedDefault);
}

TEST_F(CodePages, TooSmallTargetGetsOnlyWholeCharacters) {
  // To UTF-16: the pair for U+1D11E is never split.
  const std::string utf8 = "a\xF0\x9D\x84\x9E" "b";
  const WCHAR expected[] = {u'a', 0xD834, 0xDD1E, u'b'};
  for (int capacity = 1; capacity <= 4; ++capacity) {
    SCOPED_TRACE(capacity);
    // Pre-filled with 0x2A2A so any unit written past the whole characters shows up.
    std::vector<WCHAR> target(6, 0x2A2A);
    SetLastError(ERROR_SUCCESS);
    int answer = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), target.data(), capacity);
    // Capacity 2 cannot hold the pair, so only 'a' is written, as with 1; 3 holds 'a' and the
    // pair; 4 holds everything.
    int whole = capacity >= 4 ? 4 : capacity >= 3 ? 3 : 1;  // units of the characters that fit
    // Below 4 the call still returns 0 with ERROR_INSUFFICIENT_BUFFER, even though the whole
    // characters before the cut were written.
    EXPECT_EQ(answer, capacity == 4 ? 4 : 0);
    if (capacity < 4) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(target[i], i < whole ? expected[i] : 0x2A2A) << i;
  }
  // To UTF-8: a é € 𝄞 take 1, 2, 3 and 4 bytes.
  const WCHAR wide[] = {u'a', 0x00E9, 0x20AC, 0xD834, 0xDD1E};
  const std::string bytes = "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E";
  // Byte offsets where each character ends, from widths 1, 2, 3 and 4.
  const int boundaries[] = {0, 1, 3, 6, 10};
  for (int capacity = 1; capacity <= 10; ++capacity) {
    SCOPED_TRACE(capacity);
    std::string target(12, '#');
    int answer = WideCharToMultiByte(CP_UTF8, 0, wide, 5, target.data(), capacity, nullptr, nullptr);
    int whole = 0;
    // whole is the largest boundary not above capacity: capacity 5 gives 3, so the first two
    // characters are written, the three-byte one is not started and the rest stays '#'.
    for (int cut : boundaries)
      if (cut <= capacity) whole = cut;
    EXPECT_EQ(answer, capacity == 10 ? 10 : 0);
    EXPECT_EQ(target.substr(0, static_cast<size_t>(whole)), bytes.substr(0, static_cast<size_t>(whole)));
    EXPECT_EQ(target.substr(static_cast<size_t>(whole)), std::string(12 - static_cast<size_t>(whole), '#'));
  }
}

TEST_F(CodePages, BadArgumentsAreRefused) {
  WCHAR wide[4];
  char narrow[4];
  struct Row {
    const char* name;
    int answer;
  };
  const Row rows[] = {
      {"unknown code page", MultiByteToWideChar(1252, 0, "a", 1, wide, 4)},
      {"empty source", MultiByteToWideChar(CP_UTF8, 0, "a", 0, wide, 4)},
      {"null source", MultiByteToWideChar(CP_UTF8, 0, nullptr, 1, wide, 4)},
      {"null target with a size", MultiByteToWideChar(CP_UTF8, 0, "a", 1, nullptr, 4)},
      {"negative size", WideCharToMultiByte(CP_UTF8, 0, wide, 1, narrow, -2, nullptr, nullptr)},
      {"length below -1", WideCharToMultiByte(CP_UTF8, 0, wide, -2, narrow, 4, nullptr, nullptr)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.answer, 0);
  }
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
