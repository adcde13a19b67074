/*
 * Tests for the cutting settings record, run against stubs of the Windows profile and file calls
 * in a temporary home. The fixture selects a build, installs zeroed plug-in globals, and installs
 * a plugins suite that reports a fixed plug-in path, from which `initSettings` derives the default
 * folders. `readSettings` answers 1 when the file's header is accepted and 0 otherwise. It
 * replaces values it cannot use with their missing-key defaults and may report each one through a
 * note callback. `saveSettings` takes the record as start-up read it, so that only changed and
 * missing keys are written.
 */
#include "core/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/build_config.h"
#include "host/globals.h"
#include "host/suites.h"
#include "marks/menus.h"
#include "platform/win/machine.h"
#include "tests/support/temp_home.h"
#include "ui/menus.h"

namespace {

// Stub for the suite's plug-in file query. It always reports the same path, so the folders the
// record derives from it can be compared as literal strings.
HostErr pluginFile(PluginRef, PlatformFileSpec* file) {
  std::strcpy(file->path, "Z:\\opt\\orvanta\\plugins\\TarvixILCS2.aip");
  return kNoErr;
}
// Only the file query is given; the suite's second entry is null.
const SPPluginsSuite kPlugins = {pluginFile, nullptr};

// The record as start-up makes it, for one build, on a fresh machine.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { use(kBuilds[0]); }
  // Clears the global pointers that point into this fixture's members, which die with it, and puts
  // back build 0 with the cutting hooks so that later tests start from the same build.
  void TearDown() override {
    sSPPlugins = nullptr;
    gGlobals = nullptr;
    selectBuild(kBuilds[0], kCuttingHooks);
  }

  // Picks the hooks by the build's kind. It zeroes the globals and the record before
  // `initSettings`, so that padding and fields the constructor leaves alone are zero; the
  // whole-record `memcmp` checks below rely on that.
  void use(const BuildConfig& config) {
    selectBuild(config, config.kind == PluginKind::Cutting ? kCuttingHooks : kMarksHooks);
    std::memset(&globals_, 0, sizeof globals_);
    gGlobals = &globals_;
    sSPPlugins = &kPlugins;
    std::memset(&s_, 0, sizeof s_);
    initSettings(&s_);
  }

  // Each build names its own settings file inside the temporary home's Windows folder.
  std::string settingsFile() const { return home_.windowsDir() + "/" + build().settingsFileName; }

  // Drops every '\r', so expected texts can be written with plain '\n' whatever line ends the
  // profile writer uses.
  std::string fileText(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string result;
    for (char c : text.str())
      if (c != '\r') result.push_back(c);
    return result;
  }

  void writeFile(const std::string& path, const std::string& text) const {
    std::ofstream(path, std::ios::binary) << text;
  }

  // The header that `readSettings` accepts; other tests change one of its keys at a time to see it
  // refused.
  static constexpr const char* kHeader = "[Generic]\nProduct=ZRV318 Mirolant Orvanta\nType=GlobalSettings\nVersion=001\n";

  TempHome home_;
  PluginGlobals globals_;
  CutSettings s_;
};

// The default conditions ship beside the plug-in; the user's own live on the
// machine, where a new install does not replace them.
TEST_F(SettingsTest, ConstructorPlacesFoldersBesideThePluginAndTheUsersOnTheMachine) {
  // The default folders sit under the directory of the path `pluginFile` reports, while `MediaDir`
  // is fixed on drive C.
  EXPECT_STREQ(s_.DefMediaDir, "Z:\\opt\\orvanta\\plugins\\Orvanta Default Settings");
  EXPECT_STREQ(s_.MediaDir, "C:\\Orvanta Settings");
  EXPECT_STREQ(s_.ResistDir, "Z:\\opt\\orvanta\\plugins\\");
  EXPECT_STREQ(s_.settingsPath, "C:\\WINDOWS\\TarvixILCS2.ini");
  EXPECT_EQ(readSettings(&s_, nullptr), 0) << "no file yet";
}

// Lengths are written as whole thousandths: 1000 mm as 1000000, and 39.37 inch as 39370.
// `Kelvo_blockmm` and `Kelvo_blockinch` are written as they stand, the latter as 15 / 25.4 to six
// decimals.
TEST_F(SettingsTest, DefaultsAreWrittenWithTheExactKeysAndForms) {
  ASSERT_EQ(writeSettings(&s_, nullptr), 1);
  const std::string expected = std::string(kHeader) +
      "\n[Base]\nPaperSizeX_mm=1000000\nPaperSizeX_inch=39370\nPaperSizeY_mm=600000\nPaperSizeY_inch=23622\n"
      "CompletePreView=0\nScale=100\nRotate=0\nCutFrame=0\nCutFrameMargin_mm=10000\nCutFrameMargin_inch=393\n"
      "Tile=0\nTileOverlap_mm=0\nTileOverlap_inch=0\nNumOfCut=0\n"
      "\n[Output]\nSelectMethod=0\nOutPutMethod=0\nCondition_No=0\nSpeed=0\nForce=0\nQuality=0\nLineType=0\n"
      "LinePitch=10000\nLinePitch_inch=393\nDefaultMedia=\n"
      "\n[Option]\nSortType=0\nOffset=0\nOffsetX_mm=0\nOffsetX_inch=0\nOffsetY_mm=0\nOffsetY_inch=0\n"
      "UseDocumentOrg=0\nSelectedItem=1\nNotDisableLayer=0\nMediaFeed=0\nFeedType=0\nFeedSize_mm=0\n"
      "FeedSize_inch=0\nCrossCut=0\nMatrixCopy=0\nNum_Copy_X=1\nCopyOffset_X_mm=10000\nCopyOffset_X_inch=393\n"
      "lNum_Copy_Y=1\nCopyOffset_Y_mm=10000\nCopyOffset_Y_inch=393\n"
      "\n[Plotter]\nDriver=\nStepSize=0\nScaleUnit=0\nPlotterType=1\n"
      "DefMediaDir=Z:\\opt\\orvanta\\plugins\\Orvanta Default Settings\n"
      "MediaDir=C:\\Orvanta Settings\nResistDir=Z:\\opt\\orvanta\\plugins\\\n"
      "\n[Kelvo]\nKelvo_use=0\nKelvo_mode=2\nKelvo_media=0\nKelvo_hairetu=0\nKelvo_hairetuX=1\nKelvo_hairetuY=1\n"
      "Kelvo_block=0\nKelvo_blockmm=15\nKelvo_blockinch=0.590551\nKelvo_hosei=1\nKelvo_hoseipat=1\n"
      "Kelvo_hoseix=500000\nKelvo_hoseiy=500000\nKelvo_send=1\n";
  // The whole text is compared, so the order of sections and keys, and the blank line before each
  // section, are part of what is checked.
  EXPECT_EQ(fileText(settingsFile()), expected);
}

