// Where one RAW job's bytes go: a numbered data file in a spool folder, a
// device file, or a TCP connection. A port is opened when the job starts and
// each write goes out at once, so a plotter sees the lines as the plug-in
// sends them; jobs are a few kilobytes to a few megabytes in short writes.
#pragma once

#include <memory>
#include <string>

#include "platform/win/printer_queues.h"

namespace winstub::spooler {

class PortWriter {
 public:
  // Null with the last error set when the port cannot be opened. A spool
  // folder is made when missing and the job gets the next free number there.
  static std::unique_ptr<PortWriter> open(const Port& port);
  ~PortWriter();
  PortWriter(const PortWriter&) = delete;
  PortWriter& operator=(const PortWriter&) = delete;

  // All bytes or false with the last error set (some may have gone out).
  bool write(const void* data, size_t size);
  // Ends the job: a spool folder's data is flushed and its metadata file put
  // in place whole; the port is closed. False with the last error set and the
  // job still open when that fails (failureSite stops the metadata halfway).
  bool finish(const std::string& metadata, const char* failureSite);
  // Closes the port; a spool folder's data file is removed.
  void abandon();

  unsigned long number() const { return number_; }       // spool folder: the file number; else 0
  const std::string& dataPath() const { return dataPath_; }  // "" for a socket
  const std::string& metaPath() const { return metaPath_; }  // "" unless a spool folder

 private:
  PortWriter() = default;

  Port::Kind kind_ = Port::Unknown;
  int descriptor_ = -1;
  unsigned long number_ = 0;
  std::string dataPath_;
  std::string metaPath_;
};

}  // namespace winstub::spooler
