// The plotter spooler over the stand-in print spooler: which queues are
// plotters, which one is selected, the job's title and lines byte for byte,
// the 255-character limit, and what the user and the debugger see when a
// job cannot be opened, a write fails or a close step fails.
#include "engine/spooler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/build_config.h"
#include "host/globals.h"
#include "host/suites.h"
#include "platform/win/machine.h"
#include "resources/plugin_resources.h"
#include "tests/support/temp_home.h"
#include "ui/menus.h"

namespace {

// Any distinct value serves here, since getString only compares against it; SetUp stores it in the
// globals and the tests pass it to FindPlotters.
PluginRef const kSelf = reinterpret_cast<PluginRef>(uintptr_t{0x5E1F});

// The host's side of ADM Basic as far as the spooler uses it: the plug-in's
// string table, the error alert and the beep, recorded.
struct HostBasic {
  // Static so that the plain function pointers installed in the suite can record without captures;
  // alerts keeps every error alert text in order, beeps counts calls, and stringsFail makes every
  // string lookup fail.
  static inline std::vector<std::string> alerts;
  static inline int beeps = 0;
  static inline bool stringsFail = false;

  // Looks up id in the string table of the selected build and copies its text, cut to maxLength -
  // 1 characters and terminated; for example, maxLength 5 and a text of eight letters gives its
  // first four. A foreign plugin, a forced failure, a missing table, a buffer of no size or an
  // unknown id all answer kBadParameterErr.
  static HostErr getString(PluginRef plugin, int32_t id, char* text, int32_t maxLength) {
    // The buffer is emptied before any check, so a caller that ignores the error reads an empty
    // string rather than leftovers; the guard is there because a zero-length buffer has no room
    // even for the terminator.
    if (maxLength > 0) text[0] = '\0';
    const PluginResources* resources = resourcesFor(build());
    if (plugin != kSelf || stringsFail || resources == nullptr || maxLength <= 0) return kBadParameterErr;
    for (int32_t i = 0; i < resources->stringCount; ++i) {
      if (resources->strings[i].id != id) continue;
      // maxLength is at least 1 past the check above, so maxLength - 1 never wraps when cast.
      size_t length = std::min(std::strlen(resources->strings[i].text), size_t(maxLength - 1));
      std::memcpy(text, resources->strings[i].text, length);
      text[length] = '\0';
      return kNoErr;
    }
    return kBadParameterErr;
  }
  static void beep() { ++beeps; }
  static void errorAlert(const char* text) { alerts.emplace_back(text); }
};

// The one alert every failed OpenJob is expected to raise, compared word for word.
const std::string kNoDriver = "A Mirolant Plotter Driver could not be found.";

class PlotterSpoolerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    selectBuild(kBuilds[0], kCuttingHooks);
    basic_.GetString = HostBasic::getString;
    basic_.Beep = HostBasic::beep;
    basic_.ErrorAlert = HostBasic::errorAlert;
    sADMBasic = &basic_;
    globals_.pluginRef = kSelf;
    gGlobals = &globals_;
    HostBasic::alerts.clear();
    HostBasic::beeps = 0;
    HostBasic::stringsFail = false;
    winstub::clearSpooledJobs();
  }
  void TearDown() override {
    // Tests that force a close to fail close the stranded handle themselves, so any handle still
    // open here was left by the spooler.
    EXPECT_EQ(winstub::openPrinters(), 0u) << "printer handles left open";
    sADMBasic = nullptr;
    gGlobals = nullptr;
  }

  void writeQueues(const std::string& text) const { std::ofstream(home_.path() + "/printers.ini") << text; }

  static std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  static std::vector<std::string> matchNames(const PlotterSpooler& spooler) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < spooler.matchCount; ++i) names.push_back(spooler.matches[i].name);
    return names;
  }

  // The spooler with the demo plotter selected and a job open on it.
  void openDemoJob(PlotterSpooler& spooler) {
    // A fresh home holds only the demo queue, so exactly one match is expected. A failed ASSERT
    // here returns only from this helper, and the calling test goes on.
    spooler.FindPlotters(kSelf);
    ASSERT_EQ(spooler.matchCount, 1);
    ASSERT_EQ(spooler.OpenJob(), 1);
    // Clearing the trace lets each test compare only the lines its own writes produced.
    winstub::clearTrace();
  }

  TempHome home_;
  ADMBasicSuite basic_{};
  PluginGlobals globals_{};
};

