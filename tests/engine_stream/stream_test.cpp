// The command stream into real spool jobs: every job is compared whole, byte
// for byte, against the text written out here (the first differing line is
// named on failure). Covers the header by scale, rotation, offset, origin and
// window; the sensing block; conditions by job, layer and colour; the body's
// encoding; matrix copies; tiles; the feed; the line limit; and a job stopped
// by a failed or short write at every line.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/command_line.h"
#include "engine/cutting_conditions.h"
#include "tests/engine_stream/stream_support.h"

namespace stream_test {
namespace {

// The output area of the base scene: 720 x 360 points from (10, 20), so its
// scaled extents are 2539 x 1269 steps truncated, 2540 x 1270 rounded up.
constexpr FloatRect kArea{380, 10, 20, 730};

// A square of 72 points from (20, 30): 10 points inside the area's corner,
// which is 35 steps, and 82 points, 289 steps.
SetBuilder squareScene() { return SetBuilder().square("sq", 0, 92, 30, 72); }
// The square's outline in steps from the output area's corner. 10 points is 10 × 25.4 / 72 mm, and
// at ten steps per millimetre that is 35.3, sent as 35. In the same way 82 points is 289.3, sent
// as 289. The last line draws back to the start to close the outline.
const std::string kSquareBody = "M35,35,\nD289,35,\nD289,289,\nD35,289,\nD35,35,\n";
// The same square counted from the document rather than the area: 20 and 30 points give 70 and 105
// steps, and 92 and 102 points give 324 and 359, each truncated.
const std::string kSquareBodyFromOrigin = "M70,105,\nD324,105,\nD324,359,\nD70,359,\nD70,105,\n";

// The header of an unchanged job: the window line carries the area's extents rounded up, 720
// points to 2540 steps and 360 points to 1270.
const std::string kHeader = kInit + "&100,100,100,\n^0,0,\n\\0,0,\nZ2540,1270,\n";
// The trailer puts the header's scale, origin and window back to neutral before the final move
// home.
const std::string kResets = "^0,0,\n\\0,0,\nZ100,100,\n&100,100,100,\n";
const std::string kTrailer = kResets + "M0,0,\n" + kEnd;

using Change = std::function<void(CutSettings&)>;

// Besides the text, checks the spool job's title and RAW data type, that no message was shown, and
// that the pass gave back every memory block it took.
TEST_F(StreamTest, PlainJobIsSentByteForByteOneLineAWrite) {
  Scene scene(squareScene(), kArea);
  // Counted before the job, so any block a pass keeps shows up as a difference afterwards.
  size_t blocks = winstub::liveBlocks();
  plainJob();
  EXPECT_TRUE(sameJob(kHeader + kSquareBody + kTrailer, onlyJob()));
  auto jobs = winstub::spooledJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].title, "MIROLANT Orvanta : Illustrator Document");
  EXPECT_EQ(jobs[0].datatype, "RAW");
  // The fixed lines byte for byte.
  EXPECT_EQ(kInit, std::string("\x3D\x03\x03\x2C\x4C\x30\x2C\x26\x31\x2C\x31\x2C\x31\x2C\x0A"));
  // Both fixed lines are also spelt out in hex, so a change to the constants themselves fails here
  // and does not pass unseen in every comparison that uses them.
  EXPECT_EQ(kEnd, std::string("\x26\x31\x2C\x31\x2C\x31\x2C\x4C\x30\x2C\x3D\x03\x03\x2C\x0A"));
  EXPECT_TRUE(Host::messages.empty());
  EXPECT_EQ(winstub::liveBlocks(), blocks) << "the pass left a block behind";
}

