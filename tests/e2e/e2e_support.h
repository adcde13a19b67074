// A stand-in host with the real deliverables of one host version, on a fresh
// machine prefix per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hostapp/host.h"
#include "tests/support/temp_home.h"

namespace e2e {

using hostapp::Host;
using hostapp::HostVersion;
using hostapp::PluginKind;
using hostapp::PluginRecord;

constexpr HostVersion kAllHosts[] = {HostVersion::CS2, HostVersion::V10, HostVersion::V9, HostVersion::V8};

std::string pluginDir();
// Where a test's dialog picture goes: $ORVANTA_SNAPSHOT_DIR (docs/ when the
// pictures are made anew), else the test's temporary folder.
std::string snapshotPath(const std::string& name);
// The settings file the cutting plug-in of that host reads and writes.
const char* cuttingSettingsFile(HostVersion version);

class E2ETest : public ::testing::Test {
 protected:
  // Loads the deliverables of `version` in `order` (start-up order too).
  Host& open(HostVersion version, std::vector<PluginKind> order = {PluginKind::Cutting, PluginKind::Marks});
  void close() { host_.reset(); }  // shuts down, as quitting the host does

  PluginRecord& plugin(PluginKind kind);
  std::string windowsFile(const std::string& name) const { return home_.windowsDir() + "/" + name; }
  std::string readFile(const std::string& path) const;  // without carriage returns; "" when missing
  void writeFile(const std::string& path, const std::string& text) const;
  // A document of `paths` open zigzags of `points` points each, in the
  // test's folder under `name`; its path. Its job has some 11 bytes a point,
  // made with little work for each: a large job that plots quickly.
  std::string zigzags(const std::string& name, int paths, int points) const;

  TempHome home_;
  std::unique_ptr<Host> host_;
};

}  // namespace e2e
