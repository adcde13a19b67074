// Helpers shared by the stand-in's source files and hidden from its users:
// Windows-style name comparison, errno translation and folder creation.
// Names compare by ASCII case folding only, which covers every name the
// plug-ins and their settings files use.
#pragma once

#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <limits.h>

#include <atomic>
#include <cerrno>
#include <cstring>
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
    case EFBIG: return ERROR_FILE_TOO_LARGE;
    case EPIPE: return ERROR_BROKEN_PIPE;
    case ECONNRESET:
    case ECONNABORTED: return ERROR_NETNAME_DELETED;
    case ENXIO: return ERROR_NOT_READY;
    case ETIMEDOUT: return ERROR_SEM_TIMEOUT;
    default: return ERROR_WRITE_FAULT;
  }
}

// Writes every byte, going on after interruptions and short writes; at >= 0
// writes there instead of at the file position. False with errno set (a
// write of nothing is a full disk).
inline bool writeAll(int descriptor, const char* data, size_t size, off_t at = -1) {
  while (size > 0) {
    ssize_t written = at >= 0 ? ::pwrite(descriptor, data, size, at) : ::write(descriptor, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
    if (at >= 0) at += written;
  }
  return true;
}

// Waits for the file's flock (LOCK_SH or LOCK_EX) through interruptions;
// false when the file system refuses locks.
inline bool lockWaiting(int descriptor, int how) {
  int locked;
  while ((locked = flock(descriptor, how)) != 0 && errno == EINTR) {
  }
  return locked == 0;
}

// Ctrl-C and its kin wait while one lives, for a step that must be done
// whole or not at all (a job put in place, a file given its name).
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// Names of files a signal handler removes when the process ends before they
// are done with (spool files, temporary files of saves): plain arrays and
// atomics only, so that unlinkAll is async-signal-safe.
template <int Slots>
class SignalSafeNames {
 public:
  // The slot that now holds path, or -1 when every slot is taken or the
  // path is too long (that file may then outlive an interrupt).
  int take(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    for (int i = 0; i < Slots; ++i) {
      bool expected = false;
      if (!used_[i].load() && used_[i].compare_exchange_strong(expected, true)) {
        std::memcpy(names_[i], path.c_str(), path.size() + 1);
        return i;
      }
    }
    return -1;
  }
  void release(int slot) {
    if (slot >= 0) used_[slot].store(false);
  }
  void release(const std::string& path) {
    for (int i = 0; i < Slots; ++i)
      if (used_[i].load() && path == names_[i]) release(i);
  }
  void unlinkAll() const {
    for (int i = 0; i < Slots; ++i)
      if (used_[i].load()) unlink(names_[i]);
  }

 private:
  char names_[Slots][PATH_MAX] = {};
  std::atomic<bool> used_[Slots] = {};
};

// A moment a signal may come at: the failure sites "Interrupt" and
// "Terminate" raise SIGINT or SIGTERM here, as the user or the system would.
void interruptionPoint();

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
