// A job's spool file: the bytes of one job kept whole before any of them goes
// to the port. It is made without a name (O_TMPFILE) in the folder it will be
// published in, so an abandoned job, a killed process or a Ctrl-C leaves
// nothing behind; where the file system cannot make such files it gets a
// hidden name, removed the same ways (dropSpoolFiles for an interrupt).
// A plot hands over one short line per write, 10^5 and more per job, so the
// writes gather in a buffer and reach the file 64 KiB at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace winstub::spooler {

class SpoolFile {
 public:
  // An empty spool file in folder (a Linux path, made when missing); null
  // with the last error set.
  static std::unique_ptr<SpoolFile> create(const std::string& folder);
  ~SpoolFile();  // removes the file unless it was published
  SpoolFile(const SpoolFile&) = delete;
  SpoolFile& operator=(const SpoolFile&) = delete;

  // Takes the bytes; false with the last error set once the file could not
  // take them, and from then on for every call: the job cannot be whole.
  bool append(const void* data, size_t size);
  // Puts the buffered bytes in the file; false as append.
  bool flush();
  // Flushes and makes the bytes durable.
  bool sync();
  // Reads up to size bytes at offset into data; the count, or -1 with the
  // last error set. The buffer must have been flushed.
  long readAt(size_t offset, void* data, size_t size) const;
  size_t size() const { return size_; }  // every byte appended

  // Gives the flushed file the name path (a Linux path in the same folder); a
  // name already taken is refused (ERROR_ALREADY_EXISTS) and nothing changes.
  bool publish(const std::string& path);

 private:
  SpoolFile() = default;
  bool failWith(unsigned long error);

  int descriptor_ = -1;
  std::string hiddenPath_;   // "" for a file without a name
  int slot_ = -1;            // its entry in the table dropSpoolFiles empties
  std::vector<char> buffer_; // bytes not yet in the file
  size_t size_ = 0;
  unsigned long failed_ = 0; // the error that stopped the file; 0 while it takes bytes
  bool published_ = false;
};

}  // namespace winstub::spooler
