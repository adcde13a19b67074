// Generator of the mixed drawing of open polylines and small 8-gons.
#include "bench/gen_mixed.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace bench {

// Odd indices give 8-gons and even ones open polylines, so half the paths are closed (one fewer
// when paths is odd); draws always come in the same order, so one seed always yields the same
// drawing.
std::vector<MixedPath> generateMixedPaths(int paths, unsigned seed) {
  std::mt19937 rng(seed);
  // A polyline drifts at most 5 steps of 15 mm from its start: it stays in the square.
  std::uniform_real_distribution<double> at(0, 1000), inner(75, 925), step(-15, 15), radius(1, 5), angle(0, 2 * M_PI);
  std::uniform_int_distribution<int> points(2, 6);
  std::vector<MixedPath> out;
  out.reserve(static_cast<size_t>(paths));
  for (int i = 0; i < paths; ++i) {
    MixedPath path{{}, i % 2 == 1};
    double x = path.closed ? at(rng) : inner(rng), y = path.closed ? at(rng) : inner(rng);
    if (path.closed) {
      // turn rotates the whole 8-gon; its vertices then follow at 45-degree steps around the
      // centre.
      double r = radius(rng), turn = angle(rng);
      for (int k = 0; k < 8; ++k) {
        path.xy.push_back(x + r * std::cos(turn + k * M_PI / 4));
        path.xy.push_back(y + r * std::sin(turn + k * M_PI / 4));
      }
      // Repeating the first vertex ends the ring explicitly: 9 points, 18 values.
      path.xy.push_back(path.xy[0]);
      path.xy.push_back(path.xy[1]);
    } else {
      // n points make n-1 segments (1 to 5); the step drawn after the last point is never used.
      int n = points(rng);
      for (int k = 0; k < n; ++k) {
        path.xy.push_back(x);
        path.xy.push_back(y);
        x += step(rng);
        y += step(rng);
      }
    }
    out.push_back(std::move(path));
  }
  return out;
}

std::string mixedSvg(int paths, unsigned seed) {
  std::string out;
  out.reserve(static_cast<size_t>(paths) * 130 + 512);
  out += R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" )"
         R"(width="1000mm" height="1000mm" viewBox="0 0 1000 1000">
<g inkscape:groupmode="layer" inkscape:label="Cut" id="cut">
)";
  char buf[64];
  for (const MixedPath& path : generateMixedPaths(paths, seed)) {
    out += R"(<path fill="none" stroke="#000000" stroke-width="0.2" d="M)";
    // Leaves out the repeated vertex, so 18 values print 8 points and the z closes the ring.
    size_t shown = path.closed ? path.xy.size() - 2 : path.xy.size();  // an 8-gon closes with z
    for (size_t k = 0; k < shown; k += 2) {
      // n is the length written, so append copies exactly the formatted pair.
      int n = std::snprintf(buf, sizeof buf, " %.2f %.2f", path.xy[k], path.xy[k + 1]);
      out.append(buf, static_cast<size_t>(n));
    }
    out += path.closed ? " z\"/>\n" : "\"/>\n";
  }
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace bench
