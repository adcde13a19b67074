// The registration-mark plug-in's two commands through the real deliverable:
// which selections open the dialog and which get the reference-rectangle
// message, and the guide handed to the shell from beside the plug-in file,
// with a missing guide or an over-long folder leaving only a trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdk/ai_path.h"
#include "platform/win/desktop.h"
#include "platform/win/machine.h"
#include "tests/e2e/marks_fixture.h"

namespace e2e {
namespace {

using doc::Anchor;
using doc::Builder;
using doc::Point;

Anchor corner(double x, double y) { return Anchor{{x, y}, {x, y}, {x, y}, true}; }

bool traced(const std::string& fragment) {
  for (const std::string& line : winstub::traceLines())
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

std::vector<std::string> desktopLines(const std::string& fragment) {
  std::vector<std::string> lines;
  for (const std::string& line : winstub::desktopLog())
    if (line.find(fragment) != std::string::npos) lines.push_back(line);
  return lines;
}

// Only one selected path of four corner points with level sides opens the
// dialog; everything else is told so and leaves the document alone.
TEST_F(MarksTest, OnlyAReferenceRectangleOpensTheDialog) {
  const double c = std::cos(10 * M_PI / 180), s = std::sin(10 * M_PI / 180);
  auto turned = [&](double x, double y) { return Point{244 + (x - 244) * c - (y - 308) * s, 308 + (x - 244) * s + (y - 308) * c}; };
  const struct {
    const char* name;
    Builder document;
    bool opens;
  } rows[] = {
      {"rectangle", Builder().layer("Art").rect(100, 200, 288, 216).select(), true},
      {"the rectangle turned by 10 degrees",
       Builder().layer("Art").polygon({turned(100, 200), turned(388, 200), turned(388, 416), turned(100, 416)}).select(),
       false},
      {"a fifth point on one side",
       Builder().layer("Art").polygon({{100, 200}, {244, 200}, {388, 200}, {388, 416}, {100, 416}}).select(), false},
      {"two rectangles", Builder().layer("Art").rect(100, 200, 288, 216).select().rect(0, 0, 50, 50).select(), false},
      {"a rectangle and a text: only paths count",
       Builder().layer("Art").rect(100, 200, 288, 216).select().text(120, 250, "label").select(), true},
      {"an open path through the four corners",
       Builder().layer("Art").polyline({{100, 416}, {100, 200}, {388, 200}, {388, 416}}).select(), true},
      {"curved sides between the corners",
       Builder().layer("Art").path({Anchor{{100, 200}, {90, 260}, {180, 180}, true},
                                    Anchor{{388, 200}, {300, 180}, {400, 260}, true},
                                    Anchor{{388, 416}, {400, 360}, {300, 430}, true},
                                    Anchor{{100, 416}, {180, 430}, {90, 360}, true}},
                                   true).select(),
       true},
      {"four points on one line",
       Builder().layer("Art").path({corner(100, 200), corner(200, 200), corner(300, 200), corner(388, 200)}, true)
           .select(),
       false},
      {"a rectangle of no width",
       Builder().layer("Art").path({corner(100, 200), corner(100, 300), corner(100, 416), corner(100, 300)}, true)
           .select(),
       false},
      {"nothing selected", Builder().layer("Art").rect(100, 200, 288, 216), false},
      {"a rectangle inside a selected group", Builder().layer("Art").group().rect(100, 200, 288, 216).end().select(),
       true},
  };
  for (HostVersion version : {HostVersion::CS2, HostVersion::V8}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(hostapp::hostVersionName(version)) + ": " + row.name);
      const doc::Document before = row.document.build();
      open(version, before);
      std::string message;
      if (row.opens) {
        expectDialog().click(marks::kCancel);
      } else {
        user().expect(kSimpleMessageDialog).call([&](Dialog& d) { message = d.itemById(1103)->text; }).click(1);
      }
      EXPECT_EQ(createMarks(), kNoErr);
      EXPECT_EQ(message, row.opens ? "" : kNoReferenceText);
      EXPECT_TRUE(document() == before) << "the document is not changed";
      EXPECT_TRUE(plugin().results.back().balanced);
      EXPECT_TRUE(host().imbalances().empty());
      checkUser();
      // The dialog is forgotten once it has closed: shut-down closes none.
      host().shutdownAll();
      EXPECT_EQ(host().destroyedDialogs(), 0);
    }
  }
}

TEST_F(MarksTest, NoDocumentGetsTheMessage) {
  open(HostVersion::CS2, Builder().layer("Art").rect(100, 200, 288, 216).select().build());
  host().setDocument(nullptr);
  std::string message;
  user().expect(kSimpleMessageDialog).call([&](Dialog& d) { message = d.itemById(1103)->text; }).click(1);
  EXPECT_EQ(createMarks(), kNoErr);
  EXPECT_EQ(message, kNoReferenceText);

  // A message the dialog manager cannot show is the command's answer, so
  // that the error report tells the user.
  user().expect("Error Dialog").click(1);
  host().faults().failAfter("ADM Dialog Suite.Modal", 1);
  EXPECT_EQ(createMarks(), kCantHappenErr);
  EXPECT_TRUE(host().faults().fired());
  host().faults().clear();
}

// A failing query of the selected path, by the command or by the dialog
// taking the reference rectangle and its layer again as it opens, is the
// command's answer, for the core to report; no dialog, no message and
// nothing changed.
TEST_F(MarksTest, AFailingPathQueryIsAnswered) {
  constexpr HostErr kInjected = fourCharCode("TEST");
  const struct {
    const char* site;
    int call;
    HostErr answered;
  } rows[] = {
      {"AI Path Suite.GetPathSegmentCount", 1, kInjected},
      {"AI Path Suite.GetPathSegments", 1, kInjected},
      // A selection the host cannot tell is none; the dialog cannot open on it.
      {"AI Matching Art Suite.GetSelectedArt", 2, kCantHappenErr},
      {"AI Path Suite.GetPathSegmentCount", 2, kInjected},
      {"AI Path Suite.GetPathSegments", 2, kInjected},
      {"AI Art Suite.GetArtLayer", 1, kInjected},
      {"AI Layer Suite.GetLayerTitle", 1, kInjected},
  };
  for (HostVersion version : {HostVersion::CS2, HostVersion::V8}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.site) + " " + std::to_string(row.call) + " host " +
                   hostapp::hostVersionName(version));
      const doc::Document before = Builder().layer("Art").rect(100, 200, 288, 216).select().build();
      open(version, before);
      user().expect("Error Dialog").click(1);  // the marks dialog does not open
      host().faults().failAfter(row.site, row.call, kInjected);
      EXPECT_EQ(createMarks(), row.answered);
      EXPECT_TRUE(host().faults().fired());
      host().faults().clear();
      EXPECT_TRUE(plugin().results.back().balanced);
      EXPECT_TRUE(document() == before);
    }
  }
}

