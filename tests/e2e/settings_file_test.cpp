// The settings file across whole sessions: sessions that end together keep
// each other's changes; a file that cannot be written (a full disk, a
// read-only folder, a file-size limit) is told with its cause and left
// whole; a file that was not read is told and kept before it is replaced.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "hostapp/cli.h"
#include "tests/e2e/settings_fixture.h"
#include "tests/support/file_override.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const std::string kDialog = "dialog \"MIROLANT ZRV318 IDD_ORVANTA\"\n";

// One control of the settings dialog changed, and the line it leaves in the file.
struct Change {
  const char* line;
  std::function<void(User::Plan&)> play;
};

const std::vector<Change> kChanges = {
    {"PaperSizeX_mm=500000", [](User::Plan& p) { p.type(kIdcValidAreaX, "500").commit(kIdcValidAreaX); }},
    {"Scale=150", [](User::Plan& p) { p.type(kIdcScale, "150").commit(kIdcScale); }},
    {"PaperSizeY_mm=400000", [](User::Plan& p) { p.type(kIdcValidAreaY, "400").commit(kIdcValidAreaY); }},
    {"CompletePreView=1", [](User::Plan& p) { p.check(kIdcCompletePreview, true); }},
    {"Rotate=1", [](User::Plan& p) { p.choose(kIdcRotate, 1); }},
    {"CutFrame=1", [](User::Plan& p) { p.check(kIdcWeedBorder, true); }},
    {"Tile=1", [](User::Plan& p) { p.check(kIdcTiling, true); }},
    {"NumOfCut=2", [](User::Plan& p) { p.choose(kIdcRepeat, 2); }},
};

// An `orvanta settings` session in a process of its own: it starts (reading
// the file), plays one change and OK, says it is ready and shuts down (saving
// the file) only when told to go. Answers 0 when the dialog took the change.
int sessionMaking(const Change& change, int ready, int go) {
  int result = 0;
  {
    Host host(HostVersion::CS2);
    host.setDiagnosticSink([](const std::string&) {});
    hostapp::adm::DialogManager dialogs(host);
    User user(dialogs);
    host.setDocument(std::make_unique<doc::Document>(kArtAndCut));
    std::string error;
    if (!host.loadDeliverables(pluginDir(), {PluginKind::Cutting, PluginKind::Marks}, &error) || !host.startAll())
      result = 1;
    User::Plan& plan = user.expect(mainDialogName(HostVersion::CS2));
    change.play(plan);
    plan.click(kIdcMainOk);
    hostapp::MenuItem* item = host.menus().findByText("&Settings...");
    if (result == 0 && (item == nullptr || host.menuGo(item->handle()) != kNoErr || !dialogs.errors().empty() ||
                        !user.leftovers().empty()))
      result = 2;
    char byte = 'r';
    if (write(ready, &byte, 1) != 1 || read(go, &byte, 1) != 1) result = 3;
  }
  return result;
}

class SettingsFileTest : public E2ETest {
 protected:
  void SetUp() override { fs::create_directories(home_.windowsDir()); }
  std::string settingsPath() const { return windowsFile("TarvixILCS2.ini"); }
  std::string settingsBytes() const { return fileBytes(settingsPath()); }

