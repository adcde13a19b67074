// The settings dialog's OK, Cancel, "Output to Plotter..." and "Restore
// Defaults...": what reaches the persistent record and the settings file,
// the registration-mark fields' checks, the plot from the dialog, and the
// objects a handler replaced going back to the command that deletes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/settings_fixture.h"

namespace e2e {
namespace {

const doc::Document kSquare = doc::Builder().layer("Art").rect(100, 100, 100, 50).circle(300, 125, 25).build();
const std::string kQueue = "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n";

// OK puts the user's own layout back before copying, writes the unit at
// once and the assignments after the dialog; Cancel writes neither.
TEST_F(SettingsDialogTest, OkCopiesTheUsersValuesBackAndCancelDropsThem) {
  const std::string body = "[Base]\r\nScale=150\r\nRotate=1\r\nCutFrame=1\r\n[Kelvo]\r\nKelvo_use=1\r\n" + kQueue;
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    open(HostVersion::V10, kSquare, body);
    expectDialog()
        .call([](Dialog& d) {
          // Marks force the plot's layout; the controls keep the user's values.
          EXPECT_EQ(textOf(d, kIdcScale), "150");
          EXPECT_FALSE(enabled(d, kIdcScale));
          EXPECT_FALSE(enabled(d, kIdcWeedBorder));
          EXPECT_TRUE(ticked(d, kIdcUseDocumentOrigin));
        })
        .click(ok ? kIdcMainOk : kIdcMainCancel);
    settings();
    const std::string now = settingsText();
    EXPECT_EQ(holds(now, "ScaleUnit=0"), ok) << "the unit is written when OK closes the dialog";
    EXPECT_EQ(holds(now, "[Attach_Art]"), ok) << "the assignments follow OK only";
    close();
    const std::string saved = settingsText();
    EXPECT_TRUE(holds(saved, "Scale=150\n")) << saved;
    EXPECT_TRUE(holds(saved, "Rotate=1\n"));
    EXPECT_TRUE(holds(saved, "CutFrame=1\n"));
    EXPECT_EQ(holds(saved, "UseDocumentOrg=1\n"), ok);
  }
}

// Escape and the close box take Cancel's way: the list "Restore Defaults..."
// replaced reaches the command, which deletes it once.
TEST_F(SettingsDialogTest, EveryWayOutHandsReplacedObjectsBack) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    open(HostVersion::CS2, kSquare, kQueue);
    winstub::clearTrace();
    User::Plan& plan = expectDialog().click(kIdcRestoreDefaults);
    user_->answerMessage(IDYES, "Output Settings will be returned to the default settings. OK?");
    if (way == 0) plan.click(kIdcMainCancel);
    if (way == 1) plan.escape();
    if (way == 2) plan.close();
    settings();
    bool traced = false;
    for (const std::string& line : winstub::traceLines()) traced |= line.rfind("CancelButtonUp : ", 0) == 0;
    EXPECT_TRUE(traced);
    // The next command works on a list of its own.
    expectDialog().click(kIdcMainOk);
    settings();
    EXPECT_TRUE(holds(settingsText(), "[Attach_Art]"));
  }
}

// "Output to Plotter..." in the dialog sends what the menu command sends,
// as often as it is pressed, and leaves the dialog open.
TEST_F(SettingsDialogTest, OutputFromTheDialogSendsWhatTheMenuSends) {
  open(HostVersion::CS2, kSquare, kQueue);
  user_->expect(kPlotQuestion).click(1137);
  plotFromMenu();
  const std::vector<std::string> fromMenu = jobTexts();
  ASSERT_EQ(fromMenu.size(), 1u);
  // With the dialog open the question is a message box it owns.
  expectDialog().click(kIdcOutputButton).click(kIdcOutputButton).click(kIdcMainCancel);
  user_->answerMessage(IDYES, "Output to Plotter(spool:)");
  user_->answerMessage(IDYES, "Output to Plotter(spool:)");
  settings();
  const std::vector<std::string> fromDialog = jobTexts();
  ASSERT_EQ(fromDialog.size(), 2u);
  EXPECT_EQ(fromDialog[0], fromMenu[0]);
  EXPECT_EQ(fromDialog[1], fromMenu[0]);
}

