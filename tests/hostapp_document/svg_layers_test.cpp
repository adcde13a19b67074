// Layers from the three kinds of file (Inkscape layers, other editors'
// top-level groups, loose shapes), their titles, hidden and locked flags,
// the current layer; and the non-path art: groups, text, images, <use>.
#include <gtest/gtest.h>

#include "doc_test_support.h"
#include "hostapp/document/geometry.h"
#include "hostapp/document/selection.h"

namespace {

using doc::Art;
using doc::ArtKind;

// Collects the layer titles in the order of d.layers, which the expected lists below give with the
// top layer first, the reverse of file order.
std::vector<std::string> titles(const doc::Document& d) {
  std::vector<std::string> t;
  for (const doc::Layer& l : d.layers) t.push_back(l.title);
  return t;
}

// Collects the ids of one level of art, without descending into children, so nested ids must be
// checked on the child list itself.
std::vector<std::string> ids(const std::list<Art>& art) {
  std::vector<std::string> v;
  for (const Art& a : art) v.push_back(a.id);
  return v;
}

// Each row is a whole file body; a row's expected title list reads top first, so the layer last in
// the file comes first, as "Cut" before "Print" shows.
TEST(Layers, ComeFromInkscapeLayersOtherEditorsGroupsOrLooseShapes) {
  // Rows name both the titles and the top layer's art, so one table covers the three sources of
  // layers: Inkscape layer groups, other editors' top-level groups, and loose shapes gathered into
  // a numbered layer.
  static const struct {
    const char* name;
    const char* body;
    std::vector<std::string> titles;  // host order: top first
    std::vector<std::string> topArt;  // ids in the top layer, bottom first
    bool illustrator = false;         // the file names Illustrator as its generator
  } kRows[] = {
      {"Inkscape layers, top last in the file",
       R"(<g inkscape:groupmode="layer" inkscape:label="Print" id="layer1"><path id="p" d="M0 0 L1 1"/></g>)"
       R"(<g inkscape:groupmode="layer" inkscape:label="Cut" id="layer2"><path id="c1" d="M0 0 L1 1"/>)"
       R"(<path id="c2" d="M0 0 L1 1"/></g>)",
       {"Cut", "Print"}, {"c1", "c2"}},
      {"Inkscape files: plain groups stay art, loose art makes its own layer",
       R"(<path id="before" d="M0 0 L1 1"/><g id="loosegroup"><path d="M0 0 L1 1"/></g>)"
       R"(<g inkscape:groupmode="layer" inkscape:label="A"><path d="M0 0 L1 1"/></g>)"
       R"(<path id="after" d="M0 0 L1 1"/>)",
       {"Layer 3", "A", "Layer 1"}, {"after"}},
      {"other editors: top-level groups, titled by data-name, else id, else by number",
       R"(<g data-name="Print Layer" id="x"><path d="M0 0 L1 1"/></g><g id="Cut_Layer"><path id="cut" d="M0 0 L1 1"/></g>)"
       R"(<g><path id="last" d="M0 0 L1 1"/></g>)",
       {"Layer 3", "Cut_Layer", "Print Layer"}, {"last"}},
      {"Illustrator's escapes in an id are decoded; data-name holds the name as typed",
       R"(<g id="Print_x20_Art"><path d="M0 0 L1 1"/></g><g id="Cut_x5F_Lines"><path d="M0 0 L1 1"/></g>)"
       R"(<g id="Layer_x5F_3" data-name="Typed_x5F_Name"><path d="M0 0 L1 1"/></g>)"
       R"(<g id="Caf_x00E9__x26_Co_x5F__x5F_"><path d="M0 0 L1 1"/></g>)"
       R"(<g id="Not_x1F_Printable_xZZ__x5F"><path id="last" d="M0 0 L1 1"/></g>)",
       {"Not_x1F_Printable_xZZ__x5F", "Caf\xC3\xA9&Co__", "Typed_x5F_Name", "Cut_Lines", "Print Art"}, {"last"},
       true},
      {"another editor's ids are titles as written",
       R"(<g id="Print_x20_Art"><path d="M0 0 L1 1"/></g><g id="Cut_x5F_Lines"><path id="last" d="M0 0 L1 1"/></g>)",
       {"Cut_x5F_Lines", "Print_x20_Art"}, {"last"}},
      {"loose shapes only", R"(<path id="a" d="M0 0 L1 1"/><rect id="b" width="1" height="1"/>)", {"Layer 1"},
       {"a", "b"}},
      {"nothing at all still has a layer", "", {"Layer 1"}, {}},
      {"defs and metadata make no layer",
       R"(<defs><path id="d" d="M0 0 L1 1"/></defs><metadata/><sodipodi:namedview/><title>t</title>)", {"Layer 1"},
       {}},
  };
  // SCOPED_TRACE tags any failure with the row's name, since every row runs through the same
  // assertions.
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    // The generator comment goes ahead of the svg root, the only thing that separates the
    // Illustrator row from the plain-id row after it, where the same escaped ids stay as written.
    const std::string generator = row.illustrator ? "<!-- Generator: Adobe Illustrator 27.0.0 -->\n" : "";
    const doc::ReadResult r = doctest::readOk(generator + doctest::svgPt(row.body));
    // Only rows without the Illustrator comment must read without warnings; the Illustrator row's
    // warnings are not checked.
    if (!row.illustrator) EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
    // In the mixed Inkscape row, loose art before the layer makes "Layer 1", A fills the second
    // place, and the loose path after it makes "Layer 3", so numbers follow position among all
    // layers, not a count of generated ones.
    EXPECT_EQ(titles(*r.document), row.titles);
    // topArt is the top layer's art, bottom first, which is why the loose-shapes row expects "a"
    // then "b" in file order.
    EXPECT_EQ(ids(doctest::topArt(r)), row.topArt);
  }
}

