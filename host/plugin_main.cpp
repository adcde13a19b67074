// Message dispatch and the plug-in's life: start-up allocates the globals block
// and the settings record and installs the menus; shut-down writes the settings
// file (in the builds that own it) and frees everything again.
#include "host/plugin_main.h"

#include <cstring>

#include "core/memory.h"
#include "core/message_box.h"
#include "core/settings.h"
#include "host/build_config.h"
#include "host/globals.h"
#include "host/suites.h"
#include "platform/sdk/ai_notifier.h"

PluginGlobals* gGlobals = nullptr;

namespace {

bool isReported(HostErr result) {
  if (result == kNoErr || result == kSuiteNotFoundErr) return false;
  return result != 1 || build().reportsResultOne;
}

int lockSettings() {
  gGlobals->settings = static_cast<CutSettings*>(lockHandle(gGlobals->settingsHandle));
  return gGlobals->settings != nullptr;
}

void unlockSettings() {
  unlockHandle(gGlobals->settingsHandle);
  gGlobals->settings = nullptr;
}

HostErr pluginStartup(HostMessage* message) {
  gGlobals->basicSuite = message->basic;
  HostErr result = hooks().installMenus != nullptr ? hooks().installMenus(message) : kNoErr;
  registerNotifier(message);
  return result;
}

// What start-up read, for shut-down to save only what changed since. Without
// it every key is saved, as a plug-in that knows no better must.
void keepSettingsAsRead() {
  gGlobals->settingsAsReadHandle = newHandle(sizeof(CutSettings));
  void* kept = gGlobals->settingsAsReadHandle != nullptr ? lockHandle(gGlobals->settingsAsReadHandle) : nullptr;
  if (kept == nullptr) {
    if (gGlobals->settingsAsReadHandle != nullptr) disposeHandle(gGlobals->settingsAsReadHandle);
    gGlobals->settingsAsReadHandle = nullptr;
    return;
  }
  std::memcpy(kept, gGlobals->settings, sizeof(CutSettings));
  unlockHandle(gGlobals->settingsAsReadHandle);
}

void saveSettingsAtShutdown() {
  void* handle = gGlobals->settingsAsReadHandle;
  const CutSettings* asRead = handle != nullptr ? static_cast<const CutSettings*>(lockHandle(handle)) : nullptr;
  saveSettings(gGlobals->settings, asRead, showNote);
  if (asRead != nullptr) unlockHandle(handle);
}

void pluginShutdown() {
  if (gGlobals->mainDialog != nullptr && sADMDialog != nullptr) {
    sADMDialog->Destroy(gGlobals->mainDialog);
    gGlobals->mainDialog = nullptr;
  }
}

}  // namespace

HostErr pluginMain(const char* caller, const char* selector, void* message) {
  HostMessage* host = static_cast<HostMessage*>(message);
  const BasicSuite* basic = host->basic;
  if (basic->IsEqual(caller, kCallerAccess)) {
    if (basic->IsEqual(selector, kSelectorUnload)) return onUnload(host);
    if (basic->IsEqual(selector, kSelectorReload)) return onReload(host);
    return kNoErr;
  }

  sBasic = basic;
  HostErr result = acquireSuites(basic);
  if (result != kNoErr && basic->IsEqual(caller, kCallerInterface) && basic->IsEqual(selector, kSelectorShutdown)) {
    // No later message could save the settings or free what the plug-in
    // holds: shut-down runs with the suites the host did give (it needs none
    // to write the file and frees the globals block through an acquisition
    // of its own). The failed acquisition stays the result, for the report.
    onShutdown(host);
  } else if (result == kNoErr) {
    if (basic->IsEqual(caller, kCallerInterface)) {
      if (basic->IsEqual(selector, kSelectorStartup)) {
        result = onStartup(host);
      } else if (basic->IsEqual(selector, kSelectorAbout)) {
        result = onAbout(host);
      } else if (basic->IsEqual(selector, kSelectorShutdown)) {
        result = onShutdown(host);
      }
    } else {
      result = dispatchHostMessage(caller, selector, host);
    }
  }
  if (isReported(result)) reportError(host, result);
  releaseSuites(basic);
  return result;
}

