// Which suites, by name and version, each host version serves. One static table
// holds, per suite name, the version that each of the eight deliverables asks
// for; a host serves the union of what its two plug-ins ask for.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "hostapp/host_version.h"

namespace hostapp {

struct SuiteKey {
  std::string name;  // "AI Menu Suite"
  int32_t version;   // exact version, as the plug-in asks for it
  auto operator<=>(const SuiteKey&) const = default;
};

// Every suite the host of that version serves, in name order then version order.
std::vector<SuiteKey> servedSuites(HostVersion version);

// The version of suite `name` that the deliverable of that kind and host asks
// for, or 0 when it asks for none.
int32_t requestedVersion(PluginKind kind, HostVersion version, const std::string& name);

}  // namespace hostapp
