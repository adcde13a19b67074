// The "Registration Marks" dialog (340 x 235 dialog units) and its pictures.
// The pictures are drawings made once, on first use: a sample artwork with
// its reference frame and the four corner marks of each shape, and, for the
// intermediate marks, the same with pairs of marks along the edges the media
// feed runs along and the interval "a" between them.
#include "resources/marks_dialog.h"

#include <cstddef>
#include <vector>

#include "resources/dialogs_common.h"
#include "resources/marks_dialog_ids.h"
#include "resources/picture_drawing.h"

namespace {

using picture_drawing::Box;
using picture_drawing::Drawing;

// Every static label and unnamed frame takes this one value, so several items share it and none of
// them can be told apart by number.
constexpr int32_t kLabel = -1;  // items the code never asks for

// Rows read as number, kind, position and size in dialog units, text, item flags and style, with
// the last two fields zero throughout. The left frame holds the shape and size settings. The right
// frame, from 185 to 333 across, holds the intermediate marks. The dummy button stands at 252
// down, below the dialog's 235-unit height, and is also flagged hidden.
const DialogItemResource kMarksItems[] = {
    {kLabel, kADMFrame, 7, 7, 164, 83, "Shape", 0, kADMEtchedFrameStyle, 0, 0},
    {kIdcPattern1, kADMRadioButton, 27, 16, 59, 8, "Pattern 1", 0, 0, 0, 0},
    {kIdcPattern2, kADMRadioButton, 99, 16, 59, 8, "Pattern 2", 0, 0, 0, 0},
    {kIdcPattern1Picture, kADMPicture, 21, 25, 60, 60, nullptr, 0, 0, 0, 0},
    {kIdcPattern2Picture, kADMPicture, 92, 25, 60, 60, nullptr, 0, 0, 0, 0},
    {kLabel, kADMStaticText, 44, 104, 31, 12, "Length:", kItemAlignRight, 0, 0, 0},
    {kIdcLengthEdit, kADMTextEdit, 79, 101, 39, 13, nullptr, 0, 0, 0, 0},
    {kIdcLengthUnit, kADMStaticText, 120, 104, 21, 9, "mm", 0, 0, 0, 0},
    {kLabel, kADMStaticText, 38, 125, 38, 12, "Thickness:", kItemAlignRight, 0, 0, 0},
    {kIdcThicknessEdit, kADMTextEdit, 79, 123, 39, 13, nullptr, 0, 0, 0, 0},
    {kIdcThicknessUnit, kADMStaticText, 120, 126, 21, 9, "mm", 0, 0, 0, 0},
    {kIdcAlignOrigin, kADMCheckBox, 7, 147, 176, 12, "Align Document Origin with Registration Marks", 0, 0, 0, 0},
    {kIdcIncrements, kADMCheckBox, 7, 164, 150, 12, "Create in 5-mm Increments", 0, 0, 0, 0},
    {kLabel, kADMStaticText, 10, 187, 158, 10, "Distance between Standard Points", 0, 0, 0, 0},
    {kIdcDistanceDisplay, kADMTextEdit, 7, 198, 164, 30, nullptr, kItemMultiLine | kItemReadOnly, 0, 0, 0},
    {kLabel, kADMFrame, 185, 7, 148, 189, nullptr, 0, kADMEtchedFrameStyle, 0, 0},
    {kIdcIntermediate, kADMCheckBox, 192, 7, 122, 11, "Intermediate Registration Marks", 0, 0, 0, 0},
    {kIdcFeedGroup, kADMFrame, 191, 24, 134, 28, "Media Feed Direction", 0, kADMEtchedFrameStyle, 0, 0},
    {kIdcFeedVertical, kADMRadioButton, 205, 36, 51, 10, "Vertical", kItemGroupStart, 0, 0, 0},
    {kIdcFeedHorizontal, kADMRadioButton, 266, 36, 56, 11, "Horizontal", 0, 0, 0, 0},
    {kIdcIntermediatePicture, kADMPicture, 211, 58, 96, 96, nullptr, 0, 0, 0, 0},
    {kIdcStepLabel, kADMStaticText, 191, 160, 43, 9, "Step", 0, 0, 0, 0},
    {kIdcStepName, kADMStaticText, 197, 173, 8, 9, "a:", 0, 0, 0, 0},
    {kIdcStepEdit, kADMTextEdit, 210, 170, 35, 12, nullptr, 0, 0, 0, 0},
    {kIdcStepUnit, kADMStaticText, 249, 174, 20, 8, "mm", 0, 0, 0, 0},
    {kIdcStepSuffix, kADMStaticText, 275, 174, 34, 8, "interval", 0, 0, 0, 0},
    {kIdcMarksCreate, kADMPushButton, 207, 212, 55, 15, "Create", kItemDefault, 0, 0, 0},
    {kIdcMarksCancel, kADMPushButton, 277, 212, 55, 15, "Cancel", kItemDefault, 0, 0, 0},
    {kIdcMarksDummy, kADMPushButton, 246, 252, 28, 13, "dummy", kItemDefault | kItemHidden, 0, 0, 0},
};

// Gives the element count of any array as the int32_t the dialog record takes, at compile time, so
// the count follows the table when rows are added.
template <class T, size_t N>
constexpr int32_t countOf(const T (&)[N]) {
  return static_cast<int32_t>(N);
}

// ---- Pictures (pixels, y down) ---------------------------------------------------

constexpr uint32_t kInk = 0x000000;
// Colours are packed as 0xRRGGBB: a grey for the reference frame, three artwork colours and a blue
// for the interval measure.
constexpr uint32_t kFrame = 0xA0A0A0;
constexpr uint32_t kArtFill = 0xF6B26B;
constexpr uint32_t kArtLeaf = 0x6AA84F;
constexpr uint32_t kArtLine = 0x7F4A12;
constexpr uint32_t kMeasure = 0x1E5AC8;
// Marks are three pixels wide, against one pixel for the frame, the artwork and the measure, so
// they stand out in the small pictures.
constexpr int32_t kMarkWidth = 3;

// A sample artwork inside the reference frame: a round label with a leaf.
void artwork(Drawing& d, const Box& frame) {
  d.add(kShapeRect, kFrame, 1, {frame.left, frame.top, frame.right, frame.bottom});
  // The oval sits a sixth of the frame's width inside it. For the 20 to 68 shape frame, inset 8
  // gives an oval from 28 to 60; for the 28 to 112 feed frame, inset 14 gives 42 to 98.
  const int32_t inset = (frame.right - frame.left) / 6;
  std::vector<int32_t> oval = {frame.left + inset, frame.top + inset, frame.right - inset, frame.bottom - inset};
  d.add(kShapeFillEllipse, kArtFill, 1, oval);
  // The outline is added after the fill, over the same box, so the label gets a dark edge.
  d.add(kShapeEllipse, kArtLine, 1, oval);
  const int32_t cx = (frame.left + frame.right) / 2;
  const int32_t cy = (frame.top + frame.bottom) / 2;
  const int32_t r = inset;
  // The leaf is a diamond given as x, y pairs, its corners inset pixels above, right of, below and
  // left of the frame's centre; in the shape frame, centre 44 and r 8 put them at 36 and 52.
  d.add(kShapeFillPolygon, kArtLeaf, 1, {cx, cy - r, cx + r, cy, cx, cy + r, cx - r, cy});
}

// Pattern 1 turns each arm away from the frame, pattern 2 along its sides.
void cornerMarks(Drawing& d, const Box& frame, int32_t arm, int pattern) {
  // Holds a corner's point and the signs, +1 or -1 per axis, that lead away from the frame's
  // inside; with y down, the bottom corners have outY = +1.
  struct Corner {
    int32_t x, y, outX, outY;
  };
  const Corner corners[] = {
      {frame.left, frame.bottom, -1, 1},
      {frame.right, frame.bottom, 1, 1},
      {frame.left, frame.top, -1, -1},
      {frame.right, frame.top, 1, -1},
  };
  // The sign flips both arms: +1 runs them outward and -1 back along the frame's sides. For the
  // bottom-left corner (20, 68) with arm 12, pattern 1 draws to (20, 80) and (8, 68), and pattern
  // 2 draws to (20, 56) and (32, 68).
  const int32_t sign = pattern == 1 ? 1 : -1;
  for (const Corner& c : corners) {
    d.line(kInk, kMarkWidth, c.x, c.y, c.x, c.y + sign * c.outY * arm);
    d.line(kInk, kMarkWidth, c.x, c.y, c.x + sign * c.outX * arm, c.y);
  }
}

// Pairs of marks at whole steps from the left or bottom edge, each a bar
// across the edge and an arm, with the first interval measured as "a".
void intermediateMarks(Drawing& d, const Box& frame, int32_t arm, int pattern, bool horizontal) {
  // Pixels between successive pairs of marks, and also the length the "a" measure shows.
  constexpr int32_t kStep = 28;
  const int32_t sign = pattern == 1 ? 1 : -1;
  const int32_t extent = horizontal ? frame.right - frame.left : frame.bottom - frame.top;
  // A mark is placed only while at least half a step remains to the far edge, which keeps it clear
  // of the corner marks there. For the 84-pixel feed frame, at 28 leaves 56, at 56 leaves 28, and
  // at 84 leaves 0 and stops, so there are two positions, each marked on both opposite edges.
  for (int32_t at = kStep; extent - at >= kStep / 2; at += kStep) {
    if (horizontal) {
      const int32_t x = frame.left + at;
      // Each mark is a bar twice the arm long, centred across the edge, then an arm from its
      // middle. The arm goes up, away from the frame, for pattern 1 and down into it for pattern
      // 2.
      d.line(kInk, kMarkWidth, x - arm, frame.top, x + arm, frame.top);
      d.line(kInk, kMarkWidth, x, frame.top, x, frame.top - sign * arm);
      d.line(kInk, kMarkWidth, x - arm, frame.bottom, x + arm, frame.bottom);
      d.line(kInk, kMarkWidth, x, frame.bottom, x, frame.bottom + sign * arm);
    } else {
      // Vertical positions count up from the bottom edge: for the feed frame, y 84 and then 56.
      const int32_t y = frame.bottom - at;
      d.line(kInk, kMarkWidth, frame.right, y - arm, frame.right, y + arm);
      d.line(kInk, kMarkWidth, frame.right, y, frame.right + sign * arm, y);
      d.line(kInk, kMarkWidth, frame.left, y - arm, frame.left, y + arm);
      d.line(kInk, kMarkWidth, frame.left, y, frame.left - sign * arm, y);
    }
  }
  if (horizontal) {
    // The measure spans the first step from the left edge, drawn inside the frame just beyond the
    // top marks' reach: 28 + 7 + 8 = 43, from x 28 to 56, with three-pixel ticks at both ends.
    const int32_t y = frame.top + arm + 8;
    d.line(kMeasure, 1, frame.left, y, frame.left + kStep, y);
    d.line(kMeasure, 1, frame.left, y - 3, frame.left, y + 3);
    d.line(kMeasure, 1, frame.left + kStep, y - 3, frame.left + kStep, y + 3);
    const int32_t mid = frame.left + kStep / 2;
    // The "a" stands in a 14 x 14 box centred over the measure: mid 42 and y 43 give the box 35,
    // 28 to 49, 42.
    d.add(kShapeText, kMeasure, 1, {mid - 7, y - 15, mid + 7, y - 1}, "a");
  } else {
    // The vertical measure stands at x 43 and runs from the bottom edge 112 up to 84; its "a" box,
    // 45 to 59 across and 91 to 105 down, sits to its right.
    const int32_t x = frame.left + arm + 8;
    d.line(kMeasure, 1, x, frame.bottom, x, frame.bottom - kStep);
    d.line(kMeasure, 1, x - 3, frame.bottom, x + 3, frame.bottom);
    d.line(kMeasure, 1, x - 3, frame.bottom - kStep, x + 3, frame.bottom - kStep);
    const int32_t mid = frame.bottom - kStep / 2;
    d.add(kShapeText, kMeasure, 1, {x + 2, mid - 7, x + 16, mid + 7}, "a");
  }
}

// Builds the seven pictures on the first call and keeps them in a function-local static, which the
// language initialises once, even across threads; later calls return the same set.
const picture_drawing::PictureSet& pictures() {
  static const picture_drawing::PictureSet made = [] {
    picture_drawing::PictureSet p;
    // The shape pictures fit their 90 x 97 pixel items; the intermediate
    // picture its 144 x 156.
    const Box shapeFrame = {20, 20, 68, 68};
    // The 28 to 112 feed frame is centred in the 140-pixel picture with 28 pixels on each side,
    // room for the 12-pixel corner arms and the 7-pixel intermediate arms.
    const Box feedFrame = {28, 28, 112, 112};
    for (int pattern : {1, 2}) {
      // Each shape picture is an 88-pixel square with the 20 to 68 frame centred in it, which
      // leaves 20 pixels for the 12-pixel pattern 1 arms.
      Drawing d(pattern == 1 ? kPicPattern1 : kPicPattern2, 88);
      artwork(d, shapeFrame);
      cornerMarks(d, shapeFrame, 12, pattern);
      p.drawings.push_back(std::move(d));
    }
    // The picture for intermediate marks turned off holds no shapes, only its 140-pixel size.
    p.drawings.emplace_back(kPicIntermediateOff, 140);
    const struct {
      int32_t id;
      int pattern;
      bool horizontal;
    } feeds[] = {
        {kPicPattern1Horizontal, 1, true},
        {kPicPattern1Vertical, 1, false},
        {kPicPattern2Horizontal, 2, true},
        {kPicPattern2Vertical, 2, false},
    };
    for (const auto& f : feeds) {
      Drawing d(f.id, 140);
      artwork(d, feedFrame);
      cornerMarks(d, feedFrame, 12, f.pattern);
      // Intermediate marks use a 7-pixel arm, shorter than the corners' 12, so their bars are 14
      // pixels long.
      intermediateMarks(d, feedFrame, 7, f.pattern, f.horizontal);
      p.drawings.push_back(std::move(d));
    }
    // finish() is called only after all seven drawings are pushed, and the set is then read only
    // through resources().
    p.finish();
    return p;
  }();
  return made;
}

}  // namespace

// Copies the common dialogs into a static vector once and appends the marks dialog. Each call
// writes the total through count, which must not be null. The returned pointer stays valid because
// the vector is never changed after it is built.
const DialogResource* marksPluginDialogs(int32_t* count) {
  static const std::vector<DialogResource> dialogs = [] {
    std::vector<DialogResource> all(kCommonDialogs, kCommonDialogs + kCommonDialogCount);
    all.push_back({kDlgCreateMarks, kAdmCreateMarks, "Registration Marks", 340, 235, kMarksItems,
                   countOf(kMarksItems)});
    return all;
  }();
  *count = static_cast<int32_t>(dialogs.size());
  return dialogs.data();
}

// Draws the pictures on the first call; count is passed on to the set's resources().
const PictureResource* marksPluginPictures(int32_t* count) {
  return pictures().resources(count);
}
