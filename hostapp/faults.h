// Failure injection for tests, by call site. A site is a text naming one kind
// of host call: "acquire:AI Menu Suite", "release:SP Blocks Suite", or a suite
// function as "<suite name>.<function>" ("AI Menu Suite.AddMenuItem"). A site
// ending in '*' matches every site beginning with what precedes the '*' ("*"
// matches every call). Each suite function asks check() once per call.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/host_types.h"

namespace hostapp {

class Faults {
 public:
  // The n-th matching call from now (1 = the next one) answers `error`; with
  // persistent, every matching call after it too. n < 1 is taken as 1.
  void failAfter(std::string site, int n, HostErr error = kCantHappenErr, bool persistent = false);
  // Forgets every rule and every firing.
  void clear();

  // Counts one call of `site`; answers the error it must fail with, or kNoErr.
  HostErr check(std::string_view site);

  bool fired() const { return !firedSites_.empty(); }
  // Each call that failed since the last clear, in order.
  const std::vector<std::string>& firedSites() const { return firedSites_; }

 private:
  struct Rule {
    std::string site;
    int remaining;  // matching calls until the one that fails; 0 once fired
    HostErr error;
    bool persistent;
  };
  std::vector<Rule> rules_;
  std::vector<std::string> firedSites_;
};

}  // namespace hostapp
