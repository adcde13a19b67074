// Running a scenario: the files put back, the document opened afresh, the
// failure armed for the command (or for shut-down), and what the run left
// collected and checked.
#include "tests/sweeps/scenarios.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "hostapp/document/svg_read.h"
#include "hostapp/document/svg_write.h"
#include "platform/win/machine.h"

namespace sweeps {

// The settings files are put back before the session exists, so a host started here begins from
// the files as the setup gives them; without a command no host is started now, since each
// shut-down run starts its own.
CommandScenario::CommandScenario(Setup setup) : setup_(std::move(setup)) {
  restoreFiles();
  if (setup_.command != nullptr) {
    session_ = std::make_unique<Session>(setup_.version, setup_.document, setup_.order, setup_.answers);
  }
}

CommandScenario::~CommandScenario() { session_.reset(); }

void CommandScenario::restoreFiles() const {
  for (const auto& [name, bytes] : setup_.files) writeBytes(home_.windowsDir() + "/" + name, bytes);
  std::error_code ignored;
  // The spool folder and marked.svg of an earlier run are removed, so the checks and readBytes
  // below see only what this run made.
  std::filesystem::remove_all(home_.path() + "/spool", ignored);
  std::filesystem::remove(home_.path() + "/marked.svg", ignored);
}

Outcome CommandScenario::run(const Arm& arm) {
  restoreFiles();
  winstub::clearSpooledJobs();
  Outcome outcome;
  if (session_ != nullptr) {
    Session& session = *session_;
    // A fresh copy of the setup's document replaces the host's, so marks made by an earlier run do
    // not carry into this one.
    session.host().setDocument(std::make_unique<doc::Document>(setup_.document));
    winstub::clearTrace();
    session.forgetTold();
    // The counts are taken after the trace and told messages are cleared and before the failure is
    // armed, so collect reports only what this run adds.
    const Session::Counts since = session.counts();
    arm(session.host());
    session.choose(setup_.command);
    session.disarm(outcome);
    session.collect(outcome, since, true);
    const doc::Document& document = *session.host().document();
    outcome.document = doc::writeSvgText(document);
    if (setup_.writeDocument) {
      const std::string path = home_.path() + "/marked.svg";
      std::string error;
      if (!doc::writeSvgFile(document, path, &error)) outcome.problems.push_back(error);
      outcome.files["marked.svg"] = readBytes(path);
      // The saved file must match the text form byte for byte and must also parse again.
      if (outcome.files["marked.svg"] != outcome.document || !doc::readSvgFile(path).ok())
        outcome.problems.push_back("the document written does not read back");
    }
  } else {
    // Shut-down is the run: a host started afresh, with nothing left of it
    // afterwards.
    const size_t blocks = winstub::liveBlocks();
    {
      // The session lives in its own block so that it is destroyed before the blocks are counted
      // again: 120 live before and 123 after gives blocksLeft 3.
      Session session(setup_.version, setup_.document, setup_.order, setup_.answers);
      winstub::clearTrace();
      session.forgetTold();
      const Session::Counts since = session.counts();
      arm(session.host());
      session.host().shutdownAll();
      session.disarm(outcome);
      session.collect(outcome, since, false);
    }
    outcome.blocksLeft = static_cast<long>(winstub::liveBlocks()) - static_cast<long>(blocks);
  }
  for (const winstub::SpooledJob& job : winstub::spooledJobs()) outcome.jobs.push_back(readBytes(job.dataPath));
  collectFiles(outcome);
  return outcome;
}

void CommandScenario::collectFiles(Outcome& outcome) {
  for (const auto& [name, before] : setup_.files) outcome.files[name] = readBytes(home_.windowsDir() + "/" + name);
  // Only the first run sets the reference, so a later run is held against the files and document
  // that run produced.
  if (!whole_) {
    whole_ = outcome.files;
    wholeDocument_ = outcome.document;
  }
  // Marks are made whole or not at all.
  if (setup_.writeDocument && outcome.document != *wholeDocument_ &&
      outcome.document != doc::writeSvgText(setup_.document))
    outcome.problems.push_back("the document is neither the one before nor the whole marked one");
  for (const auto& [name, before] : setup_.files)
    checkProfile(name, outcome.files[name], before, (*whole_)[name], outcome.problems);
  checkSpoolFolder(home_.path() + "/spool", outcome.problems);
  checkNoTemporaries(home_.windowsDir(), outcome.problems);
  // Temporaries are looked for both in the Windows folder and at the prefix root.
  checkNoTemporaries(home_.path(), outcome.problems);
}

}  // namespace sweeps