using Names = std::vector<std::string>;

TEST_F(PlotterSpoolerTest, FindsThePlotterQueuesByDescriptionOfflineStateAndDriver) {
  struct Row {
    const char* name;
    std::optional<std::string> queues;  // printers.ini; none: a fresh machine
    // Entries in spooler.infos, and for each entry whether it holds queue data; a null selected
    // means the last expected match, for the name too long to spell in the table.
    int32_t infoCount;
    std::vector<bool> infoFilled;
    Names matches;
    const char* selected;
  };
  // A queue enters infos when its description holds the maker's name in any case and it is not an
  // offline connection. It becomes a match only if its driver also begins with that name and its
  // name fits the match's field. The description is looked at only within its first 255
  // characters, so 247 padding characters plus the eight-letter name still fit and 255 do not.
  const Row rows[] = {
      {"no queue at all", "", 0, {}, {}, ""},
      {"the demo queue of a fresh machine", std::nullopt, 1, {true}, {"MIROLANT Cutting Plotter"}, "MIROLANT Cutting Plotter"},
      {"maker in lower case, driver in mixed case",
       "[P]\nDescription=my mirolant cutter\nDriver=MiRoLaNt ZRV318\n", 1, {true}, {"P"}, "P"},
      {"description holds the maker, driver does not begin with it",
       "[P]\nDescription=MIROLANT\nDriver=Laser MIROLANT\n", 1, {true}, {}, ""},
      {"driver begins with the maker, description lacks it", "[P]\nDescription=Cutter\nDriver=MIROLANT\n", 0, {}, {},
       ""},
      {"driver shorter than the maker's name", "[P]\nDescription=MIROLANT\nDriver=MIRO\n", 1, {true}, {}, ""},
      {"connection set to work offline is skipped",
       "[P]\nDescription=MIROLANT\nDriver=MIROLANT\nAttributes=0x410\n", 0, {}, {}, ""},
      {"local queue set to work offline stays",
       "[P]\nDescription=MIROLANT\nDriver=MIROLANT\nAttributes=0x440\n", 1, {true}, {"P"}, "P"},
      {"connection that is online stays", "[P]\nDescription=MIROLANT\nDriver=MIROLANT\nAttributes=0x10\n", 1, {true},
       {"P"}, "P"},
      {"two plotters: both listed, the second selected",
       "[First]\nDescription=MIROLANT 1\nDriver=MIROLANT A\n[Office]\nDescription=Laser\nDriver=Laser\n"
       "[Second]\nDescription=MIROLANT 2\nDriver=MIROLANT B\n",
       2, {true, true}, {"First", "Second"}, "Second"},
      {"maker beyond the 255 characters of the description copy",
       "[P]\nDescription=" + std::string(255, 'x') + "MIROLANT\nDriver=MIROLANT\n", 0, {}, {}, ""},
      {"maker ending at the 255th character",
       "[P]\nDescription=" + std::string(247, 'x') + "MIROLANT\nDriver=MIROLANT\n", 1, {true}, {"P"}, "P"},
      {"a name too long for its field is no match",
       "[" + std::string(255, 'n') + "]\nDescription=MIROLANT\nDriver=MIROLANT\n", 1, {true}, {}, ""},
      {"the longest name that fits", "[" + std::string(254, 'n') + "]\nDescription=MIROLANT\nDriver=MIROLANT\n", 1,
       {true}, {std::string(254, 'n')}, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.queues)
      writeQueues(*row.queues);
    else
      std::remove((home_.path() + "/printers.ini").c_str());
    PlotterSpooler spooler;
    spooler.FindPlotters(kSelf);
    ASSERT_EQ(spooler.infoCount, row.infoCount);
    for (int32_t i = 0; i < spooler.infoCount; ++i) EXPECT_EQ(spooler.infos[i] != nullptr, row.infoFilled[i]);
    EXPECT_EQ(matchNames(spooler), row.matches);
    // The match list is allocated only when something matched.
    EXPECT_EQ(spooler.matches == nullptr, row.matches.empty());
    // The spooler selects the last match, and an empty name when none is found.
    EXPECT_STREQ(spooler.selected, row.selected ? row.selected : row.matches.back().c_str());
    // Each match's index must point at the info entry of the same queue.
    for (int32_t i = 0; i < spooler.matchCount; ++i)
      EXPECT_STREQ(spooler.infos[spooler.matches[i].index]->pPrinterName, spooler.matches[i].name);
  }
}

