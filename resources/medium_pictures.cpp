// The medium pictures are drawn once, on first use, from a few parts: the
// plotter (a flatbed seen from above, or a friction-feed plotter seen from
// the front with the medium coming out towards the viewer), the medium, and
// on it either a letter "A" turned as the plot turns the artwork or a sheet
// with four corner registration marks round a small "A". Shapes that turn are
// given about their own centre and turned by whole quarter turns on integer
// pixels, so every turned picture is exact. Colours come from the classic
// 16-colour palette.
#include "resources/medium_pictures.h"

#include <array>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "resources/medium_picture_ids.h"
#include "resources/picture_drawing.h"

namespace {

using picture_drawing::Box;
using picture_drawing::Drawing;

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kNavy = 0x000080;
constexpr uint32_t kTeal = 0x008080;
constexpr uint32_t kSilver = 0xC0C0C0;
constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kLime = 0x00FF00;
constexpr uint32_t kWhite = 0xFFFFFF;

constexpr int32_t kSide = kMediumPictureSide;

// The letter "A", 40 x 48 pixels about its centre, y down: the outline
// (legs, apex and the crossbar's underside) and the counter above the bar.
constexpr int32_t kLetterOutline[] = {-20, 24, -5, -24, 5, -24, 20, 24, 11, 24, 7, 12, -7, 12, -11, 24};
constexpr int32_t kLetterCounter[] = {0, -10, 4, 4, -4, 4};

// The landscape sheet of a job with registration marks, about its centre:
// the sheet, the frame the four marks stand on and the marks' arm length.
constexpr Box kMarkedSheet = {-48, -35, 48, 35};
constexpr Box kMarkFrame = {-36, -23, 36, 23};
constexpr int32_t kMarkArm = 11;
constexpr int32_t kMarkWidth = 3;

// Shapes given about a centre and turned there by whole quarter turns.
//
// The plot's Rotate 1 maps an artwork point (x, y) to (h - y, x) in plotter
// steps, y up, and the preview shows y up: the artwork turns a quarter turn
// counter-clockwise on screen. The letter turns the same way here, which in
// these y-down pixels takes (x, y) to (y, -x) per quarter turn; Rotate 2 and
// 3 are two and three such turns.
class Turned {
 public:
  Turned(Drawing& d, int32_t cx, int32_t cy, int32_t quarterTurns)
      : d_(d), cx_(cx), cy_(cy), turns_(quarterTurns & 3) {}

  // Points are x, y pairs; `halves` resizes them to halves / 2 (2: as given)
  // before they turn.
  void add(int32_t kind, uint32_t color, int32_t lineWidth, const std::vector<int32_t>& points,
           int32_t halves = 2) const {
    std::vector<int32_t> placed;
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
      int32_t x = static_cast<int32_t>(std::lround(points[i] * halves / 2.0));
      int32_t y = static_cast<int32_t>(std::lround(points[i + 1] * halves / 2.0));
      for (int32_t k = 0; k < turns_; ++k) {
        const int32_t wasX = x;
        x = y;
        y = -wasX;
      }
      placed.push_back(cx_ + x);
      placed.push_back(cy_ + y);
    }
    d_.add(kind, color, lineWidth, std::move(placed));
  }

 private:
  Drawing& d_;
  int32_t cx_, cy_;
  int32_t turns_;
};

// The letter on a medium whose colour fills its counter; halves / 2 its size.
void letter(const Turned& t, uint32_t color, uint32_t medium, int32_t halves) {
  t.add(kShapeFillPolygon, color, 1, {std::begin(kLetterOutline), std::end(kLetterOutline)}, halves);
  t.add(kShapeFillPolygon, medium, 1, {std::begin(kLetterCounter), std::end(kLetterCounter)}, halves);
}

// The marked sheet: an L at each corner of the frame, its arms along the
// frame's sides, round a small letter that shows which way the sheet lies.
void markedSheet(const Turned& t) {
  const Box& s = kMarkedSheet;
  t.add(kShapeFillRect, kWhite, 1, {s.left, s.top, s.right, s.bottom});
  t.add(kShapeRect, kBlack, 1, {s.left, s.top, s.right, s.bottom});
  const Box& f = kMarkFrame;
  for (const auto& [x, y, inX, inY] : {std::array<int32_t, 4>{f.left, f.top, 1, 1}, {f.right, f.top, -1, 1},
                                       {f.left, f.bottom, 1, -1}, {f.right, f.bottom, -1, -1}}) {
    t.add(kShapeLine, kBlack, kMarkWidth, {x, y, x + inX * kMarkArm, y});
    t.add(kShapeLine, kBlack, kMarkWidth, {x, y, x, y + inY * kMarkArm});
  }
  letter(t, kNavy, kWhite, 1);
}