// Each row changes one group of settings on fresh settings and expects the whole job. Only the
// document-origin rows change the body's points; the other rows keep them and move only the
// header.
TEST_F(StreamTest, HeaderPlacesTheJobByScaleRotationOffsetOriginAndWindow) {
  struct Row {
    const char* name;
    Change change;
    std::string header;  // after the initialisation line
    std::string body;
    std::string trailer;
  };
  // A rotated job turns back to 0 before the usual resets.
  const std::string turnedBack = "/0,0,0,\n" + kTrailer;
  // In the quarter-turn row the origin moves along X by the area's height, 1270, and the lower
  // window line takes it back. The upper window becomes 0,2540, with width and height swapped.
  const Row rows[] = {
      {"as it is", [](CutSettings&) {}, "&100,100,100,\n^0,0,\n\\0,0,\nZ2540,1270,\n", kSquareBody, kTrailer},
      {"half size: the window shrinks, the points do not",
       [](CutSettings& s) { s.Scale = 50; }, "&50,50,100,\n^0,0,\n\\0,0,\nZ1270,635,\n", kSquareBody, kTrailer},
      {"a quarter turn", [](CutSettings& s) { s.Rotate = 1; },
       "&100,100,100,\n/0,0,900,\n^1270,0,\n\\-1270,0,\nZ0,2540,\n", kSquareBody, turnedBack},
      {"a half turn", [](CutSettings& s) { s.Rotate = 2; },
       "&100,100,100,\n/0,0,1800,\n^2540,1270,\n\\-2540,-1270,\nZ0,0,\n", kSquareBody, turnedBack},
      {"three quarters", [](CutSettings& s) { s.Rotate = 3; },
       "&100,100,100,\n/0,0,2700,\n^0,2540,\n\\0,-2540,\nZ1270,0,\n", kSquareBody, turnedBack},
      {"a rotation the dialog cannot give is no rotation", [](CutSettings& s) { s.Rotate = 7; },
       "&100,100,100,\n^0,0,\n\\0,0,\nZ2540,1270,\n", kSquareBody, kTrailer},
      {"an offset moves the origin",
       [](CutSettings& s) {
         // 10 mm and 5 mm appear as origin 100,50 at ten steps per millimetre, and the window is
         // unchanged.
         s.Offset = 1;
         s.OffsetX_mm = 10;
         s.OffsetY_mm = 5;
       },
       "&100,100,100,\n^100,50,\n\\0,0,\nZ2540,1270,\n", kSquareBody, kTrailer},
      {"a hundredth of a millimetre keeps an offset of whole steps whole",
       [](CutSettings& s) {
         s.Offset = 1;
         // 0.999 mm is sent as 10 steps, not the 9 that truncating 9.99 would give.
         s.OffsetX_mm = 0.999;
         s.OffsetY_mm = 0.999;
       },
       "&100,100,100,\n^10,10,\n\\0,0,\nZ2540,1270,\n", kSquareBody, kTrailer},
      {"a quarter turn with an offset",
       [](CutSettings& s) {
         s.Rotate = 1;
         // With a quarter turn the X offset adds to the turned origin, 1270 + 100 = 1370, and the
         // Y offset stays 50.
         s.Offset = 1;
         s.OffsetX_mm = 10;
         s.OffsetY_mm = 5;
       },
       "&100,100,100,\n/0,0,900,\n^1370,50,\n\\-1270,0,\nZ0,2540,\n", kSquareBody, turnedBack},
      {"the document origin: the window runs from it, the points are the document's",
       [](CutSettings& s) { s.UseDocumentOrg = 1; }, "&100,100,100,\n^0,0,\n\\0,0,\nZ2576,1341,\n",
       kSquareBodyFromOrigin, kTrailer},
      {"the document origin with an offset lowers the window by it",
       [](CutSettings& s) {
         s.UseDocumentOrg = 1;
         // With the document origin the offset moves the origin, and the lower window line takes
         // the same amount back.
         s.Offset = 1;
         s.OffsetX_mm = 10;
         s.OffsetY_mm = 5;
       },
       "&100,100,100,\n^100,50,\n\\-100,-50,\nZ2576,1341,\n", kSquareBodyFromOrigin, kTrailer},
      {"the document origin with a negative offset keeps that edge",
       [](CutSettings& s) {
         s.UseDocumentOrg = 1;
         s.Offset = 1;
         // A negative 10 mm X offset appears as -99. The lower window line takes back only the
         // positive Y offset, so X keeps its edge at 0.
         s.OffsetX_mm = -10;
         s.OffsetY_mm = 5;
       },
       "&100,100,100,\n^-99,50,\n\\0,-50,\nZ2576,1341,\n", kSquareBodyFromOrigin, kTrailer},
      {"a single tile: the valid area is the window", [](CutSettings& s) { s.Tile = 1; },
       "&100,100,100,\n^0,0,\n\\0,0,\nZ10000,6000,\n", kSquareBody, kTrailer},
      {"a single tile turned a quarter with an offset",
       [](CutSettings& s) {
         // With one tile the window is the tile's valid area. Turned and offset, its corner
         // 10000,6000 loses the origin shift 1369,50, which gives 8631,5950.
         s.Tile = 1;
         s.Rotate = 1;
         s.Offset = 1;
         s.OffsetX_mm = 10;
         s.OffsetY_mm = 5;
       },
       "&100,100,100,\n/0,0,900,\n^1370,50,\n\\-1369,-50,\nZ8631,5950,\n", kSquareBody, turnedBack},
  };
  // Each row starts from initSettings with the spooler hung on again. The spool record is emptied
  // so onlyJob sees just this row's job.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    winstub::clearSpooledJobs();
    initSettings(&settings_);
    settings_.spooler = &spooler_;
    row.change(settings_);
    Scene scene(squareScene(), kArea);
    plainJob();
    EXPECT_TRUE(sameJob(kInit + row.header + row.body + row.trailer, onlyJob()));
  }
}

