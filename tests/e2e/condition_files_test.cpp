// Condition files as users leave them: values edited by hand, more files
// than a library holds, a folder that is missing, a fresh machine without
// one. What reaches the plotter, what the user is told, and what the files
// and the assignments hold afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "hostapp/cli.h"
#include "resources/dialog_ids.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/media_dialogs_fixture.h"
#include "tests/support/file_override.h"

namespace e2e {
namespace {

constexpr const char* kConditionHeader =
    "[Generic]\r\nProduct=Orvanta Version 2.00\r\nType=MediaSettings\r\nVersion=2.0\r\n[Settings]\r\n";

// Cut by layer: Art with the condition Odd, Cut left out.
std::string byLayer(const std::string& mediaDir, const std::string& media = "Odd") {
  return "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\nMediaDir=" + mediaDir +
         "\r\n[Output]\r\nSelectMethod=1\r\nOutPutMethod=2\r\n"
         "[Attach_Art]\r\nbColor=0\r\nbOut=1\r\nbUse=1\r\nMedia=" + media + "\r\n"
         "[Attach_Cut]\r\nbColor=0\r\nbOut=0\r\nbUse=0\r\nMedia=\r\n";
}

// What the plot says of a layer cut without its condition.
std::string cutWithout(const std::string& layer, const std::string& media) {
  return "The layer \"" + layer + "\" is assigned the media condition \"" + media +
         "\", which was not loaded: it is cut with the plotter's own conditions (or those last sent in the job).";
}

// The job's condition lines: tool, speed, force, line type and pitch (the
// trailer's line type and pitch included).
std::vector<std::string> conditionLines(const std::string& job) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < job.size()) {
    const size_t end = std::min(job.find('\n', start), job.size());
    const std::string line = job.substr(start, end - start);
    if (line.size() > 1 && std::string("J!*LB").find(line[0]) != std::string::npos &&
        (std::isdigit(static_cast<unsigned char>(line[1])) || line[1] == '-'))
      lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

class ConditionFilesTest : public MediaDialogsTest {
 protected:
  std::vector<std::string> notesSince(size_t from) {
    std::vector<std::string> notes;
    const auto& alerts = host().alerts();
    for (size_t i = from; i < alerts.size(); ++i)
      if (alerts[i].kind == hostapp::Alert::Message) notes.push_back(alerts[i].text);
    return notes;
  }
  // Plots the open document, answering its question Yes: the condition
  // lines of its one job and the notes the plot gave.
  struct Plotted {
    std::vector<std::string> sent, notes;
  };
  Plotted plotOneJob() {
    const size_t alertsFrom = host().alerts().size();
    user_->expect(kPlotQuestion).click(kIdcPlotYes);
    plotFromMenu();
    const std::vector<std::string> jobs = jobTexts();
    EXPECT_EQ(jobs.size(), 1u);
    return {jobs.size() == 1 ? conditionLines(jobs[0]) : std::vector<std::string>{}, notesSince(alertsFrom)};
  }
  // 512 conditions whose names come before "Odd", so that Odd is left out.
  void fillFolder(const std::string& dir) {
    char name[16];
    for (int i = 0; i < 512; ++i) {
      std::snprintf(name, sizeof name, "a%03d", i);
      writeCondition(dir, name, 10);
    }
  }
};

TEST_F(ConditionFilesTest, ThePlotTakesConditionValuesOnlyWithinRangeAndKeepsTheFiles) {
  const struct {
    const char* name;
    const char* values;  // Odd.kxf's [Settings]; null: no Odd.kxf
    bool full;           // 512 other conditions come first
    bool folderMissing;
    std::vector<std::string> sent;
    std::vector<std::string> notes;
  } rows[] = {
      {"values within range", "Condition_No=3\r\nSpeed=30\r\nForce=20\r\nQuality=3\r\nLineType=2\r\nLinePitch=5\r\n",
       false, false, {"J4,", "!130,4,", "*3,20,4,", "L2,", "B50,", "L0,", "B0,"}, {}},
      {"values outside every range",
       "Condition_No=200\r\nSpeed=99999\r\nForce=-5\r\nQuality=77\r\nLineType=50\r\nLinePitch=-7\r\n", false, false,
       {"J1,", "L0,", "L0,"},
       {"Odd.kxf: Condition_No=200 is outside 0 to 7; 0 is used.", "Odd.kxf: Speed=99999 is outside 0 to 100; 0 is used.",
        "Odd.kxf: Force=-5 is outside 0 to 100; 0 is used.", "Odd.kxf: Quality=77 is outside 0 to 10; 0 is used.",
        "Odd.kxf: LineType=50 is outside 0 to 8; 0 is used.", "Odd.kxf: LinePitch=-7 is outside 0 to 100; 10 is used."}},
      {"the largest condition number", "Condition_No=2147483647\r\nSpeed=40\r\n", false, false, {"J1,", "!140,1,", "L0,", "L0,"},
       {"Odd.kxf: Condition_No=2147483647 is outside 0 to 7; 0 is used."}},
      {"the condition past the library's 512", "Condition_No=3\r\nSpeed=30\r\n", true, false, {}, {}},
      {"the folder missing", nullptr, false, true, {}, {cutWithout("Art", "Odd")}},
  };
  int index = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string dir = home_.path() + "/conditions" + std::to_string(index++);
    if (!row.folderMissing) folder(dir.substr(home_.path().size() + 1));
    if (row.full) fillFolder(dir);
    const std::string odd = dir + "/Odd.kxf";
    if (row.values != nullptr) writeText(odd, std::string(kConditionHeader) + row.values);
    const std::string before = row.values != nullptr ? fileBytes(odd) : "";

    open(HostVersion::CS2, kArtAndCut, byLayer(win(dir)));
    const Plotted plotted = plotOneJob();
    EXPECT_EQ(plotted.sent, row.sent);
    const std::vector<std::string>& notes = plotted.notes;
    if (row.full) {
      EXPECT_EQ(notes, (std::vector<std::string>{"1 media files of " + win(dir) +
                                                     " were not loaded: Odd.kxf: a media list holds at most 512.",
                                                 cutWithout("Art", "Odd")}));
    } else {
      EXPECT_EQ(notes, row.notes);
    }
    close();
    if (row.values != nullptr) {
      EXPECT_EQ(fileBytes(odd), before) << "a condition file is only read";
    }
    EXPECT_EQ(std::filesystem::exists(dir), !row.folderMissing) << "a plot makes no folder";
    const auto kept = keysOf(settingsPath());
    EXPECT_EQ(kept.at("Attach_Art/bUse"), "1") << "the assignment stays as read";
    EXPECT_EQ(kept.at("Attach_Art/Media"), "Odd");
  }
}

// A condition file that is not loaded is named with its reason in the one
// note of the load, however many there are; the plot that cuts a layer
// assigned to it says so. A name that is not UTF-8 is loaded as any other.
TEST_F(ConditionFilesTest, EveryConditionNotLoadedIsNamedAndItsLayerToldAtThePlot) {
  enum Stands { kFile, kUnreadable, kFolder, kOtherKind };
  const struct {
    const char* name;
    const char* media;
    int before;        // conditions whose names come before the assigned one
    Stands stands;     // what stands at the assigned condition's name
    std::vector<std::string> sent;
    std::string told;  // the load's note: its start, and the part that names the condition
    std::string named;
  } rows[] = {
      {"a file that cannot be read", "Odd", 0, kUnreadable, {}, "1 media files of ", "Odd.kxf could not be read."},
      {"a folder under the file's name", "Odd", 0, kFolder, {}, "1 media files of ", "Odd.kxf could not be read."},
      {"a file of another kind under the name", "Odd", 0, kOtherKind, {}, "1 media files of ",
       "Odd.kxf: not media conditions (their [Generic] Type is not MediaSettings)."},
      {"past 512, in a long list", "Odd", 700, kFile, {},
       "189 media files of ", "a572.kxf, Odd.kxf and 127 more: a media list holds at most 512."},
      {"a name that is not UTF-8", "Odd\xff", 0, kFile, {"J2,", "!130,2,", "*3,20,2,", "L0,", "L0,"}, "", ""},
  };
  int index = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string dir = home_.path() + "/unloaded" + std::to_string(index++);
    folder(dir.substr(home_.path().size() + 1));
    char name[16];
    for (int i = 0; i < row.before; ++i) {
      std::snprintf(name, sizeof name, "a%03d", i);
      writeCondition(dir, name, 10);
    }
    if (row.stands == kFolder)
      std::filesystem::create_directory(dir + "/" + row.media + ".kxf");
    else if (row.stands == kOtherKind)
      writeCondition(dir, row.media, 30, 0, 10, "GlobalSettings");
    else
      writeCondition(dir, row.media, 30);
    if (row.stands == kUnreadable)
      std::filesystem::permissions(dir + "/" + row.media + ".kxf", std::filesystem::perms::none);
    {
      WithoutFileOverride asAUser;
      open(HostVersion::CS2, kArtAndCut, byLayer(win(dir), row.media));
      const Plotted plotted = plotOneJob();
      EXPECT_EQ(plotted.sent, row.sent);
      const std::vector<std::string>& notes = plotted.notes;
      if (row.told.empty()) {
        EXPECT_TRUE(notes.empty()) << notes[0];
      } else {
        ASSERT_EQ(notes.size(), 2u);
        EXPECT_EQ(notes[0].rfind(row.told + win(dir) + " were not loaded: ", 0), 0u) << notes[0];
        EXPECT_TRUE(notes[0].ends_with(row.named)) << notes[0];
        EXPECT_LT(notes[0].size(), 1000u) << "a long list is cut short";
        EXPECT_EQ(notes[1], cutWithout("Art", row.media));
      }
      close();
    }
    EXPECT_EQ(keysOf(settingsPath()).at("Attach_Art/Media"), row.media) << "the assignment stays";
  }
}