// An OK refused because the user's own matrix copies do not fit leaves the
// dialog in registration-mark mode: it shows the marks page, where the mode
// can be left, and plots the mode's layout as before the OK.
TEST_F(SettingsDialogTest, RefusedOkInMarksModeKeepsTheModesLayout) {
  const std::string body =
      "[Base]\r\nRotate=1\r\n[Option]\r\nMatrixCopy=1\r\nNum_Copy_X=20\r\n[Kelvo]\r\nKelvo_use=1\r\nKelvo_hosei=0\r\n" +
      kQueue;
  std::vector<std::string> jobs;
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "after a refused OK" : "as opened");
    open(HostVersion::CS2, kSquare, body);
    User::Plan& plan = expectDialog();
    if (refused) {
      plan.click(kIdcMainOk).call([](Dialog& d) {
        EXPECT_FALSE(d.ended);
        EXPECT_EQ(activeOf(d, kIdcPageList), 3);
        EXPECT_TRUE(shown(d, kIdcUseMarks));
        EXPECT_TRUE(ticked(d, kIdcUseMarks));
        EXPECT_FALSE(enabled(d, kIdcScale));
      });
      user_->answerMessage(IDOK, "Too Large. Please re-specify the Matrix Copy Valid Area.");
    }
    plan.click(kIdcOutputButton).click(kIdcMainCancel);
    user_->answerMessage(IDYES, "Output to Plotter(spool:)");
    user_->answerMessage(IDYES, "Please use the Position keys");
    settings();
    const std::vector<std::string> sent = jobTexts();
    ASSERT_EQ(sent.size(), 1u);
    jobs.push_back(sent[0]);
  }
  EXPECT_EQ(jobs[1], jobs[0]);
}

// Opened in marks mode the collected paths are those of the mode's layout:
// no weed border's frame, since the plot cuts none.
TEST_F(SettingsDialogTest, MarksModeCollectsWithoutTheWeedBorder) {
  const std::string marks = "[Kelvo]\r\nKelvo_use=1\r\nKelvo_hosei=0\r\n";
  std::vector<size_t> drawn;  // GDI operations of the preview
  for (const char* frame : {"0", "1"}) {
    open(HostVersion::CS2, kSquare, "[Base]\r\nCompletePreView=1\r\nCutFrame=" + std::string(frame) + "\r\n" + marks + kQueue);
    expectDialog()
        .call([&](Dialog& d) { drawn.push_back(itemOf(d, kIdcPreview).picture.gdi.size()); })
        .click(kIdcUpdatePreview)
        .call([&](Dialog& d) { EXPECT_EQ(itemOf(d, kIdcPreview).picture.gdi.size(), drawn.back()); })
        .click(kIdcMainCancel);
    settings();
  }
  ASSERT_GT(drawn[0], 0u);
  EXPECT_EQ(drawn[1], drawn[0]) << "the user's weed border is not drawn";
}

// "Restore Defaults..." on another page while marks are used: the defaults
// become the user's layout, which OK then keeps.
TEST_F(SettingsDialogTest, RestoreDefaultsInMarksModeRestoresTheUsersLayout) {
  open(HostVersion::CS2, kSquare,
       "[Base]\r\nScale=150\r\nRotate=1\r\nCutFrame=1\r\n[Kelvo]\r\nKelvo_use=1\r\n" + kQueue);
  expectDialog()
      .click(kIdcRestoreDefaults)
      .call([](Dialog& d) {
        EXPECT_EQ(textOf(d, kIdcScale), "100");
        EXPECT_FALSE(ticked(d, kIdcWeedBorder));
        EXPECT_TRUE(ticked(d, kIdcUseMarks));
        EXPECT_TRUE(ticked(d, kIdcUseDocumentOrigin));
      })
      .click(kIdcMainOk);
  user_->answerMessage(IDYES, "Output Settings will be returned to the default settings. OK?");
  settings();
  close();
  const std::string saved = settingsText();
  for (const char* line : {"Scale=100\n", "Rotate=0\n", "CutFrame=0\n", "Kelvo_use=1\n"}) {
    EXPECT_TRUE(holds(saved, line)) << line << saved;
  }
}

