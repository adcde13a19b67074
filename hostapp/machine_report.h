// What the stand-in machine knows and the plug-ins cannot say: why a job went
// nowhere (the port and the system's error text), that a settings file could
// not be saved, and a Ctrl-C in the middle of a plot. The plug-ins' own
// messages stay as they are; these lines come after them on the error stream.
#pragma once

#include <ostream>

namespace hostapp {

// Forgets the spooler's and the profile files' failures kept so far.
void clearMachineFailures();
// One line per job call that failed on its port or spool file since the last
// clear: "orvanta: <queue> (<port>): <call> failed: <system text>". Answers
// whether there was any.
bool reportSpoolerFailures(std::ostream& err);
// One line per settings file a write failed on since the last clear:
// "orvanta: the settings file <path> could not be saved: <system text>".
// Answers whether there was any.
bool reportProfileFailures(std::ostream& err);

// While one lives, Ctrl-C (SIGINT) and SIGTERM end the program at once with
// a line on stderr saying what became of the job under way, and status 130.
// Nothing half-made is left: a spooled job is dropped, a spool folder's job
// is put in place whole or not at all.
class InterruptGuard {
 public:
  InterruptGuard();
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;
};

}  // namespace hostapp
