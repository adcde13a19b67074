// Large SVG documents for benchmarks: n closed paths of curves and lines
// spread over three Inkscape layers, each path about 200 bytes, so 100k
// paths make a file of about 20 MB. The same n and seed give the same text.
#pragma once

#include <string>

namespace bench {

std::string generateSvg(int paths, unsigned seed = 1);

}  // namespace bench
