// The print spooler: queues from printers.ini and the demo queue of a fresh
// prefix, the two-call size protocol of the information records, RAW jobs to a
// spool folder, a device file and a TCP socket with their exact bytes and
// metadata, every failure switch, and names that never become file names.
#include <arpa/inet.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "tests/platform/win_fixture.h"
#include "tests/support/plotter_peers.h"

namespace {

namespace fs = std::filesystem;

// Local and connected queues together, so an enumeration with these flags lists every queue in
// printers.ini.
constexpr DWORD kLocalAndConnections = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;

// Three queues: a local plotter, a connected one set to work offline and a
// local office printer whose description is left to its default.
constexpr char kThreeQueues[] =
    "[Plotter A]\n"
    "Description=MIROLANT plotter A\n"
    "Driver=MIROLANT ZRV318\n"
    "Port=spool:\n"
    "Attributes=0x40\n"
    "Comment=first\n"
    "Location=hall\n"
    "\n"
    "; a network queue that works offline\n"
    "[\\\\server\\plotter B]\n"
    "Description=mirolant plotter B\n"
    "Driver=Mirolant ZRV318\n"
    "Port=socket://plotter-b:9100\n"
    "Attributes=1040\n"  // 0x410
    "[Office]\n"
    "Driver=Laser 5\n"
    "Location=room 2\n"
    "Port=Z:\\dev\\usb\\lp0\n";

// Each test starts with the job list and the failure log cleared. TearDown fails the test if any
// printer handle is still open.
class Spooler : public WinstubTest {
 protected:
  void SetUp() override {
    WinstubTest::SetUp();
    winstub::clearSpooledJobs();
    winstub::clearSpoolerFailures();
  }
  void TearDown() override {
    EXPECT_EQ(winstub::openPrinters(), 0u) << "printer handles left open";
    WinstubTest::TearDown();
  }

  // This replaces printers.ini, so a test that calls it sees only its own queues and no demo
  // queue.
  void writeQueues(const std::string& text) const { writeFile(home_ + "/printers.ini", text); }

  // The records of the queues through both calls of the size protocol; the
  // first call must refuse with the size, the second must fill exactly it.
  static std::vector<uint8_t> enumerate(DWORD flags, DWORD level, DWORD* count) {
    // The sentinels make a call that leaves needed or returned unwritten fail the checks.
    DWORD needed = 0xDEAD, returned = 0xDEAD;
    *count = 0;
    // TRUE without a buffer is allowed only when there is nothing to list. Then both counts must
    // be zero.
    if (EnumPrintersA(flags, nullptr, level, nullptr, 0, &needed, &returned)) {
      EXPECT_EQ(needed, 0u) << "answered TRUE without a buffer for some queues";
      EXPECT_EQ(returned, 0u);
      return {};
    }
    // Otherwise the first call fails with ERROR_INSUFFICIENT_BUFFER, reports the size needed and
    // counts no records.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(returned, 0u);
    std::vector<uint8_t> buffer(needed);
    DWORD again = 0;
    // A buffer of exactly the size needed must be enough, and the size it reports again must not
    // change.
    EXPECT_TRUE(EnumPrintersA(flags, nullptr, level, buffer.data(), needed, &again, count));
    EXPECT_EQ(again, needed);
    return buffer;
  }

  static std::vector<std::string> names(DWORD flags) {
    DWORD count;
    std::vector<uint8_t> buffer = enumerate(flags, 1, &count);
    std::vector<std::string> found;
    // Level-1 records lie as an array at the start of the buffer, in the order of the queue file.
    auto* records = reinterpret_cast<PRINTER_INFO_1A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) found.push_back(records[i].pName);
    return found;
  }

