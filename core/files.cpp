#include "core/files.h"

#include <cstdio>
#include <cstring>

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
  for (size_t n = std::strlen(text); n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r'); --n) text[n - 1] = 0;
}
