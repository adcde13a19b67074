// The plug-in core of every deliverable in the stand-in host: dispatch with
// the suites held around each message, start-up and shut-down, the settings
// file across sessions, and the shared submenu.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "hostapp/cli.h"
#include "platform/win/machine.h"
#include "tests/e2e/e2e_support.h"

namespace e2e {
namespace {

constexpr HostErr kInjected = fourCharCode("TEST");

std::vector<std::string> submenuTexts(Host& host) {
  std::vector<std::string> texts;
  if (hostapp::MenuGroup* group = host.menus().group("Orvanta"))
    for (hostapp::MenuItem* item : group->items) texts.push_back(item->text);
  return texts;
}

int submenuItems(Host& host) {
  int count = 0;
  for (const hostapp::MenuItem& item : host.menus().items()) count += item.text == "Orvan&ta";
  return count;
}

bool allBalanced(const PluginRecord& plugin) {
  for (const auto& result : plugin.results)
    if (!result.balanced) return false;
  return true;
}

// Whichever plug-in of a host version starts first makes the submenu; the
// other joins it, with a separator where its build puts one.
TEST_F(E2ETest, BothPluginsShareOneSubmenu) {
  const std::vector<std::string> cutting = {"&Settings...", "&Output to Plotter..."};
  const std::vector<std::string> marks = {"Create Registration Marks...", "How to Print and Cut"};
  auto join = [](std::vector<std::string> a, bool separator, const std::vector<std::string>& b) {
    if (separator) a.push_back("-");
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    HostVersion host;
    bool cuttingFirst;
    std::vector<std::string> expected;
  };
  std::vector<std::string> marksFirstCS2 = join({"-"}, false, marks);
  const Case cases[] = {
      {HostVersion::CS2, true, join(cutting, true, marks)},
      {HostVersion::CS2, false, join(marksFirstCS2, false, cutting)},
      {HostVersion::V10, true, join(cutting, true, marks)},
      {HostVersion::V10, false, join(marks, true, cutting)},
      {HostVersion::V9, false, join(marks, true, cutting)},
      {HostVersion::V8, true, join(cutting, true, marks)},
      {HostVersion::V8, false, join(marks, true, cutting)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(hostapp::hostVersionName(c.host)) + (c.cuttingFirst ? " cutting first" : " marks first"));
    std::vector<PluginKind> order = {PluginKind::Cutting, PluginKind::Marks};
    if (!c.cuttingFirst) std::swap(order[0], order[1]);
    Host& host = open(c.host, order);
    ASSERT_TRUE(host.startAll());
    EXPECT_EQ(submenuTexts(host), c.expected);
    EXPECT_EQ(submenuItems(host), 1);
    hostapp::MenuItem* submenu = host.menus().findByText("Orvan&ta");
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(submenu->group->name, "Export Document");
    EXPECT_TRUE(submenu->autoUpdate.set);
    EXPECT_EQ(submenu->autoUpdate.action, 1);
    EXPECT_EQ(submenu->autoUpdate.ifObjectIsInArtwork, -1);
    EXPECT_EQ(submenu->autoUpdate.ifIsTrue, 1);
    EXPECT_TRUE(allBalanced(plugin(PluginKind::Cutting)));
    EXPECT_TRUE(allBalanced(plugin(PluginKind::Marks)));
    EXPECT_TRUE(host.imbalances().empty());
  }
}

// Start-up reads the build's settings file and shut-down writes it back, in
// the builds that own it; the host 8-10 mark builds only read the shared file.
TEST_F(E2ETest, SettingsFileSurvivesASession) {
  struct Case {
    HostVersion host;
    const char* cuttingFile;
    const char* marksOwnFile;  // null when the mark build writes nothing
  };
  const Case cases[] = {
      {HostVersion::CS2, "TarvixILCS2.ini", "TarvixILCS.ini"},
      {HostVersion::V10, "TarvixIL10.ini", nullptr},
      {HostVersion::V9, "TarvixIL9.ini", nullptr},
      {HostVersion::V8, "TarvixIL8.ini", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cuttingFile);
    // The mark plug-in alone: only the CS2 build writes a file.
    open(c.host, {PluginKind::Marks});
    ASSERT_TRUE(host_->startAll());
    close();
    EXPECT_FALSE(std::filesystem::exists(windowsFile(c.cuttingFile)));
    if (c.marksOwnFile != nullptr) {
      std::string own = readFile(windowsFile(c.marksOwnFile));
      EXPECT_NE(own.find("Product=ZRV318 Mirolant Orvanta"), std::string::npos);
      EXPECT_EQ(own.find("[Kelvo]"), std::string::npos);
    }

    open(c.host);
    ASSERT_TRUE(host_->startAll());
    close();
    std::string text = readFile(windowsFile(c.cuttingFile));
    ASSERT_NE(text.find("[Kelvo]\nKelvo_use=0\n"), std::string::npos) << text;

    // What the user changes between sessions is read at start-up and written back.
    std::string::size_type at = text.find("Scale=100\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 10, "Scale=250\n");
    writeFile(windowsFile(c.cuttingFile), text);
    open(c.host);
    ASSERT_TRUE(host_->startAll());
    close();
    EXPECT_EQ(readFile(windowsFile(c.cuttingFile)), text);
  }
}

// Every caller and selector: what runs, and the suites held only around the
// messages that are dispatched.
TEST_F(E2ETest, DispatchByCallerAndSelector) {
  struct Case {
    const char* caller;
    const char* selector;
    bool acquires;
  };
  const Case cases[] = {
      {"SP Access", "Flush", false},
      {"SP Interface", "Purge", true},
      {"SP Interface", "About", true},
      {"AI Menu", "AI Update", true},
      {"AI Notifier", "AI Notify", true},
      {"AI Tool", "AI Track", true},
  };
  for (HostVersion version : kAllHosts) {
    open(version);
    ASSERT_TRUE(host_->startAll());
    for (PluginKind kind : {PluginKind::Cutting, PluginKind::Marks}) {
      PluginRecord& p = plugin(kind);
      for (const Case& c : cases) {
        SCOPED_TRACE(p.name + " " + c.caller + "/" + c.selector);
        hostapp::SuiteKey blocks{"SP Blocks Suite", 2};
        int before = p.acquireCount[blocks];
        ::MenuMessage message{};
        EXPECT_EQ(host_->send(p, c.caller, c.selector, &message.d), kNoErr);
        EXPECT_EQ(p.acquireCount[blocks] - before, c.acquires ? 1 : 0);
        EXPECT_TRUE(p.results.back().balanced);
      }
      hostapp::MenuItem* hostItem = host_->menus().findByText("&Export...");
      ::MenuMessage go{};
      go.menuItem = hostItem->handle();
      EXPECT_EQ(host_->send(p, "AI Menu", "AI Go", &go.d), kNoErr) << "not one of its items";
    }
    EXPECT_TRUE(host_->imbalances().empty());
    // About is the only message here that shows anything: the About box.
    ASSERT_EQ(host_->dialogRequests().size(), 2u);
    for (const hostapp::DialogRequest& request : host_->dialogRequests()) {
      EXPECT_EQ(request.name, "MIROLANT ZRV318 IDD_VERSION");
      EXPECT_EQ(request.dialogId, 168);
    }
  }
}

// A suite the host cannot give stops the message before dispatch, and what
// was acquired before it is given back.
TEST_F(E2ETest, AcquisitionFailingAtAnyRowIsBalanced) {
  for (HostVersion version : {HostVersion::CS2, HostVersion::V8}) {
    open(version);
    ASSERT_TRUE(host_->startAll());
    for (PluginKind kind : {PluginKind::Cutting, PluginKind::Marks}) {
      PluginRecord& p = plugin(kind);
      std::vector<hostapp::SuiteKey> rows;
      for (const auto& [key, count] : p.acquireCount) rows.push_back(key);
      ASSERT_GT(rows.size(), 30u);
      for (const hostapp::SuiteKey& row : rows) {
        SCOPED_TRACE(p.name + " " + row.name);
        host_->faults().clear();
        host_->faults().failAfter("acquire:" + row.name, 1, kInjected);
        ::MenuMessage message{};
        EXPECT_EQ(host_->send(p, "AI Menu", "AI Update", &message.d), kInjected);
        EXPECT_TRUE(p.results.back().balanced);
        host_->faults().clear();
        EXPECT_EQ(host_->send(p, "AI Menu", "AI Update", &message.d), kNoErr) << "the next message is whole";
      }
    }
    EXPECT_TRUE(host_->imbalances().empty());
    // The failing code goes to the error report whenever the dialog suites
    // were held; it is the only dialog any of these messages asks for.
    EXPECT_FALSE(host_->dialogRequests().empty());
    for (const hostapp::DialogRequest& request : host_->dialogRequests()) {
      EXPECT_EQ(request.name, "Error Dialog");
      EXPECT_EQ(request.dialogId, 16051);
    }
  }
}

TEST_F(E2ETest, FailingStartupAndShutdownSteps) {
  struct Case {
    const char* name;
    const char* site;
    int n;
  };
  const Case cases[] = {
      {"globals cannot be allocated", "SP Blocks Suite.AllocateBlock", 1},
      {"the menu installer fails", "AI Menu Suite.AddMenuItem", 1},
      {"the installer's last item fails", "AI Menu Suite.AddMenuItem", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(HostVersion::CS2, {PluginKind::Cutting});
    host_->faults().failAfter(c.site, c.n, kInjected);
    EXPECT_EQ(host_->startup(plugin(PluginKind::Cutting)), kInjected);
    EXPECT_TRUE(plugin(PluginKind::Cutting).results.back().balanced);
    close();
  }

  // Shut-down frees the globals block through an acquisition of its own; when
  // that fails the block stays and the code is answered.
  open(HostVersion::CS2, {PluginKind::Cutting});
  ASSERT_TRUE(host_->startAll());
  host_->faults().failAfter("acquire:SP Blocks Suite", 2, kInjected);
  EXPECT_EQ(host_->shutdown(plugin(PluginKind::Cutting)), kInjected);
  EXPECT_EQ(host_->blocks().liveByName()["globals"], 1);
  EXPECT_TRUE(std::filesystem::exists(windowsFile("TarvixILCS2.ini")));
  close();

  // A Shutdown whose suites the host cannot give is the plug-in's last
  // message all the same: the settings file is written and both blocks are
  // freed; the code is answered and reported.
  for (const char* row : {"SP Blocks Suite", "AI Menu Suite", "ATE CharFeatures Suite"}) {
    SCOPED_TRACE(row);
    open(HostVersion::CS2, {PluginKind::Cutting});
    ASSERT_TRUE(host_->startAll());
    std::filesystem::remove(windowsFile("TarvixILCS2.ini"));
    const size_t blocks = winstub::liveBlocks();
    host_->faults().failAfter(std::string("acquire:") + row, 1, kInjected);
    EXPECT_EQ(host_->shutdown(plugin(PluginKind::Cutting)), kInjected);
    EXPECT_TRUE(host_->faults().fired());
    host_->faults().clear();
    EXPECT_NE(readFile(windowsFile("TarvixILCS2.ini")).find("[Kelvo]\nKelvo_use=0\n"), std::string::npos);
    EXPECT_EQ(winstub::liveBlocks(), blocks - 2) << "the settings block and the settings as read";
    EXPECT_EQ(host_->blocks().liveByName()["globals"], 0);
    EXPECT_TRUE(plugin(PluginKind::Cutting).results.back().balanced);
    close();
  }

  // The host program tells the user when a shut-down failed: the settings
  // may not have been saved (its exit status says so).
  for (bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "a failing shut-down" : "a whole shut-down");
    open(HostVersion::CS2);
    ASSERT_TRUE(host_->startAll());
    if (failing) host_->faults().failAfter("acquire:AI Menu Suite", 1, kInjected);
    std::ostringstream err;
    EXPECT_EQ(hostapp::shutDownPlugins(*host_, err), failing);
    EXPECT_EQ(err.str(), failing ? "orvanta: LumarqILCS2: shut-down failed (" + hostapp::describeError(kInjected) +
                                       "); its settings may not have been saved\n"
                                 : "");
    host_->faults().clear();
    close();
  }
}

// The globals block stays with the host while the library is away.
TEST_F(E2ETest, UnloadAndReloadKeepTheGlobals) {
  for (HostVersion version : kAllHosts) {
    open(version);
    ASSERT_TRUE(host_->startAll());
    PluginRecord& p = plugin(PluginKind::Cutting);
    void* globals = p.globals;
    ASSERT_NE(globals, nullptr);
    ASSERT_EQ(host_->unload(p), kNoErr);
    EXPECT_FALSE(p.loaded());
    EXPECT_EQ(p.globals, globals);
    ASSERT_EQ(host_->reload(p), kNoErr);
    ::MenuMessage message{};
    EXPECT_EQ(host_->send(p, "AI Menu", "AI Update", &message.d), kNoErr);
    EXPECT_EQ(host_->shutdown(p), kNoErr);
    EXPECT_EQ(p.globals, nullptr);
    EXPECT_EQ(host_->blocks().liveByName()["globals"], 1) << "only the mark plug-in's";
    EXPECT_TRUE(host_->imbalances().empty());
  }
}

}  // namespace
}  // namespace e2e
