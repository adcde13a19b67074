// Fixtures and helpers for the host's tests: a fresh machine prefix per test,
// the fake deliverables, and a way to run a test's code as a plug-in's own
// code inside a message (so that the host sees the right caller).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hostapp/host.h"
#include "tests/hostapp/fake_plugin.h"

namespace hostapp::test {

// The fake deliverable of that variant, as built: "fake_plugin", "fake_bad_kind", ...
std::string fakePath(const std::string& variant = "fake_plugin");

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::string& tempDir() const { return tempDir_; }
  // Copies a fake variant to <tempDir>/<folder>/<fileName>; answers the path.
  std::string installFake(const std::string& folder, const std::string& fileName,
                          const std::string& variant = "fake_plugin");

 private:
  std::string tempDir_;
};

// A plug-in's behaviour written by a test: caller, selector, message.
using Handler = std::function<HostErr(const char*, const char*, void*)>;

// Makes the loaded fake call `handler` (which must outlive its use) for every
// message; null gives the fake its own behaviour back.
void setHandler(PluginRecord& plugin, Handler* handler);
// The fake's own behaviour, for handlers that change only some messages.
HostErr fakeDefault(PluginRecord& plugin, const char* caller, const char* selector, void* message);
// Runs body inside one About message to the loaded fake, as its own code;
// every other message keeps the fake's own behaviour. Answers what body answers.
HostErr insideMessage(Host& host, PluginRecord& plugin, const std::function<HostErr(HostMessage&)>& body);

template <class Suite>
const Suite* acquire(HostMessage& message, const char* name, int32_t version) {
  const void* suite = nullptr;
  EXPECT_EQ(message.basic->AcquireSuite(name, version, &suite), kNoErr) << name << " v" << version;
  return static_cast<const Suite*>(suite);
}

// The fake's globals block, as the host keeps it for the plug-in.
inline const FakeGlobals* fakeGlobals(const PluginRecord& plugin) {
  return static_cast<const FakeGlobals*>(plugin.globals);
}

std::vector<std::string> itemTexts(const MenuGroup& group);

}  // namespace hostapp::test
