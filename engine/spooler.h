// The cutting plug-in's only door to the plotter: the plotter print queues of
// the machine, the one selected, and one RAW print job at a time that takes
// the command lines one write each. It knows nothing of commands or settings.
// A machine has a handful of queues; a job carries thousands of lines of at
// most 255 characters. One object lives for one menu command, on the
// settings record's `spooler`.
#pragma once

#include <cstdint>

#include "platform/sdk/host_types.h"
#include "platform/win/winstub.h"

// One plotter queue: a queue whose description holds the maker's name, that
// is not a connection set to work offline, and whose driver name begins with
// the maker's name (both without regard to case).
struct PrinterMatch {
  char name[255];  // the queue's printer name, NUL-terminated; a longer name is never a match
  char port[255];  // its port name, cut to 254 characters (shown to the user only)
  int32_t index;   // position of the queue's entry in infos
};

class PlotterSpooler {
 public:
  PlotterSpooler();
  // ClearLists. An open job is not closed: CloseJob is the caller's.
  virtual ~PlotterSpooler();
  PlotterSpooler(const PlotterSpooler&) = delete;
  PlotterSpooler& operator=(const PlotterSpooler&) = delete;

  // Rebuilds infos, matches and selected from the machine's queues; the last
  // match in enumeration order is selected, none leaves selected "". plugin
  // names the string table holding the maker's name; when that text cannot be
  // read no queue matches, so no other printer is ever taken for a plotter.
  void FindPlotters(PluginRef plugin);
  // Makes the match of that name (compared with case) the selected queue:
  // 1; 0 when no match has it, selected unchanged.
  int SelectPrinter(const char* name);
  // Opens the selected queue and starts a RAW job titled "<product> : <document
  // file name>" and its page: 1. 0 when a job is open already (nothing else
  // done), or after the dialog manager's error alert when the queue cannot be
  // opened or the job started (the queue is closed again).
  int OpenJob();
  // Sends one line of at most 255 characters, its line end included, in one
  // write and echoes it to the debugger output: 1. 0 without a job (no
  // trace), for a longer line, or when the write fails or goes out short
  // (each traced); the job stays open and the caller must stop the plot.
  int EZWriteZRV(const char* line);
  // Ends the page and the job and closes the queue, each step run whatever
  // the others gave; a failing step is traced with its last error and beeps.
  // Back to idle always. Answers 1 when every step succeeded, 0 when one
  // failed (then the plotter may not have the whole job), and so 0 without an
  // open job.
  int CloseJob();
  // Closes the queue without ending the job, so the spooler drops it and the
  // plotter never gets a job that stopped half way. Back to idle; nothing
  // without an open job.
  void AbandonJob();
  // Frees both lists; both counts 0.
  void ClearLists();

  // Read directly by the command driver, the main dialog and the plot.
  PRINTER_INFO_2A** infos;  // heap copies, one per queue past the description and offline tests,
                            // in enumeration order; an entry is null when its level 2 could not be read
  int32_t infoCount;        // entries in infos
  int32_t busy;             // 1 while a job is open, else 0
  char selected[256];       // name of the selected queue, NUL-terminated; "" before a match
  PrinterMatch* matches;    // the plotter queues in enumeration order; null when none
  int32_t matchCount;       // entries in matches
  HANDLE job;               // the open job's queue; null exactly while busy is 0

 private:
  // 1 for a queue that is not local and is set to work offline; 0 on any
  // failure, so the queue stays in the search.
  int IsOfflineRemotePrinter(const char* name);
  // A heap copy (std::free) of the queue's level-2 record, strings inside it;
  // null on any failure.
  PRINTER_INFO_2A* GetPrinterInfo2(const char* name);
};