// Every row has the same body and resets; only the header and the feed line change. The feed line
// sits between the resets and the move home.
TEST_F(StreamTest, TrailerFeedsTheMediumByFeedTypeAndPlotter) {
  struct Row {
    const char* name;
    Change change;
    std::string header;  // after the initialisation line
    std::string feed;    // the "F" line, or ""
  };
  const std::string plain = "&100,100,100,\n^0,0,\n\\0,0,\nZ2540,1270,\n";
  const Row rows[] = {
      {"from the end point: the artwork's extent", [](CutSettings& s) { s.MediaFeed = 1; }, plain, "F2539,0,\n"},
      {"turned a quarter, the extent along the feed is the height",
       [](CutSettings& s) {
         // Turned a quarter, the feed runs over the height, 1269 steps truncated, in place of the
         // width's 2539.
         s.MediaFeed = 1;
         s.Rotate = 1;
       },
       "&100,100,100,\n/0,0,900,\n^1270,0,\n\\-1270,0,\nZ0,2540,\n", "F1269,0,\n"},
      {"the feed size and the offset add to it",
       [](CutSettings& s) {
         // 2539 for the extent, plus 100 for the 10 mm feed size, plus 100 for the 10 mm X offset,
         // gives 2739.
         s.MediaFeed = 1;
         s.FeedSize_mm = 10;
         s.Offset = 1;
         s.OffsetX_mm = 10;
         s.OffsetY_mm = 5;
       },
       "&100,100,100,\n^100,50,\n\\0,0,\nZ2540,1270,\n", "F2739,0,\n"},
      {"from the origin with no size: no feed",
       [](CutSettings& s) {
         // Feed type 1 feeds from the origin by the feed size alone; with no size set, no feed
         // line is sent.
         s.MediaFeed = 1;
         s.FeedType = 1;
       },
       plain, ""},
      {"a flatbed gets its feed line even of 0",
       [](CutSettings& s) {
         // Plotter type 0 sends its feed line even when the feed is 0.
         s.MediaFeed = 1;
         s.FeedType = 1;
         s.PlotterType = 0;
       },
       plain, "F0,0,\n"},
      {"with the cross cut",
       [](CutSettings& s) {
         // 25.5 mm feeds 255 steps, and the cross cut sets the line's second value to 1.
         s.MediaFeed = 1;
         s.FeedType = 1;
         s.FeedSize_mm = 25.5;
         s.CrossCut = 1;
       },
       plain, "F255,1,\n"},
      {"feed off: nothing, cross cut or not",
       [](CutSettings& s) {
         // MediaFeed is not set here, so neither the cross cut nor plotter type 0 brings a feed
         // line.
         s.CrossCut = 1;
         s.PlotterType = 0;
       },
       plain, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    winstub::clearSpooledJobs();
    initSettings(&settings_);
    settings_.spooler = &spooler_;
    row.change(settings_);
    Scene scene(squareScene(), kArea);
    plainJob();
    // The turn-back line opens the trailer only for a rotated job.
    std::string resets = (settings_.Rotate != 0 ? "/0,0,0,\n" : "") + kResets;
    EXPECT_TRUE(sameJob(kInit + row.header + kSquareBody + resets + row.feed + "M0,0,\n" + kEnd, onlyJob()));
  }
}

// Every row starts from the same mark settings. It expects the sensing block before the usual
// header, and a closing TB0 line after the plotter's end line.
TEST_F(StreamTest, RegistrationMarksOpenTheJobWithTheSensingBlockAndCloseItWithTB0) {
  struct Row {
    const char* name;
    Change change;
    std::string block;
    std::string feed;
  };
  // Makes a change that sets the mark mode, whether it is corrected, and the correction pattern,
  // so a row can add its own settings after it.
  auto marks = [](int32_t mode, int32_t correct, int32_t pattern) {
    return [=](CutSettings& s) {
      s.Kelvo_mode = mode;
      s.Kelvo_hosei = correct;
      s.Kelvo_hoseipat = pattern;
    };
  };
  const Row rows[] = {
      {"two marks uncorrected ignore the alignment",
       [&](CutSettings& s) {
         // Two marks uncorrected: the 3 by 2 alignment is set, yet TB57 sends 1,1 and TB22 carries
         // 0.
         marks(1, 0, 1)(s);
         s.Kelvo_hairetu = 1;
         s.Kelvo_block = 1;
       },
       "        TB99,\nTB50,0,\nTB57,1,1,\nTB51,100,\nTB52,2,\nTB53,6,\nTB54,0,0,\nTB55,0,\nTB22,0,\nTB99,\n", ""},
      {"two marks corrected by the measured distance, aligned in blocks",
       [&](CutSettings& s) {
         // Corrected by the measured distance, the alignment goes out as 3,2 and the 15 mm block
         // as 150,150. TB22 carries autoCorrectX 400.5 times ten, 4005.
         marks(1, 1, 1)(s);
         s.Kelvo_hairetu = 1;
         s.Kelvo_block = 1;
       },
       "        TB99,\nTB50,0,\nTB57,3,2,\nTB59,150,150,\nTB51,100,\nTB52,2,\nTB53,6,\nTB54,0,0,\nTB55,1,\n"
       "TB22,4005,\nTB99,\n",
       ""},
      {"three marks by the sizes given, mark shape not sent",
       [&](CutSettings& s) {
         // With Kelvo_send 0 the length, shape and thickness lines TB51 to TB53 are left out.
         // Pattern 2 sends the given sizes 500 and 450 as 5000,4500.
         marks(2, 1, 2)(s);
         s.Kelvo_send = 0;
       },
       "        TB99,\nTB50,0,\nTB57,1,1,\nTB54,0,0,\nTB55,1,\nTB23,5000,4500,\nTB99,\n", ""},
      {"four marks, medium loaded rotated",
       [&](CutSettings& s) {
         // Four marks send both measured values. 400.5 and 300.25 times ten give 4005 and 3002,
         // and the half step is dropped.
         marks(3, 1, 1)(s);
         s.Kelvo_media = 1;
         s.Kelvo_hairetu = 1;
       },
       "        TB99,\nTB50,1,\nTB57,3,2,\nTB51,100,\nTB52,2,\nTB53,6,\nTB54,0,0,\nTB55,1,\nTB24,4005,3002,\n"
       "TB99,\n",
       ""},
      {"area uncorrected keeps direction and step", marks(4, 0, 1),
       "        TB99,\nTB50,0,\nTB57,1,1,\nTB51,100,\nTB52,2,\nTB53,6,\nTB54,0,0,\nTB55,0,\nTB25,0,0,1,1500,\n"
       "TB99,\n",
       ""},
      {"area corrected, fed the other way",
       [&](CutSettings& s) {
         // feedDirection 1 turns TB25's direction value from 1 to 0. The 150 step goes out as 1500
         // in both area rows.
         marks(4, 1, 2)(s);
         s.feedDirection = 1;
       },
       "        TB99,\nTB50,0,\nTB57,1,1,\nTB51,100,\nTB52,2,\nTB53,6,\nTB54,0,0,\nTB55,1,\nTB25,5000,4500,0,1500,\n"
       "TB99,\n",
       ""},
      {"the feed adds the mark distance along it",
       [&](CutSettings& s) {
         // The feed adds the mark distance along it: 5000 from the given X size, plus 100 for the
         // 10 mm feed size.
         marks(2, 1, 2)(s);
         s.MediaFeed = 1;
         s.FeedSize_mm = 10;
       },
       "        TB99,\nTB50,0,\nTB57,1,1,\nTB51,100,\nTB52,2,\nTB53,6,\nTB54,0,0,\nTB55,1,\nTB23,5000,4500,\nTB99,\n",
       "F5100,0,\n"},
      {"rotated medium, measured distance: the Y distance",
       [&](CutSettings& s) {
         // With the medium rotated, the feed uses the measured Y distance, 3002.
         marks(2, 1, 1)(s);
         s.Kelvo_media = 1;
         s.MediaFeed = 1;
       },
       "        TB99,\nTB50,1,\nTB57,1,1,\nTB51,100,\nTB52,2,\nTB53,6,\nTB54,0,0,\nTB55,1,\nTB23,4005,3002,\nTB99,\n",
       "F3002,0,\n"},
      {"from the origin only the feed size",
       [&](CutSettings& s) {
         // From the origin the feed is only the 5 mm feed size, 50 steps, whatever the marks.
         marks(2, 1, 1)(s);
         s.MediaFeed = 1;
         s.FeedType = 1;
         s.FeedSize_mm = 5;
       },
       "        TB99,\nTB50,0,\nTB57,1,1,\nTB51,100,\nTB52,2,\nTB53,6,\nTB54,0,0,\nTB55,1,\nTB23,4005,3002,\nTB99,\n",
       "F50,0,\n"},
      {"uncorrected, rotated medium: the extent across",
       [&](CutSettings& s) {
         // Uncorrected on a rotated medium, the feed falls back to the artwork's extent across,
         // the 1269-step height.
         marks(2, 0, 1)(s);
         s.Kelvo_media = 1;
         s.MediaFeed = 1;
       },
       "        TB99,\nTB50,1,\nTB57,1,1,\nTB51,100,\nTB52,2,\nTB53,6,\nTB54,0,0,\nTB55,0,\nTB23,0,0,\nTB99,\n",
       "F1269,0,\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    winstub::clearSpooledJobs();
    initSettings(&settings_);
    settings_.spooler = &spooler_;
    CutSettings& s = settings_;
    // The settings every row shares: a length of 10 gives TB51,100 and shape 2 gives TB52,2.
    s.Kelvo_use = 1;
    s.Kelvo_hairetuX = 3;
    s.Kelvo_hairetuY = 2;
    s.Kelvo_blockmm = 15;
    s.markLength = 10.0f;
    s.markShape = 2;
    s.markThickness = 0.7f;  // as a float: 6 steps, not 7
    s.autoCorrectX = 400.5f;
    s.autoCorrectY = 300.25f;
    s.Kelvo_hoseix = 500.0f;
    s.Kelvo_hoseiy = 450.0f;
    s.intermediateStep = 150.0f;
    s.feedDirection = 0;
    row.change(s);
    Scene scene(squareScene(), kArea);
    plainJob();
    // The block, leading spaces included, comes before the initialisation line, and TB0 comes
    // after the end line.
    EXPECT_TRUE(sameJob(row.block + kHeader + kSquareBody + kResets + row.feed + "M0,0,\n" + kEnd + "TB0\n", onlyJob()));
  }
}

// Three upright lines at 10, 110 and 210 points inside the area.
SetBuilder threeLines(bool frameInMiddle = false) {
  // Lines a and b are on layer 0 and c is on layer 1. With frameInMiddle, the middle line is the
  // object named frame, on layer 2, added with a final 1.
  SetBuilder b;
  b.polyline("a", 0, {{20, 30}, {20, 102}});
  if (frameInMiddle)
    b.add("frame", 2, polylineSegs({{120, 30}, {120, 102}}), 1);
  else
    b.polyline("b", 0, {{120, 30}, {120, 102}});
  b.polyline("c", 1, {{220, 30}, {220, 102}});
  return b;
}
// 10, 110 and 210 points from the area's left edge give 35, 388 and 740 steps. Each line runs
// upward from 35 to 289.
const std::string kLine0 = "M35,35,\nD35,289,\n";
const std::string kLine1 = "M388,35,\nD388,289,\n";
const std::string kLine2 = "M740,35,\nD740,289,\n";

// The library's Paper and Dashed share condition number 2 and differ only in line type and pitch.
// Each row picks a method and the three lines' layer and colour entries, then expects each pass's
// body.
TEST_F(StreamTest, ConditionsGoOutByJobLayerOrColourOnlyAsFarAsTheyChange) {
  makeMedia({condition("Paper", 2, 30, 12, 3, 0, 10), condition("Vinyl", 5, 0, 20, 0, 4, 2),
             condition("Default", 0, 40, 12, 3, 0, 10), condition("Dashed", 2, 30, 12, 3, 2, 3)});
  // bUse 1 asks for the entry's own media and bUse 0 for the default media. "Gone" names a media
  // the library lacks.
  LayerItem ownVinyl{}, defaulted{}, gone{}, ownPaper{}, ownDashed{};
  ownVinyl.bUse = 1, std::strcpy(ownVinyl.media, "Vinyl");
  defaulted.bUse = 0, std::strcpy(defaulted.media, "Paper");
  gone.bUse = 1, std::strcpy(gone.media, "Gone");
  ownPaper.bUse = 1, std::strcpy(ownPaper.media, "Paper");
  ownDashed.bUse = 1, std::strcpy(ownDashed.media, "Dashed");
  ColorItem red{}, blue{};
  red.bUse = 1, std::strcpy(red.media, "Vinyl");
  blue.bUse = 0;

  // Vinyl as sent: condition 5 as J6, line type 4 as L4, and pitch 2 mm as B20. Its speed and
  // quality of 0 leave out the speed and force lines.
  const std::string vinyl = "J6,\nL4,\nB20,\n";
  // Default after Vinyl: J1 for condition 0, a speed line of 140 for speed 40, quality 3 with
  // force 12, then L0. No pitch line follows, since line type 0 sends none.
  const std::string defaultAfterVinyl = "J1,\n!140,1,\n*3,12,1,\nL0,\n";
  // Set now sends the job's currentMedia: condition 3 as J4, speed 20 as 120, quality 2 with force
  // 8, line type 3, and 1.5 mm as B15.
  const std::string setNow = "J4,\n!120,4,\n*2,8,4,\nL3,\nB15,\n";
  struct Row {
    const char* name;
    int32_t method;
    std::vector<LayerItem*> layers;
    std::vector<ColorItem*> colors;
    bool frameInMiddle;
    int passes;
    std::string pass;    // the body of each pass
    std::string resets;  // "L" and "B" lines of the trailer
  };
  // In the same-condition row, Paper goes out in full first. Dashed then adds only L2,B30, and the
  // last Paper line only L0.
  const Row rows[] = {
      {"plotter's own conditions", kConditionsOfPlotter, {&ownVinyl, &ownVinyl, &defaulted}, {}, false, 1,
       kLine0 + kLine1 + kLine2, ""},
      {"set now: once per pass", kConditionsSetNow, {}, {}, false, 2, setNow + kLine0 + kLine1 + kLine2, ""},
      {"by layer: own media, nothing for the same layer, the default's differences",
       kConditionsByLayer, {&ownVinyl, &ownVinyl, &defaulted}, {}, false, 1,
       vinyl + kLine0 + kLine1 + defaultAfterVinyl + kLine2, "L0,\nB0,\n"},
      {"every pass starts its memory anew", kConditionsByLayer, {&ownVinyl, &ownVinyl, &defaulted}, {}, false, 2,
       vinyl + kLine0 + kLine1 + defaultAfterVinyl + kLine2, "L0,\nB0,\n"},
      {"a media no longer in the library sends nothing", kConditionsByLayer, {&gone, &gone, &ownVinyl}, {}, false, 1,
       kLine0 + kLine1 + vinyl + kLine2, "L0,\nB0,\n"},
      {"same condition number: only the line type and pitch", kConditionsByLayer,
       {&ownPaper, &ownDashed, &ownPaper}, {}, false, 1,
       "J3,\n!130,3,\n*3,12,3,\nL0,\n" + kLine0 + "L2,\nB30,\n" + kLine1 + "L0,\n" + kLine2, "L0,\nB0,\n"},
      {"an object without a layer entry sends nothing", kConditionsByLayer, {nullptr, &ownVinyl, nullptr}, {},
       false, 1, kLine0 + vinyl + kLine1 + kLine2, "L0,\nB0,\n"},
      {"by colour", kConditionsByColor, {&ownVinyl, &ownVinyl, &ownVinyl}, {&red, &red, &blue}, false, 1,
       vinyl + kLine0 + kLine1 + defaultAfterVinyl + kLine2, "L0,\nB0,\n"},
      {"the frame takes the default, the layer after it its own again", kConditionsByLayer,
       {&ownVinyl, nullptr, &ownVinyl}, {}, true, 1,
       vinyl + kLine0 + defaultAfterVinyl + kLine1 + "J6,\nL4,\nB20,\n" + kLine2, "L0,\nB0,\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    winstub::clearSpooledJobs();
    settings_.OutPutMethod = row.method;
    std::strcpy(settings_.DefaultMedia, "Default");
    // currentMedia shows only in the set-now rows; the other methods take their media from layers,
    // colours or the default.
    settings_.currentMedia = condition("", 3, 20, 8, 2, 3, 1.5);
    Scene scene(threeLines(row.frameInMiddle), kArea);
    // Entries are given by object index; an empty list leaves every object without one.
    for (int32_t i = 0; i < 3; ++i)
      scene.assign(i, row.layers.empty() ? nullptr : row.layers[size_t(i)],
                   row.colors.empty() ? nullptr : row.colors[size_t(i)]);
    plainJob(row.passes);
    std::string passes;
    for (int i = 0; i < row.passes; ++i) passes += row.pass;
    // Only the layer and colour rows add their L0 and B0 resets to the trailer.
    EXPECT_TRUE(sameJob(kHeader + passes + kResets + row.resets + "M0,0,\n" + kEnd, onlyJob()));
  }
}

// Zero speed drops the speed line, and the force line needs both force and quality. Pitch goes out
// only with a nonzero line type: 10 mm gives B100 for line type 1.
TEST_F(StreamTest, SetNowWithZerosLeavesOutSpeedForceAndPitch) {
  struct Row {
    const char* name;
    MediaCondition media;
    std::string lines;
  };
  const Row rows[] = {
      {"all zero but the condition", condition("", 0, 0, 0, 0, 0, 10), "J1,\nL0,\n"},
      {"force without quality", condition("", 7, 0, 30, 0, 0, 10), "J8,\nL0,\n"},
      {"quality without force", condition("", 7, 10, 0, 4, 1, 10), "J8,\n!110,8,\nL1,\nB100,\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    winstub::clearSpooledJobs();
    settings_.OutPutMethod = kConditionsSetNow;
    settings_.currentMedia = row.media;
    Scene scene(squareScene(), kArea);
    plainJob();
    EXPECT_TRUE(sameJob(kHeader + row.lines + kSquareBody + kTrailer, onlyJob()));
  }
}

TEST_F(StreamTest, BodyPassSendsMovesLinesAndCurvesFromThePen) {
  SetBuilder b;
  // A "curve" whose handles lie on its anchors is a line.
  b.add("flat curve", 0, {curveSeg({20, 30}, {20, 30}, {92, 30}, {92, 30})});
  // Starts where the pen is: no move; the curve carries the pen.
  b.add("curve", 0, {curveSeg({92, 30}, {92, 66}, {56, 102}, {20, 102})});
  // A single point first: the path starts at the next segment.
  b.add("dot first", 0, {curveSeg({200, 50}, {200, 50}, {200, 50}, {200, 50}), lineSeg(210, 50, 250, 50)});
  // Nothing but points: nothing sent.
  b.add("dots", 0, {lineSeg(300, 60, 300, 60), lineSeg(300, 60, 300, 60)});
  // A curve and then a line in one object.
  b.add("mixed", 0, {curveSeg({300, 200}, {320, 220}, {340, 220}, {360, 200}), lineSeg(360, 200, 400, 200)});
  Scene scene(b, kArea);
  plainJob();
  // The flat curve goes out as a move and one draw. The next curve starts at the pen, so BZ
  // follows with no move. The dot's object moves to 705,105, the dots-only object sends nothing,
  // and the mixed object moves, curves, then draws.
  std::string body =
      "M35,35,\nD289,35,\n"
      "BZ1,289,35,289,162,162,289,35,289,\n"
      "M705,105,\nD846,105,\n"
      "M1023,634,\nBZ1,1023,634,1093,705,1164,705,1234,634,\nD1375,634,\n";
  EXPECT_TRUE(sameJob(kHeader + body + kTrailer, onlyJob()));
}

TEST_F(StreamTest, ObjectsPlacedBeyondThePlottersOriginAreSkippedWithoutConditions) {
  // Set-now conditions here show which object is the first one sent.
  settings_.OutPutMethod = kConditionsSetNow;
  settings_.currentMedia = condition("", 3, 20, 8, 2, 3, 1.5);
  settings_.Offset = 1;
  settings_.OffsetX_mm = -50;  // 500 steps to the left
  SetBuilder b;
  b.polyline("left of x 0", 0, {{20, 30}, {20, 102}});                  // 35 - 500
  b.polyline("across x 0", 0, {{150, 30}, {170, 102}});                 // 493 .. 564 - 500
  b.polyline("inside", 0, {{220, 30}, {220, 102}});                     // 740 - 500
  b.polyline("on the bottom edge", 0, {{400, 20}, {500, 20}});           // height 0, widened to a step
  Scene scene(b, kArea);
  plainJob();
  // The -50 mm offset appears at the origin as -499.
  std::string header = kInit + "&100,100,100,\n^-499,0,\n\\0,0,\nZ2540,1270,\n";
  // The conditions go out once, before the first object kept. The object left of x 0 is dropped
  // before them. The bottom-edge line runs at y 0 from 1375 to 1728: 390 and 490 points.
  std::string body = "J4,\n!120,4,\n*2,8,4,\nL3,\nB15,\nM493,35,\nD564,289,\nM740,35,\nD740,289,\nM1375,0,\nD1728,0,\n";
  EXPECT_TRUE(sameJob(header + body + kTrailer, onlyJob()));
}

TEST_F(StreamTest, MatrixCopiesEachSendTheirOriginAndPasses) {
  struct Row {
    const char* name;
    Change change;
    std::string header;  // after the initialisation line
    std::vector<std::string> copies;  // per copy in plot order: origin line and the body of one pass
    std::string feed;
  };
  // Copy origins step 2639 along X and 1369 along Y. The first row's feed, 7817, is the last X
  // origin 5278 plus the 2539 extent.
  const Row rows[] = {
      {"three by two, X outer", [](CutSettings&) {}, "&100,100,100,\n^0,0,\n\\0,0,\nZ2540,1270,\n",
       {"^0,0,\n" + kSquareBody, "^0,1369,\n" + kSquareBody, "^2639,0,\n" + kSquareBody,
        "^2639,1369,\n" + kSquareBody, "^5278,0,\n" + kSquareBody, "^5278,1369,\n" + kSquareBody},
       "F7817,0,\n"},
      {"an offset far left: only the copies that reach in are cut",
       [](CutSettings& s) {
         // An offset of -300 mm puts the origin at -2999. The copies at -2999 and -360 leave the
         // square below x 0, so they send only their origin lines.
         s.Offset = 1;
         s.OffsetX_mm = -300;
       },
       "&100,100,100,\n^-2999,0,\n\\0,0,\nZ2540,1270,\n",
       {"^-2999,0,\n", "^-2999,1369,\n", "^-360,0,\n", "^-360,1369,\n", "^2279,0,\n" + kSquareBody,
        "^2279,1369,\n" + kSquareBody},
       "F4817,0,\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    winstub::clearSpooledJobs();
    initSettings(&settings_);
    settings_.spooler = &spooler_;
    // Three by two copies, each cut in NumOfCut + 1 passes, with a feed at the end.
    settings_.MatrixCopy = 1;
    settings_.Num_Copy_X = 3;
    settings_.lNum_Copy_Y = 2;
    settings_.NumOfCut = 1;
    settings_.MediaFeed = 1;
    row.change(settings_);
    Scene scene(squareScene(), kArea);
    copyJob(settings_.NumOfCut + 1);
    std::string expected = kInit + row.header;
    for (const std::string& copy : row.copies) {
      size_t originEnd = copy.find('\n') + 1;
      // Each copy is its origin line followed by its body twice, once per pass. A copy with no
      // body adds only its origin.
      expected += copy.substr(0, originEnd) + copy.substr(originEnd) + copy.substr(originEnd);
    }
    expected += kResets + row.feed + "M0,0,\n" + kEnd;
    EXPECT_TRUE(sameJob(expected, onlyJob()));
  }
}

TEST_F(StreamTest, TileJobCarriesTheValidAreaThePiecesAsTheyAreAndTheTilesFeed) {
  makeMedia({condition("Default", 0, 40, 12, 3, 2, 5)});
  std::strcpy(settings_.DefaultMedia, "Default");
  settings_.OutPutMethod = kConditionsByLayer;
  settings_.Tile = 1;
  // 100 mm tiles over a 600-point square at half scale must make more than one tile before the
  // tile's job is written.
  settings_.PaperSizeX_mm = 100;
  settings_.PaperSizeY_mm = 100;
  settings_.MediaFeed = 1;
  settings_.Scale = 50;  // pieces are already scaled: nothing in the job says so
  Scene scene(SetBuilder().square("big", 0, 1000, 0, 600), FloatRect{600, 400, 0, 1000});
  ASSERT_EQ(setupTiles(&settings_), 1);
  int32_t countX = 0, countY = 0;
  getTileCount(&countX, &countY);
  ASSERT_GT(countX * countY, 1);

  // The tile's pieces as the clipper leaves them: in the output frame.
  SetBuilder pieces;
  // Pieces are already in the output frame: 10, 50, 60 and 200 points give 35, 176, 211 and 705
  // steps.
  pieces.polyline("piece", 0, {{10, 10}, {50, 10}, {50, 60}});
  pieces.add("edge", 0, polylineSegs({{50, 60}, {200, 60}}), 1);
  // Built in the tile's own set, not the collected one. The 200-point right edge of objectBounds
  // gives the F705 feed.
  TestSet tile(pieces, 0, 0, tileSet());
  tileSet()->objectBounds = FloatRect{60, 10, 10, 200};

  ASSERT_EQ(writeTileHeader(&settings_), 1);
  ASSERT_EQ(writeBodyPass(&settings_), 1);
  ASSERT_EQ(writeTileTrailer(&settings_), 1);
  // The tile header sends no scale or origin line, only the two window lines. The piece has no
  // layer entry, so no condition goes out for it. The edge object takes the default's conditions,
  // and its line type 2 and 5 mm pitch go out as L2 and B50.
  std::string expected = kInit + "\\0,0,\nZ1001,1001,\n" + "M35,35,\nD176,35,\nD176,211,\n" +
                         "J1,\n!140,1,\n*3,12,1,\nL2,\nB50,\nD705,211,\n" + "L0,\nB0,\nF705,0,\nM0,0,\n" + kEnd;
  EXPECT_TRUE(sameJob(expected, onlyJob()));
}

TEST_F(StreamTest, LinesNeverPass255CharactersAndFailCleanlyAtEveryCapacity) {
  // A first value of 1 and eight INT32_MIN values make the widest BZ line: 4 + 8 × 12 + 1 = 101
  // characters.
  const int64_t far[] = {1, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
  std::string longest = "BZ1,";
  for (int i = 0; i < 8; ++i) longest += "-2147483648,";
  longest += "\n";
  // Capacities 0 to 102: only 102, room for the line and its terminator, succeeds. Each smaller
  // capacity must answer 0, leave an empty string when there is room for one, and not touch the
  // byte at the capacity.
  for (size_t capacity = 0; capacity <= longest.size() + 1; ++capacity) {
    SCOPED_TRACE(capacity);
    char out[256];
    // Filled with x so that a write past the capacity shows.
    std::memset(out, 'x', sizeof out);
    size_t length = formatCommandLine(out, capacity, "BZ", far, 9);
    if (capacity > longest.size()) {
      EXPECT_EQ(length, longest.size());
      EXPECT_EQ(std::string(out), longest);
    } else {
      EXPECT_EQ(length, 0u);
      if (capacity > 0) {
        EXPECT_EQ(out[0], '\0');
      }
      EXPECT_EQ(out[capacity], 'x') << "wrote past the capacity";
    }
  }
  // The limit holds whatever the buffer: 255 characters with the line feed.
  char out[400];
  const int64_t one[] = {7};
  std::string letters(252, 'Q');
  // 252 letters, "7," and the line feed make exactly 255. One letter more makes 256 and is
  // refused.
  EXPECT_EQ(formatCommandLine(out, sizeof out, letters.c_str(), one, 1), 255u);
  letters += 'Q';
  EXPECT_EQ(formatCommandLine(out, sizeof out, letters.c_str(), one, 1), 0u);
  // With no values the letters still end in a line feed: 255 letters make 256, 254 make 255.
  EXPECT_EQ(formatCommandLine(out, sizeof out, std::string(255, 'Q').c_str(), nullptr, 0), 0u);
  EXPECT_EQ(formatCommandLine(out, sizeof out, std::string(254, 'Q').c_str(), nullptr, 0), 255u);

  // The longest command the stream makes goes out whole, in one write.
  ASSERT_EQ(spooler_.OpenJob(), 1);
  EXPECT_EQ(sendCommand(&spooler_, "BZ", {1, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN,
                                          INT32_MIN, INT32_MIN}),
            1);
  // With no spooler the send answers 0.
  EXPECT_EQ(sendCommand(nullptr, "M", {0, 0}), 0);
  ASSERT_EQ(spooler_.CloseJob(), 1);
  // The job holds just this one line, so the whole-text match also shows it was written whole.
  EXPECT_TRUE(sameJob(longest, onlyJob()));
}

// The job every failure case below is cut from: marks, "Set now", two passes
// and a feed, so every writer and every kind of line is in it.
class StoppedJobTest : public StreamTest {
 protected:
  void SetUp() override {
    StreamTest::SetUp();
    settings_.Kelvo_use = 1;
    settings_.Kelvo_mode = 2;
    settings_.OutPutMethod = kConditionsSetNow;
    settings_.currentMedia = condition("", 3, 20, 8, 2, 3, 1.5);
    settings_.NumOfCut = 1;
    settings_.MediaFeed = 1;
  }

  // Runs the job as the plot does, stopping at the first writer that answers
  // 0 and ending a job left open. Answers how many writers answered 1.
  int runJob(int32_t* failure) {
    // The header, two passes and the trailer, in the order the plot calls them.
    int (*const writers[])(const CutSettings*) = {writeJobHeader, writeBodyPass, writeBodyPass, writeJobTrailer};
    int done = 0;
    *failure = kStreamOk;
    for (auto writer : writers) {
      if (writer(&settings_) == 0) {
        *failure = commandState()->failure;
        break;
      }
      ++done;
    }
    // A failing writer can leave the job open. Closing it here keeps the next run and TearDown's
    // open-job check apart from this failure.
    if (spooler_.busy) spooler_.CloseJob();
    return done;
  }
};

TEST_F(StoppedJobTest, AFailedOrShortWriteStopsTheJobAtThatLine) {
  Scene scene(squareScene(), kArea);
  ASSERT_EQ(computeOutputGeometry(&settings_), 1);
  int32_t failure;
  // A run with no failure gives the reference text that each stopped run is cut from.
  ASSERT_EQ(runJob(&failure), 4);
  std::string whole = onlyJob();
  std::vector<std::string> lines = linesOf(whole);
  ASSERT_GT(lines.size(), 30u);
  size_t blocks = winstub::liveBlocks();

  for (const char* site : {"WritePrinter", "WritePrinterShort"}) {
    bool shortWrite = std::strcmp(site, "WritePrinterShort") == 0;
    // n picks the write that fails. Once n passes the last line the failure never fires, and the
    // run must match the reference.
    for (int n = 1;; ++n) {
      SCOPED_TRACE(std::string(site) + " at line " + std::to_string(n));
      winstub::clearSpooledJobs();
      winstub::clearFailures();
      winstub::failAfter(site, n, false);
      int done = runJob(&failure);
      bool fired = winstub::failureFired();
      winstub::clearFailures();
      auto jobs = winstub::spooledJobs();
      ASSERT_EQ(jobs.size(), 1u);
      std::string sent = readFile(jobs[0].dataPath);
      if (!fired) {
        // n can reach one past the line count only if each earlier write fired, which is one write
        // per line.
        EXPECT_EQ(size_t(n), lines.size() + 1);
        EXPECT_EQ(done, 4);
        EXPECT_EQ(sent, whole);
        break;
      }
      EXPECT_LT(done, 4) << "a writer answered 1 for a job the plotter did not get whole";
      EXPECT_EQ(failure, kStreamWriteFailed);
      // Exactly the lines before the failed one, and of a short write its half.
      std::string expected;
      for (int i = 0; i < n - 1; ++i) expected += lines[size_t(i)];
      // A short write delivers the first half of the line, rounded down.
      if (shortWrite) expected += lines[size_t(n - 1)].substr(0, lines[size_t(n - 1)].size() / 2);
      EXPECT_TRUE(sameJob(expected, sent));
      // No memory block outlives a stopped job.
      EXPECT_EQ(winstub::liveBlocks(), blocks);
    }
  }
}

TEST_F(StoppedJobTest, AJobThatCannotBeOpenedOrClosedAnswersZero) {
  Scene scene(squareScene(), kArea);
  ASSERT_EQ(computeOutputGeometry(&settings_), 1);
  int32_t failure;

  // With OpenPrinter failing, the header answers 0 with kStreamNoJob and no job open, and shows
  // both an error alert and a message.
  winstub::failAfter("OpenPrinter", 1, false);
  EXPECT_EQ(writeJobHeader(&settings_), 0);
  EXPECT_EQ(commandState()->failure, kStreamNoJob);
  EXPECT_EQ(spooler_.busy, 0);
  EXPECT_EQ(Host::alerts, std::vector<std::string>{"A Mirolant Plotter Driver could not be found."});
  EXPECT_EQ(Host::messages, std::vector<std::string>{"The specified Mirolant Plotter Driver could not be found."});

  Host::messages.clear();
  winstub::failAfter("StartDocPrinter", 1, false);
  EXPECT_EQ(writeTileHeader(&settings_), 0);
  EXPECT_EQ(commandState()->failure, kStreamNoJob);
  EXPECT_EQ(Host::messages, std::vector<std::string>{"The specified Mirolant Plotter Driver could not be found."});

  Host::messages.clear();
  // A copy of the settings with no spooler: the header answers 0 after one message, and nothing
  // reaches the spool.
  CutSettings noSpooler = settings_;
  noSpooler.spooler = nullptr;
  EXPECT_EQ(writeJobHeader(&noSpooler), 0);
  EXPECT_EQ(Host::messages.size(), 1u);
  EXPECT_TRUE(winstub::spooledJobs().empty());

  winstub::clearFailures();
  winstub::failAfter("EndDocPrinter", 1, false);
  // The trailer closes the job. When that close fails, only three writers answer 1, the reason is
  // kStreamCloseFailed, and the spooler is no longer busy.
  EXPECT_EQ(runJob(&failure), 3);
  EXPECT_EQ(failure, kStreamCloseFailed);
  EXPECT_EQ(spooler_.busy, 0);
  winstub::clearFailures();
}

TEST_F(StoppedJobTest, AnObjectWhosePointsCannotBeMadeStopsThePass) {
  // A second square gives the pass more than one object to make points for.
  Scene scene(squareScene().square("second", 0, 300, 30, 20), kArea);
  ASSERT_EQ(computeOutputGeometry(&settings_), 1);
  size_t blocks = winstub::liveBlocks();
  for (const char* site : {"GlobalAlloc", "GlobalLock"}) {
    SCOPED_TRACE(site);
    // Each n fails the nth call at the site during the pass. Once n passes the last call, the pass
    // completes with 1.
    for (int n = 1;; ++n) {
      SCOPED_TRACE(n);
      winstub::clearSpooledJobs();
      ASSERT_EQ(writeJobHeader(&settings_), 1);
      winstub::failAfter(site, n, false);
      int answer = writeBodyPass(&settings_);
      bool fired = winstub::failureFired();
      winstub::clearFailures();
      // The header opened the job, so it is closed each round and the next header can open
      // another.
      spooler_.CloseJob();
      EXPECT_EQ(winstub::liveBlocks(), blocks);
      if (!fired) {
        EXPECT_EQ(answer, 1);
        break;
      }
      EXPECT_EQ(answer, 0) << "an object was left out of a pass that answered 1";
      EXPECT_EQ(commandState()->failure, kStreamNoMemory);
    }
  }
}

TEST_F(StreamTest, IteratorTurnsObjectsIntoPathsOfStepsAndFreesThem) {
  SetBuilder b;
  b.add("mixed", 0, {curveSeg({300, 200}, {320, 220}, {340, 220}, {360, 200}), lineSeg(360, 200, 400, 200)});
  b.add("dots", 0, {lineSeg(300, 60, 300, 60)});
  b.add("frame", 3, polylineSegs({{20, 30}, {92, 30}}), 1);
  Scene scene(b, kArea);
  size_t blocks = winstub::liveBlocks();
  PlotPath path{};
  int32_t frame = -1;
  resetObjectIndex();
  // The curve's four points are typed 1 and the line's end point 0; five points give ten
  // coordinates.
  ASSERT_EQ(nextOutputObject(&path, &settings_, 0, &frame), 1);
  EXPECT_EQ(path.flags, kPathStartsWithMove | kPathFlagReserved);
  EXPECT_EQ(frame, 0);
  ASSERT_EQ(path.pointCount, 5);
  EXPECT_EQ(std::vector<int32_t>(path.points, path.points + 10),
            (std::vector<int32_t>{1023, 634, 1093, 705, 1164, 705, 1234, 634, 1375, 634}));
  EXPECT_EQ(std::vector<int16_t>(path.types, path.types + 5), (std::vector<int16_t>{1, 1, 1, 1, 0}));
  // The dots-only object is still delivered, with no points and null arrays.
  ASSERT_EQ(nextOutputObject(&path, &settings_, 0, &frame), 1);
  EXPECT_EQ(path.pointCount, 0);
  EXPECT_EQ(path.points, nullptr);
  EXPECT_EQ(path.types, nullptr);
  // The frame object comes last: the answer is 0, yet its two points are filled in and frame is
  // set to 1.
  ASSERT_EQ(nextOutputObject(&path, &settings_, 0, &frame), 0);  // the last object, still delivered
  EXPECT_EQ(frame, 1);
  EXPECT_EQ(path.pointCount, 2);
  EXPECT_EQ(nextOutputObject(&path, &settings_, 0, &frame), 0);  // past the end: empty
  EXPECT_EQ(path.pointCount, 0);
  EXPECT_EQ(commandState()->failure, kStreamOk);
  // Frees the arrays of the last object delivered, which brings the block count back to where it
  // was.
  freePlotPath(&path);
  EXPECT_EQ(winstub::liveBlocks(), blocks);
}

TEST_F(StreamTest, AnObjectOfManyThousandSegmentsIsCutWhole) {
  std::vector<BzPoint> zigzag;
  // 10001 points alternate between x 20 and x 92 and climb 0.01 point each, so the object has
  // 10000 segments.
  for (int i = 0; i <= 10000; ++i) zigzag.push_back({20.0f + float(i % 2) * 72, 30.0f + float(i) * 0.01f});
  Scene scene(SetBuilder().polyline("long", 0, zigzag), kArea);
  plainJob();
  std::vector<std::string> lines = linesOf(onlyJob());
  size_t moves = 0, draws = 0;
  for (const std::string& line : lines) {
    // The trailer's move home does not count as the object's move.
    moves += line[0] == 'M' && line != "M0,0,\n";
    draws += line[0] == 'D';
  }
  EXPECT_EQ(moves, 1u);
  EXPECT_EQ(draws, 10000u);
}

}  // namespace
}  // namespace stream_test
