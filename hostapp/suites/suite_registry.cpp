// The per-host suite registry: a map from (name, version) to the struct of
// function pointers the host hands out. About 50 entries per host, built once
// when the host is made.
#include "hostapp/suites/suite_registry.h"

namespace hostapp {
namespace {

typedef void (*AnyFunction)();
const AnyFunction kPlaceholder[kPlaceholderEntries] = {};

}  // namespace

const void* placeholderSuite() { return kPlaceholder; }

SuiteRegistry::SuiteRegistry(HostVersion version) : version_(version) {
  for (SuiteKey& key : servedSuites(version)) suites_.emplace(std::move(key), placeholderSuite());
}

bool SuiteRegistry::provide(const std::string& name, int32_t version, const void* suite) {
  auto it = suites_.find(SuiteKey{name, version});
  if (it == suites_.end() || suite == nullptr) return false;
  it->second = suite;
  return true;
}

const void* SuiteRegistry::find(const std::string& name, int32_t version) const {
  auto it = suites_.find(SuiteKey{name, version});
  return it == suites_.end() ? nullptr : it->second;
}

bool SuiteRegistry::isPlaceholder(const std::string& name, int32_t version) const {
  return find(name, version) == placeholderSuite();
}

std::vector<SuiteKey> SuiteRegistry::served() const {
  std::vector<SuiteKey> keys;
  keys.reserve(suites_.size());
  for (const auto& entry : suites_) keys.push_back(entry.first);
  return keys;
}

}  // namespace hostapp
