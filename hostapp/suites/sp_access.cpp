// SP Access Suite: references a plug-in takes on a plug-in (usually itself) to
// keep it loaded while, for example, its dialog is open. The access reference
// is the plug-in's own record; the host counts references per plug-in.
#include "hostapp/suites/suite_support.h"
#include "hostapp/suites/suites.h"
#include "platform/sdk/sp_suites.h"

namespace hostapp {
namespace {

HostErr acquirePlugin(PluginRef plugin, AccessRef* access) {
  if (access == nullptr) return kBadParameterErr;
  *access = nullptr;
  if (const HostErr error = enterSuite(kSPAccessSuite ".AcquirePlugin")) return error;
  PluginRecord* record = Host::active()->fromRef(plugin);
  if (record == nullptr) return kBadParameterErr;
  ++record->accessCount;
  *access = reinterpret_cast<AccessRef>(record);
  return kNoErr;
}

HostErr releasePlugin(AccessRef access) {
  if (const HostErr error = enterSuite(kSPAccessSuite ".ReleasePlugin")) return error;
  PluginRecord* record = Host::active()->fromRef(reinterpret_cast<PluginRef>(access));
  if (record == nullptr || record->accessCount == 0) return kBadParameterErr;
  --record->accessCount;
  return kNoErr;
}

const SPAccessSuite kAccessSuite = {acquirePlugin, releasePlugin};

}  // namespace

void provideAccessSuite(SuiteRegistry& registry) { registry.provide(kSPAccessSuite, 3, &kAccessSuite); }

}  // namespace hostapp
