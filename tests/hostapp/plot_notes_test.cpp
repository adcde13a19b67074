// What the command line tells before a plot: text, images and markers are
// not cut, art under a clip path or mask is cut whole, paths of neither
// stroke nor fill are cut unseen, and a --select without a path cuts
// everything. The counts come from documents read as SVG, so the
// reader's clip and mask flag is checked on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "hostapp/document/selection.h"
#include "hostapp/document/svg_read.h"
#include "hostapp/plot_notes.h"
#include "platform/win/machine.h"
#include "tests/hostapp/test_support.h"

namespace hostapp::test {
namespace {

// Wraps body in an SVG root whose defs hold clip path c, mask m, a plain path shape and marker
// arrow for the rows to refer to. Any reader warning fails the row, and a failed read yields an
// empty Document, so the counts fail rather than crash.
doc::Document read(const std::string& body) {
  const std::string text =
      "<svg xmlns='http://www.w3.org/2000/svg' xmlns:inkscape='http://www.inkscape.org/namespaces/inkscape' "
      "xmlns:orvanta='https://orvanta.example/ns' "
      "width='200' height='200'><defs><clipPath id='c'><rect width='5' height='5'/></clipPath>"
      "<mask id='m'><rect width='5' height='5' fill='white'/></mask><path id='shape' d='M0 0 H9'/>"
      "<marker id='arrow'><path d='M0 0 L5 2 L0 4 Z'/></marker></defs>" +
      body + "</svg>";
  doc::ReadResult r = doc::readSvgText(text);
  EXPECT_TRUE(r.ok()) << r.error;
  for (const std::string& w : r.warnings) ADD_FAILURE() << w;
  return r.ok() ? *r.document : doc::Document{};
}

// Each row reads one document and compares the four counts from leftOut, made with the default
// plot choice.
TEST(PlotNotes, CountsTextImagesAndClippedPathsOfTheVisibleLayers) {
  // In the clipped-group row, the group's clip covers both the path and the circle, and the
  // circle's own clip-path none does not undo it: 2. In the viewport row, only the first circle
  // counts: it reaches x 5 to 35 in a 20-wide viewport, the rect stays inside, and overflow
  // visible exempts the second circle. Of the markers row's elements, three count; the polyline
  // turns the inherited marker off, and the rect adds nothing because markers do not apply to
  // rects.
  const struct {
    const char* name;
    const char* body;
    std::size_t texts, images, clipped, marked;
  } rows[] = {
      {"text and an image", "<text x='1' y='9'>a</text><text x='1' y='19'>b</text><image width='9' height='9'/>", 2,
       1, 0, 0},
      {"clip-path attribute", "<path d='M0 0 H9' clip-path='url(#c)'/><path d='M0 5 H9'/>", 0, 0, 1, 0},
      {"mask in the style", "<rect width='9' height='9' style='mask:url(#m)'/>", 0, 0, 1, 0},
      {"a clipped group clips what it holds, whatever the children say",
       "<g clip-path='url(#c)'><path d='M0 0 H9'/><g><circle r='3' clip-path='none'/></g></g>", 0, 0, 2, 0},
      {"clip-path none", "<path d='M0 0 H9' clip-path='none'/>", 0, 0, 0, 0},
      {"clip-path none with a comment", "<path d='M0 0 H9' style='clip-path:none /* c */'/>", 0, 0, 0, 0},
      {"a clipped copy", "<use href='#shape' clip-path='url(#c)'/><use href='#shape'/>", 0, 0, 1, 0},
      {"a compound path counts once", "<path d='M0 0 H9 M0 5 H9' mask='url(#m)'/>", 0, 0, 1, 0},
      {"a nested viewport hides what reaches outside it, unless its overflow is visible",
       "<svg width='20' height='20'><circle cx='20' cy='10' r='15'/><rect width='9' height='9'/></svg>"
       "<svg width='20' height='20' overflow='visible'><circle cx='20' cy='10' r='15'/></svg>", 0, 0, 1, 0},
      {"markers on paths, lines and polylines, set or inherited",
       "<path d='M0 0 H9' marker-end='url(#arrow)'/><g style='marker-start:url(#arrow)'><line x2='9'/>"
       "<polyline points='0 0 9 9' marker-start='none'/><rect width='9' height='9'/></g>"
       "<path d='M0 0 H9' marker-mid='url(#shape)'/><use href='#shape' marker-end='url(#arrow)'/>", 0, 0, 0, 3},
      {"a hidden layer is not cut",
       "<g inkscape:groupmode='layer' inkscape:label='Shown'>"
       "<text x='1' y='9'>shown</text></g>"
       "<g inkscape:groupmode='layer' inkscape:label='Hidden' style='display:none'><text x='1' y='9'>x</text>"
       "<path d='M0 0 H9' clip-path='url(#c)'/></g>",
       1, 0, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // In the hidden-layer row only the shown layer's text counts; the hidden layer's text and
    // clipped path add nothing.
    const LeftOut out = leftOut(read(row.body));
    EXPECT_EQ(out.texts, row.texts);
    EXPECT_EQ(out.images, row.images);
    EXPECT_EQ(out.clipped, row.clipped);
    EXPECT_EQ(out.marked, row.marked);
  }
}

// An outline icon set begins every icon with a frame of neither stroke nor
// fill: not drawn, yet cut like any path. The model knows it whichever way
// the file says it.
TEST(PlotNotes, CountsThePathsWithNeitherStrokeNorFill) {
  // Row counts: in the outline icon only the frame counts. The style row gets 3: the rect with
  // both none, the class path whose fill comes from the style sheet, and the transparent fill. The
  // inherited row gets 2: the compound path once plus the copy of shape, both under the group's
  // fill none, while the path stroked red is painted.
  const struct {
    const char* name;
    const char* body;
    std::size_t unpainted;
  } rows[] = {
      {"an outline icon",
       "<path stroke='none' d='M0 0h24v24H0z' fill='none'/><path d='M4 4h16' stroke='#000' fill='none'/>"
       "<circle cx='12' cy='12' r='3' fill='none' stroke='currentColor'/>",
       1},
      {"every path has a stroke or a fill", "<path d='M0 0 H9' fill='none' stroke='#000'/><rect width='9' height='9'/>",
       0},
      {"style attribute, sheet and transparent",
       "<style>.open{fill:none}</style><rect width='9' height='9' style='fill:none;stroke:none'/>"
       "<path class='open' d='M0 0 H9'/><path d='M0 0 H9' fill='transparent'/>",
       3},
      {"inherited, a compound path once, a copy",
       "<g fill='none'><path d='M0 0 H9 M0 5 H9'/><path d='M0 0 H9' stroke='red'/><use href='#shape'/></g>", 2},
      {"currentColor of a transparent color", "<path d='M0 0 H9' fill='currentColor' color='transparent'/>", 1},
      {"a guide is not cut", "<path orvanta:guide='1' d='M0 0 H9' fill='none'/>", 0},
      {"a hidden layer is not cut",
       "<g inkscape:groupmode='layer' inkscape:label='Frames' style='display:none'><path d='M0 0 H9' fill='none'/>"
       "</g>",
       0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A guide and a hidden layer's frame are passed over, so those rows expect 0.
    EXPECT_EQ(leftOut(read(row.body)).unpainted, row.unpainted);
  }
}

// With a path selected, only the selection is cut, so only it is counted.
TEST(PlotNotes, ASelectedPathNarrowsTheCountToTheSelection) {
  doc::Document d = read(
      "<g inkscape:groupmode='layer' inkscape:label='Cut'><text id='t1' x='1' y='9'>a</text>"
      "<g id='g'><text x='1' y='19'>b</text><path d='M0 0 H9'/></g>"
      "<path id='p' d='M0 0 H9' clip-path='url(#c)'/><text id='t2' x='1' y='29'>c</text></g>");
  // No selection: the layer's three texts (t1, the group's b and t2) all count.
  EXPECT_FALSE(anyPathSelected(d));
  EXPECT_EQ(leftOut(d).texts, 3u);
  // The ASSERT needs an empty result from selectById before the counts are read.
  ASSERT_TRUE(doc::selectById(d, {"g"}).empty());
  EXPECT_TRUE(anyPathSelected(d));
  LeftOut out = leftOut(d);
  // The group holds a path, so only the selection counts: its one text, and not the clipped path p
  // outside it.
  EXPECT_EQ(out.texts, 1u);
  EXPECT_EQ(out.clipped, 0u);
  ASSERT_TRUE(doc::selectById(d, {"t1", "t2"}).empty());
  EXPECT_FALSE(anyPathSelected(d)) << "text alone selects no path: every path is cut";
  // Selecting only texts falls back to the whole document: 3 texts and the one clipped path again.
  EXPECT_EQ(leftOut(d).texts, 3u);
  EXPECT_EQ(leftOut(d).clipped, 1u);
}

// Two icons, each framed by a path of neither stroke nor fill, and a third
// frame outside the group.
constexpr const char* kIcons =
    "<g inkscape:groupmode='layer' inkscape:label='Icons'>"
    "<g id='icons'><g><path d='M0 0h24v24H0z' stroke='none' fill='none'/><path d='M4 4h16' stroke='#000'/></g>"
    "<g><path d='M0 0h24v24H0z' stroke='none' fill='none'/><path d='M4 4h16' stroke='#000'/></g></g>"
    "<path d='M0 0h24v24H0z' stroke='none' fill='none'/></g>";

TEST(PlotNotes, OneNotePerKindWithItsCount) {
  const struct {
    const char* name;
    const char* body;
    // An empty string still means --select was given, only with no id.
    const char* select;  // ids for --select; null when not given
    const char* notes;
  } rows[] = {
      {"nothing to say", "<path d='M0 0 H9'/>", nullptr, ""},
      {"one of each",
       "<text x='1' y='9'>a</text><image width='9' height='9'/><path d='M0 0 H9' clip-path='url(#c)'/>", nullptr,
       "orvanta: note: 1 text is not cut: convert text to paths (outlines) in the drawing program to cut it\n"
       "orvanta: note: 1 image is not cut: only paths are cut\n"
       "orvanta: note: 1 path is drawn through a clip path, a mask or the edge of a nested viewport and cut whole, "
       "hidden parts included: release the clip or mask, or trim the paths, in the drawing program\n"},
      {"markers", "<path d='M0 0 H9' marker-end='url(#arrow)'/><path d='M0 5 H9' style='marker:url(#arrow)'/>",
       nullptr,
       "orvanta: note: the markers (arrowheads and the like) of 2 paths are not cut, only the paths: convert the "
       "markers to paths in the drawing program to cut them\n"},
      {"many", "<text x='1' y='9'>a</text><text x='1' y='19'>b</text><image width='9' height='9'/>"
               "<image width='9' height='9'/>",
       nullptr,
       "orvanta: note: 2 texts are not cut: convert text to paths (outlines) in the drawing program to cut it\n"
       "orvanta: note: 2 images are not cut: only paths are cut\n"},
      {"a path with neither stroke nor fill", "<path d='M0 0h24v24H0z' stroke='none' fill='none'/>", nullptr,
       "orvanta: note: 1 path has neither stroke nor fill: it does not show in the drawing but is cut; delete it in "
       "the drawing program if it is not to be cut\n"},
      {"the icons selected", kIcons, "icons",
       "orvanta: note: 2 paths have neither stroke nor fill: they do not show in the drawing but are cut; delete "
       "them in the drawing program if they are not to be cut\n"},
      {"--select of a path says nothing more", "<path id='p' d='M0 0 H9'/>", "p", ""},
      {"--select of a text", "<text id='t' x='1' y='9'>a</text><path d='M0 0 H9'/>", "t",
       "orvanta: note: --select chose no path (it names only text, images or empty groups, or nothing), so every "
       "path is cut, as when nothing is selected\n"
       "orvanta: note: 1 text is not cut: convert text to paths (outlines) in the drawing program to cut it\n"},
      {"--select ''", "<path d='M0 0 H9'/>", "",
       "orvanta: note: --select chose no path (it names only text, images or empty groups, or nothing), so every "
       "path is cut, as when nothing is selected\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    doc::Document d = read(row.body);
    // A null or empty id selects nothing, so the document keeps no selection.
    if (row.select != nullptr && *row.select) {
      ASSERT_TRUE(doc::selectById(d, {row.select}).empty());
    }
    std::ostringstream err;
    // The second argument is whether --select was given at all, which is why the empty --select
    // row still gets its "chose no path" note. In the icons row, only the two frames inside the
    // selected group are counted; the third lies outside it.
    printPlotNotes(d, row.select != nullptr, {}, err);
    EXPECT_EQ(err.str(), row.notes);
  }
}

// Text is counted only on the layers the settings file has cut; a hidden
// layer's paths are passed over with a note saying how to cut them.
class PlotChoices : public HostTest {
 protected:
  // The plot's choice from a settings file holding `settings`; null for no file.
  PlotChoice choiceFrom(const char* settings) {
    // One fixed file name for every row: the old file is removed first, so a null row really has
    // no settings file.
    const std::string file = tempDir() + "/cut.ini";
    std::filesystem::remove(file);
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before it is read.
    if (settings != nullptr) std::ofstream(file) << settings;
    // readPlotChoice is given the file's Windows form of the path.
    return readPlotChoice(winstub::toWindowsPath(file));
  }
};

TEST_F(PlotChoices, TheSettingsChooseTheLayersCountedAndHiddenOnesAreNamed) {
  // The first layer is the marks layer; its text is never counted, whatever the settings say.
  // Shown texts counted otherwise: Cut 1 and Print 2. The hidden layers Old and Notes hold one
  // text each.
  const doc::Document d = read(
      "<g inkscape:groupmode='layer' inkscape:label='~Mirolant Registration Marks 2'><text x='1' y='9'>m</text>"
      "<path d='M0 0 H9'/></g>"
      "<g inkscape:groupmode='layer' inkscape:label='Cut'><text x='1' y='9'>a</text><path id='p' d='M0 0 H9'/></g>"
      "<g inkscape:groupmode='layer' inkscape:label='Print'><text x='1' y='9'>b</text><text x='1' y='9'>c</text>"
      "<path d='M0 0 H9'/></g>"
      "<g inkscape:groupmode='layer' inkscape:label='Old' style='display:none'><text x='1' y='9'>d</text>"
      "<g><path d='M0 0 H9'/></g></g>"
      "<g inkscape:groupmode='layer' inkscape:label='Notes' style='display:none'><text x='1' y='9'>e</text></g>");
  // Three texts: Cut's one and Print's two.
  const std::string text = "orvanta: note: 3 texts are not cut: convert text to paths (outlines) in the drawing "
                           "program to cut it\n";
  // Only Old is named: Notes is hidden too but holds only text, so it hides no path.
  const std::string hiddenOld = "orvanta: note: 1 hidden layer is not cut (\"Old\"): show it in the drawing program, "
                                "or set NotDisableLayer=1 in [Option] of the settings file\n";
  const struct {
    const char* name;
    const char* settings;  // the settings file; null for none
    std::size_t texts;
    std::string notes;
  } rows[] = {
      {"no settings file", nullptr, 3, text + hiddenOld},
      {"a layer left out", "[Output]\nSelectMethod=1\n[attach_PRINT]\nbColor=0\nbOut=0\n", 1,
       "orvanta: note: 1 text is not cut: convert text to paths (outlines) in the drawing program to cut it\n" +
           hiddenOld},
      {"left out only while layers are chosen", "[Output]\nSelectMethod=2\n[Attach_Print]\nbOut=0\n", 3,
       text + hiddenOld},
      {"a colour's section is no layer's", "[Output]\nSelectMethod=1\n[Attach_Print]\nbColor=1\nbOut=0\n", 3,
       text + hiddenOld},
      {"a hidden layer left out says nothing", "[Output]\nSelectMethod=1\n[Attach_Old]\nbOut=0\n", 3, text},
      {"hidden layers cut too", "[Option]\nNotDisableLayer=1\n", 5,
       "orvanta: note: 5 texts are not cut: convert text to paths (outlines) in the drawing program to cut it\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const PlotChoice choice = choiceFrom(row.settings);
    EXPECT_EQ(leftOut(d, choice).texts, row.texts);
    std::ostringstream err;
    printPlotNotes(d, false, choice, err);
    EXPECT_EQ(err.str(), row.notes);
  }
  // A selected path narrows the cut to the selection, unless the settings cut everything.
  doc::Document selected = d;
  ASSERT_TRUE(doc::selectById(selected, {"p"}).empty());
  // The default PlotChoice takes only the selection once a path is selected; p is the only thing
  // selected, so no text counts.
  EXPECT_EQ(leftOut(selected, {}).texts, 0u);
  std::ostringstream err;
  printPlotNotes(selected, true, {}, err);
  EXPECT_EQ(err.str(), "") << "nothing else is cut: no hidden layer to speak of";
  PlotChoice everything;
  // With selectedOnly false the selection is ignored and the three texts come back.
  everything.selectedOnly = false;
  EXPECT_EQ(leftOut(selected, everything).texts, 3u);
}

// Frames of neither stroke nor fill are counted on the layers the settings
// cut; cutting by stroke colour passes over every unstroked path.
TEST_F(PlotChoices, PathsWithNeitherStrokeNorFillAreCountedWhereThePlotCutsThem) {
  // Unpainted frames: one on Cut (the red-stroked path does not count), two on Icons and one on
  // the hidden Old layer.
  const doc::Document d = read(
      "<g inkscape:groupmode='layer' inkscape:label='Cut'><path d='M0 0 H9' fill='none'/>"
      "<path d='M0 5 H9' fill='none' stroke='red'/></g>"
      "<g inkscape:groupmode='layer' inkscape:label='Icons'><path d='M0 0 H9' fill='none'/>"
      "<path d='M0 0 H9' fill='none'/></g>"
      "<g inkscape:groupmode='layer' inkscape:label='Old' style='display:none'><path d='M0 0 H9' fill='none'/></g>");
  const struct {
    const char* name;
    const char* settings;  // the settings file; null for none
    std::size_t unpainted;
  } rows[] = {
      {"no settings file", nullptr, 3},
      {"a layer left out", "[Output]\nSelectMethod=1\n[Attach_Icons]\nbColor=0\nbOut=0\n", 1},
      {"hidden layers cut too", "[Option]\nNotDisableLayer=1\n", 4},
      {"by stroke colour", "[Output]\nSelectMethod=2\n", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const PlotChoice choice = choiceFrom(row.settings);
    EXPECT_EQ(leftOut(d, choice).unpainted, row.unpainted);
    std::ostringstream err;
    printPlotNotes(d, false, choice, err);
    // The note appears exactly when the count is above zero; its text is not compared here.
    EXPECT_EQ(err.str().find("neither stroke nor fill") != std::string::npos, row.unpainted > 0) << err.str();
  }
}

// The plug-in takes only the selection once any path is selected, wherever
// it lies: a selection of nothing it cuts means nothing is cut, and the note
// says so rather than promising every path.
TEST(PlotNotes, ASelectionOfPathsThePlotPassesOverCutsNothing) {
  const std::string nothing =
      "orvanta: note: only the selected paths are cut (SelectedItem=1 in [Option] of the settings file), and every "
      "one selected is a guide or lies on a layer the plot passes over (hidden, left out or the marks layer): "
      "nothing will be cut\n";
  const struct {
    const char* name;
    std::vector<std::string> select;
    std::string notes;
  } rows[] = {
      {"a guide on a hidden layer", {"guide"}, nothing},
      {"a path on a hidden layer", {"hiddenPath"}, nothing},
      {"a guide on a shown layer", {"shownGuide"}, nothing},
      {"with a path that is cut", {"guide", "p"}, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Cut holds the cut path p and a guide; the hidden Guides layer holds a guide and a plain
    // path. Every row selects a path, so the plot takes only the selection.
    doc::Document d = read(
        "<g inkscape:groupmode='layer' inkscape:label='Cut'><path id='p' d='M0 0 H9'/>"
        "<path id='shownGuide' orvanta:guide='1' d='M0 3 H9'/></g>"
        "<g inkscape:groupmode='layer' inkscape:label='Guides' style='display:none'>"
        "<path id='guide' orvanta:guide='1' d='M0 0 V9'/><path id='hiddenPath' d='M0 0 V5'/></g>");
    ASSERT_TRUE(doc::selectById(d, row.select).empty());
    EXPECT_TRUE(anyPathSelected(d));
    std::ostringstream err;
    printPlotNotes(d, true, {}, err);
    // Only the row that also selects p gets no note: p is on a shown layer and is no guide.
    EXPECT_EQ(err.str(), row.notes);
  }
}

}  // namespace
}  // namespace hostapp::test
