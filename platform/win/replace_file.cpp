// Replacing a whole file safely: the new bytes go to a temporary file beside
// the old one, which is then renamed into place, so a crash or a full disk
// never leaves half a file. The registry file and profile changes other than
// appends are written this way.
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win/internal.h"
#include "platform/win/machine.h"

namespace winstub::internal {
namespace {

// The temporary files of the saves under way, for dropTemporaryFiles in a
// signal handler. A name is taken and released only while Ctrl-C and its kin
// wait, so the handler never sees a file made but not yet listed, nor a name
// already given away.
SignalSafeNames<8> temporaryFiles;

}  // namespace

bool replaceFile(const std::string& path, const std::string& content, const char* failureSite, int* locked) {
  struct stat old;
  // A new file gets the usual mode; asking the umask would change it meanwhile.
  mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  std::string temporary = parentFolder(path) + "/.winstub-XXXXXX";
  int descriptor, slot;
  {
    SignalsHeld held;
    descriptor = mkstemp(temporary.data());
    slot = descriptor >= 0 ? temporaryFiles.take(temporary) : -1;
  }
  if (descriptor < 0) {
    SetLastError(errorFromErrno(errno));
    return false;
  }
  DWORD error = ERROR_SUCCESS;
  // Locked before it has its name, so no writer can change it under ours.
  if (locked) lockWaiting(descriptor, LOCK_EX);
  size_t half = content.size() / 2;
  if (!writeAll(descriptor, content.data(), half)) error = errorFromErrno(errno);
  interruptionPoint();  // a Ctrl-C with the new file half written
  if (error == ERROR_SUCCESS && shouldFail(failureSite)) error = ERROR_WRITE_FAULT;  // as if the disk failed halfway
  if (error == ERROR_SUCCESS &&
      (!writeAll(descriptor, content.data() + half, content.size() - half) || fchmod(descriptor, mode) != 0))
    error = errorFromErrno(errno);
  if (!locked && close(descriptor) != 0 && error == ERROR_SUCCESS) error = errorFromErrno(errno);
  {
    SignalsHeld held;
    if (error == ERROR_SUCCESS && rename(temporary.c_str(), path.c_str()) != 0) error = errorFromErrno(errno);
    if (error != ERROR_SUCCESS) unlink(temporary.c_str());
    temporaryFiles.release(slot);
  }
  if (error != ERROR_SUCCESS) {
    if (locked) close(descriptor);
    SetLastError(error);
    return false;
  }
  if (locked) *locked = descriptor;
  return true;
}

}  // namespace winstub::internal

namespace winstub {

void dropTemporaryFiles() { internal::temporaryFiles.unlinkAll(); }

int makeTemporaryFile(std::string* pattern) {
  internal::SignalsHeld held;
  const int descriptor = mkstemp(pattern->data());
  if (descriptor >= 0) internal::temporaryFiles.take(*pattern);
  return descriptor;
}

void forgetTemporaryFile(const std::string& name) {
  internal::SignalsHeld held;
  internal::temporaryFiles.release(name);
}

}  // namespace winstub
