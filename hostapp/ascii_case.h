// Names the host program compares without regard to case (dialog items,
// typed answers, settings sections, SVG keywords and selectors): ASCII
// letters only, whatever the locale, so UTF-8 bytes of other letters are
// compared as they are.
#pragma once

#include <string>
#include <string_view>

namespace hostapp {

inline char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

inline std::string asciiLowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = asciiLower(c);
  return lowered;
}

inline bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

}  // namespace hostapp
