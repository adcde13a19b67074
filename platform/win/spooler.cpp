// The print spooler's calls: enumerating queues, printer handles, their
// information records in the caller's buffer, and RAW jobs from StartDoc to
// EndDoc. Handles are numbers never reused, so a closed one stays invalid.
// A plot sends one write per command line, 10^5 and more per job: a write is
// spooled (print_ports) and only its length kept for the metadata; the job
// goes to its port when EndDocPrinter ends it. Every failure of a job's port
// or spool file is also kept, with its queue and port, for the host program
// to tell the user why a job went nowhere.
#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include "platform/win/internal.h"
#include "platform/win/machine.h"
#include "platform/win/print_ports.h"
#include "platform/win/printer_queues.h"

namespace {

using winstub::spooler::isConnection;
using winstub::spooler::PortWriter;
using winstub::spooler::Queue;

constexpr uintptr_t kFirstPrinter = 0x50000;  // handle numbers: 0x50008, 0x50010, ...
constexpr uintptr_t kHandleStep = 8;
constexpr DWORD kNotSelectedTimeout = 15000;    // ms, PRINTER_INFO_5's usual values

struct Job {
  DWORD id = 0;
  std::string title;
  std::string datatype;
  std::unique_ptr<PortWriter> port;
  std::vector<size_t> writes;  // bytes out per WritePrinter
  size_t bytes = 0;
  DWORD pages = 0;
};

struct OpenPrinter {
  Queue queue;           // as the file said when the handle was opened
  std::string datatype;  // the handle's default: "RAW"
  std::optional<Job> job;
};

struct Spooler {
  std::map<uintptr_t, OpenPrinter> open;
  uintptr_t lastHandle = kFirstPrinter;
  DWORD lastJobId = 0;  // for ports without numbered files
  std::vector<winstub::SpooledJob> delivered;
  std::vector<winstub::SpoolerFailure> failures;
  winstub::JobSink jobSink;  // told of each delivered job
};

// Never destroyed: plug-ins may close printers while the process exits.
Spooler& spoolerState() {
  static auto* state = new Spooler;
  return *state;
}

OpenPrinter* lookup(HANDLE printer) {
  auto found = spoolerState().open.find(reinterpret_cast<uintptr_t>(printer));
  return found == spoolerState().open.end() ? nullptr : &found->second;
}

// The printer of a handle, or null with ERROR_INVALID_HANDLE.
OpenPrinter* printerOf(HANDLE printer) {
  OpenPrinter* found = printer ? lookup(printer) : nullptr;
  if (!found) SetLastError(ERROR_INVALID_HANDLE);
  return found;
}

// The open document of a handle, or null with the last error set.
Job* jobOf(HANDLE printer) {
  OpenPrinter* found = printerOf(printer);
  if (!found) return nullptr;
  if (!found->job) {
    SetLastError(ERROR_SPL_NO_STARTDOC);
    return nullptr;
  }
  return &*found->job;
}

// Answers FALSE after keeping the failure of `call` on the printer's queue,
// with the job's port when it has one, or the spool folder at fault when it
// could not be made; the last error stays as the failing step set it.
BOOL failed(const OpenPrinter& printer, const char* call, const PortWriter* port = nullptr,
            std::string spoolFolder = {}) {
  DWORD error = GetLastError();
  winstub::SpoolerFailure failure{call, printer.queue.name, printer.queue.port, error};
  failure.spoolFolder = std::move(spoolFolder);
  if (port != nullptr) {
    failure.taken = port->reached();
    failure.confirmed = std::min(port->taken(), port->reached());
    failure.total = port->total();
    failure.spoolFolder = port->faultFolder();
  }
  spoolerState().failures.push_back(std::move(failure));
  SetLastError(error);
  return FALSE;
}

bool isRaw(const char* datatype) { return !datatype || winstub::internal::equalNoCase(datatype, "RAW"); }

DWORD jobsOn(const std::string& queue) {
  DWORD count = 0;
  for (const auto& [handle, printer] : spoolerState().open)
    if (printer.job && printer.queue.name == queue) ++count;
  return count;
}

// Lays records out as Windows does: the fixed records first, their strings
// after them. Without a buffer it only counts the bytes.
class Packer {
 public:
  Packer(uint8_t* buffer, size_t recordBytes) : next_(buffer ? buffer + recordBytes : nullptr), used_(recordBytes) {}
  LPSTR put(const std::string& text) {
    used_ += text.size() + 1;
    if (!next_) return nullptr;
    auto* copy = reinterpret_cast<char*>(next_);
    std::memcpy(copy, text.c_str(), text.size() + 1);
    next_ += text.size() + 1;
    return copy;
  }
  size_t used() const { return used_; }