  // A record of one queue through GetPrinterA's size protocol.
  static std::vector<uint8_t> info(const char* queue, DWORD level) {
    HANDLE printer = nullptr;
    EXPECT_TRUE(OpenPrinterA(queue, &printer, nullptr)) << queue;
    DWORD needed = 0;
    EXPECT_FALSE(GetPrinterA(printer, level, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    std::vector<uint8_t> buffer(needed);
    DWORD small = 0;
    // A buffer one byte short is refused and still reports the full size. That proves the size
    // needed is the exact minimum.
    EXPECT_FALSE(GetPrinterA(printer, level, buffer.data(), needed - 1, &small));
    EXPECT_EQ(small, needed);
    EXPECT_TRUE(GetPrinterA(printer, level, buffer.data(), needed, &small));
    EXPECT_TRUE(ClosePrinter(printer));
    return buffer;
  }

  // "spool:" ports write their jobs into the spool folder of the current home.
  std::string spoolFile(const std::string& name) const { return home_ + "/spool/" + name; }

  static std::set<std::string> listing(const std::string& folder) {
    // Paths are relative to the folder, with directories listed as entries of their own. A job in
    // spool therefore adds both "spool" and "spool/…" entries when the home is listed.
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      entries.insert(fs::relative(entry.path(), folder).string());
    return entries;
  }
};

// Every string of a record lies inside the caller's buffer, after the records.
void expectInside(const std::vector<uint8_t>& buffer, size_t recordBytes, std::initializer_list<const char*> texts) {
  // The strings must start at or after recordBytes, past all the records, and end with their NUL
  // inside the buffer. For three level-2 records that start is 3 * sizeof(PRINTER_INFO_2A).
  auto* start = reinterpret_cast<const char*>(buffer.data());
  for (const char* text : texts) {
    ASSERT_NE(text, nullptr);
    EXPECT_GE(text, start + recordBytes);
    EXPECT_LE(text + std::strlen(text) + 1, start + buffer.size());
  }
}

TEST_F(Spooler, FreshPrefixGetsTheDemoPlotterQueueWrittenToItsFile) {
  DWORD count;
  // A fresh prefix has no printers.ini. The first enumeration makes the single demo queue and
  // writes the file, as the existence check below shows.
  std::vector<uint8_t> buffer = enumerate(kLocalAndConnections, 1, &count);
  ASSERT_EQ(count, 1u);
  auto* queue = reinterpret_cast<PRINTER_INFO_1A*>(buffer.data());
  EXPECT_STREQ(queue->pName, "MIROLANT Cutting Plotter");
  EXPECT_STREQ(queue->pDescription, "MIROLANT Cutting Plotter");
  EXPECT_TRUE(fs::exists(home_ + "/printers.ini"));

  std::vector<uint8_t> two = info("MIROLANT Cutting Plotter", 2);
  auto* level2 = reinterpret_cast<PRINTER_INFO_2A*>(two.data());
  EXPECT_STREQ(level2->pDriverName, "MIROLANT ZRV318");
  EXPECT_STREQ(level2->pPortName, "spool:");
  // The demo queue is local, spools to the spool folder and uses the plotter driver.
  EXPECT_EQ(level2->Attributes, static_cast<DWORD>(PRINTER_ATTRIBUTE_LOCAL));
}

TEST_F(Spooler, EmptyQueueFileListsNothingWithoutAskingForABuffer) {
  writeQueues("; no queues\n");
  // The sentinel 7s must both come back as 0.
  DWORD needed = 7, returned = 7;
  EXPECT_TRUE(EnumPrintersA(kLocalAndConnections, nullptr, 1, nullptr, 0, &needed, &returned));
  EXPECT_EQ(needed, 0u);
  EXPECT_EQ(returned, 0u);
}

TEST_F(Spooler, EnumerationAsksTheSizeThenFillsEveryLevelInsideTheBuffer) {
  writeQueues(kThreeQueues);
  struct Row {
    const char* name;
    DWORD level;
    size_t recordSize;
  };
  const Row rows[] = {{"level 1", 1, sizeof(PRINTER_INFO_1A)},
                      {"level 2", 2, sizeof(PRINTER_INFO_2A)},
                      {"level 5", 5, sizeof(PRINTER_INFO_5A)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DWORD needed = 0, returned = 9;
    ASSERT_FALSE(EnumPrintersA(kLocalAndConnections, nullptr, row.level, nullptr, 0, &needed, &returned));
    std::vector<uint8_t> buffer(needed);
    DWORD again = 0;
    // One byte short is refused for every level, reports the size needed again and counts no
    // records.
    EXPECT_FALSE(EnumPrintersA(kLocalAndConnections, nullptr, row.level, buffer.data(), needed - 1, &again,
                               &returned));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(again, needed);
    EXPECT_EQ(returned, 0u);
    ASSERT_TRUE(EnumPrintersA(kLocalAndConnections, nullptr, row.level, buffer.data(), needed, &again, &returned));
    ASSERT_EQ(returned, 3u);
    for (DWORD i = 0; i < returned; ++i) {
      // Records sit at a fixed stride of the level's record size. Their strings start only after
      // all three records.
      const uint8_t* record = buffer.data() + i * row.recordSize;
      if (row.level == 1) {
        auto* r = reinterpret_cast<const PRINTER_INFO_1A*>(record);
        expectInside(buffer, 3 * row.recordSize, {r->pName, r->pDescription, r->pComment});
      } else if (row.level == 2) {
        auto* r = reinterpret_cast<const PRINTER_INFO_2A*>(record);
        expectInside(buffer, 3 * row.recordSize, {r->pPrinterName, r->pPortName, r->pDriverName, r->pComment,
                                                  r->pLocation, r->pDatatype});
      } else {
        auto* r = reinterpret_cast<const PRINTER_INFO_5A*>(record);
        expectInside(buffer, 3 * row.recordSize, {r->pPrinterName, r->pPortName});
      }
    }
  }
}

TEST_F(Spooler, EnumerationRefusesWhatItDoesNotOffer) {
  struct Row {
    const char* name;
    char* server;
    DWORD level;
    DWORD error;
  };
  char server[] = "\\\\other";
  // Only the local machine is served, and only levels 1, 2 and 5. A refusal still writes 0 to
  // needed.
  const Row rows[] = {{"another machine", server, 1, ERROR_INVALID_NAME},
                      {"level 3", nullptr, 3, ERROR_INVALID_LEVEL},
                      {"level 4", nullptr, 4, ERROR_INVALID_LEVEL}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DWORD needed = 1, returned = 1;
    EXPECT_FALSE(EnumPrintersA(kLocalAndConnections, row.server, row.level, nullptr, 0, &needed, &returned));
    EXPECT_EQ(GetLastError(), row.error);
    EXPECT_EQ(needed, 0u);
  }
  uint8_t record[256];
  DWORD needed, returned;
  // An unaligned buffer is refused with ERROR_INVALID_USER_BUFFER before any size check. The
  // records it would hold contain pointers.
  EXPECT_FALSE(EnumPrintersA(kLocalAndConnections, nullptr, 1, record + 1, 255, &needed, &returned));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_USER_BUFFER));
}

TEST_F(Spooler, QueueFileGivesNamesDescriptionsAttributesAndKinds) {
  writeQueues(kThreeQueues);
  DWORD count;
  std::vector<uint8_t> buffer = enumerate(kLocalAndConnections, 1, &count);
  ASSERT_EQ(count, 3u);
  auto* records = reinterpret_cast<PRINTER_INFO_1A*>(buffer.data());
  EXPECT_STREQ(records[0].pDescription, "MIROLANT plotter A");
  EXPECT_STREQ(records[0].pComment, "first");
  EXPECT_STREQ(records[1].pName, "\\\\server\\plotter B");
  EXPECT_STREQ(records[1].pDescription, "mirolant plotter B");
  // Office has no Description, so it gets name, driver and location joined by commas.
  EXPECT_STREQ(records[2].pDescription, "Office,Laser 5,room 2");  // the default form
  EXPECT_EQ(records[2].Flags, static_cast<DWORD>(PRINTER_ENUM_ICON8));

  // The two kinds are listed apart, each in file order.
  EXPECT_EQ(names(PRINTER_ENUM_LOCAL), (std::vector<std::string>{"Plotter A", "Office"}));
  EXPECT_EQ(names(PRINTER_ENUM_CONNECTIONS), (std::vector<std::string>{"\\\\server\\plotter B"}));

  struct Row {
    const char* name;
    const char* attributes;  // null: key missing
    DWORD expected;
  };
  // Attributes may be hex with 0x or 0X, or decimal: 1088 is 0x440. A missing or unparsable value
  // gives 0x40, the local attribute of the demo queue. Trailing junk makes the whole value
  // unparsable, so "96k" is not read as 96.
  const Row rows[] = {
      {"hex", "0x410", 0x410},  {"upper-case hex", "0X4A0", 0x4A0}, {"decimal", "1088", 0x440},
      {"missing", nullptr, 0x40}, {"not a number", "local", 0x40},   {"trailing junk", "96k", 0x40},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The last line has no newline and is still read.
    writeQueues(std::string("[Q]\nDriver=D\n") + (row.attributes ? std::string("Attributes=") + row.attributes : ""));
    std::vector<uint8_t> five = info("q", 5);  // names without regard to case
    auto* level5 = reinterpret_cast<PRINTER_INFO_5A*>(five.data());
    EXPECT_EQ(level5->Attributes, row.expected);
    EXPECT_STREQ(level5->pPrinterName, "Q");
    EXPECT_STREQ(level5->pPortName, "spool:");  // the default port
  }
}

TEST_F(Spooler, LevelTwoAndFiveDescribeTheQueue) {
  writeQueues(kThreeQueues);
  // Both the server part and the queue part of a connection's name match in any case. The record
  // gives back the spelling from the file.
  std::vector<uint8_t> two = info("\\\\SERVER\\Plotter b", 2);
  auto* level2 = reinterpret_cast<PRINTER_INFO_2A*>(two.data());
  EXPECT_EQ(level2->pServerName, nullptr);
  EXPECT_STREQ(level2->pPrinterName, "\\\\server\\plotter B");
  EXPECT_STREQ(level2->pPortName, "socket://plotter-b:9100");
  EXPECT_STREQ(level2->pDriverName, "Mirolant ZRV318");
  // The datatype is RAW, the only one the spooler takes, and the new queue holds no jobs.
  EXPECT_STREQ(level2->pDatatype, "RAW");
  EXPECT_EQ(level2->Attributes, 0x410u);
  EXPECT_EQ(level2->cJobs, 0u);

  std::vector<uint8_t> five = info("Plotter A", 5);
  auto* level5 = reinterpret_cast<PRINTER_INFO_5A*>(five.data());
  EXPECT_STREQ(level5->pPrinterName, "Plotter A");
  EXPECT_STREQ(level5->pPortName, "spool:");
  EXPECT_EQ(level5->Attributes, static_cast<DWORD>(PRINTER_ATTRIBUTE_LOCAL));

  HANDLE printer;
  ASSERT_TRUE(OpenPrinterA("Plotter A", &printer, nullptr));
  DWORD needed = 5;
  // GetPrinterA serves only levels 2 and 5 here. Level 3 is refused.
  EXPECT_FALSE(GetPrinterA(printer, 3, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_LEVEL));
  EXPECT_TRUE(ClosePrinter(printer));
  EXPECT_FALSE(GetPrinterA(printer, 2, nullptr, 0, &needed));  // closed handles stay invalid
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(Spooler, OpenRefusesUnknownNamesAndOtherDatatypes) {
  writeQueues(kThreeQueues);
  HANDLE printer = reinterpret_cast<HANDLE>(uintptr_t{0xBAD});
  // Names must match whole: "Plotter" does not open "Plotter A". A refused open writes a null
  // handle.
  EXPECT_FALSE(OpenPrinterA("Plotter", &printer, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
  EXPECT_EQ(printer, nullptr);
  EXPECT_FALSE(OpenPrinterA("", &printer, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
  char text[] = "TEXT";
  PRINTER_DEFAULTSA defaults{text, nullptr, 0};
  // Only the RAW datatype is accepted, in any case.
  EXPECT_FALSE(OpenPrinterA("Plotter A", &printer, &defaults));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATATYPE));
  char raw[] = "raw";
  defaults.pDatatype = raw;
  ASSERT_TRUE(OpenPrinterA("Plotter A", &printer, &defaults));
  EXPECT_TRUE(ClosePrinter(printer));
}

// One whole job through every call; answers the job number (0 on a failure).
DWORD printJob(const char* queue, const char* title, const std::vector<std::string>& writes) {
  HANDLE printer;
  if (!OpenPrinterA(queue, &printer, nullptr)) return 0;
  char raw[] = "RAW";
  DOC_INFO_1A document{const_cast<char*>(title), nullptr, raw};
  DWORD id = StartDocPrinterA(printer, 1, &document);
  // Each step runs only if all before it succeeded. The whole written count is required, so a
  // short write also fails the job.
  bool ok = id != 0 && StartPagePrinter(printer);
  for (const std::string& bytes : writes) {
    DWORD written = 0;
    ok = ok && WritePrinter(printer, bytes.data(), static_cast<DWORD>(bytes.size()), &written) &&
         written == bytes.size();
  }
  ok = ok && EndPagePrinter(printer) && EndDocPrinter(printer);
  // The handle is closed on every path, so a failed job leaves no printer handle for TearDown to
  // find.
  ClosePrinter(printer);
  return ok ? id : 0;
}

TEST_F(Spooler, JobToTheSpoolFolderKeepsItsBytesAndWritesInItsMetadata) {
  ASSERT_EQ(printJob("MIROLANT Cutting Plotter", "MIROLANT Orvanta : sign.ai", {"IN\n", "", "M120,-35,\n"}), 1u);
  // Job files are named by the job number zero-padded to six digits. The data file holds the
  // writes joined, with the empty one adding nothing.
  EXPECT_EQ(readFile(spoolFile("job-000001.prn")), "IN\nM120,-35,\n");
  // The metadata lists queue, title, datatype, pages, total bytes and the write count, then one
  // line per write with its size. 3 + 0 + 10 gives bytes=13.
  EXPECT_EQ(readFile(spoolFile("job-000001.meta")),
            "queue=MIROLANT Cutting Plotter\n"
            "title=MIROLANT Orvanta : sign.ai\n"
            "datatype=RAW\n"
            "pages=1\n"
            "bytes=13\n"
            "writes=3\n"
            "3\n"
            "0\n"
            "10\n");
  auto jobs = winstub::spooledJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].id, 1u);
  EXPECT_EQ(jobs[0].queue, "MIROLANT Cutting Plotter");
  EXPECT_EQ(jobs[0].title, "MIROLANT Orvanta : sign.ai");
  EXPECT_EQ(jobs[0].datatype, "RAW");
  EXPECT_EQ(jobs[0].port, "spool:");
  EXPECT_EQ(jobs[0].dataPath, spoolFile("job-000001.prn"));
  EXPECT_EQ(jobs[0].metaPath, spoolFile("job-000001.meta"));
  EXPECT_EQ(jobs[0].writes, (std::vector<size_t>{3, 0, 10}));
  EXPECT_EQ(jobs[0].bytes, 13u);
  EXPECT_EQ(jobs[0].pages, 1u);
  // This clears only the job list in memory.
  winstub::clearSpooledJobs();
  EXPECT_TRUE(winstub::spooledJobs().empty());
}

TEST_F(Spooler, JobNumbersRiseAndAreNeverReused) {
  ASSERT_EQ(printJob("MIROLANT Cutting Plotter", "one", {"a"}), 1u);
  ASSERT_EQ(printJob("MIROLANT Cutting Plotter", "two", {"b"}), 2u);
  // Deleting job 2's files must not free its number: .next-job still says 3.
  fs::remove(spoolFile("job-000002.prn"));
  fs::remove(spoolFile("job-000002.meta"));
  ASSERT_EQ(printJob("MIROLANT Cutting Plotter", "three", {"c"}), 3u);
  // With .next-job gone, the next number comes from the job files left, 1 and 3, giving 4.
  fs::remove(spoolFile(".next-job"));  // the files alone still say where to go on
  ASSERT_EQ(printJob("MIROLANT Cutting Plotter", "four", {"d"}), 4u);
  EXPECT_EQ(readFile(spoolFile("job-000004.prn")), "d");
  // The list in memory keeps all four jobs, including job 2 whose files were removed.
  EXPECT_EQ(winstub::spooledJobs().size(), 4u);
}

TEST_F(Spooler, SpoolFolderCanBeNamedByAWindowsPath) {
  // A "spool:" port followed by a Windows path puts the jobs in that folder on the prefix's drive
  // C.
  writeQueues("[P]\nPort=spool:C:\\Jobs\\Plotter\n");
  ASSERT_EQ(printJob("P", "t", {"xyz"}), 1u);
  EXPECT_EQ(readFile(onDriveC("Jobs/Plotter/job-000001.prn")), "xyz");
  EXPECT_TRUE(fs::exists(onDriveC("Jobs/Plotter/job-000001.meta")));
}

TEST_F(Spooler, ClosingWithADocumentOpenAbandonsTheJob) {
  HANDLE printer;
  ASSERT_TRUE(OpenPrinterA("MIROLANT Cutting Plotter", &printer, nullptr));
  // A document with every field null is accepted.
  DOC_INFO_1A document{nullptr, nullptr, nullptr};
  ASSERT_EQ(StartDocPrinterA(printer, 1, &document), 1u);
  DWORD written;
  ASSERT_TRUE(WritePrinter(printer, "abc", 3, &written));
  // Until EndDocPrinter nothing is in the folder but .next-job, so the job's bytes are not written
  // there yet.
  EXPECT_EQ(listing(home_ + "/spool"), (std::set<std::string>{".next-job"})) << "spooled, not yet delivered";
  EXPECT_TRUE(ClosePrinter(printer));
  EXPECT_EQ(listing(home_ + "/spool"), (std::set<std::string>{".next-job"}));
  EXPECT_TRUE(winstub::spooledJobs().empty());
  // The abandoned job used number 1, so the next job is 2.
  ASSERT_EQ(printJob("MIROLANT Cutting Plotter", "next", {"d"}), 2u);
}

TEST_F(Spooler, DeviceFilePortReceivesTheBytesInOrder) {
  std::string device = home_ + "/lp0";
  struct Row {
    const char* name;
    std::string port;
  };
  // The same device is named by its Linux path and by its Windows path, and both must reach it.
  const Row rows[] = {{"Linux path", device}, {"Windows path", winstub::toWindowsPath(device)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    writeFile(device, "old|");
    writeQueues("[Cutter]\nPort=" + row.port + "\n");
    winstub::clearSpooledJobs();
    ASSERT_NE(printJob("Cutter", "t", {"IN\n", "PU0,0,\n"}), 0u);
    // The job is appended after "old|", so the device file is not truncated.
    EXPECT_EQ(readFile(device), "old|IN\nPU0,0,\n");
    auto jobs = winstub::spooledJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].dataPath, device);
    // A device port keeps no metadata file, and the job's data path is the device itself.
    EXPECT_EQ(jobs[0].metaPath, "");
  }
  fs::remove(device);
  HANDLE printer;
  ASSERT_TRUE(OpenPrinterA("Cutter", &printer, nullptr));
  DOC_INFO_1A document{nullptr, nullptr, nullptr};
  // After the device is removed, the same queue cannot start a document, and the missing file must
  // not be made.
  EXPECT_EQ(StartDocPrinterA(printer, 1, &document), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(fs::exists(device)) << "a missing device must not be created";
  EXPECT_TRUE(ClosePrinter(printer));
}

// A terminal's line discipline must not turn the job's line feeds into
// CR LF: the plotter gets the bytes the job holds, and the terminal keeps
// its own settings afterwards.
TEST_F(Spooler, TerminalPortGetsTheJobsBytesAsTheyAre) {
  // A pseudo-terminal stands for the plotter's serial line. The master side reads what the job
  // sends to the slave path set as the port.
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string terminal = ptsname(master);
  int held = ::open(terminal.c_str(), O_RDWR | O_NOCTTY);  // keeps the terminal's settings between the opens
  ASSERT_GE(held, 0);
  termios before;
  ASSERT_EQ(tcgetattr(held, &before), 0);
  // OPOST is output processing, which would turn each '\n' into CR LF on the way out.
  ASSERT_NE(before.c_oflag & OPOST, 0u) << "a terminal as the system makes it";
  writeQueues("[Cutter]\nPort=" + terminal + "\n");
  ASSERT_NE(printJob("Cutter", "t", {"IN\n", "PU0,0,\n"}), 0u);
  std::string got;
  char chunk[64];
  // Reading stops once 200 ms pass with nothing more to read.
  for (pollfd ready{master, POLLIN, 0}; poll(&ready, 1, 200) == 1;) {
    ssize_t n = read(master, chunk, sizeof chunk);
    if (n <= 0) break;
    got.append(chunk, static_cast<size_t>(n));
  }
  // The bytes arrive unchanged, with no CR added.
  EXPECT_EQ(got, "IN\nPU0,0,\n");
  termios after;
  ASSERT_EQ(tcgetattr(held, &after), 0);
  // The terminal keeps its settings after the job ends.
  EXPECT_EQ(after.c_oflag, before.c_oflag);

  // A delivery given up by a signal's handler puts the settings back too:
  // the handler asks for the counts, which stops the delivery, and ends the
  // program before the close.
  std::thread sending([] { printJob("Cutter", "big", {std::string(1 << 20, 'x')}); });
  while (winstub::spoolerActivity() != 2) std::this_thread::yield();
  // The loop above spins until spoolerActivity answers 2. At that point the job has switched
  // output processing off on the line.
  termios during;
  ASSERT_EQ(tcgetattr(held, &during), 0);
  EXPECT_EQ(during.c_oflag & OPOST, 0u) << "output processing off while the job goes out";
  size_t reached = 0, confirmed = 0, total = 0;
  // Asking for the counts here is what gives up the delivery, and the settings must be back right
  // after.
  EXPECT_TRUE(winstub::deliveryCounts(&reached, &confirmed, &total));
  ASSERT_EQ(tcgetattr(held, &after), 0);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  // The master is drained for up to ten seconds, until the activity reads 0, so the sending thread
  // can finish and be joined.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (winstub::spoolerActivity() != 0 && std::chrono::steady_clock::now() < giveUp) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, 50) == 1 && read(master, chunk, sizeof chunk) < 0) break;
  }
  sending.join();
  close(held);
  close(master);
}

TEST_F(Spooler, SocketPortSendsEveryWriteOverOneConnection) {
  Listener plotter;
  plotter.accept();
  // Attribute 0x10 marks the queue as a network one. The port names the listener's loopback
  // address and port.
  writeQueues("[Net]\nPort=socket://127.0.0.1:" + std::to_string(plotter.port()) + "\nAttributes=0x10\n");
  ASSERT_NE(printJob("Net", "t", {"IN\n", "M1,2,\n", "\x03"}), 0u);
  EXPECT_EQ(plotter.received(), "IN\nM1,2,\n\x03");
  auto jobs = winstub::spooledJobs();
  ASSERT_EQ(jobs.size(), 1u);
  // A socket port keeps no data file of its own.
  EXPECT_EQ(jobs[0].dataPath, "");
  // The write sizes are kept as given even though they all go out over one connection.
  EXPECT_EQ(jobs[0].writes, (std::vector<size_t>{3, 6, 1}));
}

TEST_F(Spooler, PortsThatCannotBeReachedFailTheStartOfTheDocument) {
  Listener closed;
  // The listener is stopped after its port is read, so nothing listens on that port.
  unsigned refusedPort = closed.port();
  closed.stop();
  std::string fifo = home_ + "/plotter.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Row {
    const char* name;
    std::string port;
    DWORD error;
  };
  // A FIFO with no reader cannot be opened for writing without blocking, which gives
  // ERROR_NOT_READY. A socket port needs a port number between 0 and 65535, so 70000 is refused. A
  // spool path that climbs out of its drive with '..' is refused as an unknown port.
  const Row rows[] = {
      {"nobody listening", "socket://127.0.0.1:" + std::to_string(refusedPort), ERROR_CONNECTION_REFUSED},
      {"a pipe nobody reads", fifo, ERROR_NOT_READY},
      {"a port of no known kind", "LPT1:", ERROR_UNKNOWN_PORT},
      {"a socket without a port number", "socket://127.0.0.1", ERROR_UNKNOWN_PORT},
      {"a socket port out of range", "socket://127.0.0.1:70000", ERROR_UNKNOWN_PORT},
      {"a path leaving its drive", "spool:C:\\..\\..\\x", ERROR_UNKNOWN_PORT},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    writeQueues("[Q]\nPort=" + row.port + "\n");
    HANDLE printer;
    ASSERT_TRUE(OpenPrinterA("Q", &printer, nullptr));
    DOC_INFO_1A document{nullptr, nullptr, nullptr};
    // The failure comes at the start of the document, so no job is open afterwards.
    EXPECT_EQ(StartDocPrinterA(printer, 1, &document), 0u);
    EXPECT_EQ(GetLastError(), row.error);
    DWORD written = 9;
    // The write is refused because no document is open, and written is set to 0 from its 9.
    EXPECT_FALSE(WritePrinter(printer, "a", 1, &written));  // no document was started
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SPL_NO_STARTDOC));
    EXPECT_EQ(written, 0u);
    EXPECT_TRUE(ClosePrinter(printer));
  }
}