// The mark plug-ins carry the common sections only; the host 8-10 ones also
// lack two keys the cutting plug-in added later.
TEST_F(SettingsTest, EachBuildWritesItsOwnKeySet) {
  struct Case {
    int build;
    bool numOfCut;
    bool kelvo;
  };
  // Build indexes 0 and 3 write every key, 4 drops the [Kelvo] section, and 5 and 7 also drop
  // `NumOfCut` and `CrossCut`.
  const Case cases[] = {{0, true, true}, {3, true, true}, {4, true, false}, {5, false, false}, {7, false, false}};
  for (const Case& c : cases) {
    use(kBuilds[c.build]);
    SCOPED_TRACE(build().name);
    // The file is removed first, because writing keeps keys already in a file; a previous build's
    // keys would otherwise still be found.
    std::remove(settingsFile().c_str());
    ASSERT_EQ(writeSettings(&s_, nullptr), 1);
    std::string text = fileText(settingsFile());
    EXPECT_EQ(text.find("NumOfCut=") != std::string::npos, c.numOfCut);
    EXPECT_EQ(text.find("CrossCut=") != std::string::npos, c.numOfCut);
    EXPECT_EQ(text.find("[Kelvo]") != std::string::npos, c.kelvo);
    EXPECT_NE(text.find("ResistDir="), std::string::npos);
  }
}

// With every key missing, values come from the missing-key defaults. `PaperSizeX_inch` and the
// pitch inch form use three-decimal values (39.37, 0.393), not the exact conversions. The folder
// fields keep what the record held before the read.
TEST_F(SettingsTest, HeaderOnlyFileGivesTheMissingKeyValues) {
  std::strcpy(s_.DefMediaDir, "C:\\Default");
  std::strcpy(s_.MediaDir, "C:\\User");
  writeFile(settingsFile(), kHeader);
  ASSERT_EQ(readSettings(&s_, nullptr), 1);
  EXPECT_DOUBLE_EQ(s_.PaperSizeX_mm, 1000.0);
  EXPECT_DOUBLE_EQ(s_.PaperSizeX_inch, 39.37);
  EXPECT_DOUBLE_EQ(s_.currentMedia.pitchMM, 10.0);
  EXPECT_DOUBLE_EQ(s_.currentMedia.pitchInch, 0.393);
  EXPECT_STREQ(s_.DefaultMedia, "New Media");
  EXPECT_STREQ(s_.Driver, "None");
  EXPECT_FLOAT_EQ(s_.Kelvo_blockinch, 15 / 25.4f) << "the inch form follows the 15 mm";
  EXPECT_FLOAT_EQ(s_.Kelvo_hoseix, 0.0f) << "no marks record read";
  EXPECT_FLOAT_EQ(s_.hoseixInch, 0.0f);
  EXPECT_EQ(s_.SelectedItem, 1);
  EXPECT_EQ(s_.PlotterType, 1);
  EXPECT_STREQ(s_.DefMediaDir, "C:\\Default");
  EXPECT_STREQ(s_.MediaDir, "C:\\User");
}

// A different version, the product in another letter case, another type, and no [Generic] section
// are each refused. The record is checked byte for byte, so not even `Scale=50` from the body may
// slip in.
TEST_F(SettingsTest, AWrongHeaderIsRefusedBeforeAnythingChanges) {
  const char* headers[] = {
      "[Generic]\nProduct=ZRV318 Mirolant Orvanta\nType=GlobalSettings\nVersion=002\n",
      "[Generic]\nProduct=zrv318 mirolant orvanta\nType=GlobalSettings\nVersion=001\n",
      "[Generic]\nProduct=ZRV318 Mirolant Orvanta\nType=MediaSettings\nVersion=001\n",
      "[Base]\nScale=50\n",
  };
  for (const char* header : headers) {
    SCOPED_TRACE(header);
    writeFile(settingsFile(), std::string(header) + "[Base]\nScale=50\n");
    CutSettings before = s_;
    EXPECT_EQ(readSettings(&s_, nullptr), 0);
    EXPECT_EQ(std::memcmp(&before, &s_, sizeof s_), 0);
  }
  // A path that does not exist is refused the same way.
  EXPECT_EQ(readSettings(&s_, "C:\\nothing\\here.kxw"), 0);
}

