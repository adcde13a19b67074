// SVG number scanning and shortest round-trip formatting. The scanner finds
// the extent by SVG's grammar, then lets from_chars convert it: exactly
// rounded, and the hottest loop of reading a big file.
#include "hostapp/document/svg_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "hostapp/document/svg_limits.h"

namespace doc {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

NumberScan scanNumber(std::string_view s, std::size_t* pos, double* value) {
  std::size_t i = *pos;
  const std::size_t n = s.size();
  std::size_t start = i;
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t mantissa = i;
  while (i < n && isDigit(s[i])) ++i;
  bool digits = i > mantissa;
  if (i < n && s[i] == '.') {
    const std::size_t frac = ++i;
    while (i < n && isDigit(s[i])) ++i;
    digits = digits || i > frac;
  }
  if (!digits) return NumberScan::None;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
    const std::size_t exp = j;
    while (j < n && isDigit(s[j])) ++j;
    if (j > exp) i = j;  // otherwise the 'e' belongs to what follows (a unit such as "em")
  }
  // from_chars takes no leading '+'.
  if (s[start] == '+') ++start;
  double v = 0;
  const auto r = std::from_chars(s.data() + start, s.data() + i, v);
  if (r.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is absurd.
    std::string token(s.substr(start, i - start));
    v = std::strtod(token.c_str(), nullptr);
    if (!std::isfinite(v) || std::fabs(v) > 1) v = HUGE_VAL;
  } else if (r.ec != std::errc() || r.ptr != s.data() + i) {
    return NumberScan::None;
  }
  *pos = i;
  if (!(std::fabs(v) <= kMaxMagnitude)) return NumberScan::Absurd;
  *value = v;
  return NumberScan::Ok;
}

void skipWhite(std::string_view s, std::size_t* pos) {
  while (*pos < s.size() && isSvgWhite(s[*pos])) ++*pos;
}

std::string_view trimWhite(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isSvgWhite(s[b])) ++b;
  while (e > b && isSvgWhite(s[e - 1])) --e;
  return s.substr(b, e - b);
}

void skipCommaWhite(std::string_view s, std::size_t* pos) {
  skipWhite(s, pos);
  if (*pos < s.size() && s[*pos] == ',') {
    ++*pos;
    skipWhite(s, pos);
  }
}

bool readNumbersUpToError(std::string_view s, std::vector<double>* out) {
  out->clear();
  std::size_t pos = 0;
  skipWhite(s, &pos);
  while (pos < s.size()) {
    double v;
    if (scanNumber(s, &pos, &v) != NumberScan::Ok) return false;
    const std::size_t before = pos;
    skipCommaWhite(s, &pos);
    // "1x": the number runs into something else, so it is not one.
    if (pos < s.size() && pos == before && s[pos] != '-' && s[pos] != '+' && s[pos] != '.') return false;
    out->push_back(v);
  }
  return true;
}

bool parseNumberList(std::string_view s, std::vector<double>* out) {
  std::vector<double> values;
  if (!readNumbersUpToError(s, &values)) return false;
  *out = std::move(values);
  return true;
}

bool parseNumber(std::string_view s, double* out) {
  std::size_t pos = 0;
  skipWhite(s, &pos);
  double v;
  if (scanNumber(s, &pos, &v) != NumberScan::Ok) return false;
  skipWhite(s, &pos);
  if (pos != s.size()) return false;
  *out = v;
  return true;
}

void appendNumber(std::string* out, double v) {
  if (v == 0) v = 0;  // no "-0"
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out->append(buf, r.ptr);
}

std::string formatNumber(double v) {
  std::string s;
  appendNumber(&s, v);
  return s;
}

}  // namespace doc
