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
#include "tests/support/temp_home.h"

namespace e2e {

using hostapp::adm::Dialog;
using hostapp::user::User;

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

class MarksTest : public ::testing::Test {
 protected:
  // Starts the mark deliverable of `version` from `folder` with `document` open.
  void open(HostVersion version, const doc::Document& document, const std::string& folder = pluginDir()) {
    close();
    version_ = version;
    host_ = std::make_unique<hostapp::Host>(version);
    host_->setDiagnosticSink([this](const std::string& line) { diagnostics_ += line + "\n"; });
    dialogs_ = std::make_unique<hostapp::adm::DialogManager>(*host_);
    user_ = std::make_unique<User>(*dialogs_);
    host_->setDocument(std::make_unique<doc::Document>(document));
    std::string error;
    ASSERT_TRUE(host_->loadDeliverables(folder, {PluginKind::Marks}, &error)) << error;
    ASSERT_TRUE(host_->startAll());
  }

  // What the user was asked to do and never did is a failure of the test;
  // so is every error of the dialog manager.
  void checkUser() {
    if (user_) {
      for (const std::string& line : user_->leftovers()) ADD_FAILURE() << "script left unused: " << line;
    }
    if (dialogs_) {
      for (const std::string& error : dialogs_->errors()) ADD_FAILURE() << "dialog error: " << error;
      dialogs_->clearErrors();
    }
  }
  // A new user with nothing queued, for a case whose answers may go unused.
  void freshUser() {
    user_.reset();
    user_ = std::make_unique<User>(*dialogs_);
  }

  void TearDown() override {
    checkUser();
    close();
  }
  void close() {
    user_.reset();
    dialogs_.reset();
    host_.reset();
  }

  HostErr choose(const char* text) {
    hostapp::MenuItem* item = host_->menus().findByText(text);
    EXPECT_NE(item, nullptr) << text;
    return item != nullptr ? host_->menuGo(item->handle()) : kBadParameterErr;
  }
  HostErr createMarks() { return choose("Create Registration Marks..."); }
  User::Plan& expectDialog() { return user_->expect(marksDialogName(version_)); }

  hostapp::Host& host() { return *host_; }
  User& user() { return *user_; }
  hostapp::adm::DialogManager& dialogs() { return *dialogs_; }
  doc::Document& document() { return *host_->document(); }
  hostapp::PluginRecord& plugin() { return *host_->plugin(hostapp::deliverableName(PluginKind::Marks, version_)); }

  std::string windowsFile(const std::string& name) const { return home_.windowsDir() + "/" + name; }
  std::string settingsPath() const { return windowsFile(marksSettingsFile(version_)); }
  void writeSettings(const std::string& text) const {
    std::filesystem::create_directories(home_.windowsDir());
    std::ofstream(settingsPath(), std::ios::binary) << text;
  }
  // Without carriage returns; "" when missing.
  std::string readSettings() const {
    std::ifstream in(settingsPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string result;
    for (char c : text.str())
      if (c != '\r') result.push_back(c);
    return result;
  }

  TempHome home_;
  HostVersion version_ = HostVersion::CS2;
  std::unique_ptr<hostapp::Host> host_;
  std::unique_ptr<hostapp::adm::DialogManager> dialogs_;
  std::unique_ptr<User> user_;
  std::string diagnostics_;
};

}  // namespace e2e
