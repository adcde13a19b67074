/*
 * Supplies the end-to-end tests with the plug-in folder, snapshot paths, each host version's
 * settings file name, and sample files. A test calls open before plugin, because plugin
 * dereferences the host that open makes. Every file is read and written under the test's temporary
 * home.
 */
#include "tests/e2e/e2e_support.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace e2e {

// ORVANTA_PLUGIN_DIR, when set, wins over the folder fixed at build time.
std::string pluginDir() {
  const char* dir = std::getenv("ORVANTA_PLUGIN_DIR");
  return dir != nullptr ? dir : ORVANTA_BUILT_PLUGIN_DIR;
}

const char* cuttingSettingsFile(HostVersion version) {
  switch (version) {
    case HostVersion::CS2: return "TarvixILCS2.ini";
    case HostVersion::V10: return "TarvixIL10.ini";
    case HostVersion::V9: return "TarvixIL9.ini";
    // V8 and any other version fall here.
    default: return "TarvixIL8.ini";
  }
}

std::string snapshotPath(const std::string& name) {
  const char* dir = std::getenv("ORVANTA_SNAPSHOT_DIR");
  return (dir != nullptr ? std::string(dir) : ::testing::TempDir()) + "/" + name;
}

Host& E2ETest::open(HostVersion version, std::vector<PluginKind> order) {
  // The old host is destroyed, and so shut down, before the new one is made.
  host_.reset();
  host_ = std::make_unique<Host>(version);
  host_->setDiagnosticSink([](const std::string&) {});
  std::string error;
  // A failed load fails the test but still returns the host.
  EXPECT_TRUE(host_->loadDeliverables(pluginDir(), order, &error)) << error;
  return *host_;
}

PluginRecord& E2ETest::plugin(PluginKind kind) {
  return *host_->plugin(hostapp::deliverableName(kind, host_->version()));
}

std::string E2ETest::readFile(const std::string& path) const {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string result;
  // Dropping carriage returns lets CRLF files compare with plain text.
  for (char c : text.str())
    if (c != '\r') result.push_back(c);
  return result;
}

void E2ETest::writeFile(const std::string& path, const std::string& text) const {
  std::ofstream(path, std::ios::binary) << text;
}

std::string E2ETest::zigzags(const std::string& name, int paths, int points) const {
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">\n";
  for (int i = 0; i < paths; ++i) {
    svg << "<polyline fill=\"none\" stroke=\"#000\" points=\"";
    // With points=200 and j=3, x is 10+2700/200=23 in integer division, and y moves by 1 on odd
    // points.
    for (int j = 0; j < points; ++j) svg << 10 + j * 900 / points << ',' << 10 + i % 900 + j % 2 << ' ';
    svg << "\"/>\n";
  }
  svg << "</svg>\n";
  const std::string path = home_.path() + "/" + name;
  writeFile(path, svg.str());
  return path;
}

}  // namespace e2e
