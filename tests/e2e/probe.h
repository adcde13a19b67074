// A probe deliverable loaded in a host with its dialog manager and a scripted
// user: test code runs inside a real command message of the plug-in and calls
// the plug-in's own functions through the probe's exports.
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>
#include <memory>
#include <string>

#include "hostapp/adm/dialog_manager.h"
#include "hostapp/host.h"
#include "hostapp/user/user.h"
#include "tests/support/temp_home.h"

namespace e2e {

class ProbeTest : public ::testing::Test {
 protected:
  // Loads and starts the probe of that name ("probe_cutting_cs2").
  void open(const std::string& probe, hostapp::HostVersion version = hostapp::HostVersion::CS2) {
    user_.reset();
    dialogs_.reset();
    host_.reset();
    host_ = std::make_unique<hostapp::Host>(version);
    host_->setDiagnosticSink([this](const std::string& line) { diagnostics_ += line + "\n"; });
    dialogs_ = std::make_unique<hostapp::adm::DialogManager>(*host_);
    user_ = std::make_unique<hostapp::user::User>(*dialogs_);
    std::string path = std::string(ORVANTA_PROBE_DIR) + "/" + probe + ".aip";
    std::string error;
    plugin_ = host_->load(path, &error);
    ASSERT_NE(plugin_, nullptr) << error;
    ASSERT_EQ(host_->startup(*plugin_), kNoErr);
    library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library_, nullptr);
  }

  void TearDown() override {
    if (user_) {
      EXPECT_TRUE(user_->leftovers().empty()) << "script left unused";
    }
    user_.reset();
    dialogs_.reset();
    host_.reset();
    if (library_ != nullptr) dlclose(library_);
  }

  template <typename F>
  F probe(const char* name) {
    F f = reinterpret_cast<F>(dlsym(library_, name));
    EXPECT_NE(f, nullptr) << name;
    return f;
  }

  // Runs body inside one "AI Go" message of the plug-in.
  void inPlugin(const std::function<void()>& body) {
    auto set = probe<void (*)(void (*)(void*), void*)>("ProbeSetAction");
    set([](void* context) { (*static_cast<const std::function<void()>*>(context))(); },
        const_cast<std::function<void()>*>(&body));
    MenuMessage message{};
    EXPECT_EQ(host_->send(*plugin_, "AI Menu", "AI Go", &message.d), kNoErr);
    set(nullptr, nullptr);
  }

  hostapp::user::User& user() { return *user_; }
  hostapp::Host& host() { return *host_; }
  const std::string& diagnostics() const { return diagnostics_; }

  TempHome home_;
  std::unique_ptr<hostapp::Host> host_;
  std::unique_ptr<hostapp::adm::DialogManager> dialogs_;
  std::unique_ptr<hostapp::user::User> user_;
  hostapp::PluginRecord* plugin_ = nullptr;
  void* library_ = nullptr;
  std::string diagnostics_;
};

}  // namespace e2e