// What the medium carries: the letter turned `column` quarter turns, or for
// the two marks columns the marked sheet as loaded.
void content(Drawing& d, int32_t cx, int32_t cy, int32_t column) {
  if (column < kMediumMarksColumn) {
    letter(Turned(d, cx, cy, column), kNavy, kWhite, 2);
  } else {
    markedSheet(Turned(d, cx, cy, column - kMediumMarksColumn));
  }
}

void background(Drawing& d) {
  d.add(kShapeFillRect, kWhite, 1, {0, 0, kSide, kSide});
  d.add(kShapeRect, kGrey, 1, {0, 0, kSide - 1, kSide - 1});
}

void box(Drawing& d, uint32_t fill, const Box& b) {
  d.add(kShapeFillRect, fill, 1, {b.left, b.top, b.right, b.bottom});
  d.add(kShapeRect, kBlack, 1, {b.left, b.top, b.right, b.bottom});
}

// The tool carriage with the blade's tip.
void toolHead(Drawing& d, int32_t left, int32_t top) {
  box(d, kNavy, {left, top, left + 18, top + 20});
  d.add(kShapeFillEllipse, kRed, 1, {left + 5, top + 12, left + 13, top + 20});
}

// A flatbed from above: the table, the cutting mat, the carriage rail along
// the top with the tool head parked on it, and the medium laid on the mat.
Drawing flatbed(int32_t id, int32_t column) {
  Drawing d(id, kSide);
  background(d);
  box(d, kSilver, {8, 22, 135, 136});
  box(d, kTeal, {14, 28, 129, 130});
  constexpr int32_t cx = 71, cy = 79;
  if (column < kMediumMarksColumn) box(d, kWhite, {cx - 48, cy - 35, cx + 48, cy + 35});
  content(d, cx, cy, column);
  box(d, kGrey, {4, 9, 139, 19});
  toolHead(d, 30, 4);
  return d;
}

// A friction-feed plotter from the front: the body across the top with its
// end covers and the tool head, the medium coming out from under it towards
// the viewer, and a pinch roller holding each of the medium's edges.
Drawing frictionFeed(int32_t id, int32_t column) {
  Drawing d(id, kSide);
  background(d);
  constexpr int32_t cx = 71;
  constexpr int32_t mediumTop = 34;  // under the body
  int32_t left = cx - 44, right = cx + 44;
  if (column < kMediumMarksColumn) {
    // A roll: it runs on past the picture, so only its sides are drawn.
    d.add(kShapeFillRect, kWhite, 1, {left, mediumTop, right, kSide - 1});
    d.line(kBlack, 1, left, mediumTop, left, kSide - 1);
    d.line(kBlack, 1, right, mediumTop, right, kSide - 1);
    content(d, cx, 88, column);
  } else {
    const bool across = column != kMediumMarksColumn;  // loaded a quarter turn round: the short side feeds
    const Box& s = kMarkedSheet;
    const int32_t halfWidth = across ? s.bottom : s.right;
    const int32_t halfHeight = across ? s.right : s.bottom;
    left = cx - halfWidth;
    right = cx + halfWidth;
    content(d, cx, mediumTop + halfHeight, column);
  }
  box(d, kSilver, {6, 12, 137, 40});
  d.line(kGrey, 1, 16, 34, 127, 34);
  box(d, kGrey, {2, 8, 16, 44});
  box(d, kGrey, {127, 8, 141, 44});
  d.add(kShapeFillRect, kLime, 1, {131, 14, 137, 19});
  toolHead(d, 62, 14);
  box(d, kBlack, {left - 3, 36, left + 7, 46});
  box(d, kBlack, {right - 7, 36, right + 3, 46});
  return d;
}

const picture_drawing::PictureSet& pictures() {
  static const picture_drawing::PictureSet made = [] {
    picture_drawing::PictureSet p;
    for (int32_t column = 0; column < 6; ++column) p.drawings.push_back(flatbed(kMediumPictures[0][column], column));
    for (int32_t column = 0; column < 6; ++column)
      p.drawings.push_back(frictionFeed(kMediumPictures[1][column], column));
    p.finish();
    return p;
  }();
  return made;
}

}  // namespace

const PictureResource* mediumPictures(int32_t* count) {
  return pictures().resources(count);
}
