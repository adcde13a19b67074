// Where one RAW job's bytes go: a numbered data file in a spool folder, a
// device file, or a TCP connection. The port is opened when the job starts,
// so a port that cannot be reached fails the start; the job is spooled whole
// first and goes to the port only when it ends, so an abandoned job never
// reaches it. Jobs are a few kilobytes to tens of megabytes in short writes.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/win/internal.h"
#include "platform/win/printer_queues.h"
#include "platform/win/spool_file.h"

namespace winstub::spooler {

class Progress;

class PortWriter {
 public:
  // Null with the last error set when the port cannot be opened or the
  // spool file cannot be made; *faultFolder is then the spool folder when
  // the failure was the spool file's (see faultFolder()), else cleared. A
  // spool folder is made when missing and the job gets the next number there.
  static std::unique_ptr<PortWriter> open(const Queue& queue, std::string* faultFolder);
  ~PortWriter();  // abandons a job not delivered
  PortWriter(const PortWriter&) = delete;
  PortWriter& operator=(const PortWriter&) = delete;

  // Spools the bytes; false with the last error set once the spool file
  // could not take them (the job can then never be delivered).
  bool write(const void* data, size_t size);
  // Delivers the job: into a spool folder as its data file with the metadata
  // beside it (the metadata first, both whole or neither), to a device file,
  // or over the connection. A device or socket delivery is done once the port
  // has taken every byte (a pipe's reader read them, a terminal's line sent
  // them, a socket's peer acknowledged them after the sending side was shut
  // down); it fails only
  // when the port takes no byte for the queue's timeout, or goes. A peer
  // that then keeps the connection open gets a short courtesy wait for its
  // close, one bound in all. False with the last error set when that fails; a
  // spool folder's job can then be ended again (failureSite stops the
  // metadata halfway), a device's or a socket's has lost its port for good:
  // what the system still held for it was dropped where it can be, reached()
  // says how much of the job got there or may still, taken() how much of
  // that the port took for sure. With heldAfter, the signals held while the
  // job comes to count as delivered or not stay held in it, so that the
  // caller can tell of the delivery before a signal's handler does.
  bool finish(const std::string& metadata, const char* failureSite,
              std::optional<internal::SignalsHeld>* heldAfter = nullptr);
  // Closes the port; nothing of the job reaches it.
  void abandon();

  size_t taken() const { return confirmed_; }            // bytes the device or socket took for sure
  size_t reached() const { return reached_; }            // after a failed delivery: bytes that reached the
                                                         // port or may still, never fewer than it can get
  size_t total() const { return total_; }                // bytes of the job once it was ended
  unsigned long number() const { return number_; }       // spool folder: the file number; else 0
  const std::string& dataPath() const { return dataPath_; }  // "" for a socket
  const std::string& metaPath() const { return metaPath_; }  // "" unless a spool folder
  // After a failed write or finish: the folder the job is spooled in (a
  // Linux path: the spool folder's own, $ORVANTA_HOME/spool for a device or
  // socket) when the failure was the spool file's, "" when it was the port's.
  std::string faultFolder() const { return spoolFault_ ? spoolFolder_ : std::string(); }

 private:
  PortWriter() = default;
  bool deliver();
  bool sendJob();
  bool sendAll(const char* data, size_t size);
  bool awaitPort(short events);
  bool awaitTaken();
  long untaken() const;
  int portKind() const;
  bool measure();
  bool idleTooLong() const;
  long drainAnswer();

  Port::Kind kind_ = Port::Unknown;
  std::string portText_;          // as printers.ini says, for progress lines
  unsigned timeoutSeconds_ = 0;   // a port that takes no byte this long fails; 0 waits without end
  int descriptor_ = -1;           // device or socket; -1 for a spool folder
  bool pipe_ = false;             // the device is a FIFO: its unread bytes can be counted
  bool terminal_ = false;         // the device is a terminal: its output queue can be dropped
  bool shutDown_ = false;         // the socket's sending side is shut down (its FIN queued)
  size_t total_ = 0;              // bytes of the job, once ended
  size_t handed_ = 0;             // bytes given to the device or socket
  size_t confirmed_ = 0;          // of them, read from the pipe or acknowledged by the peer; never falls
  size_t reached_ = 0;            // a failed delivery's bytes that reached the port or may still
  std::chrono::steady_clock::time_point lastProgress_;  // the port last took a byte
  Progress* progress_ = nullptr;  // while delivering
  std::unique_ptr<SpoolFile> spool_;
  std::string spoolFolder_;       // where spool_ lives, a Linux path
  bool spoolFault_ = false;       // the last failure was the spool file's (or the spool folder's)
  unsigned long number_ = 0;
  std::string dataPath_;
  std::string metaPath_;
  unsigned long lostPort_ = 0;    // the error that cost a device or socket its port
};

}  // namespace winstub::spooler
