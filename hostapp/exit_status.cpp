// The status table and the one rule that picks a command's status.
#include "hostapp/exit_status.h"

namespace hostapp {

namespace {

// A status paired with the sentence the help text prints for it.
struct Row {
  ExitStatus status;
  const char* meaning;
};

// The rows print in this order, each status once; the number shown comes from toInt, so
// renumbering the enum changes the table without touching this text.
const Row kRows[] = {
    {ExitStatus::Done, "done: every job reached its print queue (marks: the document was written)"},
    {ExitStatus::NothingDone,
     "nothing was plotted, delivered to the port or written; the plug-in's message or the cause is on stderr"},
    {ExitStatus::Usage,
     "a command-line mistake, or a script that could not be read or did not fit what happened; nothing was "
     "delivered"},
    {ExitStatus::Partial,
     "partly delivered: a job reached the plotter only in part (stderr gives the most bytes it can get), or "
     "some jobs were delivered and then one could not be opened or sent whole, a tile was left out, another "
     "action of the command failed, or an interrupt came after a job had gone out (stderr says which): check "
     "the plotter before sending anything again"},
    {ExitStatus::ScriptMismatch,
     "a job was delivered, but the script did not fit what happened (stderr says where)"},
    {ExitStatus::SettingsNotSaved,
     "the work was done, but the settings could not be saved (at the end of the command or at shut-down), or a "
     "plug-in's shut-down failed"},
};

}  // namespace

// Without done, the only question is whether the script mismatched. For example, {done=false,
// scriptMismatch=true} gives Usage (2), and pluginFailure is ignored. With done, the first flag
// tested wins: {done, pluginFailure, settingsNotSaved} gives Partial (3), not 5.
ExitStatus exitStatusOf(const CommandOutcome& outcome) {
  if (!outcome.done) return outcome.scriptMismatch ? ExitStatus::Usage : ExitStatus::NothingDone;
  if (outcome.pluginFailure) return ExitStatus::Partial;
  if (outcome.scriptMismatch) return ExitStatus::ScriptMismatch;
  if (outcome.settingsNotSaved) return ExitStatus::SettingsNotSaved;
  return ExitStatus::Done;
}

void printExitStatuses(std::ostream& out) {
  out << "exit status:\n";
  for (const Row& row : kRows) out << "  " << toInt(row.status) << "  " << row.meaning << '\n';
  // Status 130 is no ExitStatus value, so its lines are written here by hand after the table.
  out << "  Statuses 0 and 3 to 5 mean a job reached the plotter: never send it again blindly.\n"
         "  A script part that was never used is a warning on stderr; it does not change the status.\n"
         "  130  interrupted (Ctrl-C or SIGTERM) before anything reached the plotter, at any moment once the program runs:\n"
         "       stderr says what was under way (\"interrupted: nothing was sent\" when nothing was); nothing\n"
         "       half-made is left. An interrupt after a job went out gives 3, or 5 during shut-down.\n";
}

}  // namespace hostapp
