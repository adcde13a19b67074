// "&Output to Plotter..." as the user runs it: the real cutting deliverable of
// a host version in a stand-in host, a document of the test's making, the
// settings file and condition folder written before start-up, the plot's
// questions answered by a scripted user, and the job read back from the
// spool folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hostapp/adm/dialog_manager.h"
#include "hostapp/document/builder.h"
#include "hostapp/host.h"
#include "hostapp/user/user.h"
#include "platform/win/machine.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/session_fixture.h"
#include "tests/support/temp_home.h"

namespace e2e {
namespace {


constexpr const char* kPlotDialog = "MIROLANT ZRV318 IDD_PLOT_REALLY";
constexpr const char* kMessageDialog = "MIROLANT ZRV318 IDD_SIMPLE_MESSAGE";
constexpr const char* kTileDialog = "MIROLANT ZRV318 IDD_TILE_REALLY";
constexpr int32_t kYes = 1137, kMessageText = 1103;
constexpr int32_t kTileYes = 1126, kTileNo = 1127, kTileCancel = 1128;

// The plotter's fixed first and last lines.
const std::string kInit = "=\x03\x03,L0,&1,1,1,\n";
const std::string kEnd = "&1,1,1,L0,=\x03\x03,\n";
const std::string kTrailer = "^0,0,\n\\0,0,\nZ100,100,\n&100,100,100,\nM0,0,\n" + kEnd;

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Control bytes shown, so that a failing comparison can be read.
std::string visible(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n\n";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += "\\x0" + std::to_string(static_cast<int>(c));
    } else {
      out += c;
    }
  }
  return out;
}

// A vertical line at x, in plotter steps of 0.1 mm from the document origin:
// the cut objects are named by where their "M" line starts, whatever the
// ordering made of their order and direction.
constexpr double kStepsPerPoint = 3.527777777;
int steps(double points) { return static_cast<int>(points * kStepsPerPoint); }

class PlotTest : public SessionTest {
 protected:
  // Starts the cutting deliverable of `version` with `document` open, after
  // writing the settings file with `settings` below its header (none when empty).
  void open(HostVersion version, const doc::Document& document, const std::string& settings = "") {
    close();
    version_ = version;
    std::filesystem::create_directories(home_.windowsDir());
    if (!settings.empty()) writeFile(settingsPath(), cuttingSettings(settings));
    startSession(version, document, {PluginKind::Cutting, PluginKind::Marks});
    // A message nobody expected is a failure that names it.
    user_->setStandingAnswers(
        [](Dialog& d) -> std::optional<hostapp::adm::Action> {
          if (d.name != kMessageDialog) return std::nullopt;
          ADD_FAILURE() << "unexpected message: " << d.itemById(kMessageText)->text;
          return hostapp::adm::Action{hostapp::adm::Action::Click, hostapp::adm::ItemName(1)};
        },
        [](const std::string&, unsigned) { return 0; });
  }

  // The plot's question, answered Yes; its text goes to `question`.
  void answerYes(std::string* question = nullptr) {
    user_->expect(kPlotDialog).call([question](Dialog& d) {
      if (question != nullptr) *question = d.itemById(kMessageText)->text;
    }).click(kYes);
  }
  // The simple message the plot shows, acknowledged; its text goes to `text`.
  void expectMessage(std::string* text) {
    user_->expect(kMessageDialog).call([text](Dialog& d) { *text = d.itemById(kMessageText)->text; }).click(1);
  }

  void plot() {
    hostapp::MenuItem* item = host_->menus().findByText("&Output to Plotter...");
    ASSERT_NE(item, nullptr);
    winstub::clearSpooledJobs();
    EXPECT_EQ(host_->menuGo(item->handle()), kNoErr);
    checkUser();
  }

  // A tile question answered with `button`; its text goes to `question`.
  void answerTile(int32_t button, std::string* question) {
    user_->expect(kTileDialog).call([question](Dialog& d) { *question = d.itemById(kMessageText)->text; }).click(button);
  }

  // The text of every job spooled, in order.
  static std::vector<std::string> allJobs() {
    std::vector<std::string> texts;
    for (const winstub::SpooledJob& job : winstub::spooledJobs()) {
      EXPECT_EQ(job.datatype, "RAW");
      texts.push_back(readBytes(job.dataPath));
      EXPECT_EQ(texts.back().size(), job.bytes);
    }
    return texts;
  }