// A queue set to work offline takes no job, local or not, whatever its
// port: the start is refused before the port is opened or a spool file is
// made, and the failure says why.
TEST_F(Spooler, QueueSetToWorkOfflineTakesNoJob) {
  const std::string device = home_ + "/lp0";
  writeFile(device, "");
  const std::string fifo = home_ + "/plotter.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening the read end without blocking gives the FIFO a reader. The refusal must then come from
  // the offline attribute and not from a missing reader.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // a plotter waiting to read
  ASSERT_GE(reader, 0);
  Listener plotter;
  plotter.accept();
  const std::string socket = "socket://127.0.0.1:" + std::to_string(plotter.port());
  struct Row {
    const char* name;
    std::string port;
    const char* attributes;
  };
  // 0x440 is local plus offline, 0x410 is network plus offline, and 0x400 is offline alone. Each
  // is refused whatever its port.
  const Row rows[] = {
      {"spool folder", "spool:", "0x440"},       {"plain file", device, "0x440"},
      {"pipe with its reader", fifo, "0x440"},   {"network plotter", socket, "0x440"},
      {"connection", socket, "0x410"},           {"offline and nothing else", "spool:", "0x400"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The log is cleared for each row, so each row must log exactly one failure.
    winstub::clearSpoolerFailures();
    writeQueues("[Q]\nPort=" + row.port + "\nAttributes=" + row.attributes + "\n");
    HANDLE printer;
    ASSERT_TRUE(OpenPrinterA("Q", &printer, nullptr));
    DOC_INFO_1A document{nullptr, nullptr, nullptr};
    EXPECT_EQ(StartDocPrinterA(printer, 1, &document), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_READY));
    EXPECT_TRUE(ClosePrinter(printer));
    const auto failures = winstub::spoolerFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].call, "StartDocPrinter");
    EXPECT_TRUE(failures[0].offline);
    // An empty spool folder in the failure shows that no spool file was made for the refused
    // start.
    EXPECT_EQ(failures[0].spoolFolder, "");
  }
  // No job number was taken either, since the spool folder with .next-job was never made.
  EXPECT_FALSE(fs::exists(home_ + "/spool")) << "no spool file, no job number";
  EXPECT_EQ(readFile(device), "");
  int unread = -1;
  // FIONREAD gives the bytes waiting in the pipe, and there must be none.
  EXPECT_EQ(ioctl(reader, FIONREAD, &unread), 0);
  EXPECT_EQ(unread, 0) << "nothing in the pipe";
  close(reader);
  plotter.release();
  EXPECT_EQ(plotter.received(), "");
  EXPECT_TRUE(winstub::spooledJobs().empty());
}

