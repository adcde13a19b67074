// CSS colours as SVG files carry them: #rgb, #rrggbb (and the forms with
// alpha, whose alpha is ignored), rgb()/rgba() in numbers or percentages,
// hsl()/hsla(), and the 148 CSS colour names, any letter case. Writing
// gives #rrggbb.
#pragma once

#include <string>
#include <string_view>

#include "hostapp/document/paint.h"

namespace doc {

// Answers 0, *out unchanged, for anything else ("none", "transparent",
// "currentColor" and url() are paints, not colours: the caller handles them).
bool parseColor(std::string_view text, Rgb* out);

// "#rrggbb", each channel rounded to the nearest of 256 steps.
std::string hexColor(const Rgb& c);
// Whether hexColor(c) reads back as exactly c.
bool hexIsExact(const Rgb& c);

}  // namespace doc
