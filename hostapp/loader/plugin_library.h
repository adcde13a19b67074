// One deliverable opened with dlopen: its entry and a copy of its resources.
// The loader checks what a host checks before it sends the first message (the
// resources export, the property list's kind and interface version, the entry
// it names) and names what is wrong ("TarvixIL8.aip: no export PluginMain").
// Resources are copied at open, so nothing the host keeps points into a
// library after it is closed (Unload closes it while its globals live on).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/messages.h"

namespace hostapp {

constexpr const char* kPluginKind = "SPEA";
constexpr int32_t kPluginInterfaceVersion = 2;

struct PluginResourceCopy {
  std::string kind;              // "SPEA"
  int32_t interfaceVersion = 0;  // 2
  std::string entryName;         // "PluginMain"
  std::string pluginName;        // property list name, or the file name without ".aip"
  std::map<int32_t, std::string> strings;                   // string table by id, UTF-8
  std::map<int32_t, std::vector<std::string>> stringLists;  // lists by id; entry 1 at [0]
};

class PluginLibrary {
 public:
  // Null with *error set when the file cannot be used as a plug-in.
  static std::unique_ptr<PluginLibrary> open(const std::string& path, std::string* error);
  ~PluginLibrary();  // closes the library
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  PluginEntryProc entry() const { return entry_; }
  const PluginResourceCopy& resources() const { return resources_; }
  // An optional export, or null.
  void* symbol(const char* name) const;

 private:
  PluginLibrary() = default;
  void* handle_ = nullptr;
  PluginEntryProc entry_ = nullptr;
  PluginResourceCopy resources_;
};

}  // namespace hostapp