 private:
  uint8_t* next_;
  size_t used_;
};

size_t recordSize(DWORD level) {
  switch (level) {
    case 1: return sizeof(PRINTER_INFO_1A);
    case 2: return sizeof(PRINTER_INFO_2A);
    case 5: return sizeof(PRINTER_INFO_5A);
    default: return 0;
  }
}

// Fills one record (when record is not null) and counts its strings.
void describe(const Queue& queue, DWORD level, void* record, Packer& strings) {
  switch (level) {
    case 1: {
      PRINTER_INFO_1A info{};
      info.Flags = PRINTER_ENUM_ICON8;
      info.pDescription = strings.put(queue.description);
      info.pName = strings.put(queue.name);
      info.pComment = strings.put(queue.comment);
      if (record) std::memcpy(record, &info, sizeof info);
      break;
    }
    case 2: {
      PRINTER_INFO_2A info{};
      info.pPrinterName = strings.put(queue.name);
      info.pShareName = strings.put("");
      info.pPortName = strings.put(queue.port);
      info.pDriverName = strings.put(queue.driver);
      info.pComment = strings.put(queue.comment);
      info.pLocation = strings.put(queue.location);
      info.pSepFile = strings.put("");
      info.pPrintProcessor = strings.put("winprint");
      info.pDatatype = strings.put("RAW");
      info.pParameters = strings.put("");
      info.Attributes = queue.attributes;
      info.Priority = 1;
      info.cJobs = jobsOn(queue.name);
      if (record) std::memcpy(record, &info, sizeof info);
      break;
    }
    case 5: {
      PRINTER_INFO_5A info{};
      info.pPrinterName = strings.put(queue.name);
      info.pPortName = strings.put(queue.port);
      info.Attributes = queue.attributes;
      info.DeviceNotSelectedTimeout = kNotSelectedTimeout;
      info.TransmissionRetryTimeout = queue.timeoutSeconds * 1000;
      if (record) std::memcpy(record, &info, sizeof info);
      break;
    }
  }
}

// The records of the queues into buffer, or FALSE with the size needed.
BOOL packRecords(const std::vector<const Queue*>& queues, DWORD level, uint8_t* buffer, DWORD size,
                 DWORD* needed) {
  size_t recordBytes = recordSize(level) * queues.size();
  Packer counter(nullptr, recordBytes);
  for (const Queue* queue : queues) describe(*queue, level, nullptr, counter);
  if (counter.used() > 0xFFFFFFFFu) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  *needed = static_cast<DWORD>(counter.used());
  if (counter.used() == 0) return TRUE;  // nothing to write: no buffer needed
  if (!buffer || size < counter.used()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  if (reinterpret_cast<uintptr_t>(buffer) % alignof(void*) != 0) {
    SetLastError(ERROR_INVALID_USER_BUFFER);
    return FALSE;
  }
  Packer strings(buffer, recordBytes);
  for (size_t i = 0; i < queues.size(); ++i) describe(*queues[i], level, buffer + i * recordSize(level), strings);
  return TRUE;
}

// Bytes that would break the metadata's lines, and the escape itself, as \xNN
// and \\ .
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", byte);
      out += code;
    } else {
      out += c;
    }
  }
  return out;
}

