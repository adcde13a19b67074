// The sweep loop and what every run is held to. ORVANTA_SWEEP_VERBOSE=1 names
// each run on stderr before it starts (a crash then shows where the sweep
// was); ORVANTA_SWEEP_ONLY=site:n runs that one case and shows its traces and
// messages.
#include "tests/sweeps/sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win/machine.h"
#include "tests/e2e/e2e_support.h"

namespace sweeps {

// Memory sites are swept only failing at one call, since this kind's last field is false; sweep
// only tries the failing-from-call-n mode when that field is true.
const FaultKind kMemory = {
    "memory",
    {{"GlobalAlloc", false, Telling::Trace}, {"GlobalReAlloc", false, Telling::Trace}, {"GlobalLock", false, Telling::Trace, true}},
    false};
// A disk that fills up stays full: these are swept failing once and from the
// N-th write on.
const FaultKind kFileWrite = {
    "file write",
    {{"ProfileWrite", false, Telling::Trace}, {"SpoolMetadata", false, Telling::Message},
     {"RegistryWrite", false, Telling::Trace}},
    true};
// Each spooler site is told by Message, so a changed outcome passes only when a new "told" line
// appears; a new error trace alone is not enough.
const FaultKind kSpooler = {"spooler",
                            {{"EnumPrinters", false, Telling::Message},
                             {"OpenPrinter", false, Telling::Message},
                             {"GetPrinter", false, Telling::Message},
                             {"StartDocPrinter", false, Telling::Message},
                             {"StartPagePrinter", false, Telling::Message},
                             {"WritePrinter", false, Telling::Message},
                             {"WritePrinterShort", false, Telling::Message},
                             {"EndPagePrinter", false, Telling::Message},
                             {"EndDocPrinter", false, Telling::Message},
                             {"ClosePrinter", false, Telling::Message, true}},
                            false};
// A per-key settings writer stops at its first failing write, so failing from
// the N-th write on shows nothing failing once does not; for the long writes.
const FaultKind kFileWriteOnce = {"file write", kFileWrite.sites, false};
// A failing host call that changes what the user gets must be told as a
// message or as a failing result, which the error report shows: a trace line
// is not enough.
const FaultKind kHostCall = {"host suite call", {{"*", true, Telling::Message}}, false};

namespace {

using hostapp::adm::Action;
using hostapp::adm::Dialog;
using hostapp::adm::ItemName;

// Dialog names and item ids that the standing answers in Session match on.
constexpr const char* kSimpleMessage = "MIROLANT ZRV318 IDD_SIMPLE_MESSAGE";
constexpr const char* kErrorReport = "Error Dialog";
constexpr const char* kPlotQuestion = "MIROLANT ZRV318 IDD_PLOT_REALLY";
constexpr const char* kTileQuestion = "MIROLANT ZRV318 IDD_TILE_REALLY";
// kMessageText is the item whose text is recorded for a simple message; the Yes/No ids answer the
// plot question, and kTileYes answers the tile question.
constexpr int32_t kMessageText = 1103, kPlotYes = 1137, kPlotNo = 1138, kTileYes = 1126;
// No scenario here makes this many calls of one site; a sweep that gets there
// has a scenario that never ends.
constexpr int kMaxCalls = 5000;

// Wraps a click on one item, given by id or by caption, as a standing answer.
Action click(ItemName item) { return Action{Action::Click, std::move(item)}; }

// These two dialogs get two button presses (Create, then Cancel) before Escape; every other dialog
// gets one.
bool isMarksDialog(const std::string& name) {
  return name == "MIROLANT ZRV318 IDD_CUTTING_KELVO" || name == "MIROLANT ZRV318 IDD_KELVO";
}

// `after` less every line `before` has, counted with repeats.
std::vector<std::string> added(const std::vector<std::string>& after, const std::vector<std::string>& before) {
  // Works as a multiset difference, so repeats count: after {a, a, b} less before {a} gives {a,
  // b}.
  std::multiset<std::string> old(before.begin(), before.end());
  std::vector<std::string> extra;
  for (const std::string& line : after) {
    auto found = old.find(line);
    if (found != old.end()) {
      old.erase(found);
    } else {
      extra.push_back(line);
    }
  }
  return extra;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  // For example {x, y} gives "x | y"; an empty list gives "(nothing)" so SCOPED_TRACE text never
  // ends blank.
  for (const std::string& line : lines) text += (text.empty() ? "" : " | ") + line;
  return text.empty() ? "(nothing)" : text;
}

// Where the outcome of a run differs from the run without failures.
std::string difference(const Outcome& run, const Outcome& whole) {
  // Only the baseline's files are walked, so a file that exists only in the failing run is not
  // reported; an empty result means the outcomes match.
  std::string what;
  if (run.jobs != whole.jobs)
    what += "jobs " + std::to_string(run.jobs.size()) + " instead of " + std::to_string(whole.jobs.size()) + "; ";
  for (const auto& [name, bytes] : whole.files) {
    auto found = run.files.find(name);
    if (found == run.files.end() || found->second != bytes) what += name + " differs; ";
  }
  if (run.document != whole.document) what += "the document differs; ";
  return what;
}

bool verbose() {
  // The environment is read on every call, and only a value whose first character is '1' turns
  // logging on.
  const char* flag = std::getenv("ORVANTA_SWEEP_VERBOSE");
  return flag != nullptr && flag[0] == '1';
}

// A job ended whole: the header and the trailer of a whole job, with as many
// objects; the order of the objects may differ (an ordering that could not
// run leaves them as collected).
std::vector<std::string> linesOf(const std::string& text) {
  // Splits on newlines; a final newline adds no empty last line.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool isCut(const std::string& line) {
  // A line that starts with 'M', 'D' or "BZ" counts as a cut; any other line is header or trailer.
  return !line.empty() && (line[0] == 'M' || line[0] == 'D' || line.rfind("BZ", 0) == 0);
}

// Two jobs compare equal when their headers, trailers and number of cut lines match, whatever
// order the cuts are in.
struct JobShape {
  std::vector<std::string> header, trailer;
  size_t cutLines = 0;
  bool operator==(const JobShape&) const = default;
};

JobShape shapeOf(const std::string& job) {
  const std::vector<std::string> lines = linesOf(job);
  JobShape shape;
  size_t first = 0;
  while (first < lines.size() && !isCut(lines[first])) shape.header.push_back(lines[first++]);
  size_t last = lines.size();
  // The trailer's move home "M0,0," is no cut.
  while (last > first && (!isCut(lines[last - 1]) || lines[last - 1] == "M0,0,")) --last;
  // Trace for lines "IN;", "M1,1,", "D2,2,", "M0,0,", "END": first stops at 1, last walks back
  // from 5 to 3, so the trailer is {"M0,0,", "END"} and cutLines is 2.
  shape.trailer.assign(lines.begin() + static_cast<long>(last), lines.end());
  for (size_t i = first; i < last; ++i) shape.cutLines += isCut(lines[i]);
  return shape;
}

}  // namespace

// Runs the scenario once unarmed as a baseline, then once per site, mode and call number n with
// that call failing, and returns how many failing runs each site had.
std::map<std::string, int> sweep(Scenario& scenario, const FaultKind& kind, const std::vector<KnownFault>& known) {
  std::map<std::string, int> hits;
  std::set<const KnownFault*> named;
  // The baseline arms nothing; every later run is judged against its jobs, files, document,
  // messages and traces.
  const Outcome whole = scenario.run([](hostapp::Host&) {});
  EXPECT_FALSE(whole.fired);
  EXPECT_EQ(whole.printersLeftOpen, 0);
  EXPECT_EQ(whole.blocksLeft, 0);
  EXPECT_EQ(whole.hostObjectsLeft, 0);
  EXPECT_TRUE(whole.unbalanced.empty()) << joined(whole.unbalanced);
  for (const std::string& problem : whole.problems) ADD_FAILURE() << "without failures: " << problem;
  // The baseline must tell the user nothing and trace no error, because failing runs are credited
  // only for lines it lacks.
  if (!whole.told.empty() || !whole.errorTraces.empty()) {
    ADD_FAILURE() << "the run without failures told the user " << joined(whole.told) << ", traced "
                  << joined(whole.errorTraces);
  }
  // Shapes are computed once here, so each job of a failing run is compared by shape against any
  // baseline job.
  std::vector<JobShape> wholeJobs;
  for (const std::string& job : whole.jobs) wholeJobs.push_back(shapeOf(job));
  for (const Site& site : kind.sites) {
    for (bool persistent : {false, true}) {
      if (persistent && !kind.persistentToo) continue;
      // n runs up to kMaxCalls but stops at the first run where the armed call never happened,
      // meaning the site was called fewer than n times.
      for (int n = 1; n <= kMaxCalls; ++n) {
        // ORVANTA_SWEEP_ONLY=site:n runs that one case and shows its traces.
        const char* only = std::getenv("ORVANTA_SWEEP_ONLY");
        // With the filter set, a run for another n of this site is skipped; a filter naming
        // another site ends this site's loop at once. Both modes run when "site:n" matches.
        if (only != nullptr && std::string(only) != std::string(site.name) + ":" + std::to_string(n)) {
          if (std::string(only).rfind(std::string(site.name) + ":", 0) != 0) break;
          continue;
        }
        const std::string label =
            std::string(site.name) + (persistent ? " failing from call " : " failing at call ") + std::to_string(n);
        // A crash ends the binary; this line says where the sweep was.
        if (verbose()) std::fprintf(stderr, "sweep: %s %s\n", kind.name, label.c_str());
        // Host suite calls are failed through the host's fault table with kCantHappenErr; other
        // sites are failed through winstub by name.
        const Outcome run = scenario.run([&](hostapp::Host& host) {
          if (site.hostCall) {
            host.faults().failAfter(site.name, n, kCantHappenErr, persistent);
          } else {
            winstub::failAfter(site.name, n, persistent);
          }
        });
        if (!run.fired) break;
        ++hits[site.name];
        // Only lines the baseline did not already have count as the user being told or as an error
        // trace.
        const std::vector<std::string> told = added(run.told, whole.told);
        const std::vector<std::string> traced = added(run.errorTraces, whole.errorTraces);
        SCOPED_TRACE(label + (run.firedAt.empty() ? "" : " (" + run.firedAt + ")") + "; told " + joined(told) +
                     "; traced " + joined(traced));
        // Known faults are matched against the sites that actually fired, and only when those are
        // empty against the armed site's name.
        const std::string failing = run.firedAt.empty() ? site.name : run.firedAt;
        // A known fault matches when its site equals failing, or is a prefix of it when the
        // pattern ends in '*', and its complaint text is a substring of the complaint. Each
        // matched fault is printed once per sweep; anything unmatched fails the test.
        auto complain = [&](const std::string& complaint) {
          for (const KnownFault& fault : known) {
            const std::string_view pattern(fault.site);
            const bool siteMatches = pattern.ends_with('*')
                                         ? failing.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0
                                         : failing == pattern;
            if (siteMatches && complaint.find(fault.complaint) != std::string::npos) {
              if (named.insert(&fault).second)
                std::printf("known fault, %s: %s (%s)\n", fault.site, fault.complaint, fault.why);
              return;
            }
          }
          ADD_FAILURE() << complaint;
        };
        for (const std::string& problem : run.problems) complain(problem);
        // A release that itself failed leaves what it held; nobody can release
        // it (a failing suite release stops the plug-in's release there).
        const bool releaseFailed = site.failsOnRelease || run.firedAt.find(".Dispose") != std::string::npos ||
                                   run.firedAt.rfind("release:", 0) == 0 ||
                                   run.firedAt.find(".PopAppContext") != std::string::npos;
        if (!releaseFailed) {
          for (const std::string& line : run.unbalanced) complain(line);
          if (run.blocksLeft != 0) complain(std::to_string(run.blocksLeft) + " global memory blocks left behind");
          if (run.printersLeftOpen != 0) complain(std::to_string(run.printersLeftOpen) + " printers left open");
          if (run.hostObjectsLeft != 0)
            complain(std::to_string(run.hostObjectsLeft) + " art sets, text ranges, file paths or contexts left behind");
        }
        // A job that reaches the spooler must match a baseline job's shape; a cut-short or padded
        // job is a complaint even when the user was told.
        for (const std::string& job : run.jobs) {
          if (std::find(wholeJobs.begin(), wholeJobs.end(), shapeOf(job)) == wholeJobs.end())
            complain("a job that is not whole reached the spooler:\n" + job);
        }
        // Only in single-case mode are all traces and messages dumped to stderr for inspection.
        if (only) {
          for (const std::string& line : winstub::traceLines()) std::fprintf(stderr, "trace: %s", line.c_str());
          for (const std::string& line : run.told) std::fprintf(stderr, "told: %s\n", line.c_str());
        }
        const std::string changed = difference(run, whole);
        if (changed.empty()) continue;
        // A changed outcome needs a new told line; sites marked Trace may also show it through a
        // new error trace.
        const bool enough = !told.empty() || (site.telling == Telling::Trace && !traced.empty());
        if (!enough) {
          complain("the outcome changed (" + changed + ") and the user was not told");
        }
      }
    }
  }
  return hits;
}

// ---- Session ----------------------------------------------------------------

Session::Session(HostVersion version, const doc::Document& document, std::vector<PluginKind> order,
                 Answers answers) {
  // Builds the host first, then a dialog manager over it and a user over the dialog manager; each
  // later piece holds a reference to the one before.
  host_ = std::make_unique<hostapp::Host>(version);
  host_->setDiagnosticSink([](const std::string&) {});  // imbalances are read from the host
  // Alerts become told lines, so a beep counts as telling the user.
  host_->setAlertSink([this](const hostapp::Alert& alert) {
    told_.push_back(alert.kind == hostapp::Alert::Beep ? "beep" : "alert: " + alert.text);
  });
  dialogs_ = std::make_unique<hostapp::adm::DialogManager>(*host_);
  user_ = std::make_unique<hostapp::user::User>(*dialogs_);
  user_->setStandingAnswers(
      [this, answers](Dialog& dialog) -> std::optional<Action> {
        // A dialog whose button did not end it gets Escape; after that the
        // user gives up, and the dialog manager records the dialog as stuck.
        const int asked = ++actions_[dialog.handle];
        const int buttons = isMarksDialog(dialog.name) ? 2 : 1;
        if (asked == buttons + 1) return Action{Action::Escape, ItemName()};
        if (asked > buttons + 1) return std::nullopt;
        if (dialog.name == kSimpleMessage) {
          const hostapp::adm::Item* text = dialog.itemById(kMessageText);
          told_.push_back("message: " + (text != nullptr ? text->text : std::string()));
          return click(1);
        }
        if (dialog.name == kErrorReport) {
          // The error report: the user reads the code and its text, then OK.
          const hostapp::adm::Item* text = dialog.itemById(2);
          // Item 2 of the error report holds the code and text that get recorded as told.
          told_.push_back("error dialog: " + (text != nullptr ? text->text : std::string()));
          return click(1);
        }
        if (dialog.name == kPlotQuestion) return click(answers.plot ? kPlotYes : kPlotNo);
        if (dialog.name == kTileQuestion) return click(kTileYes);
        // Create, and Cancel should the dialog stay open after it.
        if (isMarksDialog(dialog.name)) return click(asked == 1 ? "Create" : "Cancel");
        return std::nullopt;  // a dialog nobody expected: the dialog manager records the error
      },
      [this](const std::string& text, unsigned type) {
        // The low four bits pick the box's button set. Only OK-style boxes are recorded as told;
        // OK/Cancel is answered OK and Yes/No boxes Yes without being recorded.
        switch (type & 0xF) {
          case MB_OK: told_.push_back("box: " + text); return IDOK;
          case MB_OKCANCEL: return IDOK;
          case MB_YESNO:
          case MB_YESNOCANCEL: return IDYES;
          default: told_.push_back("box: " + text); return IDOK;
        }
      });
  // The host gets its own copy, so runs never change the caller's document.
  host_->setDocument(std::make_unique<doc::Document>(document));
  std::string error;
  // When the deliverables don't load, the test fails and startAll is never called.
  if (!host_->loadDeliverables(e2e::pluginDir(), order, &error)) {
    ADD_FAILURE() << error;
    return;
  }
  started_ = host_->startAll();
  EXPECT_TRUE(started_);
}

// Drops the user, then the dialog manager, then the host, so nothing outlives what it refers to.
Session::~Session() {
  user_.reset();
  dialogs_.reset();
  host_.reset();
}

// A missing menu item fails the test and returns kBadParameterErr without calling the host.
HostErr Session::choose(const char* text) {
  hostapp::MenuItem* item = host_->menus().findByText(text);
  if (item == nullptr) {
    ADD_FAILURE() << "no menu item " << text;
    return kBadParameterErr;
  }
  return host_->menuGo(item->handle());
}

// Takes a snapshot of the leak counters and of each plugin's result count; collect later reports
// only what changed since this snapshot.
Session::Counts Session::counts() {
  std::vector<size_t> results;
  for (hostapp::PluginRecord* plugin : host_->plugins()) results.push_back(plugin->results.size());
  hostapp::DocumentSession& session = host_->documentSession();
  return Counts{winstub::liveBlocks(),         winstub::openPrinters(),         host_->imbalances().size(), results,
                session.artSets().alive(),      session.textRanges().alive(),    session.filePaths().alive(),
                session.contextDepth()};
}

void Session::disarm(Outcome& outcome) {
  // Reads whether either fault table fired, and lists the host sites that fired, before clearing
  // both so that later cleanup and checks run without armed failures.
  outcome.fired = winstub::failureFired() || host_->faults().fired();
  for (const std::string& site : host_->faults().firedSites()) outcome.firedAt += (outcome.firedAt.empty() ? "" : ", ") + site;
  winstub::clearFailures();
  host_->faults().clear();
}

void Session::collect(Outcome& outcome, const Counts& since, bool sameBlocks) {
  // Failing results reach the error report; a result of 1 is no failure.
  outcome.told = told_;
  // Failing results reach the error report; a result of 1 is no failure.
  const std::vector<hostapp::PluginRecord*> plugins = host_->plugins();
  for (size_t p = 0; p < plugins.size(); ++p) {
    hostapp::PluginRecord* plugin = plugins[p];
    // A plugin with no entry in the snapshot has all of its results checked, from index 0.
    const size_t first = p < since.results.size() ? since.results[p] : 0;
    for (size_t i = first; i < plugin->results.size(); ++i) {
      const hostapp::MessageResult& result = plugin->results[i];
      if (result.result != kNoErr && result.result != 1) {
        outcome.told.push_back("error report: " + plugin->name + " " + result.caller + "/" + result.selector + " " +
                               hostapp::describeError(result.result));
      }
    }
  }
  // Any trace line that contains "Error" or "error" counts as an error trace.
  for (const std::string& line : winstub::traceLines())
    if (line.find("Error") != std::string::npos || line.find("error") != std::string::npos)
      outcome.errorTraces.push_back(line);

  std::vector<std::string>& problems = outcome.problems;
  // Only imbalances recorded after the snapshot are reported; each names the plugin, caller,
  // selector and every suite still held with its count.
  for (size_t i = since.imbalances; i < host_->imbalances().size(); ++i) {
    const hostapp::Imbalance& imbalance = host_->imbalances()[i];
    std::string suites;
    for (const hostapp::HeldSuite& held : imbalance.suites)
      suites += " " + held.suite.name + " v" + std::to_string(held.suite.version) + " " + std::to_string(held.count);
    outcome.unbalanced.push_back("suites unbalanced after " + imbalance.plugin + " " + imbalance.caller + "/" +
                                 imbalance.selector + ":" + suites);
  }
  if (!host_->hostHeld().empty()) problems.push_back("the host holds suites");
  // Block leaks are counted only when the caller says blocks are comparable; otherwise blocksLeft
  // keeps its previous value.
  if (sameBlocks) outcome.blocksLeft = static_cast<long>(winstub::liveBlocks()) - static_cast<long>(since.blocks);
  outcome.printersLeftOpen = static_cast<long>(winstub::openPrinters()) - static_cast<long>(since.printers);
  const Counts now = counts();
  // Art sets, text ranges, file paths and context depth are summed and compared as a single count,
  // so a rise in one and a fall in another cancel out.
  outcome.hostObjectsLeft = static_cast<long>(now.artSets + now.textRanges + now.filePaths + now.contexts) -
                            static_cast<long>(since.artSets + since.textRanges + since.filePaths + since.contexts);
  // The dialog errors are cleared after they are copied, so the next collect does not report them
  // again.
  for (const std::string& error : dialogs_->errors()) problems.push_back("dialog: " + error);
  dialogs_->clearErrors();
  if (!dialogs_->openDialogs().empty()) problems.push_back("a dialog was left open");
}

// ---- Files ------------------------------------------------------------------

std::string readBytes(const std::string& path) {
  // A missing or unreadable file reads as an empty string; checkSpoolFolder treats that as absent
  // metadata.
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
  // Parent folders are created first, so a path into a new folder can be written.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

namespace {

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  // Strips spaces, tabs and carriage returns from both ends: "  a b \r" gives "a b", and an
  // all-blank line gives "".
  return text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
}

// "section\nkey" -> value; false when a line is neither a section, a key nor blank.
bool parseProfile(const std::string& text, std::map<std::string, std::string>* keys) {
  std::istringstream in(text);
  std::string section;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    const std::string t = trimmed(line);
    if (t.empty() || t[0] == ';') continue;
    if (t.front() == '[') {
      if (t.back() != ']') return false;
      // "[ Main ]" gives section "main"; a line like "[x" fails because it does not end in ']'.
      section = lower(trimmed(t.substr(1, t.size() - 2)));
      inSection = true;
      continue;
    }
    const size_t equals = t.find('=');
    // A key line before any section header makes the whole text invalid.
    if (!inSection || equals == std::string::npos) return false;
    (*keys)[section + "\n" + lower(trimmed(t.substr(0, equals)))] = trimmed(t.substr(equals + 1));
  }
  return true;
}

}  // namespace

