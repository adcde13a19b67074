#include "core/saved_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/settings.h"
#include "host/build_config.h"
#include "platform/win/machine.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_home.h"
#include "ui/menus.h"

namespace {

class SavedSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    selectBuild(kBuilds[0], kCuttingHooks);
    std::filesystem::create_directories(dir());
  }
  std::string dir() const { return home_.path() + "/drive_c/Saved"; }
  static CutSettings fresh() {
    CutSettings s;
    std::memset(&s, 0, sizeof s);
    initSettings(&s);
    return s;
  }

  TempHome home_;
};

// A saved file cut short at any length is refused whole and changes
// nothing, or gives exactly what the whole file gives for everything it
// still holds (the layers of the sections it lost keep the assignments they
// had). Only the value the cut goes through can pass unseen, when no key of
// the file is missing after it: the file's last value, or the Media of an
// assignment section whose Order follows only in the lost part.
TEST_F(SavedSettingsTest, AFileCutShortIsRefusedOrReadsAsTheWholeFile) {
  CutSettings chosen = fresh();
  chosen.Scale = 150;
  chosen.currentMedia.speed = 33;
  chosen.Kelvo_send = 0;
  const char* whole = "C:\\Saved\\whole.kxw";
  ASSERT_EQ(writeSettings(&chosen, whole), 1);
  const char* const sections[] = {"Attach_Art", "Attach_R255G0B0"};
  const char* const keys[] = {"bColor", "bOut", "bUse", "Media", "Order"};
  for (const char* section : sections) {
    for (const char* key : keys) ASSERT_TRUE(WritePrivateProfileStringA(section, key, key[0] == 'M' ? "Vinyl" : "12", whole));
  }
  CutSettings wholeRead = fresh();
  ASSERT_EQ(readSavedSettings(&wholeRead, whole), kSavedSettingsRead);
  EXPECT_EQ(wholeRead.Scale, 150);
  EXPECT_EQ(wholeRead.Kelvo_send, 0);

  const std::string bytes = fileBytes(dir() + "/whole.kxw");
  const size_t lastLine = bytes.find_last_of('\n', bytes.size() - 2) + 1;
  const std::string cut = dir() + "/cut.kxw";
  const char* cutPath = "C:\\Saved\\cut.kxw";
  int refused = 0;
  for (size_t length = 0; length < lastLine; ++length) {
    SCOPED_TRACE(bytes.substr(0, length));
    std::ofstream(cut, std::ios::binary | std::ios::trunc) << bytes.substr(0, length);
    CutSettings target = fresh();
    const CutSettings before = target;
    if (readSavedSettings(&target, cutPath) != kSavedSettingsRead) {
      ++refused;
      EXPECT_EQ(std::memcmp(&target, &before, sizeof target), 0) << "a refused file changes nothing";
      continue;
    }
    EXPECT_EQ(std::memcmp(&target, &wholeRead, sizeof target), 0);
    const size_t lineStart = length == 0 ? 0 : bytes.find_last_of('\n', length - 1) + 1;
    const std::string cutLine = bytes.substr(lineStart, length - lineStart);
    const std::string cutKey = cutLine.substr(0, cutLine.find('='));
    for (const char* section : sections) {
      for (const char* key : keys) {
        if (key == cutKey) continue;
        char fromCut[32], fromWhole[32];
        GetPrivateProfileStringA(section, key, "", fromCut, sizeof fromCut, cutPath);
        GetPrivateProfileStringA(section, key, "", fromWhole, sizeof fromWhole, whole);
        if (fromCut[0] != 0) {
          EXPECT_STREQ(fromCut, fromWhole) << section << " " << key;
        }
      }
    }
  }
  EXPECT_GT(refused, static_cast<int>(lastLine) * 9 / 10);
}

}  // namespace
