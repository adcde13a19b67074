/*
 * Checks that formatReal writes the whole part and two hundredths digits cut off, not rounded,
 * with zero as a bare "0" and negatives signed.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/message_box.h"

namespace {

TEST(FormatReal, WholePartAndTruncatedHundredths) {
  struct Case {
    double value;
    const char* text;
  };
  // 3.937 gives "3.93": the third digit is dropped.
  const Case cases[] = {
      {0.0, "0"},       {3.5, "3.50"},     {0.03, "0.03"},   {3.937, "3.93"},
      {12.0, "12.00"},  {10000.0, "10000.00"}, {0.29, "0.28"},  // 0.29 is stored just below
      {-1514.0, "-1514.00"}, {-0.5, "-0.50"}, {-2.25, "-2.25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    char buffer[32];
    EXPECT_EQ(std::string(formatReal(buffer, sizeof buffer, c.value)), c.text);
  }
}

}  // namespace
