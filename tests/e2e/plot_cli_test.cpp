// `orvanta plot` and `orvanta queues` as a wrapper script runs them, with the
// real deliverables in-process: the exit status of each outcome (delivered,
// nothing delivered, a job that could not be opened, a tile lost after
// others went out, a script that did not fit, parts of a script never used),
// the line per job with its paths and size, the notes on what is not cut,
// the message each of a new user's mistakes gets, and the queue list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hostapp/cli.h"
#include "hostapp/exit_status.h"
#include "platform/win/machine.h"
#include "tests/e2e/cli_fixture.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/temp_home.h"

namespace e2e {
namespace {

using hostapp::ExitStatus;

const std::string kStickers = std::string(ORVANTA_SOURCE_DIR) + "/examples/stickers_inkscape.svg";
constexpr const char* kTextNote =
    "orvanta: note: 1 text is not cut: convert text to paths (outlines) in the drawing program to cut it\n";

using PlotCommand = CliTest;

TEST_F(PlotCommand, ADeliveredJobSaysWhatItCutsAndExitsZero) {
  const Outcome run = orvanta({"plot", kStickers, "--yes"});
  EXPECT_EQ(run.status, hostapp::toInt(ExitStatus::Done)) << run.err;
  const std::vector<winstub::SpooledJob> jobs = winstub::spooledJobs();
  ASSERT_EQ(jobs.size(), 1u);
  // Both layers: two labels, two dots, the heart, the star and the big square.
  EXPECT_EQ(run.out, jobLine(jobs[0], "7 paths, 159.8 x 232.1 mm"));
  EXPECT_EQ(run.err, kTextNote);
}

// The job counts plotter steps; the size in mm does not change with them.
// The line is told as the job goes out, before shut-down writes the file
// anew: a file the plug-in does not read for its header is not read for it
// either.
TEST_F(PlotCommand, TheSizeFollowsTheStepSizeOfTheSettings) {
  const std::string body = "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\nStepSize=3\r\n[Base]\r\nScale=50\r\n";
  const struct {
    const char* name;
    bool header;
    const char* cut;
  } rows[] = {
      {"the settings file as the plug-in writes it", true, "7 paths, 79.9 x 116.0 mm"},
      {"a file without its header, read by nobody", false, "7 paths, 159.8 x 232.1 mm"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.header) {
      settings(body);
    } else {
      std::ofstream(home_.windowsDir() + "/TarvixILCS2.ini", std::ios::binary) << body;
    }
    const Outcome run = orvanta({"plot", kStickers, "--yes"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<winstub::SpooledJob> jobs = winstub::spooledJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(run.out, jobLine(jobs[0], row.cut));
  }
}

TEST_F(PlotCommand, ASelectionWithoutAPathCutsEverythingAndSaysSo) {
  const std::string note =
      "orvanta: note: --select chose no path (it names only text, images or empty groups, or nothing), so every "
      "path is cut, as when nothing is selected\n";
  for (const char* select : {"", "label-text"}) {
    SCOPED_TRACE(std::string("--select '") + select + "'");
    const Outcome run = orvanta({"plot", kStickers, "--yes", "--select", select});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, note + kTextNote);
    EXPECT_NE(run.out.find(" 7 paths, "), std::string::npos) << run.out;
  }
  const Outcome one = orvanta({"plot", kStickers, "--yes", "--select", "heart-cut"});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.err, "") << "the text is not selected: nothing to say";
  EXPECT_NE(one.out.find(" 1 path, "), std::string::npos) << one.out;
}

// An outline icon's frame has neither stroke nor fill: the plug-in cuts it
// all the same, and the note says so; cutting by stroke colour passes over it,
// and then nothing is said.
TEST_F(PlotCommand, AFrameOfNeitherStrokeNorFillIsCutAndToldOf) {
  const std::string icon = write("icon.svg",
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24mm\" height=\"24mm\" "
                                 "viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"currentColor\">"
                                 "<path stroke=\"none\" d=\"M0 0h24v24H0z\" fill=\"none\"/>"
                                 "<path d=\"M4 12h16\"/></svg>\n");
  const struct {
    const char* name;
    const char* settings;  // below the settings file's header
    const char* cut;       // what the job's line says it cuts
    std::string err;
  } rows[] = {
      {"every path", "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n", " 2 paths, ",
       "orvanta: note: 1 path has neither stroke nor fill: it does not show in the drawing but is cut; delete it in "
       "the drawing program if it is not to be cut\n"},
      {"by stroke colour", "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n[Output]\r\nSelectMethod=2\r\n",
       " 1 path, ", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    settings(row.settings);
    const Outcome run = orvanta({"plot", icon, "--yes"});
    EXPECT_EQ(run.status, hostapp::toInt(ExitStatus::Done)) << run.err;
    EXPECT_EQ(run.err, row.err);
    EXPECT_NE(run.out.find(row.cut), std::string::npos) << run.out;
  }
}

// Each way a plot ends, with the status a wrapper reads and what stderr says.
TEST_F(PlotCommand, ExitStatusTellsWhetherAJobWasDelivered) {
  const std::string textOnly = write("text.svg",
                                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                                     "<text x=\"10\" y=\"50\">no path</text></svg>\n");
  // Three tiles by two on a 100 x 100 mm area.
  const std::string wide = write("wide.svg",
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300mm\" height=\"150mm\" "
                                 "viewBox=\"0 0 300 150\"><rect x=\"10\" y=\"10\" width=\"280\" height=\"130\" "
                                 "fill=\"none\" stroke=\"black\"/></svg>\n");
  const std::string confirm = "dialog \"MIROLANT ZRV318 IDD_PLOT_REALLY\"\n  click Yes\n";
  const std::string deadQueue =
      "[Dead Plotter]\nDescription=MIROLANT Dead Plotter\nDriver=MIROLANT ZRV318\nPort=/nonexistent-orvanta/lp0\n";
  const std::string driverNotFound = "The specified Mirolant Plotter Driver could not be found.";
  const std::string ini = home_.windowsDir() + "/TarvixILCS2.ini";
  struct Row {
    const char* name;
    std::vector<std::string> args;
    const char* printers;   // printers.ini; null for the demo queue
    const char* settings;   // below the settings file's header; null for none
    int failStartDocAt;     // the StartDocPrinter call that fails; 0 for none
    ExitStatus status;
    size_t jobs;
    std::vector<std::string> err;  // texts stderr must hold
  };
  const Row rows[] = {
      {"nothing to cut", {"plot", textOnly, "--yes"}, nullptr, nullptr, 0, ExitStatus::NothingDone, 0,
       {kTextNote, "orvanta: nothing was plotted: No output objects found.\n"}},
      {"a job that cannot be opened", {"plot", kStickers, "--yes"}, deadQueue.c_str(),
       "[Plotter]\r\nDriver=Dead Plotter\r\n", 0, ExitStatus::NothingDone, 0,
       {"orvanta: queue \"Dead Plotter\", port /nonexistent-orvanta/lp0: the job could not be started: it does not "
        "exist; check that the plotter is on and connected, and that Port= of the queue in printers.ini is its "
        "device (device file /nonexistent-orvanta/lp0)\norvanta: nothing was plotted\n"}},
      {"a queue the machine does not have", {"plot", kStickers, "--yes"}, nullptr, "[Plotter]\r\nDriver=Nope\r\n", 0,
       ExitStatus::NothingDone, 0,
       {"orvanta: the settings name the plotter queue \"Nope\" (Driver= in [Plotter] of C:\\WINDOWS\\TarvixILCS2.ini (" + ini + ")), "
        "which this machine does not have; its plotter queues: \"MIROLANT Cutting Plotter\" (orvanta queues lists "
        "every queue)\norvanta: nothing was plotted: " + driverNotFound + "\n"}},
      {"nobody answers the plot's question", {"plot", kStickers, "--script", write("none.txt", "# no answers\n")},
       nullptr, nullptr, 0, ExitStatus::Usage, 0,
       {"no script for this dialog", "orvanta: nothing was plotted\n"}},
      {"a tile's job cannot be opened after the first went out", {"plot", wide, "--yes"}, nullptr,
       "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n[Base]\r\nTile=1\r\nPaperSizeX_mm=100000\r\n"
       "PaperSizeY_mm=100000\r\n",
       2, ExitStatus::Partial, 5,
       {"orvanta: queue \"MIROLANT Cutting Plotter\", port spool:: the job could not be started: permission denied"}},
      {"a script that does not fit after the job went out",
       {"plot", kStickers, "--script", write("extra.txt", confirm + "  click 9999\n")}, nullptr, nullptr, 0,
       ExitStatus::ScriptMismatch, 1, {"closed with 1 action of its script unplayed"}},
      // The README's example script: the plot shows no message box to answer.
      {"an answer nobody asked for is a warning",
       {"plot", kStickers, "--script", write("leftover.txt", confirm + "message ok\n")}, nullptr, nullptr, 0,
       ExitStatus::Done, 1,
       {"orvanta: warning: script: message ok (leftover.txt:3) answered no message box\n"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove(home_.path() + "/printers.ini");
    std::filesystem::remove(home_.windowsDir() + "/TarvixILCS2.ini");
    if (row.printers != nullptr) write("printers.ini", row.printers);
    if (row.settings != nullptr) settings(row.settings);
    winstub::clearFailures();
    if (row.failStartDocAt > 0) winstub::failAfter("StartDocPrinter", row.failStartDocAt, false);
    const Outcome run = orvanta(row.args);
    EXPECT_EQ(run.status, hostapp::toInt(row.status)) << run.err;
    EXPECT_EQ(winstub::spooledJobs().size(), row.jobs);
    for (const std::string& text : row.err) EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
    // A failure on the port is told once: not again by the plug-in's alert and beeps.
    EXPECT_EQ(run.err.find("alert: A Mirolant"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(": beep"), std::string::npos) << run.err;
    // One line per delivered job, and only those.
    EXPECT_EQ(static_cast<size_t>(std::count(run.out.begin(), run.out.end(), '\n')), row.jobs) << run.out;
    winstub::clearFailures();
  }
}

// A tiled plot's empty pages are told as notes and lose nothing: every page
// that cuts is delivered and the plot is done.
TEST_F(PlotCommand, EmptyPagesAreToldAndThePlotIsDone) {
  settings("[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n[Base]\r\nTile=1\r\nPaperSizeX_mm=100000\r\n"
           "PaperSizeY_mm=100000\r\n");
  // Nine tiles, art on two corners only.
  const std::string corners = write("corners.svg",
                                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300mm\" height=\"300mm\" "
                                    "viewBox=\"0 0 300 300\"><rect x=\"1\" y=\"1\" width=\"20\" height=\"20\" "
                                    "fill=\"none\" stroke=\"black\"/><rect x=\"270\" y=\"270\" width=\"20\" "
                                    "height=\"20\" fill=\"none\" stroke=\"black\"/></svg>\n");
  const Outcome run = orvanta({"plot", corners, "--yes"});
  EXPECT_EQ(winstub::spooledJobs().size(), 2u);
  // An empty page loses nothing of the plot: a note, and every job that cuts went out.
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string empty = "This page holds nothing to cut. It was not sent to the plotter.";
  std::string told;
  for (int page = 0; page < 7; ++page) told += "orvanta: TarvixILCS2: note: " + empty + "\n";
  EXPECT_EQ(run.err, told);
}

// What a new user gets wrong, and the message that names the cause and the fix.
TEST_F(PlotCommand, EachMistakeIsToldWithItsCauseAndFix) {
  const std::string png = write("art.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  const std::string big = write("big.svg",
                                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200mm\" height=\"200mm\" "
                                "viewBox=\"0 0 200 200\"><rect x=\"10\" y=\"10\" width=\"144\" height=\"148\" "
                                "fill=\"none\" stroke=\"black\"/></svg>\n");
  const std::string ini = home_.windowsDir() + "/TarvixILCS2.ini";
  const std::string huge = write("huge.svg",
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2600mm\" height=\"200mm\" "
                                 "viewBox=\"0 0 2600 200\"><rect x=\"10\" y=\"10\" width=\"2400\" height=\"200\" "
                                 "fill=\"none\" stroke=\"black\"/></svg>\n");
  const std::string layers = write(
      "layers.svg",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
      "width=\"100mm\" height=\"100mm\" viewBox=\"0 0 100 100\">"
      "<g inkscape:groupmode=\"layer\" inkscape:label=\"Cut\"><rect x=\"5\" y=\"5\" width=\"9\" height=\"9\" "
      "fill=\"none\" stroke=\"black\"/><flowRoot><flowRegion><rect x=\"20\" y=\"20\" width=\"9\" height=\"9\"/>"
      "</flowRegion><flowPara>flowed</flowPara></flowRoot></g>"
      "<g inkscape:groupmode=\"layer\" inkscape:label=\"Print\"><text x=\"1\" y=\"9\">printed</text></g>"
      "<g inkscape:groupmode=\"layer\" inkscape:label=\"Old\" style=\"display:none\"><circle r=\"3\" "
      "stroke=\"black\"/></g></svg>\n");
  const std::string rounded = write("rounded.svg",
                                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100mm\" height=\"100mm\" "
                                    "viewBox=\"0 0 100 100\"><rect id=\"frame\" x=\"10\" y=\"10\" width=\"80\" "
                                    "height=\"80\" rx=\"4\" fill=\"none\" stroke=\"black\"/></svg>\n");
  struct Row {
    const char* name;
    std::vector<std::string> args;
    const char* settings;  // below the settings file's header; null for none
    ExitStatus status;
    std::string err;       // stderr, whole
  };
  const Row rows[] = {
      {"a PNG for a document", {"plot", png, "--yes"}, nullptr, ExitStatus::NothingDone,
       "orvanta: " + png + ": a PNG image, not an SVG document\n"},
      {"art larger than the valid area",
       {"plot", big, "--yes"},
       "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n[Base]\r\nPaperSizeX_mm=100000\r\nPaperSizeY_mm=100000\r\n",
       ExitStatus::Done,
       "orvanta: note: the plot of 144.1 x 148.1 mm exceeds the valid area of 100.0 x 100.0 mm and is cut only where "
       "it lies inside: turn tiling on (Tile=1 in [Base] of the settings file) or scale it to fit (Scale=67 or "
       "less)\n"},
      {"a valid area too large for the plug-in is its default",
       {"plot", huge, "--yes"},
       "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n[Base]\r\nPaperSizeX_mm=20000000\r\nScale=50\r\n",
       ExitStatus::Done,
       "orvanta: TarvixILCS2: note: The settings file C:\\WINDOWS\\TarvixILCS2.ini (" + ini + "): [Base] PaperSizeX_mm=20000000 is "
       "outside 20000 to 10000000: 1000000 is used.\n"
       "orvanta: note: the plot of 1200.0 x 100.1 mm exceeds the valid area of 1000.0 x 600.0 mm and is cut only "
       "where it lies inside: turn tiling on (Tile=1 in [Base] of the settings file) or scale it to fit (Scale=41 or "
       "less)\n"},
      // The note reads the settings as the plug-in does: a value out of range is its default's.
      {"a valid area out of range is the plug-in's default", {"plot", big, "--yes"},
       "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n[Base]\r\nPaperSizeY_mm=0\r\n", ExitStatus::Done,
       "orvanta: TarvixILCS2: note: The settings file C:\\WINDOWS\\TarvixILCS2.ini (" + ini + "): [Base] PaperSizeY_mm=0 is outside "
       "20000 to 1514000: 600000 is used.\n"},
      {"art pushed beyond the valid area by the offset", {"plot", big, "--yes"},
       "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n[Option]\r\nOffset=1\r\nOffsetY_mm=500000\r\n",
       ExitStatus::Done,
       "orvanta: note: the plot of 144.1 x 148.1 mm lands from 0.0 to 144.1 mm across and 500.0 to 648.1 mm up, "
       "beyond the valid area of 1000.0 x 600.0 mm from the plotter's origin, and is cut only where it lies inside: "
       "check the offset (Offset, OffsetX_mm and OffsetY_mm in [Option] of the settings file) and the document "
       "origin (UseDocumentOrg)\n"},
      {"text on a layer left out, flowed text, a hidden layer",
       {"plot", layers, "--yes"},
       "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n[Output]\r\nSelectMethod=1\r\n[Attach_Print]\r\nbColor=0\r\n"
       "bOut=0\r\n",
       ExitStatus::Done,
       "orvanta: note: 1 text is not cut: convert text to paths (outlines) in the drawing program to cut it\n"
       "orvanta: note: 1 hidden layer is not cut (\"Old\"): show it in the drawing program, or set "
       "NotDisableLayer=1 in [Option] of the settings file\n"},
      {"a rounded rectangle as the reference",
       {"marks", rounded, "--select", "frame", "--out", home_.path() + "/marked.svg", "--script",
        write("none.txt", "")},
       nullptr, ExitStatus::NothingDone,
       "orvanta: no registration marks were created: The reference rectangle has not been selected.\n"
       "orvanta: the reference must be one selected path of four corners with level and upright sides: \"frame\" "
       "has 8 anchor points (a rectangle with rounded corners has eight: draw it with square corners)\n"},
      {"a Driver= that names no queue", {"plot", big, "--yes"}, "[Base]\r\nScale=50\r\n", ExitStatus::NothingDone,
       "orvanta: the settings name the plotter queue \"None\" (Driver= in [Plotter] of "
       "C:\\WINDOWS\\TarvixILCS2.ini (" + ini + ")), which this machine does not have; its plotter queues: \"MIROLANT Cutting "
       "Plotter\" (orvanta queues lists every queue)\n"
       "orvanta: nothing was plotted: The specified Mirolant Plotter Driver could not be found.\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove(home_.windowsDir() + "/TarvixILCS2.ini");
    if (row.settings != nullptr) settings(row.settings);
    const Outcome run = orvanta(row.args);
    EXPECT_EQ(run.status, hostapp::toInt(row.status)) << run.err;
    EXPECT_EQ(run.err, row.err);
  }
  // Off a terminal, a plot nobody confirms says how to confirm it.
  if (isatty(STDIN_FILENO)) GTEST_SKIP() << "the terminal would be asked";
  std::filesystem::remove(home_.windowsDir() + "/TarvixILCS2.ini");
  const Outcome unconfirmed = orvanta({"plot", big});
  EXPECT_EQ(unconfirmed.status, hostapp::toInt(ExitStatus::Usage));
  EXPECT_EQ(unconfirmed.err,
            "orvanta: nothing was plotted: the plot asks \"Output to Plotter(spool:)\" and no one is at a terminal to "
            "answer: add --yes or --script\n");
  EXPECT_TRUE(winstub::spooledJobs().empty());
}

// Illustrator writes a layer's name into its id with _xHH_ escapes; the user
// finds the name as typed in the notes and in the settings file's sections.
TEST_F(PlotCommand, IllustratorLayersAreTitledAsTheUserNamedThem) {
  const std::string file = write(
      "illustrator.svg",
      "<?xml version=\"1.0\"?>\n<!-- Generator: Adobe Illustrator 27.0.0, SVG Export Plug-In -->\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200pt\" height=\"200pt\" viewBox=\"0 0 200 200\">"
      "<g id=\"Cut_x5F_Lines\"><rect x=\"10\" y=\"10\" width=\"50\" height=\"50\" fill=\"none\" "
      "stroke=\"#000\"/></g>"
      "<g id=\"Print_x20_Art\" style=\"display:none\"><path d=\"M0 0 H9\" stroke=\"#000\"/></g>"
      "<g id=\"Layer_x5F_3\" data-name=\"Spare (typed)\" style=\"display:none\"><path d=\"M0 0 H9\"/></g></svg>\n");
  settings("[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\n");
  const Outcome run = orvanta({"plot", file, "--yes"});
  EXPECT_EQ(run.status, hostapp::toInt(ExitStatus::Done)) << run.err;
  EXPECT_NE(run.err.find("orvanta: note: 2 hidden layers are not cut (\"Spare (typed)\", \"Print Art\")"),
            std::string::npos)
      << run.err;
  std::ifstream in(home_.windowsDir() + "/TarvixILCS2.ini", std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Hidden layers have no section of their own.
  EXPECT_NE(saved.find("[Attach_Cut_Lines]\r\n"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("_x"), std::string::npos) << saved;
}

constexpr const char* kMixedQueues =
    "[Cutter]\nDescription=MIROLANT Cutter\nDriver=MIROLANT ZRV318\nPort=spool:\n"
    "[Net Cutter]\nDescription=MIROLANT Net\nDriver=MIROLANT ZRV318\nPort=socket://192.168.1.50:9100\n"
    "Attributes=0x410\n"
    "[Office Laser]\nDescription=Office Laser\nDriver=Generic Laser\nPort=Z:\\dev\\usb\\lp9\n"
    "[Odd]\nDriver=Odd\nPort=LPT1:\n"
    "[Local Offline]\nDescription=MIROLANT Local\nDriver=MIROLANT ZRV318\nPort=spool:/tmp\nAttributes=0x440\n";

TEST_F(PlotCommand, QueuesShowWhereEachGoesAndWhetherItIsOffline) {
  write("printers.ini", std::string(kMixedQueues) +
                            "[Undescribed]\nDescription=Vinyl\nDriver=MIROLANT ZRV318\nPort=spool:\n"
                            "[Offline Share]\nDescription=MIROLANT\nDriver=MIROLANT ZRV318\nPort=spool:\n"
                            "Attributes=0x400\n");
  const Outcome run = orvanta({"queues"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Cutter  port spool: (spool folder " + home_.path() +
                "/spool)  driver MIROLANT ZRV318  online  (plotter)\n"
                "Net Cutter  port socket://192.168.1.50:9100 (network socket 192.168.1.50:9100)  driver MIROLANT "
                "ZRV318  offline  (plotter, skipped while offline)\n"
                "Office Laser  port Z:\\dev\\usb\\lp9 (device file /dev/usb/lp9)  driver Generic Laser  online\n"
                "Odd  port LPT1: (nowhere: a port of no known form)  driver Odd  online\n"
                "Local Offline  port spool:/tmp (spool folder /tmp)  driver MIROLANT ZRV318  offline  (plotter)\n"
                "Undescribed  port spool: (spool folder " + home_.path() + "/spool)  driver MIROLANT ZRV318  online\n"
                "Offline Share  port spool: (spool folder " + home_.path() +
                "/spool)  driver MIROLANT ZRV318  offline  (plotter, skipped while offline)\n");
}

// A queue that `queues` lists but the plug-in does not take is named with
// the reason, not as one the machine lacks.
TEST_F(PlotCommand, AQueueThePlugInDoesNotTakeIsToldWhy) {
  write("printers.ini", std::string(kMixedQueues) +
                            "[Laser As Plotter]\nDescription=MIROLANT Laser\nDriver=Generic Laser\nPort=spool:\n");
  const struct {
    const char* queue;
    const char* why;
  } rows[] = {
      {"Net Cutter", "it is a network connection set to work offline (Attributes 0x400 in printers.ini)"},
      {"Laser As Plotter", "its driver \"Generic Laser\" is not a plotter's (a plotter queue's Driver begins with "
                           "\"MIROLANT\")"},
      {"Office Laser", "its Description in printers.ini does not hold \"MIROLANT\""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.queue);
    settings(std::string("[Plotter]\r\nDriver=") + row.queue + "\r\n");
    const Outcome run = orvanta({"plot", kStickers, "--yes"});
    EXPECT_EQ(run.status, hostapp::toInt(ExitStatus::NothingDone)) << run.err;
    EXPECT_NE(run.err.find(std::string("the settings name the plotter queue \"") + row.queue + "\""),
              std::string::npos) << run.err;
    EXPECT_NE(run.err.find(std::string("), which the cutting plug-in does not take: ") + row.why +
                           "; its plotter queues: \"Cutter\", \"Local Offline\""),
              std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace e2e