  // The whole text of the only job spooled; "" (and a failure) otherwise.
  std::string onlyJob() {
    const std::vector<winstub::SpooledJob> jobs = winstub::spooledJobs();
    EXPECT_EQ(jobs.size(), 1u);
    if (jobs.size() != 1) return "";
    EXPECT_EQ(jobs[0].datatype, "RAW");
    std::string text = readBytes(jobs[0].dataPath);
    EXPECT_EQ(text.size(), jobs[0].bytes);
    return text;
  }

  // The x of every "M" line of the job, in steps, sorted.
  static std::vector<int> moveXs(const std::string& job) {
    std::vector<int> xs;
    for (const std::string& line : linesOf(job))
      if (line.size() > 1 && line[0] == 'M' && line != "M0,0,") xs.push_back(std::stoi(line.substr(1)));
    std::sort(xs.begin(), xs.end());
    return xs;
  }

  std::string settingsPath() const { return home_.windowsDir() + "/" + cuttingSettingsFile(version_); }
  std::string readSettings() const { return readText(settingsPath()); }
  static void writeFile(const std::string& path, const std::string& text) { writeText(path, text); }
  // A condition file of the folder C:\Media.
  void writeCondition(const std::string& name, int number, int speed, int force, int quality, int lineType,
                      int pitchMm) const {
    std::string folder = home_.path() + "/drive_c/Media";
    std::filesystem::create_directories(folder);
    writeFile(folder + "/" + name + ".kxf",
              "[Generic]\r\nProduct=Orvanta Version 2.00\r\nType=MediaSettings\r\nVersion=2.0\r\n[Settings]\r\n"
              "Condition_No=" + std::to_string(number) + "\r\nSpeed=" + std::to_string(speed) +
                  "\r\nForce=" + std::to_string(force) + "\r\nQuality=" + std::to_string(quality) +
                  "\r\nLineType=" + std::to_string(lineType) + "\r\nLinePitch=" + std::to_string(pitchMm) + "\r\n");
  }

};

// A rectangle and a circle, from the user's menu command to the spool file:
// the same bytes from every host version's build. The points are placed from
// the lower-left corner of the artwork lowered by one step (0.1 mm), in float:
// that step is a hair short of a whole one, so every point p is
// trunc((p - 100) * 3.5278 + 0.99999), and the lowest and leftmost are 0.
TEST_F(PlotTest, RectangleAndCircleReachTheSpoolByteForByte) {
  const doc::Document document =
      doc::Builder().layer("Cut").rect(100, 100, 100, 50).circle(300, 125, 25).build();
  // The window: the far edges 225.28 and 50.28 pt from that corner, rounded up.
  const std::string header = kInit + "&100,100,100,\n^0,0,\n\\0,0,\nZ795,178,\n";
  // Clockwise from the top-left corner.
  const std::string rectangle = "M0,177,\nD353,177,\nD353,0,\nD0,0,\nD0,177,\n";
  // Clockwise from the rightmost point; the handles are 13.81 pt long.
  const std::string circle =
      "M794,89,\n"
      "BZ1,794,89,794,40,755,0,706,0,\n"
      "BZ1,706,0,657,0,618,40,618,89,\n"
      "BZ1,618,89,618,137,657,177,706,177,\n"
      "BZ1,706,177,755,177,794,137,794,89,\n";
  for (HostVersion version : kAllHosts) {
    SCOPED_TRACE(hostapp::hostVersionName(version));
    open(version, document);
    std::string question;
    answerYes(&question);
    plot();
    EXPECT_EQ(question, "Output to Plotter(spool:)");
    const std::string job = onlyJob();
    EXPECT_EQ(job, header + rectangle + circle + kTrailer) << visible(job);
    const std::vector<winstub::SpooledJob> jobs = winstub::spooledJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].queue, "MIROLANT Cutting Plotter");
    EXPECT_EQ(jobs[0].title.rfind("MIROLANT Orvanta : ", 0), 0u) << jobs[0].title;
    EXPECT_EQ(jobs[0].writes.size(), linesOf(job).size()) << "one line a write";
  }
}


// Vertical lines 100 pt apart, named by their index, so that no ordering
// joins two of them.
constexpr double kLineX[] = {100.5, 200.5, 300.5, 400.5};
doc::Builder& lineAt(doc::Builder& b, int index) { return b.line(kLineX[index], 100, kLineX[index], 150); }

