// The messages the host sends through a plug-in's one entry, PluginMain.
// The host owns every message record; a plug-in reads it and may set `globals`,
// which the host keeps for it from one message to the next (and across
// Unload/Reload) until the plug-in clears it at shut-down.
#pragma once

#include "platform/sdk/host_types.h"

struct BasicSuite;

// Callers and selectors (compared with BasicSuite::IsEqual).
#define kCallerAccess "SP Access"
#define kSelectorUnload "Unload"
#define kSelectorReload "Reload"
#define kCallerInterface "SP Interface"
#define kSelectorStartup "Startup"
#define kSelectorAbout "About"
#define kSelectorShutdown "Shutdown"
#define kCallerMenu "AI Menu"
#define kSelectorGo "AI Go"
#define kSelectorUpdate "AI Update"
#define kCallerNotifier "AI Notifier"
#define kSelectorNotify "AI Notify"

// Every message begins with this record.
struct HostMessage {
  PluginRef self;           // the receiving plug-in
  void* globals;            // the plug-in's state block, kept by the host between messages
  const BasicSuite* basic;  // acquires and releases the host's suites
};

// "AI Menu" / "AI Go" and "AI Update".
struct MenuMessage {
  HostMessage d;
  MenuItemHandle menuItem;  // the item the user chose
};

// "AI Notifier" / "AI Notify".
struct NotifyMessage {
  HostMessage d;
  NotifierHandle notifier;
  const char* type;  // the notifier type, e.g. "AI Application Started Notifier"
  void* data;
};

// The entry every plug-in exports under the name in its property list.
// Answers 0 or a host error code.
typedef HostErr (*PluginEntryProc)(const char* caller, const char* selector, void* message);
