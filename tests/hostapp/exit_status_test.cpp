// The one rule from what a command saw to its exit status, and the table
// `orvanta --help` prints: every status has its row, and a wrapper can tell
// "delivered" (0, 3, 4, 5) from "not delivered" (1, 2).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

#include "hostapp/exit_status.h"

namespace hostapp::test {
namespace {

// Checks exitStatusOf against a table of CommandOutcome flag sets, and checks the help's
// exit-status table for completeness and against the README. The rows fix the ranking. Without
// done, scriptMismatch gives Usage and every other tested flag gives NothingDone. With done,
// pluginFailure gives Partial even alongside scriptMismatch, and scriptMismatch outranks
// settingsNotSaved.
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

// Each status from 0 to SettingsNotSaved must start one row. The second find begins one past the
// first hit, so a repeated row is caught. No row 6 may appear.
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

// The README's table is the help's, row for row: each status's meaning there
// starts with the help's words (its line breaks joined), and only adds
// detail after them.
TEST(ExitStatus, TheReadmeTableSaysWhatHelpSays) {
  std::ostringstream out;
  printExitStatuses(out);
  std::map<std::string, std::string> help;
  std::istringstream lines(out.str());
  std::string status;
  for (std::string line; std::getline(lines, line);) {
    // A line starting with seven spaces continues the current status's meaning, joined with one
    // space. A line with a digit at index 2 starts a new status. Any other line ends the current
    // status.
    if (line.rfind("       ", 0) == 0 && !status.empty()) {
      help[status] += ' ' + line.substr(line.find_first_not_of(' '));
    } else if (line.size() > 2 && std::isdigit(static_cast<unsigned char>(line[2])) != 0) {
      // The number runs from index 2 to the next space; for "  3  text" status is "3" and the
      // meaning starts at "text".
      status = line.substr(2, line.find(' ', 2) - 2);
      help[status] = line.substr(line.find_first_not_of(' ', 2 + status.size()));
    } else {
      status.clear();
    }
  }
  // The help must yield seven status entries.
  ASSERT_EQ(help.size(), 7u) << out.str();
  std::map<std::string, std::string> readme;
  std::ifstream file(ORVANTA_SOURCE_DIR "/README.md");
  for (std::string line; std::getline(file, line);) {
    // Only README lines of the form "| N | meaning" with a digit right after "| " are read.
    if (line.rfind("| ", 0) != 0 || line.size() < 3 || std::isdigit(static_cast<unsigned char>(line[2])) == 0) continue;
    const size_t bar = line.find(" | ", 2);
    if (bar == std::string::npos) continue;
    std::string meaning = line.substr(bar + 3);
    // Backticks are dropped, so Markdown code spans compare equal to the help's plain text.
    meaning.erase(std::remove(meaning.begin(), meaning.end(), '`'), meaning.end());
    readme.emplace(line.substr(2, bar - 2), meaning);
  }
  for (const auto& [number, meaning] : help) {
    SCOPED_TRACE(number);
    ASSERT_EQ(readme.count(number), 1u);
    // A prefix comparison: the README may add words after the help's meaning but must not change
    // it.
    EXPECT_EQ(readme[number].substr(0, meaning.size()), meaning);
  }
}

}  // namespace
}  // namespace hostapp::test
