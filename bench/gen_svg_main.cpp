// gen_svg PATHS [SEED]: writes a generated SVG of PATHS paths to standard
// output, to try the host program on a big document.
#include <cstdio>
#include <cstdlib>

#include "bench/gen_svg.h"

int main(int argc, char** argv) {
  if (argc < 2 || std::atoi(argv[1]) < 0) {
    std::fprintf(stderr, "usage: gen_svg PATHS [SEED] > file.svg\n");
    return 2;
  }
  const std::string svg = bench::generateSvg(std::atoi(argv[1]), argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1);
  return std::fwrite(svg.data(), 1, svg.size(), stdout) == svg.size() ? 0 : 1;
}