// An Inkscape layer nested inside another does not add a layer: the document keeps one layer, and
// the inner one turns into a group that keeps its id and its path.
TEST(Layers, SublayersBecomeGroupsInsideTheirLayer) {
  const doc::ReadResult r = doctest::readOk(doctest::svgPt(
      R"(<g inkscape:groupmode="layer" inkscape:label="Outer">)"
      R"(<g inkscape:groupmode="layer" inkscape:label="Inner" id="inner"><path id="p" d="M0 0 L1 1"/></g></g>)"));
  ASSERT_EQ(r.document->layers.size(), 1u);
  const Art& inner = doctest::topArt(r).front();
  EXPECT_EQ(inner.kind, ArtKind::Group);
  EXPECT_EQ(inner.id, "inner");
  EXPECT_EQ(ids(inner.children), std::vector<std::string>{"p"});
}

// Hidden and locked flags come from three attributes: display:none and visibility="hidden" both
// clear visible, while sodipodi:insensitive sets locked; in every case the layer keeps its single
// path.
TEST(Layers, HiddenAndLockedLayersKeepTheirArt) {
  const doc::ReadResult r = doctest::readOk(doctest::svgPt(
      R"(<g inkscape:groupmode="layer" inkscape:label="Hidden" style="display:none"><path d="M0 0 L1 1"/></g>)"
      R"(<g inkscape:groupmode="layer" inkscape:label="Invisible" visibility="hidden"><path d="M0 0 L1 1"/></g>)"
      R"(<g inkscape:groupmode="layer" inkscape:label="Locked" sodipodi:insensitive="true"><path d="M0 0 L1 1"/></g>)"
      R"(<g inkscape:groupmode="layer" inkscape:label="Plain"><path d="M0 0 L1 1"/></g>)"));
  // Expected values in host order, so Plain, last in the file, is index 0 and Hidden, first in the
  // file, is index 3.
  static const struct {
    const char* title;
    bool visible, locked;
  } kWant[] = {{"Plain", true, false}, {"Locked", true, true}, {"Invisible", false, false}, {"Hidden", false, false}};
  ASSERT_EQ(r.document->layers.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(kWant[i].title);
    // layer(i) is expected to index the same top-first order as the layers list used elsewhere.
    const doc::Layer& l = r.document->layer(i);
    EXPECT_EQ(l.title, kWant[i].title);
    EXPECT_EQ(l.visible, kWant[i].visible);
    EXPECT_EQ(l.locked, kWant[i].locked);
    EXPECT_EQ(l.art.size(), 1u);
  }
}

