// ADM Basic (string table and lists at every buffer size, alerts), ADM Dialog
// (requests recorded, the dialog runner seam with nested dialogs) and AI
// User's number texts in both text forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/sdk/adm_basic.h"
#include "platform/sdk/adm_dialog.h"
#include "platform/sdk/ai_user.h"
#include "tests/hostapp/test_support.h"

namespace hostapp::test {
namespace {

// Tests the ADM Basic, ADM Dialog and AI User suites through a fixture that builds a CS2 host and
// loads the fake plug-in without starting it. Each test acquires suites inside insideMessage,
// checks their results there, and releases what it acquired. String lookups reach the fake's
// string and list resources through the plug-in reference in m.self. Dialog tests route Modal
// through an optional DialogRunner. The user-suite test rebuilds the host as V9 to reach the
// length-prefixed conversions.
class ADM : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    host_ = std::make_unique<Host>(HostVersion::CS2);
    std::string error;
    plugin_ = host_->load(fakePath(), &error);
    ASSERT_NE(plugin_, nullptr) << error;
  }
  void TearDown() override {
    host_.reset();
    HostTest::TearDown();
  }
  std::unique_ptr<Host> host_;
  PluginRecord* plugin_ = nullptr;
};

// GetString keeps at most capacity-1 bytes plus the NUL, cutting back to the last whole character.
// kept is indexed by capacity, and kept[0] is never read. At capacity 5 it keeps 3 bytes, because
// the next character ends at byte 6 and needs capacity 7.
TEST_F(ADM, StringsAreCutToEveryCapacityOnCharacterBoundaries) {
  insideMessage(*host_, *plugin_, [&](HostMessage& m) {
    const ADMBasicSuite* basic = acquire<ADMBasicSuite>(m, kADMBasicSuite, 2);
    const std::string full = kFakeWideTextValue;  // characters end at bytes 1, 3, 6 and 10
    const size_t kept[] = {0, 0, 1, 1, 3, 3, 3, 6, 6, 6, 6, 10, 10};  // by capacity
    for (int32_t capacity = 1; capacity <= 12; ++capacity) {
      SCOPED_TRACE("capacity " + std::to_string(capacity));
      char text[16];
      // Filling with 'x' makes the byte at index capacity a sentinel that any overrun would
      // change.
      std::memset(text, 'x', sizeof text);
      EXPECT_EQ(basic->GetString(m.self, kFakeWideText, text, capacity), kNoErr);
      EXPECT_EQ(std::string(text), full.substr(0, kept[capacity]));
      EXPECT_EQ(text[capacity], 'x') << "nothing written past the buffer";
    }

    // Indexes are 1-based. A capacity of 0 is refused and leaves the buffer untouched ("?"), while
    // the other errors leave an empty string. Capacity 4 cuts "second" to "sec".
    const struct {
      const char* name;
      int32_t list;
      int32_t index;
      int32_t capacity;
      HostErr expected;
      const char* text;
    } rows[] = {
        {"first entry", kFakeList, 1, 32, kNoErr, "first"},
        {"last entry", kFakeList, 3, 32, kNoErr, "third"},
        {"cut", kFakeList, 2, 4, kNoErr, "sec"},
        {"index 0", kFakeList, 0, 32, kBadParameterErr, ""},
        {"past the end", kFakeList, 4, 32, kBadParameterErr, ""},
        {"unknown list", 999, 1, 32, kBadParameterErr, ""},
        {"no room", kFakeList, 1, 0, kBadParameterErr, "?"},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      char text[32] = "?";
      EXPECT_EQ(basic->GetIndexString(m.self, row.list, row.index, text, row.capacity), row.expected);
      EXPECT_STREQ(text, row.text);
    }

    char text[32] = "?";
    EXPECT_EQ(basic->GetString(m.self, kFakeCommandText, text, 32), kNoErr);
    EXPECT_STREQ(text, "Fake Command");
    // An unknown string id fails and leaves an empty string in the buffer.
    EXPECT_EQ(basic->GetString(m.self, 12345, text, 32), kBadParameterErr);
    EXPECT_STREQ(text, "");
    // A PluginRef that is not a loaded plug-in's reference is refused.
    EXPECT_EQ(basic->GetString(reinterpret_cast<PluginRef>(&m), kFakeCommandText, text, 32), kBadParameterErr);
    m.basic->ReleaseSuite(kADMBasicSuite, 2);
    return kNoErr;
  });
}

