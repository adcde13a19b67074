// The `orvanta` program: the stand-in host on the command line. Everything but
// reading argv lives in hostlib (cli.cpp), where the tests can run it; the
// exit status is the command's.
#include <csignal>
#include <iostream>

#include "hostapp/cli.h"
#include "hostapp/huge_pages.h"
#include "hostapp/machine_report.h"
#include "platform/win/machine.h"

int main(int argc, char** argv) {
  // Ctrl-C and SIGTERM, held back by bin/orvanta until here, are told and
  // given a status of the table from the first moment, even while the
  // document is still being read.
  hostapp::guardInterrupts();
  hostapp::restartWithHugePages(argv);
  // The document's text and parse are freed once it is read: kept, the
  // plug-ins' objects reuse their pages instead of faulting in fresh ones.
  winstub::keepFreedMemory();
  // A reader that leaves (a plotter's pipe, `| head`) is a failed write, not a
  // dead program with its settings unsaved.
  std::signal(SIGPIPE, SIG_IGN);
  // A file-size limit (ulimit -f) is a write that fails, told and left whole
  // like a full disk, not a program killed half way through a file.
  std::signal(SIGXFSZ, SIG_IGN);
  // The plug-ins trace a line per command they send; only tests read the
  // lines back, so the program keeps none (ORVANTA_TRACE=1 shows them).
  winstub::keepTrace(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  const int status = hostapp::runCommandLine(args, std::cout, std::cerr);
  hostapp::holdInterrupts();
  return status;
}