TEST_F(Spooler, CallsOutOfOrderOrWithBadArgumentsAreRefused) {
  HANDLE printer;
  ASSERT_TRUE(OpenPrinterA("MIROLANT Cutting Plotter", &printer, nullptr));
  HANDLE closed;
  ASSERT_TRUE(OpenPrinterA("MIROLANT Cutting Plotter", &closed, nullptr));
  ASSERT_TRUE(ClosePrinter(closed));
  DWORD written;
  char text[] = "TEXT";
  char file[] = "out.prn";
  // plain has every field null. asText asks for TEXT, and toFile names an output file, which is
  // not supported.
  DOC_INFO_1A plain{nullptr, nullptr, nullptr};
  DOC_INFO_1A asText{nullptr, nullptr, text};
  DOC_INFO_1A toFile{nullptr, file, nullptr};
  struct Row {
    const char* name;
    std::function<BOOL()> call;
    DWORD error;
  };
  const Row rows[] = {
      {"page without a document", [&] { return StartPagePrinter(printer); }, ERROR_SPL_NO_STARTDOC},
      {"write without a document", [&] { return WritePrinter(printer, "a", 1, &written); }, ERROR_SPL_NO_STARTDOC},
      {"end page without a document", [&] { return EndPagePrinter(printer); }, ERROR_SPL_NO_STARTDOC},
      {"end without a document", [&] { return EndDocPrinter(printer); }, ERROR_SPL_NO_STARTDOC},
      {"datatype TEXT", [&] { return BOOL(StartDocPrinterA(printer, 1, &asText)); }, ERROR_INVALID_DATATYPE},
      {"level 2", [&] { return BOOL(StartDocPrinterA(printer, 2, &plain)); }, ERROR_INVALID_LEVEL},
      {"no document information", [&] { return BOOL(StartDocPrinterA(printer, 1, nullptr)); },
       ERROR_INVALID_PARAMETER},
      {"an output file", [&] { return BOOL(StartDocPrinterA(printer, 1, &toFile)); }, ERROR_NOT_SUPPORTED},
      {"null handle: close", [&] { return ClosePrinter(nullptr); }, ERROR_INVALID_HANDLE},
      {"null handle: start", [&] { return BOOL(StartDocPrinterA(nullptr, 1, &plain)); }, ERROR_INVALID_HANDLE},
      {"null handle: page", [&] { return StartPagePrinter(nullptr); }, ERROR_INVALID_HANDLE},
      {"null handle: write", [&] { return WritePrinter(nullptr, "a", 1, &written); }, ERROR_INVALID_HANDLE},
      {"null handle: end page", [&] { return EndPagePrinter(nullptr); }, ERROR_INVALID_HANDLE},
      {"null handle: end", [&] { return EndDocPrinter(nullptr); }, ERROR_INVALID_HANDLE},
      {"closed handle", [&] { return ClosePrinter(closed); }, ERROR_INVALID_HANDLE},
      {"closed handle: start", [&] { return BOOL(StartDocPrinterA(closed, 1, &plain)); }, ERROR_INVALID_HANDLE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The last error is reset before each row, so the error checked is the one set by that row's
    // call.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(row.call());
    EXPECT_EQ(GetLastError(), row.error);
  }
  ASSERT_NE(StartDocPrinterA(printer, 1, &plain), 0u);
  // A second StartDocPrinterA while a document is open is refused with
  // ERROR_INVALID_PRINTER_STATE.
  EXPECT_EQ(StartDocPrinterA(printer, 1, &plain), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_STATE));
  // Null data is refused even inside an open document.
  EXPECT_FALSE(WritePrinter(printer, nullptr, 1, &written));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // A document can end without any page having been started. It still yields one job with no
  // bytes.
  EXPECT_TRUE(EndDocPrinter(printer));
  EXPECT_TRUE(ClosePrinter(printer));
  EXPECT_EQ(winstub::spooledJobs().size(), 1u);
}

