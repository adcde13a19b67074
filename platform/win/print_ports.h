// Where one RAW job's bytes go: a numbered data file in a spool folder, a
// device file, or a TCP connection. The port is opened when the job starts,
// so a port that cannot be reached fails the start; the job is spooled whole
// first and goes to the port only when it ends, so an abandoned job never
// reaches it. Jobs are a few kilobytes to tens of megabytes in short writes.
#pragma once

#include <memory>
#include <string>

#include "platform/win/printer_queues.h"
#include "platform/win/spool_file.h"

namespace winstub::spooler {

class Progress;

class PortWriter {
 public:
  // Null with the last error set when the port cannot be opened or the
  // spool file cannot be made. A spool folder is made when missing and the
  // job gets the next number there.
  static std::unique_ptr<PortWriter> open(const Queue& queue);
  ~PortWriter();  // abandons a job not delivered
  PortWriter(const PortWriter&) = delete;
  PortWriter& operator=(const PortWriter&) = delete;

  // Spools the bytes; false with the last error set once the spool file
  // could not take them (the job can then never be delivered).
  bool write(const void* data, size_t size);
  // Delivers the job: into a spool folder as its data file with the metadata
  // beside it (the metadata first, both whole or neither), to a device file,
  // or over the connection, shut down for writing and confirmed by the
  // peer's close. False with the last error set when that fails; a spool
  // folder's job can then be ended again (failureSite stops the metadata
  // halfway), a device's or a socket's has lost its port for good.
  bool finish(const std::string& metadata, const char* failureSite);
  // Closes the port; nothing of the job reaches it.
  void abandon();

  unsigned long number() const { return number_; }       // spool folder: the file number; else 0
  const std::string& dataPath() const { return dataPath_; }  // "" for a socket
  const std::string& metaPath() const { return metaPath_; }  // "" unless a spool folder

 private:
  PortWriter() = default;
  bool deliver();
  bool sendAll(const char* data, size_t size, Progress& progress);
  bool awaitReady(short events);
  bool awaitPeerClose();

  Port::Kind kind_ = Port::Unknown;
  std::string portText_;          // as printers.ini says, for progress lines
  unsigned timeoutSeconds_ = 0;   // a stalled port fails after this; 0 waits without end
  int descriptor_ = -1;           // device or socket; -1 for a spool folder
  std::unique_ptr<SpoolFile> spool_;
  unsigned long number_ = 0;
  std::string dataPath_;
  std::string metaPath_;
  unsigned long lostPort_ = 0;    // the error that cost a device or socket its port
};

}  // namespace winstub::spooler
