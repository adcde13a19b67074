// The basic suite: acquisition and release by name and version, counted per
// calling plug-in by the host, and the host's text comparison. It is the one
// suite handed in every message, so it works only while a host is live and
// answers kCantHappenErr otherwise.
#include <cstring>

#include "hostapp/host.h"
#include "hostapp/suites/suites.h"

namespace hostapp {
namespace {

HostErr acquireSuite(const char* name, int32_t version, const void** suite) {
  Host* host = Host::active();
  if (host == nullptr) {
    if (suite != nullptr) *suite = nullptr;
    return kCantHappenErr;
  }
  return host->acquireSuite(name, version, suite);
}

HostErr releaseSuite(const char* name, int32_t version) {
  Host* host = Host::active();
  return host ? host->releaseSuite(name, version) : kCantHappenErr;
}

HostBool isEqual(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return std::strcmp(a, b) == 0;
}

const BasicSuite kBasicSuite = {acquireSuite, releaseSuite, isEqual};

}  // namespace

const BasicSuite* basicSuite() { return &kBasicSuite; }

}  // namespace hostapp
