// Host notifications: a plug-in registers for a notifier type and then receives
// "AI Notifier" / "AI Notify" messages when the host sends that type.
#pragma once

#include "platform/sdk/host_types.h"

#define kAINotifierSuite "AI Notifier Suite"
#define kAIApplicationStartedNotifier "AI Application Started Notifier"

struct AINotifierSuite {  // version 2
  HostErr (*AddNotifier)(PluginRef self, const char* name, const char* type, NotifierHandle* notifier);
  HostErr (*SetNotifierActive)(NotifierHandle notifier, HostBool active);
};
