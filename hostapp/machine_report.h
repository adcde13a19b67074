// What the stand-in machine knows and the plug-ins cannot say: why a job went
// nowhere (the port and the system's error text), that a settings file could
// not be saved, and a Ctrl-C in the middle of a plot. The plug-ins' own
// messages stay as they are; these lines come after them on the error stream.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "hostapp/exit_status.h"

namespace hostapp {

// Forgets the spooler's and the profile files' failures kept so far.
void clearMachineFailures();

// What the spooler's failures since the last clear come to.
struct SpoolerReport {
  bool failed = false;          // a job could not be started, spooled or delivered
  bool partlyDelivered = false; // part of a job reached its port before the delivery failed
};
// Tells each failure of a job on its port or spool file that was not told
// yet since the last clear, once, in the user's words: the queue, the port,
// what became of the job (with the bytes the port took when a delivery
// failed part way: "the plotter gets at most 312,448 of 1,056,605 bytes,
// the rest was dropped: part of the job may have been cut"), the reason and
// what to check (the spool folder, when the job could not be spooled; how
// to bring a queue set to work offline online). Answers what all the
// failures since the last clear come to, told now or before.
SpoolerReport reportSpoolerFailures(std::ostream& err);
// A print queue as the machine lists it, with why the cutting plug-in would
// not take it for a plotter ("" when it would). The plug-in takes a queue
// with "MIROLANT" in its description and a driver whose name begins with it
// (both in any case), unless it is a connection set to work offline.
struct QueueRecord {
  std::string name;
  std::string notTaken;
  bool skippedOffline = false;  // a plotter's queue but for being an offline connection
};
// The machine's print queues in its order.
std::vector<QueueRecord> queueRecords();

// A plot that started no job because the settings' queue is not a plotter
// queue of the machine: one line naming the queue, where it is set, the
// plotter queues there are and `orvanta queues`. Nothing when the queue
// is one. settingsFile is the Windows path of the cutting plug-in's file.
void explainMissingQueue(const std::string& settingsFile, std::ostream& err);
// One line per settings file a write failed on since the last clear:
// "orvanta: the settings file <path> could not be saved: <system text>",
// but none for a file that one of the plug-ins' `notes` told of already
// with its cause. Answers whether there was any failure.
bool reportProfileFailures(std::ostream& err, const std::vector<std::string>& notes = {});

// The digits of a byte count in groups of three: "1,056,605".
std::string groupedCount(size_t count);

// Ctrl-C (SIGINT) and SIGTERM end the program at once from now on, as
// below, for the program's whole life: before a plot they exit 130 with
// "orvanta: interrupted: nothing was sent". Signals held back before (as
// the program is started again, see huge_pages.h) come now.
void guardInterrupts();
// Holds Ctrl-C and SIGTERM back until the program ends: its status is settled.
void holdInterrupts();

// While one lives, Ctrl-C (SIGINT) and SIGTERM end the program at once with
// a line on stderr saying what became of the job under way and of the jobs
// delivered before it. The status says whether anything reached a plotter:
// 130 when nothing did; Partial when a job, or part of one, had gone out
// while the plot ran; after plotOver, the finished plot's status with the
// settings unsaved. Nothing half-made is left: a spooled job is dropped, a
// spool folder's job is put in place whole or not at all, a socket's bytes
// not yet sent are dropped with a reset. Once guardInterrupts was called,
// its end holds interrupts back until the program ends.
class InterruptGuard {
 public:
  InterruptGuard();
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;
  // The plot is over and the host shuts down; an interrupt from now on ends
  // with statusIfInterrupted when the plot sent something, else with 130.
  void plotOver(bool sent, ExitStatus statusIfInterrupted);
};

}  // namespace hostapp