// A saved-settings file may come from anyone: a value that would index past a
// table or divide by nothing reads as if the key were missing.
TEST_F(SettingsTest, UnusableValuesReadAsTheirMissingDefault) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    // Pointer to the member checked. For two cases it is null, and the loop checks another field
    // instead.
    int32_t CutSettings::*field;
    int32_t expected;
  };
  // Ranges can be read off the pairs: `StepSize` takes 3 but not 4 or -1, and `Scale` takes 400
  // but not 24 or 401. Lengths are read in thousandths, so `OffsetX_mm=-2500` becomes -2.5 mm.
  const Case cases[] = {
      {"Plotter", "StepSize", "4", &CutSettings::StepSize, 0},
      {"Plotter", "StepSize", "-1", &CutSettings::StepSize, 0},
      {"Plotter", "StepSize", "3", &CutSettings::StepSize, 3},
      {"Base", "Rotate", "7", &CutSettings::Rotate, 0},
      {"Base", "Scale", "0", &CutSettings::Scale, 100},
      {"Base", "Scale", "-25", &CutSettings::Scale, 100},
      {"Base", "Scale", "400", &CutSettings::Scale, 400},
      {"Output", "SelectMethod", "3", &CutSettings::SelectMethod, 0},
      {"Output", "OutPutMethod", "9", &CutSettings::OutPutMethod, 0},
      {"Option", "SortType", "5", &CutSettings::SortType, 0},
      {"Option", "Num_Copy_X", "0", &CutSettings::Num_Copy_X, 1},
      {"Option", "lNum_Copy_Y", "-3", &CutSettings::lNum_Copy_Y, 1},
      {"Kelvo", "Kelvo_mode", "0", &CutSettings::Kelvo_mode, 2},
      {"Kelvo", "Kelvo_mode", "4", &CutSettings::Kelvo_mode, 4},
      {"Option", "OffsetX_mm", "-2500", nullptr, 0},
      // Values the settings dialog would never let through.
      {"Base", "NumOfCut", "2147483647", &CutSettings::NumOfCut, 0},
      {"Base", "NumOfCut", "-1", &CutSettings::NumOfCut, 0},
      {"Base", "NumOfCut", "4", &CutSettings::NumOfCut, 4},
      {"Base", "Scale", "24", &CutSettings::Scale, 100},
      {"Base", "Scale", "401", &CutSettings::Scale, 100},
      {"Base", "Tile", "2", &CutSettings::Tile, 0},
      {"Option", "Num_Copy_X", "2147483647", &CutSettings::Num_Copy_X, 1},
      {"Option", "Num_Copy_X", "10000", &CutSettings::Num_Copy_X, 10000},
      {"Option", "lNum_Copy_Y", "1515", &CutSettings::lNum_Copy_Y, 1},
      {"Output", "Speed", "101", nullptr, 0},
      {"Kelvo", "Kelvo_hairetuX", "32001", &CutSettings::Kelvo_hairetuX, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    // Each case writes a fresh file holding the header and one key, so every other key takes its
    // missing default.
    writeFile(settingsFile(), std::string(kHeader) + "[" + c.section + "]\n" + c.key + "=" + c.value + "\n");
    // A replaced value does not refuse the file; the read still answers 1.
    ASSERT_EQ(readSettings(&s_, nullptr), 1);
    if (c.field != nullptr) {
      EXPECT_EQ(s_.*c.field, c.expected);
    } else if (std::strcmp(c.key, "Speed") == 0) {
      EXPECT_EQ(s_.currentMedia.speed, 0);
    } else {
      EXPECT_DOUBLE_EQ(s_.OffsetX_mm, -2.5) << "negative lengths are fine";
    }
  }
}

// A length outside the dialog's range reads, with its inch twin, as both
// missing-key defaults, so the two forms never disagree; either form out of
// range is enough.
TEST_F(SettingsTest, LengthsOutsideTheDialogsRangeReadAsTheirDefaults) {
  struct Case {
    const char* name;
    const char* body;
    double CutSettings::*mm;
    double CutSettings::*inch;
    double mmExpected, inchExpected;
  };
  // Lengths are in thousandths. `PaperSizeY_mm=20000` is 20 mm, the smallest accepted, and an
  // overlap of 1000000 (1000 mm) is past the 10000 limit. `CopyOffset_X` at -10000000 and -393701
  // is still accepted, as -10000 mm and -393.701 inch. `OffsetY` shows that an inch value out of
  // range also resets a valid millimetre twin.
  const Case cases[] = {
      {"no valid area", "[Base]\nPaperSizeX_mm=0\nPaperSizeX_inch=0\n", &CutSettings::PaperSizeX_mm,
       &CutSettings::PaperSizeX_inch, 1000.0, 39.37},
      {"the smallest valid area", "[Base]\nPaperSizeY_mm=20000\nPaperSizeY_inch=787\n", &CutSettings::PaperSizeY_mm,
       &CutSettings::PaperSizeY_inch, 20.0, 0.787},
      {"an overlap as large as the paper", "[Base]\nTileOverlap_mm=1000000\nTileOverlap_inch=39370\n",
       &CutSettings::TileOverlap_mm, &CutSettings::TileOverlap_inch, 0.0, 0.0},
      {"a negative overlap", "[Base]\nTileOverlap_mm=-5000\n", &CutSettings::TileOverlap_mm,
       &CutSettings::TileOverlap_inch, 0.0, 0.0},
      {"the largest overlap", "[Base]\nTileOverlap_mm=10000\nTileOverlap_inch=393\n", &CutSettings::TileOverlap_mm,
       &CutSettings::TileOverlap_inch, 10.0, 0.393},
      {"an offset far beyond the medium", "[Option]\nOffsetX_mm=-2147483648\nOffsetX_inch=-2147483648\n",
       &CutSettings::OffsetX_mm, &CutSettings::OffsetX_inch, 0.0, 0.0},
      {"only the inch form beyond", "[Option]\nOffsetY_mm=1000\nOffsetY_inch=999999\n", &CutSettings::OffsetY_mm,
       &CutSettings::OffsetY_inch, 0.0, 0.0},
      {"the far edge of the copy margin", "[Option]\nCopyOffset_X_mm=-10000000\nCopyOffset_X_inch=-393701\n",
       &CutSettings::CopyOffset_X_mm, &CutSettings::CopyOffset_X_inch, -10000.0, -393.701},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(settingsFile(), std::string(kHeader) + c.body);
    ASSERT_EQ(readSettings(&s_, nullptr), 1);
    EXPECT_DOUBLE_EQ(s_.*c.mm, c.mmExpected);
    EXPECT_DOUBLE_EQ(s_.*c.inch, c.inchExpected);
  }
}