// Beep and ErrorAlert land in the host's alerts, tagged with the calling plug-in, and are also
// passed to the sink. With no dialog runner set, Modal returns -1 but the request is still
// recorded. Destroy is counted even for a null dialog.
TEST_F(ADM, AlertsAndDialogRequestsAreRecorded) {
  std::vector<Alert> sunk;
  host_->setAlertSink([&](const Alert& alert) { sunk.push_back(alert); });
  insideMessage(*host_, *plugin_, [&](HostMessage& m) {
    const ADMBasicSuite* basic = acquire<ADMBasicSuite>(m, kADMBasicSuite, 2);
    basic->Beep();
    basic->ErrorAlert("Disk full");
    const ADMDialogSuite* dialogs = acquire<ADMDialogSuite>(m, kADMDialogSuite, 5);
    EXPECT_EQ(dialogs->Modal(m.self, "ORVANTA MAIN", 16502, 0, nullptr, nullptr), -1) << "no dialog manager yet";
    dialogs->Destroy(nullptr);
    m.basic->ReleaseSuite(kADMBasicSuite, 2);
    m.basic->ReleaseSuite(kADMDialogSuite, 5);
    return kNoErr;
  });
  ASSERT_EQ(host_->alerts().size(), 2u);
  EXPECT_EQ(host_->alerts()[0].kind, Alert::Beep);
  EXPECT_EQ(host_->alerts()[1].kind, Alert::Error);
  EXPECT_EQ(host_->alerts()[1].text, "Disk full");
  EXPECT_EQ(host_->alerts()[1].plugin, "fake_plugin");
  EXPECT_EQ(sunk.size(), 2u);
  ASSERT_EQ(host_->dialogRequests().size(), 1u);
  EXPECT_EQ(host_->dialogRequests()[0].plugin, "fake_plugin");
  EXPECT_EQ(host_->dialogRequests()[0].name, "ORVANTA MAIN");
  EXPECT_EQ(host_->dialogRequests()[0].dialogId, 16502);
  EXPECT_EQ(host_->destroyedDialogs(), 1);
}

// A dialog runner that opens one nested dialog from inside the first.
class NestingRunner : public DialogRunner {
 public:
  explicit NestingRunner(Host& host) : host_(host) {}
  // Records each dialog. For id 1 only, it opens dialog 2 through the host while the first is
  // still running. It returns ten times the id, so each result shows which dialog produced it.
  int32_t modal(PluginRecord& plugin, const char* name, int32_t dialogId, int32_t, ADMDialogInitProc,
                ADMUserData) override {
    seen.push_back(plugin.name + " " + name);
    if (dialogId == 1) host_.modal(plugin.ref(), "inner", 2, 0, nullptr, nullptr);
    return dialogId * 10;
  }
  void destroy(ADMDialogRef) override {}
  std::vector<std::string> seen;

 private:
  Host& host_;
};

// Requests are listed in the order they were made, "outer" before "inner", each with its own
// result (10 and 20) although inner finishes first. The injected Modal failure returns -1 without
// reaching the runner or the request list.
TEST_F(ADM, DialogRunnerRunsModalDialogsThatNest) {
  NestingRunner runner(*host_);
  host_->setDialogRunner(&runner);
  insideMessage(*host_, *plugin_, [&](HostMessage& m) {
    const ADMDialogSuite* dialogs = acquire<ADMDialogSuite>(m, kADMDialogSuite, 5);
    EXPECT_EQ(dialogs->Modal(m.self, "outer", 1, 0, nullptr, nullptr), 10);
    host_->faults().failAfter("ADM Dialog Suite.Modal", 1);
    EXPECT_EQ(dialogs->Modal(m.self, "refused", 3, 0, nullptr, nullptr), -1);
    m.basic->ReleaseSuite(kADMDialogSuite, 5);
    return kNoErr;
  });
  // The runner is a local, so it is detached before it goes out of scope.
  host_->setDialogRunner(nullptr);
  EXPECT_EQ(runner.seen, (std::vector<std::string>{"fake_plugin outer", "fake_plugin inner"}));
  ASSERT_EQ(host_->dialogRequests().size(), 2u);
  EXPECT_EQ(host_->dialogRequests()[0].result, 10);
  EXPECT_EQ(host_->dialogRequests()[1].result, 20);
}

