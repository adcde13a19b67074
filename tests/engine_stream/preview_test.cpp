// The plot layout (extents, tiles, matrix copies and their refusal, the fit)
// and its picture as the stand-in device context records it: pens, moves,
// lines and Bézier curves in the item's pixels, and the axis arrows through
// the dialog manager's drawer.
#include "engine/preview.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>

#include "platform/win/desktop.h"
#include "tests/engine_stream/stream_support.h"

namespace stream_test {
namespace {

using Change = std::function<void(CutSettings&)>;

// The preview item's pixels. layout keeps 201 x 101 as the view size, and the fit in these rows is
// the smaller of 200 / 10000 and 100 / 6000.
constexpr StepRect kView{0, 0, 201, 101};
// The message layout posts through Host::messages when matrix copies overrun the valid area.
const std::string kTooLarge = "Too Large. Please re-specify the Matrix Copy Valid Area.";

TEST_F(StreamTest, LayoutPlacesTheArtworkTilesAndCopiesAndRefusesCopiesThatDoNotFit) {
  struct Row {
    const char* name;
    Change change;
    int answer;
    int32_t extentX, extentY;
    int32_t tilesX, tilesY, tilePitchX, tilePitchY;
    int32_t copiesX, copiesY, copyPitchX, copyPitchY;
    // Pixels per step: the smaller of 200 over the shown width and 100 over the shown height.
    double fitScale;
    // Top 360, left 0, bottom 0, right 720 points unless a row gives its own.
    FloatRect area = FloatRect{360, 0, 0, 720};
    std::string refusal = kTooLarge;  // the message of a row answered 0
  };
  // 720 x 360 points on a valid area of 1000 x 600 mm (10000 x 6000 steps).
  const Row rows[] = {
      {"72 points are 253 steps, not 254", [](CutSettings&) {}, 1, 2539, 1269, 1, 1, 0, 0, 1, 1, 0, 0,
       100.0 / 6000.0},
      {"three by two copies with 10 mm margins fit",
       [](CutSettings& s) {
         // Across: 2 * 2639 + 2539 = 7817 steps, inside 10000. Down: 1369 + 1269 = 2638, inside
         // 6000.
         s.MatrixCopy = 1;
         s.Num_Copy_X = 3;
         s.lNum_Copy_Y = 2;
       },
       1, 2539, 1269, 1, 1, 0, 0, 3, 2, 2639, 1369, 100.0 / 6000.0},
      {"four along x do not: one copy, the message, the fit still made",
       [](CutSettings& s) {
         // Four across need 3 * 2639 + 2539 = 10456 steps, past 10000. layout answers 0 and keeps
         // one copy, but still computes fitScale.
         s.MatrixCopy = 1;
         s.Num_Copy_X = 4;
         s.lNum_Copy_Y = 2;
       },
       0, 2539, 1269, 1, 1, 0, 0, 1, 1, 0, 0, 100.0 / 6000.0},
      {"copies whose total would wrap 32 bits are refused",
       [](CutSettings& s) {
         // As in the geometry test, the exact total of 4296 copies passes 32 bits, and layout
         // refuses it instead of accepting a wrapped sum.
         s.MatrixCopy = 1;
         s.Num_Copy_X = 4296;
         s.CopyOffset_X_mm = 10000;
         s.StepSize = 3;
       },
       0, 10, 352, 1, 1, 0, 0, 1, 1, 0, 0, 100.0 / 60000.0, FloatRect{10, 0, 0, 0.3f}},
      {"copies at a pitch of zero would be cut on top of one another: refused",
       [](CutSettings& s) {
         // A margin of -253.9 mm is -2539 steps, which cancels the 2539-step width and leaves a
         // pitch of 0. This refusal has its own message.
         s.MatrixCopy = 1;
         s.Num_Copy_X = 3;
         s.CopyOffset_X_mm = -253.9;
       },
       0, 2539, 1269, 1, 1, 0, 0, 1, 1, 0, 0, 100.0 / 6000.0, FloatRect{360, 0, 0, 720},
       "The matrix copies would be cut on top of each other. Please make the copy margin larger."},
      {"a quarter turn exchanges the extents before offset and margins",
       [](CutSettings& s) {
         // The pitches are the turned height and width plus the 100-step margin: 1369 and 2639.
         s.Rotate = 1;
         s.Offset = 1;
         s.OffsetX_mm = 10;
         s.OffsetY_mm = 5;
         s.MatrixCopy = 1;
         s.Num_Copy_X = 3;
         s.lNum_Copy_Y = 2;
       },
       1, 2539, 1269, 1, 1, 0, 0, 3, 2, 1369, 2639, 100.0 / 6000.0},
      {"25000 steps placed with 10 mm overlap: three tiles of pitch 9900",
       [](CutSettings& s) {
         // 2246.1 mm is 22461 steps, so the placed artwork reaches 22461 + 2539 = 25000. A 10 mm
         // overlap gives a pitch of 10000 - 100 = 9900, and the fit spreads 200 pixels over 2 *
         // 9900 + 10000 = 29800 steps.
         s.Tile = 1;
         s.TileOverlap_mm = 10;
         s.Offset = 1;
         s.OffsetX_mm = 2246.1;
       },
       1, 2539, 1269, 3, 1, 9900, 5900, 1, 1, 0, 0, 200.0 / 29800.0},
      {"placed exactly as wide as the valid area: two tiles",
       [](CutSettings& s) {
         // 7461 + 2539 = 10000 steps, the area's full width, already takes a second tile. The fit
         // then covers 9900 + 10000 = 19900 steps.
         s.Tile = 1;
         s.TileOverlap_mm = 10;
         s.Offset = 1;
         s.OffsetX_mm = 746.1;
       },
       1, 2539, 1269, 2, 1, 9900, 5900, 1, 1, 0, 0, 200.0 / 19900.0},
      {"one step less: one tile",
       [](CutSettings& s) {
         // 746.0 mm gives 9999 steps and one tile, so the fit falls back to the valid area at 100
         // / 6000.
         s.Tile = 1;
         s.TileOverlap_mm = 10;
         s.Offset = 1;
         s.OffsetX_mm = 746.0;
       },
       1, 2539, 1269, 1, 1, 9900, 5900, 1, 1, 0, 0, 100.0 / 6000.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Messages build up across rows unless cleared, and the check below expects either none or
    // exactly one.
    Host::messages.clear();
    initSettings(&settings_);
    row.change(settings_);
    Scene scene(SetBuilder().square("sq", 0, 92, 30, 72), row.area);
    PreviewView view;
    // layout is given no device context here, since these rows check only the numbers it stores.
    EXPECT_EQ(view.layout(nullptr, kView, &settings_), row.answer);
    // A successful row must post nothing; a refused row posts exactly its refusal message.
    EXPECT_EQ(Host::messages, row.answer ? std::vector<std::string>{} : std::vector<std::string>{row.refusal});
    EXPECT_EQ((std::vector<int32_t>{view.artExtentX, view.artExtentY, view.tilesX, view.tilesY, view.tilePitchX,
                                    view.tilePitchY, view.copiesX, view.copiesY, view.copyPitchX, view.copyPitchY}),
              (std::vector<int32_t>{row.extentX, row.extentY, row.tilesX, row.tilesY, row.tilePitchX, row.tilePitchY,
                                    row.copiesX, row.copiesY, row.copyPitchX, row.copyPitchY}));
    EXPECT_DOUBLE_EQ(view.fitScale, row.fitScale);
    // The view size is kept as given, whatever the row's answer.
    EXPECT_EQ(view.viewWidth, 201);
    EXPECT_EQ(view.viewHeight, 101);
  }
}

TEST_F(StreamTest, LayoutBoxesRunFromTheAreasCornerOrFromTheDocumentOrigin) {
  // The second rectangle sets the artwork bounds apart from the area: 5 points in from its left
  // and bottom, 30 short of its right and 10 short of its top.
  Scene scene(SetBuilder().square("sq", 0, 92, 30, 72), FloatRect{380, 10, 20, 730}, FloatRect{370, 15, 25, 700});
  auto boxes = [](const PreviewView& v) {
    return std::vector<int32_t>{v.outputBox.left, v.outputBox.top, v.outputBox.right, v.outputBox.bottom,
                                v.artBox.left,    v.artBox.top,    v.artBox.right,    v.artBox.bottom};
  };
  PreviewView fromCorner;
  ASSERT_EQ(fromCorner.layout(nullptr, kView, &settings_), 1);
  // Measured from the corner, 5 points truncate to 17 steps, 690 points to 2434 and 350 points to
  // 1234.
  EXPECT_EQ(boxes(fromCorner), (std::vector<int32_t>{0, 1269, 2539, 0, 17, 1234, 2434, 17}));
  settings_.UseDocumentOrg = 1;
  PreviewView fromOrigin;
  ASSERT_EQ(fromOrigin.layout(nullptr, kView, &settings_), 1);
  // Measured from the origin, the output box grows to 2575 x 1340, and the art box starts 15 and
  // 25 points out, which is 52 and 88 steps.
  EXPECT_EQ(boxes(fromOrigin), (std::vector<int32_t>{0, 1340, 2575, 0, 52, 1305, 2469, 88}));
  EXPECT_EQ(fromOrigin.artExtentX, 2575);
}

TEST_F(StreamTest, FitNeedsAnExtentAndKeepsItsScaleWithoutOne) {
  PreviewView view;
  // A zero extent on either axis answers 0 and writes one trace line per call. fitScale keeps its
  // starting value of 1.0.
  EXPECT_EQ(view.ScalingFitView(201, 101, 0, 6000), 0);
  EXPECT_EQ(view.ScalingFitView(201, 101, 10000, 0), 0);
  EXPECT_EQ(view.fitScale, 1.0);
  EXPECT_EQ(winstub::traceLines(), (std::vector<std::string>{"ScalingFitView Error\n", "ScalingFitView Error\n"}));
  // With both extents set, the smaller ratio wins: 100 / 6000 is less than 200 / 10000.
  EXPECT_EQ(view.ScalingFitView(201, 101, 10000, 6000), 1);
  EXPECT_DOUBLE_EQ(view.fitScale, 100.0 / 6000.0);
}

// The recorded operations as text: "move x,y", "line x,y" or
// "bezier x,y x,y x,y x,y", each with its pen colour k (black), r or b.
std::vector<std::string> picture(HDC dc) {
  std::vector<std::string> lines;
  for (const winstub::GdiOperation& op : winstub::recordedOperations(dc)) {
    std::string text = op.kind == winstub::GdiOperation::MoveTo   ? "move"
                       : op.kind == winstub::GdiOperation::LineTo ? "line"
                                                                  : "bezier";
    for (const POINT& p : op.points) text += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    // A colour other than the three pens shows as ?, which no expected line contains.
    text += op.color == RGB(0, 0, 0) ? " k" : op.color == RGB(255, 0, 0) ? " r" : op.color == RGB(0, 0, 255) ? " b" : " ?";
    // Every recorded pen is checked to be solid and one pixel wide.
    EXPECT_EQ(op.penStyle, PS_SOLID);
    EXPECT_EQ(op.penWidth, 1);
    lines.push_back(text);
  }
  return lines;
}

class PreviewDrawing : public StreamTest {
 protected:
  void SetUp() override {
    StreamTest::SetUp();
    window_ = winstub::createWindow(nullptr, "preview");
    dc_ = winstub::createRecordingDC(window_);
    // The count is taken after the window and context exist, so TearDown sees only the objects the
    // test itself made and did not free.
    gdiAtStart_ = winstub::liveGdiObjects();
  }
  void TearDown() override {
    EXPECT_EQ(winstub::liveGdiObjects(), gdiAtStart_) << "a pen was left behind";
    winstub::destroyRecordingDC(dc_);
    winstub::destroyWindow(window_);
    StreamTest::TearDown();
  }

  // A path of a line, a curve and a line after the curve, and the weed-border
  // frame: 72 x 36 points, 253 x 126 steps.
  static SetBuilder smallSet() {
    SetBuilder b;
    b.add("path", 0,
          {lineSeg(0, 0, 36, 0), curveSeg({36, 0}, {54, 0}, {72, 18}, {72, 36}), lineSeg(72, 36, 0, 36)});
    // The trailing 1 marks the frame as the weed-border object, the one CutFrame alone makes
    // visible.
    b.add("frame", 1, {lineSeg(0, 0, 0, 36)}, 1);
    return b;
  }
  // Top 36, left 0, bottom 0, right 72: exactly the extent of smallSet.
  static constexpr FloatRect kSmallArea{36, 0, 0, 72};
  static constexpr StepRect kSmallView{0, 0, 101, 61};

  HWND window_ = nullptr;
  HDC dc_ = nullptr;
  size_t gdiAtStart_ = 0;
};

TEST_F(PreviewDrawing, PaperBoundsAndPathsOfEveryCopyInPixels) {
  settings_.PaperSizeX_mm = 100;  // 1000 x 600 steps in 100 x 60 pixels: 0.1 pixel a step
  settings_.PaperSizeY_mm = 60;
  settings_.MatrixCopy = 1;
  settings_.Num_Copy_X = 2;
  settings_.lNum_Copy_Y = 1;
  // A zero margin puts the second copy 253 steps, or 25 pixels, further on.
  settings_.CopyOffset_X_mm = 0;
  settings_.CompletePreView = 1;
  Scene scene(smallSet(), kSmallArea);
  PreviewView view;
  // The draw calls are made only after layout has stored the offsets, pitches and fitScale.
  ASSERT_EQ(view.layout(dc_, kSmallView, &settings_), 1);
  view.drawPaper(dc_, &settings_);
  view.drawArtBounds(dc_, &settings_);
  view.drawPaths(dc_, &settings_);
  // y is flipped: a step height ty lands at 60 - trunc(ty * 0.1), so the artwork's 126-step height
  // gives y 48.
  const std::vector<std::string> expected = {
      // the paper
      "move 0,0 k", "line 100,0 k", "line 100,60 k", "line 0,60 k", "line 0,0 k",
      // the bounds of both copies
      "move 0,60 r", "line 25,60 r", "line 25,48 r", "line 0,48 r", "line 0,60 r",
      "move 25,60 r", "line 50,60 r", "line 50,48 r", "line 25,48 r", "line 25,60 r",
      // the first copy: the line after the curve starts at the curve's end
      "move 0,60 b", "line 12,60 b", "bezier 12,60 19,60 25,54 25,48 b", "move 25,48 b", "line 0,48 b",
      "move 0,60 b", "line 0,48 b",
      // the second copy, 253 steps on
      "move 25,60 b", "line 37,60 b", "bezier 37,60 44,60 50,54 50,48 b", "move 50,48 b", "line 25,48 b",
      "move 25,60 b", "line 25,48 b"};
  EXPECT_EQ(picture(dc_), expected);
}

TEST_F(PreviewDrawing, TilesAreBlueWithABlackOutline) {
  settings_.Tile = 1;
  settings_.PaperSizeX_mm = 20;  // 200 x 100 steps: two tiles each way
  settings_.PaperSizeY_mm = 10;
  Scene scene(smallSet(), kSmallArea);
  PreviewView view;
  ASSERT_EQ(view.layout(dc_, kSmallView, &settings_), 1);
  ASSERT_EQ(view.tilesX, 2);
  ASSERT_EQ(view.tilesY, 2);
  view.drawPaper(dc_, &settings_);
  // Each tile is 50 x 25 pixels, with row 0 at the bottom of the view. The tiles come first in
  // blue, then one black outline around all four.
  const std::vector<std::string> expected = {
      "move 0,35 b",  "line 50,35 b",  "line 50,60 b",  "line 0,60 b",  "line 0,35 b",    // row 0
      "move 50,35 b", "line 100,35 b", "line 100,60 b", "line 50,60 b", "line 50,35 b",
      "move 0,10 b",  "line 50,10 b",  "line 50,35 b",  "line 0,35 b",  "line 0,10 b",    // row 1
      "move 50,10 b", "line 100,10 b", "line 100,35 b", "line 50,35 b", "line 50,10 b",
      "move 0,10 k",  "line 100,10 k", "line 100,60 k", "line 0,60 k",  "line 0,10 k"};  // the outline
  EXPECT_EQ(picture(dc_), expected);
}

TEST_F(PreviewDrawing, WithoutCompletePreviewOnlyTheFrameIsDrawnAndOnlyWithTheWeedBorder) {
  struct Row {
    const char* name;
    int32_t complete, frame;
    std::vector<std::string> expected;
  };
  const Row rows[] = {
      {"neither: no path", 0, 0, {}},
      {"weed border: the frame only", 0, 1, {"move 0,60 b", "line 0,48 b"}},
      {"complete preview: everything", 1, 0,
       {"move 0,60 b", "line 12,60 b", "bezier 12,60 19,60 25,54 25,48 b", "move 25,48 b", "line 0,48 b",
        "move 0,60 b", "line 0,48 b"}},
  };
  settings_.PaperSizeX_mm = 100;
  settings_.PaperSizeY_mm = 60;
  Scene scene(smallSet(), kSmallArea);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    settings_.CompletePreView = row.complete;
    settings_.CutFrame = row.frame;
    // A fresh recording context per row keeps each row's operations apart from the others.
    HDC dc = winstub::createRecordingDC(window_);
    PreviewView view;
    ASSERT_EQ(view.layout(dc, kSmallView, &settings_), 1);
    view.drawPaths(dc, &settings_);
    EXPECT_EQ(picture(dc), row.expected);
    winstub::destroyRecordingDC(dc);
  }
}

TEST_F(PreviewDrawing, PensThatCannotBeMadeDrawNothingAndLeakNothing) {
  settings_.CompletePreView = 1;
  Scene scene(smallSet(), kSmallArea);
  PreviewView view;
  ASSERT_EQ(view.layout(dc_, kSmallView, &settings_), 1);
  // With CreatePen made to fail, each draw call still answers 1 and records nothing. TearDown then
  // checks that no GDI object stays alive.
  winstub::failAfter("CreatePen", 1, true);
  EXPECT_EQ(view.drawPaper(dc_, &settings_), 1);
  EXPECT_EQ(view.drawArtBounds(dc_, &settings_), 1);
  EXPECT_EQ(view.drawPaths(dc_, &settings_), 1);
  // Failures are cleared before picture(), so later tests create pens normally.
  winstub::clearFailures();
  EXPECT_TRUE(picture(dc_).empty());
}

// The paths as the description draws them, walking the objects once per
// copy: the oracle of drawPaths, which walks them once for all copies.
void drawPathsLiterally(HDC dc, const PreviewView& v, const CutSettings& s) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  HGDIOBJ previous = SelectObject(dc, pen);
  // The turn uses the output box's width and height in 64 bits, so pitch times copy index cannot
  // overflow.
  int64_t w = v.outputBox.right - v.outputBox.left, h = v.outputBox.top - v.outputBox.bottom;
  POINT current{0, 0};
  for (int32_t i = 0; i < v.copiesX; ++i) {
    for (int32_t j = 0; j < v.copiesY; ++j) {
      auto pixel = [&](int32_t x0, int32_t y0) {
        // Scale first, truncating per percent, then turn. A quarter turn sends (x, y) to (h - y,
        // x), a half turn to (w - x, h - y), and three quarters to (y, w - x).
        int64_t x = int64_t{x0} * s.Scale / 100, y = int64_t{y0} * s.Scale / 100, tx = x, ty = y;
        if (s.Rotate == 1) tx = h - y, ty = x;
        if (s.Rotate == 2) tx = w - x, ty = h - y;
        if (s.Rotate == 3) tx = y, ty = w - x;
        tx += v.offsetX + int64_t{v.copyPitchX} * i;
        ty += v.offsetY + int64_t{v.copyPitchY} * j;
        // Steps become pixels by truncation, and y is flipped against viewHeight - 1 because pixel
        // rows grow downward.
        return POINT{static_cast<LONG>(std::trunc(double(tx) * v.fitScale)),
                     static_cast<LONG>(v.viewHeight - 1 - static_cast<int64_t>(std::trunc(double(ty) * v.fitScale)))};
      };
      PlotPath path{};
      int32_t frame = 0;
      // Each copy restarts the object walk from the first object.
      resetObjectIndex();
      for (int more = 1; more;) {
        more = nextOutputObject(&path, &s, 0, &frame);
        // An object is drawn only with complete preview on, or when it is the frame and CutFrame
        // is set. Empty paths are skipped.
        if (path.pointCount == 0 || !(s.CompletePreView || (s.CutFrame && frame))) continue;
        int32_t k = 0;
        // Flag bit 1 means the first point opens the path with a move.
        if (path.flags & 1) {
          current = pixel(path.points[0], path.points[1]);
          MoveToEx(dc, current.x, current.y, nullptr);
          k = 1;
        }
        while (k < path.pointCount) {
          // Type 1 starts a curve whose three points follow from k, drawn from the current point.
          // A move to the curve's end is recorded after it, matching the expected pictures.
          if (path.types[k] == 1) {
            POINT curve[4] = {current, pixel(path.points[2 * k], path.points[2 * k + 1]),
                              pixel(path.points[2 * k + 2], path.points[2 * k + 3]),
                              pixel(path.points[2 * k + 4], path.points[2 * k + 5])};
            PolyBezier(dc, curve, 4);
            current = curve[3];
            MoveToEx(dc, current.x, current.y, nullptr);
            k += 3;
          } else {
            current = pixel(path.points[2 * k], path.points[2 * k + 1]);
            LineTo(dc, current.x, current.y);
            ++k;
          }
        }
      }
      // One path buffer serves every object and is freed once per copy.
      freePlotPath(&path);
    }
  }
  SelectObject(dc, previous);
  DeleteObject(pen);
}

TEST_F(PreviewDrawing, PathsDrawnOnceForAllCopiesMatchAWalkPerCopy) {
  std::mt19937 random(20240611);  // fixed: a failure names its case
  std::uniform_real_distribution<float> coordinate(0.0f, 200.0f);
  const int32_t scales[] = {25, 60, 100, 250};
  // Rotation and scale both follow round % 4, so each rotation always comes with the same scale.
  // Complete preview is off in rounds 0, 3, 6 and 9, which leaves only the frame.
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    SetBuilder b;
    BzPoint end{coordinate(random), coordinate(random)};
    for (int o = 0; o < 15; ++o) {
      std::vector<BzSegment> segments;
      // Every third object starts where the previous one ended, so paths that continue one another
      // are covered.
      BzPoint start = (o % 3 == 0) ? end : BzPoint{coordinate(random), coordinate(random)};
      for (int g = 0; g < 1 + o % 4; ++g) {
        BzPoint next{coordinate(random), coordinate(random)};
        if ((o + g) % 2)
          segments.push_back(curveSeg(start, {coordinate(random), coordinate(random)},
                                      {coordinate(random), coordinate(random)}, next));
        else
          segments.push_back(lineSeg(start.x, start.y, next.x, next.y));
        start = next;
      }
      end = start;
      // Object 7 is the frame, the one still drawn when complete preview is off.
      b.add("o" + std::to_string(o), 0, segments, o == 7 ? 1 : 0);
    }
    initSettings(&settings_);
    settings_.Rotate = round % 4;
    settings_.Scale = scales[round % 4];
    settings_.CompletePreView = round % 3 != 0;
    settings_.CutFrame = 1;
    settings_.MatrixCopy = 1;
    settings_.Num_Copy_X = 3;
    settings_.lNum_Copy_Y = 2;
    settings_.Offset = round % 2;
    settings_.OffsetX_mm = 12;
    settings_.OffsetY_mm = 7;
    // The area reaches 5 points beyond the 0 to 200 range of the random coordinates on every side.
    Scene scene(b, FloatRect{205, -5, -5, 205});
    HDC fast = winstub::createRecordingDC(window_), literal = winstub::createRecordingDC(window_);
    PreviewView view;
    ASSERT_EQ(view.layout(fast, StepRect{0, 0, 321, 241}, &settings_), 1);
    view.drawPaths(fast, &settings_);
    drawPathsLiterally(literal, view, settings_);
    std::vector<std::string> drawn = picture(fast);
    // Requiring more than 20 operations keeps two empty drawings from passing as equal.
    EXPECT_GT(drawn.size(), 20u);
    EXPECT_EQ(drawn, picture(literal));
    winstub::destroyRecordingDC(fast);
    winstub::destroyRecordingDC(literal);
  }
}

