// Print and cut as a user runs it: `orvanta marks` puts the marks around a
// reference rectangle and moves the ruler origin onto the lower-left mark,
// then `orvanta plot` with sensing on cuts from that origin, which is where
// the plotter's sensor puts its own. The two plug-ins meet only through the
// host's coordinates, so every number here is worked out from the SVG's own
// figures, never from the host's code. The document is drawn in points (one
// user unit per point, y down), so a page position is (x, 842 - y).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win/machine.h"
#include "tests/e2e/cli_fixture.h"
#include "tests/support/file_bytes.h"

namespace e2e {
namespace {

constexpr double kPageHeight = 842;              // points
constexpr double kStepsPerPoint = 25.4 / 72 * 10;  // 0.1 mm steps, the default step size

struct PagePoint {
  double x, y;  // points from the page's lower-left corner, y up
};

// The artwork to cut, in the SVG's own (y-down) user units.
struct SvgPoint {
  double x, y;
};
const std::vector<SvgPoint> kBox = {{150, 350}, {350, 350}, {350, 500}, {150, 500}};
const std::vector<SvgPoint> kSlit = {{400, 380}, {460, 560}};

std::string points(const std::vector<SvgPoint>& list, double dx = 0, double dy = 0) {
  std::ostringstream text;
  for (const SvgPoint& p : list) text << (&p == &list.front() ? "" : " ") << p.x + dx << "," << p.y + dy;
  return text.str();
}

// A sheet with the cut lines on "Cut" and, with `frames`, two candidate
// reference rectangles on "Print". `origin` is the ruler origin in page
// points; the cut lines move by (dx, dy) in SVG units.
std::string sheet(bool frames, const std::string& origin = "", double dx = 0, double dy = 0) {
  return std::string(
             "<svg xmlns=\"http://www.w3.org/2000/svg\" "
             "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
             "xmlns:orvanta=\"https://orvanta.example/ns\" width=\"595pt\" height=\"842pt\" "
             "viewBox=\"0 0 595 842\"") +
         (origin.empty() ? "" : " orvanta:ruler-origin=\"" + origin + "\"") +
         ">\n" +
         (frames ? "  <g inkscape:groupmode=\"layer\" inkscape:label=\"Print\" id=\"print\">\n"
                   "    <rect id=\"first\" x=\"30\" y=\"60\" width=\"300\" height=\"200\" fill=\"none\" "
                   "stroke=\"#999\"/>\n"
                   "    <rect id=\"frame\" x=\"100\" y=\"300\" width=\"400\" height=\"300\" fill=\"none\" "
                   "stroke=\"#999\"/>\n"
                   "  </g>\n"
                 : "") +
         "  <g inkscape:groupmode=\"layer\" inkscape:label=\"Cut\" id=\"cut\">\n"
         "    <polygon id=\"box\" points=\"" +
         points(kBox, dx, dy) +
         "\" fill=\"none\" stroke=\"red\"/>\n"
         "    <polyline id=\"slit\" points=\"" +
         points(kSlit, dx, dy) +
         "\" fill=\"none\" stroke=\"red\"/>\n"
         "  </g>\n"
         "</svg>\n";
}

// "frame": x 100 to 500, y 300 to 600 (y down), so its lower-left corner on
// the page is (100, 842 - 600).
constexpr PagePoint kFrameCorner = {100, kPageHeight - 600};
constexpr double kFrameWidth = 400, kFrameHeight = 300;  // points

class PrintAndCut : public CliTest {
 protected:
  PrintAndCut() {
    // The plotter queue, sensing on, and the printed layer left out, as the
    // user sets them.
    settings(
        "[Output]\r\nSelectMethod=1\r\n[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n[Kelvo]\r\nKelvo_use=1\r\n"
        "[Attach_Print]\r\nbColor=0\r\nbOut=0\r\n");
  }

