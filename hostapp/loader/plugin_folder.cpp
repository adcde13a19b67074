// The plug-in folder rule and the deliverable file names in it. The rule is
// kept apart from the process's environment so that tests give it inputs;
// pluginFolder applies it to this process.
#include "hostapp/loader/plugin_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace hostapp {
namespace {

std::string thisExecutable() {
  std::vector<char> buffer(4096);
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

}  // namespace

std::string resolvePluginFolder(const std::string& flag, const char* envValue, const std::string& executablePath) {
  if (!flag.empty()) return flag;
  if (envValue != nullptr && envValue[0] != 0) return envValue;
  const size_t slash = executablePath.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : executablePath.substr(0, slash);
  return folder + "/../plugins";
}

std::string pluginFolder(const std::string& flag) {
  return resolvePluginFolder(flag, std::getenv("ORVANTA_PLUGIN_DIR"), thisExecutable());
}

std::string deliverablePath(const std::string& folder, PluginKind kind, HostVersion version) {
  return folder + "/" + deliverableName(kind, version) + ".aip";
}

}  // namespace hostapp
