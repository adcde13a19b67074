// `orvanta` as a wrapper script runs it, in-process with the real
// deliverables, on a fresh machine prefix per test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hostapp/cli.h"
#include "platform/win/machine.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/temp_home.h"

namespace e2e {

struct Outcome {
  int status;
  std::string out, err;
};

class CliTest : public ::testing::Test {
 protected:
  // The command line with the build's plug-ins; the spooled-job list starts empty.
  Outcome orvanta(std::vector<std::string> args) {
    args.insert(args.begin(), {"--plugins", pluginDir()});
    std::ostringstream out, err;
    winstub::clearSpooledJobs();
    const int status = hostapp::runCommandLine(args, out, err);
    return {status, out.str(), err.str()};
  }
  // The line orvanta prints for a delivered job, cutting `what`.
  static std::string jobLine(const winstub::SpooledJob& job, const std::string& what) {
    return job.queue + ": " + job.dataPath + " (" + std::to_string(job.bytes) + " bytes, " +
           std::to_string(job.writes.size()) + " lines, " + what + ")\n";
  }
  // A file of the test's own; its path.
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = home_.path() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The CS2 cutting plug-in's settings file with `body` below its header.
  void settings(const std::string& body) {
    std::filesystem::create_directories(home_.windowsDir());
    std::ofstream(home_.windowsDir() + "/TarvixILCS2.ini", std::ios::binary)
        << "[Generic]\r\nProduct=ZRV318 Mirolant Orvanta\r\nType=GlobalSettings\r\nVersion=001\r\n" << body;
  }

  TempHome home_;
};

}  // namespace e2e
