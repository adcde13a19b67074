// The stand-in machine's failures told on the error stream, and the handler
// of an interrupt during a plot. The handler may only make async-signal-safe
// calls: fixed texts, write(2), the stand-in's signal-safe calls, _exit.
#include "hostapp/machine_report.h"

#include "hostapp/ascii_case.h"
#include "hostapp/exit_status.h"
#include "hostapp/local_paths.h"

#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/machine.h"
#include "platform/win/winstub.h"

namespace hostapp {
namespace {

constexpr int kInterruptedStatus = 130;  // 128 + SIGINT, as the shell reports a Ctrl-C
constexpr int kPartlyDeliveredStatus = static_cast<int>(ExitStatus::Partial);

// The system's text for an error, without its line end.
std::string systemText(DWORD error) {
  char text[512];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error, 0, text, sizeof text, nullptr);
  std::string result(text, length);
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r')) result.pop_back();
  return result.empty() ? "error " + std::to_string(error) : result;
}

// A text the spooler may leave null, in lower case.
std::string folded(const char* text) { return asciiLowered(text != nullptr ? text : ""); }

}  // namespace

std::vector<QueueRecord> queueRecords() {
  auto records = [](DWORD level, DWORD* count) {
    DWORD needed = 0;
    *count = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, level, nullptr, 0, &needed, count);
    std::vector<uint64_t> buffer(needed / sizeof(uint64_t) + 1);
    if (needed == 0 || !EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, level,
                                      reinterpret_cast<uint8_t*>(buffer.data()), needed, &needed, count))
      *count = 0;
    return buffer;
  };
  DWORD ones = 0, twos = 0;
  const std::vector<uint64_t> first = records(1, &ones), second = records(2, &twos);
  const auto* described = reinterpret_cast<const PRINTER_INFO_1A*>(first.data());
  const auto* queues = reinterpret_cast<const PRINTER_INFO_2A*>(second.data());
  std::vector<QueueRecord> result;
  for (DWORD i = 0; i < ones && i < twos; ++i) {
    const PRINTER_INFO_2A& q = queues[i];
    QueueRecord record{q.pPrinterName != nullptr ? q.pPrinterName : "", ""};
    const bool connection = !(q.Attributes & PRINTER_ATTRIBUTE_LOCAL);
    if (folded(described[i].pDescription).find("mirolant") == std::string::npos) {
      record.notTaken = "its Description in printers.ini does not hold \"MIROLANT\"";
    } else if (folded(q.pDriverName).rfind("mirolant", 0) != 0) {
      record.notTaken = std::string("its driver \"") + (q.pDriverName != nullptr ? q.pDriverName : "") +
                        "\" is not a plotter's (a plotter queue's Driver begins with \"MIROLANT\")";
    } else if (connection && (q.Attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE)) {
      record.notTaken = "it is a network connection set to work offline (Attributes 0x400 in printers.ini)";
      record.skippedOffline = true;
    }
    result.push_back(std::move(record));
  }
  return result;
}