TEST_F(PlotterSpoolerTest, MatchesKeepTheirPortAndItsIndexInTheInfoList) {
  // Office has the maker in its description but the wrong driver, so it takes info slot 0 without
  // matching; Cutter therefore sits at index 1. The long port is a nine-character prefix plus 300
  // letters, cut to 254 characters, which leaves 245 letters.
  writeQueues("[Office]\nDescription=MIROLANT office\nDriver=Laser\nPort=Z:\\dev\\lp1\n"
              "[Cutter]\nDescription=MIROLANT\nDriver=MIROLANT ZRV\nPort=socket://cutter:9100\n"
              "[Long]\nDescription=MIROLANT\nDriver=MIROLANT\nPort=spool:C:\\" + std::string(300, 'p') + "\n");
  PlotterSpooler spooler;
  spooler.FindPlotters(kSelf);
  ASSERT_EQ(spooler.matchCount, 2);
  EXPECT_STREQ(spooler.matches[0].port, "socket://cutter:9100");
  EXPECT_EQ(spooler.matches[0].index, 1);
  EXPECT_EQ(std::string(spooler.matches[1].port), "spool:C:\\" + std::string(245, 'p'));  // cut to 254
  EXPECT_EQ(spooler.matches[1].index, 2);
  // ClearLists frees both lists and returns the counts to zero and the pointers to null.
  spooler.ClearLists();
  EXPECT_EQ(spooler.infoCount, 0);
  EXPECT_EQ(spooler.matchCount, 0);
  EXPECT_EQ(spooler.infos, nullptr);
  EXPECT_EQ(spooler.matches, nullptr);
}