// Replays recorded GDI operations with cairo on a white picture of the
// view's size, one pixel per view pixel, centred on the pixel as GDI draws.
cairo_surface_t* replay(const std::vector<winstub::GdiOperation>& operations, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_line_width(cr, 1);
  // Without antialiasing, every stroked pixel takes the pen's exact colour, which the colour count
  // in the test relies on.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  POINT current{0, 0};
  // GDI coordinates name pixels. Adding 0.5 strokes through their centres, so a one-pixel cairo
  // line covers exactly one pixel.
  auto at = [](const POINT& p) { return std::pair<double, double>{p.x + 0.5, p.y + 0.5}; };
  for (const winstub::GdiOperation& op : operations) {
    // COLORREF holds red in the low byte.
    cairo_set_source_rgb(cr, (op.color & 0xFF) / 255.0, ((op.color >> 8) & 0xFF) / 255.0,
                         ((op.color >> 16) & 0xFF) / 255.0);
    cairo_set_line_width(cr, op.penWidth);
    if (op.kind == winstub::GdiOperation::MoveTo) {
      current = op.points[0];
      continue;
    }
    auto [x, y] = at(current);
    cairo_move_to(cr, x, y);
    if (op.kind == winstub::GdiOperation::LineTo) {
      auto [tx, ty] = at(op.points[0]);
      cairo_line_to(cr, tx, ty);
      current = op.points[0];
    } else {
      // points[0] of a Bézier is the current point; each further group of three is control,
      // control and end.
      for (size_t k = 1; k + 2 < op.points.size(); k += 3) {
        auto [ax, ay] = at(op.points[k]);
        auto [bx, by] = at(op.points[k + 1]);
        auto [cx, cy] = at(op.points[k + 2]);
        cairo_curve_to(cr, ax, ay, bx, by, cx, cy);
      }
      current = op.points.back();
    }
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  // Flushed so the pixels can be read through cairo_image_surface_get_data.
  cairo_surface_flush(surface);
  return surface;
}

// The preview of a small case as the user sees it: black paper, the red
// bounds of each of six copies and the blue paths inside them. Everything
// drawn lies inside the view, and the picture shows all three colours;
// with ORVANTA_SNAPSHOT_DIR set it is kept there as preview.png.
TEST_F(PreviewDrawing, PictureOfSixCopiesStaysInsideTheView) {
  settings_.PaperSizeX_mm = 100;  // 1000 x 600 steps in 500 x 300 pixels
  settings_.PaperSizeY_mm = 60;
  settings_.MatrixCopy = 1;
  settings_.Num_Copy_X = 3;
  settings_.lNum_Copy_Y = 2;
  settings_.CopyOffset_X_mm = 5;
  settings_.CopyOffset_Y_mm = 5;
  settings_.CompletePreView = 1;
  settings_.CutFrame = 1;
  SetBuilder set = smallSet();
  // A circle of radius 12 points in the lower-left quarter of the artwork.
  const float k = 12 * 0.5523f;
  set.add("circle", 0,
          {curveSeg({30, 18}, {30, 18 + k}, {18 + k, 30}, {18, 30}),
           curveSeg({18, 30}, {18 - k, 30}, {6, 18 + k}, {6, 18}), curveSeg({6, 18}, {6, 18 - k}, {18 - k, 6}, {18, 6}), curveSeg({18, 6}, {18 + k, 6}, {30, 18 - k}, {30, 18})});
  Scene scene(set, kSmallArea);
  constexpr StepRect kPictureView{0, 0, 501, 301};
  PreviewView view;
  ASSERT_EQ(view.layout(dc_, kPictureView, &settings_), 1);
  ASSERT_EQ(view.copiesX * view.copiesY, 6);
  view.drawPaper(dc_, &settings_);
  view.drawArtBounds(dc_, &settings_);
  view.drawPaths(dc_, &settings_);
  const std::vector<winstub::GdiOperation> operations = winstub::recordedOperations(dc_);
  ASSERT_FALSE(operations.empty());
  // Every recorded point, whether paper, bounds or paths of all six copies, must fall inside the
  // 501 x 301 view.
  for (const winstub::GdiOperation& op : operations)
    for (const POINT& p : op.points) {
      EXPECT_GE(p.x, 0);
      EXPECT_LT(p.x, 501);
      EXPECT_GE(p.y, 0);
      EXPECT_LT(p.y, 301);
    }

  cairo_surface_t* surface = replay(operations, 501, 301);
  ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  int black = 0, red = 0, blue = 0;
  for (int y = 0; y < 301; ++y)
    for (int x = 0; x < 501; ++x) {
      uint32_t pixel = 0;
      // RGB24 keeps each pixel in 32 bits, with red in bits 16 to 23 and the top byte unused.
      // Hence the mask, and 0xFF0000 for red.
      std::memcpy(&pixel, data + y * stride + x * 4, 4);
      pixel &= 0xFFFFFF;
      black += pixel == 0x000000;
      red += pixel == 0xFF0000;
      blue += pixel == 0x0000FF;
    }
  EXPECT_GT(black, 0) << "paper";
  EXPECT_GT(red, 0) << "artwork bounds";
  EXPECT_GT(blue, 0) << "paths";
  if (const char* folder = std::getenv("ORVANTA_SNAPSHOT_DIR"); folder != nullptr && *folder != '\0') {
    const std::string path = std::string(folder) + "/preview.png";
    EXPECT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS) << path;
  }
  cairo_surface_destroy(surface);
}