std::string metadataOf(const Queue& queue, const Job& job) {
  std::string text = "queue=" + escaped(queue.name) + "\ntitle=" + escaped(job.title) +
                     "\ndatatype=" + escaped(job.datatype) + "\npages=" + std::to_string(job.pages) +
                     "\nbytes=" + std::to_string(job.bytes) + "\nwrites=" + std::to_string(job.writes.size()) + "\n";
  // A plot of 10^5 paths makes some 10^5 writes: one growing text, no string per number.
  text.reserve(text.size() + 8 * job.writes.size());
  char number[24];
  for (size_t length : job.writes) {
    char* end = std::to_chars(number, number + sizeof number - 1, length).ptr;
    *end++ = '\n';
    text.append(number, end);
  }
  return text;
}

}  // namespace

BOOL EnumPrintersA(DWORD flags, LPSTR name, DWORD level, uint8_t* buffer, DWORD size, DWORD* needed,
                   DWORD* returned) {
  if (!needed || !returned) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *needed = 0;
  *returned = 0;
  if (name && *name) {
    SetLastError(ERROR_INVALID_NAME);
    return FALSE;
  }
  if (recordSize(level) == 0) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  if (winstub::shouldFail("EnumPrinters")) {
    SetLastError(RPC_S_SERVER_UNAVAILABLE);
    return FALSE;
  }
  std::vector<Queue> queues;
  if (!winstub::spooler::loadQueues(&queues)) return FALSE;
  bool local = flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_NAME);
  bool connections = flags & PRINTER_ENUM_CONNECTIONS;
  std::vector<const Queue*> listed;
  for (const Queue& queue : queues)
    if (isConnection(queue) ? connections : local) listed.push_back(&queue);
  if (!packRecords(listed, level, buffer, size, needed)) return FALSE;
  *returned = static_cast<DWORD>(listed.size());
  return TRUE;
}

BOOL OpenPrinterA(LPCSTR name, HANDLE* printer, PRINTER_DEFAULTSA* defaults) {
  if (!printer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *printer = nullptr;
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return FALSE;
  }
  if (defaults && !isRaw(defaults->pDatatype)) {
    SetLastError(ERROR_INVALID_DATATYPE);
    return FALSE;
  }
  if (winstub::shouldFail("OpenPrinter")) {
    SetLastError(RPC_S_SERVER_UNAVAILABLE);
    return FALSE;
  }
  std::vector<Queue> queues;
  if (!winstub::spooler::loadQueues(&queues)) return FALSE;
  for (Queue& queue : queues) {
    if (!winstub::internal::equalNoCase(queue.name, name)) continue;
    Spooler& state = spoolerState();
    state.lastHandle += kHandleStep;
    OpenPrinter& opened = state.open[state.lastHandle];
    opened.queue = std::move(queue);
    opened.datatype = defaults && defaults->pDatatype ? defaults->pDatatype : "RAW";
    *printer = reinterpret_cast<HANDLE>(state.lastHandle);
    return TRUE;
  }
  SetLastError(ERROR_INVALID_PRINTER_NAME);
  return FALSE;
}

BOOL GetPrinterA(HANDLE printer, DWORD level, uint8_t* buffer, DWORD size, DWORD* needed) {
  if (!needed) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *needed = 0;
  OpenPrinter* opened = printerOf(printer);
  if (!opened) return FALSE;
  if (recordSize(level) == 0) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  if (winstub::shouldFail("GetPrinter")) {
    SetLastError(RPC_S_SERVER_UNAVAILABLE);
    return FALSE;
  }
  return packRecords({&opened->queue}, level, buffer, size, needed);
}

BOOL ClosePrinter(HANDLE printer) {
  if (!printerOf(printer)) return FALSE;
  if (winstub::shouldFail("ClosePrinter")) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  // The job's port is closed (and a spool file removed) with the record.
  spoolerState().open.erase(reinterpret_cast<uintptr_t>(printer));
  return TRUE;
}

