// Corner and intermediate marks. Lengths arrive in millimetres as single
// precision values and become points through the same factor as everywhere
// in the system; the counting of intermediate pairs is integer arithmetic in
// tenths of a millimetre, so a distance of 749.9 mm takes no 500 mm step.
#include "marks/mark_shapes.h"

#include "marks/mark_numbers.h"
#include "marks/marks_state.h"

namespace {

float toPoints(double mm) { return static_cast<float>(mm / kMmPerPoint); }

MarkPath twoPoints(float x1, float y1, float x2, float y2) {
  MarkPath path{};
  path.count = 2;
  path.points[0] = {x1, y1};
  path.points[1] = {x2, y2};
  return path;
}

}  // namespace

void cornerMarkPaths(const AIRealPoint placed[4], float arm, int32_t pattern, MarkPath marks[4]) {
  // Each corner with the directions that point away from the rectangle.
  struct Corner {
    MarkCorner corner;
    float outX, outY;
  };
  static const Corner kOrder[] = {
      {kLowerLeft, -1, -1}, {kLowerRight, 1, -1}, {kUpperLeft, -1, 1}, {kUpperRight, 1, 1}};
  const float sign = pattern == 1 ? 1.0f : -1.0f;
  for (int i = 0; i < 4; ++i) {
    const AIRealPoint c = placed[kOrder[i].corner];
    MarkPath& mark = marks[i];
    mark.count = 3;
    mark.points[0] = {c.x, c.y + sign * kOrder[i].outY * arm};
    mark.points[1] = c;
    mark.points[2] = {c.x + sign * kOrder[i].outX * arm, c.y};
  }
}

int32_t intermediatePairCount(float stepMM, float lengthMM, float distanceMM) {
  const int32_t stepTenths = truncToInt32(static_cast<double>(stepMM) * 10.0);
  const int32_t lengthTenths = truncToInt32(static_cast<double>(lengthMM) * 10.0);
  if (stepTenths <= 0) return 0;
  const int64_t keep = truncToInt32(static_cast<double>(stepTenths) * 1.5);
  int64_t remaining = truncToInt32(static_cast<double>(distanceMM) * 10.0);
  int32_t pairs = 0;
  while (remaining >= keep && remaining >= 2 * static_cast<int64_t>(lengthTenths)) {
    ++pairs;
    remaining -= stepTenths;
  }
  return pairs;
}

std::vector<MarkPath> intermediateMarkPaths(const AIRealPoint placed[4], float lengthMM, float stepMM,
                                            float distanceMM, int32_t feedDirection, int32_t pattern) {
  const float l = toPoints(lengthMM);
  const float arm = pattern == 1 ? l : -l;  // outwards for pattern 1
  const float left = placed[kLowerLeft].x;
  const float bottom = placed[kLowerLeft].y;
  const float right = placed[kUpperRight].x;
  const float top = placed[kUpperRight].y;
  const int32_t pairs = intermediatePairCount(stepMM, lengthMM, distanceMM);
  std::vector<MarkPath> paths;
  paths.reserve(static_cast<size_t>(pairs) * 4);
  for (int32_t k = 1; k <= pairs; ++k) {
    const float d = toPoints(static_cast<double>(k) * stepMM);
    if (feedDirection == 0) {
      const float y = bottom + d;
      paths.push_back(twoPoints(right, y - l, right, y + l));
      paths.push_back(twoPoints(right, y, right + arm, y));
      paths.push_back(twoPoints(left, y - l, left, y + l));
      paths.push_back(twoPoints(left, y, left - arm, y));
    } else {
      const float x = left + d;
      paths.push_back(twoPoints(x - l, top, x + l, top));
      paths.push_back(twoPoints(x, top, x, top + arm));
      paths.push_back(twoPoints(x - l, bottom, x + l, bottom));
      paths.push_back(twoPoints(x, bottom, x, bottom - arm));
    }
  }
  return paths;
}
