// Opening a job's port, spooling the job and delivering it. Spool folders
// number their jobs from a counter file kept beside them and locked while a
// number is taken, so sixteen processes on one folder never share a number
// and no job start lists the folder (only a lost counter is rebuilt from
// the names there). Devices and sockets are written without blocking, each
// wait bounded by the queue's timeout, and never raise SIGPIPE: a reader
// that leaves is a failed delivery, not a dead program. A socket is given
// little more than it can send at once, so that a job given up leaves few
// bytes whose fate is unknown.
#include "platform/win/print_ports.h"

#include <dirent.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/win/internal.h"
#include "platform/win/machine.h"

namespace winstub::spooler {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kConnectMilliseconds = 5000;  // a plotter on the network answers at once or not at all
constexpr char kCounterFile[] = ".next-job";
constexpr size_t kSendChunk = 64 * 1024;
constexpr auto kProgressAfter = std::chrono::milliseconds(500);  // quick sends show nothing
constexpr auto kProgressEvery = std::chrono::milliseconds(100);
constexpr int kWatchMilliseconds = 100;     // how often a waiting delivery looks at what the port took
constexpr int kCourtesyMilliseconds = 2000; // the longest wait for a peer's close once it has taken everything
// Bytes a socket may hold not yet sent: enough to keep a fast plotter's link
// busy, few enough that a job given up part way leaves the plotter getting
// little less than the count told, which must include them.
constexpr int kUnsentBytes = 128 * 1024;

std::atomic<int> jobsOpen{0};
std::atomic<int> delivering{0};
std::atomic<unsigned long> jobsDelivered{0};  // counted before the job stops counting as open
std::atomic<unsigned long> jobsCutOff{0};     // deliveries that failed after the port took part of the job
// The delivery under way, for a signal handler: its port and its byte counts.
std::atomic<int> deliveryDescriptor{-1};
std::atomic<int> deliveryPortKind{0};  // a PortKind
std::atomic<bool> deliveryShutDown{false};
std::atomic<size_t> deliveryTotal{0};
std::atomic<size_t> deliveryHanded{0};
std::atomic<size_t> deliveryConfirmed{0};
// A terminal port's settings as the delivery found them, while its output
// processing is off; put back when the delivery ends, by a handler too.
termios deliveryTerminalAsFound{};
std::atomic<bool> deliveryTerminalRaw{false};

// A terminal's line discipline would put a carriage return before every
// line feed: the plotter gets the job's bytes as they are, and as many as
// the delivery counts.
void terminalRawOutput(int descriptor) {
  if (tcgetattr(descriptor, &deliveryTerminalAsFound) != 0 || (deliveryTerminalAsFound.c_oflag & OPOST) == 0) return;
  termios raw = deliveryTerminalAsFound;
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  deliveryTerminalRaw.store(tcsetattr(descriptor, TCSANOW, &raw) == 0);
}

// Async-signal-safe.
void terminalPutBack(int descriptor) {
  if (deliveryTerminalRaw.exchange(false)) tcsetattr(descriptor, TCSANOW, &deliveryTerminalAsFound);
}

// What a port can still do with bytes it was handed, as a failed delivery
// is given up.
enum PortKind : int {
  kPlainDevice,  // a file or a device without a queue of its own to drop: it keeps every byte
  kPipe,         // its reader reads what waits there, unless it left
  kTerminal,     // its output queue can be held and dropped
  kSocket,       // disconnected: what it has not sent is dropped with a reset
};

// Sees that nothing more of a job given up leaves the machine where the
// system allows it, and answers the bytes of the job that reached the port
// or may still reach it, never fewer than the plotter can get; *confirmed
// rises to what the port is known to have taken by now.
// A socket is disconnected at once: the system drops the bytes it has not
// sent and resets the connection (the descriptor stays for the close). Which
// of the bytes it was handed it had sent cannot be known without a race: an
// acknowledgement arriving just before the disconnect lets it send more. So
// every byte handed to it counts; the peer keeps those it acknowledged.
// A terminal's output is held still while its queue is counted, then
// dropped; a pipe's unread bytes are lost only once its reader has gone; a
// plain device or file keeps everything it was handed.
// Async-signal-safe: a signal handler gives up the delivery under way too.
size_t stopDelivery(int descriptor, int kind, bool shutDown, size_t handed, size_t* confirmed) {
  int queued = 0;
  switch (kind) {
    case kSocket: {
      // Not acknowledged yet (the FIN of a shut-down side counted while it
      // waits); read before the disconnect empties the queue.
      if (ioctl(descriptor, SIOCOUTQ, &queued) == 0 && queued >= 0) {
        if (shutDown && queued > 0) --queued;
        *confirmed = std::max(*confirmed, handed - std::min(handed, static_cast<size_t>(queued)));
      }
      linger abort{1, 0};
      setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
      sockaddr none{};
      none.sa_family = AF_UNSPEC;
      connect(descriptor, &none, sizeof none);
      return handed;
    }
    case kTerminal:
      tcflow(descriptor, TCOOFF);
      if (ioctl(descriptor, TIOCOUTQ, &queued) != 0 || queued < 0) queued = 0;
      tcflush(descriptor, TCOFLUSH);
      tcflow(descriptor, TCOON);
      terminalPutBack(descriptor);
      break;
    case kPipe: {
      // Without a reader the unread bytes go with the pipe when it closes.
      pollfd reader{descriptor, 0, 0};
      if (poll(&reader, 1, 0) == 1 && (reader.revents & POLLERR) && ioctl(descriptor, FIONREAD, &queued) == 0 &&
          queued >= 0)
        break;
      return handed;
    }
    default:
      return handed;
  }
  return std::max(*confirmed, handed - std::min(handed, static_cast<size_t>(queued)));
}

std::mutex sinkLock;
ProgressSink& progressSink() {
  static auto* sink = new ProgressSink;
  return *sink;
}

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

bool exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The next job number of a spool folder, moved on in its counter file before
// any byte of the job is written, so a job that dies keeps its number. The
// counter is read and written under an exclusive lock, in place: numbers
// only grow, so the new text always covers the old. A missing or unreadable
// counter is rebuilt from the highest number in the folder; a number whose
// files someone put there is passed over. 0 with the last error set.
unsigned long reserveJobNumber(const std::string& folder) {
  int counter = ::open((folder + "/" + kCounterFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (counter < 0) {
    SetLastError(internal::errorFromErrno(errno));
    return 0;
  }
  bool locked = internal::lockWaiting(counter, LOCK_EX);
  unsigned long number = 0;
  char text[32] = {};
  ssize_t got = locked ? pread(counter, text, sizeof text - 1, 0) : -1;
  if (got > 0) {
    char* end = nullptr;
    number = std::strtoul(text, &end, 10);
    if (end == text || (*end != '\n' && *end != '\0')) number = 0;
  }
  if (number == 0) number = highestJobNumber(folder) + 1;
  while (exists(folder + "/" + jobFileName(number, "prn")) || exists(folder + "/" + jobFileName(number, "meta")))
    ++number;
  int length = std::snprintf(text, sizeof text, "%lu\n", number + 1);
  bool stored = locked && pwrite(counter, text, static_cast<size_t>(length), 0) == length &&
                ftruncate(counter, length) == 0;
  if (!stored) SetLastError(internal::errorFromErrno(errno));
  close(counter);  // and with it the lock
  return stored ? number : 0;
}

DWORD connectError(int error) {
  switch (error) {
    case ECONNREFUSED: return ERROR_CONNECTION_REFUSED;
    case ETIMEDOUT: return ERROR_SEM_TIMEOUT;
    default: return ERROR_HOST_UNREACHABLE;
  }
}

// A connected non-blocking socket, or -1 with the last error set. Every
// address of the host is tried within the one time limit.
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
  auto deadline = Clock::now() + std::chrono::milliseconds(kConnectMilliseconds);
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
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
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
      int unsent = kUnsentBytes;
      setsockopt(descriptor, IPPROTO_TCP, TCP_NOTSENT_LOWAT, &unsent, sizeof unsent);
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

// write() with SIGPIPE held back: a pipe whose reader left answers EPIPE and
// the signal it raised is taken off this thread again, unless one was
// already waiting before.
ssize_t writeWithoutSigpipe(int descriptor, const char* data, size_t size) {
  sigset_t pipeOnly, previous, pending;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  sigpending(&pending);
  bool waiting = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
  ssize_t written = ::write(descriptor, data, size);
  int error = errno;
  if (written < 0 && error == EPIPE && !waiting) {
    timespec now{0, 0};
    while (sigtimedwait(&pipeOnly, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return written;
}

void showOnTerminal(const DeliveryProgress& progress) {
  if (!isatty(STDERR_FILENO)) return;
  std::fprintf(stderr, "\r%s: %zu of %zu bytes sent%s", progress.port.c_str(), progress.sent, progress.total,
               progress.done ? "\n" : "");
  std::fflush(stderr);
}

}  // namespace

// Progress of one delivery, told to the sink only once the delivery has
// taken a while, and then a few times a second and once at its end.
class Progress {
 public:
  Progress(const std::string& port, size_t total) : port_(port), total_(total), start_(Clock::now()) {}
  ~Progress() {
    if (shown_) tell(true);
  }
  // The port has taken `taken` bytes of the job for sure.
  void reached(size_t taken) {
    sent_ = taken;
    auto now = Clock::now();
    if (now - start_ < kProgressAfter || (shown_ && now - last_ < kProgressEvery)) return;
    last_ = now;
    shown_ = true;
    tell(false);
  }

 private:
  void tell(bool done) const {
    ProgressSink sink;
    {
      std::lock_guard<std::mutex> hold(sinkLock);
      sink = progressSink();
    }
    DeliveryProgress progress{port_, sent_, total_, done};
    if (sink)
      sink(progress);
    else
      showOnTerminal(progress);
  }

  const std::string& port_;
  size_t total_;
  size_t sent_ = 0;
  Clock::time_point start_, last_;
  bool shown_ = false;
};

std::unique_ptr<PortWriter> PortWriter::open(const Queue& queue, std::string* faultFolder) {
  faultFolder->clear();
  Port port = parsePort(queue.port);
  std::unique_ptr<PortWriter> writer(new PortWriter);
  writer->kind_ = port.kind;
  writer->portText_ = queue.port;
  writer->timeoutSeconds_ = queue.timeoutSeconds;
  // Devices and sockets spool in the machine's own folder.
  writer->spoolFolder_ = port.kind == Port::SpoolFolder ? port.path : std::string(winstub::home()) + "/spool";
  switch (port.kind) {
    case Port::SpoolFolder: {
      if (!internal::makeFolders(port.path)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        *faultFolder = port.path;
        return nullptr;
      }
      writer->number_ = reserveJobNumber(port.path);
      if (writer->number_ == 0) {
        *faultFolder = port.path;
        return nullptr;
      }
      writer->dataPath_ = port.path + "/" + jobFileName(writer->number_, "prn");
      writer->metaPath_ = port.path + "/" + jobFileName(writer->number_, "meta");
      break;
    }
    case Port::DeviceFile: {
      // Never created: a missing device is an error, not a new file in /dev.
      // Without blocking, so a pipe nobody reads fails at once (ENXIO).
      writer->descriptor_ =
          ::open(port.path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
      if (writer->descriptor_ < 0) {
        SetLastError(internal::errorFromErrno(errno));
        return nullptr;
      }
      struct stat info;
      writer->pipe_ = fstat(writer->descriptor_, &info) == 0 && S_ISFIFO(info.st_mode);
      writer->terminal_ = isatty(writer->descriptor_) == 1;
      writer->dataPath_ = port.path;
      break;
    }
    case Port::Socket:
      writer->descriptor_ = connectTo(port);
      if (writer->descriptor_ < 0) return nullptr;
      break;
    case Port::Unknown:
      SetLastError(ERROR_UNKNOWN_PORT);
      return nullptr;
  }
  writer->spool_ = SpoolFile::create(writer->spoolFolder_);
  if (!writer->spool_) {
    *faultFolder = writer->spoolFolder_;
    return nullptr;  // the destructor closes the port
  }
  ++jobsOpen;
  return writer;
}

PortWriter::~PortWriter() { abandon(); }

bool PortWriter::write(const void* data, size_t size) {
  if (!spool_) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  spoolFault_ = !spool_->append(data, size);
  return !spoolFault_;
}

bool PortWriter::finish(const std::string& metadata, const char* failureSite,
                        std::optional<internal::SignalsHeld>* heldAfter) {
  std::optional<internal::SignalsHeld> heldHere;
  std::optional<internal::SignalsHeld>& held = heldAfter != nullptr ? *heldAfter : heldHere;
  spoolFault_ = false;
  if (!spool_) {
    SetLastError(lostPort_ != 0 ? static_cast<DWORD>(lostPort_) : ERROR_INVALID_HANDLE);
    return false;
  }
  if (kind_ == Port::SpoolFolder) {
    // Every failure here is the spool folder's.
    spoolFault_ = true;
    // The data must be on disk before the metadata says the job is whole.
    if (!spool_->sync()) return false;
    held.emplace();
    if (!internal::replaceFile(metaPath_, metadata, failureSite)) return false;
    if (!spool_->publish(dataPath_)) {
      DWORD error = GetLastError();
      unlink(metaPath_.c_str());
      SetLastError(error);
      return false;
    }
    spoolFault_ = false;
    spool_.reset();
    ++jobsDelivered;
    --jobsOpen;
    return true;
  }
  if (!spool_->flush()) {
    spoolFault_ = true;
    return false;
  }
  total_ = spool_->size();
  deliveryTotal.store(total_);
  deliveryHanded.store(0);
  deliveryConfirmed.store(0);
  deliveryPortKind.store(portKind());
  deliveryShutDown.store(false);
  if (terminal_) terminalRawOutput(descriptor_);
  deliveryDescriptor.store(descriptor_);
  ++delivering;
  bool delivered = deliver();
  // A signal waits until the job counts as delivered or not: its handler
  // tells the user which.
  held.emplace();
  --delivering;
  deliveryDescriptor.store(-1);
  DWORD error = GetLastError();
  if (!delivered) reached_ = stopDelivery(descriptor_, portKind(), shutDown_, handed_, &confirmed_);
  if (terminal_) terminalPutBack(descriptor_);
  int closed = close(descriptor_);
  descriptor_ = -1;
  if (delivered && closed != 0 && kind_ == Port::DeviceFile && !pipe_) {
    // A device that reports its write error only at the close.
    delivered = false;
    error = internal::errorFromErrno(errno);
    reached_ = handed_;
  }
  spool_.reset();
  if (delivered)
    ++jobsDelivered;
  else if (reached_ > 0)
    ++jobsCutOff;
  --jobsOpen;
  if (!delivered) {
    lostPort_ = error;
    SetLastError(error);
  }
  return delivered;
}

int PortWriter::portKind() const {
  if (kind_ == Port::Socket) return kSocket;
  return pipe_ ? kPipe : terminal_ ? kTerminal : kPlainDevice;
}

void PortWriter::abandon() {
  if (descriptor_ >= 0) close(descriptor_);
  descriptor_ = -1;
  if (spool_) {
    spool_.reset();
    --jobsOpen;
  }
}

bool PortWriter::deliver() {
  Progress progress(portText_, spool_->size());
  progress_ = &progress;
  lastProgress_ = Clock::now();
  bool delivered = sendJob() && awaitTaken();
  progress_ = nullptr;
  return delivered;
}

bool PortWriter::sendJob() {
  std::vector<char> chunk(kSendChunk);
  for (size_t sent = 0; sent < spool_->size();) {
    long got = spool_->readAt(sent, chunk.data(), std::min(chunk.size(), spool_->size() - sent));
    if (got <= 0) {
      if (got == 0) SetLastError(ERROR_WRITE_FAULT);
      spoolFault_ = true;
      return false;
    }
    if (!sendAll(chunk.data(), static_cast<size_t>(got))) return false;
    sent += static_cast<size_t>(got);
    internal::interruptionPoint();
  }
  return true;
}

bool PortWriter::sendAll(const char* data, size_t size) {
  bool socket = kind_ == Port::Socket;
  while (size > 0) {
    ssize_t sent;
    int error;
    {
      // A signal's handler counts what the port was handed: never between a
      // send and its count.
      internal::SignalsHeld held;
      sent = socket ? send(descriptor_, data, size, MSG_NOSIGNAL) : writeWithoutSigpipe(descriptor_, data, size);
      error = errno;
      if (sent > 0) {
        handed_ += static_cast<size_t>(sent);
        deliveryHanded.store(handed_);
      }
    }
    if (sent > 0) {
      data += sent;
      size -= static_cast<size_t>(sent);
      lastProgress_ = Clock::now();
      measure();
      continue;
    }
    if (sent < 0 && error == EINTR) continue;
    if (sent < 0 && (error == EAGAIN || error == EWOULDBLOCK)) {
      if (!awaitPort(POLLOUT)) return false;
      continue;
    }
    // A socket whose peer went away answers EPIPE: for a plotter on the
    // network that is a connection that was reset.
    measure();
    SetLastError(sent == 0                  ? ERROR_WRITE_FAULT
                 : socket && error == EPIPE ? ERROR_NETNAME_DELETED
                                            : internal::errorFromErrno(error));
    return false;
  }
  return true;
}

// Bytes handed over that the port has not yet taken for sure: a socket's
// unacknowledged bytes (the FIN of a shut-down side not counted), a pipe's
// unread ones, a terminal's not yet sent down the line, none for other
// devices. -1 when the port cannot tell.
long PortWriter::untaken() const {
  int queued = 0;
  if (kind_ == Port::Socket) {
    if (ioctl(descriptor_, SIOCOUTQ, &queued) != 0) return -1;
    if (shutDown_ && queued > 0) --queued;
    return queued;
  }
  if (terminal_) {
    // As a line whose far end holds it back (flow control) keeps every byte.
    if (shouldFail("TerminalUnsent")) return static_cast<long>(handed_);
    return ioctl(descriptor_, TIOCOUTQ, &queued) == 0 ? queued : -1;
  }
  if (!pipe_) return 0;
  return ioctl(descriptor_, FIONREAD, &queued) == 0 ? queued : -1;
}

bool PortWriter::measure() {
  long waiting = untaken();
  if (waiting < 0) return false;
  size_t taken = handed_ - std::min(handed_, static_cast<size_t>(waiting));
  if (taken <= confirmed_) return false;
  confirmed_ = taken;
  deliveryConfirmed.store(confirmed_);
  lastProgress_ = Clock::now();
  if (progress_) progress_->reached(confirmed_);
  return true;
}

// Whether the port has gone the queue's timeout without taking a byte.
bool PortWriter::idleTooLong() const {
  return timeoutSeconds_ != 0 && Clock::now() - lastProgress_ >= std::chrono::seconds(timeoutSeconds_);
}

// Waits until the port can take bytes (or has something to say), watching
// the bytes it takes meanwhile: a port that keeps taking them never times
// out. False with ERROR_SEM_TIMEOUT after the queue's timeout without one.
bool PortWriter::awaitPort(short events) {
  for (;;) {
    pollfd waiting{descriptor_, events, 0};
    int ready = poll(&waiting, 1, kWatchMilliseconds);
    if (ready > 0) return true;  // the next call tells an error itself
    if (ready < 0 && errno != EINTR) {
      SetLastError(internal::errorFromErrno(errno));
      return false;
    }
    measure();
    if (idleTooLong()) {
      SetLastError(ERROR_SEM_TIMEOUT);
      return false;
    }
  }
}

// Reads and drops what a peer sends back; the error of a reset, 0 while the
// connection holds, or -1 once the peer has closed its side.
long PortWriter::drainAnswer() {
  char answer[512];
  for (;;) {
    ssize_t got = recv(descriptor_, answer, sizeof answer, MSG_DONTWAIT);
    if (got > 0) continue;
    if (got == 0) return -1;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return errno;
  }
}

// The job is delivered once the port has taken every byte: a socket's peer
// has acknowledged them all (the sending side shut down first), a pipe's
// reader has read them all, a terminal's line has sent them all (what the
// plotter at its far end has read is beyond view), a device has accepted
// them. Until then the wait lasts while the port keeps taking bytes. Afterwards a socket's peer gets a
// short wait, bounded in all, to close its end; what it sends back meanwhile
// is read and dropped, and the job stays delivered whatever it does.
bool PortWriter::awaitTaken() {
  if (kind_ == Port::Socket) {
    bool shut;
    int error;
    {
      internal::SignalsHeld held;  // the FIN queued and known to be, at once
      shut = shutdown(descriptor_, SHUT_WR) == 0;
      error = errno;
      shutDown_ = shut;
      deliveryShutDown.store(shut);
    }
    if (!shut) {
      // Not connected any more: the peer reset the connection meanwhile.
      measure();
      SetLastError(error == ENOTCONN ? ERROR_NETNAME_DELETED : internal::errorFromErrno(error));
      return false;
    }
    internal::interruptionPoint();
  } else if (!pipe_ && !terminal_) {
    confirmed_ = handed_;
    return true;
  }
  bool peerClosed = false;
  for (;;) {
    measure();
    if (untaken() == 0) break;
    int error = 0;
    if (kind_ == Port::Socket && !peerClosed) {
      long answer = drainAnswer();
      peerClosed = answer < 0;
      if (answer > 0) error = static_cast<int>(answer);
    }
    pollfd waiting{descriptor_, static_cast<short>(kind_ == Port::Socket && !peerClosed ? POLLIN : 0), 0};
    if (error == 0 && poll(&waiting, 1, kWatchMilliseconds) > 0 && (waiting.revents & (POLLERR | POLLHUP))) {
      socklen_t length = sizeof error;
      if (kind_ != Port::Socket) error = EPIPE;  // a pipe whose reader left, a terminal hung up
      else if (getsockopt(descriptor_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
      // A peer that closed both ways answers at once from now on: look again later.
      if (error == 0) usleep(kWatchMilliseconds * 1000);
    }
    if (error != 0) {
      measure();
      SetLastError(kind_ == Port::Socket && error == EPIPE ? ERROR_NETNAME_DELETED : internal::errorFromErrno(error));
      return false;
    }
    if (idleTooLong()) {
      SetLastError(ERROR_SEM_TIMEOUT);
      return false;
    }
  }
  confirmed_ = handed_;
  deliveryConfirmed.store(confirmed_);
  if (progress_) progress_->reached(confirmed_);
  if (kind_ != Port::Socket) return true;
  auto limit = std::chrono::milliseconds(kCourtesyMilliseconds);
  if (timeoutSeconds_ != 0) limit = std::min<std::chrono::milliseconds>(limit, std::chrono::seconds(timeoutSeconds_));
  auto until = Clock::now() + limit;
  while (!peerClosed && Clock::now() < until) {
    long answer = drainAnswer();
    if (answer != 0) break;  // closed, or reset after taking everything
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    pollfd waiting{descriptor_, POLLIN, 0};
    poll(&waiting, 1, static_cast<int>(std::clamp<long long>(left, 0, kWatchMilliseconds)));
  }
  return true;
}

}  // namespace winstub::spooler

namespace winstub {

void setProgressSink(ProgressSink sink) {
  std::lock_guard<std::mutex> hold(spooler::sinkLock);
  spooler::progressSink() = std::move(sink);
}

bool deliveryCounts(size_t* reached, size_t* confirmed, size_t* total) {
  if (spooler::delivering.load() == 0) return false;
  const int descriptor = spooler::deliveryDescriptor.load();
  const size_t handed = spooler::deliveryHanded.load();
  size_t taken = spooler::deliveryConfirmed.load();
  *reached = descriptor >= 0 ? spooler::stopDelivery(descriptor, spooler::deliveryPortKind.load(),
                                                     spooler::deliveryShutDown.load(), handed, &taken)
                             : handed;
  *confirmed = std::min(taken, *reached);
  *total = spooler::deliveryTotal.load();
  return true;
}

unsigned long deliveredJobs() { return spooler::jobsDelivered.load(); }

unsigned long jobsCutOff() { return spooler::jobsCutOff.load(); }

int spoolerActivity() {
  if (spooler::delivering.load() > 0) return 2;
  return spooler::jobsOpen.load() > 0 ? 1 : 0;
}

}  // namespace winstub
