// The drawing a sign maker's or a laser-cut pattern export leaves: half open
// polylines of 2 to 6 points, half small closed 8-gons, scattered over a
// 1000 mm square, from a fixed seed so the same count gives the same drawing.
// Open pieces are where the ordering has work (joining, bridging gaps of up to
// 30 points); closed shapes fall inside the long chains the bridging makes.
// Sizes: 1k to 300k paths (the largest about 40 MB of SVG).
#pragma once

#include <string>
#include <vector>

namespace bench {

struct MixedPath {
  std::vector<double> xy;  // mm, x then y per point, y growing downwards as in SVG
  bool closed;             // an 8-gon: the last point is the first again
};

std::vector<MixedPath> generateMixedPaths(int paths, unsigned seed = 16);

// The same drawing as an SVG document of one layer, 1000 x 1000 mm, stroked.
std::string mixedSvg(int paths, unsigned seed = 16);

}  // namespace bench
