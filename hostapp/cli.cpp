// Parses the command line against the option and command tables and runs the
// command. Options may stand anywhere, as "--host 9" or "--host=9"; the first
// other word is the command, the rest its arguments. Each command builds its
// own session (a Host for the chosen host version, its dialog manager and the
// user, playing the --script or asking at the terminal) and prints alerts,
// diagnostics and the user's errors on the error stream. The exit status
// comes from what the command saw, by the one rule in exit_status.h.
#include "hostapp/cli.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "hostapp/ascii_case.h"
#include "hostapp/adm/dialog_manager.h"
#include "hostapp/document/selection.h"
#include "hostapp/document/svg_read.h"
#include "hostapp/document/svg_write.h"
#include "hostapp/exit_status.h"
#include "hostapp/host.h"
#include "hostapp/job_lines.h"
#include "hostapp/loader/plugin_folder.h"
#include "hostapp/local_paths.h"
#include "hostapp/plot_notes.h"
#include "hostapp/plot_settings.h"
#include "hostapp/reference_note.h"
#include "hostapp/user/user.h"
#include "platform/sdk/adm_notifier.h"
#include "platform/win/machine.h"
#include "platform/win/winstub.h"
#include "hostapp/machine_report.h"

namespace hostapp {
namespace {

struct Invocation {
  std::map<std::string, std::string> options;  // "--host" -> "CS2"
  std::vector<std::string> args;               // the command's own words
  HostVersion version = HostVersion::CS2;
  std::ostream& out;
  std::ostream& err;
};

struct Option {
  const char* name;
  const char* value;  // what the value looks like in the usage
  const char* help;
};

const Option kOptions[] = {
    {"--host", "8|9|10|CS2", "host version to play (default CS2)"},
    {"--plugins", "DIR", "plug-in folder (default $ORVANTA_PLUGIN_DIR, else ../plugins beside orvanta)"},
    {"--script", "FILE",
     "the user's actions in the dialogs and answers to message boxes and file dialogs; without it the "
     "person at the terminal is asked"},
    {"--select", "ID,...", "select the art with these SVG ids in the document (nothing else is selected)"},
    {"--yes", nullptr, "answer Yes to the plot's confirmations (the script or the terminal answers the rest)"},
    {"--out", "FILE.svg", "where marks writes the document with its marks"},
};

struct Command {
  const char* name;
  const char* arguments;  // shown after the name in the usage
  int minArguments;
  int maxArguments;
  const char* help;
  int (*run)(Invocation& invocation);
};

// A command-line mistake: the one error and where to read more.
int usageError(std::ostream& err, const std::string& what) {
  err << "orvanta: " << what << "; see orvanta --help\n";
  return toInt(ExitStatus::Usage);
}

// A command's host with its dialog manager and user. Members go in reverse
// order: the user before the dialog manager before the host.
struct Session {
  explicit Session(HostVersion version) : host(version), dialogs(host), user(dialogs) {}
  Host host;
  adm::DialogManager dialogs;
  user::User user;
  std::string errorReport;  // the message of the plug-in's last error report, once one was shown

