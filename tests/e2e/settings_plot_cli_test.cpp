// "Output to Plotter..." of `orvanta settings` tells what `orvanta plot`
// tells: before each press's plot the same notes, from the values the dialog
// shows at that moment (not the file's), and each job's line as soon as the
// job is delivered, while the dialog is still open, so that an interrupt
// after it loses nothing already sent.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "hostapp/cli.h"
#include "hostapp/exit_status.h"
#include "platform/win/machine.h"
#include "tests/e2e/cli_fixture.h"
#include "tests/support/file_bytes.h"

namespace e2e {
namespace {

using hostapp::ExitStatus;

const std::string kQueue = "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n";
// Host order, first on top: "Old" (hidden), "Print" (text only), "Cut".
const std::string kDrawing =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
    "width=\"200mm\" height=\"200mm\" viewBox=\"0 0 200 200\">"
    "<g inkscape:groupmode=\"layer\" inkscape:label=\"Cut\"><rect x=\"10\" y=\"10\" width=\"144\" height=\"148\" "
    "fill=\"none\" stroke=\"black\"/></g>"
    "<g inkscape:groupmode=\"layer\" inkscape:label=\"Print\"><text x=\"20\" y=\"20\">printed</text></g>"
    "<g inkscape:groupmode=\"layer\" inkscape:label=\"Old\" style=\"display:none\"><circle cx=\"50\" cy=\"50\" "
    "r=\"3\" fill=\"none\" stroke=\"black\"/></g></svg>\n";
const std::string kDialog = "dialog \"MIROLANT ZRV318 IDD_ORVANTA\"\n";
const std::string kPress = "  click \"Output to Plotter...\"\n";

using SettingsPlot = CliTest;

// Three presses: as the file has it; with hidden layers cut, a valid area
// of 100 mm and the finest step typed in; by layer with "Print" left out,
// from a page where the layer list is out of view. Stdout and stderr go
// into one stream, so each job's line is seen before the next press's
// notes: it was told while the dialog was open.
TEST_F(SettingsPlot, EachPressTellsThePlotsNotesAndItsJobLineAsPlotDoes) {
  const std::string drawing = write("layers.svg", kDrawing);
  settings(kQueue);
  const Outcome plot = orvanta({"plot", drawing, "--yes"});
  ASSERT_EQ(plot.status, 0) << plot.err;
  const std::string textNote =
      "orvanta: note: 1 text is not cut: convert text to paths (outlines) in the drawing program to cut it\n";
  ASSERT_EQ(plot.err, textNote +
                          "orvanta: note: 1 hidden layer is not cut (\"Old\"): show it in the drawing program, or "
                          "set NotDisableLayer=1 in [Option] of the settings file\n");

  const std::string script = write(
      "settings.txt", kDialog + kPress +
                          "  list-click 2002 1\n  check 2213 on\n  type 2010 100\n  commit 2010\n"
                          "  list-click 2002 2\n  choose 2304 3\n" + kPress +
                          "  list-click 2002 0\n  choose 2102 1\n  list-click 2109 1\n  list-click 2002 1\n" + kPress +
                          "  click Cancel\n");
  std::ostringstream both;
  winstub::clearSpooledJobs();
  const int status =
      hostapp::runCommandLine({"settings", drawing, "--script", script, "--yes", "--plugins", pluginDir()}, both, both);
  EXPECT_EQ(status, hostapp::toInt(ExitStatus::Done)) << both.str();
  const std::vector<winstub::SpooledJob> jobs = winstub::spooledJobs();
  ASSERT_EQ(jobs.size(), 3u) << both.str();
  const std::string first = jobLine(jobs[0], "1 path, 144.1 x 148.1 mm");
  EXPECT_EQ(first.substr(first.find(" (")), plot.out.substr(plot.out.find(" (")))
      << "the first press sends what plot sends";
  const std::string oversize =
      "orvanta: note: the plot of 144.0 x 148.0 mm exceeds the valid area of 100.0 x 600.0 mm and is cut only "
      "where it lies inside: turn tiling on (Tile=1 in [Base] of the settings file) or scale it to fit (Scale=69 "
      "or less)\n";
  EXPECT_EQ(both.str(), plot.err + first + textNote + jobLine(jobs[1], "2 paths, 144.0 x 148.0 mm") + oversize +
                            jobLine(jobs[2], "2 paths, 144.0 x 148.0 mm") + oversize);
}

// Ctrl-C at each moment around the job's hand-over, in a child with stdout
// and stderr in files: once the job is delivered its line is on stdout
// already (a buffered line would be lost at the handler's exit); before,
// there is none.
TEST_F(SettingsPlot, AnInterruptAfterTheJobWentOutFindsItsLineSaid) {
  const std::string drawing = write("layers.svg", kDrawing);
  const std::string script = write("settings.txt", kDialog + kPress + "  click Cancel\n");
  settings(kQueue);
  const Outcome plain = orvanta({"settings", drawing, "--script", script, "--yes"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::vector<winstub::SpooledJob> jobs = winstub::spooledJobs();
  ASSERT_EQ(jobs.size(), 1u);
  const std::string outPath = home_.path() + "/out.txt", errPath = home_.path() + "/err.txt";
  bool sawBefore = false, sawAfter = false;
  // Each write of the job is a moment; then the job whole, then its hand-over.
  const int handOver = static_cast<int>(jobs[0].writes.size()) + 2;
  for (int n = handOver - 1; n <= handOver; ++n) {
    SCOPED_TRACE("interrupt at moment " + std::to_string(n));
    settings(kQueue);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::freopen(outPath.c_str(), "w", stdout);
      std::freopen(errPath.c_str(), "w", stderr);
      winstub::failAfter("Interrupt", n, false);
      _exit(hostapp::runCommandLine({"settings", drawing, "--script", script, "--yes", "--plugins", pluginDir()},
                                    std::cout, std::cerr));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const std::string out = fileBytes(outPath), err = fileBytes(errPath);
    if (err.find("orvanta: 1 job was delivered whole before the interrupt") != std::string::npos) {
      sawAfter = true;
      EXPECT_EQ(WEXITSTATUS(status), hostapp::toInt(ExitStatus::Partial)) << err;
      ASSERT_NE(out.find(" ("), std::string::npos) << "no line for the job delivered:\n" << err;
      EXPECT_EQ(out.substr(out.find(" (")), plain.out.substr(plain.out.find(" (")));
    } else {
      sawBefore = true;
      EXPECT_EQ(WEXITSTATUS(status), 130) << err;
      EXPECT_EQ(out, "");
    }
  }
  EXPECT_TRUE(sawBefore && sawAfter) << "moments before and after the hand-over";
}

}  // namespace
}  // namespace e2e