// The dialog manager's drawer as far as the arrows use it.
struct Lines {
  // Static so that the plain function pointer held by the drawer suite can record into it.
  static inline std::vector<std::vector<int32_t>> drawn;
  static void draw(ADMDrawerRef, int32_t x1, int32_t y1, int32_t x2, int32_t y2) { drawn.push_back({x1, y1, x2, y2}); }
};

TEST_F(StreamTest, AxisArrowsAreDrawnWithTheDrawersLines) {
  ADMDrawerSuite drawer{};
  drawer.DrawLine = Lines::draw;
  sADMDrawer = &drawer;
  PreviewView view;
  Lines::drawn.clear();
  // Any non-null reference will do, because Lines::draw ignores it.
  view.drawYAxisArrow(reinterpret_cast<ADMDrawerRef>(uintptr_t{1}));
  EXPECT_EQ(Lines::drawn, (std::vector<std::vector<int32_t>>{
                              {6, 0, 6, 17}, {6, 0, 3, 3}, {6, 0, 9, 3}, {0, 6, 2, 8}, {4, 6, 2, 8}, {2, 11, 2, 8}}));
  Lines::drawn.clear();
  view.drawXAxisArrow(reinterpret_cast<ADMDrawerRef>(uintptr_t{1}));
  EXPECT_EQ(Lines::drawn, (std::vector<std::vector<int32_t>>{
                              {0, 3, 17, 3}, {14, 0, 17, 3}, {14, 6, 17, 3}, {6, 6, 10, 10}, {10, 6, 6, 10}}));
  // The global drawer is cleared so that no later test calls into this local suite after it goes
  // out of scope.
  sADMDrawer = nullptr;
}

}  // namespace
}  // namespace stream_test