TEST_F(MarksTest, TheGuideOpensFromBesideThePlugin) {
  const std::string guide = pluginDir() + "/PrintAndCutGuide.PDF";
  std::ifstream file(guide, std::ios::binary);
  std::string head(5, '\0');
  file.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-") << guide << " is the build's own guide";

  for (HostVersion version : kAllHosts) {
    SCOPED_TRACE(hostapp::hostVersionName(version));
    open(version, Builder().layer("Art").build());
    winstub::clearDesktopLog();
    EXPECT_EQ(choose("How to Print and Cut"), kNoErr);
    const std::string expected =
        "ShellExecute open " + winstub::toWindowsPath(pluginDir()) + "\\PrintAndCutGuide.PDF -> 42";
    EXPECT_EQ(desktopLines("ShellExecute"), std::vector<std::string>{expected});
    EXPECT_TRUE(plugin().results.back().balanced);
  }
}

// A guide that is not there, or whose path would not fit, is the debugger's
// business only: no box, no dialog, and the next command works.
TEST_F(MarksTest, AGuideThatCannotBeOpenedLeavesATrace) {
  const std::filesystem::path base = home_.path() + "/plugins";
  // A folder of 250 characters: with the guide's name past 259, with the
  // plug-in's name still inside the host's 300.
  std::filesystem::path deep = base;
  for (char c = 'a'; winstub::toWindowsPath(deep.string()).size() < 250; ++c) {
    const size_t missing = 250 - winstub::toWindowsPath(deep.string()).size() - 1;
    deep /= std::string(std::clamp<size_t>(missing, 1, 100), c);
  }
  const struct {
    const char* name;
    std::filesystem::path folder;
    const char* trace;
    bool shellAsked;
  } rows[] = {
      {"missing", base, "The system cannot find the file specified.", true},
      {"folder too long for the guide's name", deep, "<<Error>> goMarkMenuItem: the guide's path is too long", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::create_directories(row.folder);
    std::filesystem::copy_file(pluginDir() + "/LumarqILCS2.aip", row.folder / "LumarqILCS2.aip",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string windowsFolder = winstub::toWindowsPath(row.folder.string());
    ASSERT_LT(windowsFolder.size() + 17, 300u) << "the plug-in's own path still fits";
    open(HostVersion::CS2, Builder().layer("Art").rect(100, 200, 288, 216).select().build(), row.folder.string());
    winstub::clearDesktopLog();
    winstub::clearTrace();
    EXPECT_EQ(choose("How to Print and Cut"), kNoErr);
    EXPECT_TRUE(traced(row.trace)) << row.trace;
    EXPECT_EQ(desktopLines("ShellExecute").size(), row.shellAsked ? 1u : 0u);
    EXPECT_TRUE(desktopLines("MessageBox").empty());
    EXPECT_TRUE(host().dialogRequests().empty());

    expectDialog().click(marks::kCancel);
    EXPECT_EQ(createMarks(), kNoErr);
    EXPECT_EQ(host().dialogRequests().size(), 1u);
  }
}

// A host call that fails inside a command reaches the user through the error
// report: its message from the plug-in's list, or the list's last message
// for a code it lacks, and the code as text (four characters lowest byte
// first, or a number when the upper half is all zeros or all ones).
TEST_F(MarksTest, AFailingHostCallIsReportedWithItsCodeAndText) {
  const struct {
    const char* name;
    HostVersion version;
    HostErr code;
    const char* codeText;
    const char* message;
  } rows[] = {
      {"a listed code", HostVersion::CS2, kOutOfMemoryErr, "MEM!",
       "There is not enough memory to finish this command. Close other documents or programs, then try again."},
      {"a listed code, host 8", HostVersion::V8, kOutOfMemoryErr, "MEM!",
       "There is not enough memory to finish this command. Close other documents or programs, then try again."},
      {"a code the list lacks", HostVersion::CS2, fourCharCode("ZZZ?"), "?ZZZ",
       "The host application reported an error. The command could not be completed."},
      {"a negative number", HostVersion::CS2, -108, "-108",
       "The host application reported an error. The command could not be completed."},
      {"a negative number, host 9", HostVersion::V9, -108, "-108",
       "The host application reported an error. The command could not be completed."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    open(row.version, Builder().layer("Art").rect(100, 200, 288, 216).select().build());
    std::string message, code, title;
    user().expect("Error Dialog").call([&](Dialog& d) {
      title = d.title;
      message = d.itemById(2)->text;
      code = d.itemById(3)->text;
    }).click(1);
    host().faults().failAfter(kAIPathSuite ".GetPathSegmentCount", 1, row.code);
    EXPECT_EQ(createMarks(), row.code);
    checkUser();
    EXPECT_EQ(title, "Orvanta");
    EXPECT_EQ(message, row.message);
    EXPECT_EQ(code, row.codeText);
    host().faults().clear();
  }
}

}  // namespace
}  // namespace e2e
