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
              "[Plotter Q]\nDescription=MIROLANT Q\nDriver=MIROLANT ZRV318\nPort=" + port + "\nTimeout=1\n");
  }
  int plot(const std::string& svg) {
    out_.str("");
    err_.str("");
    winstub::clearSpooledJobs();
    return hostapp::runCommandLine({"plot", svg, "--yes", "--plugins", pluginDir()}, out_, err_);
  }
  std::ostringstream out_, err_;
};

// What the plotter received decides the status and the words: a job it
// took whole (however slowly, whatever it did after) is done; a job cut off
// part way is partly delivered, with the bytes it may get, which it never
// exceeds, even when it reads on after the program gave up on it; the
// port's failure is said once, without the plug-in's echoes of it. Timeout
// is one second.
TEST_F(DeliveryTest, StatusAndMessageMatchWhatThePlotterReceived) {
  const std::string svg = document(6000);
  // Some 500 KB: more than the system takes into a socket's queue at once,
  // so a network plotter that stops half way stops the job half way.
  const std::string large = zigzags("zigzags.svg", 230, 200);
  const std::string fifo = home_.path() + "/plotter.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Row {
    const char* name;
    PeerPlan peer;     // a socket peer, unless fifoTakes is set
    size_t fifoTakes;  // a FIFO reader that leaves after this many bytes
    int status;
    std::string err;   // what stderr holds (for a cut-off job, after the byte counts)
    size_t fifoStallAfter = SIZE_MAX;  // the FIFO reader stops this long after so many bytes, then reads on
  };
  const std::string cut = ", the rest was dropped: part of the job may have been cut (";
  const std::string idle = cut + "the plotter took no data for as long as the queue's Timeout allows); ";
  const Row rows[] = {
      {"slow but steady for longer than Timeout", {.chunk = 2048, .pauseMs = 30}, 0, 0, ""},
      {"takes all and keeps the connection", {.keepsOpen = true}, 0, 0, ""},
      {"takes all and talks back", {.keepsOpen = true, .chatterMs = 50}, 0, 0, ""},
      {"leaves half way", {.takes = 2000}, 0, 3, cut + "the plotter closed or reset the connection); "},
      {"resets half way", {.takes = 2000, .resets = true}, 0, 3, cut + "the plotter closed or reset the connection); "},
      {"pipe whose reader leaves", {}, 1000, 3, cut + "the device's reader went away); "},
      {"pauses longer than Timeout, then reads on", {.stallAfter = 20000, .stallMs = 1300}, 0, 3, idle},
      {"pipe whose reader pauses longer than Timeout, then reads on", {}, SIZE_MAX, 3, idle, 20000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Listener plotter(4096);
    std::unique_ptr<FifoReader> reader;
    std::string port = fifo;
    if (row.fifoTakes != 0) {
      reader = std::make_unique<FifoReader>(fifo, row.fifoTakes, 500, 0, row.fifoStallAfter, 1300);
    } else {
      plotter.serve(row.peer);
      port = "socket://127.0.0.1:" + std::to_string(plotter.port());
    }
    plotterOn(port);
    EXPECT_EQ(plot(row.status != 0 && !reader ? large : svg), row.status) << err_.str();
    const bool stillHeld = plotter.holding();
    plotter.release();
    const size_t received = reader ? reader->received() : plotter.received().size();
    const std::string err = err_.str();
    if (row.status == 0) {
      EXPECT_EQ(err, "");
      EXPECT_NE(out_.str().find(port + " (" + std::to_string(received) + " bytes, "), std::string::npos) << out_.str();
      if (row.peer.keepsOpen) {
        EXPECT_TRUE(stillHeld) << "the plot ended only when the plotter let go";
      }
      continue;
    }
    EXPECT_EQ(out_.str(), "") << "no job line for a job that was cut off";
    const std::string prefix = "orvanta: queue \"Plotter Q\", port " + port + ": the plotter gets at most ";
    ASSERT_EQ(err.rfind(prefix, 0), 0u) << err;
    size_t taken = 0, total = 0;
    std::string digits;
    for (char c : err.substr(prefix.size(), err.find(" bytes") - prefix.size()))
      if (c != ',') digits += c;
    ASSERT_EQ(std::sscanf(digits.c_str(), "%zu of %zu", &taken, &total), 2) << err;
    EXPECT_GE(taken, received) << "the plotter got more than the program said";
    EXPECT_LT(taken, total);
    if (reader) {
      EXPECT_EQ(taken, received) << "a pipe counts what its reader read, and what it may still read";
    }
    EXPECT_NE(err.find(row.err), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "said once: " << err;
  }
}

TEST_F(DeliveryTest, JobThePluginAbandonsNeverReachesThePlotter) {
  Listener plotter;
  plotter.accept();
  plotterOn("socket://127.0.0.1:" + std::to_string(plotter.port()));
  winstub::failAfter("WritePrinter", 200, false);
  EXPECT_EQ(plot(document(300)), 1);
  EXPECT_NE(err_.str().find(": the job could not be spooled whole, nothing of it was sent: "), std::string::npos)
      << err_.str();
  EXPECT_EQ(err_.str().find(kIncomplete), std::string::npos) << "said once, by the port's line";
  EXPECT_EQ(plotter.received(), "");
}

// A job that never reaches its port is told in one line with the cause and
// what to check: a port that cannot be opened, a queue set to work offline
// (how to bring it online), a spool folder whose disk is full (that folder,
// whatever the port). Nothing reaches the plotter.
TEST_F(DeliveryTest, JobThatNeverReachesItsPortIsToldWithTheCause) {
  Listener closed;
  const std::string refused = "socket://127.0.0.1:" + std::to_string(closed.port());
  closed.stop();
  writeFile(home_.path() + "/blocker", "a file where the spool folder should be");
  const std::string device = home_.path() + "/lp0";
  const std::string spool = home_.path() + "/spool";
  struct Row {
    const char* name;
    std::string port;  // "socket": a listening plotter's
    std::string said;  // after "port <port>: "
    const char* attributes = "0x40";
    const char* fault = nullptr;  // a failure site armed for the plot
  };
  const std::string online = "to bring it online, clear the bit 0x400 in Attributes= of its section [Plotter Q] in " +
                             home_.path() + "/printers.ini";
  const std::string fullDisk = "the job could not be spooled whole, nothing of it was sent: the disk is full; check "
                               "that the spool folder " + spool + " can be written and its disk has room";
  const Row rows[] = {
      {"connection refused", refused,
       "the job could not be started: the plotter refused the connection; check that the plotter is on and "
       "connected, and that Port= of the queue in printers.ini is its address (network socket 127.0.0.1:" +
           std::to_string(closed.port()) + ")"},
      {"spool folder that cannot be made", "spool:" + home_.path() + "/blocker/jobs",
       "the job could not be started: it does not exist; check that the spool folder " + home_.path() +
           "/blocker/jobs can be written and its disk has room"},
      {"device of a queue set to work offline", device,
       "the job could not be started: the queue is set to work offline, and no job is kept for later; " + online,
       "0x440"},
      {"spool folder of a queue set to work offline", "spool:",
       "the job could not be started: the queue is set to work offline, and no job is kept for later; " + online,
       "0x440"},
      {"full spool disk, network plotter", "socket", fullDisk, "0x40", "SpoolWrite"},
      {"full spool disk, device", device, fullDisk, "0x40", "SpoolWrite"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    writeFile(device, "");
    fs::remove_all(spool);
    Listener plotter;
    plotter.accept();
    const std::string port =
        row.port == "socket" ? "socket://127.0.0.1:" + std::to_string(plotter.port()) : row.port;
    writeFile(home_.path() + "/printers.ini", "[Plotter Q]\nDescription=MIROLANT Q\nDriver=MIROLANT ZRV318\nPort=" +
                                                  port + "\nAttributes=" + row.attributes + "\n");
    if (row.fault) winstub::failAfter(row.fault, 1, true);
    EXPECT_EQ(plot(document(3)), 1);
    winstub::clearFailures();
    EXPECT_EQ(err_.str(), "orvanta: queue \"Plotter Q\", port " + port + ": " + row.said +
                              "\norvanta: nothing was plotted\n");
    plotter.release();
    EXPECT_EQ(plotter.received(), "");
    EXPECT_EQ(readFile(device), "");
    EXPECT_FALSE(fs::exists(spool + "/job-000001.prn"));
  }
}

TEST_F(DeliveryTest, SettingsThatCannotBeSavedAtShutDownFailTheCommand) {
  const std::string svg = document(3);
  winstub::failAfter("ProfileWrite", 1, true);
  EXPECT_EQ(plot(svg), 5) << "the job went out; the settings did not";
  winstub::clearFailures();
  const std::string err = err_.str();
  EXPECT_NE(err.find("orvanta: the settings file C:\\WINDOWS\\TarvixILCS2.ini (" + home_.windowsDir() + "/TarvixILCS2.ini) could not be saved: "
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
