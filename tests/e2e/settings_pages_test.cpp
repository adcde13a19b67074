// The settings dialog's four pages as the user works them: the selection and
// condition popups pulling each other along, the layer and colour lists'
// cells and clicks, the condition editor, the matrix copy, tiling and feed
// rules, the unit switch of every length, and registration-mark mode with
// its count, align and correction rules, forced and given back across pages,
// OK and Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/settings_fixture.h"

namespace e2e {
namespace {

const std::string kQueue = "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n";
constexpr const char* kNoticeDialog = "Orvanta";  // both notices open under this name
constexpr int32_t kNoticeOk = 1, kSensorNoticeOk = 1175;

const doc::Document kLayered = doc::Builder()
                                   .layer("Art")
                                   .rect(100, 100, 100, 50)
                                   .stroke(doc::rgb(1, 0, 0))
                                   .layer("Cut")
                                   .circle(300, 125, 25)
                                   .stroke(doc::rgb(0, 0, 1))
                                   .build();

// The sensor notice, acknowledged.
void acknowledgeSensorNotice(User& user) { user.expect(kNoticeDialog).click(kSensorNoticeOk); }
void acknowledgeModelNotice(User& user) { user.expect(kNoticeDialog).click(kNoticeOk); }

// "Assign by Layer" goes with selection by layer and "Assign by Color" with
// selection by colour; a mismatch is pulled along, and selecting everything
// falls back to the plotter's own conditions.
TEST_F(SettingsDialogTest, SelectionAndConditionsPullEachOtherAlong) {
  const struct {
    const char* name;
    int selection, conditions;  // from the settings file
    int choose;                 // the selection the user picks; -1 none
    int expectedConditions;
    bool layerList, colorList, editor, assignment;
  } rows[] = {
      {"by layer opens a by-colour assignment as by layer", 1, 3, -1, 2, true, false, false, true},
      {"by colour opens a by-layer assignment as by colour", 2, 2, -1, 3, false, true, false, true},
      {"all while assigning by layer: the plotter's", 1, 2, 0, 0, false, false, false, false},
      {"by colour while assigning by layer", 1, 2, 2, 3, false, true, false, true},
      {"set now keeps its editor whatever the selection", 0, 1, 1, 1, true, false, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    open(HostVersion::CS2, kLayered,
         "[Output]\r\nSelectMethod=" + std::to_string(row.selection) + "\r\nOutPutMethod=" +
             std::to_string(row.conditions) + "\r\n" + kQueue);
    User::Plan& plan = expectDialog();
    if (row.choose >= 0) plan.choose(kIdcOutputSelection, row.choose);
    plan.call([&](Dialog& d) {
          EXPECT_EQ(activeOf(d, kIdcOutputConditions), row.expectedConditions);
          EXPECT_EQ(shown(d, kIdcLayerList), row.layerList);
          EXPECT_EQ(shown(d, kIdcColorList), row.colorList);
          EXPECT_EQ(shown(d, kIdcCondNo), row.editor);
          EXPECT_EQ(shown(d, kIdcDefaultMedia), row.assignment);
          const auto& entries = itemOf(d, kIdcOutputConditions).list->entries;
          EXPECT_EQ(entries[2]->enabled, activeOf(d, kIdcOutputSelection) == 1);
          EXPECT_EQ(entries[3]->enabled, activeOf(d, kIdcOutputSelection) == 2);
          // The assignment column shows only where a list assigns.
          const bool wide = row.expectedConditions == 2 || row.expectedConditions == 3;
          const int32_t list = row.colorList ? kIdcColorList : kIdcLayerList;
          EXPECT_EQ(itemOf(d, list).bounds.right,
                    itemOf(d, wide ? kIdcOutputConditions : kIdcOutputSelection).bounds.right);
        })
        .click(kIdcMainOk);
    settings();
    close();
    EXPECT_TRUE(holds(settingsText(), "OutPutMethod=" + std::to_string(row.expectedConditions) + "\n"));
  }
}

// Each entry shows whether it is cut, its layer or colour, and its condition;
// a click toggles whether it is cut, and OK keeps that for the next command.
TEST_F(SettingsDialogTest, ListEntriesShowTheirCellsAndAClickTogglesOutput) {
  const doc::Document cmykDocument = doc::Builder()
                                         .colorModel(doc::ColorModel::CMYK)
                                         .layer("Art")
                                         .rect(100, 100, 100, 50)
                                         .stroke(doc::cmyk(0, 1, 1, 0))
                                         .build();
  const struct {
    const char* name;
    doc::Document document;
    int selection;
    int32_t list, header;
    std::vector<std::string> before, after;
    const char* section;
  } rows[] = {
      {"layers", kLayered, 1, kIdcLayerList, kIdcLayerNameHeader, {"Yes", "Art", "* (Default)"},
       {"No", "Art", "* (Default)"}, "[Attach_Art]"},
      {"RGB colours", kLayered, 2, kIdcColorList, kIdcRgbHeader, {"Yes", "255 000 000", "* (Default)"},
       {"No", "255 000 000", "* (Default)"}, "[Attach_R255G0B0]"},
      {"CMYK colours", cmykDocument, 2, kIdcColorList, kIdcCmykHeader, {"Yes", "000 100 100 000", "* (Default)"},
       {"No", "000 100 100 000", "* (Default)"}, "[Attach_C0M100Y100K0]"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    open(HostVersion::CS2, row.document, "[Output]\r\nSelectMethod=" + std::to_string(row.selection) + "\r\n" + kQueue);
    expectDialog()
        .call([&](Dialog& d) {
          EXPECT_TRUE(shown(d, row.header));
          EXPECT_EQ(cells(d, row.list, 0), row.before);
        })
        .listClick(row.list, 0)
        .call([&](Dialog& d) {
          EXPECT_EQ(cells(d, row.list, 0), row.after);
          // Highlighted, the cells are painted in the highlight's own ink.
          for (const auto& op : itemOf(d, row.list).list->entries[0]->picture.ops) {
            if (op.kind == hostapp::adm::DrawOp::Text) {
              EXPECT_EQ(op.color, kADMHiliteTextColor) << op.text;
            }
          }
        })
        .listClick(row.list, 0, kADMShiftKeyModifier)  // a shift click only selects
        .call([&](Dialog& d) { EXPECT_EQ(cells(d, row.list, 0), row.after); })
        .click(kIdcMainOk);
    settings();
    const std::string text = settingsText();
    const size_t at = text.find(row.section);
    ASSERT_NE(at, std::string::npos) << text;
    const size_t flag = text.find("bOut=", at);
    EXPECT_EQ(text.substr(flag, 7), "bOut=0\n") << text.substr(at, 80);
  }
}

// The layer lists are read again when hidden layers join or leave them: the
// highlighted layer stays highlighted where it is now, or nothing is when it
// left the list.
TEST_F(SettingsDialogTest, ReadingTheListsAgainKeepsTheHighlightedLayer) {
  const doc::Document withHidden = doc::Builder()
                                       .layer("Top", doc::LayerOptions{.visible = false})
                                       .rect(10, 10, 20, 20)
                                       .layer("Art")
                                       .rect(100, 100, 100, 50)
                                       .layer("Cut")
                                       .circle(300, 125, 25)
                                       .build();
  auto highlighted = [](const char* layer) {
    return [layer](Dialog& d) {
      const int32_t active = activeOf(d, kIdcLayerList);
      if (layer == nullptr) {
        EXPECT_EQ(active, -1);
      } else {
        ASSERT_GE(active, 0);
        EXPECT_EQ(cells(d, kIdcLayerList, static_cast<size_t>(active)).at(1), layer);
      }
    };
  };
  open(HostVersion::CS2, withHidden, "[Output]\r\nSelectMethod=1\r\n" + kQueue);
  expectDialog()
      .listClick(kIdcLayerList, 0, kADMShiftKeyModifier)  // Art, only highlighted
      .call(highlighted("Art"))
      .listClick(kIdcPageList, 1)
      .click(kIdcHiddenLayers)
      .listClick(kIdcPageList, 0)
      .call(highlighted("Art"))
      .listClick(kIdcLayerList, 0, kADMShiftKeyModifier)  // Top
      .listClick(kIdcPageList, 1)
      .click(kIdcSelectedObjects)
      .listClick(kIdcPageList, 0)
      .call(highlighted("Top"))
      .listClick(kIdcPageList, 1)
      .click(kIdcHiddenLayers)
      .listClick(kIdcPageList, 0)
      .call(highlighted(nullptr))
      .click(kIdcMainCancel);
  settings();
}

// A plain line cuts without a pitch; the Set now condition is stored.
TEST_F(SettingsDialogTest, SetNowConditionIsEditedAndStored) {
  open(HostVersion::CS2, kLayered, "[Output]\r\nOutPutMethod=1\r\n" + kQueue);
  expectDialog()
      .choose(kIdcLineType, 0)
      .call([](Dialog& d) { EXPECT_FALSE(enabled(d, kIdcPitch)); })
      .choose(kIdcLineType, 2)
      .call([](Dialog& d) { EXPECT_TRUE(enabled(d, kIdcPitch)); })
      .choose(kIdcCondNo, 4)
      .type(kIdcSpeed, "250")  // committed into the edit's range
      .commit(kIdcSpeed)
      .type(kIdcPitch, "7")
      .commit(kIdcPitch)
      .click(kIdcMainOk);
  settings();
  close();
  const std::string saved = settingsText();
  for (const char* line : {"Condition_No=4\n", "Speed=100\n", "LineType=2\n"}) {
    EXPECT_TRUE(holds(saved, line)) << line << saved;
  }
}

// A length reaches the settings within its range, whatever was typed and
// whether or not the user left the edit before OK, and in inch also at the
// edit's maximum, which shows rounded up: the next start keeps it.
TEST_F(SettingsDialogTest, LengthsReachTheSettingsWithinTheirRanges) {
  const struct {
    const char* name;
    int unit;
    std::string body;
    int page;
    int32_t edit;
    const char* typed;
    bool commit;
    const char* saved;
  } rows[] = {
      {"valid area below its minimum", 0, "", 0, kIdcValidAreaX, "5", false, "PaperSizeX_mm=20000\n"},
      {"valid area without a number", 0, "", 0, kIdcValidAreaX, "abc", false, "PaperSizeX_mm=1000000\n"},
      {"pitch above its maximum", 0, "[Output]\r\nOutPutMethod=1\r\nLineType=1\r\n", 0, kIdcPitch, "500", false,
       "LinePitch=100000\n"},
      {"pitch at the inch maximum", 1, "[Output]\r\nOutPutMethod=1\r\nLineType=1\r\n", 0, kIdcPitch, "3.94", true,
       "LinePitch=100000\n"},
      {"valid area Y at the inch maximum", 1, "", 0, kIdcValidAreaY, "59.61", false, "PaperSizeY_mm=1514000\n"},
      {"weed margin at the inch maximum", 1, "[Base]\r\nCutFrame=1\r\n", 0, kIdcWeedMargin, "1.97", true,
       "CutFrameMargin_mm=50000\n"},
      {"offset Y at the inch maximum", 1, "[Option]\r\nOffset=1\r\n", 1, kIdcOffsetY, "59.61", false,
       "OffsetY_mm=1514000\n"},
      {"copy margin Y at the inch minimum", 1, "[Option]\r\nMatrixCopy=1\r\n", 1, kIdcCopyMarginY, "-59.61", true,
       "CopyOffset_Y_mm=-1514000\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    open(HostVersion::CS2, kLayered, row.body + kQueue + "ScaleUnit=" + std::to_string(row.unit) + "\r\n");
    User::Plan& plan = expectDialog();
    if (row.page != 0) plan.listClick(kIdcPageList, row.page);
    plan.type(row.edit, row.typed);
    if (row.commit) plan.commit(row.edit);
    plan.click(kIdcMainOk);
    settings();
    close();
    EXPECT_TRUE(holds(settingsText(), row.saved)) << settingsText();
    // The next start takes the value back as it was written.
    open(HostVersion::CS2, kLayered);
    close();
    EXPECT_TRUE(holds(settingsText(), row.saved));
  }
}

// Matrix copies and tiling exclude each other; the feed controls belong to
// friction-feed plotters.
TEST_F(SettingsDialogTest, MatrixCopyTilingAndFeedRules) {
  open(HostVersion::CS2, kLayered, kQueue + "PlotterType=1\r\n");
  expectDialog()
      .listClick(kIdcPageList, 1)
      .call([](Dialog& d) {
        EXPECT_TRUE(shown(d, kIdcCrossCut));
        EXPECT_FALSE(enabled(d, kIdcCrossCut)) << "no feed yet";
        EXPECT_FALSE(enabled(d, kIdcCopyCountX));
      })
      .click(kIdcFeedMedium)
      .call([](Dialog& d) { EXPECT_TRUE(enabled(d, kIdcCrossCut)); })
      .click(kIdcMatrixCopy)
      .call([](Dialog& d) {
        EXPECT_TRUE(enabled(d, kIdcCopyCountX));
        EXPECT_FALSE(enabled(d, kIdcTiling));
      })
      .click(kIdcMatrixCopy)
      .click(kIdcTiling)
      .call([](Dialog& d) {
        EXPECT_FALSE(enabled(d, kIdcMatrixCopy));
        EXPECT_FALSE(enabled(d, kIdcCopyMarginX));
      })
      .listClick(kIdcPageList, 2)
      .click(kIdcFlatbed)
      .listClick(kIdcPageList, 1)
      .call([](Dialog& d) {
        EXPECT_FALSE(shown(d, kIdcCrossCut));
        EXPECT_TRUE(shown(d, kIdcFeedMedium));
        EXPECT_EQ(entriesOf(d, kIdcSort).size(), 3u);
      })
      .click(kIdcMainCancel);
  settings();
}

// The unit switch shows every length again in the new unit, the offsets and
// the marks page included, and the step sizes as points per inch.
TEST_F(SettingsDialogTest, UnitSwitchShowsEveryLengthInTheNewUnit) {
  open(HostVersion::CS2, kLayered,
       "[Option]\r\nOffsetX_mm=-12700\r\nOffsetX_inch=-500\r\nFeedSize_mm=254000\r\nFeedSize_inch=10000\r\n[Kelvo]\r\nKelvo_blockmm=254\r\nKelvo_blockinch=10\r\n" +
           kQueue);
  const struct {
    int32_t id;
    const char* mm;
    const char* inch;
  } edits[] = {
      {kIdcValidAreaX, "1000", "39.37"}, {kIdcOffsetX, "-12.7", "-0.50"}, {kIdcFeedSize, "254", "10.00"},
      {kIdcWeedMargin, "10", "0.39"},
  };
  auto expectUnit = [&](bool inch) {
    return [&, inch](Dialog& d) {
      for (const auto& edit : edits) EXPECT_EQ(textOf(d, edit.id), inch ? edit.inch : edit.mm) << edit.id;
      EXPECT_EQ(entriesOf(d, kIdcStepSize).front(), inch ? "254 points/inch" : "0.1 mm");
      EXPECT_EQ(textOf(d, kIdcOffsetXUnit), inch ? "inch" : "mm");
      EXPECT_EQ(textOf(d, kIdcBlockDistance), inch ? "10.00" : "254");
      EXPECT_EQ(textOf(d, kIdcBlockDistanceUnit), inch ? "inch" : "mm");
    };
  };
  expectDialog()
      .listClick(kIdcPageList, 2)
      .choose(kIdcUnit, 1)
      .call(expectUnit(true))
      .choose(kIdcUnit, 0)
      .call(expectUnit(false))
      .choose(kIdcUnit, 1)
      .click(kIdcMainOk);
  settings();
  EXPECT_TRUE(holds(settingsText(), "ScaleUnit=1\n"));
}

// Marks on forces the layout and takes the controls; off gives the user's
// values back. Across pages, OK and Cancel the record only ever holds the
// user's values.
TEST_F(SettingsDialogTest, MarksModeForcesAndGivesBackTheLayout) {
  const std::string body = "[Base]\r\nScale=150\r\nRotate=2\r\n[Option]\r\nMatrixCopy=1\r\n" + kQueue;
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    open(HostVersion::CS2, kLayered, body);
    acknowledgeSensorNotice(*user_);
    expectDialog()
        .listClick(kIdcPageList, 3)
        .click(kIdcUseMarks)
        .call([](Dialog& d) {
          for (int32_t id : {kIdcScale, kIdcRotate, kIdcWeedBorder, kIdcTiling}) EXPECT_FALSE(enabled(d, id)) << id;
          EXPECT_TRUE(ticked(d, kIdcUseDocumentOrigin));
          EXPECT_TRUE(enabled(d, kIdcMarkCount2));
          EXPECT_EQ(textOf(d, kIdcScale), "150") << "the controls keep the user's values";
        })
        .listClick(kIdcPageList, 1)
        .call([](Dialog& d) { EXPECT_FALSE(enabled(d, kIdcMatrixCopy)); })
        .listClick(kIdcPageList, 3)
        .click(kIdcUseMarks)
        .call([](Dialog& d) {
          EXPECT_TRUE(enabled(d, kIdcScale));
          EXPECT_FALSE(enabled(d, kIdcTiling)) << "the user's matrix copies are back";
          EXPECT_FALSE(ticked(d, kIdcUseDocumentOrigin));
          EXPECT_FALSE(enabled(d, kIdcMarkCount2));
        })
        .click(kIdcUseMarks)
        .click(ok ? kIdcMainOk : kIdcMainCancel);
    acknowledgeSensorNotice(*user_);
    settings();
    close();
    const std::string saved = settingsText();
    for (const char* line : {"Scale=150\n", "Rotate=2\n", "MatrixCopy=1\n"}) EXPECT_TRUE(holds(saved, line)) << line;
    EXPECT_EQ(holds(saved, "Kelvo_use=1\n"), ok);
  }
}

// What the page offers follows the mark count, "Align", "Correct" and the
// record: "Area" only for intermediate marks with automatic correction.
TEST_F(SettingsDialogTest, AreaAlignAndCorrectRules) {
  const std::string fields = "\t0\t15.00\t0.50\t1\t1\t500.00\t400.00\t0\t0\t0\t1\t1\t250.00";
  const doc::Document marked = doc::Builder()
                                   .layer("~Mirolant Registration Marks 2" + fields)
                                   .rect(10, 10, 20, 20)
                                   .layer("Art")
                                   .rect(100, 100, 100, 50)
                                   .build();
  const std::string base = "[Kelvo]\r\nKelvo_use=1\r\nKelvo_hosei=1\r\nKelvo_hoseipat=1\r\nKelvo_hairetu=0\r\n";
  const struct {
    const char* name;
    doc::Document document;
    std::string mode;
    bool area, align, correct, direction;
  } rows[] = {
      {"three marks, intermediate marks, auto-correct", marked, "2", true, true, true, true},
      {"no record: no area", kLayered, "2", false, true, true, true},
      {"two marks: no align", marked, "1", true, true, true, true},
      {"area: no align, correct or direction", marked, "4", true, false, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    open(HostVersion::CS2, row.document, base + "Kelvo_mode=" + row.mode + "\r\n" + kQueue);
    expectDialog()
        .listClick(kIdcPageList, 3)
        .call([&](Dialog& d) {
          EXPECT_EQ(enabled(d, kIdcMarkArea), row.area);
          EXPECT_EQ(enabled(d, kIdcAlign), row.align);
          EXPECT_EQ(enabled(d, kIdcCorrect), row.correct);
          EXPECT_EQ(enabled(d, kIdcLoadNormal), row.direction);
          EXPECT_FALSE(enabled(d, kIdcCorrectX)) << "auto-correct shows the record's distances";
        })
        .click(kIdcMainCancel);
    settings();
  }
  // Changes: align takes area away, size specified opens the edits, area
  // takes the direction from the record.
  open(HostVersion::CS2, marked, base + "Kelvo_mode=2\r\n" + kQueue);
  acknowledgeModelNotice(*user_);
  expectDialog()
      .listClick(kIdcPageList, 3)
      .call([](Dialog& d) { EXPECT_EQ(textOf(d, kIdcCorrectX), "500.00"); })
      .click(kIdcAlign)
      .call([](Dialog& d) {
        EXPECT_FALSE(enabled(d, kIdcMarkArea));
        EXPECT_TRUE(enabled(d, kIdcAlignX));
      })
      .click(kIdcAlign)
      .call([](Dialog& d) {
        EXPECT_TRUE(enabled(d, kIdcMarkArea));
        EXPECT_FALSE(enabled(d, kIdcAlignX));
      })
      .click(kIdcSizeSpecified)
      .call([](Dialog& d) {
        EXPECT_TRUE(enabled(d, kIdcCorrectX));
        EXPECT_FALSE(enabled(d, kIdcMarkArea));
      })
      .click(kIdcAutoCorrect)
      .click(kIdcMarkArea)
      .call([](Dialog& d) {
        EXPECT_FALSE(enabled(d, kIdcAlign));
        EXPECT_FALSE(enabled(d, kIdcCorrect));
        EXPECT_FALSE(enabled(d, kIdcLoadNormal));
        EXPECT_TRUE(ticked(d, kIdcLoadNormal)) << "fed horizontally: loaded normally";
      })
      .click(kIdcMainCancel);
  acknowledgeModelNotice(*user_);
  settings();
}

}  // namespace
}  // namespace e2e
