// The dialog manager's basic services: the plug-in's string table and indexed
// string lists, alerts and the beep.
#pragma once

#include "platform/sdk/host_types.h"

#define kADMBasicSuite "ADM Basic Suite"

struct ADMBasicSuite {  // version 2
  // Text number `id` of the plug-in's string table, cut to maxLength-1 bytes
  // and NUL-terminated. kBadParameterErr when the table has no such text.
  HostErr (*GetString)(PluginRef plugin, int32_t id, char* text, int32_t maxLength);
  // Entry `index` (from 1) of the indexed string list `listId`, as GetString.
  HostErr (*GetIndexString)(PluginRef plugin, int32_t listId, int32_t index, char* text, int32_t maxLength);
  void (*Beep)(void);
  void (*ErrorAlert)(const char* text);
};