  std::string documentPath() const {
    const std::string path = home_.path() + "/art.svg";
    writeFile(path,
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">"
              "<rect x=\"10\" y=\"10\" width=\"100\" height=\"50\" stroke=\"#000\" fill=\"none\"/></svg>\n");
    return path;
  }
  std::string scriptPath(const std::string& actions) const {
    const std::string path = home_.path() + "/script.txt";
    writeFile(path, kDialog + actions);
    return path;
  }
  // The command line of `orvanta plot` or `orvanta settings` (Scale typed, OK).
  std::vector<std::string> commandLine(const std::string& command) const {
    if (command == "plot") return {"plot", documentPath(), "--yes", "--plugins", pluginDir()};
    return {"settings", documentPath(), "--script", scriptPath("  type 2017 150\n  commit 2017\n  click OK\n"),
            "--plugins", pluginDir()};
  }
  int run(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return hostapp::runCommandLine(args, out_, err_);
  }
  // The program itself in a child process under a file-size limit; its
  // stderr goes to err_.
  int runLimited(const std::vector<std::string>& args, rlim_t fileSize) {
    const std::string errPath = home_.path() + "/stderr.txt";
    pid_t child = fork();
    if (child == 0) {
      if (!std::freopen(errPath.c_str(), "w", stderr)) _exit(100);
      setenv("ORVANTA_HOME", home_.path().c_str(), 1);
      unsetenv("ORVANTA_TRACE");
      signal(SIGXFSZ, SIG_DFL);
      const struct rlimit limit = {fileSize, fileSize};
      setrlimit(RLIMIT_FSIZE, &limit);
      const std::string program = pluginDir() + "/../bin/orvanta";
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(101);
    }
    int status = 0;
    waitpid(child, &status, 0);
    err_.str(fileBytes(errPath));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::ostringstream out_, err_;
};

// Sessions that all read the file before any of them saves it, each
// changing another key, lose none of the changes.
TEST_F(SettingsFileTest, SessionsEndingTogetherKeepEachOthersChanges) {
  for (size_t sessions : {2u, 8u}) {
    SCOPED_TRACE(std::to_string(sessions) + " sessions");
    writeFile(settingsPath(), cuttingSettings(""));
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (size_t i = 0; i < sessions; ++i) {
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(ready[0]);
        ::close(go[1]);
        _exit(sessionMaking(kChanges[i], ready[1], go[0]));
      }
      children.push_back(child);
    }
    ::close(ready[1]);
    ::close(go[0]);
    char byte;
    for (size_t i = 0; i < sessions; ++i) ASSERT_EQ(read(ready[0], &byte, 1), 1);
    for (size_t i = 0; i < sessions; ++i) ASSERT_EQ(write(go[1], "g", 1), 1);
    ::close(ready[0]);
    ::close(go[1]);
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const std::string text = readFile(settingsPath());
    for (size_t i = 0; i < sessions; ++i) EXPECT_NE(text.find(std::string(kChanges[i].line) + "\n"), std::string::npos)
        << kChanges[i].line << " lost:\n" << text;
  }
}

// A settings file that cannot be written is told with its cause; the work
// that reached the plotter keeps its status (5: done, the settings not
// saved), and the file is whole: as it was, or as the command's own write
// left it when only the shut-down's failed.
TEST_F(SettingsFileTest, AFileThatCannotBeWrittenIsToldAndLeftWhole) {
  // Bigger than the file-size limit below, so that no new whole copy fits.
  std::string body = "[Base]\r\nScale=100\r\n[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\nScaleUnit=0\r\n";
  for (int i = 0; i < 40; ++i) body += "[Attach_Old layer " + std::to_string(i) + "]\r\nbColor=0\r\nbOut=1\r\n";
  const std::string before = cuttingSettings(body);
  struct Row {
    const char* name;
    const char* command;
    const char* site;  // failing from its n-th call on
    int n;
    bool readOnly;     // the Windows folder made read-only
    rlim_t limit;      // a file-size limit, in a child process of the program
    std::vector<int> statuses;
    const char* cause;
    bool commandWriteStands;  // the command's assignment sections were written before the failure
  };
  const char* writeFault = "The system cannot write to the specified device.";
  const char* tooLarge = "The file size exceeds the limit allowed and cannot be saved.";
  const Row rows[] = {
      {"plot, a full disk", "plot", "ProfileWrite", 1, false, 0, {5}, writeFault, false},
      {"plot, the disk full at shut-down", "plot", "ProfileWrite", 2, false, 0, {5}, writeFault, true},
      {"settings, a full disk", "settings", "ProfileWrite", 1, false, 0, {5}, writeFault, false},
      {"settings, the disk full at shut-down", "settings", "ProfileWrite", 2, false, 0, {5}, writeFault, true},
      {"plot, a read-only folder", "plot", nullptr, 0, true, 0, {5}, "Access is denied.", false},
      {"settings, a read-only folder", "settings", nullptr, 0, true, 0, {5}, "Access is denied.", false},
      // A job bigger than the limit is not plotted: nothing was, and it says so.
      {"plot, a file-size limit", "plot", nullptr, 0, false, 1024, {1, 5}, tooLarge, false},
      {"settings, a file-size limit", "settings", nullptr, 0, false, 1024, {5}, tooLarge, false},
  };
  ASSERT_GT(before.size(), 1024u);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (const auto& entry : fs::directory_iterator(home_.windowsDir())) fs::remove_all(entry.path());
    writeFile(settingsPath(), before);
    int status;
    if (row.limit != 0) {
      status = runLimited(commandLine(row.command), row.limit);
    } else {
      if (row.readOnly) fs::permissions(home_.windowsDir(), fs::perms::owner_write, fs::perm_options::remove);
      if (row.site != nullptr) winstub::failAfter(row.site, row.n, true);
      WithoutFileOverride asAUser;
      status = run(commandLine(row.command));
      winstub::clearFailures();
      fs::permissions(home_.windowsDir(), fs::perms::owner_write, fs::perm_options::add);
    }
    EXPECT_NE(std::find(row.statuses.begin(), row.statuses.end(), status), row.statuses.end()) << status;
    EXPECT_NE(err_.str().find("could not be saved: " + std::string(row.cause)), std::string::npos) << err_.str();
    const std::string after = settingsBytes();
    if (row.commandWriteStands) {
      EXPECT_NE(after.find("[Attach_Layer 1]\r\n"), std::string::npos) << "the command's sections";
      EXPECT_EQ(after.rfind(before, 0), 0u) << "and before them the file as it was:\n" << after;
    } else {
      EXPECT_EQ(after, before);
    }
    for (const auto& entry : fs::directory_iterator(home_.windowsDir())) {
      const std::string name = entry.path().filename();
      EXPECT_TRUE(name == "TarvixILCS2.ini" || name == "TarvixILCS.ini") << name << ": no temporary file or copy left";
    }
  }
}

