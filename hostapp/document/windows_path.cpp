// Linux path <-> the host's Windows path on drive Z:. Lexical only: no
// file is touched, and ".." stays as written.
#include "hostapp/document/windows_path.h"

#include <filesystem>

namespace doc {

std::string toWindowsPath(std::string_view linuxPath) {
  std::string absolute(linuxPath);
  if (absolute.empty() || absolute.front() != '/') {
    std::error_code ec;
    absolute = (std::filesystem::current_path(ec) / std::filesystem::path(absolute)).string();
  }
  std::string out = "Z:";
  out.reserve(absolute.size() + 2);
  for (char c : absolute) out += c == '/' ? '\\' : c;
  return out;
}

bool fromWindowsPath(std::string_view windowsPath, std::string* linuxPath) {
  if (windowsPath.size() < 3 || (windowsPath[0] != 'Z' && windowsPath[0] != 'z') || windowsPath[1] != ':' ||
      (windowsPath[2] != '\\' && windowsPath[2] != '/'))
    return false;
  std::string out;
  out.reserve(windowsPath.size());
  for (char c : windowsPath.substr(2)) out += c == '\\' ? '/' : c;
  *linuxPath = std::move(out);
  return true;
}

}  // namespace doc
