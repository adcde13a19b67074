// Failure injection for the stand-in's calls: a test arms a site by name to fail
// on its n-th call from now, once or from then on, and each stand-in call asks
// shouldFail(site) before doing its work. A handful of sites are armed at a time,
// so a small map is enough.
#include <csignal>
#include <map>
#include <string>

#include "platform/win/machine.h"

namespace winstub {
namespace {

struct Arming {
  int callsLeft;    // calls until the failing one; 1 = the next call fails
  bool persistent;  // keeps failing after the first failure
};

struct Faults {
  std::map<std::string, Arming, std::less<>> armed;
  bool fired = false;  // an armed failure fired since the last clearFailures
};

// Never destroyed: plug-ins may still call in while the process exits.
Faults& faults() {
  static Faults* state = new Faults;
  return *state;
}

}  // namespace

void failAfter(const char* site, int n, bool persistent) {
  if (!site) return;
  faults().armed[site] = Arming{n < 1 ? 1 : n, persistent};
}

void clearFailures() {
  faults().armed.clear();
  faults().fired = false;
}

bool failureFired() { return faults().fired; }

bool shouldFail(const char* site) {
  Faults& state = faults();
  if (!site || state.armed.empty()) return false;
  auto found = state.armed.find(std::string_view(site));
  if (found == state.armed.end()) return false;
  if (found->second.callsLeft > 1) {
    --found->second.callsLeft;
    return false;
  }
  state.fired = true;
  if (!found->second.persistent) state.armed.erase(found);
  return true;
}

}  // namespace winstub

namespace winstub::internal {

void interruptionPoint() {
  if (shouldFail("Interrupt")) raise(SIGINT);
  if (shouldFail("Terminate")) raise(SIGTERM);
}

}  // namespace winstub::internal
