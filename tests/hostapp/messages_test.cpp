// Messages: globals kept from Startup through Unload/Reload to Shutdown; the
// order of start-up and shut-down; menu commands reaching the item's owner;
// notifications; the cases where the host refuses to send.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "platform/sdk/ai_notifier.h"
#include "platform/sdk/sp_suites.h"
#include "tests/hostapp/test_support.h"

namespace hostapp::test {
namespace {

class Messages : public HostTest {
 protected:
  // Returns the record even when it is null so the caller's ASSERT can stop the test; the EXPECT
  // here only attaches the host's error text to the failure.
  PluginRecord* loadFake(Host& host, const std::string& path) {
    std::string error;
    PluginRecord* plugin = host.load(path, &error);
    EXPECT_NE(plugin, nullptr) << error;
    return plugin;
  }
  static std::vector<std::string> selectors(const PluginRecord& plugin) {
    std::vector<std::string> list;
    // results holds one entry per message sent, in send order, so this list can be compared
    // against an expected selector sequence.
    for (const MessageResult& result : plugin.results) list.push_back(result.selector);
    return list;
  }
  // Whether the library is still mapped into the process.
  static bool mapped(const std::string& path) {
    // RTLD_NOLOAD makes dlopen only look up a library that is already mapped, never map it; a hit
    // raises its reference count, which is why it is closed again at once.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);
    return handle != nullptr;
  }
};

TEST_F(Messages, GlobalsSurviveUnloadAndReloadUntilShutdown) {
  Host host(HostVersion::CS2);
  PluginRecord* plugin = loadFake(host, fakePath());
  ASSERT_NE(plugin, nullptr);

  ASSERT_EQ(host.startup(*plugin), kNoErr);
  // Kept to show that the same block comes back after each unload and reload.
  const void* block = plugin->globals;
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(fakeGlobals(*plugin)->magic, kFakeGlobalsMagic);
  // Right after Startup exactly one block is live, under the fake's globals name.
  EXPECT_EQ(host.blocks().liveByName(), (std::map<std::string, int>{{kFakeGlobalsName, 1}}));
  EXPECT_EQ(host.about(*plugin), kNoErr);

  // Unload really closes the library; the host keeps the block for it.
  EXPECT_EQ(host.unload(*plugin), kNoErr);
  // loaded() false and the library no longer mapped: the unload is real, not just a flag.
  EXPECT_FALSE(plugin->loaded());
  EXPECT_FALSE(mapped(plugin->path));
  EXPECT_EQ(plugin->globals, block);

  // A message to an unloaded plug-in reloads it first; the fake answers About
  // only from the block it took back at Reload.
  EXPECT_EQ(host.about(*plugin), kNoErr);
  EXPECT_TRUE(plugin->loaded());
  EXPECT_EQ(plugin->globals, block);
  // abouts reads 2, not 1: the first About ran before the unload, and its count survived only
  // because the block itself came back at Reload.
  EXPECT_EQ(fakeGlobals(*plugin)->abouts, 2);
  EXPECT_EQ(fakeGlobals(*plugin)->reloads, 1);

  EXPECT_EQ(host.unload(*plugin), kNoErr);
  EXPECT_EQ(host.reload(*plugin), kNoErr);
  EXPECT_EQ(fakeGlobals(*plugin)->reloads, 2);

  EXPECT_EQ(host.shutdown(*plugin), kNoErr);
  EXPECT_EQ(plugin->globals, nullptr) << "the plug-in cleared its globals at shut-down";
  EXPECT_EQ(host.blocks().liveCount(), 0u);
  // The About sent while unloaded shows up as its own Reload before the second About.
  EXPECT_EQ(selectors(*plugin), (std::vector<std::string>{"Startup", "About", "Unload", "Reload", "About", "Unload",
                                                          "Reload", "Shutdown"}));
  // Every message must come back balanced; the last test shows this turning false when a suite is
  // still held when the message ends.
  for (const MessageResult& result : plugin->results) EXPECT_TRUE(result.balanced) << result.selector;
}

TEST_F(Messages, RefusesWhatCannotBeSentNow) {
  Host host(HostVersion::CS2);
  PluginRecord* plugin = loadFake(host, fakePath());
  ASSERT_NE(plugin, nullptr);
  EXPECT_EQ(host.shutdown(*plugin), kBadParameterErr) << "not started";
  EXPECT_EQ(host.reload(*plugin), kBadParameterErr) << "not unloaded";
  ASSERT_EQ(host.startup(*plugin), kNoErr);
  EXPECT_EQ(host.startup(*plugin), kBadParameterErr) << "started twice";

  // Never unloaded while its own code runs, nor while it holds a reference on itself.
  AccessRef access = nullptr;
  // The lambda runs during a message to the plug-in, so this unload is attempted while the
  // plug-in's own code is running.
  insideMessage(host, *plugin, [&](HostMessage& m) {
    EXPECT_EQ(host.unload(*plugin), kBadParameterErr);
    // The reference taken here outlives the message; access keeps it for the release in the next
    // message.
    EXPECT_EQ(acquire<SPAccessSuite>(m, kSPAccessSuite, 3)->AcquirePlugin(m.self, &access), kNoErr);
    m.basic->ReleaseSuite(kSPAccessSuite, 3);
    return kNoErr;
  });
  // A count of 1 after the message has ended shows the reference is not dropped along with the
  // message, which is why the unload below is still refused.
  EXPECT_EQ(plugin->accessCount, 1);
  EXPECT_EQ(host.unload(*plugin), kBadParameterErr);
  insideMessage(host, *plugin, [&](HostMessage& m) {
    EXPECT_EQ(acquire<SPAccessSuite>(m, kSPAccessSuite, 3)->ReleasePlugin(access), kNoErr);
    m.basic->ReleaseSuite(kSPAccessSuite, 3);
    return kNoErr;
  });
  // Only with no reference held and no message running does the unload succeed.
  EXPECT_EQ(host.unload(*plugin), kNoErr);

  // The plug-in is unloaded at this point, so shutdownAll has to reload it before Shutdown; those
  // are the two extra results.
  const size_t sent = plugin->results.size();
  host.shutdownAll();
  host.closeAll();
  EXPECT_EQ(plugin->results.size(), sent + 2) << "Reload, then Shutdown";
  // After closeAll the record refuses messages instead of reloading the library.
  EXPECT_EQ(host.about(*plugin), kBadParameterErr) << "closed for good";
}

TEST_F(Messages, StartsInLoadOrderNotifiesOnceAndShutsDownInReverse) {
  // Both plug-ins are installed in one fixed order; only the order passed to loadDeliverables
  // differs between the rows.
  installFake("plugins", "TarvixIL9.aip");
  installFake("plugins", "LumarqIL9.aip");
  const struct {
    const char* name;
    std::vector<PluginKind> order;
    std::vector<std::string> expected;
  } rows[] = {
      {"cutting plug-in first", {PluginKind::Cutting, PluginKind::Marks}, {"TarvixIL9", "LumarqIL9"}},
      {"marks plug-in first", {PluginKind::Marks, PluginKind::Cutting}, {"LumarqIL9", "TarvixIL9"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh host for each row, so nothing started in one row carries into the next.
    Host host(HostVersion::V9);
    std::string error;
    ASSERT_TRUE(host.loadDeliverables(tempDir() + "/plugins", row.order, &error)) << error;

    std::vector<std::string> log;
    // unique_ptr keeps each Handler at a fixed address while the vector grows, since setHandler is
    // given a raw pointer to it.
    std::vector<std::unique_ptr<Handler>> handlers;
    for (PluginRecord* plugin : host.plugins()) {
      // Each handler logs "name selector" into the shared log, then forwards to fakeDefault so the
      // plug-in still answers as usual.
      handlers.push_back(std::make_unique<Handler>([&log, plugin](const char* caller, const char* selector, void* m) {
        log.push_back(plugin->name + " " + selector);
        return fakeDefault(*plugin, caller, selector, m);
      }));
      setHandler(*plugin, handlers.back().get());
    }
    EXPECT_TRUE(host.startAll());
    host.shutdownAll();
    const std::string& a = row.expected[0];
    const std::string& b = row.expected[1];
    // Both start in load order, each is notified once after all have started, and shutdown runs in
    // reverse. For the first row, a is the cutting plug-in and b the marks plug-in.
    EXPECT_EQ(log, (std::vector<std::string>{a + " Startup", b + " Startup", a + " AI Notify", b + " AI Notify",
                                             b + " Shutdown", a + " Shutdown"}));
    // The host's own items come first in "Export Document", then the plug-ins' in start-up order.
    const std::vector<std::string> texts = itemTexts(*host.menus().group(kExportDocumentMenuGroup));
    ASSERT_GE(texts.size(), 2u);
    // Each plug-in adds one item, so the last two items of the group belong to the two plug-ins,
    // in start-up order.
    EXPECT_EQ(texts[texts.size() - 2], a + " Command");
    EXPECT_EQ(texts.back(), b + " Command");
    // Handlers are cleared before handlers goes out of scope, so no plug-in is left holding a
    // pointer to a destroyed Handler.
    for (PluginRecord* plugin : host.plugins()) setHandler(*plugin, nullptr);
  }
}

TEST_F(Messages, MenuCommandsAndNotificationsReachTheirOwners) {
  Host host(HostVersion::CS2);
  PluginRecord* first = loadFake(host, fakePath());
  // The second copy sits in its own folder, so the two plug-ins are separate libraries.
  PluginRecord* second = loadFake(host, installFake("other", "second.aip"));
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(host.startAll());
  // startAll gave each plug-in exactly one notification.
  EXPECT_EQ(fakeGlobals(*first)->notifies, 1);
  EXPECT_EQ(fakeGlobals(*second)->notifies, 1);

  EXPECT_EQ(host.menuGo(fakeGlobals(*second)->item), kNoErr);
  EXPECT_EQ(host.menuUpdate(fakeGlobals(*second)->item), kNoErr);
  EXPECT_EQ(fakeGlobals(*second)->menuGos, 1);
  EXPECT_EQ(fakeGlobals(*first)->menuGos, 0);
  // The last result is the update, sent by the menu caller to the item's owner, as the command
  // before it was.
  EXPECT_EQ(second->results.back().caller, kCallerMenu);
  EXPECT_EQ(second->results.back().selector, kSelectorUpdate);

  MenuItem* hostItem = host.menus().findByText("&Export...");
  ASSERT_NE(hostItem, nullptr);
  // Both an item the host owns and an address that is no menu item at all are refused, rather than
  // sent to some plug-in.
  EXPECT_EQ(host.menuGo(hostItem->handle()), kBadParameterErr) << "the host's own item has no plug-in";
  EXPECT_EQ(host.menuGo(reinterpret_cast<MenuItemHandle>(&host)), kBadParameterErr);

  // A notifier turned off is skipped; a type nobody registered reaches nobody.
  insideMessage(host, *first, [&](HostMessage& m) {
    auto notifiers = acquire<AINotifierSuite>(m, kAINotifierSuite, 2);
    EXPECT_EQ(notifiers->SetNotifierActive(fakeGlobals(*first)->notifier, false), kNoErr);
    // An address that is no notifier is refused.
    EXPECT_EQ(notifiers->SetNotifierActive(reinterpret_cast<NotifierHandle>(&m), true), kBadParameterErr);
    m.basic->ReleaseSuite(kAINotifierSuite, 2);
    return kNoErr;
  });
  // raise returns the number of plug-ins reached: 1, because the first's notifier is off. So the
  // first stays at 1 notification and the second goes from 1 to 2.
  EXPECT_EQ(host.raise(kAIApplicationStartedNotifier), 1);
  EXPECT_EQ(fakeGlobals(*first)->notifies, 1);
  EXPECT_EQ(fakeGlobals(*second)->notifies, 2);
  // A notifier type nobody registered reaches no plug-in.
  EXPECT_EQ(host.raise("AI Nobody Listens Notifier"), 0);
}

TEST_F(Messages, AFailedStartupIsReportedAndNeverShutDown) {
  Host host(HostVersion::CS2);
  std::vector<std::string> diagnostics;
  host.setDiagnosticSink([&](const std::string& text) { diagnostics.push_back(text); });
  PluginRecord* plugin = loadFake(host, fakePath());
  ASSERT_NE(plugin, nullptr);
  // Only Startup fails; every other selector falls through to the default behaviour.
  Handler failing = [&](const char* caller, const char* selector, void* m) {
    if (std::strcmp(selector, kSelectorStartup) == 0) return kCantHappenErr;
    return fakeDefault(*plugin, caller, selector, m);
  };
  setHandler(*plugin, &failing);
  EXPECT_FALSE(host.startAll());
  EXPECT_FALSE(plugin->started);
  // The failure reaches the diagnostic sink with the plug-in's name, the selector and the quoted
  // error.
  EXPECT_EQ(diagnostics, std::vector<std::string>{"fake_plugin: Startup answered 'CANT'"});
  host.shutdownAll();
  // Only Startup was ever sent: shutdownAll skips a plug-in that never started.
  EXPECT_EQ(selectors(*plugin), std::vector<std::string>{"Startup"});
  // failing is local, so the plug-in must not keep a pointer to it past this test.
  setHandler(*plugin, nullptr);
}

TEST_F(Messages, AnExceptionOutOfTheEntryEndsTheMessageWithItsCode) {
  Host host(HostVersion::CS2);
  std::vector<std::string> diagnostics;
  host.setDiagnosticSink([&](const std::string& text) { diagnostics.push_back(text); });
  PluginRecord* plugin = loadFake(host, fakePath());
  ASSERT_NE(plugin, nullptr);
  ASSERT_EQ(host.startup(*plugin), kNoErr);
  const struct {
    const char* name;
    std::function<void()> raise;
    HostErr result;
  } rows[] = {
      {"a host error code", [] { throw kOutOfMemoryErr; }, kOutOfMemoryErr},
      {"anything else", [] { throw std::runtime_error("x"); }, kCantHappenErr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(insideMessage(host, *plugin, [&](HostMessage& m) -> HostErr {
                // The suite is acquired and never released, so the message also ends unbalanced.
                acquire<SPBlocksSuite>(m, kSPBlocksSuite, 2);
                row.raise();
                return kNoErr;
              }),
              row.result);
    // No caller is left set after the throw, so the host has fully left the message.
    EXPECT_EQ(host.caller(), nullptr);
    EXPECT_FALSE(plugin->results.back().balanced) << "the suite it held is reported, as any imbalance";
  }
  // Together the two rows produce four diagnostics.
  EXPECT_EQ(diagnostics.size(), 4u);
  // An exception does not disable the plug-in; later messages still reach it.
  EXPECT_EQ(host.about(*plugin), kNoErr) << "the plug-in still answers";
}

}  // namespace
}  // namespace hostapp::test
