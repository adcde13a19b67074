// SP Plug-ins Suite: facts about a loaded plug-in. Its file is given as its
// Windows path ("Z:\opt\orvanta\plugins\TarvixILCS2.aip"),
// which the plug-ins cut at its last backslash to find files beside them.
#include <cstring>

#include "hostapp/suites/suite_support.h"
#include "hostapp/suites/suites.h"
#include "platform/sdk/sp_suites.h"
#include "platform/win/machine.h"

namespace hostapp {
namespace {

HostErr getPluginFileSpecification(PluginRef plugin, PlatformFileSpec* file) {
  if (file == nullptr) return kBadParameterErr;
  file->path[0] = 0;
  if (const HostErr error = enterSuite(kSPPluginsSuite ".GetPluginFileSpecification")) return error;
  const PluginRecord* record = Host::active()->fromRef(plugin);
  if (record == nullptr) return kBadParameterErr;
  const std::string path = winstub::toWindowsPath(record->path);
  if (path.empty() || path.size() >= sizeof file->path) return kBadParameterErr;
  std::memcpy(file->path, path.c_str(), path.size() + 1);
  return kNoErr;
}

// The name stays valid as long as the host lives.
HostErr getPluginName(PluginRef plugin, const char** name) {
  if (name == nullptr) return kBadParameterErr;
  *name = nullptr;
  if (const HostErr error = enterSuite(kSPPluginsSuite ".GetPluginName")) return error;
  const PluginRecord* record = Host::active()->fromRef(plugin);
  if (record == nullptr) return kBadParameterErr;
  *name = record->name.c_str();
  return kNoErr;
}

const SPPluginsSuite kPluginsSuite = {getPluginFileSpecification, getPluginName};

}  // namespace

void providePluginsSuite(SuiteRegistry& registry) { registry.provide(kSPPluginsSuite, 4, &kPluginsSuite); }

}  // namespace hostapp