const char* const kMarksLayer = "Mirolant Registration Marks";

// Which paths the plot cuts, by layer, selection, guide and colour. The
// settings place the plot from the document origin, so a line's x in steps
// names it.
TEST_F(PlotTest, CollectionDecidesWhatIsCut) {
  auto layered = [] {
    doc::Builder b;
    b.layer("Seen");
    lineAt(b, 0);
    b.layer("Hidden", {.visible = false});
    lineAt(b, 1);
    b.layer("Locked", {.locked = true});
    lineAt(b, 2);
    b.layer(kMarksLayer);
    lineAt(b, 3);
    return b.build();
  }();
  auto twoLines = [](bool selectFirst) {
    doc::Builder b;
    b.layer("Cut");
    lineAt(b, 0);
    if (selectFirst) b.select();
    lineAt(b, 1);
    return b.build();
  };
  auto guideFirst = [] {
    doc::Builder b;
    b.layer("Cut");
    lineAt(b, 0).guide();
    lineAt(b, 1);
    return b.build();
  }();
  auto byLayer = [] {
    doc::Builder b;
    b.layer("Out");
    lineAt(b, 0);
    b.layer("Kept");
    lineAt(b, 1);
    b.layer("Unlisted in the file");
    lineAt(b, 2);
    return b.build();
  }();
  auto byColour = [] {
    doc::Builder b;
    b.layer("Cut");
    lineAt(b, 0).stroke(doc::rgb(1, 0, 0));
    lineAt(b, 1).noStroke().fill(doc::rgb(1, 0, 0));
    lineAt(b, 2).stroke(doc::rgb(0, 0, 1));
    return b.build();
  }();
  auto onePointAndLine = [&] {
    doc::Builder b;
    b.layer("Cut").path({doc::Anchor{{200.5, 120}, {200.5, 120}, {200.5, 120}}}, false);
    lineAt(b, 0);
    return b.build();
  }();
  const std::string origin = "[Option]\r\nUseDocumentOrg=1\r\n";
  struct Row {
    const char* name;
    doc::Document document;
    std::string settings;  // below [Option] UseDocumentOrg=1
    std::vector<int> cut;  // indexes of the lines cut
    bool everyHost = false;
  };
  const Row rows[] = {
      {"a hidden layer is passed over, a locked one cut, the marks layer never", layered, "", {0, 2}, true},
      {"hidden layers asked for: only the marks layer stays out", layered, "NotDisableLayer=1\r\n", {0, 1, 2}},
      {"selected only, with a selection", twoLines(true), "SelectedItem=1\r\n", {0}},
      {"selected only, nothing selected: everything", twoLines(false), "SelectedItem=1\r\n", {0, 1}},
      {"everything, a selection notwithstanding", twoLines(true), "SelectedItem=0\r\n", {0, 1}},
      {"a guide is never cut", guideFirst, "", {1}},
      {"by layer: a layer the settings file leaves out is passed over", byLayer,
       "[Output]\r\nSelectMethod=1\r\n[Attach_Out]\r\nbColor=0\r\nbOut=0\r\n[Attach_Kept]\r\nbColor=0\r\nbOut=1\r\n",
       {1, 2}},
      {"by colour: unstroked passed over, a colour left out passed over", byColour,
       "[Output]\r\nSelectMethod=2\r\n[Attach_R0G0B255]\r\nbColor=1\r\nbOut=0\r\n", {0}, true},
      {"by colour: every stroked path when no colour is left out", byColour, "[Output]\r\nSelectMethod=2\r\n",
       {0, 2}},
      {"a single point beside a line", onePointAndLine, "", {0}},
  };
  for (const Row& row : rows) {
    for (HostVersion version : kAllHosts) {
      if (!row.everyHost && version != HostVersion::CS2) continue;
      SCOPED_TRACE(std::string(row.name) + " on host " + hostapp::hostVersionName(version));
      open(version, row.document, origin + row.settings);
      answerYes();
      plot();
      const std::string job = onlyJob();
      std::vector<int> expected;
      for (int index : row.cut) expected.push_back(steps(kLineX[index]));
      EXPECT_EQ(moveXs(job), expected) << visible(job);
      EXPECT_EQ(job.rfind(kInit, 0), 0u);
      EXPECT_TRUE(job.ends_with(kTrailer)) << visible(job);
    }
  }
}

