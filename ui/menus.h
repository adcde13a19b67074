// The cutting plug-in's menu installer and command driver: the hooks the
// shared core calls at start-up and for every menu command.
#pragma once

#include "host/build_config.h"
#include "platform/sdk/messages.h"

HostErr addMenus(HostMessage* message);
HostErr goMenuItem(HostMessage* message);
HostErr updateMenuItem(HostMessage* message);

extern const PluginHooks kCuttingHooks;
