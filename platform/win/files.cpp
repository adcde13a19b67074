// File search, deletion, folder creation and attributes on Windows paths.
// A search reads its whole folder at FindFirstFileA and hands out the matching
// entries in name order (case folded, as Windows file systems list them);
// folders the plug-ins search hold a few dozen settings files, so taking the
// snapshot up front is cheap and keeps a search stable while files change.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "platform/win/internal.h"
#include "platform/win/machine.h"

namespace {

using winstub::internal::foldCase;

constexpr uint64_t kUnixEpochInFiletime = 116444736000000000ULL;  // 100 ns units from 1601 to 1970

struct Search {
  std::vector<WIN32_FIND_DATAA> entries;  // matches in name order
  size_t next = 0;                        // index of the entry FindNextFileA answers
};

struct Searches {
  std::map<uintptr_t, Search> open;  // by handle number
  uintptr_t lastHandle = 0x20000;
};

Searches& searches() {
  static auto* state = new Searches;
  return *state;
}

// '*' any run of characters, '?' any one byte; letters without regard to case.
bool matchesWildcard(const char* pattern, const char* name) {
  const char* starPattern = nullptr;  // just after the last '*' seen
  const char* starName = nullptr;     // where that '*' began matching
  while (*name) {
    if (*pattern == '*') {
      starPattern = ++pattern;
      starName = name;
    } else if (*pattern == '?' || (*pattern && foldCase(*pattern) == foldCase(*name))) {
      ++pattern;
      ++name;
    } else if (starPattern) {
      pattern = starPattern;
      name = ++starName;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

// Windows lets "name.*" match "name" as well, so "*.*" lists every entry.
bool matchesName(const std::string& pattern, const char* name) {
  if (matchesWildcard(pattern.c_str(), name)) return true;
  size_t length = pattern.size();
  return length >= 2 && pattern.compare(length - 2, 2, ".*") == 0 &&
         std::strchr(name, '.') == nullptr && matchesWildcard(pattern.substr(0, length - 2).c_str(), name);
}

FILETIME filetimeOf(const timespec& when) {
  uint64_t ticks = static_cast<uint64_t>(when.tv_sec) * 10000000ULL + static_cast<uint64_t>(when.tv_nsec) / 100 +
                   kUnixEpochInFiletime;
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

WIN32_FIND_DATAA describe(const std::string& name, const struct stat& info) {
  WIN32_FIND_DATAA data;
  std::memset(&data, 0, sizeof data);
  data.dwFileAttributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  // Linux keeps no creation time; the last change is the closest stand-in.
  data.ftCreationTime = filetimeOf(info.st_ctim);
  data.ftLastAccessTime = filetimeOf(info.st_atim);
  data.ftLastWriteTime = filetimeOf(info.st_mtim);
  uint64_t size = S_ISDIR(info.st_mode) ? 0 : static_cast<uint64_t>(info.st_size);
  data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data.nFileSizeLow = static_cast<DWORD>(size);
  std::memcpy(data.cFileName, name.c_str(), name.size() + 1);
  return data;
}

// Case-folded byte order first, exact byte order between names that differ only in case.
bool lessByName(const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
  const char* x = a.cFileName;
  const char* y = b.cFileName;
  while (*x && foldCase(*x) == foldCase(*y)) ++x, ++y;
  auto foldedX = static_cast<unsigned char>(foldCase(*x));
  auto foldedY = static_cast<unsigned char>(foldCase(*y));
  if (foldedX != foldedY) return foldedX < foldedY;
  return std::strcmp(a.cFileName, b.cFileName) < 0;
}

// The last error for a path that does not exist: a missing folder is told apart
// from a missing file, as Windows does.
DWORD missingError(const std::string& unixPath) {
  struct stat info;
  std::string folder = winstub::internal::parentFolder(unixPath);
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* found) {
  if (!pattern || !found) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (winstub::shouldFail("FindFirstFile")) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  std::string text(pattern);
  size_t split = text.find_last_of("\\/");
  std::string folder, name;
  if (split != std::string::npos) {
    folder = text.substr(0, split + 1);
    name = text.substr(split + 1);
  } else if (text.size() >= 2 && text[1] == ':') {
    folder = text.substr(0, 2) + "\\";
    name = text.substr(2);
  } else {
    folder = ".";
    name = text;
  }
  std::string unixFolder = winstub::toUnixPath(folder);
  DIR* listing = unixFolder.empty() ? nullptr : opendir(unixFolder.c_str());
  if (!listing) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  Search search;
  while (const dirent* entry = readdir(listing)) {
    const char* entryName = entry->d_name;
    if (!std::strcmp(entryName, ".") || !std::strcmp(entryName, "..")) continue;
    if (std::strlen(entryName) > MAX_PATH - 1 || !matchesName(name, entryName)) continue;
    std::string full = unixFolder + "/" + entryName;
    struct stat info;
    // A dangling link is still an entry of the folder.
    if (stat(full.c_str(), &info) != 0 && lstat(full.c_str(), &info) != 0) continue;
    search.entries.push_back(describe(entryName, info));
  }
  closedir(listing);
  if (search.entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::sort(search.entries.begin(), search.entries.end(), lessByName);
  *found = search.entries[0];
  search.next = 1;
  Searches& state = searches();
  uintptr_t handle = state.lastHandle += 8;
  state.open.emplace(handle, std::move(search));
  return reinterpret_cast<HANDLE>(handle);
}

BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* found) {
  auto search = searches().open.find(reinterpret_cast<uintptr_t>(handle));
  if (search == searches().open.end() || !found) {
    SetLastError(search == searches().open.end() ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Search& state = search->second;
  if (state.next >= state.entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *found = state.entries[state.next++];
  return TRUE;
}

BOOL FindClose(HANDLE handle) {
  if (searches().open.erase(reinterpret_cast<uintptr_t>(handle)) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteFileA(LPCSTR path) {
  if (!path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (winstub::shouldFail("DeleteFile")) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  std::string unixPath = winstub::toUnixPath(path);
  struct stat info;
  if (unixPath.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (lstat(unixPath.c_str(), &info) != 0) {
    SetLastError(missingError(unixPath));
    return FALSE;
  }
  if (S_ISDIR(info.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (unlink(unixPath.c_str()) != 0) {
    SetLastError(winstub::internal::errorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
  std::string source = from ? winstub::toUnixPath(from) : std::string();
  std::string target = to ? winstub::toUnixPath(to) : std::string();
  if (source.empty() || target.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (winstub::shouldFail("MoveFile")) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  struct stat info;
  if (lstat(source.c_str(), &info) != 0) {
    SetLastError(missingError(source));
    return FALSE;
  }
  if (S_ISDIR(info.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if ((flags & MOVEFILE_REPLACE_EXISTING) == 0 && lstat(target.c_str(), &info) == 0) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (rename(source.c_str(), target.c_str()) != 0) {
    SetLastError(winstub::internal::errorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists) {
  std::string source = from ? winstub::toUnixPath(from) : std::string();
  std::string target = to ? winstub::toUnixPath(to) : std::string();
  if (source.empty() || target.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (winstub::shouldFail("CopyFile")) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? missingError(source)
                                                     : winstub::internal::errorFromErrno(errno));
    return FALSE;
  }
  const int out = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0), 0666);
  if (out < 0) {
    const DWORD error = winstub::internal::errorFromErrno(errno);
    close(in);
    SetLastError(error);
    return FALSE;
  }
  // Each failing call's error is taken from it at once, never from errno
  // later on, which an earlier call may have left set: a disk that fills
  // up is told as a full disk.
  DWORD error = ERROR_SUCCESS;
  char chunk[65536];
  while (error == ERROR_SUCCESS) {
    const ssize_t got = read(in, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got < 0) error = winstub::internal::errorFromErrno(errno);
      break;
    }
    const bool full = winstub::shouldFail("CopyFileWrite");
    const size_t fits = full ? static_cast<size_t>(got) / 2 : static_cast<size_t>(got);
    if (!winstub::internal::writeAll(out, chunk, fits)) {
      error = winstub::internal::errorFromErrno(errno);
    } else if (full) {
      error = winstub::internal::errorFromErrno(ENOSPC);
    }
  }
  close(in);
  if (close(out) != 0 && error == ERROR_SUCCESS) error = winstub::internal::errorFromErrno(errno);
  if (error != ERROR_SUCCESS) {
    unlink(target.c_str());
    SetLastError(error);
    return FALSE;
  }
  return TRUE;
}

BOOL CreateDirectoryA(LPCSTR path, void* /*security*/) {
  std::string unixPath = path ? winstub::toUnixPath(path) : std::string();
  if (unixPath.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (mkdir(unixPath.c_str(), 0755) != 0) {
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : winstub::internal::errorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR path) {
  std::string unixPath = path ? winstub::toUnixPath(path) : std::string();
  struct stat info;
  if (unixPath.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  if (stat(unixPath.c_str(), &info) != 0) {
    SetLastError(missingError(unixPath));
    return INVALID_FILE_ATTRIBUTES;
  }
  return S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}
