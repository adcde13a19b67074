// The job's spool file: a nameless file given its name only when the job is
// published, a buffer in front of it, and the table of hidden names an
// interrupt removes. Failures stick: once a write fails the job can never be
// whole, so every later call answers the same error.
#include "platform/win/spool_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/win/internal.h"
#include "platform/win/machine.h"

namespace winstub::spooler {
namespace {

constexpr size_t kBufferBytes = 64 * 1024;
constexpr int kHiddenSlots = 16;  // jobs open at once with a hidden spool file

// Hidden spool files, removed by dropSpoolFiles from a signal handler.
internal::SignalSafeNames<kHiddenSlots> hiddenFiles;


}  // namespace

std::unique_ptr<SpoolFile> SpoolFile::create(const std::string& folder) {
  if (!internal::makeFolders(folder)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return nullptr;
  }
  std::unique_ptr<SpoolFile> file(new SpoolFile);
  // A nameless file is published through /proc; without it, a hidden name.
  if (access("/proc/self/fd", X_OK) == 0)
    file->descriptor_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
  if (file->descriptor_ < 0) {
    if (errno == EACCES || errno == EROFS || errno == ENOSPC) {
      SetLastError(internal::errorFromErrno(errno));
      return nullptr;
    }
    std::string hidden = folder + "/.spooling-XXXXXX";
    file->descriptor_ = mkostemp(hidden.data(), O_CLOEXEC);
    if (file->descriptor_ < 0) {
      SetLastError(internal::errorFromErrno(errno));
      return nullptr;
    }
    fchmod(file->descriptor_, 0644);
    file->hiddenPath_ = std::move(hidden);
    file->slot_ = hiddenFiles.take(file->hiddenPath_);
  }
  file->buffer_.reserve(kBufferBytes);
  return file;
}

SpoolFile::~SpoolFile() {
  if (descriptor_ >= 0) close(descriptor_);
  if (!published_ && !hiddenPath_.empty()) unlink(hiddenPath_.c_str());
  hiddenFiles.release(slot_);
}

bool SpoolFile::failWith(unsigned long error) {
  if (failed_ == 0) failed_ = error;
  SetLastError(static_cast<DWORD>(failed_));
  return false;
}

bool SpoolFile::append(const void* data, size_t size) {
  if (failed_ != 0) return failWith(failed_);
  if (buffer_.size() + size > kBufferBytes && !flush()) return false;
  const char* bytes = static_cast<const char*>(data);
  if (size >= kBufferBytes) {
    if (shouldFail("SpoolWrite")) return failWith(ERROR_DISK_FULL);
    if (!internal::writeAll(descriptor_, bytes, size)) return failWith(internal::errorFromErrno(errno));
  } else {
    buffer_.insert(buffer_.end(), bytes, bytes + size);
  }
  size_ += size;
  return true;
}

bool SpoolFile::flush() {
  if (failed_ != 0) return failWith(failed_);
  if (buffer_.empty()) return true;
  if (shouldFail("SpoolWrite")) return failWith(ERROR_DISK_FULL);  // as a disk that filled up
  if (!internal::writeAll(descriptor_, buffer_.data(), buffer_.size())) return failWith(internal::errorFromErrno(errno));
  buffer_.clear();
  return true;
}

bool SpoolFile::sync() {
  if (!flush()) return false;
  if (fsync(descriptor_) != 0 && errno != EINVAL) return failWith(internal::errorFromErrno(errno));
  return true;
}

long SpoolFile::readAt(size_t offset, void* data, size_t size) const {
  for (;;) {
    ssize_t got = pread(descriptor_, data, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) SetLastError(internal::errorFromErrno(errno));
    return static_cast<long>(got);
  }
}

bool SpoolFile::publish(const std::string& path) {
  if (!flush()) return false;
  int linked;
  if (hiddenPath_.empty()) {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", descriptor_);
    linked = linkat(AT_FDCWD, self, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
  } else {
    linked = link(hiddenPath_.c_str(), path.c_str());
    if (linked == 0) unlink(hiddenPath_.c_str());
  }
  if (linked != 0) {
    SetLastError(internal::errorFromErrno(errno));
    return false;
  }
  published_ = true;
  return true;
}

}  // namespace winstub::spooler

namespace winstub {

void dropSpoolFiles() { spooler::hiddenFiles.unlinkAll(); }

}  // namespace winstub
