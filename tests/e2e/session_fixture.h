// A stand-in host with the real deliverables of one host version, its dialog
// manager and a scripted user, on a fresh machine prefix per test, with a
// document of the test's making. Fixtures of the menu commands build on it:
// the user plays the dialogs as the test scripts them, and whatever the
// script left unplayed or the dialog manager refused fails the test.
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

// A settings file of ours naming the demo plotter queue, with `body` after it.
inline std::string cuttingSettings(const std::string& body) {
  const std::string plotter =
      body.find("[Plotter]") == std::string::npos ? "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n" : "";
  return "[Generic]\r\nProduct=ZRV318 Mirolant Orvanta\r\nType=GlobalSettings\r\nVersion=001\r\n" + plotter + body;
}

class SessionTest : public ::testing::Test {
 protected:
  // Loads and starts the deliverables of `version` in `order` from `folder`
  // with `document` open.
  void startSession(HostVersion version, const doc::Document& document, std::vector<PluginKind> order,
                    const std::string& folder = pluginDir()) {
    close();
    version_ = version;
    host_ = std::make_unique<hostapp::Host>(version);
    host_->setDiagnosticSink([this](const std::string& line) { diagnostics_ += line + "\n"; });
    dialogs_ = std::make_unique<hostapp::adm::DialogManager>(*host_);
    user_ = std::make_unique<User>(*dialogs_);
    host_->setDocument(std::make_unique<doc::Document>(document));
    std::string error;
    ASSERT_TRUE(host_->loadDeliverables(folder, order, &error)) << error;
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
  void TearDown() override { close(); }
  // Shuts the plug-ins down, as quitting the host does.
  void close() {
    checkUser();
    user_.reset();
    dialogs_.reset();
    host_.reset();
  }

  // Runs a menu command as the user chooses it.
  HostErr choose(const char* text) {
    hostapp::MenuItem* item = host_->menus().findByText(text);
    EXPECT_NE(item, nullptr) << text;
    return item != nullptr ? host_->menuGo(item->handle()) : kBadParameterErr;
  }

  std::string windowsFile(const std::string& name) const { return home_.windowsDir() + "/" + name; }
  static void writeText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // A file's text without carriage returns; "" when missing.
  static std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text;
    for (char c : bytes.str())
      if (c != '\r') text.push_back(c);
    return text;
  }

  hostapp::Host& host() { return *host_; }
  User& user() { return *user_; }
  hostapp::adm::DialogManager& dialogs() { return *dialogs_; }
  doc::Document& document() { return *host_->document(); }

  TempHome home_;
  HostVersion version_ = HostVersion::CS2;
  std::unique_ptr<hostapp::Host> host_;
  std::unique_ptr<hostapp::adm::DialogManager> dialogs_;
  std::unique_ptr<User> user_;
  std::string diagnostics_;
};

}  // namespace e2e
