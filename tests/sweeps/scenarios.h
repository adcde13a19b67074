// The scenarios the sweeps run, each through the real deliverables of one host
// version on a machine prefix of its own:
//  - a menu command ("&Output to Plotter...", "Create Registration Marks...")
//    on a small document, the settings files written before start-up and put
//    back before every run, the host started once and the document opened
//    afresh for every run;
//  - shut-down writing the settings files, on a host started afresh for every
//    run.
// The first run of a scenario must be the one without failures: its files are
// the whole new ones the later runs are held against.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/sweeps/sweep.h"

namespace sweeps {

struct Setup {
  HostVersion version;
  doc::Document document;
  std::vector<PluginKind> order;             // the deliverables loaded, in start-up order
  const char* command;                       // the menu command run; null: shut-down is the run
  std::map<std::string, std::string> files;  // settings files of the Windows folder, by name, before
  Session::Answers answers;
  bool writeDocument = false;                // the document is saved after the command
};

class CommandScenario : public Scenario {
 public:
  explicit CommandScenario(Setup setup);
  ~CommandScenario() override;
  Outcome run(const Arm& arm) override;

 private:
  void restoreFiles() const;
  void collectFiles(Outcome& outcome);

  Setup setup_;
  TempHome home_;
  std::unique_ptr<Session> session_;  // the host started once; null when shut-down is the run
  std::optional<std::map<std::string, std::string>> whole_;  // the files of the run without failures
  std::optional<std::string> wholeDocument_;
};

}  // namespace sweeps
