// Parsing SVG transform lists: names, then up to six numbers in
// parentheses, composed left to right so that the rightmost applies first.
#include "hostapp/document/svg_transform.h"

#include <cmath>
#include <numbers>

#include "hostapp/document/svg_number.h"

namespace doc {

// Angles whose quarter count is a whole number take their cosine and sine from a table, so 90
// gives exactly 0 and 1 rather than a tiny residue; any other angle goes through radians.
void cosSinDegrees(double degrees, double* c, double* s) {
  const double quarters = degrees / 90;
  // The 1e15 bound keeps the cast to long long in range and the quarter count exactly whole;
  // larger or non-finite angles fall through to std::cos and std::sin.
  if (quarters == std::floor(quarters) && std::fabs(quarters) < 1e15) {
    static const double kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
    const long long q = static_cast<long long>(quarters);
    // C++ % keeps the sign of q, so adding 4 folds negatives in: -90 degrees gives q = -1, then
    // (-1 + 4) % 4 = 3, which is cos 0 and sin -1.
    const int k = static_cast<int>(((q % 4) + 4) % 4);
    *c = kCos[k];
    *s = kSin[k];
    return;
  }
  const double r = degrees * std::numbers::pi / 180;
  *c = std::cos(r);
  *s = std::sin(r);
}

namespace {

bool isAlpha(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// Arguments between the parentheses; *pos is just past '('; leaves it past ')'.
bool readArgs(std::string_view s, std::size_t* pos, double* args, int* count) {
  *count = 0;
  skipWhite(s, pos);
  while (*pos < s.size() && s[*pos] != ')') {
    // A seventh number fails before it is scanned, so args is never written past its six slots.
    if (*count == 6) return false;
    if (scanNumber(s, pos, &args[*count]) != NumberScan::Ok) return false;
    ++*count;
    skipCommaWhite(s, pos);
  }
  // Text that ends before ')' is malformed.
  if (*pos >= s.size()) return false;
  ++*pos;
  return true;
}

bool makeOne(std::string_view name, const double* v, int n, Affine* m) {
  if (name == "matrix") {
    if (n != 6) return false;
    *m = {v[0], v[1], v[2], v[3], v[4], v[5]};
  } else if (name == "translate") {
    if (n != 1 && n != 2) return false;
    *m = Affine::translate(v[0], n == 2 ? v[1] : 0);
  } else if (name == "scale") {
    if (n != 1 && n != 2) return false;
    *m = Affine::scale(v[0], n == 2 ? v[1] : v[0]);
  } else if (name == "rotate") {
    if (n != 1 && n != 3) return false;
    double c, s;
    cosSinDegrees(v[0], &c, &s);
    *m = {c, s, -s, c, 0, 0};
    // With a centre, the rotation is wrapped in translations so that (cx, cy) stays where it is.
    if (n == 3) *m = Affine::translate(v[1], v[2]) * *m * Affine::translate(-v[1], -v[2]);
  } else if (name == "skewX" || name == "skewY") {
    if (n != 1) return false;
    double c, s;
    cosSinDegrees(v[0], &c, &s);
    // cosSinDegrees makes c exactly 0 at odd multiples of 90, so this test catches those angles
    // instead of dividing by a residue.
    if (c == 0) return false;  // tan(90) has no value
    const double t = s / c;
    *m = name == "skewX" ? Affine{1, 0, t, 1, 0, 0} : Affine{1, t, 0, 1, 0, 0};
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool parseTransform(std::string_view s, Affine* out) {
  Affine total;
  std::size_t pos = 0;
  skipWhite(s, &pos);
  while (pos < s.size()) {
    const std::size_t start = pos;
    while (pos < s.size() && isAlpha(s[pos])) ++pos;
    const std::string_view name = s.substr(start, pos - start);
    skipWhite(s, &pos);
    // A non-letter where a name should start, a name at the end of the text, or a name without '('
    // fails the whole list.
    if (name.empty() || pos >= s.size() || s[pos] != '(') return false;
    ++pos;
    double args[6];
    int n;
    if (!readArgs(s, &pos, args, &n)) return false;
    Affine m;
    if (!makeOne(name, args, n, &m)) return false;
    // Each new item multiplies on the right of the product of the items before it.
    total = total * m;
    skipCommaWhite(s, &pos);
  }
  *out = total;
  return true;
}

}  // namespace doc
