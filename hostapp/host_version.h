// The host versions the stand-in host can play (8, 9, 10, CS2) and the two
// plug-in kinds, with the names their deliverables carry on disk
// ("TarvixILCS2.aip", "LumarqIL8.aip"). The host plays one version per run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hostapp {

enum class HostVersion { V8, V9, V10, CS2 };

enum class PluginKind { Cutting, Marks };

// "8", "9", "10" or "CS2" (also "cs2"); nothing for any other text.
std::optional<HostVersion> parseHostVersion(std::string_view text);
const char* hostVersionName(HostVersion version);  // "8", "9", "10", "CS2"

// "TarvixILCS2", "LumarqIL9": the deliverable's name, without ".aip".
std::string deliverableName(PluginKind kind, HostVersion version);

}  // namespace hostapp
