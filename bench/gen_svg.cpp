// Generator of large SVG documents for the reader's benchmarks.
#include "bench/gen_svg.h"

#include <cstdio>
#include <random>

namespace bench {

std::string generateSvg(int paths, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> pos(0, 2000), step(-40, 40);
  std::string out;
  // About 220 bytes per path plus room for the header and layer tags, so the appends below seldom
  // reallocate.
  out.reserve(static_cast<std::size_t>(paths) * 220 + 1024);
  out += R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" )"
         R"(width="2000mm" height="2000mm" viewBox="0 0 2000 2000">
)";
  char buf[256];
  const int layers = 3;
  for (int l = 0; l < layers; ++l) {
    std::snprintf(buf, sizeof buf, R"(<g inkscape:groupmode="layer" inkscape:label="Layer %d" id="layer%d">)" "\n", l + 1,
                  l + 1);
    out += buf;
    // Path i goes to layer i % 3, so layer 1 holds p0, p3, p6 and so on; with fewer than three
    // paths the later layers are empty groups.
    for (int i = l; i < paths; i += layers) {
      double x = pos(rng), y = pos(rng);
      // Start absolute anywhere in 0..2000, then three relative cubic segments and a line, each
      // offset within ±40, closed by z.
      int n = std::snprintf(buf, sizeof buf, R"(<path id="p%d" d="M %.3f %.3f)", i, x, y);
      // n is the length snprintf wrote, so only that many bytes are appended.
      out.append(buf, static_cast<std::size_t>(n));
      for (int s = 0; s < 3; ++s) {
        n = std::snprintf(buf, sizeof buf, " c %.2f %.2f %.2f %.2f %.2f %.2f", step(rng), step(rng), step(rng),
                          step(rng), step(rng), step(rng));
        out.append(buf, static_cast<std::size_t>(n));
      }
      n = std::snprintf(buf, sizeof buf, R"( l %.2f %.2f z" fill="none" stroke="#ec008c" stroke-width="0.5"/>)" "\n",
                        step(rng), step(rng));
      out.append(buf, static_cast<std::size_t>(n));
    }
    out += "</g>\n";
  }
  out += "</svg>\n";
  return out;
}

}  // namespace bench
