// The basic suite's book-keeping: acquisitions counted per calling plug-in,
// name and version; the balance check after every message, nested messages
// included; injected failures at acquisition, release and suite functions.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sdk/ai_menu.h"
#include "platform/sdk/ai_notifier.h"
#include "platform/sdk/sp_suites.h"
#include "tests/hostapp/test_support.h"

namespace hostapp::test {
namespace {

// Tests the host's acquire and release book-keeping through a fixture that builds a CS2 host,
// captures its diagnostic text, and loads and starts the fake plug-in. Each test runs plug-in code
// through insideMessage, which hands it a HostMessage whose basic suite is the one under test.
// Afterwards the tests inspect the plug-in record's held and acquireCount maps, its results list
// and the host's imbalances list. The fault tests arm host_->faults() inside a message and clear
// it before releasing. Start-up in SetUp already acquires suites, and cumulative counts include
// those acquisitions.
class Acquisition : public HostTest {
 protected:
  // The sink is installed before load and startup, so any text emitted during them lands in
  // diagnostics_. The test expecting exactly one diagnostic therefore also requires a clean
  // start-up to emit none.
  void SetUp() override {
    HostTest::SetUp();
    host_ = std::make_unique<Host>(HostVersion::CS2);
    host_->setDiagnosticSink([this](const std::string& text) { diagnostics_.push_back(text); });
    std::string error;
    plugin_ = host_->load(fakePath(), &error);
    // A fatal failure here ends SetUp and gtest skips the test body, so plugin_ is non-null in
    // every test that runs.
    ASSERT_NE(plugin_, nullptr) << error;
    ASSERT_EQ(host_->startup(*plugin_), kNoErr);
  }
  // The host is destroyed before the base fixture's teardown, reversing the order SetUp built them
  // in.
  void TearDown() override {
    host_.reset();
    HostTest::TearDown();
  }
  // Returns 0 when the key is absent, so a fully released suite reads the same whether the host
  // erased its entry or kept it at zero.
  int held(const char* name, int32_t version) const {
    auto it = plugin_->held.find(SuiteKey{name, version});
    return it == plugin_->held.end() ? 0 : it->second;
  }

