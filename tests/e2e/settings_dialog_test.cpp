// The settings dialog's shell and left column as the user meets them: what
// it opens with on each build, the four pages laid over one area and switched
// by the page list, the numeric ranges in mm and inch, the preview and its
// gate on the matrix copies, the medium picture, and the pictures of the
// dialog (to $ORVANTA_SNAPSHOT_DIR when set).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "hostapp/adm/render.h"
#include "hostapp/cli.h"
#include "hostapp/document/svg_read.h"
#include "resources/medium_picture_ids.h"
#include "tests/e2e/settings_fixture.h"

namespace e2e {
namespace {

constexpr const char* kMarksName = "~Mirolant Registration Marks";
constexpr const char* kTooLarge = "Too Large. Please re-specify the Matrix Copy Valid Area.";

// Two layers with a square each, a red and a blue stroke, and the marks layer.
const doc::Document kTwoLayers = doc::Builder()
                                     .layer(kMarksName)
                                     .rect(10, 10, 20, 20)
                                     .layer("Art")
                                     .rect(100, 100, 100, 50)
                                     .stroke(doc::rgb(1, 0, 0))
                                     .layer("Cut")
                                     .circle(300, 125, 25)
                                     .stroke(doc::rgb(0, 0, 1))
                                     .build();

int32_t countCollections() {
  int32_t count = 0;
  for (const std::string& line : winstub::traceLines()) count += line.rfind("Create end objCnt=", 0) == 0;
  return count;
}

using Ids = std::vector<int32_t>;
const Ids kAnchors = {kIdcOutputSelectionLabel, kIdcSortLabel, kIdcOutputToLabel, kIdcUseMarks};

TEST_F(SettingsDialogTest, OpensWithItsRegionsPopupsAndListsOnEveryBuild) {
  for (HostVersion version : kAllHosts) {
    SCOPED_TRACE(hostapp::hostVersionName(version));
    open(version, kTwoLayers);
    expectDialog()
        .call([&](Dialog& d) {
          EXPECT_EQ(d.title, "Orvanta ");
          EXPECT_EQ(d.name, mainDialogName(version));
          EXPECT_EQ(d.width, 752);  // 501 x 299 dialog units
          EXPECT_EQ(d.height, 486);
          EXPECT_EQ(entriesOf(d, kIdcPageList),
                    (std::vector<std::string>{"Output Settings", "Options", "Plotter Settings", "Registration Marks"}));
          EXPECT_EQ(activeOf(d, kIdcPageList), 0);
          EXPECT_EQ(entriesOf(d, kIdcRotate), (std::vector<std::string>{"0", "90", "180", "270"}));
          EXPECT_EQ(entriesOf(d, kIdcRepeat), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
          EXPECT_EQ(entriesOf(d, kIdcOutputSelection),
                    (std::vector<std::string>{"All", "Select by Layer", "Select by Color"}));
          EXPECT_EQ(entriesOf(d, kIdcOutputConditions),
                    (std::vector<std::string>{"Plotter", "Set now", "Assign by Layer", "Assign by Color"}));
          EXPECT_EQ(entriesOf(d, kIdcCondNo).size(), 8u);
          EXPECT_EQ(entriesOf(d, kIdcLineType).back(), "9. Dbl-Dot/Dashed 2");
          EXPECT_EQ(entriesOf(d, kIdcSort).size(), 5u) << "friction feed by default";
          EXPECT_EQ(entriesOf(d, kIdcStepSize).front(), "0.1 mm");
          EXPECT_EQ(entriesOf(d, kIdcUnit), (std::vector<std::string>{"mm", "inch"}));
          EXPECT_EQ(entriesOf(d, kIdcOutputTo), (std::vector<std::string>{"MIROLANT Cutting Plotter on spool:"}));
          EXPECT_TRUE(enabled(d, kIdcOutputButton));
          EXPECT_EQ(entriesOf(d, kIdcDefaultMedia), (std::vector<std::string>{"No Condition"}));
          // The marks layer is never listed; every layer's entry carries it.
          EXPECT_EQ(entriesOf(d, kIdcLayerList).size(), 2u);
          EXPECT_EQ(entriesOf(d, kIdcColorList).size(), 2u);
          EXPECT_FALSE(shown(d, kIdcMainDummy));
          EXPECT_EQ(d.defaultItemId, kIdcMainDummy);
          // Pages 1 to 3 lie over page 0, hidden, their anchors on its anchor.
          const ADMRect anchor = itemOf(d, kAnchors[0]).bounds;
          for (int page = 1; page < 4; ++page) {
            const ADMRect own = itemOf(d, kAnchors[page]).bounds;
            EXPECT_EQ(own.left, anchor.left) << page;
            EXPECT_EQ(own.top, anchor.top) << page;
            EXPECT_FALSE(shown(d, kAnchors[page])) << page;
            EXPECT_LT(itemOf(d, kAnchors[page]).bounds.right, d.width) << page;
          }
          EXPECT_EQ(itemOf(d, kIdcColorList).bounds.top, itemOf(d, kIdcLayerList).bounds.top);
          EXPECT_EQ(itemOf(d, kIdcMediaNameHeader).bounds.left, itemOf(d, kIdcCondNoLabel).bounds.left);
        })
        .click(kIdcMainCancel);
    settings();
  }
}

TEST_F(SettingsDialogTest, WithoutAPlotterQueueOutputIsDisabled) {
  std::ofstream(home_.path() + "/printers.ini", std::ios::binary)
      << "[Office Laser]\nDescription=Office Laser\nDriver=Generic Laser\nPort=spool:\n";
  open(HostVersion::CS2, kTwoLayers);
  expectDialog()
      .call([](Dialog& d) {
        EXPECT_EQ(entriesOf(d, kIdcOutputTo), (std::vector<std::string>{"Mirolant Driver not found."}));
        EXPECT_FALSE(enabled(d, kIdcOutputButton));
      })
      .click(kIdcMainCancel);
  settings();
}

// The page list shows one page at a time; a click beside the entries keeps
// the page shown.
TEST_F(SettingsDialogTest, PageListShowsOnePageAtATime) {
  open(HostVersion::CS2, kTwoLayers);
  User::Plan& plan = expectDialog();
  auto expectPage = [](int page) {
    return [page](Dialog& d) {
      EXPECT_EQ(activeOf(d, kIdcPageList), page);
      for (int other = 0; other < 4; ++other) EXPECT_EQ(shown(d, kAnchors[other]), other == page) << other;
    };
  };
  plan.call(expectPage(0));
  for (int page : {1, 2, 3, 0, 2}) plan.listClick(kIdcPageList, page).call(expectPage(page));
  plan.listClick(kIdcPageList, -1).call(expectPage(2));
  plan.click(kIdcMainCancel);
  settings();
}

// Every row of the numeric ranges, shown in mm and in inch.
TEST_F(SettingsDialogTest, NumericEditsTakeTheirRangesInEitherUnit) {
  const struct {
    int32_t id;
    float minimum, maximum;  // mm
    int precisionMM;         // -1: a count, whatever the unit
  } rows[] = {
      {kIdcValidAreaX, 20, 10000, 0}, {kIdcValidAreaY, 20, 1514, 0},  {kIdcWeedMargin, 0, 50, 0},
      {kIdcTileOverlap, 0, 10, 0},     {kIdcPitch, 0, 100, 0},         {kIdcOffsetX, -10000, 10000, 1},
      {kIdcOffsetY, -1514, 1514, 1},   {kIdcFeedSize, 0, 16000, 0},    {kIdcCopyCountX, 1, 10000, -1},
      {kIdcCopyCountY, 1, 1514, -1},   {kIdcCopyMarginX, -10000, 10000, 0}, {kIdcCopyMarginY, -1514, 1514, 0},
      {kIdcSpeed, 0, 100, -1},         {kIdcForce, 0, 100, -1},        {kIdcQuality, 0, 10, -1},
  };
  for (int unit : {0, 1}) {
    SCOPED_TRACE(unit == 0 ? "mm" : "inch");
    open(HostVersion::CS2, kTwoLayers, "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\nScaleUnit=" +
                                           std::to_string(unit) + "\r\n");
    expectDialog()
        .call([&](Dialog& d) {
          for (const auto& row : rows) {
            SCOPED_TRACE(row.id);
            const Item& edit = itemOf(d, row.id);
            const bool scaled = unit == 1 && row.precisionMM >= 0;
            const double divisor = scaled ? 25.4 : 1.0;
            EXPECT_FLOAT_EQ(edit.minValue, static_cast<float>(row.minimum / divisor));
            EXPECT_FLOAT_EQ(edit.maxValue, static_cast<float>(row.maximum / divisor));
            if (row.precisionMM >= 0) {
              EXPECT_EQ(edit.precision, unit == 1 ? 2 : row.precisionMM);
            }
          }
          for (int32_t label : {kIdcValidAreaXUnit, kIdcPitchUnit, kIdcFeedSizeUnit, kIdcCopyMarginYUnit}) {
            EXPECT_EQ(textOf(d, label), unit == 1 ? "inch" : "mm");
          }
          EXPECT_EQ(textOf(d, kIdcValidAreaX), unit == 1 ? "39.37" : "1000");
        })
        .click(kIdcMainCancel);
    settings();
  }
}

// Millimetres are shown whole, cut toward zero.
TEST_F(SettingsDialogTest, MillimetreEditsShowWholeMillimetres) {
  open(HostVersion::CS2, kTwoLayers,
       "[Base]\r\nPaperSizeX_mm=9990\r\nCutFrameMargin_mm=12900\r\n[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n");
  expectDialog()
      .call([](Dialog& d) {
        EXPECT_EQ(textOf(d, kIdcWeedMargin), "12");
      })
      .click(kIdcMainCancel);
  settings();
}

// The weed border's frame is collected again only when its margin or the
// scale changed since it was made.
TEST_F(SettingsDialogTest, UpdatePreviewCollectsAgainOnlyForANewFrame) {
  open(HostVersion::CS2, kTwoLayers, "[Base]\r\nCutFrame=1\r\n[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n");
  int32_t before = 0;
  expectDialog()
      .call([&](Dialog&) { before = countCollections(); })
      .click(kIdcUpdatePreview)
      .call([&](Dialog&) { EXPECT_EQ(countCollections(), before) << "nothing changed"; })
      .type(kIdcWeedMargin, "20")
      .commit(kIdcWeedMargin)
      .call([&](Dialog&) { EXPECT_EQ(countCollections(), before) << "an edit alone recomputes nothing"; })
      .click(kIdcUpdatePreview)
      .call([&](Dialog&) { EXPECT_EQ(countCollections(), before + 1) << "a frame of the new margin"; })
      .click(kIdcUpdatePreview)
      .call([&](Dialog&) { EXPECT_EQ(countCollections(), before + 1); })
      .click(kIdcWeedBorder)  // off: the border's own change collects anew
      .call([&](Dialog&) { EXPECT_EQ(countCollections(), before + 2); })
      .click(kIdcUpdatePreview)
      .call([&](Dialog&) { EXPECT_EQ(countCollections(), before + 2) << "no frame, nothing to collect"; })
      .click(kIdcMainCancel);
  settings();
}

TEST_F(SettingsDialogTest, TilingTakesRepeatAwayAndGivesItBack) {
  open(HostVersion::CS2, kTwoLayers, "[Base]\r\nNumOfCut=2\r\n[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n");
  expectDialog()
      .call([](Dialog& d) {
        EXPECT_TRUE(enabled(d, kIdcRepeat));
        EXPECT_EQ(activeOf(d, kIdcRepeat), 2);
        EXPECT_FALSE(enabled(d, kIdcTileOverlap));
      })
      .click(kIdcTiling)
      .call([](Dialog& d) {
        EXPECT_FALSE(enabled(d, kIdcRepeat));
        EXPECT_EQ(activeOf(d, kIdcRepeat), 0);
        EXPECT_TRUE(enabled(d, kIdcTileOverlap));
        EXPECT_FALSE(enabled(d, kIdcMatrixCopy));
      })
      .click(kIdcTiling)
      .call([](Dialog& d) {
        EXPECT_TRUE(enabled(d, kIdcRepeat));
        EXPECT_EQ(activeOf(d, kIdcRepeat), 2);
      })
      .click(kIdcMainCancel);
  settings();
}

// The picture follows the plotter type and rotation, and shows the marks
// whatever the rotation while they are used.
TEST_F(SettingsDialogTest, MediumPictureFollowsPlotterRotationAndMarks) {
  auto pictureShown = [](Dialog& d) {
    int32_t id = 0;
    for (const auto& op : itemOf(d, kIdcMediumPicture).picture.ops) {
      if (op.image) id = op.image->id;
    }
    return id;
  };
  const struct {
    const char* name;
    std::string body;
    int32_t expected;
  } rows[] = {
      {"flatbed upright", "PlotterType=0\r\n", kMediumPictures[0][0]},
      {"friction feed, 270", "PlotterType=1\r\n[Base]\r\nRotate=3\r\n", kMediumPictures[1][3]},
      {"flatbed, marks loaded rotated", "PlotterType=0\r\n[Base]\r\nRotate=2\r\n[Kelvo]\r\nKelvo_use=1\r\nKelvo_media=1\r\n",
       kMediumPictures[0][5]},
      {"friction feed, marks loaded normally", "PlotterType=1\r\n[Kelvo]\r\nKelvo_use=1\r\nKelvo_media=0\r\n",
       kMediumPictures[1][4]},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    open(HostVersion::CS2, kTwoLayers, "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n" + row.body);
    expectDialog().call([&](Dialog& d) { EXPECT_EQ(pictureShown(d), row.expected); }).click(kIdcMainCancel);
    settings();
  }
  // Choosing a rotation redraws it at once.
  open(HostVersion::CS2, kTwoLayers, "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\nPlotterType=0\r\n");
  expectDialog()
      .choose(kIdcRotate, 1)
      .call([&](Dialog& d) { EXPECT_EQ(pictureShown(d), kMediumPictures[0][1]); })
      .click(kIdcMainCancel);
  settings();
}

// Copies that do not fit the valid area: one message, the Options page, and
// only the paper in the preview. The next opening starts afresh.
TEST_F(SettingsDialogTest, CopiesThatDoNotFitHoldTheOptionsPage) {
  const std::string body =
      "[Base]\r\nPaperSizeX_mm=300000\r\n[Option]\r\nMatrixCopy=1\r\nNum_Copy_X=2\r\n"
      "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n";
  open(HostVersion::CS2, kTwoLayers, body);
  // The artwork is about 110 mm wide: two copies fit 300 mm, not at 400 %.
  expectDialog()
      .call([](Dialog& d) { EXPECT_EQ(activeOf(d, kIdcPageList), 0); })
      .type(kIdcScale, "400")
      .commit(kIdcScale)
      .call([](Dialog& d) {
        EXPECT_EQ(activeOf(d, kIdcPageList), 1);
        EXPECT_TRUE(shown(d, kIdcSortLabel));
        EXPECT_FALSE(shown(d, kIdcOutputSelectionLabel));
      })
      .click(kIdcMainCancel);
  user_->answerMessage(IDOK, kTooLarge);
  settings();
  // Cancel kept nothing: the record still fits, and the new opening draws it.
  expectDialog()
      .call([](Dialog& d) {
        EXPECT_EQ(activeOf(d, kIdcPageList), 0);
        EXPECT_FALSE(itemOf(d, kIdcPreview).picture.gdi.empty()) << "the preview was drawn";
      })
      .click(kIdcMainOk);
  settings();
}

// A marks record of another document never shows, nor lets Auto-Correct pass.
TEST_F(SettingsDialogTest, MarksOfAnEarlierDocumentAreForgotten) {
  const std::string fields = "\t0\t15.00\t0.50\t1\t1\t500.00\t400.00\t0\t0\t0\t1\t1\t250.00";
  const doc::Document marked = doc::Builder()
                                   .layer(std::string(kMarksName) + " 2" + fields)
                                   .rect(10, 10, 20, 20)
                                   .layer("Art")
                                   .rect(100, 100, 100, 50)
                                   .build();
  open(HostVersion::CS2, marked,
       "[Kelvo]\r\nKelvo_use=1\r\nKelvo_hosei=1\r\nKelvo_hoseipat=1\r\n[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n");
  expectDialog().call([](Dialog& d) { EXPECT_NE(textOf(d, kIdcMarkText), ""); }).click(kIdcMainCancel);
  settings();
  host_->setDocument(std::make_unique<doc::Document>(doc::Builder().layer("Art").rect(100, 100, 100, 50).build()));
  expectDialog()
      .call([](Dialog& d) { EXPECT_EQ(textOf(d, kIdcMarkText), ""); })
      .click(kIdcOutputButton)
      .click(kIdcMainCancel);
  user_->answerMessage(IDOK, "\"Auto-Correct\" is selected");
  settings();
  EXPECT_TRUE(winstub::spooledJobs().empty());
}

// Pictures of the dialog on its four pages with an example document, and of
// a tiled plot's preview; no caption is cut off.
TEST_F(SettingsDialogTest, PicturesOfEveryPage) {
  doc::ReadResult read = doc::readSvgFile(std::string(ORVANTA_SOURCE_DIR) + "/examples/stickers_inkscape.svg");
  ASSERT_TRUE(read.ok());
  auto nothingCutOff = [](Dialog& d) {
    for (const std::string& label : hostapp::adm::clippedLabels(d)) ADD_FAILURE() << "cut off: " << label;
  };
  open(HostVersion::CS2, *read.document,
       "[Base]\r\nPaperSizeX_mm=220000\r\nPaperSizeY_mm=150000\r\nCompletePreView=1\r\nCutFrame=1\r\n"
       "CutFrameMargin_mm=5000\r\n[Output]\r\nSelectMethod=1\r\nOutPutMethod=2\r\n"
       "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n");
  expectDialog()
      .listClick(kIdcLayerList, 0, kADMShiftKeyModifier)  // highlighted, its output unchanged
      .call(nothingCutOff)
      .snapshot(snapshotPath("settings_output.png"))
      .listClick(kIdcPageList, 1)
      .call(nothingCutOff)
      .snapshot(snapshotPath("settings_options.png"))
      .listClick(kIdcPageList, 2)
      .call(nothingCutOff)
      .snapshot(snapshotPath("settings_plotter.png"))
      .click(kIdcMainCancel);
  settings();
  open(HostVersion::CS2, *read.document,
       "[Base]\r\nPaperSizeX_mm=220000\r\nPaperSizeY_mm=150000\r\nCompletePreView=1\r\n"
       "[Output]\r\nSelectMethod=2\r\nOutPutMethod=3\r\n[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n");
  expectDialog().call(nothingCutOff).snapshot(snapshotPath("settings_colors.png")).click(kIdcMainCancel);
  settings();
  open(HostVersion::CS2, *read.document,
       "[Base]\r\nPaperSizeX_mm=220000\r\nPaperSizeY_mm=150000\r\nCompletePreView=1\r\n"
       "[Kelvo]\r\nKelvo_use=1\r\nKelvo_hosei=1\r\nKelvo_hoseipat=2\r\nKelvo_hoseix=150000\r\n"
       "Kelvo_hoseiy=200000\r\n[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n");
  expectDialog()
      .listClick(kIdcPageList, 3)
      .call(nothingCutOff)
      .snapshot(snapshotPath("settings_marks.png"))
      .click(kIdcMainCancel);
  settings();
  open(HostVersion::CS2, *read.document,
       "[Base]\r\nPaperSizeX_mm=80000\r\nPaperSizeY_mm=60000\r\nCompletePreView=1\r\nTile=1\r\n"
       "TileOverlap_mm=5000\r\n[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n");
  expectDialog().call(nothingCutOff).snapshot(snapshotPath("settings_tiles.png")).click(kIdcMainCancel);
  settings();
  for (const char* name : {"settings_output.png", "settings_options.png", "settings_plotter.png",
                           "settings_colors.png", "settings_marks.png", "settings_tiles.png"}) {
    EXPECT_TRUE(std::filesystem::exists(snapshotPath(name))) << name;
  }
}

// The command line's "settings": the script plays the dialog; its plot prints
// the job line as "plot" does, and ends the command with the status "plot"
// would give; a dialog action that failed (a plot, a Save As) is not a
// success; a script that does not fit is told.
TEST_F(SettingsDialogTest, CommandLineRunsTheDialogFromAScript) {
  const std::string example = std::string(ORVANTA_SOURCE_DIR) + "/examples/stickers_inkscape.svg";
  const std::string script = home_.path() + "/settings.txt";
  const std::string plot = "  click \"Output to Plotter...\"\n";
  const std::string failingSaveAs = "  list-click 2002 2\n  click \"Save / Load ...\"\n  click Cancel\n"
                                    "dialog \"MIROLANT ZRV318 IDD_REGISTER\"\n  click \"Save As...\"\n  click Close\n"
                                    "file Z:\\nonexistent-orvanta\\settings.kxw\nmessage ok \"Failed to save\"\n";
  // A failed job's message box waits for its answer, as every box does. The
  // script's answers come before --yes, in the order the boxes come, so
  // a script that answers one box of the plot answers its questions too.
  const std::string answeredPlot = plot + "  message yes \"Output to Plotter\"\n";
  const std::string failedPlot = answeredPlot + "  message ok \"could not be found\"\n";
  const struct {
    const char* name;
    std::string actions;
    int failStartDocAt;  // the StartDocPrinter call that fails; 0 for none
    int status;
    size_t jobs;
  } rows[] = {
      {"OK", "  click OK\n", 0, 0, 0},
      {"a plot, then Cancel", plot + "  click Cancel\n", 0, 0, 1},
      {"an item the dialog lacks", "  click 9999\n", 0, 2, 0},
      {"a plot whose job cannot be started", failedPlot + "  click Cancel\n", 1, 1, 0},
      {"a plot, then one whose job cannot be started", answeredPlot + failedPlot + "  click Cancel\n", 2, 3, 1},
      {"a Save As that fails", failingSaveAs, 0, 1, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    writeText(script, std::string("dialog \"MIROLANT ZRV318 IDD_ORVANTA\"\n") + row.actions);
    std::ostringstream out, err;
    winstub::clearSpooledJobs();
    winstub::clearFailures();
    if (row.failStartDocAt > 0) winstub::failAfter("StartDocPrinter", row.failStartDocAt, false);
    EXPECT_EQ(hostapp::runCommandLine({"settings", example, "--script", script, "--yes", "--plugins", pluginDir()},
                                      out, err),
              row.status)
        << err.str();
    winstub::clearFailures();
    EXPECT_EQ(winstub::spooledJobs().size(), row.jobs);
    EXPECT_EQ(out.str().find("MIROLANT Cutting Plotter: ") == 0, row.jobs == 1) << out.str();
  }
}

}  // namespace
}  // namespace e2e
