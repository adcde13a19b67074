// Formatting and sending the plotter's command lines. Formatting is a few
// dozen bytes per line with std::to_chars and no allocation: a pass over 10^4
// objects formats ~10^5 lines.
#include "engine/command_line.h"

#include <charconv>
#include <cstring>
#include <initializer_list>

#include "engine/spooler.h"

size_t formatCommandLine(char* out, size_t capacity, const char* letters, const int64_t* values, int count) {
  if (out == nullptr || capacity == 0) return 0;
  out[0] = '\0';
  size_t limit = capacity - 1 < kMaxCommandLine ? capacity - 1 : kMaxCommandLine;  // characters that may be used
  size_t length = letters != nullptr ? std::strlen(letters) : 0;
  if (length > limit) return 0;
  if (length > 0) std::memcpy(out, letters, length);
  char* end = out + limit;
  char* at = out + length;
  for (int i = 0; i < count; ++i) {
    std::to_chars_result result = std::to_chars(at, end, static_cast<long long>(values[i]));
    if (result.ec != std::errc() || result.ptr == end) {
      out[0] = '\0';
      return 0;
    }
    at = result.ptr;
    *at++ = ',';
  }
  if (at == end) {
    out[0] = '\0';
    return 0;
  }
  *at++ = '\n';
  *at = '\0';
  return static_cast<size_t>(at - out);
}

int sendLine(PlotterSpooler* spooler, const char* line) {
  return spooler != nullptr && spooler->EZWriteZRV(line) == 1 ? 1 : 0;
}

int sendCommand(PlotterSpooler* spooler, const char* letters, std::initializer_list<int64_t> values) {
  char line[kMaxCommandLine + 1];
  if (formatCommandLine(line, sizeof line, letters, values.begin(), static_cast<int>(values.size())) == 0) return 0;
  return sendLine(spooler, line);
}