TEST_F(SettingsTest, ReadingCorrectsDefaultMediaAndMatrixCopy) {
  struct Case {
    const char* name;
    std::string body;
    const char* defaultMedia;
    int matrixCopy;
  };
  // `DefaultMedia` keeps at most 30 bytes. 31 bytes are replaced whole, not cut. The 32-byte case
  // ends in a two-byte character and is replaced too. `Tile=1` forces `MatrixCopy` to 0, and an
  // empty `MediaDir` keeps the constructor's folder.
  const Case cases[] = {
      {"30 bytes kept", "[Output]\nDefaultMedia=" + std::string(30, 'm') + "\n", "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmm", 0},
      {"31 bytes replaced", "[Output]\nDefaultMedia=" + std::string(31, 'm') + "\n", "New Media", 0},
      {"32 bytes with a character across the 31st replaced",
       "[Output]\nDefaultMedia=" + std::string(30, 'm') + "\xc3\xa9\n", "New Media", 0},
      {"tiling drops matrix copy", "[Base]\nTile=1\n[Option]\nMatrixCopy=1\n", "New Media", 0},
      {"matrix copy without tiling", "[Base]\nTile=0\n[Option]\nMatrixCopy=1\n", "New Media", 1},
      {"empty folder keeps the folder", "[Plotter]\nMediaDir=\n", "New Media", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case restarts from the constructed record, because a missing folder key leaves the
    // record's value in place, and earlier cases must not carry over.
    use(kBuilds[0]);
    writeFile(settingsFile(), std::string(kHeader) + c.body);
    ASSERT_EQ(readSettings(&s_, nullptr), 1);
    EXPECT_STREQ(s_.DefaultMedia, c.defaultMedia);
    EXPECT_EQ(s_.MatrixCopy, c.matrixCopy);
    EXPECT_STREQ(s_.MediaDir, "C:\\Orvanta Settings");
  }
}

// Whole thousandths must survive any number of save-and-load rounds.
TEST_F(SettingsTest, ThousandthsDoNotDriftAcrossRoundTrips) {
  // Each value is stored as rounded thousandths. 39.3700787 inch is written as 39370 and reads
  // back as 39.37. -0.0005 mm reads back as 0. 10.03 is written as 10030.
  s_.PaperSizeX_inch = 39.37007874015748;
  s_.CutFrameMargin_inch = 0.3937007874015748;
  s_.OffsetX_mm = -0.0005;
  s_.OffsetY_mm = 0.29;
  s_.FeedSize_inch = 2.01;
  s_.Kelvo_hoseix = 10.03f;
  s_.Kelvo_hoseiy = 1234.567f;
  // Three rounds show that a read value written again reproduces the same thousandths, instead of
  // drifting a little further each time.
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(writeSettings(&s_, nullptr), 1);
    ASSERT_EQ(readSettings(&s_, nullptr), 1);
  }
  EXPECT_DOUBLE_EQ(s_.PaperSizeX_inch, 39.37);
  EXPECT_DOUBLE_EQ(s_.CutFrameMargin_inch, 0.393);
  EXPECT_DOUBLE_EQ(s_.OffsetX_mm, 0.0);
  EXPECT_DOUBLE_EQ(s_.OffsetY_mm, 0.29);
  EXPECT_DOUBLE_EQ(s_.FeedSize_inch, 2.01);
  EXPECT_FLOAT_EQ(s_.Kelvo_hoseix, 10.03f);
  EXPECT_FLOAT_EQ(s_.Kelvo_hoseiy, 1234.567f);
  // The inch form of `Kelvo_hoseix` is recomputed on reading as millimetres divided by 25.4.
  EXPECT_FLOAT_EQ(s_.hoseixInch, static_cast<float>(10.03f / 25.4));
  std::string text = fileText(settingsFile());
  EXPECT_NE(text.find("Kelvo_hoseix=10030\n"), std::string::npos);
  EXPECT_NE(text.find("OffsetY_mm=290\n"), std::string::npos);
}

