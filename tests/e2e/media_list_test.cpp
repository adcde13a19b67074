// The media-type list and the media settings, Add to List and Folder
// Settings dialogs on real condition files in the test's prefix: what each
// button does to the files, the refusals, every check of the media settings
// in mm and in inch, the folders the user may choose, and a picture of each
// dialog (to $ORVANTA_SNAPSHOT_DIR when set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "hostapp/adm/render.h"
#include "tests/e2e/media_dialogs_fixture.h"

namespace e2e {
namespace {

// The exact text of the refusal shown whenever a typed or chosen name belongs to a condition
// already in the user folder; every refusal below is answered by matching it.
const char* const kExists = "The Media Type Name already exist.";

// Reports each label that clippedLabels finds as its own non-fatal failure, so one picture names
// every clipped label instead of stopping at the first.
void nothingCutOff(Dialog& d) {
  for (const std::string& label : hostapp::adm::clippedLabels(d)) ADD_FAILURE() << "cut off: " << label;
}

// The user folder holds Paper and Vinyl and the default folder holds its own Paper (speed 77) and
// Film; the list's buttons act on the user folder, and the default folder is only read.
TEST_F(MediaDialogsTest, EditListWorksOnTheFolderFiles) {
  const std::string user = folder("user"), defaults = folder("defaults");
  writeCondition(user, "Paper", 30);
  writeCondition(user, "Vinyl", 0, 1, 5);
  writeCondition(defaults, "Paper", 77);
  writeCondition(defaults, "Film", 40);
  open(HostVersion::CS2, kArtAndCut, folders(user, defaults));
  // Edit List opens the list; each dialog it leads to is answered by the plans below, in the order
  // the dialogs appear.
  expectDialog().click(kIdcEditList).click(kIdcMainCancel);

  expectList()
      .call([](Dialog& d) {
        // Paper has a solid line, so it has no pitch cell; Vinyl, written with speed 0, line type
        // 1 and pitch 5, shows no speed, "2. Dotted" and then its pitch.
        EXPECT_EQ(rowCells(d, 0), cellsOf({"Paper", "2", "30", "20", "3", "1. Solid"}));
        EXPECT_EQ(rowCells(d, 1), cellsOf({"Vinyl", "2", "20", "3", "2. Dotted", "5"})) << "speed 0 shows nothing";
        EXPECT_FALSE(shown(d, kIdcListCancel));
        EXPECT_EQ(activeOf(d, kIdcMediaListBox), 0);
      })
      .listClick(kIdcMediaListBox, 0)
      .click(kIdcListCreate)  // after Paper
      .call([](Dialog& d) {
        // Create inserts its row after the active row, so Card takes index 1 and becomes active.
        EXPECT_EQ(rowCells(d, 1).at(0), "Card");
        EXPECT_EQ(activeOf(d, kIdcMediaListBox), 1);
      })
      .click(kIdcListCopy)  // Card, kept its name first
      .call([](Dialog& d) { EXPECT_EQ(rowCells(d, 2).at(0), "Card 2"); })
      .listClick(kIdcMediaListBox, 0)
      .click(kIdcListModify)  // Paper onto Vinyl's name: refused, then given up
      .listClick(kIdcMediaListBox, 3)
      .click(kIdcListDelete)  // Vinyl, the last row
      .call([](Dialog& d) { EXPECT_EQ(activeOf(d, kIdcMediaListBox), 2); })
      .click(kIdcListLoad)  // the default folder's Paper over the user's
      .call([](Dialog& d) { EXPECT_EQ(activeOf(d, kIdcMediaListBox), 0); })
      .click(kIdcListLoad)  // the default folder's Paper under a new name
      .click(kIdcListLoad)  // the default folder's Film as it is
      .click(kIdcListClose);
  // The media dialogs answer the list's buttons in turn: Create names Card with speed 45; Copy
  // keeps the name Card, is refused, and is then named Card 2; Modify of Paper to Vinyl is refused
  // and then cancelled.
  expectMedia().type(kIdcMediaName, "Card").type(kIdcMediaSpeed, "45").commit(kIdcMediaSpeed).click(kIdcMediaOk);
  expectMedia().click(kIdcMediaOk);
  user_->answerMessage(IDOK, kExists);
  expectMedia().type(kIdcMediaName, "Card 2").click(kIdcMediaOk);
  expectMedia().type(kIdcMediaName, "Vinyl").click(kIdcMediaOk);
  user_->answerMessage(IDOK, kExists);
  expectMedia().click(kIdcMediaCancel);
  // The first Load opens the list in add mode over the default folder: Film is row 0 and Paper row
  // 1, and Create is hidden.
  expectList()
      .call([](Dialog& d) {
        EXPECT_EQ(d.title, "Add Media Type");
        EXPECT_EQ(textOf(d, kIdcListClose), "Add");
        EXPECT_FALSE(shown(d, kIdcListCreate));
        EXPECT_EQ(rowCells(d, 0).at(0), "Film");
      })
      .listClick(kIdcMediaListBox, 1)
      .click(kIdcListClose);
  // Yes lets the default folder's Paper replace the user's Paper.
  user_->answerMessage(IDYES, "The selected media type name already exists. \nOverwrite?");
  expectList().listClick(kIdcMediaListBox, 1).click(kIdcListClose);
  // No to the overwrite question opens a media dialog titled "Add", so the same condition can be
  // saved under a new name.
  user_->answerMessage(IDNO, "Overwrite?");
  expectMedia()
      .call([](Dialog& d) { EXPECT_EQ(d.title, "Add"); })
      .type(kIdcMediaName, "Paper B")
      .click(kIdcMediaOk);
  // The third Load adds Film, whose name is new, without any question.
  expectList().listClick(kIdcMediaListBox, 0).click(kIdcListClose);
  settings();

  // Vinyl was deleted, and the cancelled Modify left Paper under its own name; Card 2 was copied
  // from Card, so both carry speed 45.
  EXPECT_EQ(conditionFiles(user), (std::vector<std::string>{"Card", "Card 2", "Film", "Paper", "Paper B"}));
  EXPECT_EQ(keysOf(user + "/Card.kxf").at("Settings/Speed"), "45");
  EXPECT_EQ(keysOf(user + "/Card 2.kxf").at("Settings/Speed"), "45");
  EXPECT_EQ(keysOf(user + "/Paper.kxf").at("Settings/Speed"), "77") << "overwritten from the default folder";
  EXPECT_EQ(keysOf(user + "/Paper B.kxf").at("Settings/Speed"), "77");
  EXPECT_EQ(conditionFiles(defaults), (std::vector<std::string>{"Film", "Paper"})) << "the default folder is read only";
}

// The overwrite question finds the condition as the file system finds its
// file, without regard to case; a file of that name that is no condition
// of the library is never written over.
TEST_F(MediaDialogsTest, OverwriteFindsTheFileTheNameNames) {
  const std::string user = folder("user"), defaults = folder("defaults");
  writeCondition(user, "PAPER", 30);
  writeCondition(user, "Film", 10, 0, 10, "GlobalSettings");
  writeCondition(defaults, "Paper", 77);
  writeCondition(defaults, "Film", 40);
  // Film's bytes are kept so the end of the test can show that the file was left exactly as it
  // was.
  const std::string film = fileBytes(user + "/Film.kxf");
  open(HostVersion::CS2, kArtAndCut, folders(user, defaults));
  expectDialog().click(kIdcEditList).click(kIdcMainCancel);
  // Both Loads open add-mode lists from the default folder, whose rows are Film and then Paper.
  expectList().click(kIdcListLoad).click(kIdcListLoad).click(kIdcListClose);
  // Paper's name finds the user's PAPER.kxf, so the overwrite question is asked and the file keeps
  // its upper-case name.
  expectList().listClick(kIdcMediaListBox, 1).click(kIdcListClose);  // Paper over PAPER
  user_->answerMessage(IDYES, "Overwrite?");
  // Film.kxf is not a condition of the library: after Yes the add is refused with kExists, and
  // Cancel ends the list.
  expectList().listClick(kIdcMediaListBox, 0).click(kIdcListClose).click(kIdcListCancel);  // Film
  user_->answerMessage(IDYES, "Overwrite?");
  user_->answerMessage(IDOK, kExists);
  settings();
  EXPECT_EQ(conditionFiles(user), (std::vector<std::string>{"Film", "PAPER"}));
  EXPECT_EQ(keysOf(user + "/PAPER.kxf").at("Settings/Speed"), "77");
  EXPECT_EQ(fileBytes(user + "/Film.kxf"), film);
}

// Buttons that need a condition only beep without one: an empty default
// folder still opens the add-mode list, and an empty library has nothing
// to copy, change or delete.
TEST_F(MediaDialogsTest, ButtonsWithoutAConditionOnlyBeep) {
  // Both folders are empty, so the library has no condition.
  const std::string user = folder("user"), defaults = folder("defaults");
  open(HostVersion::CS2, kArtAndCut, folders(user, defaults));
  expectDialog().click(kIdcEditList).click(kIdcMainCancel);
  expectList()
      .click(kIdcListCopy)
      .click(kIdcListModify)
      .click(kIdcListDelete)
      .click(kIdcListLoad)
      .call([](Dialog& d) { EXPECT_EQ(activeOf(d, kIdcMediaListBox), -1); })
      .click(kIdcListClose);
  user_->answerMessage(IDOK, "No media files could be found.");
  // The add-mode list is empty as well: Add with no row chosen makes the fourth beep, after those
  // of Copy, Modify and Delete.
  expectList().click(kIdcListClose).click(kIdcListCancel);
  settings();
  int beeps = 0;
  for (const auto& alert : host().alerts()) beeps += alert.kind == hostapp::Alert::Beep ? 1 : 0;
  EXPECT_EQ(beeps, 4);
  EXPECT_TRUE(conditionFiles(user).empty());
}

// A condition whose file went away while the list was open cannot be
// changed: the user is told once and nothing is written.
TEST_F(MediaDialogsTest, ModifyOfAVanishedFileEndsAtOnce) {
  const std::string user = folder("user"), defaults = folder("defaults");
  writeCondition(user, "Paper", 30);
  open(HostVersion::CS2, kArtAndCut, folders(user, defaults));
  expectDialog().click(kIdcEditList).click(kIdcMainCancel);
  // The file is removed after the list has read it, so the list still shows Paper when Modify is
  // clicked.
  expectList()
      .call([&](Dialog&) { std::filesystem::remove(user + "/Paper.kxf"); })
      .click(kIdcListModify)
      .click(kIdcListClose);
  expectMedia().type(kIdcMediaName, "Card").click(kIdcMediaOk);
  // Renaming to Card and pressing OK ends in this message, and neither Card nor Paper is written.
  user_->answerMessage(IDOK, "Corrupt media list path(default folder).");
  settings();
  EXPECT_TRUE(conditionFiles(user).empty());
}

// Every check of the media settings' OK, in order, in both units: each row
// types its values and presses OK; the first fault is named and the dialog
// stays open, and the last row is taken.
TEST_F(MediaDialogsTest, MediaSettingsCheckInTheirOrder) {
  // One step of a row: an edit to type into, or a control to click when the text is null.
  struct Typed {
    int32_t id;
    const char* text;  // null: a click
  };
  // The first row types 28 bytes, one more than the 27 this message allows.
  const std::string lengthMessage = "Specify the Media Type Name [from 1 to 27 charactors(bytes)].";
  // The rows share one open dialog, so each row builds on the values left by the rows before it.
  // The speed row also types quality 11, which shows that speed is checked before quality. The row
  // after it corrects speed to 100 and makes force the next fault.
  const struct {
    const char* name;
    std::vector<Typed> typed;
    std::string messageMM, messageInch;  // "" when OK takes the values
  } rows[] = {
      {"28 bytes", {{kIdcMediaName, "abcdefghijklmnopqrstuvwxyz12"}}, lengthMessage, lengthMessage},
      {"blanks only", {{kIdcMediaName, "  \t "}}, "Invalid Media Type Name.", "Invalid Media Type Name."},
      {"a path", {{kIdcMediaName, "..\\x"}}, "Invalid Media Type Name.", "Invalid Media Type Name."},
      {"a wildcard", {{kIdcMediaName, "a*"}}, "Invalid Media Type Name.", "Invalid Media Type Name."},
      {"speed 101 before the rest",
       {{kIdcMediaName, "   Paper  "}, {kIdcMediaSpeed, "101"}, {kIdcMediaQuality, "11"}},
       "The Speed Range is 0 to 100.", "The Speed Range is 0 to 100."},
      {"force 101", {{kIdcMediaSpeed, "100"}, {kIdcMediaForce, "101"}}, "The Force Range is 0 to 100.",
       "The Force Range is 0 to 100."},
      {"quality 11", {{kIdcMediaForce, "100"}}, "The Quality Range is 0 to 10.", "The Quality Range is 0 to 10."},
      // The edit settles 101 to its maximum as the user leaves it: 100 mm
      // passes, the inch maximum shows as 3.94, above 3.93.
      {"pitch above the range",
       {{kIdcMediaQuality, "10"}, {kIdcMediaLineType1 + 1, nullptr}, {kIdcMediaPitch, "101"}}, "",
       "The Pitch Size range is 0~3.93."},
      {"pitch at the top, in the unit shown", {{kIdcMediaPitch, "100"}}, "", "The Pitch Size range is 0~3.93."},
      {"3.93 inch", {{kIdcMediaPitch, "3.93"}}, "", ""},
  };
  // Unit 0 shows the pitch in mm and unit 1 in inch; each unit gets its own user folder, so each
  // check finds only the file its own pass wrote.
  for (int unit : {0, 1}) {
    SCOPED_TRACE(unit ? "inch" : "mm");
    const std::string user = folder(unit ? "user-inch" : "user-mm");
    open(HostVersion::CS2, kArtAndCut,
         folders(user, folder("defaults")) + "ScaleUnit=" + std::to_string(unit) + "\r\n");
    expectDialog().click(kIdcEditList).click(kIdcMainCancel);
    expectList().click(kIdcListCreate).click(kIdcListClose);
    // A single plan serves the whole pass, so every row's typing lands in the same media settings
    // dialog.
    User::Plan& plan = expectMedia();
    plan.call([&](Dialog& d) {
          EXPECT_EQ(d.title, "Create");
          EXPECT_EQ(textOf(d, kIdcMediaName), "New Media");
          EXPECT_EQ(textOf(d, kIdcMediaPitchUnit), unit ? "inch" : "mm");
          EXPECT_FALSE(enabled(d, kIdcMediaPitch)) << "a solid line has no pitch";
        })
        .click(kIdcMediaLineType1 + 1)
        .call([](Dialog& d) {
          EXPECT_TRUE(enabled(d, kIdcMediaPitch));
          EXPECT_FALSE(ticked(d, kIdcMediaLineType1));
        })
        .type(kIdcMediaName, "Changed")
        .click(kIdcMediaRestore)
        .call([&](Dialog& d) {
          EXPECT_TRUE(ticked(d, kIdcMediaLineType1));
          EXPECT_FALSE(enabled(d, kIdcMediaPitch));
          EXPECT_EQ(textOf(d, kIdcMediaName), "New Media");
          EXPECT_EQ(textOf(d, kIdcMediaPitch), unit ? "0.39" : "10");
        });
    user_->answerMessage(IDYES, "Return to the default settings?");
    for (const auto& row : rows) {
      for (const Typed& typed : row.typed) {
        if (typed.text == nullptr) {
          plan.click(typed.id);
        } else {
          plan.type(typed.id, typed.text);
        }
      }
      plan.click(kIdcMediaOk);
      const std::string& message = unit ? row.messageInch : row.messageMM;
      // An empty message means OK took the values and closed the dialog: in mm the pass ends at
      // the pitch-above-the-range row, with 101 settled to 100; in inch it ends only at the 3.93
      // row.
      if (message.empty()) break;
      user_->answerMessage(IDOK, message);
    }
    settings();
    // The speed row typed "   Paper  " with blanks on both sides.
    EXPECT_EQ(conditionFiles(user), std::vector<std::string>{"Paper"}) << "the name is trimmed";
    const auto file = keysOf(user + "/Paper.kxf");
    EXPECT_EQ(file.at("Settings/Speed"), "100");
    EXPECT_EQ(file.at("Settings/Force"), "100");
    EXPECT_EQ(file.at("Settings/Quality"), "10");
    EXPECT_EQ(file.at("Settings/LineType"), "1");
    // 3.93 × 25.4 is 99.822 mm, stored as 99; in mm the settled 100 is stored as it is.
    EXPECT_EQ(file.at("Settings/LinePitch"), unit ? "99" : "100") << "3.93 inch is 99.8 mm";
  }
}

// In inch a pitch of 10 mm shows as 0.39: OK keeps the pitch it was given
// unless the user changed it, however often the condition is confirmed.
TEST_F(MediaDialogsTest, OkKeepsAPitchNobodyTouched) {
  // Each row opens a fresh inch-unit library holding Vinyl with a 10 mm pitch and confirms a media
  // dialog the given number of times.
  const struct {
    const char* name;
    int lineType;
    int32_t button;  // of the list, on the first row
    int times;       // the media settings dialog confirmed this often
    bool restore;    // its "Restore Defaults..." first
    const char* file;
  } rows[] = {
      {"a dotted line modified three times", 1, kIdcListModify, 3, false, "Vinyl"},
      {"a solid line, its pitch disabled", 0, kIdcListModify, 3, false, "Vinyl"},
      {"defaults restored", 1, kIdcListModify, 1, true, "Vinyl"},
      {"a new condition", 1, kIdcListCreate, 1, false, "Card"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The row's index in the table names its folder, so no row sees a file written by another row.
    const std::string user = folder(std::string("user-") + std::to_string(&row - rows));
    writeCondition(user, "Vinyl", 20, row.lineType, 10);
    // 0.39 inch is 9.906 mm, so a stored 10 can only come from the pitch the condition already
    // had, not from the text shown.
    open(HostVersion::CS2, kArtAndCut, folders(user, folder("defaults")) + "ScaleUnit=1\r\n");
    expectDialog().click(kIdcEditList).click(kIdcMainCancel);
    User::Plan& list = expectList().listClick(kIdcMediaListBox, 0);
    // Each click on the first row opens one media dialog; the loop below answers them in the same
    // order.
    for (int i = 0; i < row.times; ++i) list.click(row.button);
    list.click(kIdcListClose);
    for (int i = 0; i < row.times; ++i) {
      User::Plan& media = expectMedia();
      if (row.restore) {
        media.click(kIdcMediaRestore);
        user_->answerMessage(IDYES, "Return to the default settings?");
      }
      // Create needs a new name; its default pitch is also 10 mm, which shows as 0.39.
      if (row.button == kIdcListCreate) media.type(kIdcMediaName, row.file);
      media.call([](Dialog& d) { EXPECT_EQ(textOf(d, kIdcMediaPitch), "0.39"); }).click(kIdcMediaOk);
    }
    settings();
    EXPECT_EQ(keysOf(user + "/" + row.file + ".kxf").at("Settings/LinePitch"), "10");
  }
}

TEST_F(MediaDialogsTest, FolderSettingsTakeOnlyFoldersThatLoad) {
  const std::string user = folder("user"), defaults = folder("defaults");
  writeCondition(user, "Paper", 30);
  // This path is never created.
  const std::string missing = home_.path() + "/nowhere";
  const std::string empty = folder("empty");
  const std::string corrupt = folder("corrupt");
  // Only Good should be listed: Bad is written under another section, Notes.txt is not a .kxf
  // file, and Broken.kxf holds no readable keys.
  writeCondition(corrupt, "Good", 10);
  writeCondition(corrupt, "Bad", 10, 0, 10, "GlobalSettings");
  writeText(corrupt + "/Notes.txt", "not a condition");
  writeText(corrupt + "/Broken.kxf", "\x01\x02 garbage");
  std::string tooLong = home_.path() + "/";
  while (win(tooLong).size() < 265) tooLong += "f";
  // chosen is the answer to both folder dialogs, default and user; popup is what the default-media
  // menu lists once the row has run.
  const struct {
    const char* name;
    std::string chosen;  // "" cancels the folder dialogs
    std::vector<std::string> messages;
    bool taken;
    std::vector<std::string> popup;
  } rows[] = {
      {"a missing folder",
       missing,
       {"The Default Folder is corrupted. \n Could not modify the folder.",
        "The User Folder is corrupted. \n Could not modify the folder."},
       false,
       {"Paper"}},
      {"an empty folder", empty, {"No media files could be found."}, true, {"No Condition"}},
      {"a folder with broken files", corrupt, {}, true, {"Good"}},
      {"the folder dialogs cancelled", "", {}, false, {"Paper"}},
      {"a folder too long to keep",
       tooLong,
       {"The Default Folder is corrupted. \n Could not modify the folder.",
        "The User Folder is corrupted. \n Could not modify the folder."},
       false,
       {"Paper"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    open(HostVersion::CS2, kArtAndCut, folders(user, defaults));
    // Page 2 of the page list holds the Folder Settings button; its dialog runs before the call,
    // so the menu already reflects the chosen folders.
    expectDialog()
        .listClick(kIdcPageList, 2)
        .click(kIdcFolderSettings)
        .call([&](Dialog& d) { EXPECT_EQ(entriesOf(d, kIdcDefaultMedia), row.popup); })
        .click(kIdcMainOk);
    user_->expect(kAdmFolderSettings)
        .call([&](Dialog& d) { EXPECT_EQ(textOf(d, kIdcUserFolderText), win(user)); })
        .click(kIdcDefaultFolderSelect)
        .click(kIdcUserFolderSelect)
        .call([&](Dialog& d) {
          // A cancelled or too-long choice leaves the user folder text as it was; any other choice
          // shows at once, even one that later fails to load.
          const bool kept = row.chosen.empty() || row.chosen == tooLong;  // cancelled or refused at once
          EXPECT_EQ(textOf(d, kIdcUserFolderText), kept ? win(user) : win(row.chosen));
        })
        .click(kIdcFolderOk);
    // Two folder dialogs follow, the default folder's first, and both get the same answer.
    for (int i = 0; i < 2; ++i) row.chosen.empty() ? user_->cancelFolder() : user_->answerFolder(row.chosen);
    // The messages come in the order of the folders: default first, then user.
    for (const std::string& message : row.messages) user_->answerMessage(IDOK, message);
    settings();
    // The plug-in is closed before its settings file is read, so the keys are the ones it wrote.
    close();
    const auto now = keysOf(settingsPath());
    EXPECT_EQ(now.at("Plotter/MediaDir"), win(row.taken ? row.chosen : user));
    EXPECT_EQ(now.at("Plotter/DefMediaDir"), win(row.taken ? row.chosen : defaults));
  }
}

// "Load...", "A&dd to List..." and "&Assign Media Type..." of the Output
// Settings page over the user's library.
TEST_F(MediaDialogsTest, OutputPageButtonsUseTheLibrary) {
  const std::string user = folder("user"), defaults = folder("defaults");
  writeCondition(user, "Paper", 30, 2, 6);
  writeCondition(user, "Vinyl", 55);
  // ScaleUnit=1 shows pitches in inch, and OutPutMethod=1 enables Load and Add to List on the
  // output page.
  open(HostVersion::CS2, kArtAndCut, folders(user, defaults) + "ScaleUnit=1\r\n[Output]\r\nOutPutMethod=1\r\n");
  expectDialog()
      .click(kIdcLoadMedia)
      .call([](Dialog& d) {
        EXPECT_EQ(textOf(d, kIdcSpeed), "30");
        EXPECT_EQ(activeOf(d, kIdcLineType), 2);
        // Paper's 6 mm is 0.2362 inch, which the page shows rounded to 0.24 while the list shows
        // 0.23.
        EXPECT_EQ(textOf(d, kIdcPitch), "0.24");
      })
      .click(kIdcAddToList)
      .click(kIdcMainOk);
  // This list answers the Load click, so choosing Paper here is what fills the page's speed, line
  // type and pitch.
  expectList()
      .call([](Dialog& d) {
        EXPECT_EQ(textOf(d, kIdcListClose), "OK");
        EXPECT_FALSE(shown(d, kIdcListDelete));
        EXPECT_EQ(rowCells(d, 0), cellsOf({"Paper", "2", "30", "20", "3", "3. Dashed 1", "0.23"}))
            << "6 mm is 0.236 inch, shown truncated";
      })
      .listClick(kIdcMediaListBox, 0)
      .click(kIdcListClose);
  // This entry answers Add to List; it starts as "New Media", and Vinyl is refused because that
  // condition exists.
  user_->expect(kAdmNameEntry)
      .call([](Dialog& d) { EXPECT_EQ(textOf(d, kIdcNameEntryEdit), "New Media"); })
      .type(kIdcNameEntryEdit, "Vinyl")
      .click(kIdcNameEntryOk);
  user_->answerMessage(IDOK, kExists);
  // After the refusal the entry comes back holding the refused name. An empty name is refused with
  // the length message queued below, and " Roll" is then taken.
  user_->expect(kAdmNameEntry)
      .call([](Dialog& d) { EXPECT_EQ(textOf(d, kIdcNameEntryEdit), "Vinyl"); })
      .type(kIdcNameEntryEdit, "")
      .click(kIdcNameEntryOk)
      .type(kIdcNameEntryEdit, " Roll")
      .click(kIdcNameEntryOk);
  user_->answerMessage(IDOK, "Specify the Media Type Name [from 1 to 27 charactors(bytes)].");
  settings();
  EXPECT_EQ(conditionFiles(user), (std::vector<std::string>{" Roll", "Paper", "Vinyl"})) << "blanks kept";
  // Roll gets the page's speed, 30, the value loaded from Paper.
  EXPECT_EQ(keysOf(user + "/ Roll.kxf").at("Settings/Speed"), "30");

  // Assigning by layer: row 0 is the default, no condition.
  open(HostVersion::CS2, kArtAndCut,
       folders(user, defaults) + "[Output]\r\nSelectMethod=1\r\nOutPutMethod=2\r\n"
                                 "[Attach_Art]\r\nbColor=0\r\nbOut=1\r\nbUse=1\r\nmedia=Vinyl\r\n");
  // Each Assign on layer row 0 opens a list: the first picks row 2, Paper, and the second picks
  // row 0, the default.
  expectDialog()
      .listClick(kIdcLayerList, 0)
      .click(kIdcAssignMedia)
      .call([](Dialog& d) { EXPECT_EQ(cells(d, kIdcLayerList, 0).back(), "Paper"); })
      .click(kIdcAssignMedia)
      .call([](Dialog& d) { EXPECT_EQ(cells(d, kIdcLayerList, 0).back(), "* (Default)"); })
      .click(kIdcMainOk);
  expectList()
      .call([](Dialog& d) {
        EXPECT_EQ(rowCells(d, 0), cellsOf({"Default"}));
        // The rows are Default, " Roll", Paper and Vinyl; the list opens on Vinyl, the condition
        // named for the layer under Attach_Art.
        EXPECT_EQ(activeOf(d, kIdcMediaListBox), 3) << "Vinyl, the third condition, after the default row";
      })
      .listClick(kIdcMediaListBox, 2)
      .click(kIdcListClose);
  expectList().listClick(kIdcMediaListBox, 0).click(kIdcListClose);
  settings();
}

// "&Edit List..." and another user folder read the layers again: the
// preview collects the paths again with them, and keeps showing them.
TEST_F(MediaDialogsTest, ListsReadAgainKeepThePreviewsPaths) {
  const std::string user = folder("user"), other = folder("other");
  writeCondition(other, "Film", 10);
  for (bool editList : {true, false}) {
    SCOPED_TRACE(editList ? "Edit List" : "another user folder");
    // CompletePreView=1 turns the preview on, so it has operations to count.
    open(HostVersion::CS2, kArtAndCut, folders(user, folder("defaults")) + "[Base]\r\nCompletePreView=1\r\n");
    size_t drawn = 0;  // the preview's GDI operations
    auto same = [&](Dialog& d) { EXPECT_EQ(itemOf(d, kIdcPreview).picture.gdi.size(), drawn); };
    // The count is taken when the dialog first opens, before the lists are read again.
    User::Plan& plan = expectDialog().call([&](Dialog& d) { drawn = itemOf(d, kIdcPreview).picture.gdi.size(); });
    if (editList) {
      plan.click(kIdcEditList);
      expectList().click(kIdcListClose);
    } else {
      // Page 2 holds Folder Settings; choosing the other folder, which holds Film, makes the
      // layers read again.
      plan.listClick(kIdcPageList, 2).click(kIdcFolderSettings);
      user_->expect(kAdmFolderSettings).click(kIdcUserFolderSelect).click(kIdcFolderOk);
      user_->answerFolder(other);
    }
    // The count must stay the same both after the lists are read again and after an explicit
    // Update Preview.
    plan.call(same).click(kIdcUpdatePreview).call(same).click(kIdcMainCancel);
    settings();
    // A count of zero would make the two equality checks above prove nothing.
    EXPECT_GT(drawn, 0u);
  }
}

TEST_F(MediaDialogsTest, PicturesOfEveryMediaDialog) {
  const std::string user = folder("user"), defaults = folder("defaults");
  writeCondition(user, "Paper", 30);
  writeCondition(user, "Vinyl", 0, 1, 5);
  writeCondition(user, "Film", 40, 5, 8);
  writeCondition(defaults, "Paper", 77);
  open(HostVersion::CS2, kArtAndCut, folders(user, defaults));
  // The clicks open four dialogs, in this order: the list, the media settings reached through
  // Modify, Save/Load, and Folder Settings. The plans below follow that order.
  expectDialog().click(kIdcEditList).listClick(kIdcPageList, 2).click(kIdcSaveLoad).click(kIdcFolderSettings)
      .click(kIdcMainCancel);
  // Row 2 is Vinyl, after Film and Paper, so the picture shows a selected row; Modify then opens
  // the media settings for it.
  expectList()
      .listClick(kIdcMediaListBox, 2)
      .call(nothingCutOff)
      .snapshot(snapshotPath("media_list.png"))
      .click(kIdcListModify)
      .click(kIdcListClose);
  expectMedia().call(nothingCutOff).snapshot(snapshotPath("media_settings.png")).click(kIdcMediaCancel);
  user_->expect(kAdmSaveLoad).call(nothingCutOff).snapshot(snapshotPath("save_load.png")).click(kIdcSaveLoadClose);
  user_->expect(kAdmFolderSettings)
      .call(nothingCutOff)
      .snapshot(snapshotPath("folder_settings.png"))
      .click(kIdcFolderCancel);
  settings();
  // Add to List is used with OutPutMethod=1, so the name-entry picture needs a second session with
  // that setting.
  open(HostVersion::CS2, kArtAndCut, folders(user, defaults) + "[Output]\r\nOutPutMethod=1\r\n");
  expectDialog().click(kIdcAddToList).click(kIdcMainCancel);
  user_->expect(kAdmNameEntry).call(nothingCutOff).snapshot(snapshotPath("add_to_list.png")).click(kIdcNameEntryCancel);
  settings();
  // Each picture must exist, whether it went to the snapshot folder or to the test's own folder.
  for (const char* name : {"media_list.png", "media_settings.png", "save_load.png", "folder_settings.png",
                           "add_to_list.png"}) {
    EXPECT_TRUE(std::filesystem::exists(snapshotPath(name))) << name;
  }
}

}  // namespace
}  // namespace e2e
