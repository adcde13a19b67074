// The one source file of each deliverable: its exported entry and resources.
// Compiled once per deliverable with ORVANTA_BUILD_INDEX naming its record in
// kBuilds and ORVANTA_HOOKS naming its plug-in's hooks.
#include "host/build_config.h"
#include "host/plugin_main.h"
#include "marks/menus.h"
#include "resources/plugin_resources.h"
#include "ui/menus.h"

#define ORVANTA_EXPORT extern "C" __attribute__((visibility("default")))

ORVANTA_EXPORT HostErr PluginMain(const char* caller, const char* selector, void* message) {
  selectBuild(kBuilds[ORVANTA_BUILD_INDEX], ORVANTA_HOOKS);
  return pluginMain(caller, selector, message);
}

ORVANTA_EXPORT const PluginResources* OrvantaPluginResources(void) {
  return resourcesFor(kBuilds[ORVANTA_BUILD_INDEX]);
}