  // `orvanta marks` on `in` around the rectangle `id`; the origin question and
  // the replacement question are answered OK.
  std::string marks(const std::string& in, const std::string& id, bool align) {
    const std::string out = home_.path() + "/marked-" + id + ".svg";
    const std::string script =
        write("marks.txt", std::string("dialog \"MIROLANT ZRV318 IDD_CUTTING_KELVO\"\n") +
                               "  check 1311 " + (align ? "on" : "off") + "\n  click Create\n" +
                               (align ? "message ok \"The Document Origin will move\"\n" : "") +
                               (in.find("marked-") != std::string::npos ? "message ok \"This function respecifies\"\n"
                                                                        : ""));
    const Outcome run = orvanta({"--script", script, "marks", in, "--select", id, "--out", out});
    EXPECT_EQ(run.status, 0) << run.err;
    return out;
  }
  // Every job `orvanta plot` sends, as text. A tile with nothing to cut is
  // not sent, which the status says.
  std::vector<std::string> plot(const std::string& doc, bool everyTile = true) {
    const Outcome run = orvanta({"plot", doc, "--yes"});
    if (everyTile) {
      EXPECT_EQ(run.status, 0) << run.err;
    }
    std::vector<std::string> jobs;
    for (const winstub::SpooledJob& job : winstub::spooledJobs()) jobs.push_back(fileBytes(job.dataPath));
    return jobs;
  }
};

// The points the blade goes to ("M" and "D" of the body, between the window
// line and the next origin line), in plotter steps.
std::vector<PagePoint> cutPoints(const std::string& job) {
  std::vector<PagePoint> cut;
  std::istringstream lines(job);
  std::string line;
  bool body = false;
  while (std::getline(lines, line)) {
    if (line.starts_with("Z")) body = true;
    else if (body && line.starts_with("^")) break;
    else if (body && (line.starts_with("M") || line.starts_with("D")))
      cut.push_back({std::atof(line.c_str() + 1), std::atof(line.c_str() + line.find(',') + 1)});
  }
  return cut;
}

// The same jobs but for the last bit of a length: a placement computed from
// other figures may land one step away.
void expectSameCuts(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t job = 0; job < a.size(); ++job) {
    const std::vector<PagePoint> one = cutPoints(a[job]), other = cutPoints(b[job]);
    ASSERT_EQ(one.size(), other.size()) << a[job] << "\n" << b[job];
    for (size_t i = 0; i < one.size(); ++i) {
      EXPECT_LE(std::abs(one[i].x - other[i].x), 1) << a[job] << "\n" << b[job];
      EXPECT_LE(std::abs(one[i].y - other[i].y), 1) << a[job] << "\n" << b[job];
    }
  }
}

// Every cut point is one of the artwork's corners placed from `origin`, within
// one step, and every corner is cut.
void expectCutFrom(const std::string& job, PagePoint origin) {
  std::vector<PagePoint> expected;
  for (const auto* shape : {&kBox, &kSlit})
    for (const SvgPoint& p : *shape) {
      expected.push_back({(p.x - origin.x) * kStepsPerPoint, (kPageHeight - p.y - origin.y) * kStepsPerPoint});
    }
  const std::vector<PagePoint> cut = cutPoints(job);
  ASSERT_FALSE(cut.empty()) << job;
  auto near = [](PagePoint a, PagePoint b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; };
  for (const PagePoint& c : cut) {
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](PagePoint e) { return near(c, e); }))
        << "cut at " << c.x << "," << c.y << " is no corner of the artwork\n"
        << job;
  }
  for (const PagePoint& e : expected) {
    EXPECT_TRUE(std::any_of(cut.begin(), cut.end(), [&](PagePoint c) { return near(c, e); }))
        << "corner " << e.x << "," << e.y << " is not cut\n"
        << job;
  }
}

