// The registration-mark dialog as the user meets it: the values it opens with
// from the settings file of each build, the distances between the standard
// points it shows for a reference rectangle in millimetres and in inches,
// and the intermediate controls and picture following the check box and the
// radios. A snapshot of the dialog goes to $ORVANTA_SNAPSHOT_DIR when set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "hostapp/adm/render.h"
#include "tests/e2e/marks_fixture.h"

namespace e2e {
namespace {

using doc::Builder;

// The reference rectangle, 288 x 216 points at (100, 200) on layer "Art", is selected so the mark
// command has a reference to measure.
const doc::Document kRectangle = Builder().layer("Art").rect(100, 200, 288, 216).select().build();

// The picture the item's draw procedure painted last; 0 when none.
int32_t pictureShown(Dialog& d, int32_t itemId) {
  const hostapp::adm::Item* item = d.itemById(itemId);
  int32_t shown = 0;
  // Each image op overwrites shown, so a later draw replaces an earlier one, and ops without an
  // image leave the value as it was.
  for (const hostapp::adm::DrawOp& op : item->picture.ops)
    if (op.image) shown = op.image->id;
  return shown;
}

// Both helpers read the item's current state through itemById, so they reflect any clicks already
// made in the plan.
bool on(Dialog& d, int32_t id) { return d.itemById(id)->checked; }
std::string text(Dialog& d, int32_t id) { return d.itemById(id)->text; }

// Each row opens a fresh session, checks every control's starting value, then cancels and confirms
// that Cancel left the settings file untouched.
TEST_F(MarksTest, DialogOpensWithTheSavedMarkSettings) {
  // The expected texts are kept as strings because the dialog shows them already formatted, for
  // example "0.63" from a saved 0.625 in inches.
  const struct {
    const char* name;
    HostVersion host;
    std::string settings;  // empty: no file
    bool pattern1;
    const char* length;
    const char* thickness;
    const char* step;
    const char* unit;
    const char* increments;
    bool align, fiveSteps, intermediate, horizontal;
    int32_t picture;
  } rows[] = {
      {"no file", HostVersion::CS2, "", false, "15", "0.5", "500", "mm", "Create in 5-mm Increments", true, true,
       false, true, marks::kPicOff},
      {"a header of another version gives the same",
       HostVersion::CS2,
       "[Generic]\r\nProduct=ZRV318 Mirolant Orvanta\r\nType=GlobalSettings\r\nVersion=002\r\n"
       "[Kelvo]\r\nKelvoMakePat=1\r\nKelvoMakeLen=7\r\n",
       false, "15", "0.5", "500", "mm", "Create in 5-mm Increments", true, true, false, true, marks::kPicOff},
      {"saved values; a pattern other than 1 is pattern 2", HostVersion::V10,
       settingsText("[Kelvo]\r\nKelvoMakePat=7\r\nKelvoMakeLen=7\r\nKelvoMakeWid=0.75\r\nKelvoMakeZero=0\r\n"
                    "KelvoMakeFive=0\r\nKelvoMakeMid=1\r\nKelvoMakeDirec=0\r\nKelvoMakeStep=300\r\n"),
       false, "7", "0.8", "300", "mm", "Create in 5-mm Increments", false, false, true, false,
       marks::kPicP2Vertical},
      {"pattern 1, horizontal feed", HostVersion::V9,
       settingsText("[Kelvo]\r\nKelvoMakePat=1\r\nKelvoMakeMid=1\r\n"), true, "15",
       "0.5", "500", "mm", "Create in 5-mm Increments", true, true, true, true, marks::kPicP1Horizontal},
      {"inch unit: the inch keys, a tie rounded up", HostVersion::V8,
       settingsText("[Plotter]\r\nScaleUnit=1\r\n[Kelvo]\r\nKelvoMakeLen=15\r\nKelvoMakeLen_Inch=0.625\r\n"), false,
       "0.63",
       "0.02", "19.69", "inch", "Create in 1/4 inch Increments", true, true, false, true, marks::kPicOff},
      {"texts longer than the dialog takes count as missing", HostVersion::CS2,
       settingsText("[Kelvo]\r\nKelvoMakeLen=000000000012\r\nKelvoMakeWid=0.5000000000001\r\nKelvoMakeStep=1000\r\n"),
       false, "15",
       "0.5", "1000", "mm", "Create in 5-mm Increments", true, true, false, true, marks::kPicOff},
  };
  // Every row repeats the same open, check and cancel sequence with its own host version and
  // settings text.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    open(row.host, kRectangle);
    // No file is written for an empty settings string; that is how the "no file" row tests the
    // built-in defaults.
    if (!row.settings.empty()) writeSettings(row.settings);
    // The plan only runs when createMarks chooses the menu command, so these checks happen inside
    // that call, not here.
    expectDialog()
        .call([&](Dialog& d) {
          EXPECT_EQ(d.title, "Registration Marks");
          // The two pattern radios are exclusive, so one expected flag checks both of them.
          EXPECT_EQ(on(d, marks::kPattern1), row.pattern1);
          EXPECT_EQ(on(d, marks::kPattern2), !row.pattern1);
          EXPECT_EQ(text(d, marks::kLength), row.length);
          EXPECT_EQ(text(d, marks::kThickness), row.thickness);
          EXPECT_EQ(text(d, marks::kStep), row.step);
          // The length, thickness and step unit labels must all show the same unit as the saved
          // ScaleUnit.
          for (int32_t id : {marks::kLengthUnit, marks::kThicknessUnit, marks::kStepUnit}) {
            EXPECT_EQ(text(d, id), row.unit);
          }
          EXPECT_EQ(text(d, marks::kIncrements), row.increments);
          EXPECT_EQ(on(d, marks::kAlign), row.align);
          // kIncrements is one item whose text is the increments caption and whose checked flag is
          // the box.
          EXPECT_EQ(on(d, marks::kIncrements), row.fiveSteps);
          EXPECT_EQ(on(d, marks::kIntermediate), row.intermediate);
          EXPECT_EQ(on(d, marks::kHorizontal), row.horizontal);
          EXPECT_EQ(on(d, marks::kVertical), !row.horizontal);
          // Every intermediate control's enabled state must equal the intermediate check box; the
          // item id is streamed so a failure names the control.
          for (int32_t id : marks::kIntermediateControls) {
            EXPECT_EQ(d.itemById(id)->enabled, row.intermediate) << "item " << id;
          }
          EXPECT_EQ(pictureShown(d, marks::kPicture), row.picture);
          // The two pattern pictures are fixed and do not depend on the settings, unlike kPicture.
          EXPECT_EQ(pictureShown(d, marks::kPattern1Picture), marks::kPicPattern1);
          EXPECT_EQ(pictureShown(d, marks::kPattern2Picture), marks::kPicPattern2);
          EXPECT_FALSE(d.itemById(1302)->visible) << "the dummy button is hidden";
        })
        .click(marks::kCancel);
    // The file is read before createMarks so the comparison covers everything the cancelled run
    // did.
    const std::string before = readSettings();
    EXPECT_EQ(createMarks(), kNoErr);
    EXPECT_EQ(readSettings(), before) << "Cancel writes nothing";
    // The last plugin result must be balanced, and the host must report no imbalances after the
    // run.
    EXPECT_TRUE(plugin().results.back().balanced);
    EXPECT_TRUE(host().imbalances().empty());
    checkUser();
  }
}

// A 288 x 216 point rectangle is 4 x 3 inches, just under 101.6 x 76.2 mm
// by the system's factor; 234.48 points are 3.2567 inches.
TEST_F(MarksTest, DistancesBetweenTheStandardPoints) {
  // display is expected on opening and again after the second click, and toggled after the first
  // click.
  const struct {
    const char* name;
    HostVersion host;
    double width;
    bool inch;
    bool increments;
    const char* display;
    const char* toggled;  // after one click on the increments box
  } rows[] = {
      {"mm, 5-mm increments", HostVersion::CS2, 288, false, true,
       "Left - Right(x): 105 mm\r\nBottom - Top(y): 80 mm",
       "Left - Right(x): 101.59 mm\r\nBottom - Top(y): 76.19 mm"},
      {"mm, exact hundredths truncated", HostVersion::CS2, 288, false, false,
       "Left - Right(x): 101.59 mm\r\nBottom - Top(y): 76.19 mm", "Left - Right(x): 105 mm\r\nBottom - Top(y): 80 mm"},
      {"inch, quarter increments", HostVersion::CS2, 288, true, true,
       "Left - Right(x): 4.00 inch\r\nBottom - Top(y): 3.00 inch",
       "Left - Right(x): 4.00 inch\r\nBottom - Top(y): 3.00 inch"},
      {"a whole number of quarters in hundredths is only rounded", HostVersion::CS2, 234.48, true, true,
       "Left - Right(x): 3.26 inch\r\nBottom - Top(y): 3.00 inch",
       "Left - Right(x): 3.26 inch\r\nBottom - Top(y): 3.00 inch"},
      {"the host 8 to 10 label", HostVersion::V9, 288, false, true,
       "Left - Right(x): 105 mm\r\nBottom - Top(Y): 80 mm", "Left - Right(x): 101.59 mm\r\nBottom - Top(Y): 76.19 mm"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Only the width varies between rows; the height stays 216 points, so y is 76.19 mm or 3.00
    // inch in every row.
    open(row.host, Builder().layer("Art").rect(100, 200, row.width, 216).select().build());
    // ScaleUnit 1 selects inches and KelvoMakeFive sets the increments box the dialog opens with.
    writeSettings(settingsText(std::string("[Plotter]\r\nScaleUnit=") + (row.inch ? "1" : "0") +
                               "\r\n[Kelvo]\r\nKelvoMakeFive=" + (row.increments ? "1" : "0") + "\r\n"));
    std::vector<std::string> shown;
    // The distance text is recorded at each look, giving three strings: before the first click,
    // after it, and after the second.
    auto look = [&](Dialog& d) { shown.push_back(text(d, marks::kDistance)); };
    expectDialog()
        .call(look)
        .click(marks::kIncrements)
        .call(look)
        .click(marks::kIncrements)
        .call(look)
        .click(marks::kCancel);
    EXPECT_EQ(createMarks(), kNoErr);
    // Worked example: 288 x 0.3527777777 is 101.5999..., which is truncated to 101.59 and raised
    // to the next 5 mm as 105; 216 points give 76.19 and 80.
    EXPECT_EQ(shown, (std::vector<std::string>{row.display, row.toggled, row.display}));
    checkUser();
  }
}

// The picture follows the check box and the radios at once; Enter creates
// nothing (the hidden default keeps the focus).
TEST_F(MarksTest, IntermediateControlsFollowTheCheckBox) {
  open(HostVersion::CS2, kRectangle);
  // pictures and enabled each gain one entry per look, in the order of the scripted clicks.
  std::vector<int32_t> pictures;
  std::vector<bool> enabled;
  auto look = [&](Dialog& d) {
    pictures.push_back(pictureShown(d, marks::kPicture));
    // all and none start true and each disabled or enabled control clears one of them, so together
    // they prove the controls move as a group.
    bool all = true, none = true;
    for (int32_t id : marks::kIntermediateControls) {
      all = all && d.itemById(id)->enabled;
      none = none && !d.itemById(id)->enabled;
    }
    EXPECT_TRUE(all || none) << "the intermediate controls go together";
    // Pushing only all is enough because the line above has already required all or none.
    enabled.push_back(all);
  };
  // The script turns intermediates on (pattern 2, horizontal), then switches pattern and feed,
  // presses Enter, takes the snapshot while intermediates are on, and finally turns them off.
  expectDialog()
      .call(look)
      .click(marks::kIntermediate)
      .call(look)
      .click(marks::kPattern1)
      .call(look)
      .click(marks::kVertical)
      .call(look)
      .click(marks::kPattern2)
      .call(look)
      .enter()
      .call([&](Dialog& d) { EXPECT_FALSE(d.ended); })
      .snapshot(snapshotPath("marks_dialog.png"))
      .click(marks::kIntermediate)
      .call(look)
      .click(marks::kCancel);
  // A copy is taken so the document can be compared after the run, proving that nothing was
  // created.
  const doc::Document before = document();
  EXPECT_EQ(createMarks(), kNoErr);
  EXPECT_EQ(pictures, (std::vector<int32_t>{marks::kPicOff, marks::kPicP2Horizontal, marks::kPicP1Horizontal,
                                            marks::kPicP1Vertical, marks::kPicP2Vertical, marks::kPicOff}));
  EXPECT_EQ(enabled, (std::vector<bool>{false, true, true, true, true, false}));
  EXPECT_TRUE(document() == before);
  // A file above 1000 bytes shows that the snapshot was actually rendered to disk.
  EXPECT_GT(std::filesystem::file_size(snapshotPath("marks_dialog.png")), 1000u);
}

// Every caption fits its item in the pictures' font (as wide as the dialog
// font the layout is made for), with the intermediate controls shown, in
// millimetres and in inches, whose increments label is the longer.
TEST_F(MarksTest, NoCaptionIsCutOff) {
  // The inch row uses host 8 because the inch increments label is the longer caption.
  const struct {
    const char* name;
    HostVersion host;
    const char* scaleUnit;
  } rows[] = {{"mm", HostVersion::CS2, "0"}, {"inch, host 8", HostVersion::V8, "1"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    open(row.host, kRectangle);
    // KelvoMakeMid=1 opens the dialog with the intermediate controls enabled, so their captions
    // are measured too.
    writeSettings(settingsText(std::string("[Plotter]\r\nScaleUnit=") + row.scaleUnit +
                               "\r\n[Kelvo]\r\nKelvoMakeMid=1\r\n"));
    // The initial value makes the test fail if the plan never runs, because the expected result is
    // an empty list.
    std::vector<std::string> clipped = {"the dialog never opened"};
    expectDialog().call([&](Dialog& d) { clipped = hostapp::adm::clippedLabels(d); }).click(marks::kCancel);
    EXPECT_EQ(createMarks(), kNoErr);
    EXPECT_EQ(clipped, std::vector<std::string>{});
    checkUser();
  }
}

}  // namespace
}  // namespace e2e
