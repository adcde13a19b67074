// Save / Load Settings: a file saved through the host's save-file dialog
// gives every setting and assignment back when loaded in another session,
// registration marks' forced layout never reaches the file, and a save or
// load that cannot be done says so and leaves files and settings alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "hostapp/plugin_record.h"
#include "tests/e2e/media_dialogs_fixture.h"

namespace e2e {
namespace {

// Values away from every default, and the layers' assignments.
std::string chosenSettings(bool marks, const std::string& mediaDir) {
  return "[Base]\r\nScale=150\r\nRotate=1\r\nCutFrame=1\r\nCutFrameMargin_mm=12000\r\nNumOfCut=2\r\n"
         "[Output]\r\nSelectMethod=1\r\nOutPutMethod=2\r\nSpeed=33\r\nLineType=2\r\nLinePitch=7000\r\n"
         "DefaultMedia=Vinyl\r\n"
         "[Option]\r\nSortType=2\r\nOffset=1\r\nOffsetX_mm=5500\r\nUseDocumentOrg=1\r\nSelectedItem=0\r\n"
         "MatrixCopy=0\r\nNum_Copy_X=3\r\n"
         "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\nStepSize=2\r\nPlotterType=0\r\nMediaDir=" + mediaDir + "\r\n"
         "[Kelvo]\r\nKelvo_use=" + std::string(marks ? "1" : "0") + "\r\nKelvo_mode=3\r\n"
         "[Attach_Art]\r\nbColor=0\r\nbOut=0\r\nbUse=1\r\nmedia=Vinyl\r\n"
         "[Attach_Cut]\r\nbColor=0\r\nbOut=1\r\nbUse=0\r\nmedia=\r\n";
}

std::string otherSettings(bool marks) {
  return "[Base]\r\nScale=80\r\n[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\nScaleUnit=1\r\n[Kelvo]\r\nKelvo_use=" +
         std::string(marks ? "1" : "0") + "\r\n";
}

// Two sessions run per row: the first saves a settings file and the second loads it into a session
// whose marks setting is the opposite one, so the loaded registration-mark state decides which
// controls end up enabled.
TEST_F(MediaDialogsTest, SavedSettingsComeBackWhole) {
  const struct {
    const char* name;
    bool marksSaved, marksBefore;
  } rows[] = {
      {"marks in the file, none before the load", true, false},
      {"no marks in the file, marks before the load", false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string saved = folder("saved") + "/chosen.kxw";
    // Each row saves to the same path, so the file is removed first; otherwise the first row's
    // file could pass for a save that did nothing in the second row.
    std::filesystem::remove(saved);
    // The assignments name a condition of the file's folder, which the load
    // must make the library before the lists draw them.
    const std::string library = folder("library");
    // The condition is named Vinyl because that is the name chosenSettings gives DefaultMedia and
    // the Attach_Art media.
    writeCondition(library, "Vinyl", 20);
    open(HostVersion::CS2, kArtAndCut, chosenSettings(row.marksSaved, win(library)));
    // The main dialog is cancelled after Save/Load returns, so what reaches the file is the
    // settings as opened, not anything changed in the dialog.
    expectDialog().listClick(kIdcPageList, 2).click(kIdcSaveLoad).click(kIdcMainCancel);
    // This scripts the Save/Load dialog that kIdcSaveLoad opens, and answerFile gives the path to
    // the save-file dialog; all answers are queued before settings() runs the command, and
    // TearDown fails the test if any are left unused.
    user_->expect(kAdmSaveLoad).click(kIdcSaveAs).click(kIdcSaveLoadClose);
    user_->answerFile(saved);
    settings();
    // keysOf yields "Section/Key" names mapped to their values, which is how the lookups below
    // address them.
    const auto file = keysOf(saved);
    // The user's layout, not the one registration marks force.
    EXPECT_EQ(file.at("Base/Scale"), "150");
    EXPECT_EQ(file.at("Base/Rotate"), "1");
    EXPECT_EQ(file.at("Base/CutFrame"), "1");
    EXPECT_EQ(file.at("Attach_Art/bUse"), "1");

    // The file is loaded into a session whose marks setting differs from the file's.
    open(HostVersion::CS2, kArtAndCut, otherSettings(row.marksBefore));
    expectDialog()
        .listClick(kIdcPageList, 2)
        .click(kIdcSaveLoad)
        .call([&](Dialog& d) {
          // The call runs after the Save/Load dialog has closed, so these checks read the main
          // dialog as the load left it; Scale and Rotate are enabled only when the loaded file has
          // no marks.
          EXPECT_EQ(enabled(d, kIdcScale), !row.marksSaved) << "scale follows the loaded marks";
          EXPECT_EQ(enabled(d, kIdcRotate), !row.marksSaved);
          // StepSize=2 and the other values come from the loaded file, not from otherSettings.
          EXPECT_EQ(textOf(d, kIdcValidAreaXUnit), "mm");
          EXPECT_EQ(activeOf(d, kIdcStepSize), 2);
          EXPECT_EQ(ticked(d, kIdcFlatbed), true);
          EXPECT_EQ(ticked(d, kIdcUseMarks), row.marksSaved);
          // The single entry comes from the library written at the file's MediaDir, which the load
          // must adopt before the list is filled.
          EXPECT_EQ(entriesOf(d, kIdcDefaultMedia), std::vector<std::string>{"Vinyl"}) << "the file's library";
        })
        .click(kIdcMainOk);
    user_->expect(kAdmSaveLoad).click(kIdcLoadSettings).click(kIdcSaveLoadClose);
    user_->answerFile(saved);
    settings();
    close();
    // Every key of the saved file is what the settings now hold; only the
    // folder the file dialogs start at became the loaded file.
    const auto now = keysOf(settingsPath());
    // The loop runs over the keys of the saved file, so a key the settings hold beyond those is
    // not checked.
    for (const auto& [key, value] : file) {
      if (key == "Plotter/ResistDir") {
        EXPECT_EQ(now.at(key), win(saved));
        continue;
      }
      // ASSERT stops the row at the first missing key instead of calling at() on it.
      ASSERT_TRUE(now.count(key)) << key;
      EXPECT_EQ(now.at(key), value) << key;
    }
  }
}

// A save writes its new file under a name no file has, so a file the user
// keeps as "NAME.kxw~" stays as it was; the longest path a load takes can
// be saved too.
TEST_F(MediaDialogsTest, SaveTouchesNoFileButTheChosenOne) {
  const std::string dir = folder("saved");
  // The stem grows one x at a time until the Windows form of the whole name reaches 259
  // characters; the ASSERT confirms it landed on exactly 259 rather than past it.
  std::string longest = dir + "/";
  while (win(longest + ".kxw").size() < 259) longest += "x";
  longest += ".kxw";
  ASSERT_EQ(win(longest).size(), 259u);
  // Rows one and two share a path, so row two saves over the file row one made.
  const struct {
    const char* name;
    std::string path;
  } rows[] = {
      {"a new file", dir + "/kept.kxw"},
      {"over that file", dir + "/kept.kxw"},
      {"a path of 259 characters", longest},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The user's "~" file is written before every row, so every save is checked against a file of
    // that name.
    writeText(row.path + "~", "the user's own");
    open(HostVersion::CS2, kArtAndCut, otherSettings(false));
    expectDialog().listClick(kIdcPageList, 2).click(kIdcSaveLoad).click(kIdcMainCancel);
    user_->expect(kAdmSaveLoad).click(kIdcSaveAs).click(kIdcSaveLoadClose);
    user_->answerFile(row.path);
    settings();
    EXPECT_EQ(fileBytes(row.path + "~"), "the user's own");
    // Scale=80 comes from otherSettings, the session that did the save.
    EXPECT_TRUE(holds(fileBytes(row.path), "Scale=80")) << fileBytes(row.path);
  }
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
  // Four files are expected: kept.kxw and kept.kxw~, plus the long file and its "~" twin; any
  // fifth file would be a leftover of a save.
  EXPECT_EQ(files, 4u) << "no new file left beside them";

  // This session starts at Scale=150, so the 80 read back shows that the 259-character file was
  // loaded.
  open(HostVersion::CS2, kArtAndCut, "[Base]\r\nScale=150\r\n[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n");
  expectDialog()
      .listClick(kIdcPageList, 2)
      .click(kIdcSaveLoad)
      .call([](Dialog& d) { EXPECT_EQ(textOf(d, kIdcScale), "80") << "the long path loaded"; })
      .click(kIdcMainCancel);
  user_->expect(kAdmSaveLoad).click(kIdcLoadSettings).click(kIdcSaveLoadClose);
  user_->answerFile(longest);
  settings();
}

// The dialog's texts sit at their numbers in every cutting plug-in's table.
TEST_F(MediaDialogsTest, MessagesSitAtTheirNumbers) {
  const std::map<int32_t, std::string> texts = {
      {16962, "Save Settings"},
      {16963, "Load Settings"},
      {16964, "The file type does not match. Could not load the file."},
      {16965, "Failed to save the settings."},
      {16966, "Failed to load the file."},
      {16931, "No media files could be found."},
      {16932, "Failed to load the media file."},
  };
  // Each host version opens its own session, and the first plug-in the host lists is read as the
  // cutting one.
  for (HostVersion version : kAllHosts) {
    SCOPED_TRACE(hostapp::hostVersionName(version));
    open(version, kArtAndCut);
    const hostapp::PluginRecord* cutting = host_->plugins().front();
    for (const auto& [id, text] : texts) {
      // ASSERT keeps at() from being called on an id the table lacks.
      ASSERT_TRUE(cutting->resources.strings.count(id)) << id;
      EXPECT_EQ(cutting->resources.strings.at(id), text) << id;
    }
  }
}

// A save or load that fails tells which file and why in a note, then its
// message, and changes nothing: no file, no setting, no trial file left.
TEST_F(MediaDialogsTest, FailedSaveOrLoadSaysSoAndChangesNothing) {
  const std::string dir = folder("saved");
  const std::string existing = dir + "/kept.kxw";
  const std::string notSettings = dir + "/other.kxw";
  writeText(notSettings, "[Generic]\r\nProduct=Something Else\r\n");
  // The loop pads the stem until its Windows form has at least 262 characters; the extension then
  // makes it longer still.
  std::string tooLong = dir + "/";
  while (win(tooLong).size() < 262) tooLong += "x";
  tooLong += ".kxw";

  // A real save creates the existing file, and the non-empty check makes the later comparison with
  // it meaningful.
  open(HostVersion::CS2, kArtAndCut, chosenSettings(false, win(folder("library"))));
  expectDialog().listClick(kIdcPageList, 2).click(kIdcSaveLoad).click(kIdcMainCancel);
  user_->expect(kAdmSaveLoad).click(kIdcSaveAs).click(kIdcSaveLoadClose);
  user_->answerFile(existing);
  settings();
  const std::string before = fileBytes(existing);
  ASSERT_FALSE(before.empty());

  // The note that tells which file and why, before the message.
  const std::string notWritten = win(existing) + " could not be saved: The system cannot write to the specified device.";
  const std::string tooLongToKeep = ": The filename or extension is too long.";
  const struct {
    const char* name;
    int32_t button;
    std::string path;
    int failingWrite;  // 0: none
    const char* message;
    std::string note;
    // The default site lets most rows leave it out; only the copy and move rows name another.
    const char* site = "ProfileWrite";  // what fails from the failingWrite-th call on
  } rows[] = {
      {"save, the first write refused", kIdcSaveAs, existing, 1, "Failed to save the settings.", notWritten},
      {"save, a later write refused", kIdcSaveAs, existing, 5, "Failed to save the settings.", notWritten},
      {"save, the old file not copied", kIdcSaveAs, existing, 1, "Failed to save the settings.", notWritten,
       "CopyFile"},
      {"save, the new file not put in place", kIdcSaveAs, existing, 1, "Failed to save the settings.", notWritten,
       "MoveFile"},
      {"save to a path too long to keep", kIdcSaveAs, tooLong, 0, "Failed to save the settings.",
       win(tooLong) + " could not be saved" + tooLongToKeep},
      {"load of another kind of file", kIdcLoadSettings, notSettings, 0,
       "The file type does not match. Could not load the file.",
       win(notSettings) + " is not a settings file: its [Generic] holds Product=Something Else, Type=, Version=."},
      {"load from a path too long to keep", kIdcLoadSettings, tooLong, 0, "Failed to load the file.",
       win(tooLong) + " could not be read" + tooLongToKeep},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    open(HostVersion::CS2, kArtAndCut, otherSettings(false));
    // Only alerts raised after this point belong to the row.
    const size_t alertsFrom = host().alerts().size();
    expectDialog()
        .listClick(kIdcPageList, 2)
        .click(kIdcSaveLoad)
        .call([](Dialog& d) { EXPECT_EQ(textOf(d, kIdcScale), "80") << "nothing was loaded"; })
        .click(kIdcMainCancel);
    user_->expect(kAdmSaveLoad)
        .call([&](Dialog&) {
          // The failure is armed inside the Save/Load dialog just before the button and cleared
          // just after it, so only that save or load meets the refused call, not the session's own
          // reads and writes.
          if (row.failingWrite) winstub::failAfter(row.site, row.failingWrite, true);
        })
        .click(row.button)
        .call([](Dialog&) { winstub::clearFailures(); })
        .click(kIdcSaveLoadClose);
    user_->answerFile(row.path);
    // The expected message text is checked when the message box appears, and IDOK dismisses it.
    user_->answerMessage(IDOK, row.message);
    settings();
    std::vector<std::string> notes;
    for (size_t i = alertsFrom; i < host().alerts().size(); ++i)
      if (host().alerts()[i].kind == hostapp::Alert::Message) notes.push_back(host().alerts()[i].text);
    // Exactly one note is allowed, with the row's exact wording.
    EXPECT_EQ(notes, std::vector<std::string>{row.note});
    // These checks hold for load rows too, which must not touch the saved file either.
    EXPECT_EQ(fileBytes(existing), before) << "the earlier file stays whole";
    EXPECT_FALSE(std::filesystem::exists(tooLong));
    EXPECT_FALSE(std::filesystem::exists(existing + "~")) << "no trial file left behind";
  }
}

// A file that Load refuses says why, in the dialog's message and in a note
// naming the file, and neither the settings nor the file change.
TEST_F(MediaDialogsTest, RefusedLoadSaysWhyAndChangesNothing) {
  const std::string dir = folder("saved");
  const std::string whole = dir + "/whole.kxw";
  open(HostVersion::CS2, kArtAndCut, chosenSettings(false, win(folder("library"))));
  expectDialog().listClick(kIdcPageList, 2).click(kIdcSaveLoad).click(kIdcMainCancel);
  user_->expect(kAdmSaveLoad).click(kIdcSaveAs).click(kIdcSaveLoadClose);
  user_->answerFile(whole);
  settings();
  const std::string saved = fileBytes(whole);
  // The offset of [Option] marks where the cut-short copy ends.
  const size_t options = saved.find("[Option]");
  ASSERT_NE(options, std::string::npos);

  const std::string wrongHeader = dir + "/header.kxw";
  std::string misspelt = saved;
  // Two letters of the first occurrence of the header name are swapped, so the file differs from a
  // valid one only in its header.
  misspelt.replace(misspelt.find("Orvanta"), 7, "Orvnata");
  writeText(wrongHeader, misspelt);
  const std::string cutShort = dir + "/cut.kxw";
  // The note expected for this row names OffsetX_mm, the key that follows Offset in the [Option]
  // section chosenSettings writes.
  writeText(cutShort, saved.substr(0, options + 30));  // after [Option] Offset=1
  // This makes a directory with a settings-file name, so the load has to fail while reading.
  const std::string aFolder = folder("saved/folder.kxw");
  const struct {
    const char* name;
    std::string path;
    const char* message;
    std::string note;
  } rows[] = {
      {"a header with one wrong character", wrongHeader, "The file type does not match. Could not load the file.",
       win(wrongHeader) + " is not a settings file: its [Generic] holds Product=ZRV318 Mirolant Orvnata, "
                          "Type=GlobalSettings, Version=001."},
      {"a file cut short", cutShort, "The file type does not match. Could not load the file.",
       win(cutShort) + " is incomplete (cut short?): [Option] OffsetX_mm is missing."},
      {"a folder", aFolder, "Failed to load the file.", win(aFolder) + " could not be read: Access is denied."},
      {"a file that is gone", dir + "/gone.kxw", "Failed to load the file.",
       win(dir + "/gone.kxw") + " could not be read: The system cannot find the file specified."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The folder and the missing file have no bytes to keep, so before is left empty and the
    // unchanged check below is skipped for them.
    const std::string before = std::filesystem::is_regular_file(row.path) ? fileBytes(row.path) : "";
    open(HostVersion::CS2, kArtAndCut, otherSettings(false));
    const size_t alertsFrom = host().alerts().size();
    expectDialog()
        .listClick(kIdcPageList, 2)
        .click(kIdcSaveLoad)
        .call([](Dialog& d) { EXPECT_EQ(textOf(d, kIdcScale), "80") << "nothing was loaded"; })
        .click(kIdcMainOk);
    user_->expect(kAdmSaveLoad).click(kIdcLoadSettings).click(kIdcSaveLoadClose);
    user_->answerFile(row.path);
    user_->answerMessage(IDOK, row.message);
    settings();
    std::vector<std::string> notes;
    for (size_t i = alertsFrom; i < host().alerts().size(); ++i)
      if (host().alerts()[i].kind == hostapp::Alert::Message) notes.push_back(host().alerts()[i].text);
    EXPECT_EQ(notes, std::vector<std::string>{row.note});
    if (!before.empty()) {
      EXPECT_EQ(fileBytes(row.path), before) << "a refused file is only read";
    }
  }
}

}  // namespace
}  // namespace e2e