// Each key must keep its value from before or have its value from the whole run, or be missing in
// both cases. For example, key a at 1 before and 2 whole is a problem when it reads 3 now, but not
// when it reads 1 or 2.
void checkProfile(const std::string& name, const std::string& now, const std::string& before,
                  const std::string& whole, std::vector<std::string>& problems) {
  std::map<std::string, std::string> nowKeys, oldKeys, newKeys;
  if (!parseProfile(now, &nowKeys)) {
    problems.push_back(name + " is not a whole profile file");
    return;
  }
  if (!parseProfile(before, &oldKeys) || !parseProfile(whole, &newKeys)) {
    problems.push_back(name + ": the file before or the whole file does not parse");
    return;
  }
  std::set<std::string> all;
  for (const auto* keys : {&nowKeys, &oldKeys, &newKeys})
    for (const auto& entry : *keys) all.insert(entry.first);
  for (const std::string& key : all) {
    auto value = [&key](const std::map<std::string, std::string>& keys) -> std::optional<std::string> {
      auto found = keys.find(key);
      return found == keys.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    const auto is = value(nowKeys), was = value(oldKeys), becomes = value(newKeys);
    // std::optional comparison treats a missing key as a value, so a key deleted now matches a
    // file where it was also absent.
    if (is != was && is != becomes) {
      std::string shown = key;
      std::replace(shown.begin(), shown.end(), '\n', '/');
      problems.push_back(name + ": " + shown + " is " + is.value_or("(missing)") + ", neither " +
                         was.value_or("(missing)") + " nor " + becomes.value_or("(missing)"));
    }
  }
}

// Every .prn spool file needs a .meta beside it whose "bytes=" line, which must follow a newline,
// equals the data's size on disk.
void checkSpoolFolder(const std::string& folder, std::vector<std::string>& problems) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::filesystem::path path = entry.path();
    if (path.extension() != ".prn") continue;
    std::filesystem::path meta = path;
    meta.replace_extension(".meta");
    const std::string metadata = readBytes(meta.string());
    if (metadata.empty()) {
      problems.push_back("spool data " + path.filename().string() + " without its metadata");
      continue;
    }
    const size_t at = metadata.find("\nbytes=");
    const size_t size = std::filesystem::file_size(path, error);
    // The 7 skips the "\nbytes=" text; a missing or unparsable number compares as 0.
    if (at == std::string::npos || std::strtoull(metadata.c_str() + at + 7, nullptr, 10) != size)
      problems.push_back("spool metadata " + meta.filename().string() + " does not match its data");
  }
}

// Names starting with ".winstub-" or ending in ".tmp" count as temporaries; a missing folder is
// not a problem.
void checkNoTemporaries(const std::string& folder, std::vector<std::string>& problems) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(".winstub-", 0) == 0 || entry.path().extension() == ".tmp")
      problems.push_back("a temporary file left behind: " + name);
  }
}

}  // namespace sweeps