// The weed border is the last thing cut: 10 mm outside the artwork, whose
// lower-left corner is lowered by one step first, clockwise from top-left.
TEST_F(PlotTest, WeedBorderIsCutLast) {
  doc::Builder b;
  b.layer("Cut");
  lineAt(b, 0);
  lineAt(b, 1);
  open(HostVersion::CS2, b.build(),
       "[Base]\r\nCutFrame=1\r\nCutFrameMargin_mm=10000\r\n[Option]\r\nUseDocumentOrg=1\r\n");
  answerYes();
  plot();
  const std::string job = onlyJob();
  // Left 100.5 - 0.28 - 28.35 pt, right 200.5 + 28.35, top 150 + 28.35,
  // bottom 100 - 0.28 - 28.35, in steps of 0.1 mm.
  const std::string frame = "M253,629,\nD807,629,\nD807,251,\nD253,251,\nD253,629,\n";
  EXPECT_TRUE(job.ends_with(frame + kTrailer)) << visible(job);
  EXPECT_EQ(moveXs(job), (std::vector<int>{253, steps(kLineX[0]), steps(kLineX[1])}));
}

// Conditions by layer and by colour come from the condition folder, each in
// front of the first object that needs it, and the trailer resets line type
// and pitch. A layer or colour with its own media uses it; one without uses
// the default media.
TEST_F(PlotTest, ConditionsByLayerAndByColourComeFromTheConditionFolder) {
  const std::string folder =
      "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\nMediaDir=C:\\Media\r\n[Option]\r\nUseDocumentOrg=1\r\n";
  doc::Builder layers;
  layers.layer("Vinyl layer");
  lineAt(layers, 0);
  layers.layer("Plain layer");
  lineAt(layers, 1);
  doc::Builder colours;
  colours.layer("Cut");
  lineAt(colours, 0).stroke(doc::rgb(1, 0, 0));
  lineAt(colours, 1).stroke(doc::rgb(0, 0, 1));
  // Colour entries go with the objects only when they are selected by colour.
  struct Row {
    const char* name;
    HostVersion version;
    doc::Document document;
    std::string settings;
  };
  const Row rows[] = {
      {"by layer", HostVersion::CS2, layers.build(),
       "[Output]\r\nOutPutMethod=2\r\nDefaultMedia=Paper\r\n"
       "[Attach_Vinyl layer]\r\nbColor=0\r\nbOut=1\r\nbUse=1\r\nMedia=Vinyl\r\n"
       "[Attach_Plain layer]\r\nbColor=0\r\nbOut=1\r\nbUse=0\r\nMedia=Vinyl\r\n"},
      {"by colour", HostVersion::CS2, colours.build(),
       "[Output]\r\nSelectMethod=2\r\nOutPutMethod=3\r\nDefaultMedia=Paper\r\n"
       "[Attach_R255G0B0]\r\nbColor=1\r\nbOut=1\r\nbUse=1\r\nMedia=Vinyl\r\n"
       "[Attach_R0G0B255]\r\nbColor=1\r\nbOut=1\r\nbUse=0\r\nMedia=Vinyl\r\n"},
      {"by colour, host 8", HostVersion::V8, colours.build(),
       "[Output]\r\nSelectMethod=2\r\nOutPutMethod=3\r\nDefaultMedia=Paper\r\n"
       "[Attach_R255G0B0]\r\nbColor=1\r\nbOut=1\r\nbUse=1\r\nMedia=Vinyl\r\n"
       "[Attach_R0G0B255]\r\nbColor=1\r\nbOut=1\r\nbUse=0\r\nMedia=Vinyl\r\n"},
  };
  // Vinyl: condition 5, no speed, no quality, line type 4 with a 2 mm pitch.
  // Paper: condition 2, speed 30, force 12, quality 3, line type 0.
  const std::string vinyl = "J6,\nL4,\nB20,\n";
  const std::string paper = "J3,\n!130,3,\n*3,12,3,\nL0,\n";
  // Lines at 100.5 and 200.5 pt from y 100 to 150, the second cut downwards
  // from where the first ended; the window's far edges 200.5 and 150 pt
  // rounded up.
  const std::string expected = kInit + "&100,100,100,\n^0,0,\n\\0,0,\nZ708,530,\n" + vinyl +
                               "M354,352,\nD354,529,\n" + paper + "M707,529,\nD707,352,\n" +
                               "^0,0,\n\\0,0,\nZ100,100,\n&100,100,100,\nL0,\nB0,\nM0,0,\n" + kEnd;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    writeCondition("Vinyl", 5, 0, 20, 0, 4, 2);
    writeCondition("Paper", 2, 30, 12, 3, 0, 10);
    open(row.version, row.document, folder + row.settings);
    answerYes();
    plot();
    const std::string job = onlyJob();
    EXPECT_EQ(job, expected) << visible(job);
  }
}

