// The stand-in machine's failures told on the error stream, and the handler
// of an interrupt during a plot. The handler may only make async-signal-safe
// calls: fixed texts, write(2), the stand-in's signal-safe calls, _exit.
#include "hostapp/machine_report.h"

#include <signal.h>
#include <unistd.h>

#include <string>

#include "platform/win/machine.h"
#include "platform/win/winstub.h"

namespace hostapp {
namespace {

constexpr int kInterruptedStatus = 130;  // 128 + SIGINT, as the shell reports a Ctrl-C

// The system's text for an error, without its line end.
std::string systemText(DWORD error) {
  char text[512];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error, 0, text, sizeof text, nullptr);
  std::string result(text, length);
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r')) result.pop_back();
  return result.empty() ? "error " + std::to_string(error) : result;
}

void say(const char* text, size_t length) {
  while (length > 0) {
    ssize_t written = write(STDERR_FILENO, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<size_t>(written);
  }
}

extern "C" void onInterrupt(int) {
  static const char kSpooling[] = "orvanta: interrupted: the job being made was dropped, nothing of it was sent\n";
  static const char kSending[] =
      "orvanta: interrupted while a job was being sent: the plotter may have received part of it\n";
  static const char kIdle[] = "orvanta: interrupted\n";
  switch (winstub::spoolerActivity()) {
    case 1: say(kSpooling, sizeof kSpooling - 1); break;
    case 2: say(kSending, sizeof kSending - 1); break;
    default: say(kIdle, sizeof kIdle - 1); break;
  }
  winstub::dropSpoolFiles();
  _exit(kInterruptedStatus);
}

struct sigaction previousInt, previousTerm;

}  // namespace

void clearMachineFailures() {
  winstub::clearSpoolerFailures();
  winstub::clearProfileWriteFailures();
}

bool reportSpoolerFailures(std::ostream& err) {
  const std::vector<winstub::SpoolerFailure> failures = winstub::spoolerFailures();
  for (const winstub::SpoolerFailure& failure : failures) {
    err << "orvanta: " << failure.queue << " (" << failure.port << "): " << failure.call
        << " failed: " << systemText(failure.error) << '\n';
  }
  return !failures.empty();
}

bool reportProfileFailures(std::ostream& err) {
  const std::vector<winstub::ProfileFailure> failures = winstub::profileWriteFailures();
  std::vector<std::string> told;
  for (const winstub::ProfileFailure& failure : failures) {
    bool again = false;
    for (const std::string& path : told) again = again || path == failure.path;
    if (again) continue;  // one line per file
    told.push_back(failure.path);
    err << "orvanta: the settings file " << failure.path << " could not be saved: " << systemText(failure.error)
        << '\n';
  }
  return !failures.empty();
}

InterruptGuard::InterruptGuard() {
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previousInt);
  sigaction(SIGTERM, &action, &previousTerm);
}

InterruptGuard::~InterruptGuard() {
  sigaction(SIGINT, &previousInt, nullptr);
  sigaction(SIGTERM, &previousTerm, nullptr);
}

}  // namespace hostapp
