// Icons from a plug-in's icon resources, for drawing with ADM Drawer Suite.
// Icon and dialog resources are numbered apart: icon 162 and dialog 162 are
// two different resources.
//
// An injected failure (site "ADM Icon Suite.<Function>") makes the call do
// nothing and answer 0 or null.
#pragma once

#include "platform/sdk/adm_types.h"

#define kADMIconSuite "ADM Icon Suite"

struct ADMIconSuite {  // version 1
  // Icon resource `iconId` of the plug-in; null when it has none. The caller
  // owns the icon and gives it back with Destroy (the host frees icons still
  // held when it quits).
  ADMIconRef (*GetFromResource)(PluginRef plugin, int32_t iconId);
  void (*Destroy)(ADMIconRef icon);  // a null or stale icon is ignored
  int32_t (*GetWidth)(ADMIconRef icon);   // pixels
  int32_t (*GetHeight)(ADMIconRef icon);  // pixels
};