// A whole job where every call that fails is made once more, as a caller that
// retries would; answers the calls that failed with their errors.
std::vector<std::pair<std::string, DWORD>> jobRetryingFailures() {
  std::vector<std::pair<std::string, DWORD>> failures;
  // The retry's result is not checked. The tests arm a single failure, so the second try goes
  // through, and each failed call is recorded once with its error.
  auto attempt = [&](const char* call, auto&& body) {
    if (body()) return;
    failures.emplace_back(call, GetLastError());
    body();
  };
  DWORD needed, returned;
  attempt("EnumPrinters", [&] {
    // A size query counts as a success when it fails only with ERROR_INSUFFICIENT_BUFFER.
    return EnumPrintersA(kLocalAndConnections, nullptr, 1, nullptr, 0, &needed, &returned) ||
           GetLastError() == ERROR_INSUFFICIENT_BUFFER;
  });
  HANDLE printer = nullptr;
  attempt("OpenPrinter", [&] { return OpenPrinterA("MIROLANT Cutting Plotter", &printer, nullptr); });
  attempt("GetPrinter", [&] {
    return GetPrinterA(printer, 2, nullptr, 0, &needed) || GetLastError() == ERROR_INSUFFICIENT_BUFFER;
  });
  char title[] = "title";
  DOC_INFO_1A document{title, nullptr, nullptr};
  // StartDocPrinterA answers a job number, so anything but 0 is a success.
  attempt("StartDocPrinter", [&] { return StartDocPrinterA(printer, 1, &document) != 0; });
  attempt("StartPagePrinter", [&] { return StartPagePrinter(printer); });
  for (const char* line : {"IN\n", "M1,1,\n", "D2,2,\n"}) {
    attempt("WritePrinter", [&] {
      DWORD written;
      return WritePrinter(printer, line, DWORD(std::strlen(line)), &written) && written == std::strlen(line);
    });
  }
  attempt("EndPagePrinter", [&] { return EndPagePrinter(printer); });
  attempt("EndDocPrinter", [&] { return EndDocPrinter(printer); });
  attempt("ClosePrinter", [&] { return ClosePrinter(printer); });
  return failures;
}

TEST_F(Spooler, EveryFailureSwitchFailsOneCallAndChangesNothing) {
  struct Row {
    const char* site;
    DWORD error;
  };
  const Row rows[] = {
      {"EnumPrinters", RPC_S_SERVER_UNAVAILABLE}, {"OpenPrinter", RPC_S_SERVER_UNAVAILABLE},
      {"GetPrinter", RPC_S_SERVER_UNAVAILABLE},   {"StartDocPrinter", ERROR_ACCESS_DENIED},
      {"StartPagePrinter", ERROR_WRITE_FAULT},    {"WritePrinter", ERROR_WRITE_FAULT},
      {"EndPagePrinter", ERROR_WRITE_FAULT},      {"EndDocPrinter", ERROR_WRITE_FAULT},
      {"ClosePrinter", ERROR_WRITE_FAULT},
  };
  for (const Row& row : rows) {
    // n rises until the armed site no longer fires within one job. That fails each call of the job
    // that reaches the site, in turn.
    for (int n = 1;; ++n) {
      SCOPED_TRACE(std::string(row.site) + " call " + std::to_string(n));
      // The spool folder and job list start empty each round, so the job is always number 1.
      fs::remove_all(home_ + "/spool");
      winstub::clearSpooledJobs();
      winstub::clearFailures();
      winstub::failAfter(row.site, n, false);
      auto failures = jobRetryingFailures();
      if (!winstub::failureFired()) {
        EXPECT_TRUE(failures.empty());
        // The site must have fired in at least the first round, or the row tested nothing.
        EXPECT_GT(n, 1) << "the site never fired";
        break;
      }
      ASSERT_EQ(failures.size(), 1u);
      EXPECT_EQ(failures[0].first, row.site);
      EXPECT_EQ(failures[0].second, row.error);
      // Even after one failed and retried call, exactly one job is delivered. Its bytes and write
      // sizes must be those of the three lines: a failed write added nothing, and its retry did
      // not add the line twice.
      ASSERT_EQ(winstub::spooledJobs().size(), 1u);
      EXPECT_EQ(readFile(spoolFile("job-000001.prn")), "IN\nM1,1,\nD2,2,\n");
      EXPECT_EQ(winstub::spooledJobs()[0].writes, (std::vector<size_t>{3, 6, 6}));
    }
  }
}

TEST_F(Spooler, ShortWriteSendsTheFirstHalfAndSaysSo) {
  HANDLE printer;
  ASSERT_TRUE(OpenPrinterA("MIROLANT Cutting Plotter", &printer, nullptr));
  DOC_INFO_1A document{nullptr, nullptr, nullptr};
  ASSERT_NE(StartDocPrinterA(printer, 1, &document), 0u);
  DWORD written = 0;
  ASSERT_TRUE(WritePrinter(printer, "IN\n", 3, &written));
  // The next write takes only part of its bytes and still answers TRUE.
  winstub::failAfter("WritePrinterShort", 1, false);
  ASSERT_TRUE(WritePrinter(printer, "M120,5,\n", 8, &written));
  // Half of 8 bytes is 4, so "M120" is taken and ",5,\n" is dropped.
  EXPECT_EQ(written, 4u);
  ASSERT_TRUE(WritePrinter(printer, "D1,1,\n", 6, &written));
  EXPECT_EQ(written, 6u);
  ASSERT_TRUE(EndDocPrinter(printer));
  ASSERT_TRUE(ClosePrinter(printer));
  // A caller that does not resend the rest leaves the job without it.
  EXPECT_EQ(readFile(spoolFile("job-000001.prn")), "IN\nM120D1,1,\n");
  EXPECT_EQ(winstub::spooledJobs()[0].writes, (std::vector<size_t>{3, 4, 6}));
}

