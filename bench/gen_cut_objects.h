// Generated cut objects for the engine's benchmarks: rectangles, circles and
// zigzags of 5 to 40 points scattered over a square of the given extent, from
// a fixed seed so that every run measures the same work; and the mixed
// drawing of bench/gen_mixed.h (open polylines and 8-gons) as cut objects.
#pragma once

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "bench/gen_mixed.h"
#include "core/memory.h"
#include "engine/bezier.h"
#include "engine/cut_objects.h"

inline BzSegment benchLine(BzPoint a, BzPoint b) { return BzSegment{a, a, b, b}; }

inline std::vector<std::vector<BzSegment>> generateObjects(int count, float extent) {
  std::mt19937 random(4242);
  std::uniform_real_distribution<float> at(0.0f, extent), size(5.0f, 40.0f);
  std::vector<std::vector<BzSegment>> objects;
  const float k = 0.5522847f;  // a quarter circle's handle length over its radius
  for (int i = 0; i < count; ++i) {
    float x = at(random), y = at(random), w = size(random), h = size(random);
    switch (i % 3) {
      case 0:
        objects.push_back({benchLine({x, y}, {x + w, y}), benchLine({x + w, y}, {x + w, y + h}),
                           benchLine({x + w, y + h}, {x, y + h}), benchLine({x, y + h}, {x, y})});
        break;
      case 1: {
        float r = w / 2;
        objects.push_back({{{x + r, y}, {x + r, y + k * r}, {x + k * r, y + r}, {x, y + r}},
                           {{x, y + r}, {x - k * r, y + r}, {x - r, y + k * r}, {x - r, y}},
                           {{x - r, y}, {x - r, y - k * r}, {x - k * r, y - r}, {x, y - r}},
                           {{x, y - r}, {x + k * r, y - r}, {x + r, y - k * r}, {x + r, y}}});
        break;
      }
      default: {
        std::vector<BzSegment> zigzag;
        for (int j = 0; j < 8; ++j)
          zigzag.push_back(benchLine({x + w * static_cast<float>(j), y + (j % 2 ? h : 0)},
                                     {x + w * static_cast<float>(j + 1), y + (j % 2 ? 0 : h)}));
        objects.push_back(zigzag);
      }
    }
  }
  return objects;
}

// Gives the object its own copy of the segments and their bounds.
inline void fillBenchObject(CutObject& object, const std::vector<BzSegment>& segments) {
  object.segmentCount = static_cast<int32_t>(segments.size());
  object.segments = newHandle(sizeof(BzSegment) * segments.size());
  std::memcpy(lockHandle(object.segments), segments.data(), sizeof(BzSegment) * segments.size());
  unlockHandle(object.segments);
  FloatRect box{};
  for (size_t j = 0; j < segments.size(); ++j) {
    FloatRect part{};
    getBzBounds(&segments[j], &part);
    box = j == 0 ? part
                 : FloatRect{std::max(box.top, part.top), std::min(box.left, part.left),
                             std::min(box.bottom, part.bottom), std::max(box.right, part.right)};
  }
  object.left = box.left;
  object.top = box.top;
  object.right = box.right;
  object.bottom = box.bottom;
}

// The mixed drawing of bench/gen_mixed.h as cut objects in points, y up.
inline std::vector<std::vector<BzSegment>> mixedObjects(const std::vector<bench::MixedPath>& paths) {
  const double kPointsPerMm = 72 / 25.4;
  std::vector<std::vector<BzSegment>> objects;
  objects.reserve(paths.size());
  for (const bench::MixedPath& path : paths) {
    std::vector<BzSegment> segments;
    auto at = [&](size_t k) {
      return BzPoint{static_cast<float>(path.xy[k] * kPointsPerMm),
                     static_cast<float>((1000 - path.xy[k + 1]) * kPointsPerMm)};
    };
    for (size_t k = 2; k < path.xy.size(); k += 2) segments.push_back(benchLine(at(k - 2), at(k)));
    objects.push_back(std::move(segments));
  }
  return objects;
}
