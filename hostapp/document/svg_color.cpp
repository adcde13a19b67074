// Parsing and writing CSS colours. Names are looked up by binary search in
// the sorted CSS table; all other forms are scanned in place.
#include "hostapp/document/svg_color.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "hostapp/document/svg_number.h"

namespace doc {

namespace {

struct Named {
  const char* name;
  std::uint32_t rgb;
};
// Sorted by name for binary search.
constexpr Named kNamed[] = {
    {"aliceblue", 0xf0f8ff}, {"antiquewhite", 0xfaebd7}, {"aqua", 0x00ffff}, {"aquamarine", 0x7fffd4},
    {"azure", 0xf0ffff}, {"beige", 0xf5f5dc}, {"bisque", 0xffe4c4}, {"black", 0x000000},
    {"blanchedalmond", 0xffebcd}, {"blue", 0x0000ff}, {"blueviolet", 0x8a2be2}, {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887}, {"cadetblue", 0x5f9ea0}, {"chartreuse", 0x7fff00}, {"chocolate", 0xd2691e},
    {"coral", 0xff7f50}, {"cornflowerblue", 0x6495ed}, {"cornsilk", 0xfff8dc}, {"crimson", 0xdc143c},
    {"cyan", 0x00ffff}, {"darkblue", 0x00008b}, {"darkcyan", 0x008b8b}, {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9}, {"darkgreen", 0x006400}, {"darkgrey", 0xa9a9a9}, {"darkkhaki", 0xbdb76b},
    {"darkmagenta", 0x8b008b}, {"darkolivegreen", 0x556b2f}, {"darkorange", 0xff8c00}, {"darkorchid", 0x9932cc},
    {"darkred", 0x8b0000}, {"darksalmon", 0xe9967a}, {"darkseagreen", 0x8fbc8f}, {"darkslateblue", 0x483d8b},
    {"darkslategray", 0x2f4f4f}, {"darkslategrey", 0x2f4f4f}, {"darkturquoise", 0x00ced1}, {"darkviolet", 0x9400d3},
    {"deeppink", 0xff1493}, {"deepskyblue", 0x00bfff}, {"dimgray", 0x696969}, {"dimgrey", 0x696969},
    {"dodgerblue", 0x1e90ff}, {"firebrick", 0xb22222}, {"floralwhite", 0xfffaf0}, {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff}, {"gainsboro", 0xdcdcdc}, {"ghostwhite", 0xf8f8ff}, {"gold", 0xffd700},
    {"goldenrod", 0xdaa520}, {"gray", 0x808080}, {"green", 0x008000}, {"greenyellow", 0xadff2f}, {"grey", 0x808080},
    {"honeydew", 0xf0fff0}, {"hotpink", 0xff69b4}, {"indianred", 0xcd5c5c}, {"indigo", 0x4b0082},
    {"ivory", 0xfffff0}, {"khaki", 0xf0e68c}, {"lavender", 0xe6e6fa}, {"lavenderblush", 0xfff0f5},
    {"lawngreen", 0x7cfc00}, {"lemonchiffon", 0xfffacd}, {"lightblue", 0xadd8e6}, {"lightcoral", 0xf08080},
    {"lightcyan", 0xe0ffff}, {"lightgoldenrodyellow", 0xfafad2}, {"lightgray", 0xd3d3d3}, {"lightgreen", 0x90ee90},
    {"lightgrey", 0xd3d3d3}, {"lightpink", 0xffb6c1}, {"lightsalmon", 0xffa07a}, {"lightseagreen", 0x20b2aa},
    {"lightskyblue", 0x87cefa}, {"lightslategray", 0x778899}, {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xb0c4de}, {"lightyellow", 0xffffe0}, {"lime", 0x00ff00}, {"limegreen", 0x32cd32},
    {"linen", 0xfaf0e6}, {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"mediumaquamarine", 0x66cdaa},
    {"mediumblue", 0x0000cd}, {"mediumorchid", 0xba55d3}, {"mediumpurple", 0x9370db}, {"mediumseagreen", 0x3cb371},
    {"mediumslateblue", 0x7b68ee}, {"mediumspringgreen", 0x00fa9a}, {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585}, {"midnightblue", 0x191970}, {"mintcream", 0xf5fffa}, {"mistyrose", 0xffe4e1},
    {"moccasin", 0xffe4b5}, {"navajowhite", 0xffdead}, {"navy", 0x000080}, {"oldlace", 0xfdf5e6},
    {"olive", 0x808000}, {"olivedrab", 0x6b8e23}, {"orange", 0xffa500}, {"orangered", 0xff4500},
    {"orchid", 0xda70d6}, {"palegoldenrod", 0xeee8aa}, {"palegreen", 0x98fb98}, {"paleturquoise", 0xafeeee},
    {"palevioletred", 0xdb7093}, {"papayawhip", 0xffefd5}, {"peachpuff", 0xffdab9}, {"peru", 0xcd853f},
    {"pink", 0xffc0cb}, {"plum", 0xdda0dd}, {"powderblue", 0xb0e0e6}, {"purple", 0x800080},
    {"rebeccapurple", 0x663399}, {"red", 0xff0000}, {"rosybrown", 0xbc8f8f}, {"royalblue", 0x4169e1},
    {"saddlebrown", 0x8b4513}, {"salmon", 0xfa8072}, {"sandybrown", 0xf4a460}, {"seagreen", 0x2e8b57},
    {"seashell", 0xfff5ee}, {"sienna", 0xa0522d}, {"silver", 0xc0c0c0}, {"skyblue", 0x87ceeb},
    {"slateblue", 0x6a5acd}, {"slategray", 0x708090}, {"slategrey", 0x708090}, {"snow", 0xfffafa},
    {"springgreen", 0x00ff7f}, {"steelblue", 0x4682b4}, {"tan", 0xd2b48c}, {"teal", 0x008080}, {"thistle", 0xd8bfd8},
    {"tomato", 0xff6347}, {"turquoise", 0x40e0d0}, {"violet", 0xee82ee}, {"wheat", 0xf5deb3}, {"white", 0xffffff},
    {"whitesmoke", 0xf5f5f5}, {"yellow", 0xffff00}, {"yellowgreen", 0x9acd32},
};

// Folds ASCII capitals only; every other byte, including non-ASCII, is returned unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Only `a` is folded, so `lowerB` must already be lower case, as the table names and the function
// and unit literals are.
bool equalsLower(std::string_view a, std::string_view lowerB) {
  if (a.size() != lowerB.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lowerB[i]) return false;
  return true;
}

// Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, each divided by 255: a
// byte of 0x80 becomes 128/255 ≈ 0.502.
Rgb fromBytes(std::uint32_t v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }

// `h` is the text after '#'; the four- and eight-digit forms must still be valid hex throughout,
// but their last digit or pair, the alpha, is never used.
bool parseHex(std::string_view h, Rgb* out) {
  if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return false;
  int d[8];
  for (std::size_t i = 0; i < h.size(); ++i)
    if ((d[i] = hexDigit(h[i])) < 0) return false;
  if (h.size() == 3 || h.size() == 4) {
    *out = fromBytes(static_cast<std::uint32_t>(d[0] * 17 << 16 | d[1] * 17 << 8 | d[2] * 17));
    return true;
  }
  if (h.size() == 6 || h.size() == 8) {
    *out = fromBytes(static_cast<std::uint32_t>((d[0] * 16 + d[1]) << 16 | (d[2] * 16 + d[3]) << 8 | (d[4] * 16 + d[5])));
    return true;
  }
  return false;
}

// The inside of rgb(...): three numbers, all percentages or none, separated
// by commas or (the newer form) spaces, optionally an alpha after ',' or '/'.
bool parseRgbFunction(std::string_view s, Rgb* out) {
  double ch[3];
  int percents = 0;
  std::size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    skipWhite(s, &pos);
    if (scanNumber(s, &pos, &ch[i]) != NumberScan::Ok) return false;
    // A percentage is divided by 100 and a plain number by 255: "50%" gives 0.5, and "128" gives
    // about 0.502.
    if (pos < s.size() && s[pos] == '%') {
      ++pos;
      ++percents;
      ch[i] = ch[i] / 100;
    } else {
      ch[i] = ch[i] / 255;
    }
    // Commas and white space are both skipped here, so "1,2,3" and "1 2 3" scan alike.
    skipCommaWhite(s, &pos);
  }
  // Mixing the two forms is refused: "255, 50%, 0" counts one percentage and answers false.
  if (percents != 0 && percents != 3) return false;
  if (pos < s.size() && s[pos] == '/') ++pos;
  skipWhite(s, &pos);
  if (pos < s.size()) {  // alpha, ignored
    double a;
    if (scanNumber(s, &pos, &a) != NumberScan::Ok) return false;
    if (pos < s.size() && s[pos] == '%') ++pos;
    skipWhite(s, &pos);
    // Anything left after the alpha makes the whole colour invalid, and *out stays unchanged.
    if (pos != s.size()) return false;
  }
  *out = {std::clamp(ch[0], 0.0, 1.0), std::clamp(ch[1], 0.0, 1.0), std::clamp(ch[2], 0.0, 1.0)};
  return true;
}

// The inside of hsl(...): a hue (degrees unless it says deg, grad, rad or
// turn), saturation and lightness in percent, separated by commas or
// spaces, optionally an alpha after ',' or '/' (ignored).
bool parseHslFunction(std::string_view s, Rgb* out) {
  std::size_t pos = 0;
  double hue, sat, light;
  skipWhite(s, &pos);
  if (scanNumber(s, &pos, &hue) != NumberScan::Ok) return false;
  static const struct {
    std::string_view unit;
    double degrees;
  } kAngles[] = {{"deg", 1}, {"grad", 0.9}, {"rad", 180 / 3.14159265358979323846}, {"turn", 360}};
  // Only the first unit whose letters match, in any case, is applied: "100grad" becomes 90
  // degrees, "0.5turn" becomes 180, and a bare number stays in degrees.
  for (const auto& a : kAngles)
    if (s.size() - pos >= a.unit.size() && equalsLower(s.substr(pos, a.unit.size()), a.unit)) {
      hue *= a.degrees;
      pos += a.unit.size();
      break;
    }
  for (double* v : {&sat, &light}) {
    skipCommaWhite(s, &pos);
    // Saturation and lightness must each carry '%'; a plain number there fails the colour.
    if (scanNumber(s, &pos, v) != NumberScan::Ok || pos >= s.size() || s[pos] != '%') return false;
    ++pos;
    *v = std::clamp(*v / 100, 0.0, 1.0);
  }
  skipCommaWhite(s, &pos);
  if (pos < s.size() && s[pos] == '/') ++pos;
  skipWhite(s, &pos);
  if (pos < s.size()) {
    double a;
    if (scanNumber(s, &pos, &a) != NumberScan::Ok) return false;
    if (pos < s.size() && s[pos] == '%') ++pos;
    skipWhite(s, &pos);
    if (pos != s.size()) return false;
  }
  // Brings the hue into [0, 360): -30 becomes 330 and 420 becomes 60.
  hue = std::fmod(hue, 360);
  if (hue < 0) hue += 360;
  // CSS's conversion: each channel from where the hue sits on the wheel.
  auto channel = [&](double n) {
    const double k = std::fmod(n + hue / 30, 12);
    const double a = sat * std::min(light, 1 - light);
    return std::clamp(light - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0})), 0.0, 1.0);
  };
  *out = {channel(0), channel(8), channel(4)};
  return true;
}

