// The one rule from what a command saw to its exit status, and the table
// `orvanta --help` prints: every status has its row, and a wrapper can tell
// "delivered" (0, 3, 4, 5) from "not delivered" (1, 2).
#include <gtest/gtest.h>

#include <sstream>

#include "hostapp/exit_status.h"

namespace hostapp::test {
namespace {

TEST(ExitStatus, TheMostTellingOutcomeDecides) {
  const struct {
    const char* name;
    CommandOutcome outcome;
    ExitStatus status;
  } rows[] = {
      {"done", {.done = true}, ExitStatus::Done},
      {"nothing done", {}, ExitStatus::NothingDone},
      {"nothing done, the plug-in said why", {.pluginFailure = true}, ExitStatus::NothingDone},
      {"the script did not fit, nothing done", {.scriptMismatch = true}, ExitStatus::Usage},
      {"nothing done outweighs the settings", {.settingsNotSaved = true}, ExitStatus::NothingDone},
      {"done, then a failure", {.done = true, .pluginFailure = true}, ExitStatus::Partial},
      {"done, then a failure and a script that did not fit",
       {.done = true, .pluginFailure = true, .scriptMismatch = true}, ExitStatus::Partial},
      {"done, the script did not fit", {.done = true, .scriptMismatch = true}, ExitStatus::ScriptMismatch},
      {"done, the script did not fit, settings not saved",
       {.done = true, .scriptMismatch = true, .settingsNotSaved = true}, ExitStatus::ScriptMismatch},
      {"done, settings not saved", {.done = true, .settingsNotSaved = true}, ExitStatus::SettingsNotSaved},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(exitStatusOf(row.outcome), row.status);
  }
}

TEST(ExitStatus, HelpListsEveryStatusOnce) {
  std::ostringstream out;
  printExitStatuses(out);
  const std::string text = out.str();
  for (int status = 0; status <= toInt(ExitStatus::SettingsNotSaved); ++status) {
    SCOPED_TRACE(status);
    const std::string row = "\n  " + std::to_string(status) + "  ";
    EXPECT_NE(text.find(row), std::string::npos) << text;
    EXPECT_EQ(text.find(row, text.find(row) + 1), std::string::npos) << text;
  }
  EXPECT_EQ(text.find("\n  6  "), std::string::npos);
}

}  // namespace
}  // namespace hostapp::test
