// The build this code runs as.
#include "host/build_config.h"

#include <cstring>

namespace {
// Until a build is selected, build() answers the first record and every hook is null, so dispatch
// calls none of them.
const BuildConfig* gBuild = &kBuilds[0];
PluginHooks gHooks = {nullptr, nullptr, nullptr};
}  // namespace

const BuildConfig& build() { return *gBuild; }
const PluginHooks& hooks() { return gHooks; }

// Only the record's address is kept, so config must outlive every later build() call.
void selectBuild(const BuildConfig& config, const PluginHooks& pluginHooks) {
  gBuild = &config;
  gHooks = pluginHooks;
}

// Exact, case-sensitive name match over all eight records; null when none matches.
const BuildConfig* findBuild(const char* name) {
  for (const BuildConfig& config : kBuilds) {
    if (std::strcmp(config.name, name) == 0) return &config;
  }
  return nullptr;
}
