// `orvanta marks` on the example sheet with the real deliverables: the
// document written back with its marks layer on top, read again as any SVG
// reader would; and the message the user saw when no marks were made.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hostapp/cli.h"
#include "hostapp/document/selection.h"
#include "hostapp/document/svg_read.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_home.h"

namespace e2e {
namespace {

const std::string kExample = std::string(ORVANTA_SOURCE_DIR) + "/examples/print_and_cut.svg";

struct Outcome {
  int status;
  std::string out, err;
};

Outcome orvanta(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = hostapp::runCommandLine(args, out, err);
  return {status, out.str(), err.str()};
}

std::string writeScript(const TempHome& home, const std::string& text) {
  const std::string path = home.path() + "/script.txt";
  std::ofstream(path) << text;
  return path;
}

// The marks layer as written: on top, locked, titled with a whole record,
// four black three-point marks; the rest of the sheet as it was, less the
// reference rectangle.
void expectMarkedSheet(const std::string& path) {
  const doc::ReadResult read = doc::readSvgFile(path);
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_TRUE(read.warnings.empty()) << read.warnings.front();
  const doc::ReadResult original = doc::readSvgFile(kExample);
  ASSERT_TRUE(original.ok());
  const doc::Document& d = *read.document;
  ASSERT_EQ(d.layers.size(), original.document->layers.size() + 1);
  const doc::Layer& marks = d.layers.front();
  EXPECT_EQ(marks.title.rfind("~Mirolant Registration Marks 2\t1\t15.00\t0.50\t1\t1\t", 0), 0u) << marks.title;
  EXPECT_EQ(std::count(marks.title.begin(), marks.title.end(), '\t'), 13);
  EXPECT_TRUE(marks.locked);
  ASSERT_EQ(marks.art.size(), 4u);
  for (const doc::Art& mark : marks.art) {
    EXPECT_EQ(mark.kind, doc::ArtKind::Path);
    EXPECT_EQ(mark.anchors.size(), 3u);
    EXPECT_FALSE(mark.closed);
    EXPECT_TRUE(mark.style->stroke);
    EXPECT_FALSE(mark.style->fill);
  }
  // The lower-left mark's corner is the frame's corner, and the rulers count from it.
  const doc::Art* frame = doc::findById(*original.document, "frame");
  ASSERT_NE(frame, nullptr);
  double left = 1e9, bottom = 1e9;
  for (const doc::Anchor& a : frame->anchors) {
    left = std::min(left, a.p.x);
    bottom = std::min(bottom, a.p.y);
  }
  EXPECT_NEAR(marks.art.front().anchors[1].p.x, left, 1e-3);
  EXPECT_NEAR(marks.art.front().anchors[1].p.y, bottom, 1e-3);
  EXPECT_NEAR(d.rulerOrigin.x, left, 1e-3);
  EXPECT_NEAR(d.rulerOrigin.y, bottom, 1e-3);
  EXPECT_EQ(doc::findById(d, "frame"), nullptr);
  for (const char* id : {"label-fill", "dot-fill", "label-cut", "dot-cut"}) {
    EXPECT_NE(doc::findById(d, id), nullptr) << id;
  }
}

// `orvanta marks` on the example sheet from a script that presses Create and
// agrees to the origin's move.
Outcome markExample(const TempHome& home, const std::string& out) {
  const std::string script = writeScript(home,
                                         "dialog \"MIROLANT ZRV318 IDD_CUTTING_KELVO\"\n"
                                         "  click Create\n"
                                         "message ok \"The Document Origin will move\"\n");
  return orvanta({"--plugins", pluginDir(), "--script", script, "marks", kExample, "--select", "frame", "--out", out});
}

TEST(MarksCommand, WritesTheSheetWithItsMarks) {
  TempHome home;
  const std::string out = home.path() + "/marked.svg";
  const Outcome run = markExample(home, out);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, out + ": 4 registration marks\n");
  expectMarkedSheet(out);
}

// The README's print-and-cut recipe on the example sheet, step by step: the
// marks stand exactly as far apart as the 150 x 100 mm frame, and the
// label's 70 x 40 mm outline, drawn 15 mm right of and 45 mm above the
// frame's lower-left corner, is cut there from the lower-left mark, in 0.1 mm
// steps: 150 to 850 across and 450 to 850 up.
TEST(MarksCommand, TheExampleSheetIsCutWhereTheReadmeSays) {
  // The recipe's commands, settings and figures as the README gives them,
  // blanks and line breaks aside: what this test runs and finds.
  std::istringstream readme(fileBytes(std::string(ORVANTA_SOURCE_DIR) + "/README.md"));
  std::string recipe, word;
  while (readme >> word) recipe += word + ' ';
  recipe = recipe.substr(0, recipe.find("### Exit status")).substr(recipe.find("### Print and cut"));
  for (const char* said :
       {"build/bin/orvanta marks examples/print_and_cut.svg --select frame --out marked.svg ",
        "`Kelvo_use=1` in `[Kelvo]`", "`SelectMethod=1` in `[Output]`", "[Attach_Print] bColor=0 bOut=0 ",
        "build/bin/orvanta plot marked.svg --yes ", "from 150 to 850 steps across and 450 to 850 steps up",
        "(`TB23,1500,1000`)"}) {
    EXPECT_NE(recipe.find(said), std::string::npos) << said;
  }
  TempHome home;
  const std::string marked = home.path() + "/marked.svg";
  ASSERT_EQ(markExample(home, marked).status, 0);
  const std::string ini = home.windowsDir() + "/TarvixILCS2.ini";
  std::string settings = fileBytes(ini);
  for (const auto& [from, to] : {std::pair{"Kelvo_use=0", "Kelvo_use=1"}, {"SelectMethod=0", "SelectMethod=1"}}) {
    const size_t at = settings.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    settings.replace(at, std::strlen(from), to);
  }
  ASSERT_EQ(settings.find("[Attach_Print]"), std::string::npos) << "the recipe says to add the section";
  std::ofstream(ini, std::ios::binary) << settings << "[Attach_Print]\r\nbColor=0\r\nbOut=0\r\n";
  const Outcome plot = orvanta({"--plugins", pluginDir(), "plot", marked, "--yes"});
  ASSERT_EQ(plot.status, 0) << plot.err;
  const std::string job = fileBytes(home.path() + "/spool/job-000001.prn");
  EXPECT_NE(job.find("\nTB23,1500,1000,\n"), std::string::npos) << job;
  // The label is the first path: every number from its move to the next.
  const size_t first = job.find("\nM");
  const size_t next = job.find("\nM", first + 1);
  ASSERT_NE(next, std::string::npos) << job;
  std::istringstream commands(job.substr(first + 1, next - first));
  std::vector<long> xs, ys;
  for (std::string line; std::getline(commands, line);) {
    std::vector<long> numbers;
    for (size_t at = line.find_first_of("0123456789"); at != std::string::npos;
         at = line.find_first_of("0123456789", line.find(',', at))) {
      numbers.push_back(std::stol(line.substr(at)));
    }
    const size_t from = line.rfind("BZ", 0) == 0 ? 1 : 0;  // a curve's first number is its kind
    for (size_t i = from; i + 1 < numbers.size(); i += 2) {
      xs.push_back(numbers[i]);
      ys.push_back(numbers[i + 1]);
    }
  }
  ASSERT_FALSE(xs.empty()) << job;
  EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), 150);
  EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), 850);
  EXPECT_EQ(*std::min_element(ys.begin(), ys.end()), 450);
  EXPECT_EQ(*std::max_element(ys.begin(), ys.end()), 850);
}

