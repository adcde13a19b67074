// Conversions between the ANSI code page, which is UTF-8 on this machine, and
// UTF-16. A target that is too small gets every character that fits whole and
// never half of one; the call then answers 0 as Windows does. Bytes that are
// not UTF-8 become U+FFFD, one per maximal ill-formed run, so a broken name
// still converts and shows where it broke.
#include <climits>
#include <cstring>

#include "platform/win/machine.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";
constexpr UINT kOemCodePage = 1;       // CP_OEMCP
constexpr UINT kThreadCodePage = 3;    // CP_THREAD_ACP

bool isUtf8CodePage(UINT codePage) {
  return codePage == CP_ACP || codePage == CP_UTF8 || codePage == kOemCodePage || codePage == kThreadCodePage;
}

// Decodes the character at text[at], moving at past it. An ill-formed
// sequence answers U+FFFD and moves past the bytes that could have begun a
// character, so the next one starts at the offending byte.
char32_t decodeUtf8(const unsigned char* text, size_t length, size_t& at, bool& invalid) {
  unsigned char lead = text[at++];
  if (lead < 0x80) return lead;
  int more;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
  char32_t code;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    invalid = true;
    return kReplacement;
  }
  for (int i = 0; i < more; ++i, low = 0x80, high = 0xBF) {
    if (at >= length || text[at] < low || text[at] > high) {
      invalid = true;
      return kReplacement;
    }
    code = (code << 6) | (text[at++] & 0x3F);
  }
  return code;
}

size_t encodeUtf8(char32_t code, char* out) {
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | (code >> 6));
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (code >> 12));
    out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (code >> 18));
  out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (code & 0x3F));
  return 4;
}

bool isHighSurrogate(WCHAR unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(WCHAR unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

int fail(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceBytes, WCHAR* target,
                        int targetChars) {
  if (!isUtf8CodePage(codePage) || !source || sourceBytes == 0 || sourceBytes < -1 || targetChars < 0 ||
      (targetChars > 0 && !target))
    return fail(ERROR_INVALID_PARAMETER);
  size_t length = sourceBytes == -1 ? std::strlen(source) + 1 : static_cast<size_t>(sourceBytes);
  const auto* bytes = reinterpret_cast<const unsigned char*>(source);
  size_t count = 0;  // UTF-16 units produced (or needed)
  for (size_t at = 0; at < length;) {
    bool invalid = false;
    char32_t code = decodeUtf8(bytes, length, at, invalid);
    if (invalid && (flags & MB_ERR_INVALID_CHARS)) return fail(ERROR_NO_UNICODE_TRANSLATION);
    size_t units = code >= 0x10000 ? 2 : 1;
    if (targetChars > 0) {
      if (count + units > static_cast<size_t>(targetChars)) return fail(ERROR_INSUFFICIENT_BUFFER);
      if (units == 2) {
        target[count] = static_cast<WCHAR>(0xD800 + ((code - 0x10000) >> 10));
        target[count + 1] = static_cast<WCHAR>(0xDC00 + ((code - 0x10000) & 0x3FF));
      } else {
        target[count] = static_cast<WCHAR>(code);
      }
    }
    count += units;
  }
  return static_cast<int>(count);  // never more units than source bytes
}

// Windows refuses defaultChar and usedDefault for UTF-8; here they are honoured
// because code written for a legacy ANSI page passes them with CP_ACP.
int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, const WCHAR* source, int sourceChars, LPSTR target,
                        int targetBytes, LPCSTR defaultChar, BOOL* usedDefault) {
  if (!isUtf8CodePage(codePage) || !source || sourceChars == 0 || sourceChars < -1 || targetBytes < 0 ||
      (targetBytes > 0 && !target))
    return fail(ERROR_INVALID_PARAMETER);
  size_t length = static_cast<size_t>(sourceChars);
  if (sourceChars == -1) {
    length = 0;
    while (source[length]) ++length;
    ++length;
  }
  const char* replacement = defaultChar && *defaultChar ? defaultChar : kReplacementUtf8;
  bool replaced = false;
  size_t count = 0;  // bytes produced (or needed)
  for (size_t at = 0; at < length;) {
    char encoded[4];
    const char* piece = encoded;
    size_t size;
    WCHAR unit = source[at++];
    if (isHighSurrogate(unit) && at < length && isLowSurrogate(source[at])) {
      char32_t code = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (source[at++] - 0xDC00);
      size = encodeUtf8(code, encoded);
    } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      piece = replacement;
      size = std::strlen(replacement);
      replaced = true;
    } else {
      size = encodeUtf8(unit, encoded);
    }
    if (targetBytes > 0) {
      if (count + size > static_cast<size_t>(targetBytes)) return fail(ERROR_INSUFFICIENT_BUFFER);
      std::memcpy(target + count, piece, size);
    }
    count += size;
    if (count > INT_MAX) return fail(ERROR_INVALID_PARAMETER);
  }
  if (usedDefault) *usedDefault = replaced ? TRUE : FALSE;
  return static_cast<int>(count);
}
