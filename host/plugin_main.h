// The plug-in entry shared by both plug-ins: message dispatch with the suites
// held around it, start-up and shut-down, unload and reload, the one notifier
// and the report of failing results.
#pragma once

#include "platform/sdk/host_types.h"
#include "platform/sdk/messages.h"

HostErr pluginMain(const char* caller, const char* selector, void* message);

HostErr onStartup(HostMessage* message);
HostErr onShutdown(HostMessage* message);
HostErr onUnload(HostMessage* message);
HostErr onReload(HostMessage* message);
HostErr onAbout(HostMessage* message);
HostErr dispatchHostMessage(const char* caller, const char* selector, HostMessage* message);
HostErr registerNotifier(HostMessage* message);
HostErr handleNotify(HostMessage* message);

// Shows a failing result to the user when the plug-in's resources hold the
// error texts (string list 16050) and the error dialog (16051); otherwise
// nothing is shown.
void reportError(HostMessage* message, HostErr code);

// The first host menu item whose text contains `text` (case-sensitive), or
// null; any failing host call ends the search with null.
MenuItemHandle findMenuGroup(const char* text);