TEST_F(SettingsTest, WritingKeepsEverythingElseInTheFile) {
  // Unknown keys and sections stay where they are, and `Scale` is rewritten in its place.
  writeFile(settingsFile(), "[Attach_Layer 1]\nbColor=0\nbOut=1\n\n[Base]\nScale=50\nUnknown=7\n");
  ASSERT_EQ(writeSettings(&s_, nullptr), 1);
  std::string text = fileText(settingsFile());
  EXPECT_EQ(text.rfind("[Attach_Layer 1]\nbColor=0\nbOut=1\n\n[Base]\nScale=100\nUnknown=7\n", 0), 0u) << text;

  // The unit goes in at once beside what the file holds; a settings file
  // that was not read gets no header of ours, which would make what it
  // holds read next time: shut-down keeps it before saving.
  s_.ScaleUnit = 1;
  // A file holding only assignment sections gets our header and the unit appended. A file with a
  // [Base] section but no header is left byte for byte as it was, yet the call still answers 1.
  writeFile(settingsFile(), "[Attach_Layer 1]\nbOut=0\n");
  ASSERT_EQ(writeScaleUnit(&s_), 1);
  EXPECT_EQ(fileText(settingsFile()), std::string("[Attach_Layer 1]\nbOut=0\n\n") + kHeader + "\n[Plotter]\nScaleUnit=1\n");
  writeFile(settingsFile(), "[Base]\nScale=50\n");
  ASSERT_EQ(writeScaleUnit(&s_), 1);
  EXPECT_EQ(fileText(settingsFile()), "[Base]\nScale=50\n");
}

// A write that fails is reported, never a silent success.
TEST_F(SettingsTest, AFailingWriteAnswersZero) {
  // The n-th profile write is made to fail for n = 1, 2, ... until a save runs without reaching
  // it. Every earlier n must answer 0, so no single failed write can be swallowed. The bound of
  // 200 stops the loop if that never happens.
  for (int n = 1;; ++n) {
    SCOPED_TRACE(n);
    winstub::clearFailures();
    winstub::failAfter("ProfileWrite", n, false);
    int written = writeSettings(&s_, nullptr);
    if (!winstub::failureFired()) {
      EXPECT_EQ(written, 1);
      break;
    }
    EXPECT_EQ(written, 0);
    ASSERT_LT(n, 200);
  }
  // With no file there is nothing to skip, so `writeScaleUnit` must write, and its first write
  // fails.
  std::remove(settingsFile().c_str());
  winstub::clearFailures();
  winstub::failAfter("ProfileWrite", 1, false);
  EXPECT_EQ(writeScaleUnit(&s_), 0);
}

// Collects each note passed to the callback, in order; tests clear it before each read.
std::vector<std::string> notes;
void noteDown(const char* text) { notes.emplace_back(text); }

