/*
 * Tests the core string helpers one by one: Pascal-string conversion in place and by copy, blank
 * trimming, the UTF-8-aware bounded copy, path joining and rectangle offset. Each test fills a
 * buffer, calls the helper, and then checks both the result and the bytes around it. This shows
 * that a helper writes nothing past its limits and leaves its input alone when it refuses.
 */
#include "core/strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win/machine.h"
#include "tests/support/temp_home.h"

namespace {

// 255 characters is the most a length byte holds, so that case converts and comes back unchanged.
TEST(PascalStrings, LengthLimitIs255) {
  char buffer[300];
  std::string text(255, 'x');
  std::strcpy(buffer, text.c_str());
  unsigned char* pascal = cToPascalInPlace(buffer);
  ASSERT_NE(pascal, nullptr);
  EXPECT_EQ(pascal[0], 255);
  EXPECT_EQ(std::string(pascalToCInPlace(pascal)), text);

  // At 256 characters the conversion answers null and the C string stays as it was.
  text.push_back('y');
  std::strcpy(buffer, text.c_str());
  EXPECT_EQ(cToPascalInPlace(buffer), nullptr);
  EXPECT_EQ(std::string(buffer), text);
}

// A length byte above 127 must not be read as a negative char.
TEST(PascalStrings, LengthByteIsUnsigned) {
  unsigned char source[256];
  source[0] = 200;
  std::memset(source + 1, 'q', 200);
  unsigned char copy[256];
  copyPascalString(copy, source);
  EXPECT_EQ(std::memcmp(copy, source, 201), 0);

  char c[256];
  copyPascalToCString(c, source);
  EXPECT_EQ(std::string(c), std::string(200, 'q'));

  // The full 256-byte source is copied, so the in-place conversion works on a buffer exactly as
  // large as its input.
  unsigned char inPlace[256];
  std::memcpy(inPlace, source, sizeof inPlace);
  EXPECT_EQ(std::string(pascalToCInPlace(inPlace)), std::string(200, 'q'));
}

// The source of copyPascalToCString may be exactly 256 bytes: nothing may be
// written behind it.
TEST(PascalStrings, CopyToCStringLeavesTheSourceAlone) {
  // One length byte plus 255 characters fills all 256 bytes; the destination of 256 holds 255
  // characters and the NUL.
  unsigned char source[256];
  source[0] = 255;
  std::memset(source + 1, 'z', 255);
  unsigned char before[256];
  std::memcpy(before, source, sizeof before);
  char destination[256];
  copyPascalToCString(destination, source);
  EXPECT_EQ(std::memcmp(before, source, sizeof before), 0);
  EXPECT_EQ(std::strlen(destination), 255u);
}

TEST(Trim, BlanksOnEitherSide) {
  struct Case {
    const char* name;
    const char* text;
    const char* left;
    const char* right;
  };
  const Case cases[] = {
      {"three blanks", "   ", "", " "},
      {"letter then blanks", "a \t\r\n", "a \t\r\n", "a"},
      {"blanks then letter", " \t\r\na", "a", " \t\r\na"},
      {"empty", "", "", ""},
      {"inner blanks kept", " a b ", "a b ", " a b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char left[32], right[32];
    std::strcpy(left, c.text);
    std::strcpy(right, c.text);
    EXPECT_STREQ(trimLeft(left), c.left);
    EXPECT_STREQ(trimRight(right), c.right);
  }
  EXPECT_EQ(trimLeft(nullptr), nullptr);
  // This 258-byte text, longer than 256, must come out of both trims unchanged.
  std::string longText = " " + std::string(256, 'a') + " ";
  std::string copy = longText;
  trimLeft(copy.data());
  trimRight(copy.data());
  EXPECT_EQ(copy, longText);
}

// Every capacity from 1 upward: the copy always ends with a NUL inside the
// buffer and never holds half a character.
TEST(BoundedCopy, EveryCapacityFitsAndKeepsCharactersWhole) {
  // The text is 7 bytes: 1 for a, 2 for é, 1 for b and 3 for €. For example, capacity 3 keeps only
  // "a", since é plus the NUL needs 4 bytes.
  const char* text = "a\xC3\xA9" "b\xE2\x82\xAC";  // a é b €
  size_t length = std::strlen(text);
  for (size_t capacity = 1; capacity <= length + 2; ++capacity) {
    SCOPED_TRACE(capacity);
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    int whole = copyBounded(buffer, capacity, text);
    // The copy is whole only when capacity exceeds 7, which leaves room for the NUL.
    EXPECT_EQ(whole, capacity > length ? 1 : 0);
    size_t kept = std::strlen(buffer);
    EXPECT_LT(kept, capacity);
    EXPECT_EQ(std::memcmp(buffer, text, kept), 0);
    // The byte after the kept part must not be a UTF-8 continuation byte (10xxxxxx).
    EXPECT_NE(static_cast<unsigned char>(text[kept]) & 0xC0, 0x80u) << "split a character";
    EXPECT_EQ(buffer[capacity], '#');
  }
}

TEST(JoinPath, OneBackslashAndBoundedLength) {
  TempHome home;
  char path[16];
  ASSERT_EQ(joinPath(path, sizeof path, "C:\\A", "b.ini"), 1);
  EXPECT_STREQ(path, "C:\\A\\b.ini");
  ASSERT_EQ(joinPath(path, sizeof path, "C:\\A\\", "b.ini"), 1);
  EXPECT_STREQ(path, "C:\\A\\b.ini");
  std::strcpy(path, "unchanged");
  // "C:\A\b.ini" needs 11 bytes with its NUL, so capacity 10 fails, leaves the buffer untouched
  // and traces an error.
  EXPECT_EQ(joinPath(path, 10, "C:\\A", "b.ini"), 0);
  EXPECT_STREQ(path, "unchanged");
  ASSERT_FALSE(winstub::traceLines().empty());
  EXPECT_EQ(winstub::traceLines().back(), "<<Error>> joinPath: path too long\n");
}

// Adding 10 to left and right and -1 to top and bottom turns {1,2,3,4} into {11,1,13,3}.
TEST(IntRect, OffsetMovesBothEdges) {
  IntRect r = {1, 2, 3, 4};
  offsetIntRect(&r, 10, -1);
  EXPECT_EQ(r.left, 11);
  EXPECT_EQ(r.top, 1);
  EXPECT_EQ(r.right, 13);
  EXPECT_EQ(r.bottom, 3);
}

}  // namespace