// Rounds to the nearest step: 0.5 × 255 = 127.5, which becomes 128.
int toByte(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

}  // namespace

// Surrounding SVG white space is trimmed first; then a leading '#' means hex, a '(' means a
// function, and anything else is tried as a name.
bool parseColor(std::string_view text, Rgb* out) {
  std::size_t b = 0, e = text.size();
  while (b < e && isSvgWhite(text[b])) ++b;
  while (e > b && isSvgWhite(text[e - 1])) --e;
  const std::string_view s = text.substr(b, e - b);
  if (s.empty()) return false;
  if (s[0] == '#') return parseHex(s.substr(1), out);
  const std::size_t paren = s.find('(');
  if (paren != std::string_view::npos) {
    const std::string_view fn = s.substr(0, paren);
    if (s.back() != ')') return false;
    // Everything between the first '(' and the final ')': for "rgb(1,2,3)", paren is 3, so the
    // text is substr(4, 5), "1,2,3".
    const std::string_view inside = s.substr(paren + 1, s.size() - paren - 2);
    if (equalsLower(fn, "rgb") || equalsLower(fn, "rgba")) return parseRgbFunction(inside, out);
    if (equalsLower(fn, "hsl") || equalsLower(fn, "hsla")) return parseHslFunction(inside, out);
    // Any other function name, url() included, is not a colour here.
    return false;
  }
  // A longer string cannot be a table name, and the bound also keeps the lower-cased copy within
  // key's 25 bytes.
  if (s.size() > 24) return false;
  char key[25];
  for (std::size_t i = 0; i < s.size(); ++i) key[i] = lower(s[i]);
  const std::string_view k(key, s.size());
  // Binary search relies on kNamed staying sorted by name; an entry added out of order would make
  // lookups near it fail.
  const auto it = std::lower_bound(std::begin(kNamed), std::end(kNamed), k,
                                   [](const Named& n, std::string_view v) { return std::string_view(n.name) < v; });
  // lower_bound only finds where k would go, so an exact comparison is still needed: "re" lands on
  // "rebeccapurple" and is refused.
  if (it == std::end(kNamed) || it->name != k) return false;
  *out = fromBytes(it->rgb);
  return true;
}

std::string hexColor(const Rgb& c) {
  static const char kDigits[] = "0123456789abcdef";
  std::string s = "#";
  for (double v : {c.r, c.g, c.b}) {
    const int byte = toByte(v);
    // High nibble, then low nibble: byte 128 writes "80".
    s += kDigits[byte >> 4];
    s += kDigits[byte & 15];
  }
  return s;
}

// Holds only when every channel is already some k/255. A channel of 0.5 rounds to 128, and 128/255
// is not 0.5, so the answer is false.
bool hexIsExact(const Rgb& c) {
  return toByte(c.r) / 255.0 == c.r && toByte(c.g) / 255.0 == c.g && toByte(c.b) / 255.0 == c.b;
}

}  // namespace doc
