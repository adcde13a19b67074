// CSS colours: every written form, names in any case, junk refused, and the
// hex form written back exactly where 8 bits can hold the colour.
#include <gtest/gtest.h>

#include "hostapp/document/svg_color.h"

namespace {

using doc::Rgb;

// Each row must parse to exactly its wanted amounts, each from 0 to 1: alpha, in any form, is read
// past and dropped, and rgb numbers beyond 0..255 are clamped, so 300 gives 1 and -5 gives 0.
TEST(Color, EveryFormReadsAsItsLightAmounts) {
  static const struct {
    const char* name;
    const char* text;
    Rgb want;
  } kRows[] = {
      {"short hex", "#f00", {1, 0, 0}},
      {"long hex, capitals", "#FF8000", {1, 128 / 255.0, 0}},
      {"hex with alpha, alpha ignored", "#00ff0080", {0, 1, 0}},
      {"short hex with alpha", "#00f8", {0, 0, 1}},
      {"rgb numbers", "rgb(255, 0, 51)", {1, 0, 0.2}},
      {"rgb percentages", "rgb(100%, 50%, 0%)", {1, 0.5, 0}},
      {"rgb with spaces", "rgb(255 128 0)", {1, 128 / 255.0, 0}},
      {"rgba", "rgba(0,0,255,0.5)", {0, 0, 1}},
      {"rgb slash alpha", "rgb(0 0 255 / 50%)", {0, 0, 1}},
      {"rgb clamps", "rgb(300, -5, 0)", {1, 0, 0}},
      {"name", "red", {1, 0, 0}},
      {"name in capitals", "Red", {1, 0, 0}},
      {"long name", "cornflowerblue", {100 / 255.0, 149 / 255.0, 237 / 255.0}},
      {"first name", "aliceblue", {240 / 255.0, 248 / 255.0, 1}},
      {"last name", "yellowgreen", {154 / 255.0, 205 / 255.0, 50 / 255.0}},
      {"white space around", "  white ", {1, 1, 1}},
      {"hsl", "hsl(120, 100%, 50%)", {0, 1, 0}},
      {"hsl, dark", "hsl(0, 100%, 25%)", {0.5, 0, 0}},
      {"hsl without saturation is grey", "HSL(300, 0%, 50%)", {0.5, 0.5, 0.5}},
      {"hsl in turns", "hsl(0.5turn, 100%, 50%)", {0, 1, 1}},
      {"hsl, negative hue", "hsl(-120, 100%, 50%)", {0, 0, 1}},
      {"hsla with spaces, slash alpha", "hsla(240deg 100% 50% / 0.3)", {0, 0, 1}},
      {"hsla with comma alpha", "hsla(0, 100%, 100%, 0.5)", {1, 1, 1}},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    // Starting from 9, outside the 0..1 range, any component the parse left unset would show as a
    // mismatch.
    Rgb got{9, 9, 9};
    ASSERT_TRUE(doc::parseColor(row.text, &got));
    EXPECT_EQ(got, row.want);
  }
}

// Refused: hex lengths other than 3, 4, 6 or 8, too few or too many arguments, numbers mixed with
// percentages, and keywords that name no single colour.
TEST(Color, JunkIsRefused) {
  for (const char* bad : {"", "#ff", "#ggg", "#12345", "#1234567", "#fffffffff",
                          "#fffffffffffffffffffffffffffffff", "rgb(1,2)", "rgb(10%, 2, 3)", "rgb(1,2,3", "notacolor",
                          "none", "transparent", "currentColor", "url(#a)", "hsl(0, 100, 50)", "hsl(0, 100%)",
                          "hsl(0deg, 100%, 50%, 1, 2)", "hsl(red, 100%, 50%)", "rgb(1,2,3,4,5)"}) {
    SCOPED_TRACE(bad);
    Rgb got{9, 9, 9};
    EXPECT_FALSE(doc::parseColor(bad, &got));
    // A refused text must leave the output as it was, so a caller keeps its earlier value.
    EXPECT_EQ(got, (Rgb{9, 9, 9}));
  }
}

TEST(Color, HexIsExactForEveryEightBitLevelAndOnlyThen) {
  for (int level = 0; level < 256; ++level) {
    // Red at each of the 256 levels, with green and blue at the two ends, must survive hexColor
    // then parseColor as the very same doubles.
    const Rgb c{level / 255.0, 0, 1};
    ASSERT_TRUE(doc::hexIsExact(c)) << level;
    Rgb back;
    ASSERT_TRUE(doc::parseColor(doc::hexColor(c), &back));
    ASSERT_EQ(back, c) << level;
  }
  // 0.5 is 127.5 / 255, between two levels, so hex is not exact; hexColor rounds it up to level
  // 128, written 80.
  EXPECT_FALSE(doc::hexIsExact({0.5, 0, 0}));
  EXPECT_EQ(doc::hexColor({0.5, 0, 0}), "#800000");
}

}  // namespace