DWORD StartDocPrinterA(HANDLE printer, DWORD level, DOC_INFO_1A* document) {
  OpenPrinter* opened = printerOf(printer);
  if (!opened) return 0;
  if (level != 1) {
    SetLastError(ERROR_INVALID_LEVEL);
    return 0;
  }
  if (!document) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (opened->job) {
    SetLastError(ERROR_INVALID_PRINTER_STATE);
    return 0;
  }
  if (!isRaw(document->pDatatype)) {
    SetLastError(ERROR_INVALID_DATATYPE);
    return 0;
  }
  if (document->pOutputFile) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  if (winstub::shouldFail("StartDocPrinter")) {
    SetLastError(ERROR_ACCESS_DENIED);
    return failed(*opened, "StartDocPrinter");
  }
  if (opened->queue.attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE) {
    // A queue working offline holds its jobs until it is back online. This
    // spooler holds none, so the job is refused before anything of it exists:
    // nothing reaches the port while the queue says it must not.
    SetLastError(ERROR_NOT_READY);
    failed(*opened, "StartDocPrinter");
    spoolerState().failures.back().offline = true;
    return 0;
  }
  std::string faultFolder;
  auto port = PortWriter::open(opened->queue, &faultFolder);
  if (!port) return failed(*opened, "StartDocPrinter", nullptr, faultFolder);
  Job job;
  job.id = port->number() != 0 ? static_cast<DWORD>(port->number()) : ++spoolerState().lastJobId;
  job.title = document->pDocName ? document->pDocName : "";
  job.datatype = document->pDatatype ? document->pDatatype : opened->datatype;
  job.port = std::move(port);
  DWORD id = job.id;
  opened->job = std::move(job);
  return id;
}

BOOL StartPagePrinter(HANDLE printer) {
  Job* job = jobOf(printer);
  if (!job) return FALSE;
  if (winstub::shouldFail("StartPagePrinter")) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  ++job->pages;
  return TRUE;
}

BOOL WritePrinter(HANDLE printer, const void* data, DWORD size, DWORD* written) {
  if (!written) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *written = 0;
  Job* job = jobOf(printer);
  if (!job) return FALSE;
  if (!data && size > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (winstub::shouldFail("WritePrinter")) {
    SetLastError(ERROR_WRITE_FAULT);
    return failed(*lookup(printer), "WritePrinter");
  }
  DWORD sending = winstub::shouldFail("WritePrinterShort") ? size / 2 : size;
  if (sending > 0 && !job->port->write(data, sending)) return failed(*lookup(printer), "WritePrinter", job->port.get());
  winstub::internal::interruptionPoint();  // a Ctrl-C in the middle of a job
  job->writes.push_back(sending);
  job->bytes += sending;
  *written = sending;
  return TRUE;
}

BOOL EndPagePrinter(HANDLE printer) {
  if (!jobOf(printer)) return FALSE;
  if (winstub::shouldFail("EndPagePrinter")) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}

BOOL EndDocPrinter(HANDLE printer) {
  Job* job = jobOf(printer);
  if (!job) return FALSE;
  OpenPrinter* opened = lookup(printer);
  if (winstub::shouldFail("EndDocPrinter")) {
    SetLastError(ERROR_WRITE_FAULT);
    return failed(*opened, "EndDocPrinter");
  }
  winstub::internal::interruptionPoint();  // the job whole, not yet handed over
  // A signal that comes once the job counts as delivered waits until the
  // sink has told of it.
  std::optional<winstub::internal::SignalsHeld> held;
  if (!job->port->finish(metadataOf(opened->queue, *job), "SpoolMetadata", &held))
    return failed(*opened, "EndDocPrinter", job->port.get());
  winstub::SpooledJob done{job->id,
                           opened->queue.name,
                           job->title,
                           job->datatype,
                           opened->queue.port,
                           job->port->dataPath(),
                           job->port->metaPath(),
                           std::move(job->writes),
                           job->bytes,
                           job->pages};
  spoolerState().delivered.push_back(std::move(done));
  opened->job.reset();
  if (spoolerState().jobSink) spoolerState().jobSink(spoolerState().delivered.back());
  held.reset();
  winstub::internal::interruptionPoint();  // just after the hand-over
  return TRUE;
}

namespace winstub {

std::vector<SpooledJob> spooledJobs() { return spoolerState().delivered; }

void clearSpooledJobs() { spoolerState().delivered.clear(); }

void setJobSink(JobSink sink) { spoolerState().jobSink = std::move(sink); }

size_t openPrinters() { return spoolerState().open.size(); }

std::vector<SpoolerFailure> spoolerFailures() { return spoolerState().failures; }

void clearSpoolerFailures() { spoolerState().failures.clear(); }

}  // namespace winstub
