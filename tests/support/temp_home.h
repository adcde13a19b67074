// A fresh machine prefix for one test: the stand-in Windows maps C: into it,
// and it is removed again when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/win/machine.h"

class TempHome {
 public:
  TempHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvanta-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    path_ = made != nullptr ? made : "";
    winstub::setHome(path_.c_str());
    winstub::clearFailures();
    winstub::clearTrace();
  }
  ~TempHome() {
    winstub::clearFailures();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::string& path() const { return path_; }
  std::string windowsDir() const { return path_ + "/drive_c/WINDOWS"; }

 private:
  std::string path_;
};
