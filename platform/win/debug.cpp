// The debugger output and the last-error value. Debugger output goes to an
// in-memory list the tests read (and to stderr with ORVANTA_TRACE=1, read once:
// a plot writes a line per command); the list keeps the newest 100000 entries
// so a long run cannot exhaust memory.
// The last error is one plain value: the whole machine runs on one thread.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "platform/win/machine.h"

namespace {

constexpr size_t kMaxTraceEntries = 100000;

DWORD lastError = ERROR_SUCCESS;

// Never destroyed: plug-ins may still trace while the process exits.
std::deque<std::string>& trace() {
  static auto* lines = new std::deque<std::string>;
  return *lines;
}

bool readTraceSwitch() {
  const char* flag = std::getenv("ORVANTA_TRACE");
  return flag && std::strcmp(flag, "1") == 0;
}

bool& traceToStderr() {
  static bool echo = readTraceSwitch();
  return echo;
}

}  // namespace

DWORD GetLastError(void) { return lastError; }

void SetLastError(DWORD code) { lastError = code; }

void OutputDebugStringA(LPCSTR text) {
  if (!text) return;
  auto& lines = trace();
  if (lines.size() >= kMaxTraceEntries) lines.pop_front();
  lines.emplace_back(text);
  if (traceToStderr()) {
    std::fputs(text, stderr);
    std::fflush(stderr);
  }
}

namespace winstub {

std::vector<std::string> traceLines() { return {trace().begin(), trace().end()}; }

void clearTrace() { trace().clear(); }

void rereadTraceSwitch() { traceToStderr() = readTraceSwitch(); }

}  // namespace winstub
