// Conversions between the host's text forms. Texts are short (menu items,
// string-table entries), so everything is built in std::string. Malformed
// UTF-8 or UTF-16 from a plug-in is replaced, never trusted for lengths.
#include "hostapp/suites/host_text.h"

#include <cstring>

namespace hostapp {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one character at text[i]; answers its length in bytes (at least 1).
size_t decodeUtf8(std::string_view text, size_t i, char32_t* out) {
  const auto c = static_cast<unsigned char>(text[i]);
  size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (c < 0x80) {
    *out = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    length = 2, value = c & 0x1F, minimum = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3, value = c & 0x0F, minimum = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4, value = c & 0x07, minimum = 0x10000;
  } else {
    *out = kReplacement;
    return 1;
  }
  if (i + length > text.size()) {
    *out = kReplacement;
    return 1;
  }
  for (size_t k = 1; k < length; ++k) {
    const auto d = static_cast<unsigned char>(text[i + k]);
    if (!isContinuation(d)) {
      *out = kReplacement;
      return 1;
    }
    value = (value << 6) | (d & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are malformed.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    *out = kReplacement;
    return 1;
  }
  *out = value;
  return length;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string fromPascal(const uint8_t* text) { return std::string(reinterpret_cast<const char*>(text + 1), text[0]); }

void toPascal(std::string_view text, uint8_t* out) {
  const size_t length = utf8CutLength(text, 255);
  out[0] = static_cast<uint8_t>(length);
  std::memcpy(out + 1, text.data(), length);
}

std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t c = 0;
    i += decodeUtf8(text, i, &c);
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::string utf16ToUtf8(const HostUnichar* text) {
  std::string out;
  for (size_t i = 0; text[i] != 0; ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    appendUtf8(out, c);
  }
  return out;
}

size_t utf8CutLength(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  const size_t cut = maxBytes;
  // text[cut] is the first byte left out; when it continues a character, that
  // character began at most three bytes before it and goes too. A malformed run
  // of continuation bytes is cut where it stands.
  if (!isContinuation(static_cast<unsigned char>(text[cut]))) return cut;
  size_t start = cut;
  while (start > 0 && cut - start < 3 && isContinuation(static_cast<unsigned char>(text[start]))) --start;
  if (isContinuation(static_cast<unsigned char>(text[start]))) return cut;
  char32_t c = 0;
  return start + decodeUtf8(text, start, &c) > cut ? start : cut;
}

void copyCut(std::string_view text, char* out, size_t capacity) {
  const size_t length = utf8CutLength(text, capacity - 1);
  std::memcpy(out, text.data(), length);
  out[length] = 0;
}

void copyCut(std::u16string_view text, HostUnichar* out, size_t capacity) {
  size_t length = text.size() < capacity - 1 ? text.size() : capacity - 1;
  // A high surrogate whose low half would not fit goes too.
  if (length < text.size() && length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) --length;
  for (size_t i = 0; i < length; ++i) out[i] = text[i];
  out[length] = 0;
}

}  // namespace hostapp
