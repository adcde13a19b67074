#include "hostapp/local_paths.h"

#include <sys/stat.h>

#include <cctype>
#include <cstring>

#include "platform/win/machine.h"

namespace hostapp {
namespace {

bool exists(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0;
}

// A file not made yet: a name with an extension in a folder that exists.
bool mayBeMade(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return false;
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot <= slash + 1 || dot + 1 == path.size()) return false;
  struct stat info {};
  return stat(slash == 0 ? "/" : path.substr(0, slash).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Where a reading of a path may end: before a sign that does not go on a
// path in a message, or before a space; a full stop that ends a sentence is
// not the path's.
bool mayEndBefore(const std::string& text, size_t at) {
  if (at >= text.size()) return true;
  if (std::strchr(" :,;)\"'\n\r\t", text[at]) != nullptr) return true;
  return text[at] == '.' && (at + 1 == text.size() || std::isspace(static_cast<unsigned char>(text[at + 1])));
}

// The end of the path that starts at `start` ("X:\"), or `start` for none;
// *local is its Linux path. A reading ends only before a space or a sign, so
// a folder on the way is never one.
size_t pathEnd(const std::string& text, size_t start, std::string* local) {
  size_t existing = start, inFolder = start;
  std::string existingLocal, inFolderLocal;
  size_t stop = text.find_first_of("\"\n\r\t", start);
  if (stop == std::string::npos) stop = text.size();
  for (size_t end = start + 3; end <= stop; ++end) {
    if (!mayEndBefore(text, end)) continue;
    const std::string unix = winstub::toUnixPath(text.substr(start, end - start));
    if (exists(unix)) {
      existing = end;
      existingLocal = unix;
    } else if (inFolder == start && mayBeMade(unix)) {
      inFolder = end;
      inFolderLocal = unix;
    }
  }
  *local = existing > start ? existingLocal : inFolderLocal;
  return existing > start ? existing : inFolder;
}

}  // namespace

std::string withLocalPaths(const std::string& text) {
  std::string result;
  size_t copied = 0;
  for (size_t at = 0; at + 2 < text.size(); ++at) {
    const bool starts = std::isalpha(static_cast<unsigned char>(text[at])) && text[at + 1] == ':' &&
                        text[at + 2] == '\\' &&
                        (at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1])));
    if (!starts) continue;
    std::string local;
    const size_t end = pathEnd(text, at, &local);
    if (end == at) continue;
    result += besideItsFile(text.substr(copied, end - copied), local);
    copied = end;
    at = end - 1;
  }
  result.append(text, copied, std::string::npos);
  return result;
}

std::string besideItsFile(const std::string& windowsPath, const std::string& unixPath) {
  return windowsPath + " (" + unixPath + ")";
}

}  // namespace hostapp