TEST_F(Spooler, MetadataThatFailsHalfwayLeavesNoFileAndTheJobOpen) {
  HANDLE printer;
  ASSERT_TRUE(OpenPrinterA("MIROLANT Cutting Plotter", &printer, nullptr));
  DOC_INFO_1A document{nullptr, nullptr, nullptr};
  ASSERT_NE(StartDocPrinterA(printer, 1, &document), 0u);
  DWORD written;
  ASSERT_TRUE(WritePrinter(printer, "IN\n", 3, &written));
  // The next metadata write fails partway through EndDocPrinter.
  winstub::failAfter("SpoolMetadata", 1, false);
  EXPECT_FALSE(EndDocPrinter(printer));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_FAULT));
  // The failed end removes both the data file and the half-written metadata, leaving only
  // .next-job.
  EXPECT_EQ(listing(home_ + "/spool"), (std::set<std::string>{".next-job"}));
  EXPECT_TRUE(winstub::spooledJobs().empty());
  // The failed end left the document open, so more writes are taken and a second EndDocPrinter can
  // finish it.
  ASSERT_TRUE(WritePrinter(printer, "PG\n", 3, &written));  // still open
  ASSERT_TRUE(EndDocPrinter(printer));
  ASSERT_TRUE(ClosePrinter(printer));
  EXPECT_EQ(readFile(spoolFile("job-000001.prn")), "IN\nPG\n");
  // The job's metadata lists both writes, the one before the failure and the one after, at 3 bytes
  // each.
  EXPECT_NE(readFile(spoolFile("job-000001.meta")).find("writes=2\n3\n3\n"), std::string::npos);
}

// The host program hears of each job as it is delivered, on a spool folder
// and on a device alike: the job listed, its bytes in place, and a Ctrl-C
// held until it has been told (a job delivered but not yet told would be
// lost to the handler's exit). A job whose end failed is told only once it
// is ended.
TEST_F(Spooler, EachDeliveredJobIsToldAtOnceWithSignalsHeld) {
  const std::string device = home_ + "/lp0";
  writeFile(device, "");
  writeQueues("[Folder]\nPort=spool:\n[Device]\nPort=" + device + "\n");
  // The lambda reads the calling thread's signal mask without changing it and reports whether
  // SIGINT is blocked.
  auto interruptsWait = [] {
    sigset_t held;
    pthread_sigmask(SIG_BLOCK, nullptr, &held);
    return sigismember(&held, SIGINT) == 1;
  };
  ASSERT_FALSE(interruptsWait());
  std::vector<std::string> told;
  // The sink runs while the job is already in the list, with its bytes in place and SIGINT
  // blocked.
  winstub::setJobSink([&](const winstub::SpooledJob& job) {
    told.push_back(job.queue + ": " + readFile(job.dataPath));
    EXPECT_EQ(winstub::spooledJobs().size(), told.size());
    EXPECT_TRUE(interruptsWait());
  });
  EXPECT_EQ(printJob("Folder", "one", {"IN\n"}), 1u);
  EXPECT_NE(printJob("Device", "two", {"PG\n"}), 0u);
  HANDLE printer;
  ASSERT_TRUE(OpenPrinterA("Folder", &printer, nullptr));
  DOC_INFO_1A document{nullptr, nullptr, nullptr};
  ASSERT_NE(StartDocPrinterA(printer, 1, &document), 0u);
  DWORD written;
  ASSERT_TRUE(WritePrinter(printer, "M1,1,\n", 6, &written));
  winstub::failAfter("SpoolMetadata", 1, false);
  // The sink is not called for an end that failed, only for the later end that succeeds.
  EXPECT_FALSE(EndDocPrinter(printer));
  EXPECT_EQ(told.size(), 2u) << "a job that failed to end is not told";
  EXPECT_TRUE(EndDocPrinter(printer));
  EXPECT_TRUE(ClosePrinter(printer));
  // The sink is removed before the test's locals it captured go out of scope.
  winstub::setJobSink(nullptr);
  EXPECT_EQ(told, (std::vector<std::string>{"Folder: IN\n", "Device: PG\n", "Folder: M1,1,\n"}));
  EXPECT_FALSE(interruptsWait()) << "the signals go back as they were";
}

TEST_F(Spooler, QueueNamesAndTitlesNeverBecomeFileNames) {
  writeQueues("[..\\..\\x]\nDescription=MIROLANT\nDriver=MIROLANT\nPort=spool:\n"
              "[../../y]\nPort=spool:\n");
  winstub::toUnixPath("C:\\");  // the prefix's own folders exist before the listing
  std::set<std::string> before = listing(home_);
  ASSERT_EQ(printJob("..\\..\\x", "a/b\\..\\..\\c/../../d\r\nqueue=fake", {"1"}), 1u);
  ASSERT_EQ(printJob("../../y", "/etc/passwd", {"2"}), 2u);
  std::set<std::string> after = listing(home_);
  std::set<std::string> added;
  for (const std::string& entry : after)
    if (!before.count(entry)) added.insert(entry);
  // Whatever the names and titles hold, only the spool folder and numbered job files appear under
  // the home.
  EXPECT_EQ(added, (std::set<std::string>{"spool", "spool/.next-job", "spool/job-000001.prn", "spool/job-000001.meta",
                                          "spool/job-000002.prn", "spool/job-000002.meta"}));
  EXPECT_EQ(readFile(spoolFile("job-000001.meta")),
            "queue=..\\\\..\\\\x\n"
            "title=a/b\\\\..\\\\..\\\\c/../../d\\x0D\\x0Aqueue=fake\n"
            "datatype=RAW\n"
            "pages=1\n"
            "bytes=1\n"
            "writes=1\n"
            "1\n");
  // Only the metadata file escapes the title. The job list keeps the title's bytes as given.
  EXPECT_EQ(winstub::spooledJobs()[0].title, "a/b\\..\\..\\c/../../d\r\nqueue=fake");
}


// The lines of a job big enough to overflow a pipe's buffer many times over.
std::vector<std::string> longJob(size_t bytes) {
  std::vector<std::string> lines;
  // Each line is 16 bytes, and lines are added until at least the asked size is reached. For
  // example, 200000 gives 12500 lines of exactly 200000 bytes, and 100 gives 7 lines of 112 bytes.
  for (size_t sent = 0; sent < bytes; sent += 16) lines.push_back("D12345,67890,\nM\n");
  return lines;
}

// A job that starts and takes every write; answers the handle (null on a
// failure). The caller ends it.
HANDLE startedJob(const char* queue, const std::vector<std::string>& writes) {
  // Unlike printJob, this starts no page and does not end the document. A failure closes the
  // handle and answers null.
  HANDLE printer = nullptr;
  if (!OpenPrinterA(queue, &printer, nullptr)) return nullptr;
  DOC_INFO_1A document{nullptr, nullptr, nullptr};
  bool ok = StartDocPrinterA(printer, 1, &document) != 0;
  for (const std::string& bytes : writes) {
    DWORD written = 0;
    ok = ok && WritePrinter(printer, bytes.data(), static_cast<DWORD>(bytes.size()), &written);
  }
  if (!ok) {
    ClosePrinter(printer);
    return nullptr;
  }
  return printer;
}

