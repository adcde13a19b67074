// The host runs as a Windows program and gives plug-ins Windows paths; this
// side's files live on Linux, seen from "Windows" as drive Z:. These two turn
// one form into the other, lexically ("/home/me/a.svg" <-> "Z:\home\me\a.svg").
#pragma once

#include <string>
#include <string_view>

namespace doc {

// A relative path is first made absolute against the current directory.
std::string toWindowsPath(std::string_view linuxPath);
// Answers 1 and sets linuxPath for a path on drive Z: (either letter case,
// either slash); answers 0 and leaves linuxPath unchanged for any other.
bool fromWindowsPath(std::string_view windowsPath, std::string* linuxPath);

}  // namespace doc