// The layer's own visible flag ends up true when some descendant turns visibility back on, and
// only the art that shows is then kept.
TEST(Layers, AnInvisibleLayerShowsTheChildrenThatShowThemselves) {
  // visibility passes down and a child may turn it back on; display:none
  // hides a whole subtree. A layer nothing in which shows stays a hidden
  // layer with its art, as the host keeps hidden layers.
  static const struct {
    const char* name;
    const char* layer;  // attributes of the layer
    const char* body;
    bool visible;
    // Direct children plus one level into groups; the loop below flattens a single group level and
    // no deeper.
    std::vector<std::string> ids;  // leaves kept, in order
  } kRows[] = {
      {"visibility: only the child that shows", R"(visibility="hidden")",
       R"(<path id="a" d="M0 0 L1 1"/><path id="b" d="M0 0 L1 1" style="visibility:visible"/>)", true, {"b"}},
      {"visibility: a grandchild that shows", R"(style="visibility:hidden")",
       R"(<g><path id="a" d="M0 0 L1 1"/><path id="b" d="M0 0 L1 1" visibility="visible"/></g>)", true, {"b"}},
      {"visibility: shown again by a group", R"(visibility="hidden")",
       R"(<g visibility="visible"><path id="a" d="M0 0 L1 1"/></g><path id="b" d="M0 0 L1 1"/>)", true, {"a"}},
      {"visibility: a child that shows inside a display:none group", R"(visibility="hidden")",
       R"(<g display="none"><path id="a" d="M0 0 L1 1" visibility="visible"/></g><path id="b" d="M0 0 L1 1"/>)",
       false, {"b"}},
      {"visibility: nothing shows", R"(visibility="hidden")",
       R"(<path id="a" d="M0 0 L1 1"/><path id="b" d="M0 0 L1 1" visibility="collapse"/>)", false, {"a"}},
      {"display: none hides the subtree whatever its children say", R"(style="display:none")",
       R"(<path id="a" d="M0 0 L1 1" visibility="visible"/><path id="b" d="M0 0 L1 1" display="inline"/>)", false,
       {"a", "b"}},
  };
  // In the first row, a inherits hidden and is dropped while b shows itself, so the layer comes
  // out visible holding only b.
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    const doc::ReadResult r = doctest::readOk(doctest::svgPt(
        std::string(R"(<g inkscape:groupmode="layer" inkscape:label="L" )") + row.layer + ">" + row.body + "</g>"));
    EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
    ASSERT_EQ(r.document->layers.size(), 1u);
    const doc::Layer& l = r.document->layers.front();
    // In the display:none-group row, a asks to be visible but its group is display:none, so
    // nothing shows, the layer stays hidden, and only b is left.
    EXPECT_EQ(l.visible, row.visible);
    std::vector<std::string> leaves;
    // Groups are looked into one level so that a surviving leaf inside a group, as in the
    // grandchild row, is compared by its own id.
    for (const Art& a : l.art)
      if (a.kind == ArtKind::Group)
        for (const Art& c : a.children) leaves.push_back(c.id);
      else
        leaves.push_back(a.id);
    EXPECT_EQ(leaves, row.ids);
  }
}

