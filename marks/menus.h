// The registration-mark plug-in's menu installer and command handler: the
// hooks the shared core calls at start-up and for every menu command.
#pragma once

#include "host/build_config.h"
#include "platform/sdk/messages.h"

HostErr addMarkMenus(HostMessage* message);
HostErr goMarkMenuItem(HostMessage* message);
HostErr updateMarkMenuItem(HostMessage* message);

extern const PluginHooks kMarksHooks;