  std::unique_ptr<Host> host_;
  // Record returned by host_->load; the fixture never deletes it and only uses it while host_
  // lives.
  PluginRecord* plugin_ = nullptr;
  std::vector<std::string> diagnostics_;
};

// The same name and version returns the same table and counts up, while another version is a
// separate key. Releasing more than was acquired, or a version never acquired, fails with
// kBadParameterErr. The final held.empty() check shows that such refused releases leave nothing
// behind.
TEST_F(Acquisition, CountsPerNameAndVersionAndReleasesOnlyWhatIsHeld) {
  const HostErr result = insideMessage(*host_, *plugin_, [&](HostMessage& m) {
    const void* a = nullptr;
    const void* b = nullptr;
    EXPECT_EQ(m.basic->AcquireSuite(kAIMenuSuite, 8, &a), kNoErr);
    EXPECT_EQ(m.basic->AcquireSuite(kAIMenuSuite, 8, &b), kNoErr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(m.basic->AcquireSuite(kAIMenuSuite, 7, &b), kNoErr);
    EXPECT_NE(a, b) << "7 and 8 are different tables";
    EXPECT_EQ(held(kAIMenuSuite, 8), 2);
    EXPECT_EQ(held(kAIMenuSuite, 7), 1);

    EXPECT_EQ(m.basic->ReleaseSuite(kAIMenuSuite, 7), kNoErr);
    EXPECT_EQ(m.basic->ReleaseSuite(kAIMenuSuite, 7), kBadParameterErr) << "released more often than acquired";
    EXPECT_EQ(m.basic->ReleaseSuite(kAIMenuSuite, 6), kBadParameterErr) << "never acquired";
    EXPECT_EQ(m.basic->ReleaseSuite(kAIMenuSuite, 8), kNoErr);
    EXPECT_EQ(m.basic->ReleaseSuite(kAIMenuSuite, 8), kNoErr);

    // A version the host lacks: not found, no pointer, nothing counted.
    const void* absent = &a;
    // absent starts non-null, so the following check proves the host writes nullptr on failure
    // instead of leaving the out-parameter as it was.
    EXPECT_EQ(m.basic->AcquireSuite(kAIMenuSuite, 6, &absent), kSuiteNotFoundErr);
    EXPECT_EQ(absent, nullptr);
    // An unknown name fails the same way as an unknown version.
    EXPECT_EQ(m.basic->AcquireSuite("AI Text Run Suite", 7, &absent), kSuiteNotFoundErr);
    EXPECT_TRUE(m.basic->IsEqual("Startup", "Startup"));
    // IsEqual is case-sensitive: texts differing only in case compare unequal.
    EXPECT_FALSE(m.basic->IsEqual("Startup", "startup"));
    return kNoErr;
  });
  EXPECT_EQ(result, kNoErr);
  // By the time insideMessage returns, the message has been judged: held is cleared, the last
  // result is marked balanced and no imbalance is listed.
  EXPECT_TRUE(plugin_->held.empty());
  EXPECT_TRUE(plugin_->results.back().balanced);
  EXPECT_TRUE(host_->imbalances().empty());
  // acquireCount is a running total that releases never lower.
  EXPECT_EQ(plugin_->acquireCount.at(SuiteKey{kAIMenuSuite, 8}), 2 + 1) << "two here, one at start-up";
}

// One suite is left acquired (blocks v2, net +1) while the menu suite balances. The host records
// only the unbalanced key with its net count, names the plug-in and the selector, and emits one
// diagnostic line. The recorded selector is kSelectorAbout, the message insideMessage delivers.
TEST_F(Acquisition, AMessageThatLeavesASuiteAcquiredIsRecordedAndForgotten) {
  insideMessage(*host_, *plugin_, [&](HostMessage& m) {
    acquire<SPBlocksSuite>(m, kSPBlocksSuite, 2);
    acquire<AIMenuSuite>(m, kAIMenuSuite, 8);
    m.basic->ReleaseSuite(kAIMenuSuite, 8);
    return kNoErr;
  });
  ASSERT_EQ(host_->imbalances().size(), 1u);
  const Imbalance& imbalance = host_->imbalances()[0];
  EXPECT_EQ(imbalance.plugin, "fake_plugin");
  EXPECT_EQ(imbalance.selector, kSelectorAbout);
  ASSERT_EQ(imbalance.suites.size(), 1u);
  EXPECT_EQ(imbalance.suites[0].suite, (SuiteKey{kSPBlocksSuite, 2}));
  EXPECT_EQ(imbalance.suites[0].count, 1);
  EXPECT_FALSE(plugin_->results.back().balanced);
  ASSERT_EQ(diagnostics_.size(), 1u);
  // The diagnostic carries the suite name, version and signed net count; one unreleased
  // acquisition reads "SP Blocks Suite v2 +1".
  EXPECT_NE(diagnostics_[0].find("SP Blocks Suite v2 +1"), std::string::npos) << diagnostics_[0];

  // The next message is judged on its own.
  EXPECT_TRUE(plugin_->held.empty());
  // A plain About now balances and adds no second imbalance, because held was cleared after the
  // first message was judged.
  EXPECT_EQ(host_->about(*plugin_), kNoErr);
  EXPECT_TRUE(plugin_->results.back().balanced);
  EXPECT_EQ(host_->imbalances().size(), 1u);
}

// A second fake plug-in is loaded and started, and both are then notified by raise() from inside
// the first plug-in's About. Each nested message is judged against its own plug-in. The first
// plug-in's nested release of menu 8 counts as -1 and is undone. The second plug-in's notifier
// acquisition counts as +1 and is dropped. The outer About still balances.
TEST_F(Acquisition, NestedMessagesAreCountedForTheirOwnPluginAndJudgedOnTheirOwn) {
  installFake("second", "second.aip");
  std::string error;
  PluginRecord* other = host_->load(tempDir() + "/second/second.aip", &error);
  ASSERT_NE(other, nullptr) << error;
  ASSERT_EQ(host_->startup(*other), kNoErr);

  // The other plug-in, notified while the first one is being called, leaves
  // the notifier suite acquired; the first releases, in a nested message of its
  // own, the menu suite its outer message acquired.
  Handler otherHandler = [&](const char* caller, const char* selector, void* message) {
    // Only notify messages get custom behaviour; every other message goes to the fake's default,
    // so its globals and counters keep working.
    if (std::string(caller) == kCallerNotifier) {
      acquire<AINotifierSuite>(*static_cast<HostMessage*>(message), kAINotifierSuite, 2);
      return kNoErr;
    }
    return fakeDefault(*other, caller, selector, message);
  };
  // Installed only after start-up, so the second plug-in starts with its default behaviour.
  setHandler(*other, &otherHandler);

  insideMessage(*host_, *plugin_, [&](HostMessage& m) {
    acquire<AIMenuSuite>(m, kAIMenuSuite, 8);
    // caller() names the plug-in whose message is currently running.
    EXPECT_EQ(host_->caller(), plugin_);
    Handler nested = [&](const char* caller, const char* selector, void* message) {
      if (std::string(caller) == kCallerNotifier) {
        // During the nested notify to this plug-in, caller() is again plugin_. The later check
        // after raise shows the host restores the caller once nested messages end.
        EXPECT_EQ(host_->caller(), plugin_);
        // The release result becomes the nested message's result, and the release is booked
        // against this nested message, which therefore ends at net -1.
        return static_cast<HostMessage*>(message)->basic->ReleaseSuite(kAIMenuSuite, 8);
      }
      return fakeDefault(*plugin_, caller, selector, message);
    };
    setHandler(*plugin_, &nested);
    // Expected to report 2, matching the two started plug-ins that each registered for this
    // notifier.
    EXPECT_EQ(host_->raise(kAIApplicationStartedNotifier), 2);
    EXPECT_EQ(host_->caller(), plugin_);
    EXPECT_EQ(held(kAIMenuSuite, 8), 1) << "the nested release was undone with its message";
    EXPECT_EQ(m.basic->ReleaseSuite(kAIMenuSuite, 8), kNoErr);
    return kNoErr;
  });
  // Clears the second plug-in's handler so later messages to it use the default again.
  setHandler(*other, nullptr);

  // Neither imbalance comes from the outer About. Index 0 is the first plug-in's nested release,
  // at -1, and index 1 is the second plug-in's notifier acquisition.
  ASSERT_EQ(host_->imbalances().size(), 2u);
  EXPECT_EQ(host_->imbalances()[0].plugin, "fake_plugin");
  EXPECT_EQ(host_->imbalances()[0].suites[0].count, -1);
  EXPECT_EQ(host_->imbalances()[1].plugin, "second");
  EXPECT_EQ(host_->imbalances()[1].suites[0].suite, (SuiteKey{kAINotifierSuite, 2}));
  EXPECT_TRUE(plugin_->results.back().balanced) << "the outer About released what it acquired";
  EXPECT_TRUE(other->held.empty());
  // With every message finished, no caller is current.
  EXPECT_EQ(host_->caller(), nullptr);
}

// Each row arms one rule after acquiring the blocks suite, then records eight results: four
// acquisitions of menu 8 and four AllocateBlock calls. n is the 1-based matching call that first
// fails. Persistent rules keep failing every later matching call; the others fail only the nth. A
// trailing * matches any site starting with the text before it, and * alone counts every call.
// With * and n = 4, the fourth acquisition fails.
TEST_F(Acquisition, InjectedFailuresHitTheNthCallOfTheirSite) {
  const struct {
    const char* name;
    const char* site;
    int n;
    HostErr error;
    bool persistent;
    std::vector<HostErr> expected;  // four acquisitions of menu 8, then four AllocateBlock calls
  } rows[] = {
      {"second acquisition", "acquire:AI Menu Suite", 2, kCantHappenErr, false,
       {kNoErr, kCantHappenErr, kNoErr, kNoErr, kNoErr, kNoErr, kNoErr, kNoErr}},
      {"from the third on", "acquire:AI Menu Suite", 3, kOutOfMemoryErr, true,
       {kNoErr, kNoErr, kOutOfMemoryErr, kOutOfMemoryErr, kNoErr, kNoErr, kNoErr, kNoErr}},
      {"a suite function", "SP Blocks Suite.AllocateBlock", 1, kCantHappenErr, false,
       {kNoErr, kNoErr, kNoErr, kNoErr, kCantHappenErr, kNoErr, kNoErr, kNoErr}},
      {"a prefix of sites", "SP Blocks Suite.Alloc*", 2, kCantHappenErr, true,
       {kNoErr, kNoErr, kNoErr, kNoErr, kNoErr, kCantHappenErr, kCantHappenErr, kCantHappenErr}},
      {"every call at all", "*", 4, kCantHappenErr, false,
       {kNoErr, kNoErr, kNoErr, kCantHappenErr, kNoErr, kNoErr, kNoErr, kNoErr}},
      {"another suite's site", "acquire:AI User Suite", 1, kCantHappenErr, true,
       {kNoErr, kNoErr, kNoErr, kNoErr, kNoErr, kNoErr, kNoErr, kNoErr}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<HostErr> got;
    // Blocks alive before the row; the comparison afterwards catches an allocation left unfreed.
    const size_t blocksBefore = host_->blocks().liveCount();
    insideMessage(*host_, *plugin_, [&](HostMessage& m) {
      const SPBlocksSuite* blocks = acquire<SPBlocksSuite>(m, kSPBlocksSuite, 2);
      host_->faults().failAfter(row.site, row.n, row.error, row.persistent);
      int acquired = 0;
      for (int i = 0; i < 4; ++i) {
        // suite starts non-null, so a failure that left the out-pointer unset would show in the
        // check below.
        const void* suite = &got;
        got.push_back(m.basic->AcquireSuite(kAIMenuSuite, 8, &suite));
        // Only successful acquisitions are counted, so exactly those are released afterwards.
        if (got.back() == kNoErr) ++acquired;
        if (got.back() != kNoErr) {
          EXPECT_EQ(suite, nullptr);
        }
      }
      for (int i = 0; i < 4; ++i) {
        void* block = &got;
        got.push_back(blocks->AllocateBlock(8, "probe", &block));
        if (got.back() == kNoErr) blocks->FreeBlock(block);
        if (got.back() != kNoErr) {
          EXPECT_EQ(block, nullptr);
        }
      }
      // Cleared before the releases, so a rule such as * cannot fail them and leave suites held.
      host_->faults().clear();
      while (acquired-- > 0) m.basic->ReleaseSuite(kAIMenuSuite, 8);
      m.basic->ReleaseSuite(kSPBlocksSuite, 2);
      return kNoErr;
    });
    EXPECT_EQ(got, row.expected);
    EXPECT_TRUE(host_->imbalances().empty()) << "a failed acquisition is not counted";
    EXPECT_EQ(host_->blocks().liveCount(), blocksBefore);
  }
}

// A failure injected at the release site returns the error and keeps the count, so the message
// ends with the blocks suite held and one imbalance recorded. Given only a site and n, the rule
// fails with kCantHappenErr.
TEST_F(Acquisition, ReleaseSiteFailureLeavesTheSuiteHeld) {
  insideMessage(*host_, *plugin_, [&](HostMessage& m) {
    acquire<SPBlocksSuite>(m, kSPBlocksSuite, 2);
    host_->faults().failAfter("release:SP Blocks Suite", 1);
    EXPECT_EQ(m.basic->ReleaseSuite(kSPBlocksSuite, 2), kCantHappenErr);
    // firedSites lists each site where a rule actually failed a call.
    EXPECT_EQ(host_->faults().firedSites(), std::vector<std::string>{"release:SP Blocks Suite"});
    return kNoErr;
  });
  EXPECT_EQ(host_->imbalances().size(), 1u);
}

// Start-up under a failure at every call in turn: the host answers only the
// injected error, never counts what failed, and adds an item only when
// AddMenuItem succeeds.
class AcquisitionFaults : public HostTest {};

// Runs start-up on a fresh host with a one-shot failure at call n = 1, 2, and so on. The loop
// stops at the first run where nothing fires, which must be a complete start-up. Every other run
// must fire exactly once and return kNoErr or the injected kCantHappenErr. kNoErr is possible
// because the fake ignores ReleaseSuite's result. The plug-in must count as started exactly when
// start-up returned kNoErr.
TEST_F(AcquisitionFaults, StartupUnderAFailureAtEachCallInTurn) {
  // The loop has no bound: it ends at the break or a fatal assertion. Each pass builds its own
  // Host, so call counters start afresh.
  for (int n = 1;; ++n) {
    SCOPED_TRACE("failing call " + std::to_string(n));
    Host host(HostVersion::CS2);
    // Diagnostics are discarded; failed releases produce them.
    host.setDiagnosticSink([](const std::string&) {});
    std::string error;
    PluginRecord* plugin = host.load(fakePath(), &error);
    ASSERT_NE(plugin, nullptr) << error;
    const size_t itemsBefore = host.menus().items().size();
    host.faults().failAfter("*", n);
    const HostErr result = host.startup(*plugin);
    const std::vector<std::string> fired = host.faults().firedSites();
    host.faults().clear();
    const size_t added = host.menus().items().size() - itemsBefore;
    // No fired site means n is past the last call start-up makes, so this run was unfaulted.
    if (fired.empty()) {
      EXPECT_EQ(result, kNoErr);
      EXPECT_EQ(added, 1u);
      EXPECT_EQ(host.notifiers().all().size(), 1u);
      EXPECT_GT(n, 6) << "start-up makes at least this many host calls";
      break;
    }
    ASSERT_EQ(fired.size(), 1u);
    const std::string& site = fired[0];
    SCOPED_TRACE(site);
    EXPECT_TRUE(result == kNoErr || result == kCantHappenErr) << describeError(result);
    // An imbalance appears exactly when a release failed, since failed acquisitions are never
    // counted and the fake releases every suite it acquires.
    EXPECT_EQ(!host.imbalances().empty(), site.starts_with("release:"));
    // Only a failure of AddMenuItem itself must leave no item; a later failure, such as the menu
    // suite's release, still leaves the item added.
    if (site == "AI Menu Suite.AddMenuItem") {
      EXPECT_EQ(added, 0u);
    }
    EXPECT_LE(added, 1u);
    EXPECT_EQ(plugin->started, result == kNoErr);
  }
}

}  // namespace
}  // namespace hostapp::test
