// Opening, writing and closing a job's port. Spool folders number their jobs
// from a counter file kept beside the jobs, so a number is never handed out
// twice even after its files were taken away; the data file is made with
// O_EXCL, so two processes sharing a folder cannot share a number either.
// Sockets connect within a few seconds and never raise SIGPIPE.
#include "platform/win/print_ports.h"

#include <dirent.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/win/internal.h"
#include "platform/win/machine.h"

namespace winstub::spooler {
namespace {

constexpr int kConnectMilliseconds = 5000;  // a plotter on the network answers at once or not at all
constexpr int kSendSeconds = 30;            // a plotter busy cutting may stop reading for a while
constexpr char kCounterFile[] = ".next-job";

std::string jobFileName(unsigned long number, const char* extension) {
  char name[48];
  std::snprintf(name, sizeof name, "job-%06lu.%s", number, extension);
  return name;
}

// The number of a "job-<digits>.prn" or ".meta" name; 0 for any other name.
unsigned long jobNumberOf(const char* name) {
  if (std::strncmp(name, "job-", 4) != 0) return 0;
  const char* digits = name + 4;
  const char* end = digits;
  unsigned long number = 0;
  while (*end >= '0' && *end <= '9' && end - digits < 18) number = number * 10 + static_cast<unsigned long>(*end++ - '0');
  if (end == digits || (std::strcmp(end, ".prn") != 0 && std::strcmp(end, ".meta") != 0)) return 0;
  return number;
}

unsigned long highestJobNumber(const std::string& folder) {
  unsigned long highest = 0;
  if (DIR* listing = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(listing)) highest = std::max(highest, jobNumberOf(entry->d_name));
    closedir(listing);
  }
  return highest;
}

unsigned long storedCounter(const std::string& folder) {
  unsigned long number = 0;
  if (FILE* file = std::fopen((folder + "/" + kCounterFile).c_str(), "rb")) {
    if (std::fscanf(file, "%lu", &number) != 1) number = 0;
    std::fclose(file);
  }
  return number;
}

bool writeAll(int descriptor, bool socket, const char* data, size_t size) {
  while (size > 0) {
    ssize_t sent = socket ? send(descriptor, data, size, MSG_NOSIGNAL) : ::write(descriptor, data, size);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) {
      SetLastError(sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? ERROR_SEM_TIMEOUT
                   : sent < 0                                           ? internal::errorFromErrno(errno)
                                                                        : ERROR_WRITE_FAULT);
      return false;
    }
    data += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

DWORD connectError(int error) {
  switch (error) {
    case ECONNREFUSED: return ERROR_CONNECTION_REFUSED;
    case ETIMEDOUT: return ERROR_SEM_TIMEOUT;
    default: return ERROR_HOST_UNREACHABLE;
  }
}

// A connected blocking socket, or -1 with the last error set. Every address
// of the host is tried within the one time limit.
int connectTo(const Port& port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(port.host.c_str(), port.service.c_str(), &hints, &found) != 0 || !found) {
    SetLastError(ERROR_HOST_UNREACHABLE);
    return -1;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kConnectMilliseconds);
  int error = EHOSTUNREACH;
  int connected = -1;
  for (addrinfo* address = found; address && connected < 0; address = address->ai_next) {
    int descriptor = socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                            address->ai_protocol);
    if (descriptor < 0) {
      error = errno;
      continue;
    }
    int result = connect(descriptor, address->ai_addr, address->ai_addrlen);
    if (result != 0 && errno == EINPROGRESS) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd waiting{descriptor, POLLOUT, 0};
      int ready;
      do {
        ready = poll(&waiting, 1, static_cast<int>(std::max<long long>(0, left.count())));
      } while (ready < 0 && errno == EINTR);
      socklen_t length = sizeof error;
      if (ready == 0)
        error = ETIMEDOUT;
      else if (ready < 0 || getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        error = errno;
      result = error == 0 ? 0 : -1;
    } else if (result != 0) {
      error = errno;
    }
    if (result == 0) {
      fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
      timeval send{kSendSeconds, 0};
      setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &send, sizeof send);
      connected = descriptor;
    } else {
      close(descriptor);
      if (error == ETIMEDOUT) break;  // the time is spent for every address
    }
  }
  freeaddrinfo(found);
  if (connected < 0) SetLastError(connectError(error));
  return connected;
}

}  // namespace

std::unique_ptr<PortWriter> PortWriter::open(const Port& port) {
  std::unique_ptr<PortWriter> writer(new PortWriter);
  writer->kind_ = port.kind;
  switch (port.kind) {
    case Port::SpoolFolder: {
      if (!internal::makeFolders(port.path)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return nullptr;
      }
      unsigned long number = std::max(storedCounter(port.path), highestJobNumber(port.path) + 1);
      int descriptor;
      for (;; ++number) {
        std::string path = port.path + "/" + jobFileName(number, "prn");
        descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (descriptor >= 0) {
          writer->dataPath_ = std::move(path);
          break;
        }
        if (errno != EEXIST) {
          SetLastError(internal::errorFromErrno(errno));
          return nullptr;
        }
      }
      writer->descriptor_ = descriptor;
      writer->number_ = number;
      writer->metaPath_ = port.path + "/" + jobFileName(number, "meta");
      // The counter moves on before any byte is written, so a job that dies
      // now still keeps its number.
      if (!internal::replaceFile(port.path + "/" + kCounterFile, std::to_string(number + 1) + "\n", nullptr))
        return nullptr;  // the destructor removes the data file
      return writer;
    }
    case Port::DeviceFile: {
      // Never created: a missing device is an error, not a new file in /dev.
      int descriptor = ::open(port.path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY);
      if (descriptor < 0) {
        SetLastError(internal::errorFromErrno(errno));
        return nullptr;
      }
      writer->descriptor_ = descriptor;
      writer->dataPath_ = port.path;
      return writer;
    }
    case Port::Socket:
      writer->descriptor_ = connectTo(port);
      if (writer->descriptor_ < 0) return nullptr;
      return writer;
    case Port::Unknown: break;
  }
  SetLastError(ERROR_UNKNOWN_PORT);
  return nullptr;
}

PortWriter::~PortWriter() {
  if (descriptor_ >= 0) abandon();
}

bool PortWriter::write(const void* data, size_t size) {
  if (descriptor_ < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  return writeAll(descriptor_, kind_ == Port::Socket, static_cast<const char*>(data), size);
}

bool PortWriter::finish(const std::string& metadata, const char* failureSite) {
  if (descriptor_ < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  if (kind_ == Port::SpoolFolder) {
    // The data must be on disk before the metadata says the job is whole.
    if (fsync(descriptor_) != 0) {
      SetLastError(internal::errorFromErrno(errno));
      return false;
    }
    if (!internal::replaceFile(metaPath_, metadata, failureSite)) return false;
  }
  if (kind_ == Port::Socket) shutdown(descriptor_, SHUT_WR);
  int closed = close(descriptor_);
  descriptor_ = -1;
  if (closed != 0 && kind_ != Port::SpoolFolder) {
    SetLastError(internal::errorFromErrno(errno));
    return false;
  }
  return true;
}

void PortWriter::abandon() {
  if (descriptor_ >= 0) close(descriptor_);
  descriptor_ = -1;
  if (kind_ == Port::SpoolFolder && !dataPath_.empty()) unlink(dataPath_.c_str());
}

}  // namespace winstub::spooler
