// gen_svg [--mixed] PATHS [SEED]: writes a generated SVG of PATHS paths to
// standard output, to try the host program on a big document; --mixed writes
// the drawing of open polylines and 8-gons the plot benchmarks use.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/gen_mixed.h"
#include "bench/gen_svg.h"

int main(int argc, char** argv) {
  const bool mixed = argc > 1 && std::strcmp(argv[1], "--mixed") == 0;
  if (mixed) {
    --argc;
    ++argv;
  }
  if (argc < 2 || std::atoi(argv[1]) < 0) {
    std::fprintf(stderr, "usage: gen_svg [--mixed] PATHS [SEED] > file.svg\n");
    return 2;
  }
  const int paths = std::atoi(argv[1]);
  const std::string svg = mixed ? (argc > 2 ? bench::mixedSvg(paths, static_cast<unsigned>(std::atoi(argv[2])))
                                            : bench::mixedSvg(paths))
                                : bench::generateSvg(paths, argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1);
  return std::fwrite(svg.data(), 1, svg.size(), stdout) == svg.size() ? 0 : 1;
}