  // The command's standing answers, after the error report's own: the
  // plug-in's report of a failed host call (its "Error Dialog") is a failure
  // the command's closing line names, so its message is kept, and where
  // nobody can answer it, it is acknowledged as that line will tell it.
  void setStandingAnswers(bool nobody, user::User::DialogAnswer dialog = {}, user::User::BoxAnswer box = {}) {
    // Read whoever answers it: a report a script answered is told all the same.
    user.setDialogWatch([this](adm::Dialog& shown) {
      if (shown.name != kErrorReportDialog) return;
      const adm::Item* text = shown.itemById(kErrorReportText);
      errorReport = text != nullptr && !text->text.empty() ? text->text : "the plug-in reported an error";
    });
    user.setStandingAnswers(
        [nobody, dialog = std::move(dialog)](adm::Dialog& shown) -> std::optional<adm::Action> {
          if (shown.name == kErrorReportDialog) {
            if (nobody) return adm::Action{adm::Action::Click, adm::ItemName(kErrorReportOk)};
            return std::nullopt;
          }
          return dialog ? dialog(shown) : std::nullopt;
        },
        std::move(box));
  }
  // What the closing line says of the error reports: the last one's message;
  // one that closed before its text could be read is named all the same.
  std::string reportedError() const {
    if (!errorReport.empty()) return errorReport;
    for (const std::string& line : user.log())
      if (opens(line, kErrorReportDialog)) return "the plug-in reported an error (its \"Error Dialog\")";
    return "";
  }
  // Whether a line of the user's log is the opening of that dialog.
  static bool opens(const std::string& logLine, std::string_view dialog) {
    return logLine == "open dialog \"" + std::string(dialog) + "\"";
  }
  static constexpr const char* kErrorReportDialog = "Error Dialog";
  static constexpr int32_t kErrorReportOk = 1;
  static constexpr int32_t kErrorReportText = 2;
};

// Readies the user: the script, or the terminal when there is none and the
// input is one. False with the reason on the error stream.
bool prepareUser(Session& session, Invocation& invocation) {
  session.dialogs.setErrorSink(
      [&invocation](const std::string& text) { invocation.err << "orvanta: " << text << '\n'; });
  auto script = invocation.options.find("--script");
  if (script != invocation.options.end()) {
    std::string error;
    if (!session.user.loadScript(script->second, &error)) {
      invocation.err << "orvanta: " << error << '\n';
      return false;
    }
  } else if (isatty(STDIN_FILENO)) {
    session.user.useTerminal(std::cin, invocation.err);
  } else {
    session.user.setUnanswered("no one is at a terminal to answer it: add --script FILE");
  }
  return true;
}

// Neither a script nor a person answers: the command's defaults or nothing.
bool nobodyAnswers(const Invocation& invocation) {
  return invocation.options.count("--script") == 0 && !isatty(STDIN_FILENO);
}

// The command's status from what it saw and the user's errors. The parts
// of the script nobody used are warnings: they never undo what was done.
int finishSession(Session& session, Invocation& invocation, CommandOutcome outcome) {
  for (const std::string& line : session.user.leftovers())
    invocation.err << "orvanta: warning: script: " << line << '\n';
  outcome.scriptMismatch = outcome.scriptMismatch || session.dialogs.failed();
  return toInt(exitStatusOf(outcome));
}
int failSession(Session& session, Invocation& invocation) { return finishSession(session, invocation, {}); }

// Loads and starts both deliverables of the host; answers whether they started.
// The caller shuts them down (the host does so when it goes).
bool startHost(Host& host, Invocation& invocation) {
  clearMachineFailures();
  host.setAlertSink([&invocation](const Alert& alert) {
    // Once a job failed on its port, the plug-in's alerts and beeps are its
    // echoes of that failure: the failure is told instead, in the user's words.
    if (!winstub::spoolerFailures().empty()) {
      reportSpoolerFailures(invocation.err);
      if (alert.kind == Alert::Beep || alert.kind == Alert::Error) return;
    }
    invocation.err << "orvanta: " << (alert.plugin.empty() ? "" : alert.plugin + ": ")
                   << (alert.kind == Alert::Beep      ? std::string("beep")
                       : alert.kind == Alert::Message ? "note: " + withLocalPaths(alert.text)
                                                      : "alert: " + withLocalPaths(alert.text))
                   << '\n';
  });
  host.setDiagnosticSink(
      [&invocation](const std::string& text) { invocation.err << "orvanta: " << withLocalPaths(text) << '\n'; });
  auto flag = invocation.options.find("--plugins");
  const std::string folder = pluginFolder(flag == invocation.options.end() ? "" : flag->second);
  std::string error;
  if (!host.loadDeliverables(folder, {PluginKind::Cutting, PluginKind::Marks}, &error)) {
    invocation.err << "orvanta: " << error << '\n';
    return false;
  }
  winstub::clearProfileWriteFailures();
  return host.startAll();
}

bool shutDown(Host& host, Invocation& invocation) { return shutDownPlugins(host, invocation.err); }

std::vector<std::string> splitIds(const std::string& list) {
  std::vector<std::string> ids;
  size_t start = 0;
  while (start <= list.size()) {
    const size_t comma = std::min(list.find(',', start), list.size());
    if (comma > start) ids.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return ids;
}

// Opens the command's document, its first argument when it has one, in the
// host, with the --select ids selected. Answers 0, 1 for a file that cannot
// be read or ids no art has; the reason goes to the error stream in one
// line, the reader's warnings each in one. A command that never saves the
// document (plot) lets the reader drop the text it was read from.
int openDocument(Host& host, Invocation& invocation, doc::KeepSource keep = doc::KeepSource::Yes) {
  const auto select = invocation.options.find("--select");
  if (invocation.args.empty()) return 0;
  const std::string& path = invocation.args.front();
  doc::ReadResult read = doc::readSvgFile(path, keep);
  if (!read.ok()) {
    invocation.err << "orvanta: " << read.error << '\n';
    return 1;
  }
  for (const std::string& warning : read.warnings) invocation.err << "orvanta: " << warning << '\n';
  if (select != invocation.options.end()) {
    const std::vector<std::string> missing = doc::selectById(*read.document, splitIds(select->second));
    if (!missing.empty()) {
      std::string list;
      for (const std::string& id : missing) list += (list.empty() ? "" : ", ") + id;
      invocation.err << "orvanta: " << path << ": no art has the id(s) " << list << '\n';
      return 1;
    }
  }
  host.setDocument(std::make_unique<doc::Document>(std::move(*read.document)));
  return 0;
}

int runMenus(Invocation& invocation) {
  Session session(invocation.version);
  if (!prepareUser(session, invocation)) return toInt(ExitStatus::Usage);
  Host& host = session.host;
  if (openDocument(host, invocation) != 0 || !startHost(host, invocation)) return failSession(session, invocation);
  host.menus().print(invocation.out);
  return finishSession(session, invocation, {.done = true, .settingsNotSaved = shutDown(host, invocation)});
}

// The item of a menu command by its text, owned by a plug-in; null, with
// the line that says so, when the plug-in installed none.
MenuItem* pluginItem(Host& host, const char* text, const char* plugin, std::ostream& err) {
  for (MenuItem& item : host.menus().items())
    if (item.text == text && item.owner != nullptr) return &item;
  err << "orvanta: the " << plugin << " plug-in installed no \"" << text << "\"\n";
  return nullptr;
}

// Standing answers for the plot, which nobody watches: each message the
// plug-in shows is acknowledged and kept in *messages, in order (the last one
// explains a plot that wrote nothing), and with --yes the confirmations are
// answered Yes. When nobody can answer the plot's question, it is answered No
// and *unanswered holds its text, so that the command says how to answer it.
void answerPlotDialogs(Session& session, bool yes, bool nobody, std::vector<std::string>* messages,
                       std::string* unanswered) {
  auto click = [](int32_t id) { return adm::Action{adm::Action::Click, adm::ItemName(id)}; };
  session.setStandingAnswers(
      nobody,
      [=](adm::Dialog& dialog) -> std::optional<adm::Action> {
        if (dialog.name == "MIROLANT ZRV318 IDD_SIMPLE_MESSAGE") {
          const adm::Item* text = dialog.itemById(1103);
          messages->push_back(text != nullptr ? text->text : "");
          return click(1);
        }
        if (!yes && nobody && dialog.name == "MIROLANT ZRV318 IDD_PLOT_REALLY") {
          if (const adm::Item* text = dialog.itemById(1103)) *unanswered = text->text;
          return click(1138);
        }
        if (yes && dialog.name == "MIROLANT ZRV318 IDD_PLOT_REALLY") return click(1137);
        if (yes && dialog.name == "MIROLANT ZRV318 IDD_TILE_REALLY") return click(1126);
        return std::nullopt;
      },
      [=](const std::string& text, unsigned type) {
        if ((type & 0xF) == MB_OK) {
          messages->push_back(text);
          return IDOK;
        }
        return yes && ((type & 0xF) == MB_YESNO || (type & 0xF) == MB_YESNOCANCEL) ? IDYES : 0;
      });
}

// Each message the plot answered by itself, on the error stream so that none
// goes unseen; the one the closing line names (`named`, the last) is left
// to it.
void tellAnsweredMessages(const std::vector<std::string>& messages, const std::string& named, std::ostream& err) {
  for (size_t i = 0; i < messages.size(); ++i) {
    if (i + 1 == messages.size() && !named.empty() && messages[i] == named) break;
    err << "orvanta: " << messages[i] << '\n';
  }
}

// Standing answers for the settings dialog, which the person or the script
// plays: every message box waits for them, as the dialog does. Only --yes
// answers, and only the plot's confirmations, asked while "Output to
// Plotter..." runs (a question of another button, such as a restore of the
// defaults, is the person's to answer).
void answerSettingsDialogs(Session& session, bool yes, bool nobody) {
  if (!yes) {
    session.setStandingAnswers(nobody);
    return;
  }
  auto click = [](int32_t id) { return adm::Action{adm::Action::Click, adm::ItemName(id)}; };
  adm::DialogManager* dialogs = &session.dialogs;
  session.setStandingAnswers(
      nobody,
      [=](adm::Dialog& dialog) -> std::optional<adm::Action> {
        if (dialog.name == "MIROLANT ZRV318 IDD_PLOT_REALLY") return click(1137);
        if (dialog.name == "MIROLANT ZRV318 IDD_TILE_REALLY") return click(1126);
        return std::nullopt;
      },
      [dialogs](const std::string&, unsigned type) {
        const bool question = (type & 0xF) == MB_YESNO || (type & 0xF) == MB_YESNOCANCEL;
        return question && dialogs->context().ends_with("\"Output to Plotter...\"") ? IDYES : 0;
      });
}

// The cutting plug-in's settings file, a Windows path.
std::string settingsFile(HostVersion version) {
  return "C:\\WINDOWS\\" + deliverableName(PluginKind::Cutting, version) + ".ini";
}

// The settings dialog's buttons whose action can fail: a message box that
// only informs, shown while one of them runs, tells of its failure.
constexpr const char* kFallibleButtons[] = {"\"Output to Plotter...\"", "\"Save As...\"", "\"Load...\""};

bool isFailedAction(const user::User::ShownBox& box) {
  if ((box.type & 0xF) != MB_OK) return false;
  for (const char* button : kFallibleButtons)
    if (box.during.ends_with(button)) return true;
  return false;
}

// Whether the plug-in told the user of a failure since the marks `from`: its
// simple message (every one the plot shows is a failure), a message box of
// a dialog action that failed, or an error alert (a note is not one).
struct FailureMarks {
  size_t log, boxes, alerts;
};
FailureMarks failureMarks(const Session& session) {
  return {session.user.log().size(), session.user.boxes().size(), session.host.alerts().size()};
}
bool pluginFailedSince(const Session& session, const FailureMarks& from) {
  const std::vector<std::string>& log = session.user.log();
  for (size_t i = from.log; i < log.size(); ++i)
    if (Session::opens(log[i], "MIROLANT ZRV318 IDD_SIMPLE_MESSAGE") || Session::opens(log[i], Session::kErrorReportDialog))
      return true;
  const std::vector<user::User::ShownBox>& boxes = session.user.boxes();
  for (size_t i = from.boxes; i < boxes.size(); ++i)
    if (isFailedAction(boxes[i])) return true;
  const std::vector<Alert>& alerts = session.host.alerts();
  return std::any_of(alerts.begin() + static_cast<std::ptrdiff_t>(from.alerts), alerts.end(),
                     [](const Alert& alert) { return alert.kind != Alert::Message; });
}

// What a menu command sent: the jobs the spooler saw end (not what the
// plug-in answered: a job that could not be opened leaves its answer 1), and
// whether the plug-in told of a failure meanwhile. Each job is told on `out`
// as it is delivered, with `settings` as they stand then. A job that failed
// on its port is told on stderr with its cause, and counts as a failure the
// user was told of. The caller's InterruptGuard ends the program at a Ctrl-C,
// leaving nothing half-made.
struct CommandRun {
  std::vector<winstub::SpooledJob> jobs;
  bool failed = false;
  bool portFailed = false;       // a job failed on its port or spool file: told in the user's words
  bool partlyDelivered = false;  // part of a job reached its port before its delivery failed
  std::string failedAction;      // the text of the last message box telling of a dialog action that failed
  // Whether anything reached a plotter: a wrapper must not send it again blindly.
  bool sent() const { return !jobs.empty() || partlyDelivered; }
};

CommandRun runSeeingJobs(Session& session, MenuItem* item, const PlotSettings* settings, std::ostream& out,
                         std::ostream& err) {
  winstub::clearSpooledJobs();
  clearMachineFailures();
  const FailureMarks from = failureMarks(session);
  {
    const JobLines lines(settings, out, err);
    session.host.menuGo(item->handle());
  }
  CommandRun run;
  const SpoolerReport spooler = reportSpoolerFailures(err);
  run.jobs = winstub::spooledJobs();
  run.portFailed = spooler.failed;
  run.partlyDelivered = spooler.partlyDelivered;
  run.failed = pluginFailedSince(session, from) || spooler.failed;
  const std::vector<user::User::ShownBox>& boxes = session.user.boxes();
  for (size_t i = from.boxes; i < boxes.size(); ++i)
    if (isFailedAction(boxes[i])) run.failedAction = boxes[i].text;
  return run;
}

// The status of a command whose settings could not be saved, for an
// interrupt during its shut-down.
ExitStatus statusIfUnsaved(const Session& session, CommandOutcome outcome) {
  outcome.scriptMismatch = session.dialogs.failed();
  return exitStatusOf(outcome);
}

// The one rule for both commands that plot: a plot that failed after
// sending something is Partial, one that sent nothing NothingDone. A
// command whose own work needs no plot (the settings dialog played through)
// is done when nothing failed.
CommandOutcome plotOutcome(const CommandRun& run, bool unsaved, bool workDone = false) {
  return {.done = run.sent() || (workDone && !run.failed), .pluginFailure = run.failed, .settingsNotSaved = unsaved};
}

// The command's closing line on stderr about the plot, when it failed: what
// the plug-in said last, unless a failure on the port was told already in
// better words; and why a plot found no queue to take its job.
void tellPlotFailure(const CommandRun& run, const std::string& lastMessage, HostVersion version, std::ostream& err) {
  if (!run.failed) return;
  if (!run.portFailed && !run.sent()) explainMissingQueue(settingsFile(version), err);
  const std::string because = lastMessage.empty() || run.portFailed ? "" : ": " + lastMessage;
  if (!run.sent()) {
    err << "orvanta: nothing was plotted" << because << '\n';
  } else if (!run.portFailed) {
    err << "orvanta: not everything was plotted" << because << '\n';
  }
}

int runPlot(Invocation& invocation) {
  Session session(invocation.version);
  if (!prepareUser(session, invocation)) return toInt(ExitStatus::Usage);
  std::vector<std::string> messages;
  std::string unanswered;
  answerPlotDialogs(session, invocation.options.count("--yes") != 0, nobodyAnswers(invocation), &messages,
                    &unanswered);
  Host& host = session.host;
  if (openDocument(host, invocation, doc::KeepSource::No) != 0) return failSession(session, invocation);
  const PlotSettings plotSettings = readPlotSettings(settingsFile(invocation.version));
  printPlotNotes(*host.document(), invocation.options.count("--select") != 0, plotSettings.choice, invocation.err);
  if (!startHost(host, invocation)) return failSession(session, invocation);
  MenuItem* output = pluginItem(host, "&Output to Plotter...", "cutting", invocation.err);
  if (output == nullptr) return failSession(session, invocation);
  InterruptGuard interrupts;
  CommandRun run = runSeeingJobs(session, output, &plotSettings, invocation.out, invocation.err);
  interrupts.plotOver(run.sent(), statusIfUnsaved(session, plotOutcome(run, true)));
  const bool unsaved = shutDown(host, invocation);
  // A plot that sent nothing and told of nothing was answered No.
  if (!run.sent()) run.failed = true;
  const std::string lastMessage = messages.empty() ? session.reportedError() : messages.back();
  const std::string because =
      unanswered.empty()
          ? lastMessage
          : "the plot asks \"" + unanswered + "\" and no one is at a terminal to answer: add --yes or --script";
  // After a failure on the port the plug-in's messages are its echoes of it,
  // told already in better words.
  if (!run.portFailed) tellAnsweredMessages(messages, run.failed ? because : "", invocation.err);
  tellPlotFailure(run, because, invocation.version, invocation.err);
  CommandOutcome outcome = plotOutcome(run, unsaved);
  outcome.scriptMismatch = !unanswered.empty();
  return finishSession(session, invocation, outcome);
}

// "&Settings..." on the document (or none): the person at the terminal or the
// script plays the settings dialog; its "Output to Plotter..." plots as the
// menu command does, told as plot tells it: the notes before each press's
// plot, each job's line as it is delivered. The settings file is written at
// shut-down.
int runSettings(Invocation& invocation) {
  Session session(invocation.version);
  if (!prepareUser(session, invocation)) return toInt(ExitStatus::Usage);
  answerSettingsDialogs(session, invocation.options.count("--yes") != 0, nobodyAnswers(invocation));
  Host& host = session.host;
  if (openDocument(host, invocation) != 0) return failSession(session, invocation);
  if (!startHost(host, invocation)) return failSession(session, invocation);
  MenuItem* settings = pluginItem(host, "&Settings...", "cutting", invocation.err);
  if (settings == nullptr) return failSession(session, invocation);
  // The button's plot uses the values the dialog shows, which no file holds
  // yet: they are read from it at each press, before the plug-in's work.
  PlotSettings shown = readPlotSettings(settingsFile(invocation.version));
  const bool selectGiven = invocation.options.count("--select") != 0;
  session.dialogs.setNotifyWatch([&](adm::Item& item, const std::string& type) {
    if (type != kADMUserChangedNotifier || item.kind != kADMPushButton ||
        adm::withoutMnemonic(item.text) != "Output to Plotter...")
      return;
    readPlotSettings(session.dialogs, *item.dialog, &shown);
    if (const doc::Document* document = host.document())
      printPlotNotes(*document, selectGiven, shown.choice, invocation.err);
  });
  InterruptGuard interrupts;
  const CommandRun run = runSeeingJobs(session, settings, &shown, invocation.out, invocation.err);
  session.dialogs.setNotifyWatch(nullptr);
  interrupts.plotOver(run.sent(), statusIfUnsaved(session, plotOutcome(run, true, !session.dialogs.failed())));
  const bool unsaved = shutDown(host, invocation);
  // What failed was shown in the dialog; the last word of it stays on stderr.
  if (!run.portFailed && !run.failedAction.empty()) invocation.err << "orvanta: " << run.failedAction << '\n';
  if (const std::string report = session.reportedError(); !report.empty()) invocation.err << "orvanta: " << report << '\n';
  // The dialog played through is the command's work; a script that did not
  // fit it with nothing sent is a script error.
  return finishSession(session, invocation, plotOutcome(run, unsaved, !session.dialogs.failed()));
}

// The print queues of the machine with where each sends its jobs and whether
// it is set to work offline; those the cutting plug-in takes for a plotter
// are marked, and so is a plotter's connection it skips while offline.
int runQueues(Invocation& invocation) {
  DWORD needed = 0, returned = 0;
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  EnumPrintersA(flags, nullptr, 2, nullptr, 0, &needed, &returned);
  std::vector<uint64_t> buffer(needed / sizeof(uint64_t) + 1);
  auto* bytes = reinterpret_cast<uint8_t*>(buffer.data());
  if (needed == 0 || !EnumPrintersA(flags, nullptr, 2, bytes, needed, &needed, &returned)) {
    invocation.out << "no print queues\n";
    return toInt(ExitStatus::Done);
  }
  const auto* infos = reinterpret_cast<const PRINTER_INFO_2A*>(bytes);
  const std::vector<QueueRecord> records = queueRecords();
  for (DWORD i = 0; i < returned; ++i) {
    const PRINTER_INFO_2A& q = infos[i];
    const bool offline = (q.Attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE) != 0;
    const std::string port = q.pPortName ? q.pPortName : "";
    invocation.out << (q.pPrinterName ? q.pPrinterName : "") << "  port " << port << " ("
                   << winstub::describePort(port) << ")  driver " << (q.pDriverName ? q.pDriverName : "")
                   << (offline ? "  offline" : "  online");
    if (i < records.size() && records[i].notTaken.empty()) invocation.out << "  (plotter)";
    if (i < records.size() && records[i].skippedOffline) invocation.out << "  (plotter, skipped while offline)";
    invocation.out << '\n';
  }
  return toInt(ExitStatus::Done);
}

// The marked document is written beside --out first; an interrupt removes that file.
constexpr doc::TemporaryFiles kListedTemporaryFiles = {winstub::makeTemporaryFile, winstub::forgetTemporaryFile};

// "Create Registration Marks..." on the selected reference rectangle, the
// document with its marks written to --out. Without a script or a terminal
// the user presses Create, answers OK to its questions, and presses Cancel
// should Create be refused; with a script or without a terminal, messages
// the script does not answer are acknowledged, and the last one explains a
// run that created nothing.
int runMarks(Invocation& invocation) {
  const auto out = invocation.options.find("--out");
  if (out == invocation.options.end()) return usageError(invocation.err, "marks needs --out FILE.svg");
  std::string lastMessage;
  std::vector<uintptr_t> pressed;  // the mark dialogs whose Create was pressed
  Session session(invocation.version);
  if (!prepareUser(session, invocation)) return toInt(ExitStatus::Usage);
  const bool scripted = invocation.options.count("--script") != 0;
  const bool byDefault = !scripted && !isatty(STDIN_FILENO);
  const bool atTerminal = !scripted && !byDefault;  // the person sees and answers everything
  auto click = [](adm::ItemName item) { return adm::Action{adm::Action::Click, std::move(item)}; };
  session.setStandingAnswers(
      !atTerminal,
      [&, click](adm::Dialog& dialog) -> std::optional<adm::Action> {
        if (atTerminal) return std::nullopt;
        if (dialog.name == "MIROLANT ZRV318 IDD_SIMPLE_MESSAGE") {
          if (const adm::Item* text = dialog.itemById(1103)) lastMessage = text->text;
          return click(1);
        }
        if (!byDefault ||
            (dialog.name != "MIROLANT ZRV318 IDD_CUTTING_KELVO" && dialog.name != "MIROLANT ZRV318 IDD_KELVO")) {
          return std::nullopt;
        }
        if (std::find(pressed.begin(), pressed.end(), dialog.handle) != pressed.end()) return click("Cancel");
        pressed.push_back(dialog.handle);
        return click("Create");
      },
      [&](const std::string& text, unsigned type) {
        if (atTerminal) return 0;
        if ((type & 0xF) == MB_OK) {
          lastMessage = text;
          return IDOK;
        }
        return byDefault && (type & 0xF) == MB_OKCANCEL ? IDOK : 0;
      });
  Host& host = session.host;
  if (openDocument(host, invocation) != 0 || !startHost(host, invocation)) return failSession(session, invocation);
  MenuItem* create = pluginItem(host, "Create Registration Marks...", "mark", invocation.err);
  if (create == nullptr) return failSession(session, invocation);
  // Marks are made as a new layer: without a change to the art or layers, an
  // old marks layer on top is no sign of new marks. (A copy of the document
  // to compare with would double what a large drawing holds.)
  const std::uint64_t before = host.documentSession().revision();
  host.menuGo(create->handle());
  const doc::Document& after = *host.document();
  const bool created = host.documentSession().revision() != before && !after.layers.empty() &&
                       after.layers.front().title.find("Mirolant Registration Marks") != std::string::npos;
  bool written = false;
  if (lastMessage.empty()) lastMessage = session.reportedError();
  if (!created) {
    invocation.err << "orvanta: no registration marks were created" << (lastMessage.empty() ? "" : ": " + lastMessage)
                   << '\n';
    // The plug-in's one message stands for every refused selection.
    if (lastMessage == "The reference rectangle has not been selected.") {
      // Refused before any change: the document is still as it was opened.
      const std::string problem = referenceProblem(after, invocation.options.count("--select") != 0);
      if (!problem.empty()) invocation.err << "orvanta: " << problem << '\n';
    }
  } else if (std::string error; !doc::writeSvgFile(after, out->second, &error, &kListedTemporaryFiles)) {
    invocation.err << "orvanta: " << error << '\n';
  } else {
    invocation.out << out->second << ": " << after.layers.front().art.size() << " registration marks\n";
    written = true;
  }
  return finishSession(session, invocation, {.done = written, .settingsNotSaved = shutDown(host, invocation)});
}

const Command kCommands[] = {
    {"menus", "[DOC.svg]", 0, 1, "start both plug-ins of the host, with the document open, and print the menu tree",
     runMenus},
    {"plot", "DOC.svg", 1, 1,
     "run \"&Output to Plotter...\" on the document and print where each job went, with its paths and size; "
     "notes on stderr tell what is not cut",
     runPlot},
    {"settings", "[DOC.svg]", 0, 1,
     "run \"&Settings...\" on the document: the settings dialog, played by the script or at the terminal; its "
     "\"Output to Plotter...\" plots as plot does (without a document the plug-in reports that none is open)",
     runSettings},
    {"queues", "", 0, 0, "list the print queues with their ports, where those go and the offline flag; plotter "
     "queues are marked", runQueues},
    {"marks", "DOC.svg", 1, 1,
     "run \"Create Registration Marks...\" on the selected rectangle (--select) and write the document with its "
     "marks to --out; asks the person at the terminal unless a script answers",
     runMarks},
};

void printUsage(std::ostream& out) {
  out << "usage: orvanta [options] COMMAND [arguments]\n\n"
         "Runs the cutting plug-in (Tarvix) and the registration-mark plug-in (Lumarq) of one host version on an\n"
         "SVG document, in a stand-in host and Windows.\n\noptions:\n";
  for (const Option& option : kOptions) {
    out << "  " << option.name << (option.value != nullptr ? std::string(" ") + option.value : "") << "\n      "
        << option.help << '\n';
  }
  out << "  --help\n      show this text\n  --version\n      show the version\n\ncommands:\n";
  for (const Command& command : kCommands) {
    out << "  " << command.name << (command.arguments[0] ? " " : "") << command.arguments << "\n      "
        << command.help << '\n';
  }
  out << "\n"
         "dialogs:\n"
         "  With --script FILE the script plays the dialogs and answers the message and file dialogs (grammar in\n"
         "  hostapp/user/SCRIPT.md). Without it, at a terminal, each dialog is shown with its visible items and\n"
         "  one action is read at a time: click ITEM, check ITEM on|off, choose ITEM ENTRY, type ITEM TEXT,\n"
         "  commit ITEM, list-click ITEM ROW, enter, escape, close, snapshot FILE.png, or a button's text alone\n"
         "  (y and n answer Yes and No); help lists them, show shows the dialog again. A mistake is answered and\n"
         "  asked again. Off a terminal without a script, plot needs --yes and settings a script.\n"
         "\n"
         "files:\n"
         "  $ORVANTA_HOME (default ~/.local/share/orvanta) holds the stand-in machine; drive C: is its drive_c,\n"
         "  drive Z: the Linux root.\n"
         "  drive_c/WINDOWS/TarvixIL<host>.ini\n"
         "      the cutting plug-in's settings file (CS2: TarvixILCS2.ini), read at start-up, written at\n"
         "      shut-down. Without one (or with one lacking its [Generic] header, which is ignored whole), or\n"
         "      with an empty Driver= in [Plotter], the first plotter queue is taken; a file without the\n"
         "      Driver= key reads it as \"None\", which names no queue, so nothing is plotted\n"
         "  printers.ini\n"
         "      the print queues (orvanta queues lists them); a new machine gets \"MIROLANT Cutting Plotter\",\n"
         "      which keeps each job in spool/job-NNNNNN.prn\n"
         "  registry.ini\n"
         "      the notices the plug-ins remember (\"Do not display this message again\")\n"
         "\n"
         "environment:\n"
         "  ORVANTA_HOME        the machine's folder (above)\n"
         "  ORVANTA_PLUGIN_DIR  the plug-in folder when --plugins is not given\n"
         "  ORVANTA_TRACE=1     the plug-ins' debugger output on stderr\n"
         "\n"
         "examples:\n"
         "  orvanta plot art.svg --yes                      cut every path of art.svg\n"
         "  orvanta plot art.svg --yes --select outline     cut only the path with the id \"outline\"\n"
         "  orvanta settings art.svg                        play the settings dialog at the terminal\n"
         "  orvanta marks sheet.svg --select frame --out marked.svg\n"
         "                                                  registration marks around the rectangle \"frame\"\n"
         "\n";
  printExitStatuses(out);
}

}  // namespace

// A plug-in whose shut-down failed may not have saved its settings, whatever
// it wrote: the user is told so rather than left to believe they were.
// Settings writes that failed during the command count too: they were
// forgotten when the plug-ins started.
bool shutDownPlugins(Host& host, std::ostream& err) {
  std::map<const PluginRecord*, size_t> sent;
  for (const PluginRecord* plugin : host.plugins()) sent[plugin] = plugin->results.size();
  host.shutdownAll();
  bool failed = false;
  for (const PluginRecord* plugin : host.plugins()) {
    for (size_t i = sent[plugin]; i < plugin->results.size(); ++i) {
      const MessageResult& message = plugin->results[i];
      if (message.selector != "Shutdown" || message.result == kNoErr) continue;
      err << "orvanta: " << plugin->name << ": shut-down failed (" << describeError(message.result)
          << "); its settings may not have been saved\n";
      failed = true;
    }
  }
  host.closeAll();
  std::vector<std::string> notes;
  for (const Alert& alert : host.alerts())
    if (alert.kind == Alert::Message) notes.push_back(alert.text);
  return reportProfileFailures(err, notes) || failed;
}

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Invocation invocation{{}, {}, HostVersion::CS2, out, err};
  const Command* command = nullptr;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--help" || word == "-h") {
      printUsage(out);
      return toInt(ExitStatus::Done);
    }
    if (word == "--version") {
      out << "orvanta " << ORVANTA_VERSION << '\n';
      return toInt(ExitStatus::Done);
    }
    if (word.starts_with("-")) {
      const size_t equals = word.find('=');
      const std::string name = word.substr(0, equals);
      const Option* option = nullptr;
      for (const Option& candidate : kOptions) {
        if (name == candidate.name) option = &candidate;
      }
      if (option == nullptr) return usageError(err, "unknown option " + name);
      if (option->value == nullptr) {  // a flag
        if (equals != std::string::npos) return usageError(err, name + " takes no value");
        invocation.options[name] = "1";
        continue;
      }
      if (equals != std::string::npos) {
        invocation.options[name] = word.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        invocation.options[name] = args[++i];
      } else {
        return usageError(err, name + " needs a value");
      }
      continue;
    }
    if (command == nullptr) {
      for (const Command& candidate : kCommands) {
        if (word == candidate.name) command = &candidate;
      }
      if (command == nullptr) return usageError(err, "unknown command " + word);
    } else {
      invocation.args.push_back(word);
    }
  }
  if (command == nullptr) return usageError(err, "no command given");
  const int given = static_cast<int>(invocation.args.size());
  if (given < command->minArguments || given > command->maxArguments) {
    const std::string range = command->minArguments == command->maxArguments
                                  ? std::to_string(command->minArguments)
                                  : std::to_string(command->minArguments) + " to " +
                                        std::to_string(command->maxArguments);
    return usageError(err, std::string(command->name) + " takes " + range + " argument(s)");
  }
  if (invocation.options.count("--select") != 0 && invocation.args.empty())
    return usageError(err, "--select needs a document");
  auto host = invocation.options.find("--host");
  if (host != invocation.options.end()) {
    const std::optional<HostVersion> version = parseHostVersion(host->second);
    if (!version) return usageError(err, "unknown host version " + host->second);
    invocation.version = *version;
  }
  return command->run(invocation);
}

}  // namespace hostapp