namespace {

// What the handler needs to know of the command, set outside it.
volatile sig_atomic_t shuttingDown = 0;        // the plot is over; the host is shutting down
volatile sig_atomic_t statusAfterPlot = 0;     // the status of the finished plot, settings unsaved
volatile unsigned long deliveredBefore = 0;    // winstub::deliveredJobs() when the command started
volatile unsigned long cutOffBefore_ = 0;      // winstub::jobsCutOff() then

// A line put together from fixed texts and numbers without allocating.
class SafeLine {
 public:
  SafeLine& add(const char* text) {
    while (*text && used_ < sizeof text_) text_[used_++] = *text++;
    return *this;
  }
  // The digits in groups of three, as groupedCount.
  SafeLine& count(unsigned long long value) {
    char digits[32];
    int n = 0, group = 0;
    do {
      if (group == 3) {
        digits[n++] = ',';
        group = 0;
      }
      digits[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
      ++group;
    } while (value > 0);
    while (n > 0 && used_ < sizeof text_) text_[used_++] = digits[--n];
    return *this;
  }
  std::string text() const { return std::string(text_, used_); }
  void say() const {
    const char* text = text_;
    size_t length = used_;
    while (length > 0) {
      ssize_t written = write(STDERR_FILENO, text, length);
      if (written <= 0) return;
      text += written;
      length -= static_cast<size_t>(written);
    }
  }

 private:
  char text_[512];
  size_t used_ = 0;
};

// What the plotter may have of a job given up part way, in the same words
// for a failed delivery and an interrupted one: never fewer bytes than it
// can still get (a network plotter counts every byte handed to the network,
// since those on their way when the job was given up may still arrive),
// with those known to have reached it when that is fewer, and never "all of
// them" said as if part were missing.
void tellReach(SafeLine& line, size_t reached, size_t confirmed, size_t total) {
  if (reached < total) {
    line.add("the plotter gets at most ").count(reached).add(" of ").count(total).add(" bytes");
    if (confirmed < reached) {
      // Taken for sure: acknowledged by a network plotter, read by a device's reader.
      line.add(" (each was handed to the port and may still arrive; ").count(confirmed);
      line.add(" of them are known to have reached it)");
    }
    line.add(", the rest was dropped: part of the job may have been cut");
  } else {
    line.add("all ").count(total).add(" bytes were handed to the port, but only ").count(confirmed);
    line.add(" of them are known to have reached the plotter: the job may have been cut whole or in part");
  }
}

// Ends the program at once, saying what became of the job under way and of
// the jobs before it; the status tells whether anything reached a plotter.
extern "C" void onInterrupt(int) {
  const int activity = winstub::spoolerActivity();
  size_t taken = 0, confirmed = 0, total = 0;
  const bool sending = winstub::deliveryCounts(&taken, &confirmed, &total);
  // A job the port has taken every byte of is delivered, counted or not yet.
  const bool takenWhole = sending && total > 0 && confirmed == total;
  const unsigned long delivered = winstub::deliveredJobs() - deliveredBefore + (takenWhole ? 1 : 0);
  const bool cutOffBefore = winstub::jobsCutOff() != cutOffBefore_;
  SafeLine line;
  line.add("orvanta: interrupted");
  if (shuttingDown) line.add(" during shut-down: the settings may not have been saved");
  if (takenWhole) {
    // Said below with the jobs delivered whole.
  } else if (sending && taken > 0) {
    line.add(" while a job was being sent: ");
    tellReach(line, taken, confirmed, total);
  } else if (sending) {
    line.add(" while a job was being sent: nothing of it reached the plotter");
  } else if (activity == 1) {
    line.add(": the job being made was dropped, nothing of it was sent");
  } else if (!shuttingDown && delivered == 0 && !cutOffBefore) {
    line.add(": nothing was sent");
  }
  line.add("\n");
  line.say();
  if (delivered > 0) {
    SafeLine before;
    before.add("orvanta: ").count(delivered).add(delivered == 1 ? " job was" : " jobs were");
    before.add(" delivered whole before the interrupt: check the plotter before sending anything again\n");
    before.say();
  }
  winstub::dropSpoolFiles();
  winstub::dropTemporaryFiles();
  int status = kInterruptedStatus;
  if (shuttingDown)
    status = statusAfterPlot;
  else if (delivered > 0 || cutOffBefore || (sending && taken > 0))
    status = kPartlyDeliveredStatus;
  _exit(status);
}

struct sigaction previousInt, previousTerm;
volatile sig_atomic_t guardedForLife = 0;  // guardInterrupts was called: the handler stays to the end

// Installs the handler for SIGINT and SIGTERM, the one waiting while the other runs.
void installHandler(struct sigaction* previousInt, struct sigaction* previousTerm) {
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  sigaction(SIGINT, &action, previousInt);
  sigaction(SIGTERM, &action, previousTerm);
}

void interruptsWait(bool wait) {
  sigset_t both;
  sigemptyset(&both);
  sigaddset(&both, SIGINT);
  sigaddset(&both, SIGTERM);
  sigprocmask(wait ? SIG_BLOCK : SIG_UNBLOCK, &both, nullptr);
}

}  // namespace

namespace {

size_t toldSpoolerFailures = 0;  // of winstub::spoolerFailures(), those told since the last clear

// The reason of a port's or spool file's failure as the user sees it.
std::string portReason(DWORD error) {
  switch (error) {
    case ERROR_SEM_TIMEOUT: return "the plotter took no data for as long as the queue's Timeout allows";
    case ERROR_NETNAME_DELETED: return "the plotter closed or reset the connection";
    case ERROR_BROKEN_PIPE: return "the device's reader went away";
    case ERROR_NOT_READY: return "nothing reads from the device";
    case ERROR_CONNECTION_REFUSED: return "the plotter refused the connection";
    case ERROR_HOST_UNREACHABLE: return "the plotter's address cannot be reached";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "it does not exist";
    case ERROR_ACCESS_DENIED: return "permission denied";
    case ERROR_DISK_FULL: return "the disk is full";
    case ERROR_UNKNOWN_PORT: return "the port is of no known form";
    default: {
      std::string text = systemText(error);
      if (!text.empty() && text.back() == '.') text.pop_back();
      if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
      return text;
    }
  }
}

// What to check for a failure on a port, by the port's kind and the reason.
std::string whatToCheck(const winstub::SpoolerFailure& failure) {
  // The job is spooled whole before any of it goes to the port.
  if (!failure.spoolFolder.empty())
    return "check that the spool folder " + failure.spoolFolder + " can be written and its disk has room";
  const std::string where = winstub::describePort(failure.port);
  if (failure.error == ERROR_SEM_TIMEOUT)
    return "check that the plotter is on and ready (not paused, medium loaded); for a plotter that is only slow, "
           "raise Timeout= of the queue in printers.ini";
  if (where.starts_with("network socket"))
    return "check that the plotter is on and connected, and that Port= of the queue in printers.ini is its address (" +
           where + ")";
  if (where.starts_with("device file"))
    return "check that the plotter is on and connected, and that Port= of the queue in printers.ini is its device (" +
           where + ")";
  if (where.starts_with("spool folder")) return "check that the " + where + " can be written and its disk has room";
  return "check Port= of the queue in printers.ini (orvanta queues shows where each port goes)";
}

std::string describeFailure(const winstub::SpoolerFailure& failure) {
  std::string line = "orvanta: queue \"" + failure.queue + "\", port " + failure.port + ": ";
  const std::string reason = portReason(failure.error);
  if (failure.call == "EndDocPrinter" && failure.total > 0 && failure.taken > 0) {
    SafeLine reach;
    tellReach(reach, failure.taken, failure.confirmed, failure.total);
    line += reach.text() + " (" + reason + "); check the plotter and its medium before sending the job again";
    if (failure.error == ERROR_SEM_TIMEOUT) line += ", and " + whatToCheck(failure);
    return line;
  }
  if (failure.offline) {
    return line + "the job could not be started: the queue is set to work offline, and no job is kept for later; "
                  "to bring it online, clear the bit 0x400 in Attributes= of its section [" + failure.queue + "] in " +
           std::string(winstub::home()) + "/printers.ini";
  }
  if (failure.call == "StartDocPrinter") {
    line += "the job could not be started: " + reason;
  } else if (failure.call == "EndDocPrinter" && failure.total > 0) {
    line += "nothing of the job reached the plotter: " + reason;
  } else {
    line += "the job could not be spooled whole, nothing of it was sent: " + reason;
  }
  return line + "; " + whatToCheck(failure);
}

}  // namespace

std::string groupedCount(size_t count) {
  std::string digits = std::to_string(count);
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

void clearMachineFailures() {
  winstub::clearSpoolerFailures();
  winstub::clearProfileWriteFailures();
  toldSpoolerFailures = 0;
}

SpoolerReport reportSpoolerFailures(std::ostream& err) {
  const std::vector<winstub::SpoolerFailure> failures = winstub::spoolerFailures();
  SpoolerReport report;
  for (size_t i = 0; i < failures.size(); ++i) {
    const winstub::SpoolerFailure& failure = failures[i];
    report.failed = true;
    report.partlyDelivered = report.partlyDelivered || (failure.call == "EndDocPrinter" && failure.taken > 0);
    // A port lost in a failed delivery fails the job's end again: said once.
    bool again = false;
    for (size_t j = 0; j < i; ++j)
      again = again || (failures[j].queue == failure.queue && failures[j].call == failure.call &&
                        failures[j].error == failure.error && failures[j].taken == failure.taken);
    if (i >= toldSpoolerFailures && !again) err << describeFailure(failure) << '\n';
  }
  toldSpoolerFailures = failures.size();
  return report;
}

void explainMissingQueue(const std::string& settingsFile, std::ostream& err) {
  char driver[256] = "";
  GetPrivateProfileStringA("Plotter", "Driver", "", driver, sizeof driver, settingsFile.c_str());
  std::string list, notTaken;
  for (const QueueRecord& queue : queueRecords()) {
    if (queue.name == driver) {
      if (queue.notTaken.empty()) return;
      notTaken = queue.notTaken;
    } else if (queue.notTaken.empty()) {
      list += (list.empty() ? "\"" : ", \"") + queue.name + "\"";
    }
  }
  if (list.empty()) {
    if (!notTaken.empty())
      err << "orvanta: the settings name the queue \"" << driver << "\", which the cutting plug-in does not take: "
          << notTaken << '\n';
    err << "orvanta: this machine has no plotter queue: a queue in printers.ini needs \"MIROLANT\" in its "
           "Description and a Driver beginning with it (orvanta queues lists the queues)\n";
    return;
  }
  err << "orvanta: the settings name the plotter queue \"" << driver << "\" (Driver= in [Plotter] of "
      << withLocalPaths(settingsFile) << "), which "
      << (notTaken.empty() ? "this machine does not have" : "the cutting plug-in does not take: " + notTaken)
      << "; its plotter queues: " << list << " (orvanta queues lists every queue)\n";
}

namespace {

bool endsWithNoCase(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && sameIgnoringCase(text.substr(text.size() - tail.size()), tail);
}

// The file a failed write was for. The cutting plug-in writes a saved-settings
// or condition file whole beside the chosen one first ("cut.kxw~", "cut.kxw~1",
// "Vinyl.kxf.new") and puts it in place only then: the person chose the file.
std::string chosenFile(const std::string& written) {
  std::string path = written;
  if (endsWithNoCase(path, ".new")) {
    path.resize(path.size() - 4);
  } else {
    const size_t tilde = path.rfind('~');
    if (tilde != std::string::npos && path.find_first_not_of("0123456789", tilde + 1) == std::string::npos)
      path.resize(tilde);
  }
  return endsWithNoCase(path, ".kxw") || endsWithNoCase(path, ".kxf") ? path : written;
}

const char* fileKind(const std::string& path) {
  if (endsWithNoCase(path, ".kxw")) return "saved-settings file";
  if (endsWithNoCase(path, ".kxf")) return "condition file";
  return "settings file";
}

// Whether a plug-in's note told already that the file could not be saved
// ("C:\a.kxw could not be saved: why", "... could not be written: why").
bool noted(const std::string& windowsPath, const std::vector<std::string>& notes) {
  for (const std::string& note : notes) {
    if (note.size() < windowsPath.size() || !sameIgnoringCase(note.substr(0, windowsPath.size()), windowsPath))
      continue;
    const std::string_view rest = std::string_view(note).substr(windowsPath.size());
    if (rest.starts_with(" could not be saved: ") || rest.starts_with(" could not be written: ")) return true;
  }
  return false;
}

}  // namespace

bool reportProfileFailures(std::ostream& err, const std::vector<std::string>& notes) {
  const std::vector<winstub::ProfileFailure> failures = winstub::profileWriteFailures();
  std::vector<std::string> told;
  for (const winstub::ProfileFailure& failure : failures) {
    const std::string path = chosenFile(failure.path);
    bool again = noted(winstub::toWindowsPath(path), notes);
    for (const std::string& done : told) again = again || done == path;
    if (again) continue;  // one line per file
    told.push_back(path);
    err << "orvanta: the " << fileKind(path) << " " << besideItsFile(winstub::toWindowsPath(path), path)
        << " could not be saved: " << systemText(failure.error) << '\n';
  }
  return !failures.empty();
}

void guardInterrupts() {
  installHandler(nullptr, nullptr);
  guardedForLife = 1;
  // A signal held back while the program was started again for its heap
  // comes now, to the handler.
  interruptsWait(false);
}

void holdInterrupts() { interruptsWait(true); }

InterruptGuard::InterruptGuard() {
  deliveredBefore = winstub::deliveredJobs();
  cutOffBefore_ = winstub::jobsCutOff();
  shuttingDown = 0;
  installHandler(&previousInt, &previousTerm);
}

void InterruptGuard::plotOver(bool sent, ExitStatus statusIfInterrupted) {
  statusAfterPlot = sent ? static_cast<int>(statusIfInterrupted) : kInterruptedStatus;
  shuttingDown = 1;
}

InterruptGuard::~InterruptGuard() {
  // The command's status is settled: in the program, an interrupt from now
  // on waits for its end rather than tell of a plot that is over.
  if (guardedForLife) {
    holdInterrupts();
    return;
  }
  sigaction(SIGINT, &previousInt, nullptr);
  sigaction(SIGTERM, &previousTerm, nullptr);
}

}  // namespace hostapp
