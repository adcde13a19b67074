/*
 * Thin wrappers over Win32 calls: existence through a file search, error text through
 * FormatMessage with a numeric fallback, and private-profile reads for a file's section names and
 * for whether a key is present.
 */
#include "core/files.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/winstub.h"

bool fileExists(const char* path) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(path, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

void systemErrorText(uint32_t error, char* text, size_t capacity) {
  if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error, 0, text, static_cast<DWORD>(capacity), nullptr) == 0)
    std::snprintf(text, capacity, "error %lu", static_cast<unsigned long>(error));
  // Strips the trailing CR and LF that system messages end with.
  for (size_t n = std::strlen(text); n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r'); --n) text[n - 1] = 0;
}

std::vector<std::string> profileSectionNames(const char* path) {
  std::vector<char> names(65536);
  DWORD length;
  // An answer of size - 2 means the list was cut, so the buffer doubles until it fits or reaches
  // 64 MB; for example, 65536 bytes answering 65534 retry with 131072.
  while ((length = GetPrivateProfileStringA(nullptr, nullptr, "", names.data(), static_cast<DWORD>(names.size()),
                                            path)) >= names.size() - 2 &&
         names.size() < (64u << 20))
    names.resize(names.size() * 2);
  std::vector<std::string> sections;
  // The names are NUL-separated and end with an empty one; the walk also stops at length.
  for (const char* name = names.data(); name < names.data() + length && *name != 0; name += std::strlen(name) + 1)
    sections.emplace_back(name);
  return sections;
}

bool profileHasKey(const char* section, const char* key, const char* path) {
  // A key that is there answers its value, never this default.
  constexpr const char* kAbsent = "\x01";
  char text[8];
  GetPrivateProfileStringA(section, key, kAbsent, text, sizeof text, path);
  return std::strcmp(text, kAbsent) != 0;
}
