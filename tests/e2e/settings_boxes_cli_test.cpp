// `orvanta settings` from a script: every message box the settings dialog
// raises waits for the script's `message` line, as the dialog waits for its
// actions; a script without one is told which box lacks it. A refused OK or
// "Output to Plotter..." is thus never passed over unseen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "hostapp/exit_status.h"
#include "tests/e2e/cli_fixture.h"
#include "tests/support/file_override.h"

namespace e2e {
namespace {

using hostapp::ExitStatus;

const std::string kStickers = std::string(ORVANTA_SOURCE_DIR) + "/examples/stickers_inkscape.svg";
const std::string kQueue = "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n";
// What a press of "Output to Plotter..." tells first, as plot does, on a drawing with one text.
const std::string kTextNote =
    "orvanta: note: 1 text is not cut: convert text to paths (outlines) in the drawing program to cut it\n";
const std::string kTooLarge = "Too Large. Please re-specify the Matrix Copy Valid Area.";
const std::string kAutoCorrect =
    "\"Auto-Correct\" is selected, but the distance between the registration marks cannot be determined. Please use "
    "the \"Size Specified\" function to manually set the correction values.";

class SettingsBoxes : public CliTest {
 protected:
  // The script without its `message` lines.
  static std::string withoutAnswers(const std::string& script) {
    std::istringstream lines(script);
    std::string kept, line;
    while (std::getline(lines, line))
      if (line.find("message ") == std::string::npos) kept += line + "\n";
    return kept;
  }
};

TEST_F(SettingsBoxes, EveryMessageBoxWaitsForTheScriptsAnswer) {
  const std::string textOnly = write("text.svg",
                                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                                     "<text x=\"10\" y=\"50\">no path</text></svg>\n");
  const std::string dialog = "dialog \"MIROLANT ZRV318 IDD_ORVANTA\"\n";
  const std::string matrixCopies = "[Option]\r\nMatrixCopy=1\r\nNum_Copy_X=20\r\n" + kQueue;
  struct Row {
    const char* name;
    std::string document;
    std::string settings;  // below the settings file's header
    std::string script;
    ExitStatus status;
    std::string err;       // stderr, whole
    std::string firstBox;  // the text of the first box, which the script without answers leaves unanswered
  };
  const Row rows[] = {
      {"a drawing without paths, Output to Plotter", textOnly, kQueue,
       dialog + "  click \"Output to Plotter...\"\n  message ok \"No output objects found.\"\n  click Cancel\n",
       ExitStatus::NothingDone, kTextNote + "orvanta: No output objects found.\n", "No output objects found."},
      {"a pitch above the inch range, OK in the media settings", kStickers, kQueue + "ScaleUnit=1\r\n",
       dialog + "  click \"Edit List...\"\n  click Cancel\n"
           "dialog \"MIROLANT ZRV318 IDD_OP_MEDIALIST\"\n  click 3011\n  click 1\n"
           "dialog \"MIROLANT ZRV318 IDD_OP_MEDIA_SETTING\"\n  click 3112\n  type 2124 3.94\n  click OK\n"
           "  message ok \"The Pitch Size range is 0~3.93.\"\n  type 2124 3.93\n  type 3101 Paper\n  click OK\n",
       ExitStatus::Done, "", "The Pitch Size range is 0~3.93."},
      // The preview of the opening dialog already tells; OK tells again and
      // shows the Options page, where the copies are set.
      {"matrix copies that do not fit, OK", kStickers, matrixCopies,
       dialog + "  message ok \"Too Large\"\n  click OK\n  message ok \"Too Large\"\n  click Cancel\n",
       ExitStatus::Done, "", kTooLarge},
      {"matrix copies that do not fit, Output to Plotter", kStickers, matrixCopies,
       dialog + "  message ok \"Too Large\"\n  click \"Output to Plotter...\"\n  message ok \"Too Large\"\n"
                "  click Cancel\n",
       ExitStatus::NothingDone, kTextNote + "orvanta: " + kTooLarge + "\n", kTooLarge},
      {"marks: blocks 9 mm apart, OK", kStickers,
       "[Kelvo]\r\nKelvo_use=1\r\nKelvo_hosei=0\r\nKelvo_hairetu=1\r\nKelvo_block=1\r\n" + kQueue,
       dialog + "  list-click 2002 3\n  type 2419 9\n  click OK\n  message ok \"Distance between Blocks\"\n"
                "  click Cancel\n",
       ExitStatus::Done, "", "The \"Distance between Blocks\" range is 10 to 300 mm."},
      {"marks: auto-correct without a marks record, Output to Plotter", kStickers,
       "[Kelvo]\r\nKelvo_use=1\r\n" + kQueue,
       dialog + "  click \"Output to Plotter...\"\n  message ok \"Auto-Correct\"\n  click Cancel\n",
       ExitStatus::NothingDone, kTextNote + "orvanta: " + kAutoCorrect + "\n", kAutoCorrect},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    settings(row.settings);
    const Outcome answered = orvanta({"settings", row.document, "--script", write("answered.txt", row.script)});
    EXPECT_EQ(answered.status, hostapp::toInt(row.status)) << answered.err;
    EXPECT_EQ(answered.err, row.err) << "every answer was used";
    EXPECT_EQ(answered.out, "");

    settings(row.settings);
    const Outcome unanswered =
        orvanta({"settings", row.document, "--script", write("unanswered.txt", withoutAnswers(row.script))});
    EXPECT_EQ(unanswered.status, hostapp::toInt(ExitStatus::Usage)) << unanswered.err;
    EXPECT_NE(unanswered.err.find("message box \"" + row.firstBox +
                                  "\": the script has no answer left for it (add message ok)\n"),
              std::string::npos)
        << unanswered.err;
  }
}

// Without a document the plug-in reports that none is open: the command
// says so and fails, whoever answers the report.
TEST_F(SettingsBoxes, WithoutADocumentTheReportIsToldAndNothingIsDone) {
  const std::string noDocument = "orvanta: No document is open. Open a document, then try again.\n";
  const struct {
    const char* name;
    std::vector<std::string> args;
    ExitStatus status;
    std::string err;
  } rows[] = {
      {"nobody at a terminal", {"settings"}, ExitStatus::NothingDone, noDocument},
      {"a script that answers it", {"settings", "--script", write("ok.txt", "dialog \"Error Dialog\"\n  click OK\n")},
       ExitStatus::NothingDone, noDocument},
      {"a script that does not", {"settings", "--script", write("none.txt", "")}, ExitStatus::Usage,
       "orvanta: dialog \"Error Dialog\": no script for this dialog\n" + noDocument},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.args.size() == 1 && isatty(STDIN_FILENO)) continue;  // the terminal would be asked
    const Outcome run = orvanta(row.args);
    EXPECT_EQ(run.status, hostapp::toInt(row.status)) << run.err;
    EXPECT_EQ(run.err, row.err);
  }
}

// A saved-settings or condition file is written beside the chosen one first;
// when that fails, stderr names the file the user chose, not the one beside,
// and why, once; nothing is left half-made anywhere, and the status tells
// what was done. A name alone is the file in the current folder.
TEST_F(SettingsBoxes, AFailedSaveNamesTheFileTheUserChose) {
  const std::string folder = home_.path() + "/locked";
  std::filesystem::create_directories(folder);
  const std::string gone = home_.path() + "/gone";
  const std::string dialog = "dialog \"MIROLANT ZRV318 IDD_ORVANTA\"\n";
  auto saveAs = [&](const std::string& answer) {
    return dialog + "  list-click 2002 2\n  click \"Save / Load ...\"\n  click Cancel\n"
                    "dialog \"MIROLANT ZRV318 IDD_REGISTER\"\n  click \"Save As...\"\n  click Close\n"
                    "file " + answer + "\nmessage ok\n";
  };
  const std::string locked = winstub::toWindowsPath(folder + "/cut.kxw") + " (" + folder + "/cut.kxw)";
  const std::string saveFailed = "orvanta: Failed to save the settings.\n";
  const struct {
    const char* name;
    std::string settings, script;
    std::string cwd;  // the current folder the command runs in; "" for the test's own
    std::string err;  // stderr, whole; or the one line about the file
    ExitStatus status;
  } rows[] = {
      {"Save As", kQueue, saveAs(winstub::toWindowsPath(folder + "/cut.kxw")), "",
       "orvanta: TarvixILCS2: note: " + locked + " could not be saved: Access is denied.\n" + saveFailed,
       ExitStatus::NothingDone},
      {"Save As, a name alone", kQueue, saveAs("cut.kxw"), folder,
       "orvanta: TarvixILCS2: note: " + locked + " could not be saved: Access is denied.\n" + saveFailed,
       ExitStatus::NothingDone},
      {"Save As into a folder that does not exist", kQueue, saveAs(gone + "/cut.kxw"), "",
       "orvanta: TarvixILCS2: note: " + winstub::toWindowsPath(gone + "/cut.kxw") +
           " could not be saved: The system cannot find the path specified.\n" + saveFailed,
       ExitStatus::NothingDone},
      {"a new condition", kQueue + "MediaDir=" + winstub::toWindowsPath(folder) + "\r\n",
       dialog + "  click \"Edit List...\"\n  click Cancel\n"
                "dialog \"MIROLANT ZRV318 IDD_OP_MEDIALIST\"\n  click 3011\n  click 1\n"
                "dialog \"MIROLANT ZRV318 IDD_OP_MEDIA_SETTING\"\n  type 3101 Paper\n  click OK\n  message ok\n",
       "", "orvanta: TarvixILCS2: note: " + winstub::toWindowsPath(folder + "/Paper.kxf") + " (" + folder +
               "/Paper.kxf) could not be written: Access is denied.\n",
       ExitStatus::SettingsNotSaved},
  };
  const std::filesystem::path testsFolder = std::filesystem::current_path();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    settings(row.settings);
    const std::string script = write("save.txt", row.script);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    Outcome run;
    {
      WithoutFileOverride asAUser;
      if (!row.cwd.empty()) std::filesystem::current_path(row.cwd);
      run = orvanta({"settings", kStickers, "--script", script});
      std::filesystem::current_path(testsFolder);
    }
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_EQ(run.status, hostapp::toInt(row.status)) << run.err;
    if (row.err.ends_with(saveFailed)) {
      EXPECT_EQ(run.err, row.err);
    } else {
      EXPECT_NE(run.err.find(row.err), std::string::npos) << run.err;
      EXPECT_EQ(run.err.find("could not be"), run.err.rfind("could not be")) << "told once:\n" << run.err;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_.path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name.find('~') == std::string::npos && !name.ends_with(".new")) << entry.path() << " left";
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_FALSE(std::filesystem::exists(gone));
  }
}

}  // namespace
}  // namespace e2e
