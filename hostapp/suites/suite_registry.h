// The suites one host serves, by name and exact version. Built from the suite
// table of its host version with every suite as a placeholder (a table of null
// functions, so that acquiring it succeeds); implementations then replace the
// placeholders one (name, version) at a time. One implementation struct may be
// provided under several versions.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hostapp/host_version.h"
#include "hostapp/suites/suite_table.h"

namespace hostapp {

class SuiteRegistry {
 public:
  explicit SuiteRegistry(HostVersion version);

  HostVersion version() const { return version_; }

  // Serves `suite` (a struct of function pointers the caller keeps alive) as
  // name/version. Answers false, and serves nothing, when this host never had
  // that version: implementations may offer every version they know.
  bool provide(const std::string& name, int32_t version, const void* suite);

  // The suite, or null when this host has no such name and version.
  const void* find(const std::string& name, int32_t version) const;
  // True while name/version is served by the placeholder only.
  bool isPlaceholder(const std::string& name, int32_t version) const;

  std::vector<SuiteKey> served() const;  // in name order, then version order

 private:
  HostVersion version_;
  std::map<SuiteKey, const void*> suites_;
};

// The placeholder: a table of kPlaceholderEntries null function pointers, more
// than any suite has members.
constexpr int kPlaceholderEntries = 128;
const void* placeholderSuite();

}  // namespace hostapp
