// A small deliverable for the host's tests. Built in several variants whose
// resources are wrong in one way each (kind, interface version, a missing
// export, a short resources record). Its own behaviour: at Startup it
// allocates its globals block, adds "<name> Command" to "Export Document" and
// registers for "AI Application Started Notifier"; it counts About, notify
// and menu messages in the block, hands the block over at Unload and takes it
// back at Reload, and frees it at Shutdown. Every suite it acquires it releases.
#include <dlfcn.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "platform/sdk/ai_menu.h"
#include "platform/sdk/ai_notifier.h"
#include "platform/sdk/basic_suite.h"
#include "platform/sdk/messages.h"
#include "platform/sdk/resources.h"
#include "platform/sdk/sp_suites.h"
#include "tests/hostapp/fake_plugin.h"

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

#ifndef FAKE_KIND
#define FAKE_KIND "SPEA"
#endif
#ifndef FAKE_INTERFACE_VERSION
#define FAKE_INTERFACE_VERSION 2
#endif

namespace {

FakeHandler gHandler = nullptr;
void* gContext = nullptr;
FakeGlobals* gGlobals = nullptr;  // as the real plug-ins keep it: a static the host must restore at Reload
std::string gName;                // this file's name without ".aip"

const StringResource kStrings[] = {
    {kFakeCommandText, "Fake Command"},
    {kFakeWideText, kFakeWideTextValue},
};
const char* const kListEntries[] = {"first", "second", "third"};
const StringListResource kLists[] = {{kFakeList, kListEntries, 3}};

PluginPropertyList gPropertyList = {FAKE_KIND, FAKE_INTERFACE_VERSION, "PluginMain", nullptr};

PluginResources gResources = {
#ifdef FAKE_SHORT_RECORD
    // Built before the string fields existed: the host must not read them.
    static_cast<uint32_t>(offsetof(PluginResources, strings)),
#else
    sizeof(PluginResources),
#endif
    &gPropertyList, kStrings, 2, kLists, 1};

const char* pluginName() {
  if (gName.empty()) {
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&pluginName), &info);
    std::string file = info.dli_fname ? info.dli_fname : "fake.aip";
    file = file.substr(file.rfind('/') + 1);
    gName = file.substr(0, file.rfind('.'));
  }
  return gName.c_str();
}

// The newest menu suite the host serves; version 8 takes Unicode texts.
const AIMenuSuite* acquireMenu(const BasicSuite* basic, int32_t* version) {
  for (*version = 8; *version >= 5; --*version) {
    const void* suite = nullptr;
    if (basic->AcquireSuite(kAIMenuSuite, *version, &suite) == kNoErr) return static_cast<const AIMenuSuite*>(suite);
  }
  return nullptr;
}

HostErr addCommand(HostMessage* message, FakeGlobals* globals) {
  int32_t version = 0;
  const AIMenuSuite* menu = acquireMenu(message->basic, &version);
  if (menu == nullptr) return kSuiteNotFoundErr;
  const std::string text = std::string(pluginName()).substr(0, 200) + " Command";  // ASCII file names
  uint8_t pascal[256] = {static_cast<uint8_t>(text.size())};
  std::memcpy(pascal + 1, text.data(), text.size() & 0xFF);
  HostUnichar unicode[256] = {};
  for (size_t i = 0; i < text.size() && i < 255; ++i) unicode[i] = static_cast<HostUnichar>(text[i]);
  const MenuItemData data = {kExportDocumentMenuGroup, pascal, version >= 8 ? unicode : nullptr};
  const HostErr error = menu->AddMenuItem(message->self, "fake", &data, kMenuItemNoOptions, &globals->item);
  message->basic->ReleaseSuite(kAIMenuSuite, version);
  return error;
}

HostErr startup(HostMessage* message) {
  const void* suite = nullptr;
  HostErr error = message->basic->AcquireSuite(kSPBlocksSuite, 2, &suite);
  if (error) return error;
  auto blocks = static_cast<const SPBlocksSuite*>(suite);
  void* block = nullptr;
  error = blocks->AllocateBlock(sizeof(FakeGlobals), kFakeGlobalsName, &block);
  message->basic->ReleaseSuite(kSPBlocksSuite, 2);
  if (error) return error;
  auto globals = static_cast<FakeGlobals*>(block);
  globals->magic = kFakeGlobalsMagic;
  message->globals = gGlobals = globals;

  if ((error = addCommand(message, globals))) return error;
  if ((error = message->basic->AcquireSuite(kAINotifierSuite, 2, &suite))) return error;
  error = static_cast<const AINotifierSuite*>(suite)->AddNotifier(message->self, "fake", kAIApplicationStartedNotifier,
                                                                  &globals->notifier);
  message->basic->ReleaseSuite(kAINotifierSuite, 2);
  return error;
}

HostErr shutdown(HostMessage* message) {
  const void* suite = nullptr;
  if (const HostErr error = message->basic->AcquireSuite(kSPBlocksSuite, 2, &suite)) return error;
  const HostErr error = static_cast<const SPBlocksSuite*>(suite)->FreeBlock(gGlobals);
  message->basic->ReleaseSuite(kSPBlocksSuite, 2);
  message->globals = gGlobals = nullptr;
  return error;
}

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

}  // namespace

FAKE_EXPORT HostErr FakePluginDefault(const char* caller, const char* selector, void* raw) {
  auto message = static_cast<HostMessage*>(raw);
  if (is(caller, kCallerAccess)) {
    if (is(selector, kSelectorUnload)) message->globals = gGlobals;
    if (is(selector, kSelectorReload)) {
      gGlobals = static_cast<FakeGlobals*>(message->globals);
      if (gGlobals != nullptr) ++gGlobals->reloads;
    }
    return kNoErr;
  }
  if (is(caller, kCallerInterface) && is(selector, kSelectorStartup)) return startup(message);
  // Every other message works on the block the plug-in kept for itself.
  if (gGlobals == nullptr || gGlobals->magic != kFakeGlobalsMagic) return kCantHappenErr;
  if (is(caller, kCallerInterface) && is(selector, kSelectorShutdown)) return shutdown(message);
  if (is(caller, kCallerInterface) && is(selector, kSelectorAbout)) ++gGlobals->abouts;
  if (is(caller, kCallerNotifier)) ++gGlobals->notifies;
  if (is(caller, kCallerMenu) && is(selector, kSelectorGo)) ++gGlobals->menuGos;
  return kNoErr;
}

FAKE_EXPORT void FakePluginSetHandler(FakeHandler handler, void* context) {
  gHandler = handler;
  gContext = context;
}

// The variants without an export still build it, under another name.
#ifdef FAKE_NO_ENTRY
#define FAKE_ENTRY_NAME PluginMainMisspelt
#else
#define FAKE_ENTRY_NAME PluginMain
#endif
#ifdef FAKE_NO_RESOURCES
#define FAKE_RESOURCES_NAME OrvantaPluginResourcesMisspelt
#else
#define FAKE_RESOURCES_NAME OrvantaPluginResources
#endif

FAKE_EXPORT HostErr FAKE_ENTRY_NAME(const char* caller, const char* selector, void* message) {
  if (gHandler != nullptr) return gHandler(gContext, caller, selector, message);
  return FakePluginDefault(caller, selector, message);
}

FAKE_EXPORT const PluginResources* FAKE_RESOURCES_NAME() {
  gPropertyList.pluginName = pluginName();
  return &gResources;
}