// The current layer is chosen by a root attribute naming a title, else by the id in Inkscape's
// named view, else the top layer; an unknown title falls back to the top and adds one warning.
TEST(Layers, CurrentLayerByTitleOrByInkscapesNamedView) {
  // Host order: C=0, B=1, A=2 (and a second B=3 where a row adds one at the bottom).
  const std::string layers = R"(<g inkscape:groupmode="layer" inkscape:label="A" id="la"/>)"
                             R"(<g inkscape:groupmode="layer" inkscape:label="B" id="lb"/>)"
                             R"(<g inkscape:groupmode="layer" inkscape:label="C" id="lc"/>)";
  // warnings is the exact count expected, so a row that should warn fails both when it stays
  // silent and when it warns twice.
  static const struct {
    const char* name;
    const char* root;
    const char* extra;
    int current;  // host order: C=0, B=1, A=2
    std::size_t warnings;
  } kRows[] = {
      {"top layer by default", "", "", 0, 0},
      {"project attribute", R"(orvanta:current-layer="A")", "", 2, 0},
      {"Inkscape's named view", "", R"(<sodipodi:namedview inkscape:current-layer="lb"/>)", 1, 0},
      {"project attribute wins", R"(orvanta:current-layer="A")", R"(<sodipodi:namedview inkscape:current-layer="lb"/>)",
       2, 0},
      {"unknown title warns", R"(orvanta:current-layer="Z")", "", 0, 1},
      {"of two layers with the title, the one the named view names",
       R"(orvanta:current-layer="B")", R"(<g inkscape:groupmode="layer" inkscape:label="B" id="lb2"/>)"
       R"(<sodipodi:namedview inkscape:current-layer="lb2"/>)", 3, 0},
      {"of two layers with the title, the top one by default", R"(orvanta:current-layer="B")",
       R"(<g inkscape:groupmode="layer" inkscape:label="B" id="lb2"/>)", 1, 0},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    // extra is placed ahead of the three layers, so an added layer "lb2" lies lowest in the file
    // and gets host index 3; the second argument sets attributes on the svg root.
    const doc::ReadResult r = doctest::readOk(doctest::svgPt(row.extra + layers, row.root));
    // With two layers titled "B", the named view's "lb2" picks index 3; without it, the upper one
    // at index 1 is picked.
    EXPECT_EQ(r.document->currentLayer, row.current);
    EXPECT_EQ(r.warnings.size(), row.warnings) << doctest::joinLines(r.warnings);
  }
}

// Text keeps its characters as one string and its first baseline point in page coordinates; on the
// 100 pt page, SVG y=30 becomes page y 70.
TEST(NonPathArt, TextKeepsItsContentsAndBaselineStart) {
  const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(
      R"(<text id="a" x="10 20" y="30" fill="red">Hello <tspan font-weight="bold">World</tspan>)"
      "\n   again</text>"
      R"(<text id="b"><tspan x="5" y="6">from the tspan</tspan></text>)"
      R"(<text id="c" xml:space="preserve" x="0" y="0">  two  spaces </text>)"
      R"(<flowRoot id="d"><flowRegion> <rect x="7" y="8" width="50" height="20"/></flowRegion>)"
      R"(<flowPara>flowed</flowPara></flowRoot>)"));
  EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
  const std::list<Art>& art = doctest::topArt(r);
  ASSERT_EQ(art.size(), 4u);
  const Art& a = doc::nth(art, 0);
  EXPECT_EQ(a.kind, ArtKind::Text);
  // Tspan text joins its parent's text, and the newline with its indent collapses to a single
  // space, giving "Hello World again".
  EXPECT_EQ(a.content().text, "Hello World again");
  // x="10 20" lists a position per character, and only the first, 10, is kept as the start.
  EXPECT_EQ(a.content().position, (doc::Point{10, 70}));
  EXPECT_EQ(a.style->fillPaint, doc::rgb(1, 0, 0));
  // With no x or y on the text itself, the first tspan's x=5, y=6 is used, which is page y 100 - 6
  // = 94.
  EXPECT_EQ(doc::nth(art, 1).content().position, (doc::Point{5, 94}));
  EXPECT_EQ(doc::nth(art, 1).content().text, "from the tspan");
  // xml:space="preserve" keeps the doubled and leading spaces that the first text's whitespace
  // rule would collapse.
  EXPECT_EQ(doc::nth(art, 2).content().text, "  two  spaces ");
  // Flowed text is text, starting at the corner of the shape it flows in.
  EXPECT_EQ(doc::nth(art, 3).kind, ArtKind::Text);
  EXPECT_EQ(doc::nth(art, 3).content().text, "flowed");
  // The flow region's rect corner (7, 8) gives page (7, 100 - 8 = 92).
  EXPECT_EQ(doc::nth(art, 3).content().position, (doc::Point{7, 92}));
}

