// Names of host versions and deliverables. The deliverable names are the files
// the host looks for in its plug-in folder; do not change: they are the names
// the builds are shipped under.
#include "hostapp/host_version.h"

namespace hostapp {

std::optional<HostVersion> parseHostVersion(std::string_view text) {
  if (text == "8") return HostVersion::V8;
  if (text == "9") return HostVersion::V9;
  if (text == "10") return HostVersion::V10;
  if (text == "CS2" || text == "cs2") return HostVersion::CS2;
  return std::nullopt;
}

const char* hostVersionName(HostVersion version) {
  switch (version) {
    case HostVersion::V8: return "8";
    case HostVersion::V9: return "9";
    case HostVersion::V10: return "10";
    case HostVersion::CS2: return "CS2";
  }
  return "?";
}

std::string deliverableName(PluginKind kind, HostVersion version) {
  std::string name = kind == PluginKind::Cutting ? "TarvixIL" : "LumarqIL";
  return name + hostVersionName(version);
}

}  // namespace hostapp
