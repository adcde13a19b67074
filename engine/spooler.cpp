// The plotter queues and the RAW job over the Windows print spooler calls.
// The queue search opens each candidate queue twice (offline test, level-2
// record), which is cheap for the handful of queues a machine has; a job
// hands each line to the spooler in a write of its own, and the spooler
// delivers the job whole when it is ended.
#include "engine/spooler.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/string_table.h"
#include "engine/document_name.h"
#include "host/suites.h"
#include "resources/string_ids.h"

namespace {

// Both local queues and connections to shared queues are listed.
constexpr DWORD kQueueKinds = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
constexpr size_t kMaxLine = 255;         // characters of a command line, its line end included
constexpr size_t kTextCapacity = 256;    // string-table texts: 255 characters
constexpr size_t kDocumentCapacity = 300;  // the longest host file path, 299 characters
constexpr char kDefaultDocumentName[] = "Illustrator Document";

// Only ASCII letters are folded; no locale is consulted.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// True when text begins with prefix ignoring case; false when text ends first; an empty prefix
// always matches.
bool startsWithNoCase(const char* text, const char* prefix) {
  for (; *prefix; ++text, ++prefix)
    if (*text == '\0' || upper(*text) != upper(*prefix)) return false;
  return true;
}

// Copies at most capacity-1 bytes and ends them; null copies as "".
void copyBounded(char* target, size_t capacity, const char* source) {
  // strnlen keeps the read within capacity-1 bytes even when the source is unterminated.
  size_t length = source ? strnlen(source, capacity - 1) : 0;
  if (length > 0) std::memcpy(target, source, length);
  target[length] = '\0';
}

// A plotter is a queue whose driver name begins with the uppercased maker name and whose printer
// name fits PrinterMatch::name with its terminator.
bool isPlotter(const PRINTER_INFO_2A* info, const char* maker) {
  return info != nullptr && info->pDriverName != nullptr && info->pPrinterName != nullptr &&
         startsWithNoCase(info->pDriverName, maker) &&
         strnlen(info->pPrinterName, sizeof(PrinterMatch::name)) < sizeof(PrinterMatch::name);
}

void errorAlert(int32_t id) {
  char text[kTextCapacity];
  fetchString(id, text, sizeof text);
  if (sADMBasic != nullptr) sADMBasic->ErrorAlert(text);
}

void beep() {
  if (sADMBasic != nullptr) sADMBasic->Beep();
}

// One close step's failure: its trace line with the last error, and a beep.
void reportCloseStep(const char* format) {
  char line[64];
  std::snprintf(line, sizeof line, format, static_cast<int>(GetLastError()));
  OutputDebugStringA(line);
  beep();
}

// A record of GetPrinterA at `level` in a heap block (std::free), or null.
void* readPrinter(HANDLE printer, DWORD level) {
  DWORD needed = 0;
  // The first call with no buffer only reports the size needed; 0 means the record cannot be read.
  GetPrinterA(printer, level, nullptr, 0, &needed);
  if (needed == 0) return nullptr;
  auto* record = static_cast<uint8_t*>(std::malloc(needed));
  if (record != nullptr && GetPrinterA(printer, level, record, needed, &needed)) return record;
  std::free(record);
  return nullptr;
}

}  // namespace

PlotterSpooler::PlotterSpooler()
    : infos(nullptr), infoCount(0), busy(0), selected{}, matches(nullptr), matchCount(0), job(nullptr) {}

PlotterSpooler::~PlotterSpooler() { ClearLists(); }

void PlotterSpooler::FindPlotters(PluginRef plugin) {
  // Earlier lists are freed and the selection cleared before every search, so a failed search
  // leaves nothing selected.
  ClearLists();
  selected[0] = '\0';
  char maker[kTextCapacity] = "";
  if (sADMBasic == nullptr || sADMBasic->GetString(plugin, kStrMakerName, maker, sizeof maker) != kNoErr) return;
  // The maker is uppercased here and each description below, so the substring test ignores case.
  for (char* c = maker; *c; ++c) *c = upper(*c);
  if (maker[0] == '\0') return;

  DWORD needed = 0, count = 0;
  // A level-1 call with no buffer only reports the size needed; the second call fills the buffer.
  EnumPrintersA(kQueueKinds, nullptr, 1, nullptr, 0, &needed, &count);
  if (needed == 0) return;
  auto* buffer = static_cast<uint8_t*>(std::malloc(needed));
  if (buffer == nullptr) return;
  if (!EnumPrintersA(kQueueKinds, nullptr, 1, buffer, needed, &needed, &count) || count == 0 ||
      (infos = static_cast<PRINTER_INFO_2A**>(std::calloc(count, sizeof *infos))) == nullptr) {
    std::free(buffer);
    return;
  }

  const auto* queues = reinterpret_cast<const PRINTER_INFO_1A*>(buffer);
  int32_t slots = 0;
  int32_t found = 0;
  // A queue must name the maker in its description and not be an offline remote queue; selected
  // ends as the last plotter seen.
  for (DWORD i = 0; i < count; ++i) {
    char description[kTextCapacity];
    copyBounded(description, sizeof description, queues[i].pDescription);
    for (char* c = description; *c; ++c) *c = upper(*c);
    if (std::strstr(description, maker) == nullptr) continue;
    if (IsOfflineRemotePrinter(queues[i].pName)) continue;
    PRINTER_INFO_2A* info = GetPrinterInfo2(queues[i].pName);
    // Every queue passing both tests takes a slot, even when its level-2 record could not be read.
    infos[slots++] = info;
    if (isPlotter(info, maker)) {
      ++found;
      copyBounded(selected, sizeof selected, info->pPrinterName);
    }
  }
  infoCount = slots;

  if (found > 0) {
    matches = static_cast<PrinterMatch*>(std::calloc(static_cast<size_t>(found), sizeof *matches));
    if (matches == nullptr) {
      selected[0] = '\0';  // a name no match lists could not be chosen again
    } else {
      // The second pass repeats the plotter test, so matches holds exactly the found plotters,
      // each with its slot in infos.
      for (int32_t slot = 0; slot < infoCount; ++slot) {
        if (!isPlotter(infos[slot], maker)) continue;
        PrinterMatch& match = matches[matchCount++];
        copyBounded(match.name, sizeof match.name, infos[slot]->pPrinterName);
        copyBounded(match.port, sizeof match.port, infos[slot]->pPortName);
        match.index = slot;
      }
    }
  }
  std::free(buffer);
}