// Nothing of a job reaches its port before the job ends, whatever the port;
// a job abandoned then leaves nothing anywhere.
TEST_F(Spooler, AbandonedJobNeverReachesItsPort) {
  std::string device = home_ + "/lp0";
  writeFile(device, "");
  Listener plotter;
  plotter.accept();
  writeQueues("[Device]\nPort=" + device + "\n[Net]\nPort=socket://127.0.0.1:" + std::to_string(plotter.port()) +
              "\n[Folder]\nPort=spool:\n");
  for (const char* queue : {"Device", "Net", "Folder"}) {
    SCOPED_TRACE(queue);
    // The page is ended but the document is not, so closing abandons the job.
    HANDLE printer = startedJob(queue, {"IN\n", "M1,2,\n"});
    ASSERT_NE(printer, nullptr);
    EXPECT_TRUE(EndPagePrinter(printer));
    EXPECT_TRUE(ClosePrinter(printer));
  }
  EXPECT_EQ(readFile(device), "");
  EXPECT_EQ(plotter.received(), "");
  EXPECT_EQ(listing(home_ + "/spool"), (std::set<std::string>{".next-job"}));
  EXPECT_TRUE(winstub::spooledJobs().empty());
  // No failure is logged when a job is abandoned.
  EXPECT_TRUE(winstub::spoolerFailures().empty()) << "abandoning is no failure";
}

std::string joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line;
  return bytes;
}

// A delivery ends when the port has taken every byte, however slowly it
// takes them and whatever it does afterwards. One that does not arrive
// whole fails EndDocPrinter with the cause and lists no job; its failure
// keeps the queue, the port and how much of the job the port took, which is
// at least what the peer read and never the whole job. The program lives on
// (a pipe whose reader left raises no SIGPIPE). Timeout is one second: the
// slow peers take longer than that in all.
TEST_F(Spooler, DeliveryEndsWhenThePortHasTakenEveryByte) {
  std::string fifo = home_ + "/plotter.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Row {
    const char* name;
    PeerPlan peer;      // a socket peer, unless fifoTakes is set
    size_t fifoTakes;   // a FIFO reader that leaves after this many bytes
    int fifoPauseMs;    // between the FIFO reader's reads of 1 KiB
    size_t jobBytes;
    DWORD error;        // 0: delivered whole
  };
  // The first three rows must deliver the whole job. The rest must fail with the error given,
  // whether the peer closes, resets, never reads within the one-second Timeout, or is a FIFO
  // reader that leaves after 1000 bytes.
  const Row rows[] = {
      {"socket peer reads slowly but steadily", {.chunk = 2048, .pauseMs = 20}, 0, 0, 200000, 0},
      {"socket peer takes all and keeps the connection", {.keepsOpen = true}, 0, 0, 20000, 0},
      {"socket peer takes all and talks back without end", {.keepsOpen = true, .chatterMs = 50}, 0, 0, 20000, 0},
      {"socket peer closes half way", {.takes = 5000}, 0, 0, 400000, ERROR_NETNAME_DELETED},
      {"socket peer resets half way", {.takes = 5000, .resets = true}, 0, 0, 400000, ERROR_NETNAME_DELETED},
      {"socket peer never reads nor closes", {.takes = 0, .keepsOpen = true}, 0, 0, 400000, ERROR_SEM_TIMEOUT},
      {"pipe read slowly but steadily", {}, SIZE_MAX, 15, 150000, 0},
      {"pipe whose reader leaves", {}, 1000, 0, 400000, ERROR_BROKEN_PIPE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    winstub::clearSpooledJobs();
    winstub::clearSpoolerFailures();
    Listener plotter(4096);
    std::unique_ptr<FifoReader> reader;
    std::string port;
    // fifoTakes zero chooses a socket peer. SIZE_MAX makes a FIFO reader that never leaves.
    if (row.fifoTakes != 0) {
      reader = std::make_unique<FifoReader>(fifo, row.fifoTakes, 1024, row.fifoPauseMs);
      port = fifo;
    } else {
      plotter.serve(row.peer);
      port = "socket://127.0.0.1:" + std::to_string(plotter.port());
    }
    writeQueues("[Q]\nPort=" + port + "\nTimeout=1\n");
    const std::vector<std::string> job = longJob(row.jobBytes);
    const size_t total = joined(job).size();
    HANDLE printer = startedJob("Q", job);
    ASSERT_NE(printer, nullptr);
    const bool ended = EndDocPrinter(printer);
    const DWORD error = GetLastError();
    // This is read before the close and release, so a keepsOpen peer still holding the connection
    // shows that EndDocPrinter returned without waiting for the peer to close.
    const bool peerStillHeld = plotter.holding();
    EXPECT_TRUE(ClosePrinter(printer));
    plotter.release();
    // The bytes the peer read, from whichever kind of peer the row set up.
    const size_t received = reader ? reader->received() : plotter.received().size();
    if (row.error == 0) {
      EXPECT_TRUE(ended);
      EXPECT_EQ(received, total);
      if (!reader) {
        EXPECT_EQ(plotter.received(), joined(job));
      }
      if (row.peer.keepsOpen) {
        EXPECT_TRUE(peerStillHeld) << "ended only when the peer let go";
      }
      ASSERT_EQ(winstub::spooledJobs().size(), 1u);
      EXPECT_TRUE(winstub::spoolerFailures().empty());
      continue;
    }
    EXPECT_FALSE(ended);
    EXPECT_EQ(error, row.error);
    EXPECT_TRUE(winstub::spooledJobs().empty());
    auto failures = winstub::spoolerFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].call, "EndDocPrinter");
    EXPECT_EQ(failures[0].queue, "Q");
    EXPECT_EQ(failures[0].port, port);
    EXPECT_EQ(failures[0].error, row.error);
    EXPECT_EQ(failures[0].total, total);
    // The count a failure keeps lies between what the peer read and the whole job. For a FIFO it
    // is exactly what the reader read.
    EXPECT_GE(failures[0].taken, received);
    EXPECT_LT(failures[0].taken, total);
    if (reader) {
      EXPECT_EQ(failures[0].taken, received) << "a pipe counts what its reader read";
    }
  }
}

// A port lost in a failed delivery stays lost: ending the job again fails.
TEST_F(Spooler, DeliveryThatFailedCannotBeEndedAgain) {
  Listener plotter(4096);
  plotter.accept(1000);
  writeQueues("[Q]\nPort=socket://127.0.0.1:" + std::to_string(plotter.port()) + "\nTimeout=1\n");
  HANDLE printer = startedJob("Q", longJob(400000));
  ASSERT_NE(printer, nullptr);
  // The second end fails again with the same cause, and each failed end adds its own failure.
  EXPECT_FALSE(EndDocPrinter(printer));
  EXPECT_FALSE(EndDocPrinter(printer));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NETNAME_DELETED));
  EXPECT_TRUE(ClosePrinter(printer));
  EXPECT_EQ(winstub::spoolerFailures().size(), 2u);
}