// Each row fails the nth call at one site while two matching queues are read. A queue whose
// offline test cannot be made is kept, while a queue whose level 2 data cannot be read keeps its
// slot in infos but that slot stays null and the queue is no match. Call 3 of GetPrinter is A's
// level 2 size query, and call 8 is B's level 2 read.
TEST_F(PlotterSpoolerTest, FailuresDuringTheSearchLeaveQueuesOutNeverHalfListed) {
  writeQueues("[A]\nDescription=MIROLANT\nDriver=MIROLANT\n[B]\nDescription=MIROLANT\nDriver=MIROLANT\n");
  struct Row {
    const char* name;
    const char* site;
    int n;
    int32_t infoCount;
    std::vector<bool> infoFilled;
    Names matches;
  };
  // Per queue: GetPrinter calls 1-2 read level 5, calls 3-4 level 2.
  const Row rows[] = {
      {"the size query fails", "EnumPrinters", 1, 0, {}, {}},
      {"the enumeration fails", "EnumPrinters", 2, 0, {}, {}},
      {"offline test cannot open the queue: kept", "OpenPrinter", 1, 2, {true, true}, {"A", "B"}},
      {"level 5 unreadable: kept", "GetPrinter", 2, 2, {true, true}, {"A", "B"}},
      {"level 2 cannot be opened: empty slot", "OpenPrinter", 2, 2, {false, true}, {"B"}},
      {"level 2 size unreadable: empty slot", "GetPrinter", 3, 2, {false, true}, {"B"}},
      {"level 2 unreadable: empty slot", "GetPrinter", 8, 2, {true, false}, {"A"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    winstub::clearFailures();
    // failAfter arms the nth call to that site to fail; each row clears the failures first.
    winstub::failAfter(row.site, row.n, false);
    PlotterSpooler spooler;
    spooler.FindPlotters(kSelf);
    EXPECT_TRUE(winstub::failureFired());
    ASSERT_EQ(spooler.infoCount, row.infoCount);
    for (int32_t i = 0; i < spooler.infoCount; ++i) EXPECT_EQ(spooler.infos[i] != nullptr, row.infoFilled[i]);
    EXPECT_EQ(matchNames(spooler), row.matches);
  }
  winstub::clearFailures();
  HostBasic::stringsFail = true;  // without the maker's name no printer may pass for a plotter
  PlotterSpooler spooler;
  spooler.FindPlotters(kSelf);
  EXPECT_EQ(spooler.matchCount, 0);
  EXPECT_STREQ(spooler.selected, "");
}

// Rows run in order on one spooler, so a refused name must leave the previous row's selection in
// place.
TEST_F(PlotterSpoolerTest, SelectPrinterTakesOnlyAMatchOfExactlyThatName) {
  writeQueues("[Cutter One]\nDescription=MIROLANT\nDriver=MIROLANT\n"
              "[Cutter Two]\nDescription=MIROLANT\nDriver=MIROLANT\n"
              "[Office]\nDescription=Laser\nDriver=Laser\n");
  PlotterSpooler spooler;
  spooler.FindPlotters(kSelf);
  // The search left the last match selected, and the first row moves it away.
  ASSERT_STREQ(spooler.selected, "Cutter Two");
  struct Row {
    const char* name;
    const char* queue;
    int answer;
    const char* selected;
  };
  const Row rows[] = {
      {"a match", "Cutter One", 1, "Cutter One"},
      {"a match in other case", "cutter two", 0, "Cutter One"},
      {"a queue that is no match", "Office", 0, "Cutter One"},
      {"a prefix of a match", "Cutter", 0, "Cutter One"},
      {"no name", nullptr, 0, "Cutter One"},
      {"the other match", "Cutter Two", 1, "Cutter Two"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(spooler.SelectPrinter(row.queue), row.answer);
    EXPECT_STREQ(spooler.selected, row.selected);
  }
}

// The sizes 3, 10, 6 and 2 are the line lengths, so each line reached the port in exactly one
// write. Every sent line is also echoed to the debugger trace.
TEST_F(PlotterSpoolerTest, JobCarriesTheTitleAndEveryLineInAWriteOfItsOwn) {
  PlotterSpooler spooler;
  spooler.FindPlotters(kSelf);
  winstub::clearTrace();
  ASSERT_EQ(spooler.OpenJob(), 1);
  EXPECT_EQ(spooler.busy, 1);
  EXPECT_NE(spooler.job, nullptr);
  const char* lines[] = {"IN\n", "M120,-35,\n", "D0,0,\n", "\x03\n"};
  for (const char* line : lines) EXPECT_EQ(spooler.EZWriteZRV(line), 1);
  EXPECT_EQ(spooler.CloseJob(), 1);
  EXPECT_EQ(spooler.busy, 0);
  EXPECT_EQ(spooler.job, nullptr);

  auto jobs = winstub::spooledJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].queue, "MIROLANT Cutting Plotter");
  EXPECT_EQ(jobs[0].title, "MIROLANT Orvanta : Illustrator Document");  // the document has no file name yet
  EXPECT_EQ(jobs[0].datatype, "RAW");
  EXPECT_EQ(jobs[0].pages, 1u);
  EXPECT_EQ(jobs[0].writes, (std::vector<size_t>{3, 10, 6, 2}));
  EXPECT_EQ(readFile(jobs[0].dataPath), "IN\nM120,-35,\nD0,0,\n\x03\n");
  EXPECT_EQ(winstub::traceLines(), (Names{"IN\n", "M120,-35,\n", "D0,0,\n", "\x03\n"}));
  EXPECT_EQ(HostBasic::beeps, 0);
  EXPECT_TRUE(HostBasic::alerts.empty());
}

// A second open is refused without an alert; the first handle stays the only one open and still
// takes writes, so the job holds exactly the 3 bytes of "IN\n".
TEST_F(PlotterSpoolerTest, OpeningASecondJobFailsAndLeavesTheFirstOpen) {
  PlotterSpooler spooler;
  openDemoJob(spooler);
  HANDLE first = spooler.job;
  EXPECT_EQ(spooler.OpenJob(), 0);
  EXPECT_EQ(spooler.job, first);
  EXPECT_EQ(spooler.busy, 1);
  EXPECT_EQ(winstub::openPrinters(), 1u);
  EXPECT_TRUE(HostBasic::alerts.empty());
  EXPECT_EQ(spooler.EZWriteZRV("IN\n"), 1);
  EXPECT_EQ(spooler.CloseJob(), 1);
  ASSERT_EQ(winstub::spooledJobs().size(), 1u);
  EXPECT_EQ(winstub::spooledJobs()[0].bytes, 3u);
}

TEST_F(PlotterSpoolerTest, JobThatCannotBeOpenedAlertsAndLeavesNothingOpen) {
  struct Row {
    const char* name;
    const char* queues;
    const char* site;  // failure armed for the open; null for none
  };
  const Row rows[] = {
      {"the queue cannot be opened", nullptr, "OpenPrinter"},
      {"the queue went away", "[Other]\nDescription=MIROLANT\nDriver=MIROLANT\n", nullptr},
      {"the document cannot be started", nullptr, "StartDocPrinter"},
      {"the port is of no known kind", "[MIROLANT Cutting Plotter]\nPort=LPT1:\n", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The search runs on the demo queue; the queues are rewritten only afterwards, so the open
    // meets a queue renamed away or a port of an unknown kind.
    std::remove((home_.path() + "/printers.ini").c_str());
    HostBasic::alerts.clear();
    PlotterSpooler spooler;
    spooler.FindPlotters(kSelf);
    ASSERT_STREQ(spooler.selected, "MIROLANT Cutting Plotter");
    if (row.queues) writeQueues(row.queues);
    winstub::clearFailures();
    // The failure is armed after the search so that only the job's own call to that site fails.
    if (row.site) winstub::failAfter(row.site, 1, false);
    EXPECT_EQ(spooler.OpenJob(), 0);
    EXPECT_EQ(HostBasic::alerts, Names{kNoDriver});
    EXPECT_EQ(spooler.busy, 0);
    EXPECT_EQ(spooler.job, nullptr);
    EXPECT_EQ(winstub::openPrinters(), 0u);
    winstub::clearTrace();
    // A failed open leaves no job, so the write answers 0 and nothing is traced.
    EXPECT_EQ(spooler.EZWriteZRV("IN\n"), 0);  // dropped without a trace
    EXPECT_TRUE(winstub::traceLines().empty());
  }
  EXPECT_TRUE(winstub::spooledJobs().empty());
}

TEST_F(PlotterSpoolerTest, LinesUpTo255CharactersAreSentAndLongerOnesRefused) {
  PlotterSpooler spooler;
  openDemoJob(spooler);
  std::string sent;
  Names traced;
  std::vector<size_t> writes;
  for (size_t length = 1; length <= 300; ++length) {
    SCOPED_TRACE(length);
    // Each length gets its own letter, so lines written out of order would show in the data. The
    // length counts the line feed, so 255 is the longest line accepted.
    std::string line(length - 1, char('A' + length % 26));
    line += '\n';
    bool fits = length <= 255;
    EXPECT_EQ(spooler.EZWriteZRV(line.c_str()), fits ? 1 : 0);
    if (fits) {
      sent += line;
      writes.push_back(length);
    }
    // A refused line writes nothing to the port but is traced, and the job stays open for the
    // lines after it.
    traced.push_back(fits ? line : "EZWriteZRV: String size Error\n");
  }
  EXPECT_EQ(winstub::traceLines(), traced);
  EXPECT_EQ(spooler.CloseJob(), 1);
  ASSERT_EQ(winstub::spooledJobs().size(), 1u);
  EXPECT_EQ(winstub::spooledJobs()[0].writes, writes);
  EXPECT_EQ(readFile(winstub::spooledJobs()[0].dataPath), sent);
}

TEST_F(PlotterSpoolerTest, WritesWithoutAJobAreDroppedSilently) {
  PlotterSpooler spooler;
  spooler.FindPlotters(kSelf);
  winstub::clearTrace();
  // Neither a plain line nor an over-long one may open a job by itself.
  EXPECT_EQ(spooler.EZWriteZRV("IN\n"), 0);
  EXPECT_EQ(spooler.EZWriteZRV(std::string(300, 'x').c_str()), 0);
  ASSERT_EQ(spooler.OpenJob(), 1);
  EXPECT_EQ(spooler.CloseJob(), 1);
  winstub::clearTrace();
  EXPECT_EQ(spooler.EZWriteZRV("IN\n"), 0);
  EXPECT_TRUE(winstub::traceLines().empty());
  ASSERT_EQ(winstub::spooledJobs().size(), 1u);
  // Writes after the close added nothing, so the closed job holds no bytes.
  EXPECT_EQ(winstub::spooledJobs()[0].bytes, 0u);
}

TEST_F(PlotterSpoolerTest, FailedOrShortWriteAnswersZeroAndTheJobStaysOpen) {
  struct Row {
    const char* name;
    const char* site;
    std::string data;  // what reached the port
  };
  // A failed write sends none of the line; a short one sends only its first three bytes. Either
  // way the write answers 0 and traces a write error, while the job stays busy and the next line
  // goes through.
  const Row rows[] = {
      {"failed write", "WritePrinter", "IN\nPG\n"},
      {"short write", "WritePrinterShort", "IN\nM12PG\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    winstub::clearSpooledJobs();
    PlotterSpooler spooler;
    openDemoJob(spooler);
    EXPECT_EQ(spooler.EZWriteZRV("IN\n"), 1);
    winstub::failAfter(row.site, 1, false);
    EXPECT_EQ(spooler.EZWriteZRV("M12,5,\n"), 0);
    EXPECT_EQ(spooler.busy, 1);
    EXPECT_EQ(spooler.EZWriteZRV("PG\n"), 1);
    EXPECT_EQ(winstub::traceLines(), (Names{"IN\n", "EZWriteZRV: Write Error\n", "PG\n"}));
    EXPECT_EQ(spooler.CloseJob(), 1);
    ASSERT_EQ(winstub::spooledJobs().size(), 1u);
    EXPECT_EQ(readFile(winstub::spooledJobs()[0].dataPath), row.data);
  }
}

TEST_F(PlotterSpoolerTest, FailingCloseStepsAreTracedBeepedAndAnswerZero) {
  struct Row {
    const char* name;
    std::vector<const char*> sites;
    Names traces;
    size_t delivered;  // jobs the spooler completed
  };
  const Row rows[] = {
      {"every step succeeds", {}, {}, 1},
      {"end page", {"EndPagePrinter"}, {"EndPagePrinter Error. status : 29\n"}, 1},
      {"end document: the job is abandoned", {"EndDocPrinter"}, {"EndDocPrinter Error. status : 29\n"}, 0},
      {"close", {"ClosePrinter"}, {"ClosePrinter Error. status : 29\n"}, 1},
      {"all three",
       {"EndPagePrinter", "EndDocPrinter", "ClosePrinter"},
       {"EndPagePrinter Error. status : 29\n", "EndDocPrinter Error. status : 29\n",
        "ClosePrinter Error. status : 29\n"},
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    winstub::clearSpooledJobs();
    HostBasic::beeps = 0;
    PlotterSpooler spooler;
    openDemoJob(spooler);
    // Kept before the close, which always nulls job, so that a handle whose close failed can still
    // be released.
    HANDLE handle = spooler.job;
    for (const char* site : row.sites) winstub::failAfter(site, 1, false);
    EXPECT_EQ(spooler.CloseJob(), row.sites.empty() ? 1 : 0);
    EXPECT_EQ(winstub::traceLines(), row.traces);
    EXPECT_EQ(HostBasic::beeps, int(row.sites.size()));
    EXPECT_EQ(spooler.busy, 0);
    EXPECT_EQ(spooler.job, nullptr);
    EXPECT_EQ(winstub::spooledJobs().size(), row.delivered);
    winstub::clearFailures();
    ClosePrinter(handle);  // the stand-in keeps a handle whose close failed
  }
}

// Every spooler call failing at every point of a whole plot: the spooler may
// answer 0 anywhere, but it answers 1 at every step only when the plotter got
// the whole job, and it always ends idle.
TEST_F(PlotterSpoolerTest, NoFailureAnywhereIsReportedAsAWholeJob) {
  // For each site, n counts up and the nth call to that site fails. The loop ends at the first n
  // that never fires, and that run must have been whole.
  const char* sites[] = {"EnumPrinters",   "OpenPrinter",   "GetPrinter",   "StartDocPrinter",
                         "StartPagePrinter", "WritePrinter", "WritePrinterShort", "EndPagePrinter",
                         "EndDocPrinter",  "ClosePrinter"};
  const char* lines[] = {"IN\n", "M1,2,\n", "D3,4,\n"};
  for (const char* site : sites) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE(std::string(site) + " call " + std::to_string(n));
      winstub::clearSpooledJobs();
      winstub::clearFailures();
      // A close failing in the search would strand a handle nobody holds, so
      // that site is armed for the job only.
      bool closing = std::strcmp(site, "ClosePrinter") == 0;
      if (!closing) winstub::failAfter(site, n, false);
      PlotterSpooler spooler;
      spooler.FindPlotters(kSelf);
      if (closing) winstub::failAfter(site, n, false);
      spooler.SelectPrinter("MIROLANT Cutting Plotter");
      bool whole = spooler.OpenJob() == 1;
      // The write comes before the && so that every line is still tried after an earlier failure;
      // the other order would short-circuit and skip the remaining writes.
      for (const char* line : lines) whole = spooler.EZWriteZRV(line) == 1 && whole;
      HANDLE handle = spooler.job;
      // The same order keeps the close running even when some earlier step failed.
      whole = spooler.CloseJob() == 1 && whole;
      bool fired = winstub::failureFired();
      winstub::clearFailures();
      // Releases a handle stranded by a failed close, so the next run and TearDown start with none
      // open.
      if (handle != nullptr && winstub::openPrinters() > 0) ClosePrinter(handle);
      EXPECT_EQ(spooler.busy, 0);
      EXPECT_EQ(spooler.job, nullptr);
      auto jobs = winstub::spooledJobs();
      // Delivered means exactly one job holding exactly the three lines.
      bool delivered = jobs.size() == 1 && readFile(jobs[0].dataPath) == "IN\nM1,2,\nD3,4,\n";
      if (whole) {
        EXPECT_TRUE(delivered) << "answered 1 throughout without delivering the whole job";
      }
      if (!fired) {
        EXPECT_TRUE(whole);
        // If the failure never fired even at n = 1, the site was never reached during the plot.
        EXPECT_GT(n, 1) << "the site never fired";
        break;
      }
    }
  }
}

TEST_F(PlotterSpoolerTest, ClosingWithoutAJobFailsEveryStepOnTheEmptyHandle) {
  PlotterSpooler spooler;
  spooler.FindPlotters(kSelf);
  winstub::clearTrace();
  EXPECT_EQ(spooler.CloseJob(), 0);
  EXPECT_EQ(winstub::traceLines(), (Names{"EndPagePrinter Error. status : 6\n", "EndDocPrinter Error. status : 6\n",
                                          "ClosePrinter Error. status : 6\n"}));
  EXPECT_EQ(HostBasic::beeps, 3);
  EXPECT_EQ(spooler.busy, 0);
  ASSERT_EQ(spooler.OpenJob(), 1);  // idle again: a job can still be opened
  EXPECT_EQ(spooler.CloseJob(), 1);
}

}  // namespace