// Marks around "first" first (the origin moves once), then again around
// "frame" on the marked sheet: the origin moves from where it stands to the
// new lower-left mark, and the cut lands on the print measured from it.
TEST_F(PrintAndCut, CutsFromTheLowerLeftMarkAfterTheOriginMovedTwice) {
  const std::string once = marks(write("sheet.svg", sheet(true)), "first", true);
  const std::string twice = marks(once, "frame", true);
  const std::vector<std::string> jobs = plot(twice);
  ASSERT_EQ(jobs.size(), 1u);
  // The sensing block comes first: the plotter finds the marks and counts
  // from the lower-left one.
  EXPECT_NE(jobs[0].find("TB23,"), std::string::npos) << jobs[0];
  expectCutFrom(jobs[0], kFrameCorner);
  for (const PagePoint& c : cutPoints(jobs[0])) {
    EXPECT_GE(c.x, 0);
    EXPECT_GE(c.y, 0);
    EXPECT_LE(c.x, kFrameWidth * kStepsPerPoint);
    EXPECT_LE(c.y, kFrameHeight * kStepsPerPoint);
  }
}

// Without the alignment the origin stays at the page corner, and so does the
// cut: the marks would then not tell the plotter where the print is.
TEST_F(PrintAndCut, WithoutAlignmentCutsFromThePageCorner) {
  const std::vector<std::string> jobs = plot(marks(write("sheet.svg", sheet(true)), "frame", false));
  ASSERT_EQ(jobs.size(), 1u);
  expectCutFrom(jobs[0], {0, 0});
}

// Every other user of the document origin, with the origin moved: a sheet
// whose origin stands at the frame's corner gives the very jobs that the same
// artwork moved by as much gives with the origin at the page corner; without
// the document origin the origin changes nothing.
TEST_F(PrintAndCut, EveryUseOfTheDocumentOriginCountsFromTheRulerOrigin) {
  settings("");
  const std::string moved = write("moved.svg", sheet(false, "100 242"));
  const std::string shifted = write("shifted.svg", sheet(false, "", -kFrameCorner.x, kFrameCorner.y));
  const std::string plain = write("plain.svg", sheet(false));
  const std::string driver = "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n";
  const struct {
    const char* name;
    std::string settings;
    bool originCounts;  // false: the moved origin gives the plain sheet's jobs
  } rows[] = {
      {"the document origin without marks", driver + "[Option]\r\nUseDocumentOrg=1\r\n", true},
      {"tiles laid from the document origin",
       driver + "[Base]\r\nTile=1\r\nPaperSizeX_mm=100000\r\nPaperSizeY_mm=100000\r\n[Option]\r\nUseDocumentOrg=1\r\n",
       true},
      {"the artwork's own corner", driver + "[Option]\r\nUseDocumentOrg=0\r\n", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    settings(row.settings);
    const std::vector<std::string> fromMoved = plot(moved);
    ASSERT_FALSE(fromMoved.empty());
    if (row.originCounts) {
      EXPECT_EQ(fromMoved, plot(shifted));
      EXPECT_NE(fromMoved, plot(plain, false));
    } else {
      expectSameCuts(fromMoved, plot(plain));
    }
  }
  settings(driver + "[Option]\r\nUseDocumentOrg=1\r\n");
  expectCutFrom(plot(moved).at(0), kFrameCorner);

  // The preview places the artwork as the plot does.
  settings(driver + "[Base]\r\nCompletePreView=1\r\n[Option]\r\nUseDocumentOrg=1\r\n");
  auto preview = [&](const std::string& doc) {
    const std::string picture = home_.path() + "/" + std::filesystem::path(doc).stem().string() + ".png";
    const std::string script = write("preview.txt", "dialog \"MIROLANT ZRV318 IDD_ORVANTA\"\n  snapshot " + picture +
                                                        "\n  click 2\n");
    const Outcome run = orvanta({"settings", doc, "--script", script});
    EXPECT_EQ(run.status, 0) << run.err;
    return fileBytes(picture);
  };
  const std::string fromMoved = preview(moved);
  ASSERT_FALSE(fromMoved.empty());
  EXPECT_EQ(fromMoved, preview(shifted));
  EXPECT_NE(fromMoved, preview(plain));
}

}  // namespace
}  // namespace e2e