// UnicodeToInteger accepts surrounding blanks, one sign and the full int32 range. It rejects
// overflow, empty text, trailing letters and two signs, and value reads 0 after each failure.
TEST_F(ADM, UserSuiteConvertsNumbersInBothTextForms) {
  insideMessage(*host_, *plugin_, [&](HostMessage& m) {
    const AIUserSuite* user = acquire<AIUserSuite>(m, kAIUserSuite, 7);
    const struct {
      const char* name;
      std::u16string text;
      HostErr expected;
      int32_t value;
    } rows[] = {
        {"plain", u"42", kNoErr, 42},
        {"negative", u"-2147483648", kNoErr, INT32_MIN},
        {"blanks and plus", u" +7 ", kNoErr, 7},
        {"too large", u"2147483648", kBadParameterErr, 0},
        {"empty", u"", kBadParameterErr, 0},
        {"trailing letters", u"12ab", kBadParameterErr, 0},
        {"two signs", u"+-3", kBadParameterErr, 0},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      int32_t value = 0;
      EXPECT_EQ(user->UnicodeToInteger(reinterpret_cast<const HostUnichar*>(row.text.c_str()), &value),
                row.expected);
      EXPECT_EQ(value, row.value);
    }
    HostUnichar text[8];
    // The capacity counts the NUL, so -123 needs 5. With 4 the call fails and leaves an empty
    // string.
    EXPECT_EQ(user->IntegerToUnicode(-123, text, 5), kNoErr) << "four characters and the NUL";
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), u"-123");
    EXPECT_EQ(user->IntegerToUnicode(-123, text, 4), kBadParameterErr);
    EXPECT_EQ(text[0], 0);
    m.basic->ReleaseSuite(kAIUserSuite, 7);
    return kNoErr;
  });

  // Hosts 8 to 10 serve the length-prefixed pair.
  host_.reset();
  // A fresh V9 host, where version 5 of the user suite is acquired.
  host_ = std::make_unique<Host>(HostVersion::V9);
  std::string error;
  plugin_ = host_->load(fakePath(), &error);
  ASSERT_NE(plugin_, nullptr) << error;
  insideMessage(*host_, *plugin_, [&](HostMessage& m) {
    const AIUserSuite* user = acquire<AIUserSuite>(m, kAIUserSuite, 5);
    uint8_t text[256];
    EXPECT_EQ(user->IntegerToString(-2147483647 - 1, text), kNoErr);
    // The first byte is the length, 11 for the characters of -2147483648, followed by those
    // characters.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text), 12), "\x0B-2147483648");
    int32_t value = 0;
    EXPECT_EQ(user->StringToInteger(text, &value), kNoErr);
    EXPECT_EQ(value, INT32_MIN);
    const uint8_t notNumber[] = {3, '1', 'x', '2'};
    EXPECT_EQ(user->StringToInteger(notNumber, &value), kBadParameterErr);
    const uint8_t cutShort[] = {1, '7', '7'};  // the length byte says one character
    // Only as many characters as the length byte gives are read, so the second '7' is ignored and
    // the value is 7.
    EXPECT_EQ(user->StringToInteger(cutShort, &value), kNoErr);
    EXPECT_EQ(value, 7);
    m.basic->ReleaseSuite(kAIUserSuite, 5);
    return kNoErr;
  });
}

}  // namespace
}  // namespace hostapp::test