// A terminal's job counts as taken once the line has sent every byte (a
// pty's line sends at once what its other side has room for): a line that
// keeps taking bytes, however slowly, delivers the job whole; one that sends
// nothing for the queue's Timeout fails it, and the count told is never
// fewer bytes than the other side then reads. Timeout is one second.
TEST_F(Spooler, TerminalJobIsTakenOnceTheLineHasSentIt) {
  struct Row {
    const char* name;
    size_t jobBytes;
    int readerPauseMs;  // between reads of 1 KiB; -1: nobody reads
    bool lineHoldsBack;  // the line sends nothing of what it was handed
    DWORD error;         // 0: delivered whole
  };
  const Row rows[] = {
      {"read slowly but steadily", 100000, 10, false, 0},
      {"never read", 100000, -1, false, ERROR_SEM_TIMEOUT},
      {"a line that holds back what it was handed", 1000, 0, true, ERROR_SEM_TIMEOUT},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    winstub::clearSpooledJobs();
    winstub::clearSpoolerFailures();
    // The master is non-blocking, so the drain after the reader thread stops cannot hang.
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string terminal = ptsname(master);
    int held = ::open(terminal.c_str(), O_RDWR | O_NOCTTY);  // the line stays up between the opens
    ASSERT_GE(held, 0);
    writeQueues("[Cutter]\nPort=" + terminal + "\nTimeout=1\n");
    std::atomic<bool> done{false};
    std::string got;
    auto readSome = [&](int pauseMs) {
      char chunk[1024];
      // Reading stops after 100 ms with nothing to read, so the thread checks done at least that
      // often.
      for (pollfd ready{master, POLLIN, 0}; poll(&ready, 1, 100) == 1;) {
        ssize_t n = read(master, chunk, sizeof chunk);
        if (n <= 0) break;
        got.append(chunk, static_cast<size_t>(n));
        if (pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
      }
    };
    std::thread reader([&] {
      while (row.readerPauseMs >= 0 && !done) readSome(row.readerPauseMs);
    });
    // This switch makes the line send nothing of what it is handed, so the job times out with
    // nothing confirmed.
    if (row.lineHoldsBack) winstub::failAfter("TerminalUnsent", 1, true);
    const std::vector<std::string> job = longJob(row.jobBytes);
    const std::string bytes = joined(job);
    HANDLE printer = startedJob("Cutter", job);
    ASSERT_NE(printer, nullptr);
    const bool ended = EndDocPrinter(printer);
    const DWORD error = GetLastError();
    EXPECT_TRUE(ClosePrinter(printer));
    // The switch is cleared before the drain and the later checks.
    winstub::clearFailures();
    done = true;
    reader.join();
    // This takes whatever the line sent after the reader thread stopped, so got holds all that the
    // other side can read.
    readSome(0);  // what the other side still has to read
    close(held);
    close(master);
    if (row.error == 0) {
      EXPECT_TRUE(ended);
      EXPECT_EQ(got, bytes);
      EXPECT_EQ(winstub::spooledJobs().size(), 1u);
      continue;
    }
    EXPECT_FALSE(ended);
    EXPECT_EQ(error, row.error);
    EXPECT_TRUE(winstub::spooledJobs().empty());
    const auto failures = winstub::spoolerFailures();
    ASSERT_EQ(failures.size(), 1u);
    // The count the failure keeps may exceed what was read, never fall short of it.
    EXPECT_GE(failures[0].taken, got.size()) << "the other side read more than the count told";
    EXPECT_EQ(bytes.compare(0, got.size(), got), 0) << "the bytes read are the job's, in order";
    if (row.lineHoldsBack) {
      EXPECT_EQ(failures[0].confirmed, 0u) << "a byte counted as sent that the line never sent";
    }
  }
}

TEST_F(Spooler, SlowDeliveryTellsItsProgressAndArrivesWhole) {
  std::string fifo = home_ + "/plotter.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The FIFO reader never leaves, reads 4 KiB at a time and pauses 30 ms between reads, so the job
  // needs many rounds.
  FifoReader reader(fifo, SIZE_MAX, 4096, 30);
  writeQueues("[Slow]\nPort=" + fifo + "\n");
  std::vector<winstub::DeliveryProgress> told;
  winstub::setProgressSink([&](const winstub::DeliveryProgress& progress) { told.push_back(progress); });
  // 96 * 1024 bytes make 6144 lines of 16, a total of 98304 bytes.
  const size_t total = longJob(96 * 1024).size() * 16;
  EXPECT_NE(printJob("Slow", "t", longJob(96 * 1024)), 0u);
  winstub::setProgressSink(nullptr);
  EXPECT_EQ(reader.received(), total);
  ASSERT_GE(told.size(), 2u);
  // Each report names the port and the total. The sent count never goes down, and only the last
  // report is marked done, with all bytes sent.
  for (size_t i = 0; i < told.size(); ++i) {
    EXPECT_EQ(told[i].port, fifo);
    EXPECT_EQ(told[i].total, total);
    if (i > 0) {
      EXPECT_GE(told[i].sent, told[i - 1].sent);
    }
    EXPECT_EQ(told[i].done, i + 1 == told.size());
  }
  EXPECT_EQ(told.back().sent, total);
}

TEST_F(Spooler, TimeoutIsTheQueuesOwnAndShownAsTheRetryTimeout) {
  struct Row {
    const char* name;
    const char* line;
    DWORD milliseconds;
  };
  // Timeout is given in seconds and shown in milliseconds. A missing or unparsable value gives
  // 45000, 0 means no limit, and values beyond a day are capped at 86400000, that is 24 * 3600 *
  // 1000.
  const Row rows[] = {{"default", "", 45000},       {"one second", "Timeout=1\n", 1000},
                      {"no limit", "Timeout=0\n", 0}, {"not a number", "Timeout=soon\n", 45000},
                      {"beyond a day", "Timeout=999999\n", 86400000}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    writeQueues(std::string("[Q]\n") + row.line);
    std::vector<uint8_t> five = info("Q", 5);
    EXPECT_EQ(reinterpret_cast<PRINTER_INFO_5A*>(five.data())->TransmissionRetryTimeout, row.milliseconds);
  }
}

// A spool file that cannot take the job fails the write that found it and
// every later call of the job; nothing is delivered, and the failure names
// the folder the job was spooled in, whatever the port.
TEST_F(Spooler, SpoolFileThatFillsUpFailsTheJob) {
  const std::string device = home_ + "/lp0";
  writeFile(device, "");
  Listener plotter;
  plotter.accept();
  const std::string socket = "socket://127.0.0.1:" + std::to_string(plotter.port());
  struct Row {
    const char* name;
    size_t bytes;          // a small job stays in the buffer until its end
    bool writeFails;
    std::string port;
  };
  // 200000 bytes make the spool write fail during WritePrinter. 100 bytes, 7 lines of 16, fail
  // only when EndDocPrinter writes them out.
  const Row rows[] = {{"found by a write", 200000, true, "spool:"},
                      {"found at the end", 100, false, "spool:"},
                      {"device, found by a write", 200000, true, device},
                      {"network plotter, found at the end", 100, false, socket}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    winstub::clearFailures();
    winstub::clearSpoolerFailures();
    writeQueues("[Q]\nPort=" + row.port + "\n");
    HANDLE printer;
    ASSERT_TRUE(OpenPrinterA("Q", &printer, nullptr));
    DOC_INFO_1A document{nullptr, nullptr, nullptr};
    ASSERT_NE(StartDocPrinterA(printer, 1, &document), 0u);
    // The switch is armed after the start, so the spool file exists and fills only once writing
    // begins.
    winstub::failAfter("SpoolWrite", 1, false);
    bool wrote = true;
    for (const std::string& line : longJob(row.bytes)) {
      DWORD written;
      wrote = wrote && WritePrinter(printer, line.data(), DWORD(line.size()), &written);
    }
    EXPECT_EQ(wrote, !row.writeFails);
    EXPECT_FALSE(EndDocPrinter(printer));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_TRUE(ClosePrinter(printer));
    EXPECT_EQ(listing(home_ + "/spool"), (std::set<std::string>{".next-job"}));
    EXPECT_TRUE(winstub::spooledJobs().empty());
    const auto failures = winstub::spoolerFailures();
    ASSERT_FALSE(failures.empty());
    // Device and socket queues also report the spool folder, so their jobs go through it too
    // before delivery.
    for (const winstub::SpoolerFailure& failure : failures) {
      EXPECT_EQ(failure.error, static_cast<DWORD>(ERROR_DISK_FULL));
      EXPECT_EQ(failure.spoolFolder, home_ + "/spool") << failure.call;
    }
  }
  EXPECT_EQ(readFile(device), "");
  plotter.release();
  EXPECT_EQ(plotter.received(), "");
}

// Sixteen processes printing to one spool folder at once: every job gets a
// number of its own and its files whole.
TEST_F(Spooler, JobNumbersStayUniqueAcrossProcesses) {
  constexpr int kProcesses = 16, kJobsEach = 8;
  // The first job makes printers.ini and the spool folder before the fork, so the children do not
  // race to make them.
  printJob("MIROLANT Cutting Plotter", "first", {"0"});  // the demo queue's file exists before the fork
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      bool ok = true;
      for (int j = 0; j < kJobsEach; ++j)
        ok = ok && printJob("MIROLANT Cutting Plotter", "t", {"process " + std::to_string(p) + "\n"}) != 0;
      // _exit ends the child without running the parent's exit handlers or gtest teardown. The
      // exit status alone tells the parent whether every job got a number.
      _exit(ok ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::set<std::string> expected{".next-job"};
  // 1 + 16 * 8 = 129 jobs, each with its own .prn and .meta file and no gaps.
  for (int n = 1; n <= 1 + kProcesses * kJobsEach; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "job-%06d", n);
    expected.insert(std::string(name) + ".prn");
    expected.insert(std::string(name) + ".meta");
  }
  EXPECT_EQ(listing(home_ + "/spool"), expected);
  // The next number is 130, that is 2 + 128.
  EXPECT_EQ(readFile(spoolFile(".next-job")), std::to_string(2 + kProcesses * kJobsEach) + "\n");
}

}  // namespace