// What a file held that the record does not use is told, key by key, with
// the value read and the value used; a file that was not read is told with
// the reason. Files that hold nothing unused say nothing.
TEST_F(SettingsTest, ReadingTellsWhatTheFileHeldThatIsNotUsed) {
  const std::string file = "The settings file C:\\WINDOWS\\TarvixILCS2.ini";
  const std::string wrongProduct = "[Generic]\nProduct=ZRV318 Mirolant Orvnata\nType=GlobalSettings\nVersion=001\n";
  struct Case {
    const char* name;
    // The text "-" stands for a folder made where the file would be, so that the read fails.
    std::string text;  // the whole file; none for nullptr-like "-"
    std::vector<std::string> told;
  };
  // Two values out of range give two notes, and the twin names its partner. A missing twin gives
  // no note. Values at a range's edge, and " 400 " with spaces, are taken without a note. The
  // header notes quote the product found and the one expected.
  const Case cases[] = {
      {"a value outside its range", std::string(kHeader) + "[Base]\nScale=1000\n",
       {file + ": [Base] Scale=1000 is outside 25 to 400: 100 is used."}},
      {"not a number", std::string(kHeader) + "[Plotter]\nStepSize=fine\n",
       {file + ": [Plotter] StepSize=fine is not a number: 0 is used."}},
      {"a length and its inch twin", std::string(kHeader) + "[Base]\nPaperSizeX_mm=99999999\nPaperSizeX_inch=3937\n",
       {file + ": [Base] PaperSizeX_mm=99999999 is outside 20000 to 10000000: 1000000 is used.",
        file + ": [Base] PaperSizeX_inch=3937 goes with PaperSizeX_mm, which was replaced: 39370 is used."}},
      {"a twin that is missing", std::string(kHeader) + "[Base]\nTileOverlap_mm=-5000\n",
       {file + ": [Base] TileOverlap_mm=-5000 is outside 0 to 10000: 0 is used."}},
      {"a decimal", std::string(kHeader) + "[Kelvo]\nKelvo_blockinch=12.5\n",
       {file + ": [Kelvo] Kelvo_blockinch=12.5 is outside 0.4 to 11.8: 0.590551 is used."}},
      {"a name too long", std::string(kHeader) + "[Output]\nDefaultMedia=" + std::string(31, 'm') + "\n",
       {file + ": [Output] DefaultMedia=" + std::string(31, 'm') + " is longer than 30 bytes: New Media is used."}},
      {"matrix copy with tiling", std::string(kHeader) + "[Base]\nTile=1\n[Option]\nMatrixCopy=1\n",
       {file + ": [Option] MatrixCopy=1 does not go with Tile=1: 0 is used."}},
      {"values as they stand", std::string(kHeader) + "[Base]\nScale= 400 \nPaperSizeX_mm=20000\nPaperSizeX_inch=787\n"
                                                     "[Kelvo]\nKelvo_blockinch=0.59\n",
       {}},
      {"a wrong header", wrongProduct + "[Base]\nScale=50\n",
       {file + " was not read: its [Generic] Product is \"ZRV318 Mirolant Orvnata\", not \"ZRV318 Mirolant "
               "Orvanta\". The defaults are used."}},
      {"no header", "[Base]\nScale=50\n",
       {file + " was not read: its [Generic] header has no Product. The defaults are used."}},
      {"assignments only", "[Attach_Layer 1]\nbOut=0\n", {}},
      {"an empty file", "", {}},
      {"a folder in its place", "-", {file + " was not read: it could not be read. The defaults are used."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    use(kBuilds[0]);
    // `remove_all` is used because the folder case leaves a directory at this path.
    std::filesystem::remove_all(settingsFile());
    if (c.text == "-")
      std::filesystem::create_directory(settingsFile());
    else
      writeFile(settingsFile(), c.text);
    notes.clear();
    // The answer is not checked here; only the notes are compared.
    readSettings(&s_, nullptr, noteDown);
    EXPECT_EQ(notes, c.told);
  }
  std::filesystem::remove_all(settingsFile());
  notes.clear();
  // A file that is simply missing answers 0 without a note, unlike a path that cannot be read.
  EXPECT_EQ(readSettings(&s_, nullptr, noteDown), 0);
  EXPECT_TRUE(notes.empty()) << "a missing file is a fresh machine";
}

// The distance between blocks is plotted from its millimetres; the inch form
// the dialog shows agrees with them, inside the inch range, wherever the
// file's own is missing, no value the dialog accepts, or beside millimetres
// that were replaced. The note names the value used. Shut-down's save puts
// that form in place of one the reader did not take beside the millimetres
// it did, so the file reads back without a word; a value taken, or beside
// millimetres that were not, stays as written.
TEST_F(SettingsTest, TheBlockDistanceInInchFollowsItsMillimetres) {
  const std::string file = "The settings file C:\\WINDOWS\\TarvixILCS2.ini: [Kelvo] ";
  // A `Kelvo_blockinch` derived from the millimetres is kept inside 0.4 to 11.8. 10 / 25.4 =
  // 0.3937 becomes 0.400000, and 300 / 25.4 = 11.81 becomes 11.800000, while 20 mm gives 0.787402.
  const struct {
    const char* name;
    const char* keys;  // below [Kelvo]
    int32_t mm;
    const char* shown;  // the inch form to two decimals, as the dialog shows it
    std::vector<std::string> told;
    const char* saved;  // Kelvo_blockinch in the file after shut-down's save
    bool leftAsWritten = false;  // the save left the keys the reader replaced
  } cases[] = {
      {"no inch key", "Kelvo_blockmm=15\n", 15, "0.59", {}, "0.590551"},
      {"no key at all", "", 15, "0.59", {}, "0.590551"},
      {"10 mm, no inch key", "Kelvo_blockmm=10\n", 10, "0.40", {}, "0.400000"},
      {"10 mm, its inch form below the range", "Kelvo_blockmm=10\nKelvo_blockinch=0.393701\n", 10, "0.40",
       {file + "Kelvo_blockinch=0.393701 is outside 0.4 to 11.8: 0.400000 is used."}, "0.400000"},
      {"300 mm, no inch key", "Kelvo_blockmm=300\n", 300, "11.80", {}, "11.800000"},
      {"300 mm, above the range", "Kelvo_blockmm=300\nKelvo_blockinch=12.5\n", 300, "11.80",
       {file + "Kelvo_blockinch=12.5 is outside 0.4 to 11.8: 11.800000 is used."}, "11.800000"},
      {"0.000000, as millimetres used to write it", "Kelvo_blockmm=20\nKelvo_blockinch=0.000000\n", 20, "0.79",
       {file + "Kelvo_blockinch=0.000000 is outside 0.4 to 11.8: 0.787402 is used."}, "0.787402"},
      {"not a number", "Kelvo_blockmm=15\nKelvo_blockinch=wide\n", 15, "0.59",
       {file + "Kelvo_blockinch=wide is not a number: 0.590551 is used."}, "0.590551"},
      {"in range: as it stands", "Kelvo_blockmm=20\nKelvo_blockinch=0.8\n", 20, "0.80", {}, "0.8"},
      {"beside millimetres that were replaced", "Kelvo_blockmm=400\nKelvo_blockinch=2\n", 15, "0.59",
       {file + "Kelvo_blockmm=400 is outside 10 to 300: 15 is used.",
        file + "Kelvo_blockinch=2 goes with Kelvo_blockmm, which was replaced: 0.590551 is used."},
       "2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    use(kBuilds[0]);
    writeFile(settingsFile(), std::string(kHeader) + "[Kelvo]\n" + c.keys);
    notes.clear();
    ASSERT_EQ(readSettings(&s_, nullptr, noteDown), 1);
    EXPECT_EQ(s_.Kelvo_blockmm, c.mm);
    char shown[32];
    // Formats to two decimals, as the dialog would show the value.
    std::snprintf(shown, sizeof shown, "%0.2f", s_.Kelvo_blockinch);
    EXPECT_STREQ(shown, c.shown);
    EXPECT_EQ(notes, c.told);
    // The snapshot as read lets the save tell which values it may replace. Only in the last case,
    // where the millimetres were replaced as well, does the file keep "2".
    const CutSettings asRead = s_;
    ASSERT_EQ(saveSettings(&s_, &asRead, noteDown), 1);
    EXPECT_NE(fileText(settingsFile()).find(std::string("\nKelvo_blockinch=") + c.saved + "\n"), std::string::npos)
        << fileText(settingsFile());
    // Read again: what the save left as written is told again, nothing else.
    const std::vector<std::string> toldBefore = notes;
    notes.clear();
    ASSERT_EQ(readSettings(&s_, nullptr, noteDown), 1);
    // Only the last case leaves its keys as written, so the same two notes come back; every other
    // file now reads without a note.
    EXPECT_EQ(notes, c.leftAsWritten ? toldBefore : std::vector<std::string>{});
  }
}

// Shut-down saves what changed since start-up and every key the file lacks:
// what another process saved meanwhile stands.
TEST_F(SettingsTest, ShutDownSavesOnlyWhatChanged) {
  writeFile(settingsFile(), std::string(kHeader) + "[Base]\nScale=50\nRotate=1\n\n[Attach_Art]\nbOut=0\n");
  ASSERT_EQ(readSettings(&s_, nullptr), 1);
  const CutSettings asRead = s_;
  s_.Scale = 60;
  // After the read, another writer changes `Rotate` to 2 and adds `CutFrame=1`. Only `Scale`,
  // changed since start-up, may overwrite what that writer put there.
  writeFile(settingsFile(), std::string(kHeader) + "[Base]\nScale=50\nRotate=2\nCutFrame=1\n\n[Attach_Art]\nbOut=0\n");
  notes.clear();
  ASSERT_EQ(saveSettings(&s_, &asRead, noteDown), 1);
  const std::string text = fileText(settingsFile());
  // Keys the file lacked are appended at the end of their section, here after `CutFrame`, starting
  // with `PaperSizeX_mm`.
  EXPECT_EQ(text.rfind(std::string(kHeader) + "[Base]\nScale=60\nRotate=2\nCutFrame=1\nPaperSizeX_mm=1000000\n", 0), 0u)
      << text;
  EXPECT_NE(text.find("\n[Attach_Art]\nbOut=0\n"), std::string::npos);
  EXPECT_NE(text.find("\n[Kelvo]\nKelvo_use=0\n"), std::string::npos) << "the keys the file lacked";
  EXPECT_TRUE(notes.empty());

  // Without what start-up read, every key is ours.
  ASSERT_EQ(saveSettings(&s_, nullptr, noteDown), 1);
  EXPECT_NE(fileText(settingsFile()).find("Rotate=1\nCutFrame=0\n"), std::string::npos);
}

// A settings file that was not read is kept beside it, never over an earlier
// copy, before ours takes its place; the assignment sections, which were
// read, stay; the note says where the copy is.
TEST_F(SettingsTest, AFileThatWasNotReadIsKeptBeforeItIsReplaced) {
  const std::string unread = "[Generic]\nProduct=ZRV318 Mirolant Orvnata\nType=GlobalSettings\nVersion=001\n\n"
                             "[Base]\nScale=50\nRotate=3\n\n[Attach_Art]\nbOut=0\n\n[Mine]\nx=1\n";
  // The first save takes the plain copy name. On the second loop the first copy still exists, so
  // the next save takes the "-2" name.
  for (const char* copy : {"TarvixILCS2.wrong-header.ini", "TarvixILCS2.wrong-header-2.ini"}) {
    SCOPED_TRACE(copy);
    use(kBuilds[0]);
    writeFile(settingsFile(), unread);
    // The read is refused, so the record keeps its defaults; that is why `Rotate=0` is saved
    // rather than the file's 3.
    ASSERT_EQ(readSettings(&s_, nullptr), 0);
    const CutSettings asRead = s_;
    s_.Scale = 70;
    notes.clear();
    ASSERT_EQ(saveSettings(&s_, &asRead, noteDown), 1);
    EXPECT_EQ(fileText(home_.windowsDir() + "/" + copy), unread);
    const std::string text = fileText(settingsFile());
    // The new file starts with the kept assignment section, then our header and [Base]. The [Mine]
    // section is dropped and survives only in the copy.
    EXPECT_EQ(text.rfind("[Attach_Art]\nbOut=0\n\n" + std::string(kHeader) + "\n[Base]\nPaperSizeX_mm=1000000\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("Scale=70\nRotate=0\n"), std::string::npos) << "every key is ours";
    EXPECT_EQ(text.find("[Mine]"), std::string::npos);
    EXPECT_EQ(notes, std::vector<std::string>{
                         "The settings file C:\\WINDOWS\\TarvixILCS2.ini was not read (its [Generic] Product is "
                         "\"ZRV318 Mirolant Orvnata\", not \"ZRV318 Mirolant Orvanta\"); it is kept as C:\\WINDOWS\\" +
                         std::string(copy) + ", and the settings are saved in a new one."});
  }
}

// A save that cannot be made whole leaves the file as it was, with no copy
// or temporary file beside it, and says so on the trace.
TEST_F(SettingsTest, AFailedSaveLeavesTheFileAsItWas) {
  // The second file has a wrong product, so only its save needs a copy, and only its save can
  // reach the CopyFile failure.
  const std::string files[] = {
      std::string(kHeader) + "[Base]\nScale=50\n",
      "[Generic]\nProduct=ZRV318 Mirolant Orvnata\nType=GlobalSettings\nVersion=001\n[Base]\nScale=50\n",
  };
  for (const std::string& before : files) {
    for (const char* site : {"ProfileWrite", "CopyFile"}) {
      // Each failure site is tried once and also from the first failure on; the save must come out
      // whole or not at all either way.
      for (bool persistent : {false, true}) {
        SCOPED_TRACE(before + site + (persistent ? " from now on" : " once"));
        use(kBuilds[0]);
        writeFile(settingsFile(), before);
        readSettings(&s_, nullptr);
        const CutSettings asRead = s_;
        s_.Scale = 70;
        winstub::clearFailures();
        winstub::clearTrace();
        winstub::failAfter(site, 1, persistent);
        const int saved = saveSettings(&s_, &asRead, noteDown);
        const bool fired = winstub::failureFired();
        winstub::clearFailures();
        // A readable file never calls `CopyFile`, so its armed failure does not fire and the save
        // succeeds.
        if (!fired) {
          EXPECT_EQ(saved, 1) << "nothing to copy";
          continue;
        }
        EXPECT_EQ(saved, 0);
        EXPECT_EQ(fileText(settingsFile()), before);
        size_t entries = 0;
        // Exactly one entry in the folder means no copy or temporary file was left behind.
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(home_.windowsDir())) ++entries;
        EXPECT_EQ(entries, 1u);
        const std::vector<std::string> trace = winstub::traceLines();
        EXPECT_NE(std::find_if(trace.begin(), trace.end(),
                               [](const std::string& line) { return line.rfind("<<Error>> saveSettings", 0) == 0; }),
                  trace.end());
      }
    }
  }
}

TEST_F(SettingsTest, CopiesTakePersistedFieldsAndTheCommandObjects) {
  CutSettings source = s_;
  source.Scale = 250;
  source.StepSize = 2;
  std::strcpy(source.Driver, "Plotter A");
  std::strcpy(source.MediaDir, "C:\\Media");
  std::strcpy(source.currentMedia.name, "Paper");
  source.currentMedia.speed = 42;
  // These addresses are only compared, never followed, so they need not point at real objects.
  source.attachList = reinterpret_cast<AttachList*>(0x10);
  source.spooler = reinterpret_cast<PlotterSpooler*>(0x20);
  source.mediaList = reinterpret_cast<MediaList*>(0x30);
  source.autoCorrectX = 321.0f;
  source.hoseixInch = 3.0f;
  source.markRecordFound = 1;
  source.measuredDistanceX = 99.0f;
  source.overrideActive = 1;
  source.savedScale = 77;
  std::strcpy(source.settingsPath, "C:\\elsewhere.ini");

  CutSettings copy = s_;
  copySettings(&copy, &source);
  EXPECT_EQ(copy.Scale, 250);
  EXPECT_EQ(copy.StepSize, 2);
  EXPECT_STREQ(copy.Driver, "Plotter A");
  EXPECT_STREQ(copy.MediaDir, "C:\\Media");
  EXPECT_EQ(copy.currentMedia.speed, 42);
  // `currentMedia`'s values are copied but not its name. `markRecordFound`, `measuredDistanceX`,
  // `overrideActive`, `savedScale` and `settingsPath` keep the destination's values, which are
  // zero or the constructed path here.
  EXPECT_STREQ(copy.currentMedia.name, "New Media") << "the name is not copied";
  EXPECT_EQ(copy.attachList, source.attachList);
  EXPECT_EQ(copy.spooler, source.spooler);
  EXPECT_EQ(copy.mediaList, source.mediaList);
  EXPECT_FLOAT_EQ(copy.autoCorrectX, 321.0f);
  EXPECT_FLOAT_EQ(copy.hoseixInch, 3.0f);
  EXPECT_EQ(copy.markRecordFound, 0);
  EXPECT_FLOAT_EQ(copy.measuredDistanceX, 0.0f);
  EXPECT_EQ(copy.overrideActive, 0);
  EXPECT_EQ(copy.savedScale, 0);
  EXPECT_STREQ(copy.settingsPath, s_.settingsPath);

  CutSettings objects = s_;
  // Copies only the object pointers; `Scale` keeps the destination's 100.
  copySettingsObjects(&objects, &source);
  EXPECT_EQ(objects.Scale, 100);
  EXPECT_EQ(objects.mediaList, source.mediaList);
}

TEST(MediaCondition, DefaultsAndCopies) {
  MediaCondition a;
  // Filling with 0x55 first shows that `initNewMedia` sets every field it checks, not just fields
  // that were already zero.
  std::memset(&a, 0x55, sizeof a);
  initNewMedia(&a);
  EXPECT_STREQ(a.name, "New Media");
  EXPECT_EQ(a.conditionNo + a.speed + a.force + a.quality + a.lineType, 0);
  EXPECT_DOUBLE_EQ(a.pitchMM, 10.0);
  // A new condition holds the exact 10 / 25.4 inch value, unlike the three-decimal 0.393 that a
  // read gives for a missing key.
  EXPECT_DOUBLE_EQ(a.pitchInch, 0.3937007874015748);

  MediaCondition b = a;
  std::strcpy(b.name, "Vinyl");
  b.force = 80;
  // `copyMediaValues` copies values such as `force` but keeps the name; `copyMediaCondition`
  // copies the name too.
  copyMediaValues(&a, &b);
  EXPECT_STREQ(a.name, "New Media");
  EXPECT_EQ(a.force, 80);
  copyMediaCondition(&a, &b);
  EXPECT_STREQ(a.name, "Vinyl");
}

}  // namespace