// Only a name listed in matches can be selected; any other name leaves the selection as it was.
int PlotterSpooler::SelectPrinter(const char* name) {
  if (name == nullptr) return 0;
  for (int32_t i = 0; i < matchCount; ++i) {
    if (std::strcmp(matches[i].name, name) == 0) {
      copyBounded(selected, sizeof selected, matches[i].name);
      return 1;
    }
  }
  return 0;
}

int PlotterSpooler::OpenJob() {
  // A second job is refused while one is open.
  if (job != nullptr || busy == 1) return 0;
  HANDLE printer = nullptr;
  if (!OpenPrinterA(selected, &printer, nullptr)) {
    errorAlert(kStrNoDriver);
    return 0;
  }
  char product[kTextCapacity];
  fetchString(kStrJobProduct, product, sizeof product);
  char document[kDocumentCapacity];
  // Without a host file name, or with an empty one, the fixed default name is used.
  if (!documentFileName(document, sizeof document) || document[0] == '\0')
    copyBounded(document, sizeof document, kDefaultDocumentName);
  // The title holds the product, the separator " : " and the document name.
  char title[kTextCapacity + 3 + kDocumentCapacity];
  std::snprintf(title, sizeof title, "%s : %s", product, document);
  // A writable array, since DOC_INFO_1A takes a non-const datatype pointer.
  char raw[] = "RAW";
  DOC_INFO_1A info{title, nullptr, raw};
  if (StartDocPrinterA(printer, 1, &info) == 0) {
    errorAlert(kStrNoDriver);
    ClosePrinter(printer);
    return 0;
  }
  StartPagePrinter(printer);  // a page that failed to start still takes RAW writes
  // job and busy are set only once the document has started.
  job = printer;
  busy = 1;
  return 1;
}

int PlotterSpooler::EZWriteZRV(const char* line) {
  if (job == nullptr || line == nullptr) return 0;
  // The scan stops one byte past the limit, enough to tell a line that is too long.
  size_t length = strnlen(line, kMaxLine + 1);
  if (length > kMaxLine) {
    OutputDebugStringA("EZWriteZRV: String size Error\n");
    return 0;
  }
  char buffer[kMaxLine + 1];
  // The terminator is copied too, so the trace shows exactly the bytes sent.
  std::memcpy(buffer, line, length + 1);
  DWORD written = 0;
  // Only the characters are sent, not the terminator; a short write counts as a failure.
  if (WritePrinter(job, buffer, static_cast<DWORD>(length), &written) && written == length) {
    OutputDebugStringA(buffer);
    return 1;
  }
  OutputDebugStringA("EZWriteZRV: Write Error\n");
  return 0;
}

int PlotterSpooler::CloseJob() {
  // Every close step is tried even after one fails; the result is 1 only when all three succeed,
  // and the job is cleared either way.
  int whole = 1;
  if (!EndPagePrinter(job)) {
    reportCloseStep("EndPagePrinter Error. status : %d\n");
    whole = 0;
  }
  if (!EndDocPrinter(job)) {
    reportCloseStep("EndDocPrinter Error. status : %d\n");
    whole = 0;
  }
  if (!ClosePrinter(job)) {
    reportCloseStep("ClosePrinter Error. status : %d\n");
    whole = 0;
  }
  busy = 0;
  job = nullptr;
  return whole;
}

// The handle is closed without ending the page or the document.
void PlotterSpooler::AbandonJob() {
  if (job == nullptr) return;
  ClosePrinter(job);
  busy = 0;
  job = nullptr;
}

void PlotterSpooler::ClearLists() {
  // Each info record is freed before the array that holds them.
  for (int32_t i = 0; i < infoCount; ++i) std::free(infos[i]);
  std::free(infos);
  infos = nullptr;
  infoCount = 0;
  std::free(matches);
  matches = nullptr;
  matchCount = 0;
}

// Only a non-local queue marked work-offline counts as offline; when the queue cannot be opened or
// read, it is treated as online.
int PlotterSpooler::IsOfflineRemotePrinter(const char* name) {
  HANDLE printer = nullptr;
  if (!OpenPrinterA(name, &printer, nullptr)) return 0;
  int offline = 0;
  if (auto* info = static_cast<PRINTER_INFO_5A*>(readPrinter(printer, 5))) {
    if (!(info->Attributes & PRINTER_ATTRIBUTE_LOCAL))
      offline = (info->Attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE) ? 1 : 0;
    std::free(info);
  }
  ClosePrinter(printer);
  return offline;
}

// The level-2 record belongs to the caller, who frees it with std::free; null when the queue
// cannot be opened or read.
PRINTER_INFO_2A* PlotterSpooler::GetPrinterInfo2(const char* name) {
  HANDLE printer = nullptr;
  if (!OpenPrinterA(name, &printer, nullptr)) return nullptr;
  auto* info = static_cast<PRINTER_INFO_2A*>(readPrinter(printer, 2));
  ClosePrinter(printer);
  return info;
}
