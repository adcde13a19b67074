// What the stand-in machine offers the host program and the tests beyond the
// Windows calls: where the prefix is, path mapping both ways, the debugger-output
// sink, failure injection, and the print jobs the spooler delivered. The
// plug-ins never include this header.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/winstub.h"

#define WINSTUB_CXX __attribute__((visibility("default")))

namespace winstub {

// The prefix folder ($ORVANTA_HOME, default ~/.local/share/orvanta). Setting it
// (tests do, per case) also re-creates a fresh prefix on first use.
WINSTUB_CXX void setHome(const char* folder);
WINSTUB_CXX const char* home();  // valid until the next setHome

// A Windows path to the Linux file it names; empty when the path leaves its
// drive, names an unknown drive or is too long. Existing components are matched
// without regard to case.
WINSTUB_CXX std::string toUnixPath(const std::string& windowsPath);
// A Linux path to its Windows name: under the prefix's drive_c as "C:\...",
// anything else as "Z:\...".
WINSTUB_CXX std::string toWindowsPath(const std::string& unixPath);

// Debugger output: every line written since the last clear, in order. With
// ORVANTA_TRACE=1 the lines also go to stderr. The variable is read once, at
// the first line; rereadTraceSwitch() reads it again (tests that change it).
WINSTUB_CXX std::vector<std::string> traceLines();
WINSTUB_CXX void clearTrace();
WINSTUB_CXX void rereadTraceSwitch();
// Whether lines are kept for traceLines() (they are unless told otherwise): a
// program that never reads them keeps none, and ORVANTA_TRACE=1 still shows them.
WINSTUB_CXX void keepTrace(bool keep);

// Asks the C library to keep freed memory for the next blocks, as a process
// heap on the real system does (the first block made asks it too). A program
// that frees much before the plug-ins start (a document's text and parse)
// calls it first, so that their blocks reuse those pages.
WINSTUB_CXX void keepFreedMemory();

// Failure injection, by site name: "GlobalAlloc", "GlobalReAlloc", "GlobalLock",
// "GlobalSize", "GlobalFree", "ProfileWrite", "DeleteFile", "FindFirstFile",
// "CopyFile", "CopyFileWrite" (winstub.h), and the registry's and GDI's listed
// in desktop.h.
// failAfter(site, n, persistent): the n-th call from now (1 = the next one)
// fails, and with persistent every call after it too.
WINSTUB_CXX void failAfter(const char* site, int n, bool persistent);
WINSTUB_CXX void clearFailures();
// Answers whether an injected failure fired since the last clearFailures.
WINSTUB_CXX bool failureFired();
// Used by the stand-in's own calls: true when this call of the site must fail.
WINSTUB_CXX bool shouldFail(const char* site);

// Private-profile writes that failed (WritePrivateProfileStringA answered
// FALSE), so the host program can tell the user a settings file was not
// saved even when the caller only traces it. path: the Linux path of the file.
struct ProfileFailure {
  std::string path;
  DWORD error;  // the last error the call left
};
// Failures since the last clear, in order.
WINSTUB_CXX std::vector<ProfileFailure> profileWriteFailures();
WINSTUB_CXX void clearProfileWriteFailures();

// Live global-memory blocks (for leak checks in tests).
WINSTUB_CXX size_t liveBlocks();

// The registry (HKEY_CURRENT_USER), read and written directly by the host
// program and the tests. Keys are paths below HKEY_CURRENT_USER such as
// Software\Orvanta\Plotter; an empty name is the default value.
// registryValue answers false when the key or value is missing; registryDword
// also when the value is not a 4-byte REG_DWORD. Out-parameters are unchanged
// on false.
WINSTUB_CXX bool registryValue(const std::string& key, const std::string& name, DWORD* type, std::string* bytes);
WINSTUB_CXX bool registryDword(const std::string& key, const std::string& name, DWORD* value);
// Stores any type and bytes (making the missing keys) and saves the file; false
// with the last error set when the key path is invalid or the file cannot be
// written, nothing changed then.
WINSTUB_CXX bool setRegistryValue(const std::string& key, const std::string& name, DWORD type,
                                  const std::string& bytes);
// Registry handles open now, HKEY_CURRENT_USER not counted (for leak checks).
WINSTUB_CXX size_t openRegistryKeys();

// ---- Print spooler --------------------------------------------------------
// The queues are the sections of $ORVANTA_HOME/printers.ini, in file order; the
// section name is the queue's name. Keys, all optional:
//   Description  level-1 description (default "<name>,<driver>,<location>")
//   Driver       driver name
//   Port         where a job's bytes go (default "spool:"):
//                  "spool:"                 the folder $ORVANTA_HOME/spool
//                  "spool:C:\jobs\plotter"   another spool folder (a Windows or Linux path)
//                  "Z:\dev\usb\lp0", "/dev/usb/lp0"  an existing device file, written in order
//                  "socket://host:port"     a raw TCP connection per job
//   Attributes   decimal or 0x hex: 0x40 local, 0x10 network, 0x400 work
//                offline (default 0x40); a queue without 0x40 but with 0x10 is
//                a connection, any other a local queue. A queue set to work
//                offline takes no job: StartDocPrinter fails (ERROR_NOT_READY)
//                before anything of the job is made, whatever the port
//   Timeout      seconds a device or socket port may go without taking a
//                byte of the job before the job fails with ERROR_SEM_TIMEOUT
//                (default 45; 0 waits without end); a port that keeps taking
//                bytes never times out
//   Comment, Location  free text
// A prefix without the file gets one written, holding the demo plotter queue
// "MIROLANT Cutting Plotter" on "spool:".
//
// A job is spooled whole first and goes to its port only when EndDocPrinter
// ends it; an abandoned job (ClosePrinter before EndDocPrinter, a failed
// spool write, the process ending) never reaches the port. The port is opened
// by StartDocPrinter, so one that cannot be reached fails the start. A
// device's or socket's delivery is done when the port has taken every byte:
// a FIFO's reader has read them, a terminal's line has sent them (its output
// queue is empty), a socket's peer has acknowledged them all
// after the sending side was shut down; the peer's close is then awaited a
// short while (one bound in all, whatever it sends back) and not required.
// A reset, a reader that leaves or a timeout first fails EndDocPrinter, and
// its failure says how many bytes the port had taken.
//
// A spool folder holds per job the data file job-NNNNNN.prn and its metadata
// job-NNNNNN.meta. When the job ends the metadata is written whole first and
// then the data file given its name: a job's files are whole, and a data file
// always has its metadata. Numbers rise and are never reused (the folder's
// .next-job keeps the next one, taken under a lock so that processes sharing
// a folder never share a number). The metadata is text, one "key=value" a line:
//   queue=<name>  title=<title>  datatype=<type>  pages=<n>  bytes=<n>
//   writes=<count>, then the length of every write, one a line, in order.
// Bytes below 0x20, 0x7F and '\' in the queue and the title are written as
// \xNN and \\. Names and titles never become file names.
struct SpooledJob {
  DWORD id;                    // StartDocPrinterA's answer
  std::string queue;           // the queue's name as printers.ini spells it
  std::string title;           // DOC_INFO_1A's document name, "" when null
  std::string datatype;        // "RAW" as the caller spelled it
  std::string port;            // the queue's Port value
  std::string dataPath;        // Linux path: spool data file or device file; "" for a socket
  std::string metaPath;        // Linux path of the metadata file; "" unless a spool folder
  std::vector<size_t> writes;  // bytes that went out in each WritePrinter, in order
  size_t bytes;                // their sum
  DWORD pages;                 // StartPagePrinter calls
};
// Jobs ended by EndDocPrinter since the last clear, in order, for the host
// program and tests. Abandoned and failed jobs are not listed.
WINSTUB_CXX std::vector<SpooledJob> spooledJobs();
// Told of each job as EndDocPrinter delivers it, once it is listed above and
// before the call returns, on the thread that ended it: the host program
// says what went out while the plot still runs. An empty sink for none.
using JobSink = std::function<void(const SpooledJob&)>;
WINSTUB_CXX void setJobSink(JobSink sink);
// Where a queue's Port text sends its jobs, for people to read: "spool folder
// <Linux path>", "device file <Linux path>", "network socket <host>:<port>",
// or "nowhere: a port of no known form".
WINSTUB_CXX std::string describePort(const std::string& port);
WINSTUB_CXX void clearSpooledJobs();
// Printer handles open now (for leak checks).
WINSTUB_CXX size_t openPrinters();
// A job call that failed on its port or its spool file, on a queue set to
// work offline (or by an injected failure), kept so the host program can
// say why a job went nowhere.
struct SpoolerFailure {
  std::string call;   // "StartDocPrinter", "WritePrinter" or "EndDocPrinter"
  std::string queue;  // the queue's name
  std::string port;   // the queue's Port value
  DWORD error;        // the last error the call left
  // EndDocPrinter of a device or socket: bytes of the job that reached the
  // port or may still reach it, never fewer than the plotter can get (what
  // the system still held for the port was dropped where it can be; a
  // socket counts every byte it was handed)
  size_t taken = 0;
  size_t confirmed = 0;  // of them, the bytes the port took for sure
  size_t total = 0;   // EndDocPrinter of a device or socket: bytes of the job; 0 for every other failure
  // The failure was that of the job's spool file or spool folder, not of the
  // port: the folder the job is spooled in first (a Linux path; for a device
  // or socket $ORVANTA_HOME/spool); "" otherwise.
  std::string spoolFolder = {};
  bool offline = false;  // StartDocPrinter refused (ERROR_NOT_READY): the queue is set to work offline
};
// Failures since the last clear, in order.
WINSTUB_CXX std::vector<SpoolerFailure> spoolerFailures();
WINSTUB_CXX void clearSpoolerFailures();
// A delivery that takes more than half a second tells its progress a few
// times a second and once at its end (done). Without a sink of its own the
// stand-in writes one line on stderr, rewritten in place, when stderr is a
// terminal. An empty sink restores that.
struct DeliveryProgress {
  std::string port;  // the queue's Port value
  size_t sent;       // bytes taken by the port so far
  size_t total;      // bytes of the job
  bool done;
};
using ProgressSink = std::function<void(const DeliveryProgress&)>;
WINSTUB_CXX void setProgressSink(ProgressSink sink);
// For a signal handler (async-signal-safe): 0 no job open, 1 a job being
// spooled, 2 a job being sent to its port.
WINSTUB_CXX int spoolerActivity();
// For a signal handler (async-signal-safe), as the process is about to end
// in the middle of a delivery: false when none is under way. Otherwise the
// delivery is given up as a failed one is, at once (a socket is disconnected
// with a reset that drops its unsent bytes, a terminal's output queue is
// dropped), and the counts are those of a failed delivery: the bytes that
// reached the port or may still (for a socket, every byte it was handed),
// those of them it took for sure, and the job's size.
WINSTUB_CXX bool deliveryCounts(size_t* reached, size_t* confirmed, size_t* total);
// For a signal handler (async-signal-safe): the jobs delivered whole since the
// process started; a job counts once its port has it, before it stops
// counting as open.
WINSTUB_CXX unsigned long deliveredJobs();
// For a signal handler (async-signal-safe): the deliveries since the process
// started that failed after the port had taken part of the job.
WINSTUB_CXX unsigned long jobsCutOff();
// For a signal handler (async-signal-safe): removes the spool files that
// have a name (on file systems without nameless files), as the process is
// about to end without closing its jobs.
WINSTUB_CXX void dropSpoolFiles();
// For a signal handler (async-signal-safe): removes this process's temporary
// files of whole-file saves under way (settings files, the registry), as the
// process is about to end before they take the file's name.
WINSTUB_CXX void dropTemporaryFiles();
// A whole-file save of the host program's own: makes its temporary file as
// mkstemp does (*pattern ends in "XXXXXX" and becomes the name; answers the
// descriptor, or -1 with errno) and lists it for dropTemporaryFiles until
// forgetTemporaryFile, which the save calls once the file is renamed or
// removed. Interrupts wait meanwhile, so none finds a file made but unlisted.
WINSTUB_CXX int makeTemporaryFile(std::string* pattern);
WINSTUB_CXX void forgetTemporaryFile(const std::string& name);
// Spooler failure sites (failAfter above): "EnumPrinters", "OpenPrinter" and
// "GetPrinter" answer RPC_S_SERVER_UNAVAILABLE; "StartDocPrinter" answers 0
// with ERROR_ACCESS_DENIED; "StartPagePrinter", "WritePrinter",
// "EndPagePrinter", "EndDocPrinter" and "ClosePrinter" answer FALSE with
// ERROR_WRITE_FAULT, the handle and its job left as they were;
// "WritePrinterShort" sends only the first half of the bytes and answers TRUE
// with that count; "SpoolMetadata" stops the metadata file's write halfway, so
// EndDocPrinter fails (ERROR_WRITE_FAULT) with the job still open;
// "SpoolWrite" fails a write of the spool file (ERROR_DISK_FULL), which then
// fails that WritePrinter or EndDocPrinter and every later call of the job;
// "TerminalUnsent" makes a terminal port's output queue read as holding every
// byte it was handed, as a line whose far end holds it back does;
// "Interrupt" and "Terminate" raise SIGINT or SIGTERM at the moments of a job,
// as a Ctrl-C or a kill would: after each WritePrinter, when EndDocPrinter
// has the whole job, after each piece a device or socket took, once a
// socket's sending side is shut down, just after the hand-over, and at each
// settings-file write on disk.

}  // namespace winstub
