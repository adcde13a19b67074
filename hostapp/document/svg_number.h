// Numbers as SVG writes them: scanning with SVG's grammar ("-.5.5" is two
// numbers, "1e" is 1 followed by 'e', no "inf" or "nan") and writing the
// shortest form that reads back as the same double.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace doc {

enum class NumberScan {
  Ok,      // *value set, *pos past the number
  None,    // no number at *pos; both unchanged
  Absurd,  // a number too large to be meant (see kMaxMagnitude); *pos past it, *value unchanged
};

NumberScan scanNumber(std::string_view s, std::size_t* pos, double* value);

// Skips white space, then at most one comma and the white space after it.
void skipCommaWhite(std::string_view s, std::size_t* pos);
void skipWhite(std::string_view s, std::size_t* pos);
// s without the white space at either end.
std::string_view trimWhite(std::string_view s);
inline bool isSvgWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
// The value of a hexadecimal digit, either case; -1 for anything else.
inline int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a list of numbers separated by white space and/or commas, nothing
// else. Answers 0 (and leaves *out unchanged) on anything else or an absurd number.
bool parseNumberList(std::string_view s, std::vector<double>* out);
// The same list read as far as it goes: *out gets the numbers before the
// first thing that is not one (or is absurd); answers whether that was the end.
bool readNumbersUpToError(std::string_view s, std::vector<double>* out);
// A single number with optional surrounding white space.
bool parseNumber(std::string_view s, double* out);

// Shortest round-trip form ("0.1", "1e-07", "283.46456692913387").
void appendNumber(std::string* out, double v);
std::string formatNumber(double v);

}  // namespace doc
