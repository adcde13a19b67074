// A signal at every moment of a plot in turn: in a child process, the N-th
// moment the stand-in offers (each write of the job, the job whole, the
// pieces a socket took and its shut-down, the hand-over, each settings
// write of the shut-down) raises SIGINT or SIGTERM, for N = 1, 2, ... until
// the plot runs to its end. At every N the program must end by its own
// handler, and its status and stderr must match what the plotter received:
// 130 and "interrupted" when nothing reached it, a delivered job said to be
// delivered (3, or 5 during shut-down), a job cut off with a byte count the
// plotter never exceeds; no temporary file of a settings save is left. The
// program itself is then signalled by time, from the first moment its guard
// can be seen to the end of its plot.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// The N of "the plotter gets at most N of M bytes" in what the program said;
// -1 when it says no such count.
long long toldAtMost(const std::string& err) {
  const std::string told = "the plotter gets at most ";
  const size_t at = err.find(told);
  if (at == std::string::npos) return -1;
  std::string digits;
  for (size_t i = at + told.size(); i < err.size() && err[i] != ' '; ++i)
    if (err[i] != ',') digits += err[i];
  return std::stoll(digits);
}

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
  // The program itself in a child, with only this environment, stdout
  // dropped and stderr into errPath.
  static pid_t startProgram(std::vector<std::string> args, std::vector<std::string> environment,
                            const std::string& errPath) {
    std::vector<char*> argv, envp;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      std::freopen(errPath.c_str(), "w", stderr);
      std::freopen("/dev/null", "w", stdout);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    return child;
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
  // Temporary files of settings saves left in C:\WINDOWS.
  std::vector<std::string> temporaryFiles() const {
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(home_.windowsDir()))
      if (entry.path().filename().string().rfind(".winstub-", 0) == 0) left.push_back(entry.path().string());
    return left;
  }
  // What the program said and its status against what the plotter received
  // (socket: the bytes; spool folder: the job file once it is whole) and the
  // job a plot without a signal sends.
  void expectTold(const Ending& ending, const std::string& received, const std::string& whole, bool socket) {
    ASSERT_NE(ending.status, -1) << "killed by the signal's default action";
    EXPECT_EQ(ending.err.rfind("orvanta: interrupted", 0), 0u) << ending.err;
    EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
    const bool shutDown = ending.err.find(" during shut-down") != std::string::npos;
    sawShutDown_ = sawShutDown_ || shutDown;
    if (received.empty()) {
      sawNothing_ = true;
      EXPECT_EQ(ending.status, 130) << ending.err;
      EXPECT_EQ(ending.err.find("delivered"), std::string::npos) << ending.err;
    } else if (received == whole) {
      sawDelivered_ = true;
      EXPECT_EQ(ending.status, shutDown ? 5 : 3) << ending.err;
      EXPECT_NE(ending.err.find("orvanta: 1 job was delivered whole before the interrupt"), std::string::npos)
          << ending.err;
    } else {
      EXPECT_TRUE(socket) << "a spool folder's job is whole or absent";
      EXPECT_EQ(ending.status, 3) << ending.err;
      const long long told = toldAtMost(ending.err);
      if (told < 0) {
        EXPECT_NE(ending.err.find(" of them are known to have reached the plotter"), std::string::npos) << ending.err;
        return;
      }
      EXPECT_GE(told, static_cast<long long>(received.size())) << "the plotter got more than told: " << ending.err;
      EXPECT_NE(ending.err.find(", the rest was dropped: part of the job may have been cut"), std::string::npos)
          << ending.err;
    }
  }
  std::string settings_;
  bool sawShutDown_ = false, sawDelivered_ = false, sawNothing_ = false;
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
    sawShutDown_ = sawDelivered_ = sawNothing_ = false;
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
        EXPECT_TRUE(sawShutDown_ && sawDelivered_ && sawNothing_) << "moments before, after and at shut-down";
        break;
      }
      expectTold(ending, received, whole, row.socket);
    }
  }
}

