// The prefix folder and the mapping between Windows and Linux paths. Drive C:
// is <prefix>/drive_c, drive Z: the Linux root. Existing components are found
// without regard to case, as Windows would; missing ones keep the caller's
// spelling so a file created later gets the name the program asked for.
// Paths are normalised lexically: a ".." that would climb above its drive's
// root is refused rather than clamped, so no path can reach outside its drive.
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/win/internal.h"
#include "platform/win/machine.h"

namespace {

using winstub::internal::equalNoCase;
using winstub::internal::isPathSeparator;

constexpr size_t kMaxUnixPath = 4095;  // bytes; PATH_MAX counts the NUL too
constexpr char kWindowsDirectory[] = "C:\\WINDOWS";

struct Prefix {
  std::string home;         // as set, or the default once asked for; empty = not chosen yet
  bool prepared = false;    // drive_c/WINDOWS made for this home
  unsigned generation = 0;  // setHome calls so far
};

Prefix& prefix() {
  static auto* state = new Prefix;
  return *state;
}

std::string defaultHome() {
  if (const char* chosen = std::getenv("ORVANTA_HOME"); chosen && *chosen) return chosen;
  const char* user = std::getenv("HOME");
  if (!user || !*user) {
    const passwd* entry = getpwuid(getuid());
    user = entry && entry->pw_dir ? entry->pw_dir : "/tmp";
  }
  return std::string(user) + "/.local/share/orvanta";
}

const std::string& homeFolder() {
  Prefix& state = prefix();
  if (state.home.empty()) state.home = defaultHome();
  return state.home;
}

void ensurePrefix() {
  Prefix& state = prefix();
  if (state.prepared) return;
  winstub::internal::makeFolders(homeFolder() + "/drive_c/WINDOWS");
  state.prepared = true;
}

std::string currentFolder() {
  std::vector<char> buffer(256);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// The components of a Linux path made absolute, with "." and ".." applied.
std::vector<std::string> unixComponents(const std::string& path) {
  std::string absolute = (!path.empty() && path[0] == '/') ? path : currentFolder() + "/" + path;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= absolute.size()) {
    size_t end = absolute.find('/', start);
    if (end == std::string::npos) end = absolute.size();
    std::string part = absolute.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    start = end + 1;
  }
  return parts;
}

// The entry of folder named like name without regard to case; the first in
// byte order when several differ only in case.
std::optional<std::string> findNoCase(const std::string& folder, const std::string& name) {
  DIR* listing = opendir(folder.c_str());
  if (!listing) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(listing)) {
    if (equalNoCase(entry->d_name, name) && (!best || std::strcmp(entry->d_name, best->c_str()) < 0))
      best = entry->d_name;
  }
  closedir(listing);
  return best;
}

// Maps the components below a drive root to the Linux path; empty when a ".."
// climbs above the root.
std::string mapBelow(const std::string& root, std::string_view rest) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = start;
    while (end < rest.size() && !isPathSeparator(rest[end])) ++end;
    std::string part(rest.substr(start, end - start));
    if (part == "..") {
      if (parts.empty()) return {};
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    start = end + 1;
  }
  if (parts.empty()) return root.empty() ? "/" : root;

  std::string path = root;
  bool parentExists = true;  // once a component is missing, nothing below it can exist
  for (const std::string& part : parts) {
    std::string exact = path + "/" + part;
    if (exact.size() > kMaxUnixPath) return {};
    struct stat info;
    if (parentExists && lstat(exact.c_str(), &info) != 0) {
      if (auto match = findNoCase(path.empty() ? "/" : path, part)) {
        path += "/" + *match;
        continue;
      }
      parentExists = false;
    }
    path = std::move(exact);
  }
  return path.size() > kMaxUnixPath ? std::string() : path;
}

}  // namespace

namespace winstub {

namespace internal {

bool makeFolders(const std::string& unixPath) {
  for (size_t slash = unixPath.find('/', 1); slash != std::string::npos; slash = unixPath.find('/', slash + 1))
    mkdir(unixPath.substr(0, slash).c_str(), 0755);
  mkdir(unixPath.c_str(), 0755);
  struct stat info;
  return stat(unixPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

unsigned homeGeneration() { return prefix().generation; }

std::string parentFolder(const std::string& unixPath) {
  size_t slash = unixPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : unixPath.substr(0, slash);
}

}  // namespace internal

void setHome(const char* folder) {
  prefix().home = folder ? folder : "";
  prefix().prepared = false;
  ++prefix().generation;
}

const char* home() { return homeFolder().c_str(); }

std::string toUnixPath(const std::string& windowsPath) {
  if (windowsPath.empty()) return {};
  ensurePrefix();
  char drive;
  std::string_view rest(windowsPath);
  if (windowsPath.size() >= 2 && std::isalpha(static_cast<unsigned char>(windowsPath[0])) &&
      windowsPath[1] == ':') {
    drive = internal::foldCase(windowsPath[0]);
    rest.remove_prefix(2);
  } else if (isPathSeparator(windowsPath[0])) {
    if (windowsPath.size() > 1 && isPathSeparator(windowsPath[1])) return {};  // no network shares
    drive = internal::foldCase(toWindowsPath(currentFolder())[0]);  // the current drive's root
  } else {
    return toUnixPath(toWindowsPath(currentFolder()) + "\\" + windowsPath);
  }
  if (drive == 'c') return mapBelow(homeFolder() + "/drive_c", rest);
  if (drive == 'z') return mapBelow("", rest);
  return {};
}

std::string toWindowsPath(const std::string& unixPath) {
  std::vector<std::string> parts = unixComponents(unixPath);
  std::vector<std::string> driveC = unixComponents(homeFolder() + "/drive_c");
  size_t skip = 0;
  std::string windows = "Z:";
  if (parts.size() >= driveC.size() && std::equal(driveC.begin(), driveC.end(), parts.begin())) {
    skip = driveC.size();
    windows = "C:";
  }
  if (skip == parts.size()) return windows + "\\";
  for (size_t i = skip; i < parts.size(); ++i) windows += "\\" + parts[i];
  return windows;
}

}  // namespace winstub

UINT GetWindowsDirectoryA(LPSTR buffer, UINT size) {
  constexpr UINT length = sizeof kWindowsDirectory - 1;
  winstub::internal::makeFolders(winstub::toUnixPath(kWindowsDirectory));
  if (!buffer || size <= length) return length + 1;
  std::memcpy(buffer, kWindowsDirectory, length + 1);
  return length;
}
