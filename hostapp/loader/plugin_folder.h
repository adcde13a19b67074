// Where the host looks for its deliverables: the --plugins folder, else
// $ORVANTA_PLUGIN_DIR, else "plugins" beside the folder of the orvanta program
// (<prefix>/bin/orvanta finds <prefix>/plugins).
#pragma once

#include <string>

#include "hostapp/host_version.h"

namespace hostapp {

// The rule itself, on given inputs: flag when not empty, else envValue when set
// and not empty, else <folder of executablePath>/../plugins.
std::string resolvePluginFolder(const std::string& flag, const char* envValue, const std::string& executablePath);
// The rule on this process: its environment and /proc/self/exe.
std::string pluginFolder(const std::string& flag);

// <folder>/<deliverable name>.aip
std::string deliverablePath(const std::string& folder, PluginKind kind, HostVersion version);

}  // namespace hostapp