// Opened in inch, the marks page's lengths are in inch before the page is
// ever shown, so OK and Output read them in the unit they are checked in.
TEST_F(SettingsDialogTest, MarksLengthsAreInTheDialogsUnitFromTheStart) {
  open(HostVersion::CS2, kSquare,
       "[Kelvo]\r\nKelvo_use=1\r\nKelvo_hosei=0\r\nKelvo_hairetu=1\r\nKelvo_block=1\r\nKelvo_blockmm=254\r\n"
       "Kelvo_blockinch=10\r\n" + kQueue + "ScaleUnit=1\r\n");
  expectDialog()
      .call([](Dialog& d) {
        EXPECT_EQ(textOf(d, kIdcBlockDistance), "10.00");
        EXPECT_EQ(textOf(d, kIdcBlockDistanceUnit), "inch");
      })
      .click(kIdcMainOk);
  settings();
  EXPECT_TRUE(holds(settingsText(), "[Attach_Art]")) << "OK closed the dialog";
}

// The marks page in inch shows the distance between blocks the plot uses,
// inside the inch range, whatever inch form the file held, and OK takes
// every distance the millimetres take, typed or read; the reader's note
// names the value it used. After shut-down the file holds the form shown
// where it lacked one or held one the reader did not take. On a new machine
// the unit switched to inch shows the default 15 mm the same way; a
// distance the millimetres refuse is refused in inch too.
TEST_F(SettingsDialogTest, TheBlockDistanceInInchAgreesWithItsMillimetres) {
  const std::string blocksOn = "[Kelvo]\r\nKelvo_use=1\r\nKelvo_hosei=0\r\nKelvo_hairetu=1\r\nKelvo_block=1\r\n";
  const std::string inch = kQueue + "ScaleUnit=1\r\n";
  const std::string note = "The settings file C:\\WINDOWS\\TarvixILCS2.ini: [Kelvo] Kelvo_blockinch=";
  const struct {
    const char* name;
    std::string body;           // "" for a new machine
    const char* typed;          // millimetres typed on the marks page first; null: none
    bool toInch;                // the unit switched to inch in the dialog
    const char* shown;
    std::string told;           // the reader's note on the inch form; "" none
    const char* saved;          // the key's value in the file after shut-down; null: OK refused
  } rows[] = {
      {"10 mm, no inch key", blocksOn + "Kelvo_blockmm=10\r\n" + inch, nullptr, false, "0.40", "", "0.400000"},
      {"10 mm, 0.000000", blocksOn + "Kelvo_blockmm=10\r\nKelvo_blockinch=0.000000\r\n" + inch, nullptr, false,
       "0.40", note + "0.000000 is outside 0.4 to 11.8: 0.400000 is used.", "0.400000"},
      {"10 mm, 0.393701 as saved before", blocksOn + "Kelvo_blockmm=10\r\nKelvo_blockinch=0.393701\r\n" + inch,
       nullptr, false, "0.40", note + "0.393701 is outside 0.4 to 11.8: 0.400000 is used.", "0.400000"},
      {"10 mm, in range", blocksOn + "Kelvo_blockmm=10\r\nKelvo_blockinch=0.45\r\n" + inch, nullptr, false, "0.45",
       "", "0.45"},
      {"no inch key", blocksOn + "Kelvo_blockmm=15\r\n" + inch, nullptr, false, "0.59", "", "0.590551"},
      {"no inch key, OK in millimetres", blocksOn + "Kelvo_blockmm=15\r\n" + kQueue, nullptr, false, "15", "",
       "0.590551"},
      {"0.000000", blocksOn + "Kelvo_blockmm=20\r\nKelvo_blockinch=0.000000\r\n" + inch, nullptr, false, "0.79",
       note + "0.000000 is outside 0.4 to 11.8: 0.787402 is used.", "0.787402"},
      {"out of range", blocksOn + "Kelvo_blockmm=254\r\nKelvo_blockinch=12\r\n" + inch, nullptr, false, "10.00",
       note + "12 is outside 0.4 to 11.8: 10.000000 is used.", "10.000000"},
      {"in range", blocksOn + "Kelvo_blockmm=20\r\nKelvo_blockinch=0.8\r\n" + inch, nullptr, false, "0.80", "", "0.8"},
      {"300 mm, no inch key", blocksOn + "Kelvo_blockmm=300\r\n" + inch, nullptr, false, "11.80", "", "11.800000"},
      {"300 mm, 11.811024 as saved before", blocksOn + "Kelvo_blockmm=300\r\nKelvo_blockinch=11.811024\r\n" + inch,
       nullptr, false, "11.80", note + "11.811024 is outside 0.4 to 11.8: 11.800000 is used.", "11.800000"},
      {"a new machine", "", nullptr, true, "0.59", "", "0.590551"},
      {"10 mm typed", blocksOn + "Kelvo_blockmm=15\r\n" + kQueue, "10", true, "0.40", "", "0.400000"},
      {"300 mm typed", blocksOn + "Kelvo_blockmm=15\r\n" + kQueue, "300", true, "11.80", "", "11.800000"},
      {"9 mm typed", blocksOn + "Kelvo_blockmm=15\r\n" + kQueue, "9", true, "0.35", "", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove(settingsPath());
    open(HostVersion::CS2, kSquare, row.body);
    User::Plan& plan = expectDialog();
    if (row.typed != nullptr) plan.listClick(kIdcPageList, 3).type(kIdcBlockDistance, row.typed);
    if (row.toInch) plan.listClick(kIdcPageList, 2).choose(kIdcUnit, 1);
    plan.listClick(kIdcPageList, 3)
        .call([&](Dialog& d) { EXPECT_EQ(textOf(d, kIdcBlockDistance), row.shown); })
        .click(kIdcMainOk);
    if (row.saved == nullptr) {
      user_->answerMessage(IDOK, "The \"Distance between Blocks\" range is from 0.4 of an inch to 11.8 inches.");
      plan.click(kIdcMainCancel);
    }
    settings();
    EXPECT_EQ(holds(settingsText(), "[Attach_Art]"), row.saved != nullptr) << "OK closed the dialog";
    std::string told;
    for (const hostapp::Alert& alert : host().alerts())
      if (alert.kind == hostapp::Alert::Message && holds(alert.text, "Kelvo_blockinch")) told += alert.text;
    EXPECT_EQ(told, row.told);
    close();
    if (row.saved != nullptr) {
      EXPECT_TRUE(holds(settingsText(), "\nKelvo_blockinch=" + std::string(row.saved) + "\n")) << settingsText();
    }
  }
}

// The registration-mark fields are checked in order while marks are used;
// the first failure keeps the dialog open with the record unchanged.
TEST_F(SettingsDialogTest, OkChecksTheRegistrationMarkFields) {
  // Three marks, align 2 x 2 with 50 mm between blocks, sizes given.
  auto marks = [](const std::string& mode, const std::string& hosei, const std::string& columns) {
    return "[Kelvo]\r\nKelvo_use=1\r\nKelvo_mode=" + mode + "\r\nKelvo_hairetu=1\r\nKelvo_hairetuX=" + columns +
           "\r\nKelvo_hairetuY=2\r\nKelvo_block=1\r\nKelvo_blockmm=50\r\nKelvo_blockinch=2\r\nKelvo_hosei=" + hosei +
           "\r\nKelvo_hoseipat=2\r\nKelvo_hoseix=500000\r\nKelvo_hoseiy=400000\r\n";
  };
  const std::string blockMM = "The \"Distance between Blocks\" range is 10 to 300 mm.";
  const std::string blockInch = "The \"Distance between Blocks\" range is from 0.4 of an inch to 11.8 inches.";
  const std::string correctMM = "The Correct range is 10 to 10000 mm.";
  const std::string correctInch = "The Correct range is 3.94 to 393.7 inches.";
  struct Typed {
    int32_t id;
    const char* text;
  };
  const struct {
    const char* name;
    int unit;
    std::string marks;
    std::vector<Typed> typed;
    std::string message;  // "" when OK closes the dialog
    std::string saved = "";  // a whole line the settings file then holds
  } rows[] = {
      {"all in range", 0, marks("2", "1", "2"), {}, ""},
      // The count edits are bounded: what the user typed settles into their
      // range as OK is clicked, so their checks never refuse it.
      {"columns 0 settle to 1", 0, marks("2", "1", "2"), {{kIdcAlignX, "0"}}, "", "Kelvo_hairetuX=1"},
      {"rows above the range settle to 32000", 0, marks("2", "1", "2"), {{kIdcAlignY, "32001"}}, "",
       "Kelvo_hairetuY=32000"},
      {"align disabled with two marks and no correction", 0, marks("1", "0", "0"), {}, ""},
      {"block 10.9 mm reads 10", 0, marks("2", "1", "2"), {{kIdcBlockDistance, "10.9"}}, ""},
      {"block 9 mm", 0, marks("2", "1", "2"), {{kIdcBlockDistance, "9"}}, blockMM},
      {"block 0.4 inch", 1, marks("2", "1", "2"), {{kIdcBlockDistance, "0.4"}}, ""},
      {"block 11.8 inch", 1, marks("2", "1", "2"), {{kIdcBlockDistance, "11.8"}}, ""},
      {"block 0.39 inch", 1, marks("2", "1", "2"), {{kIdcBlockDistance, "0.39"}}, blockInch},
      {"block 11.81 inch", 1, marks("2", "1", "2"), {{kIdcBlockDistance, "11.81"}}, blockInch},
      {"correction 5000 by 5 mm", 0, marks("2", "1", "2"), {{kIdcCorrectX, "5000"}, {kIdcCorrectY, "5"}}, correctMM},
      {"correction 1.0 by 100 inch", 1, marks("2", "1", "2"), {{kIdcCorrectX, "1.0"}, {kIdcCorrectY, "100"}},
       correctInch},
      {"no number reads 0", 0, marks("2", "1", "2"), {{kIdcCorrectX, "abc"}}, correctMM},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string body = row.marks + kQueue + "ScaleUnit=" + std::to_string(row.unit) + "\r\n";
    open(HostVersion::CS2, kSquare, body);
    User::Plan& plan = expectDialog().listClick(kIdcPageList, 3);
    for (const Typed& typed : row.typed) plan.type(typed.id, typed.text);
    plan.click(kIdcMainOk);
    if (!row.message.empty()) {
      user_->answerMessage(IDOK, row.message);
      plan.call([](Dialog& d) { EXPECT_FALSE(d.ended); }).click(kIdcMainCancel);
    }
    settings();
    EXPECT_EQ(holds(settingsText(), "[Attach_Art]"), row.message.empty());
    if (!row.saved.empty()) {
      close();
      const std::string text = settingsText();
      const size_t at = text.find("\n" + row.saved);
      const size_t end = at + 1 + row.saved.size();
      EXPECT_TRUE(at != std::string::npos && end < text.size() && (text[end] == '\r' || text[end] == '\n')) << text;
    }
  }
}

// "Restore Defaults..." resets the page shown and the preview area, after
// asking; No changes nothing.
TEST_F(SettingsDialogTest, RestoreDefaultsResetsThePageShownAndThePreviewArea) {
  const std::string body = "[Base]\r\nScale=150\r\nPaperSizeX_mm=500000\r\n[Output]\r\nSelectMethod=1\r\n" + kQueue +
                           "ScaleUnit=1\r\nStepSize=2\r\n";
  const struct {
    const char* name;
    int page;
    bool yes;
    std::function<void(Dialog&)> check;
  } rows[] = {
      {"No", 0, false,
       [](Dialog& d) {
         EXPECT_EQ(textOf(d, kIdcScale), "150");
         EXPECT_EQ(activeOf(d, kIdcOutputSelection), 1);
       }},
      {"Output Settings", 0, true,
       [](Dialog& d) {
         EXPECT_EQ(textOf(d, kIdcScale), "100");
         EXPECT_EQ(textOf(d, kIdcValidAreaX), "39.37");  // 1000 mm, still shown in inch
         EXPECT_EQ(activeOf(d, kIdcOutputSelection), 0);
         EXPECT_FALSE(shown(d, kIdcLayerList));
       }},
      {"Plotter Settings: back to mm", 2, true,
       [](Dialog& d) {
         EXPECT_EQ(activeOf(d, kIdcUnit), 0);
         EXPECT_EQ(activeOf(d, kIdcStepSize), 0);
         EXPECT_EQ(entriesOf(d, kIdcStepSize).front(), "0.1 mm");
         EXPECT_EQ(textOf(d, kIdcValidAreaXUnit), "mm");
         EXPECT_EQ(textOf(d, kIdcValidAreaX), "1000");
         EXPECT_EQ(textOf(d, kIdcFeedSizeUnit), "mm");
         EXPECT_EQ(activeOf(d, kIdcOutputSelection), 1) << "other pages keep their settings";
       }},
  };
  const char* const pages[] = {"Output Settings", "Options", "Plotter Settings", "Registration Marks"};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    open(HostVersion::CS2, kSquare, body);
    User::Plan& plan = expectDialog();
    if (row.page != 0) plan.listClick(kIdcPageList, row.page);
    plan.click(kIdcRestoreDefaults).call(row.check).click(kIdcMainCancel);
    user_->answerMessage(row.yes ? IDYES : IDNO,
                         std::string(pages[row.page]) + " will be returned to the default settings. OK?");
    settings();
  }
}

