// Failure injection by site name: a handful of rules, checked on every suite
// call the plug-ins make. With no rule armed a check costs one empty-vector
// test, so the suites call it unconditionally.
#include "hostapp/faults.h"

namespace hostapp {
namespace {

bool matches(const std::string& pattern, std::string_view site) {
  if (!pattern.empty() && pattern.back() == '*') {
    return site.substr(0, pattern.size() - 1) == std::string_view(pattern).substr(0, pattern.size() - 1);
  }
  return site == pattern;
}

}  // namespace

void Faults::failAfter(std::string site, int n, HostErr error, bool persistent) {
  rules_.push_back(Rule{std::move(site), n < 1 ? 1 : n, error, persistent});
}

void Faults::clear() {
  rules_.clear();
  firedSites_.clear();
}

HostErr Faults::check(std::string_view site) {
  if (rules_.empty()) return kNoErr;
  HostErr result = kNoErr;
  // Every matching rule counts the call, so two rules on one site stay
  // independent; the first one that fires decides the error.
  for (Rule& rule : rules_) {
    if (!matches(rule.site, site)) continue;
    bool fire = false;
    if (rule.remaining > 0) {
      fire = --rule.remaining == 0;
    } else {
      fire = rule.persistent;
    }
    if (fire && result == kNoErr) result = rule.error;
  }
  if (result != kNoErr) firedSites_.emplace_back(site);
  return result;
}

}  // namespace hostapp