// SCRIPT.md's example, read from its text, on the marked sheet it is written
// for: the notice is put away, the plot's two questions are answered, OK
// keeps sensing on, and no part of the script is left over.
TEST(MarksCommand, TheScriptGuidesExampleRunsAsShown) {
  TempHome home;
  const std::string marked = home.path() + "/marked.svg";
  ASSERT_EQ(markExample(home, marked).status, 0);
  const std::string guide = fileBytes(std::string(ORVANTA_SOURCE_DIR) + "/hostapp/user/SCRIPT.md");
  const size_t from = guide.find("```\n", guide.find("\n## Example\n"));
  ASSERT_NE(from, std::string::npos);
  const std::string example = guide.substr(from + 4, guide.find("```", from + 4) - from - 4);
  const Outcome run =
      orvanta({"--plugins", pluginDir(), "--script", writeScript(home, example), "settings", marked});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find(" 4 paths, 122.0 x 62.0 mm)\n"), std::string::npos) << run.out;
  EXPECT_NE(fileBytes(home.windowsDir() + "/TarvixILCS2.ini").find("Kelvo_use=1"), std::string::npos);
  EXPECT_NE(fileBytes(home.path() + "/registry.ini").find("\"kelvodlg\"=dword:00000000"), std::string::npos);
}

// With neither a script nor a terminal the user presses Create and agrees.
TEST(MarksCommand, PressesCreateWhenNobodyPlaysTheUser) {
  if (isatty(STDIN_FILENO)) GTEST_SKIP() << "the terminal would be asked";
  TempHome home;
  const std::string out = home.path() + "/marked.svg";
  const Outcome run = orvanta({"--plugins", pluginDir(), "--host", "9", "marks", kExample, "--select", "frame", "--out",
                           out});
  ASSERT_EQ(run.status, 0) << run.err;
  expectMarkedSheet(out);
}

TEST(MarksCommand, TellsWhatTheUserSawWhenNothingWasCreated) {
  TempHome home;
  const std::string out = home.path() + "/marked.svg";
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* err;
  } rows[] = {
      {"no reference selected", {"marks", kExample, "--out", out}, 1,
       "orvanta: no registration marks were created: The reference rectangle has not been selected.\n"
       "orvanta: the reference must be one selected path of four corners with level and upright sides: name it "
       "with --select ID\n"},
      {"a refused length",
       {"--script", writeScript(home, "dialog \"MIROLANT ZRV318 IDD_CUTTING_KELVO\"\n  type 1307 30\n  click Create\n"
                                      "  click Cancel\n"),
        "marks", kExample, "--select", "frame", "--out", out},
       1, "orvanta: no registration marks were created: The Length range is 5 to 20 mm.\n"},
      {"no --out", {"marks", kExample, "--select", "frame"}, 2, "orvanta: marks needs --out FILE.svg; see orvanta --help\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> args = {"--plugins", pluginDir()};
    args.insert(args.end(), row.args.begin(), row.args.end());
    if (isatty(STDIN_FILENO) && std::find(args.begin(), args.end(), "--script") == args.end()) {
      args.insert(args.begin(), {"--script", writeScript(home, "")});
    }
    const Outcome run = orvanta(args);
    EXPECT_EQ(run.status, row.status);
    EXPECT_EQ(run.err, row.err);
    EXPECT_FALSE(std::ifstream(out).good()) << "nothing written";
  }
}

}  // namespace
}  // namespace e2e
