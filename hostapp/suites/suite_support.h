// What every suite implementation starts with: the live host and the failure
// injection check, so that each suite function names its own site
// ("<suite name>.<function>") in one line.
#pragma once

#include "hostapp/host.h"

namespace hostapp {

// The failure a test injected at `site` for this call, kCantHappenErr when no
// host is live (a plug-in calling after the host quit), or kNoErr.
inline HostErr enterSuite(const char* site) {
  Host* host = Host::active();
  return host ? host->injected(site) : kCantHappenErr;
}

}  // namespace hostapp
