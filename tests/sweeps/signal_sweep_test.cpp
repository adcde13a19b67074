// A signal at every moment of a plot in turn: in a child process, the N-th
// moment the stand-in offers (each write of the job, the job whole, the
// pieces a socket took and its shut-down, the hand-over, each settings
// write of the shut-down) raises SIGINT or SIGTERM, for N = 1, 2, ... until
// the plot runs to its end. At every N the program must end by its own
// handler, and its status and stderr must match what the plotter received:
// 130 and "interrupted" when nothing reached it, a delivered job said to be
// delivered (3, or 5 during shut-down), a job cut off with its byte count.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "hostapp/cli.h"
#include "platform/win/machine.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/file_bytes.h"
#include "tests/support/plotter_peers.h"

namespace sweeps {
namespace {

namespace fs = std::filesystem;

struct Ending {
  int status = -1;  // the exit status; -1 when the child died by a signal
  std::string err;
};

class SignalSweep : public e2e::E2ETest {
 protected:
  std::string document() const {
    const std::string path = home_.path() + "/three.svg";
    writeFile(path,
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">"
              "<line x1=\"10\" y1=\"10\" x2=\"10\" y2=\"90\" stroke=\"#000\"/>"
              "<line x1=\"30\" y1=\"10\" x2=\"30\" y2=\"90\" stroke=\"#000\"/>"
              "<line x1=\"50\" y1=\"10\" x2=\"50\" y2=\"90\" stroke=\"#000\"/></svg>\n");
    return path;
  }
  // `orvanta plot` in a child with the site armed at its n-th call (0: not armed).
  Ending plotIn(const std::string& svg, const char* site, int n) const {
    const std::string errPath = home_.path() + "/stderr.txt";
    pid_t child = fork();
    if (child == 0) {
      std::freopen(errPath.c_str(), "w", stderr);
      if (n > 0) winstub::failAfter(site, n, false);
      std::ostringstream out;
      _exit(hostapp::runCommandLine({"plot", svg, "--yes", "--plugins", e2e::pluginDir()}, out, std::cerr));
    }
    Ending ending;
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return ending;
    if (WIFEXITED(status)) ending.status = WEXITSTATUS(status);
    ending.err = fileBytes(errPath);
    return ending;
  }
  // The settings as a plot leaves them, less two keys, so that each run's
  // shut-down writes something.
  void settleSettings(const std::string& svg, const std::string& port) {
    writeFile(home_.path() + "/printers.ini",
              "[Plotter Q]\nDescription=MIROLANT Q\nDriver=MIROLANT ZRV318\nPort=" + port + "\nTimeout=1\n");
    ASSERT_EQ(plotIn(svg, "", 0).status, 0);
    std::string text = fileBytes(windowsFile("TarvixILCS2.ini"));
    for (const char* key : {"Scale=", "Rotate="}) {
      const size_t at = text.find(std::string("\r\n") + key);
      ASSERT_NE(at, std::string::npos) << key;
      text.erase(at, text.find("\r\n", at + 2) - at);
    }
    settings_ = text;
  }
  void restoreSettings() const { writeFile(windowsFile("TarvixILCS2.ini"), settings_); }
  std::string settings_;
};

TEST_F(SignalSweep, StatusAndMessageAlwaysMatchWhatThePlotterReceived) {
  const std::string svg = document();
  struct Row {
    const char* name;
    const char* site;  // "Interrupt" raises SIGINT, "Terminate" SIGTERM
    bool socket;       // a network plotter; else the spool folder
  };
  const Row rows[] = {{"Ctrl-C, network plotter", "Interrupt", true}, {"SIGTERM, spool folder", "Terminate", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove_all(home_.path() + "/spool");
    std::string whole;  // the job as a plot without a signal sends it
    {
      Listener plotter;
      plotter.accept();
      settleSettings(svg, row.socket ? "socket://127.0.0.1:" + std::to_string(plotter.port()) : "spool:");
      whole = row.socket ? plotter.received() : fileBytes(home_.path() + "/spool/job-000001.prn");
      ASSERT_FALSE(whole.empty());
    }
    bool sawShutDown = false, sawDelivered = false, sawNothing = false;
    for (int n = 1; n < 200; ++n) {
      SCOPED_TRACE("signal at moment " + std::to_string(n));
      restoreSettings();
      fs::remove_all(home_.path() + "/spool");
      Listener plotter;
      if (row.socket) plotter.accept();
      if (row.socket)
        writeFile(home_.path() + "/printers.ini", "[Plotter Q]\nDescription=MIROLANT Q\nDriver=MIROLANT ZRV318\n"
                                                  "Port=socket://127.0.0.1:" + std::to_string(plotter.port()) +
                                                  "\nTimeout=1\n");
      const Ending ending = plotIn(svg, row.site, n);
      plotter.release();
      std::string received = row.socket ? plotter.received() : "";
      if (!row.socket && fs::exists(home_.path() + "/spool/job-000001.meta"))
        received = fileBytes(home_.path() + "/spool/job-000001.prn");
      if (ending.status == 0) {
        EXPECT_EQ(received, whole) << "the signal's moments ran out: a plot to its end";
        EXPECT_TRUE(sawShutDown && sawDelivered && sawNothing) << "moments before, after and at shut-down";
        break;
      }
      ASSERT_NE(ending.status, -1) << "killed by the signal's default action";
      EXPECT_EQ(ending.err.rfind("orvanta: interrupted", 0), 0u) << ending.err;
      const bool shutDown = ending.err.find(" during shut-down") != std::string::npos;
      sawShutDown = sawShutDown || shutDown;
      if (received.empty()) {
        sawNothing = true;
        EXPECT_EQ(ending.status, 130) << ending.err;
        EXPECT_EQ(ending.err.find("delivered"), std::string::npos) << ending.err;
      } else if (received == whole) {
        sawDelivered = true;
        EXPECT_EQ(ending.status, shutDown ? 5 : 3) << ending.err;
        EXPECT_NE(ending.err.find("orvanta: 1 job was delivered whole before the interrupt"), std::string::npos)
            << ending.err;
      } else {
        EXPECT_TRUE(row.socket) << "a spool folder's job is whole or absent";
        EXPECT_EQ(ending.status, 3) << ending.err;
        EXPECT_NE(ending.err.find(" bytes, the rest was dropped: part of the job may have been cut"), std::string::npos)
            << ending.err;
      }
    }
  }
}

}  // namespace
}  // namespace sweeps