HostErr dispatchHostMessage(const char* caller, const char* selector, HostMessage* message) {
  const BasicSuite* basic = message->basic;
  if (basic->IsEqual(caller, kCallerMenu)) {
    if (basic->IsEqual(selector, kSelectorGo) && hooks().goMenuItem != nullptr) return hooks().goMenuItem(message);
    if (basic->IsEqual(selector, kSelectorUpdate) && hooks().updateMenuItem != nullptr)
      return hooks().updateMenuItem(message);
  } else if (basic->IsEqual(caller, kCallerNotifier) && basic->IsEqual(selector, kSelectorNotify)) {
    return handleNotify(message);
  }
  return kNoErr;
}

HostErr onStartup(HostMessage* message) {
  void* block = nullptr;
  HostErr result = sSPBlocks->AllocateBlock(sizeof(PluginGlobals), "globals", &block);
  if (result != kNoErr) return result;
  std::memset(block, 0, sizeof(PluginGlobals));
  gGlobals = static_cast<PluginGlobals*>(block);
  message->globals = gGlobals;

  // Without a settings record nothing else of the plug-in can work: give the
  // host its memory error and keep nothing.
  gGlobals->settingsHandle = newHandle(sizeof(CutSettings));
  if (gGlobals->settingsHandle == nullptr || !lockSettings()) {
    if (gGlobals->settingsHandle != nullptr) disposeHandle(gGlobals->settingsHandle);
    sSPBlocks->FreeBlock(gGlobals);
    gGlobals = nullptr;
    message->globals = nullptr;
    return kOutOfMemoryErr;
  }
  gGlobals->pluginRef = message->self;
  initSettings(gGlobals->settings);
  // The plug-in that saves the file tells what it held that is not used; the
  // others read the same file and would only say it again.
  readSettings(gGlobals->settings, nullptr, build().writesSettingsAtShutdown ? showNote : nullptr);
  keepSettingsAsRead();

  result = pluginStartup(message);
  unlockSettings();
  return result;
}

HostErr onShutdown(HostMessage* message) {
  if (gGlobals == nullptr) return kNoErr;
  if (lockSettings()) {
    pluginShutdown();
    if (build().writesSettingsAtShutdown) saveSettingsAtShutdown();
    destroySettingsObjects(gGlobals->settings);
    unlockSettings();
  } else {
    pluginShutdown();
  }
  disposeHandle(gGlobals->settingsHandle);
  gGlobals->settingsHandle = nullptr;
  if (gGlobals->settingsAsReadHandle != nullptr) disposeHandle(gGlobals->settingsAsReadHandle);
  gGlobals->settingsAsReadHandle = nullptr;

  // The suites of this message may already be gone by now; the block is
  // freed through an acquisition of our own.
  const SPBlocksSuite* blocks = nullptr;
  HostErr result =
      message->basic->AcquireSuite(kSPBlocksSuite, 2, reinterpret_cast<const void**>(&blocks));
  if (result == kNoErr) {
    blocks->FreeBlock(gGlobals);
    gGlobals = nullptr;
    message->basic->ReleaseSuite(kSPBlocksSuite, 2);
  }
  message->globals = nullptr;
  return result;
}

HostErr onUnload(HostMessage* message) {
  // Nothing of ours needs saving before the library goes: the block stays with the host.
  message->globals = gGlobals;
  return kNoErr;
}

HostErr onReload(HostMessage* message) {
  gGlobals = static_cast<PluginGlobals*>(message->globals);
  resetSuiteNesting();
  return kNoErr;
}

HostErr onAbout(HostMessage*) {
  showAbout();
  return kNoErr;
}

HostErr registerNotifier(HostMessage* message) {
  return sAINotifier->AddNotifier(message->self, "notifierName", kAIApplicationStartedNotifier,
                                  &gGlobals->notifier);
}

HostErr handleNotify(HostMessage*) { return kNoErr; }