// A network plotter that reads as fast as it can, and Ctrl-C or SIGTERM to
// the program itself once the plotter has a megabyte of a job of some 5 MB:
// the system may be sending up to the moment of the signal, yet the plotter
// never gets more bytes than the program said it can. A few runs, so that a
// race between the count and the stop of the sending would show.
TEST_F(SignalSweep, SignalDuringALargeSendNeverTellsFewerBytesThanThePlotterGets) {
  const std::string svg = zigzags("zigzags.svg", 500, 200);  // 1 MB a pass, five passes
  fs::create_directories(home_.windowsDir());
  const std::string settings = windowsFile("TarvixILCS2.ini");
  const std::string errPath = home_.path() + "/stderr.txt";
  constexpr size_t kMegabyte = 1 << 20;
  for (int trial = 0; trial < 6; ++trial) {
    const int signal = trial % 2 == 0 ? SIGINT : SIGTERM;
    SCOPED_TRACE("trial " + std::to_string(trial) + ", signal " + std::to_string(signal));
    Listener plotter(128 * 1024);  // paced by its reading, not by a receive buffer that takes the job whole
    plotter.serve({.chunk = 64 * 1024});
    writeFile(home_.path() + "/printers.ini", "[Plotter Q]\nDescription=MIROLANT Q\nDriver=MIROLANT ZRV318\n"
                                              "Port=socket://127.0.0.1:" + std::to_string(plotter.port()) + "\n");
    writeFile(settings, "[Generic]\r\nProduct=ZRV318 Mirolant Orvanta\r\nType=GlobalSettings\r\nVersion=001\r\n"
                        "[Base]\r\nNumOfCut=4\r\n[Plotter]\r\nDriver=Plotter Q\r\n");
    const pid_t child = startProgram({ORVANTA_BIN, "plot", svg, "--yes"},
                                     {"ORVANTA_HOME=" + home_.path(), "ORVANTA_PLUGIN_DIR=" + e2e::pluginDir()}, errPath);
    ASSERT_GE(child, 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int raw = 0;
    pid_t ended = 0;
    while (plotter.arrived() < kMegabyte && std::chrono::steady_clock::now() < giveUp &&
           (ended = waitpid(child, &raw, WNOHANG)) == 0)
      std::this_thread::yield();
    if (ended == 0) {
      kill(child, signal);
      ASSERT_EQ(waitpid(child, &raw, 0), child);
    }
    plotter.release();
    const size_t received = plotter.received().size();
    const std::string err = fileBytes(errPath);
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
    EXPECT_EQ(WEXITSTATUS(raw), 3) << err;
    const long long told = toldAtMost(err);
    ASSERT_GE(told, 0) << "the signal came after the send: " << err;
    EXPECT_GE(received, kMegabyte);
    EXPECT_LE(received, static_cast<size_t>(told)) << "the plotter got more than told: " << err;
  }
}

// A signal that comes while the system still loads the program's libraries,
// before any code of the program proper runs, waits for its guard.
TEST_F(SignalSweep, SignalWhileTheProgramLoadsIsTold) {
  const std::string svg = document();
  const std::string errPath = home_.path() + "/stderr.txt";
  std::string asan = "ASAN_OPTIONS=verify_asan_link_order=0";
  if (const char* options = std::getenv("ASAN_OPTIONS")) asan += std::string(":") + options;
  const pid_t child = startProgram({ORVANTA_BIN, "plot", svg, "--yes"},
                                   {"ORVANTA_HOME=" + home_.path(), "ORVANTA_PLUGIN_DIR=" + e2e::pluginDir(),
                                    std::string("LD_PRELOAD=") + SIGNAL_ON_LOAD, asan},
                                   errPath);
  ASSERT_GE(child, 0);
  int raw = 0;
  ASSERT_EQ(waitpid(child, &raw, 0), child);
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
  EXPECT_EQ(WEXITSTATUS(raw), 130);
  EXPECT_EQ(fileBytes(errPath), "orvanta: interrupted: nothing was sent\n");
  EXPECT_FALSE(fs::exists(home_.path() + "/spool/job-000001.prn"));
}

// The program itself, signalled at every moment from its first on. Its
// document comes through a FIFO, so the signal can come before the program
// has read it: the guard must be in place while it waits for the document
// (the first thing it does). Then the signal comes after a delay counted
// from the document's arrival, doubled each run until the plot ends first:
// as the document is read, while the plug-ins load, during the plot and the
// settings save. Every ending is one of the table, with its message.
TEST_F(SignalSweep, ProgramSignalledFromItsFirstMoment) {
  const std::string svg = document();
  settleSettings(svg, "spool:");
  const std::string whole = fileBytes(home_.path() + "/spool/job-000001.prn");
  ASSERT_FALSE(whole.empty());
  const std::string text = fileBytes(svg);
  const std::string fifo = home_.path() + "/drawing.svg";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string errPath = home_.path() + "/stderr.txt";
  const std::string home = "ORVANTA_HOME=" + home_.path(), plugins = "ORVANTA_PLUGIN_DIR=" + e2e::pluginDir();
  bool ranToTheEnd = false;
  // delay -1: before the document is given.
  for (int delay = -1, run = 0; delay < 20000 && !ranToTheEnd; delay = delay <= 0 ? delay + 1 : delay * 2, ++run) {
    const int signal = run % 2 == 0 ? SIGTERM : SIGINT;
    SCOPED_TRACE("signal " + std::to_string(signal) + " after " + std::to_string(delay) + " ms");
    restoreSettings();
    fs::remove_all(home_.path() + "/spool");
    const pid_t child = startProgram({ORVANTA_BIN, "plot", fifo, "--yes"}, {home, plugins}, errPath);
    ASSERT_GE(child, 0);
    // The guard is in place once the process catches the signal; the
    // program waits for its document meanwhile.
    const std::string status = "/proc/" + std::to_string(child) + "/status";
    const unsigned long bit = 1ul << (signal - 1);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int raw = 0;
    pid_t ended = 0;
    bool guarded = false;
    while (!guarded && std::chrono::steady_clock::now() < giveUp && (ended = waitpid(child, &raw, WNOHANG)) == 0) {
      std::ifstream lines(status);
      for (std::string line; std::getline(lines, line);)
        if (line.rfind("SigCgt:", 0) == 0) guarded = (std::stoul(line.substr(7), nullptr, 16) & bit) != 0;
    }
    EXPECT_TRUE(guarded) << "no guard while the program waits for its document";
    if (ended == 0 && delay >= 0) {
      int writer = -1;
      while ((writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && waitpid(child, &raw, WNOHANG) == 0)
        std::this_thread::yield();
      if (writer >= 0) {
        EXPECT_EQ(write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(writer);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    }
    if (ended == 0) {
      kill(child, signal);
      ASSERT_EQ(waitpid(child, &raw, 0), child);
    }
    Ending ending;
    if (WIFEXITED(raw)) ending.status = WEXITSTATUS(raw);
    ending.err = fileBytes(errPath);
    std::string received;
    if (fs::exists(home_.path() + "/spool/job-000001.meta")) received = fileBytes(home_.path() + "/spool/job-000001.prn");
    if (delay < 0) {
      EXPECT_EQ(ending.status, 130);
      EXPECT_EQ(ending.err, "orvanta: interrupted: nothing was sent\n");
    }
    if (ending.status == 0) {
      ranToTheEnd = true;
      EXPECT_EQ(received, whole);
      EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
      continue;
    }
    expectTold(ending, received, whole, false);
  }
  EXPECT_TRUE(ranToTheEnd);
}

}  // namespace
}  // namespace sweeps