// The whole way of a file that was not read, as the user sees it: start-up
// tells why, shut-down keeps it and says where; values replaced on reading
// are told key by key.
TEST_F(SettingsFileTest, WhatTheFileHeldAndWasNotUsedIsToldOnStderr) {
  const std::string unread =
      "[Generic]\r\nProduct=ZRV318 Mirolant Orvnata\r\nType=GlobalSettings\r\nVersion=001\r\n[Base]\r\nScale=50\r\n";
  writeFile(settingsPath(), unread);
  const std::string ini = settingsPath();
  EXPECT_EQ(run(commandLine("settings")), 0) << err_.str();
  const std::string why = "its [Generic] Product is \"ZRV318 Mirolant Orvnata\", not \"ZRV318 Mirolant Orvanta\"";
  EXPECT_NE(err_.str().find("orvanta: TarvixILCS2: note: The settings file C:\\WINDOWS\\TarvixILCS2.ini (" + ini + ") was not "
                            "read: " + why + ". The defaults are used.\n"),
            std::string::npos)
      << err_.str();
  EXPECT_NE(err_.str().find("orvanta: TarvixILCS2: note: The settings file C:\\WINDOWS\\TarvixILCS2.ini (" + ini + ") was not "
                            "read (" + why + "); it is kept as C:\\WINDOWS\\TarvixILCS2.wrong-header.ini (" + windowsFile("TarvixILCS2.wrong-header.ini") + "), and the "
                            "settings are saved in a new one.\n"),
            std::string::npos)
      << err_.str();
  EXPECT_EQ(fileBytes(windowsFile("TarvixILCS2.wrong-header.ini")), unread) << "the file as the user left it";
  EXPECT_NE(readFile(settingsPath()).find("Scale=150\n"), std::string::npos);

  writeFile(settingsPath(), cuttingSettings("[Base]\r\nScale=5000\r\n"));
  EXPECT_EQ(run(commandLine("plot")), 0) << err_.str();
  EXPECT_NE(err_.str().find("orvanta: TarvixILCS2: note: The settings file C:\\WINDOWS\\TarvixILCS2.ini (" + ini + "): [Base] "
                            "Scale=5000 is outside 25 to 400: 100 is used.\n"),
            std::string::npos)
      << err_.str();
  EXPECT_NE(readFile(settingsPath()).find("Scale=5000\n"), std::string::npos)
      << "a value the session did not change stays as the user wrote it";
}

