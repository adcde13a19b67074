// Test helpers: temporary prefixes, fake deliverables and test code run as a
// plug-in's own code inside a message, through the fake's exported handler
// hook.
#include "tests/hostapp/test_support.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>

#include "platform/win/machine.h"

namespace hostapp::test {

// FAKE_PLUGIN_DIR comes from the build. The variant name plus ".aip" picks the deliverable, so
// "adm_fake" gives <dir>/adm_fake.aip.
std::string fakePath(const std::string& variant) { return std::string(FAKE_PLUGIN_DIR) + "/" + variant + ".aip"; }

void HostTest::SetUp() {
  // mkdtemp rewrites the six X's in place, so the pattern must be a writable array.
  char pattern[] = "/tmp/orvanta-hostapp-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  tempDir_ = pattern;
  // Points the machine's home at the fresh directory, so every test starts from an empty prefix.
  winstub::setHome(tempDir_.c_str());
}

void HostTest::TearDown() {
  // The error_code overload keeps TearDown from throwing when removal fails.
  std::error_code ignored;
  std::filesystem::remove_all(tempDir_, ignored);
}

std::string HostTest::installFake(const std::string& folder, const std::string& fileName,
                                  const std::string& variant) {
  const std::filesystem::path dir = std::filesystem::path(tempDir_) / folder;
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(fakePath(variant), dir / fileName, std::filesystem::copy_options::overwrite_existing);
  return (dir / fileName).string();
}

namespace {

// A plain function the fake can hold as a C pointer; it turns context back into the test's
// std::function and calls it.
HostErr trampoline(void* context, const char* caller, const char* selector, void* message) {
  return (*static_cast<Handler*>(context))(caller, selector, message);
}

}  // namespace

void setHandler(PluginRecord& plugin, Handler* handler) {
  ASSERT_TRUE(plugin.loaded());
  // ASSERT returns from this void function on failure, so set is only called once the symbol has
  // been found.
  auto set = reinterpret_cast<FakeSetHandlerProc>(plugin.library->symbol(kFakeSetHandlerSymbol));
  ASSERT_NE(set, nullptr);
  set(handler ? trampoline : nullptr, handler);
}

HostErr fakeDefault(PluginRecord& plugin, const char* caller, const char* selector, void* message) {
  auto proc = reinterpret_cast<FakeDefaultProc>(plugin.library->symbol(kFakeDefaultSymbol));
  // Answers kCantHappenErr when the fake exports no default procedure.
  return proc ? proc(caller, selector, message) : kCantHappenErr;
}

HostErr insideMessage(Host& host, PluginRecord& plugin, const std::function<HostErr(HostMessage&)>& body) {
  bool entered = false;
  // Only the first About message from the interface caller runs body. Every nested or later
  // message falls through to the fake's default, so body runs at most once.
  Handler handler = [&](const char* caller, const char* selector, void* message) {
    if (!entered && std::strcmp(caller, kCallerInterface) == 0 && std::strcmp(selector, kSelectorAbout) == 0) {
      entered = true;
      return body(*static_cast<HostMessage*>(message));
    }
    return fakeDefault(plugin, caller, selector, message);
  };
  setHandler(plugin, &handler);
  const HostErr result = host.about(plugin);
  // The handler lives in this stack frame, so it is removed before returning; the step is skipped
  // when the message unloaded the plug-in.
  if (plugin.loaded()) setHandler(plugin, nullptr);
  EXPECT_TRUE(entered) << "the About message never reached the plug-in";
  return result;
}

std::vector<std::string> itemTexts(const MenuGroup& group) {
  std::vector<std::string> texts;
  for (const MenuItem* item : group.items) texts.push_back(item->text);
  return texts;
}

}  // namespace hostapp::test