// On the Registration Marks page the defaults turn marks off: the user's own
// layout comes back first, and tiling stays off beside matrix copies.
TEST_F(SettingsDialogTest, RestoreDefaultsOnTheMarksPageLeavesMarksMode) {
  open(HostVersion::CS2, kSquare,
       "[Base]\r\nScale=150\r\n[Option]\r\nMatrixCopy=1\r\nNum_Copy_X=2\r\n[Kelvo]\r\nKelvo_use=1\r\n" + kQueue);
  expectDialog()
      .listClick(kIdcPageList, 3)
      .click(kIdcRestoreDefaults)
      .call([](Dialog& d) {
        EXPECT_FALSE(ticked(d, kIdcUseMarks));
        EXPECT_FALSE(ticked(d, kIdcUseDocumentOrigin));
        EXPECT_TRUE(enabled(d, kIdcScale));
        EXPECT_TRUE(enabled(d, kIdcRotate));
        EXPECT_TRUE(enabled(d, kIdcWeedBorder));
        EXPECT_FALSE(enabled(d, kIdcTiling)) << "matrix copies are on again";
      })
      .click(kIdcMainOk);
  user_->answerMessage(IDYES, "Registration Marks will be returned to the default settings. OK?");
  settings();
  close();
  const std::string saved = settingsText();
  EXPECT_TRUE(holds(saved, "Kelvo_use=0\n")) << saved;
  EXPECT_TRUE(holds(saved, "MatrixCopy=1\n"));
  EXPECT_TRUE(holds(saved, "UseDocumentOrg=0\n"));
}

}  // namespace
}  // namespace e2e