// A copy that the full list cannot take shows the dialog's message, and
// stderr says why.
TEST_F(ConditionFilesTest, ACopyIntoAFullListSaysItHoldsAtMost512) {
  const std::string dir = folder("full");
  fillFolder(dir);
  open(HostVersion::CS2, kArtAndCut, byLayer(win(dir)));
  const size_t alertsFrom = host().alerts().size();
  expectDialog().click(kIdcEditList).click(kIdcMainCancel);
  expectList().listClick(kIdcMediaListBox, 0).click(kIdcListCopy).click(kIdcListClose);
  expectMedia().click(kIdcMediaOk);
  user_->answerMessage(IDOK, "Internal Error has occored.");
  settings();
  EXPECT_EQ(notesSince(alertsFrom),
            std::vector<std::string>{"The condition was not added: a media list holds at most 512 conditions."});
  EXPECT_EQ(conditionFiles(dir).size(), 512u);
}

// OK in the settings dialog keeps an assignment to a condition the library
// did not load; only one the user removed in Edit List falls back.
TEST_F(ConditionFilesTest, OkKeepsAssignmentsToConditionsNotLoaded) {
  const struct {
    const char* name;
    bool full, folderMissing, removeInEditList;
    const char* cell;
    const char* bUse;
    const char* media;
  } rows[] = {
      {"the folder missing", false, true, false, "Odd", "1", "Odd"},
      {"the condition left out past 512", true, false, false, "Odd", "1", "Odd"},
      {"the condition removed in Edit List", false, false, true, "* (Default)", "0", ""},
  };
  int index = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string dir = home_.path() + "/kept" + std::to_string(index++);
    if (!row.folderMissing) folder(dir.substr(home_.path().size() + 1));
    if (row.full) fillFolder(dir);
    if (!row.folderMissing) writeCondition(dir, "Odd", 30);
    open(HostVersion::CS2, kArtAndCut, byLayer(win(dir)));
    auto& plan = expectDialog();
    if (row.removeInEditList) {
      plan.click(kIdcEditList);
      expectList().listClick(kIdcMediaListBox, 0).click(kIdcListDelete).click(kIdcListClose);
    }
    plan.call([&](Dialog& d) { EXPECT_EQ(cells(d, kIdcLayerList, 0).back(), row.cell); }).click(kIdcMainOk);
    settings();
    const auto kept = keysOf(settingsPath());
    EXPECT_EQ(kept.at("Attach_Art/bUse"), row.bUse);
    EXPECT_EQ(kept.at("Attach_Art/Media"), row.media);
  }
}

