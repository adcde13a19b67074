// The exit statuses of `orvanta`, the one table a wrapper script reads:
// `orvanta --help` prints it and the README lists it. 0 and 3 to 5 all mean
// that something reached the plotter (or the marked document was written),
// so a wrapper must never simply run such a command again; 1 and 2 mean that
// nothing did. Do not renumber: scripts test these values.
#pragma once

#include <ostream>

namespace hostapp {

enum class ExitStatus : int {
  Done = 0,              // every job the plot started reached its queue; marks: the document written
  NothingDone = 1,       // nothing plotted, delivered or written; the reason on stderr
  Usage = 2,             // a command-line mistake, or a script that could not be read or did not fit
                         // what happened, with nothing delivered
  Partial = 3,           // part of the work reached the plotter, then a failure: a job cut off part
                         // way, or jobs delivered and then one that could not be opened or sent whole,
                         // a tile left out, a failed dialog action, an interrupt
  ScriptMismatch = 4,    // a job was delivered, but the script did not fit what happened
  SettingsNotSaved = 5,  // the work was done, but the settings could not be saved (at the end of the command or at shut-down)
};

// What a command saw, for its status.
struct CommandOutcome {
  bool done = false;              // a job delivered, the marked document written, the listing printed
  bool pluginFailure = false;     // the plug-in showed an error message or alert during the command
  bool scriptMismatch = false;    // the dialog manager reported the user's (script's) errors
  bool settingsNotSaved = false;  // a settings file could not be written, or a plug-in's shut-down failed
};

// The status of a finished command. Without `done` the script decides
// between NothingDone and Usage; after it, the most telling of Partial,
// ScriptMismatch and SettingsNotSaved, in that order.
ExitStatus exitStatusOf(const CommandOutcome& outcome);

// The table of statuses as `orvanta --help` shows it, one line each.
void printExitStatuses(std::ostream& out);

inline int toInt(ExitStatus status) { return static_cast<int>(status); }

}  // namespace hostapp
