// `orvanta` played by a person at a terminal: the program runs in a
// pseudo-terminal, reads each line typed and shows the dialog as the person
// sees it. A typo is answered and the dialog goes on; names match in any
// case; a list's rows show what the plug-in paints in them; the plot's
// question takes y.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/support/temp_home.h"

namespace e2e {
namespace {

const std::string kStickers = std::string(ORVANTA_SOURCE_DIR) + "/examples/stickers_inkscape.svg";
// What a press of "Output to Plotter..." tells first, as plot does, on a drawing with one text.
const std::string kTextNote =
    "orvanta: note: 1 text is not cut: convert text to paths (outlines) in the drawing program to cut it\n";

// One orvanta process on a pseudo-terminal of its own: everything it writes
// (stdout and stderr) is read back in order. It runs in `folder` when one
// is given, as a person's shell would be there.
class Terminal {
 public:
  Terminal(const std::string& home, std::vector<std::string> args, const std::string& folder = "") {
    // Made before the fork: the child only calls what is safe there.
    args.insert(args.begin(), ORVANTA_BIN);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::string homeVariable = "ORVANTA_HOME=" + home, pluginVariable = "ORVANTA_PLUGIN_DIR=" + pluginDir();
    struct termios mode {};
    cfmakeraw(&mode);  // no echo of what is typed, no "\r" added to the program's line ends
    pid_ = forkpty(&master_, nullptr, &mode, nullptr);
    if (pid_ == 0) {
      if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
      putenv(homeVariable.data());
      putenv(pluginVariable.data());
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~Terminal() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool started() const { return pid_ > 0; }
  // Reads until the output since the last expectation holds `text`; what was
  // read up to and including it is answered. A guard against a hang, not a
  // measure: the program answers in well under a second.
  std::string expect(const std::string& text) {
    for (;;) {
      const size_t found = output_.find(text, mark_);
      if (found != std::string::npos) {
        std::string seen = output_.substr(mark_, found + text.size() - mark_);
        mark_ = found + text.size();
        return seen;
      }
      if (!readSome()) {
        ADD_FAILURE() << "no \"" << text << "\" in:\n" << output_.substr(mark_);
        return output_.substr(mark_);
      }
    }
  }
  void type(const std::string& line) {
    const std::string typed = line + "\n";
    EXPECT_EQ(write(master_, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  }
  // The exit status once the program has ended, with what it wrote last.
  int finish(std::string* rest) {
    while (readSome()) {
    }
    *rest = output_.substr(mark_);
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
  }

 private:
  // False at the end of the output (the program closed the terminal) or
  // after a minute without a byte.
  bool readSome() {
    struct pollfd ready {master_, POLLIN, 0};
    if (poll(&ready, 1, 60000) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;  // EIO once the program has gone
    output_.append(buffer, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  int status_ = -1;
  std::string output_;
  size_t mark_ = 0;
};

TEST(AtTheTerminal, ATypoIsAnsweredAndTheDialogGoesOn) {
  TempHome home;
  Terminal t(home.path(), {"settings", kStickers});
  ASSERT_TRUE(t.started());
  const std::string opened = t.expect("action> ");
  EXPECT_NE(opened.find("dialog \"MIROLANT ZRV318 IDD_ORVANTA\": Orvanta\n"), std::string::npos) << opened;
  EXPECT_NE(opened.find("  2002  list:\n      * 0  Output Settings\n        1  Options\n"), std::string::npos)
      << opened;
  EXPECT_EQ(opened.find("Layer Name"), std::string::npos) << "the layer list is hidden on this page:\n" << opened;

  t.type("click Okay");
  EXPECT_EQ(t.expect("action> "), "  click \"Okay\": the dialog has no item with the text \"Okay\"; nothing was done\n"
                                   "action> ");
  // A popup's entry and an item in lower case; the layer list appears with
  // the rows the plug-in paints: output, layer, condition.
  t.type("choose \"output selection\" 0");
  EXPECT_NE(t.expect("action> ").find("is a static text"), std::string::npos);
  t.type("choose 2102 \"select by layer\"");
  const std::string byLayer = t.expect("action> ");
  EXPECT_NE(byLayer.find("  2102  popup: Select by Layer  [All | Select by Layer | Select by Color]\n"),
            std::string::npos)
      << byLayer;
  EXPECT_NE(byLayer.find("  2109  list:\n        0  Yes  CutContour  * (Default)\n        1  Yes  Print  * "
                         "(Default)\n"),
            std::string::npos)
      << byLayer;
  EXPECT_EQ(byLayer.find("2002"), std::string::npos) << "only what changed:\n" << byLayer;

  // A click on a row switches its layer's output, and the row shows it.
  t.type("list-click 2109 1");
  EXPECT_EQ(t.expect("action> "),
            "  2109  list:\n        0  Yes  CutContour  * (Default)\n      * 1  No  Print  * (Default)\naction> ");
  t.type("cancel");
  std::string rest;
  EXPECT_EQ(t.finish(&rest), 0) << rest;
  EXPECT_EQ(rest, "") << "Cancel ends the dialog and the command quietly";
}

// Every message box of the settings dialog is shown as it is raised and
// waits for the person, before the dialog goes on: a plot that finds nothing
// to cut, a media pitch above the inch range, matrix copies that do not fit
// (the dialog opens on the Options page, where they are set).
TEST(AtTheTerminal, MessageBoxesAreShownAndAnswered) {
  TempHome home;
  std::filesystem::create_directories(home.windowsDir());
  std::ofstream(home.windowsDir() + "/TarvixILCS2.ini", std::ios::binary)
      << "[Generic]\r\nProduct=ZRV318 Mirolant Orvanta\r\nType=GlobalSettings\r\nVersion=001\r\n"
         "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\nScaleUnit=1\r\n";
  const std::string textOnly = home.path() + "/text.svg";
  std::ofstream(textOnly) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                             "<text x=\"10\" y=\"50\">no path</text></svg>\n";
  {
    Terminal t(home.path(), {"settings", textOnly});
    ASSERT_TRUE(t.started());
    t.expect("action> ");
    t.type("\"Output to Plotter...\"");
    EXPECT_EQ(t.expect("ok> "), kTextNote + "message box \"Orvanta\": No output objects found.\nok> ");
    t.type("ok");
    t.expect("action> ");
    // The media settings in inch: 3.94 is above the range the box names.
    t.type("click \"Edit List...\"");
    t.expect("action> ");
    t.type("click 3011");
    t.expect("action> ");
    t.type("click 3112");
    t.expect("action> ");
    t.type("type 2124 3.94");
    t.expect("action> ");
    t.type("ok");
    EXPECT_EQ(t.expect("ok> "), "message box \"Orvanta\": The Pitch Size range is 0~3.93.\nok> ");
    t.type("nope");
    EXPECT_EQ(t.expect("ok> "), "  not one of the buttons\nok> ");
    t.type("ok");
    t.expect("action> ");
    t.type("cancel");
    t.expect("action> ");
    t.type("close");
    t.expect("action> ");
    t.type("cancel");
    std::string rest;
    EXPECT_EQ(t.finish(&rest), 1) << rest;
    EXPECT_EQ(rest, "orvanta: No output objects found.\n");
  }
  std::ofstream(home.windowsDir() + "/TarvixILCS2.ini", std::ios::binary)
      << "[Generic]\r\nProduct=ZRV318 Mirolant Orvanta\r\nType=GlobalSettings\r\nVersion=001\r\n"
         "[Option]\r\nMatrixCopy=1\r\nNum_Copy_X=20\r\n[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n";
  Terminal t(home.path(), {"settings", kStickers});
  ASSERT_TRUE(t.started());
  const std::string tooLarge = "message box \"Orvanta\": Too Large. Please re-specify the Matrix Copy Valid Area.\n";
  EXPECT_EQ(t.expect("ok> "), tooLarge + "ok> ") << "the preview of the opening dialog tells before it is shown";
  t.type("ok");
  const std::string opened = t.expect("action> ");
  EXPECT_NE(opened.find("  2002  list:\n        0  Output Settings\n      * 1  Options\n"), std::string::npos)
      << "the dialog opens on the Options page, where the copies are set:\n" << opened;
  t.type("ok");
  EXPECT_EQ(t.expect("ok> "), tooLarge + "ok> ");
  t.type("ok");
  t.expect("action> ");
  t.type("\"Output to Plotter...\"");
  EXPECT_EQ(t.expect("ok> "), kTextNote + tooLarge + "ok> ");
  t.type("ok");
  t.expect("action> ");
  t.type("cancel");
  std::string rest;
  EXPECT_EQ(t.finish(&rest), 1) << "the refused plot is the last word:\n" << rest;
  EXPECT_EQ(rest, "orvanta: Too Large. Please re-specify the Matrix Copy Valid Area.\n");
}

TEST(AtTheTerminal, ThePlotQuestionTakesY) {
  TempHome home;
  Terminal t(home.path(), {"plot", kStickers});
  ASSERT_TRUE(t.started());
  const std::string question = t.expect("y/n> ");
  EXPECT_NE(question.find("        Output to Plotter(spool:)\n  1137  [Yes]\n  1138  [No]\n"), std::string::npos)
      << question;
  EXPECT_EQ(question.find("Dummy"), std::string::npos) << "its hidden default is not shown:\n" << question;
  t.type("maybe");
  EXPECT_EQ(t.expect("y/n> "), "  unknown action \"maybe\" (help lists the actions)\ny/n> ");
  t.type("y");
  std::string rest;
  EXPECT_EQ(t.finish(&rest), 0) << rest;
  EXPECT_NE(rest.find("MIROLANT Cutting Plotter: " + home.path() + "/spool/job-000001.prn ("), std::string::npos)
      << rest;
}

// Without a document the plug-in's report is shown and waits; the command
// then says why nothing was done.
TEST(AtTheTerminal, SettingsWithoutADocumentShowsTheReportAndFails) {
  TempHome home;
  Terminal t(home.path(), {"settings"});
  ASSERT_TRUE(t.started());
  const std::string report = t.expect("action> ");
  EXPECT_NE(report.find("dialog \"Error Dialog\""), std::string::npos) << report;
  EXPECT_NE(report.find("No document is open."), std::string::npos) << report;
  t.type("ok");
  std::string rest;
  EXPECT_EQ(t.finish(&rest), 1) << rest;
  EXPECT_EQ(rest, "orvanta: No document is open. Open a document, then try again.\n");
}

// A text of several lines stands on as many lines as in the dialog, an
// edit's too: the marks dialog's distances between the standard points.
TEST(AtTheTerminal, TheMarksDialogShowsTheDistancesOnTwoLines) {
  TempHome home;
  Terminal t(home.path(), {"marks", std::string(ORVANTA_SOURCE_DIR) + "/examples/print_and_cut.svg", "--select",
                           "frame", "--out", home.path() + "/marked.svg"});
  ASSERT_TRUE(t.started());
  const std::string opened = t.expect("action> ");
  EXPECT_NE(opened.find("\n  1313  edit \"Left - Right(x): 150 mm\n"
                        "              Bottom - Top(y): 100 mm\"\n"),
            std::string::npos)
      << opened;
  t.type("cancel");
  std::string rest;
  EXPECT_EQ(t.finish(&rest), 1) << rest;
}

// Save As and Load answered with a name alone: the prompt says which folder
// it is taken in, the shell's current one; the file is saved there, nothing
// else is left anywhere, and loading it gives its settings back.
TEST(AtTheTerminal, ANameAloneIsSavedAndLoadedInTheCurrentFolder) {
  TempHome home;
  const std::string work = home.path() + "/work";
  std::filesystem::create_directories(work);
  std::filesystem::create_directories(home.windowsDir());
  const std::string settingsFile = home.windowsDir() + "/TarvixILCS2.ini";
  auto writeSettings = [&](const char* scale) {
    std::ofstream(settingsFile, std::ios::binary)
        << "[Generic]\r\nProduct=ZRV318 Mirolant Orvanta\r\nType=GlobalSettings\r\nVersion=001\r\n"
           "[Base]\r\nScale=" << scale << "\r\n[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n";
  };
  auto readFile = [](const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  // Plays the settings dialog to the Save / Load dialog's button and the
  // name alone, then closes both, the settings dialog by `last`.
  auto play = [&](const char* button, const char* last) {
    Terminal t(home.path(), {"settings", kStickers}, work);
    if (!t.started()) return std::string("not started");
    t.expect("action> ");
    for (const char* line : {"list-click 2002 2", "click \"Save / Load ...\""}) {
      t.type(line);
      t.expect("action> ");
    }
    t.type(std::string("click \"") + button + "\"");
    const std::string prompt = t.expect("path (empty to cancel)> ");
    t.type("mine.kxw");
    t.expect("action> ");
    t.type("close");
    t.expect("action> ");
    t.type(last);
    std::string rest;
    EXPECT_EQ(t.finish(&rest), 0) << rest;
    EXPECT_EQ(rest, "");
    return prompt;
  };

  writeSettings("150");
  const std::string prompt = play("Save As...", "cancel");
  EXPECT_NE(prompt.find("file to save \"Save Settings\" from "), std::string::npos) << prompt;
  EXPECT_NE(prompt.find("\n  a name alone or a relative path is taken in the current folder, " +
                        winstub::toWindowsPath(work) + "\n"),
            std::string::npos)
      << prompt;
  EXPECT_NE(readFile(work + "/mine.kxw").find("\r\nScale=150\r\n"), std::string::npos);
  std::vector<std::string> inWork, trials;
  for (const auto& entry : std::filesystem::directory_iterator(work)) inWork.push_back(entry.path().filename());
  EXPECT_EQ(inWork, std::vector<std::string>{"mine.kxw"});
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path()))
    if (entry.path().filename().string().find('~') != std::string::npos) trials.push_back(entry.path());
  EXPECT_EQ(trials, std::vector<std::string>{}) << "no trial file left anywhere";

  writeSettings("80");
  play("Load...", "ok");
  EXPECT_NE(readFile(settingsFile).find("\r\nScale=150\r\n"), std::string::npos) << readFile(settingsFile);
}

}  // namespace
}  // namespace e2e