// On a fresh machine the user folder is under the machine's C: drive and is
// made by the first condition; a folder that cannot be made says so.
TEST_F(ConditionFilesTest, CreateOnAFreshMachineMakesTheUserFolder) {
  const std::string user = home_.path() + "/drive_c/Orvanta Settings";
  for (const bool blocked : {false, true}) {
    SCOPED_TRACE(blocked ? "a file where the folder should be" : "nothing there yet");
    std::filesystem::remove_all(user);
    if (blocked) writeText(user, "not a folder");
    open(HostVersion::CS2, kArtAndCut);
    const size_t alertsFrom = host().alerts().size();
    expectDialog().click(kIdcEditList).click(kIdcMainCancel);
    expectList().click(kIdcListCreate).click(kIdcListClose);
    expectMedia().type(kIdcMediaName, "Paper").click(kIdcMediaOk);
    if (blocked) user_->answerMessage(IDOK, "The media file could not be written.");
    settings();
    if (blocked) {
      EXPECT_EQ(fileBytes(user), "not a folder");
      const std::vector<std::string> notes = notesSince(alertsFrom);
      ASSERT_EQ(notes.size(), 1u);
      EXPECT_EQ(notes[0].rfind("C:\\Orvanta Settings\\Paper.kxf could not be written: ", 0), 0u) << notes[0];
    } else {
      EXPECT_EQ(conditionFiles(user), std::vector<std::string>{"Paper"});
    }
  }
}

// On the command line a note goes to stderr and is no failure: the plot
// still exits 0.
TEST_F(ConditionFilesTest, ANoteOnTheCommandLineIsNoFailure) {
  const std::string dir = folder("conditions");
  writeText(dir + "/Odd.kxf", std::string(kConditionHeader) + "Speed=99999\r\n");
  writeText(settingsPath(), cuttingSettings("[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\nMediaDir=" + win(dir) +
                                            "\r\n[Output]\r\nOutPutMethod=2\r\nSelectMethod=1\r\n"));
  const std::string svg = home_.path() + "/one.svg";
  writeText(svg, "<svg xmlns='http://www.w3.org/2000/svg' width='100mm' height='100mm' viewBox='0 0 100 100'>"
                 "<rect x='10' y='10' width='50' height='50' fill='none' stroke='black'/></svg>");
  std::ostringstream out, err;
  const int status = hostapp::runCommandLine({"--plugins", pluginDir(), "plot", svg, "--yes"}, out, err);
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_TRUE(holds(err.str(), "orvanta: TarvixILCS2: note: Odd.kxf: Speed=99999 is outside 0 to 100; 0 is used.\n"))
      << err.str();
}

}  // namespace
}  // namespace e2e
