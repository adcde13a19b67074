// The host's record of one loaded plug-in. The PluginRef handed to the plug-in
// points at this record, so the host recognises the references it gave out.
// A record lives as long as the host, also while its library is unloaded.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hostapp/loader/plugin_library.h"
#include "hostapp/suites/suite_table.h"
#include "platform/sdk/host_types.h"

namespace hostapp {

// What one message to a plug-in gave.
struct MessageResult {
  std::string caller;    // "SP Interface"
  std::string selector;  // "Startup"
  HostErr result;        // what PluginMain answered
  bool balanced;         // every suite acquired in it was released
};

struct PluginRecord {
  std::string path;                          // real path of the .aip file
  std::string name;                          // property-list name, "TarvixILCS2"
  PluginResourceCopy resources;              // string table and lists, kept across Unload
  std::unique_ptr<PluginLibrary> library;    // null between Unload and Reload
  void* globals = nullptr;                   // the slot: message.globals kept between messages
  bool started = false;                      // Startup answered 0 and no Shutdown yet
  bool unloaded = false;                     // between Unload and Reload; false once closed for good
  int accessCount = 0;                       // SP Access references held on this plug-in
  std::map<SuiteKey, int> held;              // suites it holds now -> acquisitions; no zero entries
  std::map<SuiteKey, int> acquireCount;      // every acquisition since load, released or not
  std::vector<MessageResult> results;        // every message sent to it, in order

  PluginRef ref() { return reinterpret_cast<PluginRef>(this); }
  bool loaded() const { return library != nullptr; }
};

}  // namespace hostapp
