// Number texts of the dialog manager's edits. Parsing is locale-independent
// (from_chars) so a "." is the decimal point whatever the process locale;
// showing uses "%.*f", whose rounding of exact binary halves is glibc's.
#include "hostapp/adm/edit_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace hostapp::adm {
namespace {

// Accepts only ASCII digits, independent of locale.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Skips spaces and tabs, reads an optional sign, then digits with an optional fraction, and
// ignores whatever follows. For example, "12.5 mm" gives 12.5, " -.5" gives -0.5, and "." or "abc"
// give nothing. The sign is handled here because from_chars does not accept '+'.
std::optional<double> leadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t numberStart = i;
  size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  // An exponent counts only when digits follow it.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t k = i + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    if (k < text.size() && isDigit(text[k])) {
      while (k < text.size() && isDigit(text[k])) ++k;
      i = k;
    }
  }
  const std::string_view number = text.substr(numberStart, i - numberStart);
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too large or too small for a double: infinity (clamped later) or zero.
    const size_t e = number.find_first_of("eE");
    // The scan only takes an exponent that has digits, so number[e + 1] exists. For example,
    // "1e999" becomes infinity and "1e-999" becomes 0; the sign is applied afterwards.
    value = e != std::string_view::npos && number[e + 1] == '-' ? 0.0 : HUGE_VAL;
  } else if (error != std::errc() || end != number.data() + number.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

int32_t truncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

std::string formatNumber(double value, int32_t precision) {
  precision = std::clamp(precision, 0, kMaxPrecision);
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", static_cast<int>(precision), value);
  std::string shown = text;
  // A negative value that rounds to zero loses its sign: -0.001 at precision 2 shows "0.00", not
  // "-0.00". "-inf" keeps its sign.
  if (shown[0] == '-' && shown.find_first_not_of("-0.") == std::string::npos) shown.erase(0, 1);
  return shown;
}

// The settled text is set as well, so a later commit of unparsable text returns to this value.
void setEditNumber(Item& item, double value) {
  item.numeric = true;
  item.text = formatNumber(value, item.precision);
  item.settledText = item.text;
  item.invalid = true;
}

// Text that does not parse counts as 0.
double editNumber(const Item& item) { return leadingNumber(item.text).value_or(0.0); }

void commitEdit(Item& item) {
  const std::optional<double> typed = leadingNumber(item.text);
  // Unparsable text falls back to the last settled text. Otherwise the value is clamped to the
  // bounds, and if min exceeds max, max wins. For example, with bounds 0 to 100 and precision 1,
  // "150abc" becomes "100.0" and "-3" becomes "0.0".
  if (!typed) {
    item.text = item.settledText;
  } else {
    const double low = item.minValue;
    const double high = item.maxValue;
    const double value = low > high ? high : std::clamp(*typed, low, high);
    item.text = formatNumber(value, item.precision);
  }
  item.settledText = item.text;
  item.invalid = true;
}

}  // namespace hostapp::adm
