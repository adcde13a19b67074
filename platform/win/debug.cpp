// The debugger output and the last-error value. Debugger output goes to an
// in-memory list the tests read (and to stderr with ORVANTA_TRACE=1, read once:
// a plot writes a line per command); the list keeps the newest 100000 entries
// and at most 1 MiB of their text, so a long run cannot exhaust memory.
// The last error is one plain value: the whole machine runs on one thread.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "platform/win/machine.h"

namespace {

constexpr size_t kMaxTraceEntries = 100000;
constexpr size_t kMaxTraceBytes = size_t{1} << 20;

DWORD lastError = ERROR_SUCCESS;

// The entries' text back to back in one string, with each entry's length:
// a plot of 10^5 paths traces a few lines per path, and a string per line
// cost an allocation each and twice the memory of the text.
class TraceLog {
 public:
  void add(const char* text) {
    size_t length = std::strlen(text);
    text_.append(text, length);
    lengths_.push_back(static_cast<uint32_t>(std::min<size_t>(length, UINT32_MAX)));
    // The newest entry stays, however long it is.
    while (lengths_.size() > 1 && (lengths_.size() > kMaxTraceEntries || text_.size() - dropped_ > kMaxTraceBytes)) {
      dropped_ += lengths_.front();
      lengths_.pop_front();
    }
    // The text of dropped entries goes once it is as long as what is kept:
    // each byte is moved a bounded number of times.
    if (dropped_ > 0 && dropped_ >= text_.size() - dropped_) {
      text_.erase(0, dropped_);
      dropped_ = 0;
    }
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    out.reserve(lengths_.size());
    size_t at = dropped_;
    for (uint32_t length : lengths_) {
      out.emplace_back(text_, at, length);
      at += length;
    }
    return out;
  }
  void clear() {
    std::string().swap(text_);
    std::deque<uint32_t>().swap(lengths_);
    dropped_ = 0;
  }

 private:
  std::string text_;             // entries back to back; the first dropped_ bytes are dropped ones'
  size_t dropped_ = 0;
  std::deque<uint32_t> lengths_;  // per entry kept, oldest first
};

// Never destroyed: plug-ins may still trace while the process exits.
TraceLog& trace() {
  static auto* log = new TraceLog;
  return *log;
}

bool readTraceSwitch() {
  const char* flag = std::getenv("ORVANTA_TRACE");
  return flag && std::strcmp(flag, "1") == 0;
}

bool& traceToStderr() {
  static bool echo = readTraceSwitch();
  return echo;
}

bool traceKept = true;

}  // namespace

DWORD GetLastError(void) { return lastError; }

void SetLastError(DWORD code) { lastError = code; }

void OutputDebugStringA(LPCSTR text) {
  if (!text) return;
  if (traceKept) trace().add(text);
  if (traceToStderr()) {
    std::fputs(text, stderr);
    std::fflush(stderr);
  }
}

namespace winstub {

std::vector<std::string> traceLines() { return trace().lines(); }

void clearTrace() { trace().clear(); }

void rereadTraceSwitch() { traceToStderr() = readTraceSwitch(); }

void keepTrace(bool keep) {
  traceKept = keep;
  if (!keep) trace().clear();
}

}  // namespace winstub
