// The print queues of the stand-in machine as printers.ini describes them, and
// what a queue's port text means. The file holds a handful of queues and is
// read again at every enumeration and open, so an edit shows at once; a prefix
// without it gets the demo plotter queue written. Format: machine.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/winstub.h"

namespace winstub::spooler {

struct Queue {
  std::string name;         // section name as the file spells it; never a file name
  std::string description;  // level-1 description
  std::string driver;
  std::string port;         // the Port text as written
  std::string comment;
  std::string location;
  DWORD attributes;         // PRINTER_ATTRIBUTE_* bits
  unsigned timeoutSeconds;  // a port that takes no byte for this long fails the job; 0: no limit
};

// Every queue in file order (a repeated name counts once, as its first
// section). False with the last error set when the file exists but cannot be
// read; a missing file is written with the demo queue, which is answered even
// when the write fails.
bool loadQueues(std::vector<Queue>* queues);

// A connection (listed by PRINTER_ENUM_CONNECTIONS) rather than a local queue.
inline bool isConnection(const Queue& queue) {
  return !(queue.attributes & PRINTER_ATTRIBUTE_LOCAL) && (queue.attributes & PRINTER_ATTRIBUTE_NETWORK);
}

struct Port {
  enum Kind { SpoolFolder, DeviceFile, Socket, Unknown } kind = Unknown;
  std::string path;     // SpoolFolder: the folder; DeviceFile: the file; Linux paths
  std::string host;     // Socket: name or address, IPv6 without its brackets
  std::string service;  // Socket: the port number, 1-65535
};

// Unknown for a text of no known form, and for a path that leaves its drive.
Port parsePort(std::string_view text);

}  // namespace winstub::spooler
