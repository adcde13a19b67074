// `orvanta plot` to plotters that fail: a connection that closes half way or
// is refused, a pipe whose reader leaves, a job the plug-in abandons, a
// Ctrl-C in the middle of the job, a settings file that cannot be saved. The
// plug-in's own message stays; the program adds the cause on stderr, exits 1
// and leaves no half job anywhere.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "hostapp/cli.h"
#include "platform/win/machine.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/plotter_peers.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const std::string kIncomplete =
    "The plotter did not receive the whole job. Check the plotter and its connection, then output again.";
const std::string kNoDriver = "A Mirolant Plotter Driver could not be found.";

class DeliveryTest : public E2ETest {
 protected:
  // A document of `lines` short vertical lines: a job of about 17 bytes a line.
  std::string document(int lines) const {
    std::string path = home_.path() + "/lines.svg";
    std::ofstream svg(path);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">\n";
    for (int i = 0; i < lines; ++i)
      svg << "<line x1=\"" << 10 + (i % 90) * 10 << "\" y1=\"" << 10 + i / 90 * 12 << "\" x2=\"" << 10 + (i % 90) * 10
          << "\" y2=\"" << 18 + i / 90 * 12 << "\" stroke=\"#000\"/>\n";
    svg << "</svg>\n";
    return path;
  }
  void plotterOn(const std::string& port) const {
    writeFile(home_.path() + "/printers.ini",
              "[Plotter Q]\nDescription=MIROLANT Q\nDriver=MIROLANT ZRV318\nPort=" + port + "\nTimeout=2\n");
  }
  int plot(const std::string& svg) {
    out_.str("");
    err_.str("");
    winstub::clearSpooledJobs();
    return hostapp::runCommandLine({"plot", svg, "--yes", "--plugins", pluginDir()}, out_, err_);
  }
  std::ostringstream out_, err_;
};

TEST_F(DeliveryTest, JobThatDoesNotArriveWholeIsReportedWithItsCause) {
  const std::string svg = document(300);
  const std::string fifo = home_.path() + "/plotter.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Row {
    const char* name;
    bool socket;
    size_t peerTakes;  // bytes the plotter takes before it goes
    std::string cause;
  };
  const Row rows[] = {
      {"connection closed half way", true, 2000,
       "EndDocPrinter failed: The specified network name is no longer available."},
      {"pipe whose reader leaves", false, 500, "EndDocPrinter failed: The pipe has been ended."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Listener plotter;
    std::unique_ptr<FifoReader> reader;
    std::string port = fifo;
    if (row.socket) {
      plotter.accept(row.peerTakes);
      port = "socket://127.0.0.1:" + std::to_string(plotter.port());
    } else {
      reader = std::make_unique<FifoReader>(fifo, row.peerTakes, 512, 0);
    }
    plotterOn(port);
    EXPECT_EQ(plot(svg), 1);
    const std::string err = err_.str();
    EXPECT_NE(err.find(kIncomplete), std::string::npos) << err << out_.str();
    EXPECT_NE(err.find("orvanta: Plotter Q (" + port + "): " + row.cause + "\n"), std::string::npos) << err;
    EXPECT_EQ(out_.str(), "");
    EXPECT_TRUE(winstub::spooledJobs().empty());
  }
}

TEST_F(DeliveryTest, JobThePluginAbandonsNeverReachesThePlotter) {
  Listener plotter;
  plotter.accept();
  plotterOn("socket://127.0.0.1:" + std::to_string(plotter.port()));
  winstub::failAfter("WritePrinter", 200, false);
  EXPECT_EQ(plot(document(300)), 1);
  EXPECT_NE(err_.str().find(kIncomplete), std::string::npos) << err_.str();
  EXPECT_EQ(plotter.received(), "");
}

TEST_F(DeliveryTest, PortThatCannotBeOpenedIsNamedWithTheSystemsReason) {
  Listener closed;
  const std::string refused = "socket://127.0.0.1:" + std::to_string(closed.port());
  closed.stop();
  writeFile(home_.path() + "/blocker", "a file where the spool folder should be");
  struct Row {
    const char* name;
    std::string port;
    std::string cause;
  };
  const Row rows[] = {
      {"connection refused", refused, "The remote computer refused the network connection."},
      {"spool folder that cannot be made", "spool:" + home_.path() + "/blocker/jobs",
       "The system cannot find the path specified."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    plotterOn(row.port);
    EXPECT_EQ(plot(document(3)), 1);
    const std::string err = err_.str();
    EXPECT_NE(err.find(kNoDriver), std::string::npos) << err;
    EXPECT_NE(err.find("orvanta: Plotter Q (" + row.port + "): StartDocPrinter failed: " + row.cause + "\n"),
              std::string::npos)
        << err;
  }
}

TEST_F(DeliveryTest, SettingsThatCannotBeSavedAtShutDownFailTheCommand) {
  const std::string svg = document(3);
  winstub::failAfter("ProfileWrite", 1, true);
  EXPECT_EQ(plot(svg), 5) << "the job went out; the settings did not";
  winstub::clearFailures();
  const std::string err = err_.str();
  EXPECT_NE(err.find("orvanta: the settings file " + home_.windowsDir() + "/TarvixILCS2.ini could not be saved: "
                     "The system cannot write to the specified device.\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(winstub::spooledJobs().size(), 1u) << "the job itself went out";
}

// Ctrl-C in the middle of the job, in a child process: it says so and ends
// with 130, and the spool folder holds no job file, whole or half.
TEST_F(DeliveryTest, InterruptedPlotLeavesNoJobFileAndSaysSo) {
  const std::string svg = document(300);
  const std::string errPath = home_.path() + "/stderr.txt";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::freopen(errPath.c_str(), "w", stderr);
    winstub::failAfter("Interrupt", 200, false);
    std::ostringstream out, err;
    hostapp::runCommandLine({"plot", svg, "--yes", "--plugins", pluginDir()}, out, err);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  std::ifstream text(errPath);
  std::stringstream said;
  said << text.rdbuf();
  EXPECT_EQ(said.str(), "orvanta: interrupted: the job being made was dropped, nothing of it was sent\n");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(home_.path() + "/spool"))
    if (entry.path().filename().string() != ".next-job") left.push_back(entry.path().filename().string());
  EXPECT_TRUE(left.empty()) << left.front();
}

}  // namespace
}  // namespace e2e
