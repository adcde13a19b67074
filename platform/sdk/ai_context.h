// The application context a plug-in pushes while its own code works on the
// document outside a message of the host's (a dialog's init procedure) and
// pops on every way out. Contexts nest; each pop must take the innermost.
// Nothing else depends on them in the stand-in. One table serves versions 2
// and 3; neither needs an open document.
#pragma once

#include "platform/sdk/ai_types.h"

#define kAIContextSuite "AI Context Suite"

typedef struct AIAppContextOpaque* AIAppContextHandle;

struct AIContextSuite {
  // plugin: the pushing plug-in's own reference (kBadParameterErr otherwise).
  HostErr (*PushAppContext)(PluginRef plugin, AIAppContextHandle* context);
  // kBadParameterErr, popping nothing, unless context is the innermost.
  HostErr (*PopAppContext)(AIAppContextHandle context);
};
