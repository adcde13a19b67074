// Fault sweeps through the stand-ins. A scenario runs the real deliverables in
// the stand-in host as a user would; a sweep runs it again and again with the
// N-th call of one failure site failing, for N = 1, 2, ... until a run no
// longer reaches the site. Every run must leave no leak and balanced suites,
// whole files (each settings key old or new, no job without its metadata, no
// job that differs from a whole one), and a user who was told when anything
// came out differently from the run without failures. A crash or a sanitizer
// report stops the binary, naming the site and N on stderr first.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "hostapp/adm/dialog_manager.h"
#include "hostapp/document/model.h"
#include "hostapp/host.h"
#include "hostapp/user/user.h"
#include "tests/support/temp_home.h"

namespace sweeps {

using hostapp::HostVersion;
using hostapp::PluginKind;

// How a failure must show when it changed what the user gets: the weakest
// channel the system has for it.
enum class Telling {
  Trace,    // a trace line naming the error is enough (memory, settings files)
  Message,  // a message, alert or failing result the user sees
};

// One failure site: a stand-in Windows site (winstub::failAfter) or a pattern
// of host suite calls (Host::faults(), "*" for every call).
struct Site {
  const char* name;
  bool hostCall;
  Telling telling;
  // The site can fail while something is being released (a block's lock
  // while freeing what it holds, a printer's close): what it held cannot be
  // released by anyone, so it is not counted as left behind.
  bool failsOnRelease = false;
};

struct FaultKind {
  const char* name;
  std::vector<Site> sites;
  bool persistentToo;  // also swept failing from the N-th call on (a disk that stays full)
};

extern const FaultKind kMemory;
extern const FaultKind kFileWrite;
extern const FaultKind kFileWriteOnce;
extern const FaultKind kSpooler;
extern const FaultKind kHostCall;

// What one run left that the user or the disk shows.
struct Outcome {
  std::vector<std::string> jobs;             // bytes of every job the spooler ended, in order
  std::map<std::string, std::string> files;  // settings files and the written document, by name
  std::string document;                      // the open document afterwards, as SVG text
  std::vector<std::string> told;             // messages, alerts, beeps and failing results, in order
  std::vector<std::string> errorTraces;      // trace lines naming an error, in order
  std::vector<std::string> problems;         // invariants the run broke
  long printersLeftOpen = 0;                 // printer handles opened in the run and never closed
  long blocksLeft = 0;                       // global-memory blocks made in the run and never freed
  long hostObjectsLeft = 0;                  // art sets, text ranges, file paths and contexts never given back
  std::vector<std::string> unbalanced;       // messages after which a plug-in held suites it acquired in them
  bool fired = false;                        // the armed failure happened
  std::string firedAt;                       // the host calls that failed, when host calls were armed
};

// Arms the failure just before the stretch under test; the scenario clears
// every failure right after it, so tearing down never fails.
using Arm = std::function<void(hostapp::Host&)>;

class Scenario {
 public:
  virtual ~Scenario() = default;
  virtual Outcome run(const Arm& arm) = 0;
};

// A fault the sweeps found that is not mended yet: runs whose failing site
// (the stand-in site, or the host call that failed; a '*' at the end matches
// every site beginning with what precedes it) is `site` and whose
// complaint contains `complaint` are counted and named once on stdout rather
// than failed, so that the sweep still guards everything else.
struct KnownFault {
  const char* site;
  const char* complaint;
  const char* why;
};

// Runs `scenario` once without failures, then sweeps every site of `kind`;
// each broken invariant is a test failure naming the site and N. Answers how
// many runs hit a failure, by site.
std::map<std::string, int> sweep(Scenario& scenario, const FaultKind& kind, const std::vector<KnownFault>& known = {});

// ---- What the scenarios share ---------------------------------------------

// A stand-in host with the deliverables of one host version, its dialog
// manager and a user who answers every question with what goes ahead (Yes,
// OK, Create) and records every message.
class Session {
 public:
  struct Answers {
    bool plot = true;  // the plot question: Yes, or No
  };
  Session(HostVersion version, const doc::Document& document, std::vector<PluginKind> order, Answers answers);
  ~Session();

  hostapp::Host& host() { return *host_; }
  hostapp::adm::DialogManager& dialogs() { return *dialogs_; }
  bool started() const { return started_; }
  // Sends the menu command with that text; its result.
  HostErr choose(const char* text);

  // What the user was told and the stand-ins counted, for the outcome and the
  // invariants; `since` holds the counts taken before the stretch.
  struct Counts {
    size_t blocks;                // live global-memory blocks
    size_t printers;              // open printer handles
    size_t imbalances;            // the host's imbalance reports
    std::vector<size_t> results;  // messages answered, per plug-in in load order
    size_t artSets, textRanges, filePaths, contexts;  // host objects the plug-ins own
  };
  Counts counts();
  // Clears every armed failure, noting whether one fired.
  void disarm(Outcome& outcome);
  // With sameBlocks, every global-memory block made since must be freed again.
  void collect(Outcome& outcome, const Counts& since, bool sameBlocks);
  void forgetTold() { told_.clear(); }

 private:
  std::unique_ptr<hostapp::Host> host_;
  std::unique_ptr<hostapp::adm::DialogManager> dialogs_;
  std::unique_ptr<hostapp::user::User> user_;
  std::vector<std::string> told_;
  std::map<uintptr_t, int> actions_;  // actions given to each dialog opened, by its handle
  bool started_ = false;
};

// ---- Files ------------------------------------------------------------------

std::string readBytes(const std::string& path);  // "" when missing
void writeBytes(const std::string& path, const std::string& bytes);

// Compares a settings file after a run with the file before and the file a
// run without failures left: it must read as a profile file and every key must
// hold its old or its new value. Problems are added to `problems`.
void checkProfile(const std::string& name, const std::string& now, const std::string& before,
                  const std::string& whole, std::vector<std::string>& problems);

// A spool folder: every data file has its metadata, whose byte count matches.
void checkSpoolFolder(const std::string& folder, std::vector<std::string>& problems);

// Files a writer left behind half way (temporary files) in `folder`.
void checkNoTemporaries(const std::string& folder, std::vector<std::string>& problems);

}  // namespace sweeps