// With registration marks the job opens with the sensing block and closes
// with TB0, at full size, unrotated and without the weed border; the user's
// own values are what the settings file keeps.
TEST_F(PlotTest, RegistrationMarksPlotWithTheSensingBlockAndKeepTheUsersSettings) {
  doc::Builder b;
  b.layer("~Mirolant Registration Marks 2\t0\t15.00\t0.50\t1\t0\t300.00\t200.00\t0\t0\t0\t0\t1\t500.00");
  b.rect(50, 50, 10, 10);
  b.layer("Cut");
  lineAt(b, 0);
  for (HostVersion version : {HostVersion::CS2, HostVersion::V8}) {
    SCOPED_TRACE(hostapp::hostVersionName(version));
    open(version, b.build(), "[Base]\r\nScale=50\r\nRotate=1\r\nCutFrame=1\r\n[Kelvo]\r\nKelvo_use=1\r\n");
    std::string first, second;
    answerYes(&first);
    answerYes(&second);
    plot();
    EXPECT_EQ(first, "Output to Plotter(spool:)");
    EXPECT_EQ(second.rfind("Please use the Position keys", 0), 0u) << second;
    const std::string job = onlyJob();
    EXPECT_EQ(job.rfind("        TB99,\nTB50,", 0), 0u) << visible(job);
    const size_t header = job.find("TB99,\n" + kInit + "&100,100,100,\n^");
    EXPECT_NE(header, std::string::npos) << visible(job);
    EXPECT_EQ(job.find("\n/"), std::string::npos) << "no rotation";
    EXPECT_TRUE(job.ends_with(kTrailer + "TB0\n")) << visible(job);
    // From the document origin: the line's own x, and no border around it.
    EXPECT_EQ(moveXs(job), std::vector<int>{steps(kLineX[0])}) << visible(job);

    close();
    const std::string settings = readSettings();
    EXPECT_NE(settings.find("\nScale=50\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("\nRotate=1\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("\nCutFrame=1\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("\nKelvo_use=1\n"), std::string::npos) << settings;
  }
}

// A drawing three tiles wide and two high on a 100 x 100 mm valid area. Each
// confirmed tile is a job of its own, numbered with the second count in the
// inner loop; No skips a tile, Cancel keeps what was already sent. The jobs
// of the partial plot are the same bytes as the same tiles of a plot
// answered Yes throughout, so the tile number and the tile cut agree.
TEST_F(PlotTest, TiledPlotWritesOneJobPerConfirmedTileUntilCancel) {
  // The outline crosses every tile; a short line of its own length in each
  // tile (283.46 pt square) tells the tiles apart.
  doc::Builder b;
  b.layer("Cut").rect(100, 100, 700, 400);
  for (int a = 0; a < 3; ++a) {
    for (int c = 0; c < 2; ++c) {
      const double x = 150 + 283.46 * a, y = 150 + 283.46 * c, length = 20 + 10 * (2 * a + c);
      b.line(x, y, x + length, y);
    }
  }
  const doc::Document document = b.build();
  const std::string settings = "[Base]\r\nTile=1\r\nPaperSizeX_mm=100000\r\nPaperSizeY_mm=100000\r\n";
  // The window is the valid area plus one step; nothing is set between the
  // body and the trailer's move home.
  const std::string tileHeader = kInit + "\\0,0,\nZ1001,1001,\n";
  const std::string tileTrailer = "M0,0,\n" + kEnd;

  open(HostVersion::CS2, document, settings);
  answerYes();
  std::vector<std::string> asked(6);
  for (int i = 0; i < 6; ++i) answerTile(kTileYes, &asked[i]);
  plot();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(asked[i], "Output page " + std::to_string(i + 1) + " / 6.");
  const std::vector<std::string> every = allJobs();
  ASSERT_EQ(every.size(), 6u);
  for (size_t i = 0; i < every.size(); ++i) {
    SCOPED_TRACE("tile " + std::to_string(i + 1));
    const std::string& job = every[i];
    EXPECT_EQ(job.rfind(tileHeader, 0), 0u) << visible(job);
    EXPECT_TRUE(job.ends_with(tileTrailer)) << visible(job);
    ASSERT_GE(job.size(), tileHeader.size() + tileTrailer.size());
    const std::string body = job.substr(tileHeader.size(), job.size() - tileHeader.size() - tileTrailer.size());
    // One pass: the piece of the outline inside the tile, no job header
    // commands, no second pass starting over.
    EXPECT_FALSE(body.empty()) << visible(job);
    for (const std::string& line : linesOf(body)) EXPECT_TRUE(line[0] == 'M' || line[0] == 'D') << line;
    for (size_t j = 0; j < i; ++j) EXPECT_NE(job, every[j]) << "tile " << j + 1;
  }

  const int32_t answers[] = {kTileYes, kTileYes, kTileNo, kTileYes, kTileCancel};
  std::vector<std::string> partial(5);
  answerYes();
  for (int i = 0; i < 5; ++i) answerTile(answers[i], &partial[i]);
  plot();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(partial[i], "Output page " + std::to_string(i + 1) + " / 6.");
  EXPECT_EQ(allJobs(), (std::vector<std::string>{every[0], every[1], every[3]}));
  EXPECT_EQ(winstub::openPrinters(), 0u);
}

// Matrix copies 3 by 2, each cut twice: one job, the header's own origin,
// then per copy its origin and two passes, the column (second count) inner,
// then one trailer.
TEST_F(PlotTest, MatrixCopiesAreOneJobWithAnOriginPerCopy) {
  doc::Builder b;
  b.layer("Cut");
  lineAt(b, 0);
  lineAt(b, 1);
  open(HostVersion::CS2, b.build(),
       "[Base]\r\nNumOfCut=1\r\n[Option]\r\nMatrixCopy=1\r\nNum_Copy_X=3\r\nlNum_Copy_Y=2\r\n"
       "CopyOffset_X_mm=10000\r\nCopyOffset_Y_mm=5000\r\n");
  answerYes();
  plot();
  const std::string job = onlyJob();
  const std::vector<std::string> lines = linesOf(job);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(job.rfind(kInit + "&100,100,100,\n^0,0,\n\\0,0,\nZ", 0), 0u) << visible(job);
  EXPECT_TRUE(job.ends_with(kTrailer)) << visible(job);
  EXPECT_EQ(job.find(kInit, 1), std::string::npos) << "one job header";

  // The artwork, lowered by a step, is 100.28 x 50.28 pt: 353 x 177 steps
  // truncated (the window rounds up, the pitch does not), plus the 10 and
  // 5 mm margins.
  const int pitchX = 353 + 100, pitchY = 177 + 50;
  const size_t header = 5, trailer = linesOf(kTrailer).size();
  ASSERT_GT(lines.size(), header + trailer);
  std::vector<size_t> origins;
  for (size_t i = header; i < lines.size() - trailer; ++i)
    if (lines[i][0] == '^') origins.push_back(i);
  ASSERT_EQ(origins.size(), 6u) << visible(job);
  EXPECT_EQ(origins[0], header) << "the first copy's origin follows the header";
  origins.push_back(lines.size() - trailer);
  std::vector<std::string> passes;
  for (int copy = 0; copy < 6; ++copy) {
    SCOPED_TRACE("copy " + std::to_string(copy));
    const int row = copy / 2, col = copy % 2;
    EXPECT_EQ(lines[origins[copy]], "^" + std::to_string(row * pitchX) + "," + std::to_string(col * pitchY) + ",");
    // Two passes of two lines each: M, D, M, D twice over.
    const std::vector<std::string> body(lines.begin() + origins[copy] + 1, lines.begin() + origins[copy + 1]);
    ASSERT_EQ(body.size(), 8u) << visible(job);
    EXPECT_EQ(std::vector<std::string>(body.begin(), body.begin() + 4),
              std::vector<std::string>(body.begin() + 4, body.end()));
    EXPECT_EQ(body[0][0], 'M');
    std::string pass;
    for (size_t i = 0; i < 4; ++i) pass += body[i] + "\n";
    passes.push_back(pass);
  }
  for (const std::string& pass : passes) EXPECT_EQ(pass, passes[0]) << "copies are placed by origin alone";
}

// A plot that cannot go ahead says why, once, and leaves no job behind.
TEST_F(PlotTest, PlotThatCannotRunTellsTheUserAndWritesNoJob) {
  doc::Builder drawn;
  drawn.layer("Cut");
  lineAt(drawn, 0);
  lineAt(drawn, 1);
  doc::Builder textOnly;
  textOnly.layer("Cut").text(100, 100, "no path here");
  doc::Builder hiddenOnly;
  hiddenOnly.layer("Hidden", {.visible = false});
  lineAt(hiddenOnly, 0);
  struct Row {
    const char* name;
    HostVersion version;
    doc::Document document;
    const char* printers;     // printers.ini; null for the demo queue
    const char* failSite;     // injected failure; null for none
    int failAt;
    bool asked;               // the plot question comes first
    std::string message;
  };
  const std::string noObjects = "No output objects found.";
  const std::string noDriver = "A Mirolant Plotter Driver could not be found.";
  const std::string incomplete =
      "The plotter did not receive the whole job. Check the plotter and its connection, then output again.";
  const Row rows[] = {
      {"no paths", HostVersion::CS2, textOnly.build(), nullptr, nullptr, 0, false, noObjects},
      {"no paths, host 8", HostVersion::V8, textOnly.build(), nullptr, nullptr, 0, false, noObjects},
      {"paths only on a hidden layer", HostVersion::CS2, hiddenOnly.build(), nullptr, nullptr, 0, false, noObjects},
      {"no plotter queue", HostVersion::CS2, drawn.build(), "", nullptr, 0, false, noDriver},
      {"no plotter queue, host 9", HostVersion::V9, drawn.build(), "", nullptr, 0, false, noDriver},
      {"a queue that is no plotter", HostVersion::CS2, drawn.build(),
       "[Office Laser]\nDescription=Office Laser\nDriver=Generic Laser\nPort=spool:\n", nullptr, 0, false, noDriver},
      {"the header's write fails", HostVersion::CS2, drawn.build(), nullptr, "WritePrinter", 2, true, incomplete},
      {"a path's write fails", HostVersion::CS2, drawn.build(), nullptr, "WritePrinter", 7, true, incomplete},
      {"the trailer's last write fails", HostVersion::CS2, drawn.build(), nullptr, "WritePrinter", 15, true,
       incomplete},
      {"a short write", HostVersion::V10, drawn.build(), nullptr, "WritePrinterShort", 4, true, incomplete},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove(home_.path() + "/printers.ini");
    if (row.printers != nullptr) writeFile(home_.path() + "/printers.ini", row.printers);
    open(row.version, row.document);
    if (row.asked) answerYes();
    std::string shown;
    expectMessage(&shown);
    winstub::clearFailures();
    if (row.failSite != nullptr) winstub::failAfter(row.failSite, row.failAt, false);
    plot();
    EXPECT_EQ(shown, row.message);
    if (row.failSite != nullptr) {
      EXPECT_TRUE(winstub::failureFired());
    }
    EXPECT_TRUE(winstub::spooledJobs().empty());
    EXPECT_EQ(winstub::openPrinters(), 0u);
    winstub::clearFailures();
  }
}

// Every plot that stops tells the user why, and the checks made before the
// question measure the plot that would be cut after it: the weed border the
// job adds, the document origin, copies on top of one another. A job that
// would cut nothing is not sent, nor is a page of a tiled plot that holds
// nothing; a layer whose visibility the host cannot tell ends the
// collection.
TEST_F(PlotTest, APlotThatStopsSaysWhyAndSendsNothingEmpty) {
  const doc::Document square = doc::Builder().layer("Cut").rect(100, 100, 50, 50).build();
  const doc::Document leftOfOrigin = doc::Builder().layer("Cut").rect(-300, 100, 400, 50).build();
  const doc::Document onePoint =
      doc::Builder().layer("Cut").path({doc::Anchor{{200.5, 120}, {200.5, 120}, {200.5, 120}}}, false).build();
  doc::Builder twoLayers;
  twoLayers.layer("First");
  lineAt(twoLayers, 0);
  twoLayers.layer("Second");
  lineAt(twoLayers, 1);
  const std::string tooLarge = "Too Large. Please re-specify the Matrix Copy Valid Area.";
  struct Row {
    const char* name;
    doc::Document document;
    std::string settings;
    bool asked;                  // the plot question comes before the message
    std::vector<int32_t> tiles;  // tile answers after Yes
    std::vector<std::string> messages;
    size_t jobs;
    const char* faultSite = nullptr;  // a host call that fails, the n-th time (the 6th visibility query:
                                      // the second layer's in the collection, after the assignments' walks)
    int faultAt = 0;
    const char* note = nullptr;  // a note the plug-in gives instead of a message
  };
  const Row rows[] = {
      {"copies that fit only without the weed border", square,
       "[Base]\r\nCutFrame=1\r\nCutFrameMargin_mm=10000\r\nPaperSizeX_mm=80000\r\n"
       "[Option]\r\nMatrixCopy=1\r\nNum_Copy_X=2\r\n",
       false, {}, {tooLarge}, 0},
      {"copies measured from the artwork left of the document origin", leftOfOrigin,
       "[Base]\r\nPaperSizeX_mm=170000\r\n[Option]\r\nUseDocumentOrg=1\r\nMatrixCopy=1\r\nNum_Copy_X=2\r\n",
       false, {}, {tooLarge}, 0},
      {"copies whose margin takes them back onto one another", square,
       "[Option]\r\nMatrixCopy=1\r\nNum_Copy_X=3\r\nCopyOffset_X_mm=-30000\r\n", false, {},
       {"The matrix copies would be cut on top of each other. Please make the copy margin larger."}, 0},
      {"an offset that moves everything beyond the origin", square,
       "[Option]\r\nOffset=1\r\nOffsetX_mm=-10000000\r\n", true, {},
       {"Nothing to cut lies within the plotter's area. Check the offset, the document origin and the valid "
        "area."},
       0},
      {"a single point cuts nothing", onePoint, "", true, {},
       {"Nothing to cut lies within the plotter's area. Check the offset, the document origin and the valid "
        "area."},
       0},
      {"a first page beside the artwork", square,
       "[Base]\r\nTile=1\r\nPaperSizeX_mm=20000\r\nPaperSizeY_mm=40000\r\n"
       "[Option]\r\nOffset=1\r\nOffsetX_mm=25000\r\n",
       true, {kTileYes, kTileYes, kTileYes}, {}, 2, nullptr, 0,
       "This page holds nothing to cut. It was not sent to the plotter."},
      {"a layer whose visibility the host cannot tell", twoLayers.build(), "", false, {},
       {"No output objects found."}, 0, "AI Layer Suite.GetLayerVisible", 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    open(HostVersion::CS2, row.document, row.settings);
    if (row.asked) answerYes();
    std::vector<std::string> shown(row.messages.size());
    std::vector<std::string> pages(row.tiles.size());
    size_t next = 0;
    for (size_t i = 0; i < row.tiles.size(); ++i) {
      if (i == 0 && !row.messages.empty() && !row.tiles.empty()) {
        answerTile(row.tiles[i], &pages[i]);
        expectMessage(&shown[next++]);
        continue;
      }
      answerTile(row.tiles[i], &pages[i]);
    }
    while (next < row.messages.size()) expectMessage(&shown[next++]);
    if (row.faultSite != nullptr) host_->faults().failAfter(row.faultSite, row.faultAt, kCantHappenErr);
    const size_t alertsBefore = host_->alerts().size();
    plot();
    EXPECT_EQ(shown, row.messages);
    if (row.note != nullptr) {
      const std::vector<hostapp::Alert>& alerts = host_->alerts();
      EXPECT_TRUE(std::any_of(alerts.begin() + static_cast<std::ptrdiff_t>(alertsBefore), alerts.end(),
                              [&](const hostapp::Alert& a) { return a.kind == hostapp::Alert::Message && a.text == row.note; }));
    }
    EXPECT_EQ(winstub::spooledJobs().size(), row.jobs);
    EXPECT_EQ(winstub::openPrinters(), 0u);
    host_->faults().clear();
  }
}

}  // namespace
}  // namespace e2e