// An image becomes placed art whose bounds already include its transform; an image with no width
// or height is dropped, with a warning that names its id.
TEST(NonPathArt, ImageBoundsTakeItsTransform) {
  const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(
      R"~(<image id="i" x="10" y="10" width="20" height="30" xlink:href="photo.png" transform="rotate(90 10 10)"/>)~"
      R"(<image id="nosize" href="photo.png"/>)"));
  ASSERT_EQ(doctest::topArt(r).size(), 1u);
  const Art& i = doctest::topArt(r).front();
  EXPECT_EQ(i.kind, ArtKind::PlacedImage);
  EXPECT_EQ(i.content().href, "photo.png");
  // SVG x -20..10 (rotated about its corner), y 10..30; page y = 100 - y.
  EXPECT_EQ(i.content().bounds, (doc::Rect{-20, 90, 10, 70}));
  ASSERT_EQ(r.warnings.size(), 1u);
  // The warning text is checked to contain the dropped image's id so the user can find it.
  EXPECT_NE(r.warnings[0].find("nosize"), std::string::npos);
}

// Each use becomes a group holding a copy of its target, moved by the use's x, y and transform and
// styled by the use's own attributes.
TEST(NonPathArt, UseCopiesItsTargetWhereItStands) {
  const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(
      R"(<defs><g id="mark" stroke="red"><path id="inside" d="M 0 0 L 10 0"/></g>)"
      R"(<symbol id="sym"><path d="M 0 0 L 1 0"/></symbol></defs>)"
      R"(<use id="u1" href="#mark" x="5" y="5" fill="none"/>)"
      R"~(<use id="u2" xlink:href="#mark" transform="translate(0 50)" orvanta:selected="1"/>)~"
      R"(<use id="u3" href="#sym"/>)"));
  EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
  const std::list<Art>& art = doctest::topArt(r);
  ASSERT_EQ(art.size(), 3u);
  const Art& u1 = doc::nth(art, 0);
  EXPECT_EQ(u1.id, "u1");
  EXPECT_EQ(u1.kind, ArtKind::Group);
  const Art& p = u1.children.front();
  EXPECT_EQ(p.id, "");  // ids stay unique
  // M 0 0 of the mark, moved by the use's x=5, y=5, lands at SVG (5,5), which is page (5, 95).
  EXPECT_EQ(p.anchors[0].p, (doc::Point{5, 95}));
  EXPECT_EQ(p.style->strokePaint, doc::rgb(1, 0, 0));
  EXPECT_FALSE(p.style->fill);  // the <use>'s own style passes down
  // u2's translate(0 50) moves the mark's L 10 0 to SVG (10, 50), which stays page (10, 50) on the
  // 100 pt page.
  EXPECT_EQ(doc::nth(art, 1).children.front().anchors[1].p, (doc::Point{10, 50}));
  // orvanta:selected on the use marks the group made from it.
  EXPECT_TRUE(doc::nth(art, 1).selected);
  EXPECT_EQ(doc::nth(art, 2).kind, ArtKind::Group);
  // A use of a symbol also becomes a group, holding the symbol's one path.
  EXPECT_EQ(doc::nth(art, 2).children.size(), 1u);
}

// The symbol's viewBox is scaled into the use's width and height under preserveAspectRatio; the
// use's x and y place it, and percentages refer to the viewport.
TEST(NonPathArt, ASymbolsViewBoxFillsTheUsesWidthAndHeight) {
  // The symbol draws the square 0..10 of its viewBox; the page is 100 pt, y up.
  static const struct {
    const char* name;
    const char* use;     // attributes of the <use>
    const char* symbol;  // attributes of the <symbol>
    // In the centred meet row, the scale is min(50/10, 20/10) = 2, so the 20x20 square is centred
    // at x 15..35 and y 0..20, which gives page 100..80.
    doc::Rect want;      // page points: left, top, right, bottom
  } kRows[] = {
      {"square onto a square", R"(width="50" height="50")", R"(viewBox="0 0 10 10")", {0, 100, 50, 50}},
      {"meet, centred", R"(width="50" height="20")", R"(viewBox="0 0 10 10")", {15, 100, 35, 80}},
      {"meet, at the left", R"(width="50" height="20")", R"(viewBox="0 0 10 10" preserveAspectRatio="xMinYMid")",
       {0, 100, 20, 80}},
      {"meet, at the right", R"(width="50" height="20")",
       R"(viewBox="0 0 10 10" preserveAspectRatio="xMaxYMax meet")", {30, 100, 50, 80}},
      {"slice, centred", R"(width="50" height="20")",
       R"(viewBox="0 0 10 10" preserveAspectRatio="xMidYMid slice")", {0, 115, 50, 65}},
      {"stretched", R"(width="50" height="20")", R"(viewBox="0 0 10 10" preserveAspectRatio="none")",
       {0, 100, 50, 80}},
      {"placed by x and y", R"(x="10" y="20" width="20" height="20")", R"(viewBox="0 0 10 10")", {10, 80, 30, 60}},
      {"viewBox with an origin", R"(width="40" height="40")", R"(viewBox="5 5 10 10")", {-20, 120, 20, 80}},
      {"no size: the whole viewport", "", R"(viewBox="0 0 10 10")", {0, 100, 100, 0}},
      {"percentages of the viewport", R"(width="50%" height="25%")", R"(viewBox="0 0 10 10")", {12.5, 100, 37.5, 75}},
      {"no viewBox: as drawn", R"(width="50" height="20")", "", {0, 100, 10, 90}},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(
        std::string("<defs><symbol id=\"s\" ") + row.symbol +
        R"(><rect width="10" height="10"/></symbol></defs><use id="u" href="#s" )" + row.use + "/>"));
    EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
    // findById searches the whole document, so the use group is found wherever the reader placed
    // it.
    const Art* u = doc::findById(*r.document, "u");
    ASSERT_NE(u, nullptr);
    doc::Rect b;
    // bounds returns false when there is no geometry to measure, so ASSERT_TRUE guards the four
    // comparisons.
    ASSERT_TRUE(doc::bounds(*u, &b));
    // A tolerance is used because scaled and centred coordinates such as 12.5 may not come out
    // exact.
    EXPECT_NEAR(b.left, row.want.left, 1e-9);
    EXPECT_NEAR(b.top, row.want.top, 1e-9);
    EXPECT_NEAR(b.right, row.want.right, 1e-9);
    EXPECT_NEAR(b.bottom, row.want.bottom, 1e-9);
  }
  // A symbol given no room draws nothing.
  const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(
      R"(<defs><symbol id="s" viewBox="0 0 10 10"><rect width="10" height="10"/></symbol></defs>)"
      R"(<use id="u" href="#s" width="0" height="20"/>)"));
  // A zero width with a viewBox leaves no room, so the use yields no art at all rather than an
  // empty group.
  EXPECT_TRUE(doctest::topArt(r).empty());
}

// The paths (a compound path is one) the reader marked as drawn through a
// clip path or mask.
std::size_t clippedPaths(const std::list<doc::Art>& art) {
  // Path and compound path add their clipped flag once, so a compound path's own children are
  // never counted separately; every other kind is searched through its children.
  std::size_t n = 0;
  for (const doc::Art& a : art) {
    if (a.kind == doc::ArtKind::Path || a.kind == doc::ArtKind::CompoundPath) {
      n += a.source.clipped;
    } else {
      n += clippedPaths(a.children);
    }
  }
  return n;
}

// Totals the marked paths across every layer of the document, so layer-level clips are counted
// too.
std::size_t clippedPaths(const doc::ReadResult& r) {
  std::size_t n = 0;
  for (const doc::Layer& layer : r.document->layers) n += clippedPaths(layer.art);
  return n;
}

// A path counts when a clip path or mask applies to it or to any ancestor, or when a nested
// viewport or symbol would cut it off; a compound path counts once, however many of its subpaths
// reach out.
TEST(NonPathArt, PathsUnderAClipOrMaskAreCountedOnce) {
  // Kept whole in the document, so cut whole: the reader marks them for the user.
  static const struct {
    const char* name;
    const char* body;
    // The expected number of paths marked, not the number of clip or mask references: in the
    // masked-group row, the inner path is under both the mask and its own clip yet counts once.
    std::size_t clipped;
  } kRows[] = {
      {"none", R"~(<path d="M0 0 H 5"/><path d="M0 0 H 5" clip-path="none"/>)~", 0},
      {"a clipped path", R"~(<path d="M0 0 H 5" clip-path="url(#c)"/><path d="M0 0 H 5"/>)~", 1},
      {"a compound path counts once", R"~(<path d="M0 0 H 5 M 1 1 H 4" mask="url(#m)"/>)~", 1},
      {"a masked group, a clipped path inside it",
       R"~(<g style="mask:url(#m)"><path d="M0 0 H 5"/><g><path d="M0 0 H 5" clip-path="url(#c)"/></g></g>)~", 2},
      {"a clipped <use> of a group", R"~(<use href="#two" clip-path="url(#c)"/>)~", 2},
      {"hidden paths are not drawn", R"~(<g clip-path="url(#c)"><path d="M0 0 H 5" display="none"/></g>)~", 0},
      // A nested viewport hides what lies outside it: a circle at its edge,
      // not a rect that fills it exactly, nor a path of a group well inside.
      {"a nested viewport", R"~(<svg x="10" y="10" width="20" height="20"><circle cx="20" cy="10" r="15"/>)~"
                            R"~(<rect width="20" height="20"/><g><path d="M5 5 H 15"/></g></svg>)~", 1},
      {"a nested viewport's viewBox, a compound path reaching out once",
       R"~(<svg width="20" height="10" viewBox="0 0 10 10"><path d="M0 0 H 10 M 9 0 H 16"/></svg>)~", 1},
      {"a meet viewBox leaves room that still shows",
       R"~(<svg width="20" height="10" viewBox="0 0 10 10"><path d="M-5 0 H 10"/></svg>)~", 0},
      {"a rotated viewport", R"~(<g transform="rotate(45)"><svg width="10" height="10">)~"
                             R"~(<path d="M1 1 L 9 9"/><path d="M1 1 L 11 1"/></svg></g>)~", 1},
      {"overflow visible or auto shows it all",
       R"~(<svg width="20" height="20" overflow="visible"><circle cx="20" cy="10" r="15"/></svg>)~"
       R"~(<svg width="20" height="20" style="overflow:auto"><circle cx="20" cy="10" r="15"/></svg>)~", 0},
      {"a symbol placed smaller than it draws",
       R"~(<symbol id="s"><rect width="20" height="20"/></symbol><use href="#s" width="10" height="10"/>)~"
       R"~(<use href="#s" width="30" height="30"/>)~", 1},
  };
  // Defines the clip "c", the mask "m" and the two-path group "two" that the rows refer to by url
  // and href.
  const std::string defs = R"~(<defs><clipPath id="c"><rect width="5" height="5"/></clipPath><mask id="m"/>)~"
                           R"~(<g id="two"><path d="M0 0 H 5"/><path d="M0 0 H 5"/></g></defs>)~";
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(defs + row.body));
    EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
    EXPECT_EQ(clippedPaths(r), row.clipped);
  }
  // A clip on the layer group itself marks each path in the layer; the second path, also masked,
  // still counts once, for 2 in all.
  const doc::ReadResult layer = doctest::readOk(doctest::svgPt(
      R"~(<defs><clipPath id="c"/></defs><g inkscape:groupmode="layer" clip-path="url(#c)">)~"
      R"~(<path d="M0 0 H 5"/><path d="M0 0 H 5" mask="url(#c)"/></g>)~"));
  EXPECT_EQ(clippedPaths(layer), 2u);
}

// orvanta:selected="1" selects exactly the element it is on; "0" leaves it unselected, and a
// selected group does not select its children.
TEST(NonPathArt, SelectionFromTheProjectAttribute) {
  const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(
      R"(<path id="a" d="M0 0 L1 1" orvanta:selected="1"/><path id="b" d="M0 0 L1 1" orvanta:selected="0"/>)"
      R"(<g id="g" orvanta:selected="1"><path id="c" d="M0 0 L1 1"/></g>)"
      R"(<path id="cp" d="M0 0 L1 1 M 5 5 L 6 6" orvanta:selected="1"/>)"));
  const doc::Document& d = *r.document;
  EXPECT_TRUE(doc::findById(d, "a")->selected);
  EXPECT_FALSE(doc::findById(d, "b")->selected);
  EXPECT_TRUE(doc::findById(d, "g")->selected);
  EXPECT_FALSE(doc::findById(d, "c")->selected);  // as the file says: only the group
  const Art* cp = doc::findById(d, "cp");
  ASSERT_EQ(cp->kind, ArtKind::CompoundPath);
  // A path whose d holds two subpaths becomes a compound path, and selecting it selects each of
  // its subpaths.
  for (const Art& c : cp->children) EXPECT_TRUE(c.selected);  // one element: its paths with it
}

// Each subpath becomes a closed child path under one compound path, with a style equal to the
// parent's, so evenodd applies to the outer and inner squares together.
TEST(NonPathArt, SubpathsMakeACompoundPathSharingTheStyle) {
  const doc::ReadResult r = doctest::readOk(
      doctest::svgInLayer(R"(<path id="o" d="M 0 0 H 30 V 30 H 0 Z M 10 10 H 20 V 20 H 10 Z" fill-rule="evenodd"/>)"));
  const Art& o = doctest::topArt(r).front();
  ASSERT_EQ(o.kind, ArtKind::CompoundPath);
  ASSERT_EQ(o.children.size(), 2u);
  for (const Art& c : o.children) {
    EXPECT_EQ(c.kind, ArtKind::Path);
    EXPECT_TRUE(c.closed);
    EXPECT_EQ(c.style, o.style);
    EXPECT_TRUE(c.style->evenOdd);
  }
  doc::Rect b;
  ASSERT_TRUE(doc::bounds(o, &b));
  // The outer square 0..30 sets the bounds: page top 100 and bottom 70.
  EXPECT_EQ(b, (doc::Rect{0, 100, 30, 70}));
}

// A nested svg maps its viewBox into its x, y, width and height, and a switch keeps only its first
// child that can be used, dropping the rest.
TEST(NonPathArt, NestedViewportsAndSwitches) {
  const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(
      R"~(<svg id="inner" x="10" y="10" width="20" height="20" viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)~"
      R"~(<switch id="sw"><foreignObject requiredExtensions="urn:private"/><g><path id="chosen" d="M0 0 L1 1"/></g>)~"
      R"~(<path id="passed-over" d="M0 0 L1 1"/></switch>)~"));
  EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
  doc::Rect b;
  ASSERT_TRUE(doc::bounds(*doc::findById(*r.document, "inner"), &b));
  // The viewBox scale 20/10 = 2 turns the 10x10 rect into 20x20 at (10,10), so x spans 10..30 and
  // page y spans 90..70.
  EXPECT_EQ(b, (doc::Rect{10, 90, 30, 70}));
  // The foreignObject asks for an extension, so it is passed over, and the group after it is
  // chosen; the path after the chosen group is then left out.
  EXPECT_NE(doc::findById(*r.document, "chosen"), nullptr);
  EXPECT_EQ(doc::findById(*r.document, "passed-over"), nullptr);
}

}  // namespace
