// String helpers shared by both plug-ins.
#include "core/strings.h"

#include <cstring>

#include "platform/win/winstub.h"

// The length byte takes the place at the front and the characters move up one byte over the old
// NUL, so the text's own buffer suffices: "ab" (a, b, NUL) becomes 2, a, b.
unsigned char* cToPascalInPlace(char* text) {
  size_t length = std::strlen(text);
  if (length >= 256) return nullptr;
  std::memmove(text + 1, text, length);
  text[0] = static_cast<char>(static_cast<unsigned char>(length));
  return reinterpret_cast<unsigned char*>(text);
}

// The reverse move: the NUL lands where the last character stood, so {2, a, b} becomes "ab" in the
// same three bytes.
char* pascalToCInPlace(unsigned char* text) {
  size_t length = text[0];
  std::memmove(text, text + 1, length);
  text[length] = 0;
  return reinterpret_cast<char*>(text);
}

void copyPascalString(unsigned char* destination, const unsigned char* source) {
  // Copies the length byte and that many characters; memmove lets the two buffers overlap.
  std::memmove(destination, source, static_cast<size_t>(source[0]) + 1);
}

void copyPascalToCString(char* destination, const unsigned char* source) {
  // The destination needs source[0] + 1 bytes.
  size_t length = source[0];
  std::memmove(destination, source + 1, length);
  destination[length] = 0;
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool trimmable(const char* text) {
  if (text == nullptr || text[0] == 0) return false;
  return std::strlen(text) <= 256;
}

// Bytes of `text` that fit in `limit` bytes without cutting a UTF-8 character.
size_t wholeCharacters(const char* text, size_t length, size_t limit) {
  if (length <= limit) return length;
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

}  // namespace

char* trimLeft(char* text) {
  if (!trimmable(text)) return text;
  size_t skip = 0;
  while (text[skip] != 0 && isBlank(text[skip])) ++skip;
  if (skip > 0) std::memmove(text, text + skip, std::strlen(text + skip) + 1);
  return text;
}

char* trimRight(char* text) {
  if (!trimmable(text)) return text;
  size_t end = std::strlen(text);
  while (end > 1 && isBlank(text[end - 1])) --end;
  text[end] = 0;
  return text;
}

int copyBounded(char* destination, size_t capacity, const char* source) {
  // With no room, not even a NUL is written.
  if (capacity == 0) return 0;
  size_t length = std::strlen(source);
  size_t kept = wholeCharacters(source, length, capacity - 1);
  std::memmove(destination, source, kept);
  destination[kept] = 0;
  return kept == length;
}

int joinPath(char* destination, size_t capacity, const char* folder, const char* name) {
  size_t folderLength = std::strlen(folder);
  // An empty folder gets no separator, so the result is the name alone.
  bool needsSeparator = folderLength > 0 && folder[folderLength - 1] != '\\';
  size_t total = folderLength + (needsSeparator ? 1 : 0) + std::strlen(name);
  // The NUL counts too: "C:\a" and "b.kxw" need 4 + 1 + 5 + 1 = 11 bytes.
  if (total + 1 > capacity) {
    OutputDebugStringA("<<Error>> joinPath: path too long\n");
    return 0;
  }
  std::memmove(destination, folder, folderLength);
  size_t at = folderLength;
  if (needsSeparator) destination[at++] = '\\';
  std::strcpy(destination + at, name);
  return 1;
}

IntRect* offsetIntRect(IntRect* rect, int32_t dx, int32_t dy) {
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return rect;
}
