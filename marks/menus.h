// The registration-mark plug-in's menu installer and command handler: the
// hooks the shared core calls at start-up and for every menu command.
#pragma once

#include "host/build_config.h"
#include "platform/sdk/messages.h"

HostErr addMarkMenus(HostMessage* message);
HostErr goMarkMenuItem(HostMessage* message);
HostErr updateMarkMenuItem(HostMessage* message);
// Runs the registration-mark dialog when the selection is one reference
// rectangle, else tells the user so. Answers 0, or the code of a failing
// query of the selected path.
HostErr openCreateMarksDialog(HostMessage* message);

extern const PluginHooks kMarksHooks;
