// The real registration-mark deliverable of one host version in a stand-in
// host with its dialog manager and a scripted user, on a fresh machine prefix
// per test, with a document of the test's making. Its menu commands run as
// the user would choose them; the tests script the dialogs and read the
// document, the settings file and the desktop afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "hostapp/adm/dialog_manager.h"
#include "hostapp/document/builder.h"
#include "hostapp/host.h"
#include "hostapp/user/user.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/session_fixture.h"
#include "tests/support/temp_home.h"

namespace e2e {

constexpr const char* kSimpleMessageDialog = "MIROLANT ZRV318 IDD_SIMPLE_MESSAGE";
constexpr const char* kNoReferenceText = "The reference rectangle has not been selected.";
constexpr double kMmPerPoint = 0.3527777777;

// Item numbers of the registration-mark dialog.
namespace marks {
constexpr int32_t kCancel = 1, kCreate = 1301, kPattern1 = 1303, kPattern2 = 1304, kPattern1Picture = 1305,
                  kPattern2Picture = 1306, kLength = 1307, kLengthUnit = 1308, kThickness = 1309,
                  kThicknessUnit = 1310, kAlign = 1311, kIncrements = 1312, kDistance = 1313, kIntermediate = 1314,
                  kFeedGroup = 1315, kVertical = 1316, kHorizontal = 1317, kPicture = 1318, kStepLabel = 1319,
                  kStepName = 1320, kStep = 1321, kStepUnit = 1322, kStepSuffix = 1323;
constexpr int32_t kIntermediateControls[] = {kFeedGroup, kVertical, kHorizontal, kStepLabel,
                                             kStepName,  kStep,     kStepUnit,   kStepSuffix};
// Pictures.
constexpr int32_t kPicPattern1 = 301, kPicPattern2 = 302, kPicOff = 303, kPicP1Horizontal = 304, kPicP1Vertical = 305,
                  kPicP2Horizontal = 306, kPicP2Vertical = 307;
}  // namespace marks

inline const char* marksDialogName(HostVersion version) {
  return version == HostVersion::CS2 ? "MIROLANT ZRV318 IDD_CUTTING_KELVO" : "MIROLANT ZRV318 IDD_KELVO";
}

// The settings file the mark plug-in of that host reads and writes.
inline const char* marksSettingsFile(HostVersion version) {
  switch (version) {
    case HostVersion::CS2: return "TarvixILCS.ini";
    case HostVersion::V10: return "TarvixIL10.ini";
    case HostVersion::V9: return "TarvixIL9.ini";
    default: return "TarvixIL8.ini";
  }
}

// A settings file whose header is ours, with the given lines after it.
inline std::string settingsText(const std::string& body) {
  return "[Generic]\r\nProduct=ZRV318 Mirolant Orvanta\r\nType=GlobalSettings\r\nVersion=001\r\n" + body;
}

class MarksTest : public SessionTest {
 protected:
  // Starts the mark deliverable of `version` from `folder` with `document` open.
  void open(HostVersion version, const doc::Document& document, const std::string& folder = pluginDir()) {
    startSession(version, document, {PluginKind::Marks}, folder);
  }

  HostErr createMarks() { return choose("Create Registration Marks..."); }
  User::Plan& expectDialog() { return user_->expect(marksDialogName(version_)); }
  hostapp::PluginRecord& plugin() { return *host_->plugin(hostapp::deliverableName(PluginKind::Marks, version_)); }

  std::string settingsPath() const { return windowsFile(marksSettingsFile(version_)); }
  void writeSettings(const std::string& text) const { writeText(settingsPath(), text); }
  // Without carriage returns; "" when missing.
  std::string readSettings() const { return readText(settingsPath()); }
};

}  // namespace e2e