// A file that was not read and cannot be kept is not saved over: the save
// that does not happen fails as any other does (status 5, the cause on
// stderr), and the file and whatever stood at the copy's names stay.
TEST_F(SettingsFileTest, AFileThatCannotBeKeptIsNotSavedOver) {
  const std::string unread =
      "[Generic]\r\nProduct=ZRV318 Mirolant Orvnata\r\nType=GlobalSettings\r\nVersion=001\r\n[Base]\r\nScale=50\r\n";
  const std::string copy = windowsFile("TarvixILCS2.wrong-header.ini");
  // A file of C:\WINDOWS as stderr names it: its Windows path, then its path here.
  auto shown = [&](const std::string& name) { return "C:\\WINDOWS\\" + name + " (" + windowsFile(name) + ")"; };
  struct Row {
    const char* name;
    std::function<void()> obstacle;
    std::string cause;   // the note's sentence
    std::string system;  // the system's words for the failed save
  };
  const std::string exists = "Cannot create a file when that file already exists.";
  const Row rows[] = {
      {"every name of the copy taken",
       [&] {
         writeFile(copy, "mine");
         for (int n = 2; n <= 99; ++n)
           writeFile(windowsFile("TarvixILCS2.wrong-header-" + std::to_string(n) + ".ini"), "mine");
       },
       "It could not be kept: the names " + shown("TarvixILCS2.wrong-header.ini") + " to " +
           shown("TarvixILCS2.wrong-header-99.ini") + " are all taken.",
       exists},
      {"a dangling link at the copy's name", [&] { fs::create_symlink(home_.path() + "/nowhere", copy); },
       "It could not be kept as " + shown("TarvixILCS2.wrong-header.ini") + ": " + exists, exists},
      {"a read-only folder",
       [&] { fs::permissions(home_.windowsDir(), fs::perms::owner_write, fs::perm_options::remove); },
       "It could not be kept as " + shown("TarvixILCS2.wrong-header.ini") + ": Access is denied.",
       "Access is denied."},
      {"a full disk", [] { winstub::failAfter("CopyFileWrite", 1, true); },
       "It could not be kept as " + shown("TarvixILCS2.wrong-header.ini") + ": There is not enough space on the "
       "disk.",
       "There is not enough space on the disk."},
      {"a disk that fails", [] { winstub::failAfter("CopyFile", 1, true); },
       "It could not be kept as " + shown("TarvixILCS2.wrong-header.ini") + ": The system cannot write to the "
       "specified device.",
       "The system cannot write to the specified device."},
  };
  const std::string why = "its [Generic] Product is \"ZRV318 Mirolant Orvnata\", not \"ZRV318 Mirolant Orvanta\"";
  // The entries beside the file named after it: a link by its target, a file by its bytes.
  auto besideTheFile = [&] {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::directory_iterator(home_.windowsDir())) {
      if (!entry.path().filename().string().starts_with("TarvixILCS2.wrong-header")) continue;
      entries[entry.path().filename()] =
          entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string() : fileBytes(entry.path());
    }
    return entries;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (const auto& entry : fs::directory_iterator(home_.windowsDir())) fs::remove_all(entry.path());
    writeFile(settingsPath(), unread);
    row.obstacle();
    const std::map<std::string, std::string> others = besideTheFile();
    int status;
    {
      WithoutFileOverride asAUser;
      status = run(commandLine("settings"));
    }
    winstub::clearFailures();
    fs::permissions(home_.windowsDir(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(status, 5) << err_.str();
    const std::string note = "orvanta: TarvixILCS2: note: The settings file " + shown("TarvixILCS2.ini") +
                             " was not read (" + why + "). " + row.cause +
                             " The settings are not saved; the file is as it was.\n";
    const size_t told = err_.str().find(note);
    EXPECT_NE(told, std::string::npos) << err_.str();
    EXPECT_EQ(err_.str().find(note, told + 1), std::string::npos) << "told once:\n" << err_.str();
    EXPECT_NE(err_.str().find("TarvixILCS2.ini) could not be saved: " + row.system + "\n"), std::string::npos)
        << err_.str();
    EXPECT_EQ(settingsBytes(), unread) << "the file as it was";
    EXPECT_EQ(besideTheFile(), others) << "nothing made or changed beside it";
  }
}

}  // namespace
}  // namespace e2e
