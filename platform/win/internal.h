// Helpers shared by the stand-in's source files and hidden from its users:
// Windows-style name comparison, errno translation and folder creation.
// Names compare by ASCII case folding only, which covers every name the
// plug-ins and their settings files use.
#pragma once

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/win/winstub.h"

namespace winstub::internal {

inline char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  return true;
}

inline bool isPathSeparator(char c) { return c == '\\' || c == '/'; }

// The last-error value for a failed POSIX call.
inline DWORD errorFromErrno(int error) {
  switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EPIPE: return ERROR_BROKEN_PIPE;
    case ECONNRESET:
    case ECONNABORTED: return ERROR_NETNAME_DELETED;
    case ENXIO: return ERROR_NOT_READY;
    case ETIMEDOUT: return ERROR_SEM_TIMEOUT;
    default: return ERROR_WRITE_FAULT;
  }
}

// Creates the folder and its missing parents; answers whether it exists after.
bool makeFolders(const std::string& unixPath);

// The Linux folder that holds the last component of unixPath ("/" for "/x",
// "." for a bare name).
std::string parentFolder(const std::string& unixPath);

// Writes content beside path and renames it into place; on failure path is
// untouched, no temporary file is left and the last error is set. failureSite
// names the injected failure that stops the write halfway (ERROR_WRITE_FAULT).
// With locked, the new file holds its exclusive flock from before it takes
// the name, and *locked gets its open descriptor for the caller to close.
bool replaceFile(const std::string& path, const std::string& content, const char* failureSite,
                 int* locked = nullptr);

// Counts the setHome calls, so state kept per prefix knows to read it again
// even when the same folder is set anew.
unsigned homeGeneration();

}  // namespace winstub::internal
