// A fresh machine per test case: each case gets its own prefix folder, no armed
// failures and an empty trace, and the folder is removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/win/machine.h"

class WinstubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "winstub-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
    winstub::setHome(home_.c_str());
    winstub::clearFailures();
    winstub::clearTrace();
    SetLastError(ERROR_SUCCESS);
  }

  void TearDown() override {
    winstub::clearFailures();
    std::filesystem::remove_all(home_);
  }

  // The Linux path of a file on drive C:, given below its root with '/'.
  std::string onDriveC(const std::string& below) const { return home_ + "/drive_c/" + below; }

  static void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  static std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::string home_;
};
