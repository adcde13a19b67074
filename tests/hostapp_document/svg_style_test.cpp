// Path styles from SVG: presentation attributes, style sheets and the style
// attribute in CSS order, inheritance down groups, currentColor, paint
// servers, and the stroke properties.
#include <gtest/gtest.h>

#include <algorithm>

#include "doc_test_support.h"
#include "hostapp/document/geometry.h"

namespace {

using doc::PathStyle;

// Builds the expected style of a stroked, unfilled path. Every other field keeps PathStyle's
// defaults, so a row's want pins the whole style, and any stray field the reader sets fails the
// comparison. The default width of 1 is what the rows expect when the file writes no stroke-width.
PathStyle strokeOnly(doc::Paint p, double width = 1) {
  PathStyle s;
  s.stroke = true;
  s.strokePaint = p;
  s.strokeWidth = width;
  return s;
}

// Builds the expected style of a filled path with no stroke, the counterpart of strokeOnly. The
// fill rule stays at its default, so an even-odd fill must be set on the result, as evenOdd below
// does.
PathStyle fillOnly(doc::Paint p) {
  PathStyle s;
  s.fill = true;
  s.fillPaint = p;
  return s;
}

// The style of the art with id "t" (at any depth).
const doc::Art* target(const std::list<doc::Art>& list) {
  // Searches depth first, a parent before its children and in list order, and returns the first
  // match. A row that hides the target therefore sees nullptr, not some other element.
  for (const doc::Art& a : list) {
    if (a.id == "t") return &a;
    if (const doc::Art* in = target(a.children)) return in;
  }
  return nullptr;
}

// Each row is a fragment of SVG placed in a layer and read. The row passes when the element with
// id "t", wherever it lands, carries exactly the expected style. One table covers attributes,
// sheets, the style attribute and inheritance.
TEST(Style, CascadeAndInheritance) {
  // green is the CSS keyword's #008000, so its green channel is 128/255 rather than 1. red and
  // blue are the full-channel keywords.
  const doc::Paint red = doc::rgb(1, 0, 0), blue = doc::rgb(0, 0, 1), green = doc::rgb(0, 128 / 255.0, 0);
  PathStyle dashed = strokeOnly(red, 2);
  // The file writes "1,2 3", three lengths with mixed separators, and the reader doubles them to
  // six. The offset, cap, join and miter limit below come from the same row's attributes.
  dashed.dash = {1, 2, 3, 1, 2, 3};  // an odd list repeats
  dashed.dashOffset = 0.5;
  dashed.cap = doc::LineCap::Round;
  dashed.join = doc::LineJoin::Bevel;
  dashed.miterLimit = 8;
  // With no fill attribute the fill stays SVG's initial black. Only fill-rule changes, so this
  // style differs from the initial one in the rule alone.
  PathStyle evenOdd = fillOnly(doc::rgb(0, 0, 0));
  evenOdd.evenOdd = true;
  // name labels the row in failure output, body is the markup inside the layer, and want is the
  // whole style expected on the element with id "t".
  const struct {
    const char* name;
    std::string body;
    PathStyle want;
  } kRows[] = {
      {"SVG's initial style is a black fill", R"(<path id="t" d="M0 0 L1 1"/>)", fillOnly(doc::rgb(0, 0, 0))},
      {"presentation attributes", R"(<path id="t" d="M0 0 L1 1" fill="none" stroke="red"/>)", strokeOnly(red)},
      {"style attribute beats presentation attribute",
       R"(<path id="t" d="M0 0 L1 1" fill="none" stroke="red" style="stroke: blue"/>)", strokeOnly(blue)},
      {"inherited from ancestors", R"(<g stroke="red" stroke-width="2"><g fill="none"><path id="t" d="M0 0 L1 1"/></g></g>)",
       strokeOnly(red, 2)},
      {"the nearer declaration wins", R"(<g fill="none" stroke="red"><path id="t" d="M0 0 L1 1" stroke="blue"/></g>)",
       strokeOnly(blue)},
      {"none on the child", R"(<g stroke="red"><path id="t" d="M0 0 L1 1" stroke="none"/></g>)",
       fillOnly(doc::rgb(0, 0, 0))},
      {"inherit keyword undoes an attribute",
       R"(<g fill="none" stroke="red"><path id="t" d="M0 0 L1 1" stroke="blue" style="stroke:inherit"/></g>)",
       strokeOnly(red)},
      {"sheet: class", R"(<style>.cut { fill: none; stroke: #f00 }</style><path id="t" class="a cut" d="M0 0 L1 1"/>)",
       strokeOnly(red)},
      {"sheet beats presentation attribute",
       R"(<style>.cut{stroke:#f00}</style><path id="t" class="cut" stroke="blue" fill="none" d="M0 0 L1 1"/>)",
       strokeOnly(red)},
      {"sheet: id beats class beats tag, whatever the order",
       R"(<style>#t{stroke:blue} path.cut{stroke:green} path{stroke:red;fill:none}</style>)"
       R"(<path id="t" class="cut" d="M0 0 L1 1"/>)",
       strokeOnly(blue)},
      {"style attribute beats the sheet",
       R"(<style>#t{stroke:blue;fill:none}</style><path id="t" style="stroke:red" d="M0 0 L1 1"/>)", strokeOnly(red)},
      {"sheet: user states, pseudo-elements and @media rules never apply",
       R"(<style>path:hover{stroke:blue} path::before{stroke:blue} /* c */ @media print { path{stroke:blue} })"
       R"( path{fill:none;stroke:red}</style><g><path id="t" d="M0 0 L1 1"/></g>)",
       strokeOnly(red)},
      {"sheet: a descendant beats its tag alone",
       R"(<style>g path{stroke:red} path{fill:none;stroke:blue}</style><g><g><path id="t" d="M0 0 L1 1"/></g></g>)",
       strokeOnly(red)},
      {"sheet: a child only under its parent",
       R"(<style>path{fill:none;stroke:red} .a > path{stroke:blue}</style>)"
       R"(<g class="a"><g><path id="t" d="M0 0 L1 1"/></g></g>)",
       strokeOnly(red)},
      {"sheet: the next sibling and any sibling before",
       R"(<style>path{fill:none;stroke:red} rect + #t{stroke:blue} rect ~ #t{stroke-width:2}</style>)"
       R"(<rect width="1" height="1"/><path d="M0 0 L1 1"/><path id="t" d="M0 0 L1 1"/>)",
       strokeOnly(red, 2)},
      {"sheet: attributes present, equal, word, dash, prefix, suffix, part, any case",
       R"(<style>path{fill:none} [data-k]{stroke:red} [data-k="a b"]{stroke-width:2} [data-k~=b]{stroke-width:3})"
       R"( [lang|=en]{stroke-width:4} [data-k^="a "]{stroke-width:5} [data-k$=' b']{stroke-width:6})"
       R"( [data-k*=" "]{stroke-width:7} [id=T i]{stroke-width:8}</style>)"
       R"(<path id="t" data-k="a b" lang="en-GB" d="M0 0 L1 1"/>)",
       strokeOnly(red, 8)},
      {"sheet: an attribute test that fails",
       R"(<style>path{fill:none;stroke:red} [data-k|=a]{stroke:blue}</style><path id="t" data-k="ab" d="M0 0 L1 1"/>)",
       strokeOnly(red)},
      {"sheet: structural pseudo-classes",
       R"(<style>path{fill:none} path:first-child{stroke:blue} path:last-child{stroke:red})"
       R"( path:nth-child(2n+1){stroke-width:2} g:only-of-type path:nth-last-of-type(1){stroke-linecap:round})"
       R"(</style>)"
       R"(<g><path d="M0 0 L1 1"/><path d="M0 0 L1 1"/><path id="t" d="M0 0 L1 1"/></g>)",
       [] {
         // The target is the last of three paths, so first-child misses it and last-child gives
         // red. nth-child(2n+1) matches position 3 with n = 1, giving width 2, and
         // nth-last-of-type(1) under the lone g gives the round cap.
         PathStyle s = strokeOnly(doc::rgb(1, 0, 0), 2);
         s.cap = doc::LineCap::Round;
         return s;
       }()},
      {"currentColor takes the inherited color",
       R"(<g color="green"><path id="t" d="M0 0 L1 1" fill="none" stroke="currentColor"/></g>)", strokeOnly(green)},
      {"currentColor follows color set later on the element",
       R"(<g stroke="currentColor" fill="none"><path id="t" d="M0 0 L1 1" color="blue"/></g>)", strokeOnly(blue)},
      {"gradient", R"~(<defs><linearGradient id="g"/></defs><path id="t" d="M0 0 L1 1" fill="url(#g)"/>)~",
       fillOnly(doc::gradient())},
      {"pattern", R"~(<defs><pattern id="p"/></defs><path id="t" d="M0 0 L1 1" fill="url('#p')"/>)~",
       fillOnly(doc::pattern())},
      {"missing paint server with a fallback", R"(<path id="t" d="M0 0 L1 1" fill="url(#nothing) red"/>)",
       fillOnly(red)},
      {"stroke properties", R"(<path id="t" d="M0 0 L1 1" fill="none" stroke="red" stroke-width="2" )"
                            R"(stroke-dasharray="1,2 3" stroke-dashoffset="0.5" stroke-linecap="round" )"
                            R"(stroke-linejoin="bevel" stroke-miterlimit="8"/>)",
       dashed},
      {"dash of zeros is solid", R"(<path id="t" d="M0 0 L1 1" fill="none" stroke="red" stroke-dasharray="0 0"/>)",
       strokeOnly(red)},
      {"fill rule", R"(<path id="t" d="M0 0 L1 1" fill-rule="evenodd"/>)", evenOdd},
      {"a paint server missing, then replaced by the style attribute",
       R"~(<style>#t{fill:url(#nothing)}</style><path id="t" d="M0 0 L1 1" style="fill:red"/>)~", fillOnly(red)},
      {"invalid values are ignored",
       R"(<path id="t" d="M0 0 L1 1" fill="none" stroke="red" stroke-width="-1" stroke-linecap="pointy" )"
       R"(stroke-dasharray="1 -2" style="stroke: nocolor"/>)",
       strokeOnly(red)},
  };
  // A missing target stops the whole test rather than just the row, since ASSERT returns from the
  // test body; the rows after it then do not run.
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(row.body));
    const doc::Art* t = target(doctest::topArt(r));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->style, row.want);
  }
}

// An important declaration of the sheet beats the style attribute; within
// each tier the more specific, then the later, wins; an important style
// attribute beats them all. A 30 x 30 square always shows; the one of class
// "later" 20 to the right of it shows where the cascade leaves it drawn.
TEST(Style, ImportantDeclarationsComeLastInTheCascade) {
  // The squares span 0 to 30 and 50 to 80 across. A width of 80 over all paths means the later
  // square is drawn; 30 means the cascade hid it. paths counts the top-level art items.
  static const struct {
    const char* name;
    const char* sheet;
    const char* style;  // the later square's style attribute
    std::size_t paths;
    double width;       // of all the paths together
  } kRows[] = {
      {"a normal sheet rule loses to the style attribute", ".later{display:none}", "display:inline", 2, 80},
      {"an important one wins", ".later{display:none !important}", "display:inline", 1, 30},
      {"over a more specific normal rule too", ".later{display:none !important} rect.later{display:inline}", "", 1,
       30},
      {"visibility", ".later{visibility:hidden ! IMPORTANT}", "visibility:visible", 1, 30},
      {"among important ones the more specific wins",
       "rect.later{display:inline !important} .later{display:none !important}", "", 2, 80},
      {"then the later", ".later{display:none !important} .later{display:inline !important}", "", 2, 80},
      {"an important style attribute beats an important rule", ".later{display:none !important}",
       "display:inline !important", 2, 80},
      {"a normal style attribute does not undo an important one", "",
       "display:none !important; display:inline", 1, 30},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(
        std::string("<style>") + row.sheet + R"(</style><rect width="30" height="30"/>)" +
        R"(<rect class="later" x="50" width="30" height="30" style=")" + row.style + R"("/>)"));
    // Every row, including the spaced, upper-case "! IMPORTANT", must read without a warning, so
    // the keyword's spelling and spacing are part of what is checked.
    EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
    EXPECT_EQ(doctest::topArt(r).size(), row.paths);
    doc::Rect b;
    // The union starts from the first layer's first art item and only widens to the right. That is
    // enough because the first square starts at x 0 and both squares share the same 30 in height.
    ASSERT_TRUE(doc::bounds(r.document->layers.front().art.front(), &b));
    for (const doc::Art& a : doctest::topArt(r)) {
      doc::Rect one;
      ASSERT_TRUE(doc::bounds(a, &one));
      b.right = std::max(b.right, one.right);
    }
    EXPECT_DOUBLE_EQ(b.width(), row.width);
    EXPECT_DOUBLE_EQ(b.height(), 30);
  }
}

// CSS colour forms editors and exporters write read without a warning:
// transparent is no paint, hsl() a colour.
TEST(Style, CssColourFormsReadWithoutAWarning) {
  // hsla(0,100%,25%,.5) at full saturation gives a red channel of 2 × 0.25 = 0.5 and no green or
  // blue; the expected paint is written with rgb alone, with nothing for the .5 alpha. hsl(120,
  // 100%, 50%) gives pure green.
  const doc::Paint green = doc::rgb(0, 1, 0), darkRed = doc::rgb(0.5, 0, 0);
  // A transparent paint reads as no paint at all. So a transparent fill leaves only the stroke,
  // and a transparent stroke leaves SVG's initial black fill. In the last row currentColor of a
  // transparent color drops the fill the same way.
  const struct {
    const char* name;
    std::string body;
    PathStyle want;
  } kRows[] = {
      {"a transparent stroke", R"(<path id="t" d="M0 0 L1 1" stroke="transparent"/>)", fillOnly(doc::rgb(0, 0, 0))},
      {"a transparent fill", R"(<path id="t" d="M0 0 L1 1" style="fill:Transparent" stroke="#00ff00"/>)",
       strokeOnly(green)},
      {"hsl", R"~(<path id="t" d="M0 0 L1 1" fill="none" stroke="hsl(120, 100%, 50%)"/>)~", strokeOnly(green)},
      {"hsla in a sheet", R"~(<style>path{fill:hsla(0,100%,25%,.5)}</style><path id="t" d="M0 0 L1 1"/>)~",
       fillOnly(darkRed)},
      {"currentColor of a transparent color", R"(<path id="t" d="M0 0 L1 1" color="transparent" )"
                                              R"~(fill="currentColor" stroke="hsl(120deg 100% 50%)"/>)~",
       strokeOnly(green)},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(row.body));
    // The empty-warnings check is the point of this test: each colour form must read quietly, not
    // merely come out with the right style.
    EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
    const doc::Art* t = target(doctest::topArt(r));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->style, row.want);
  }
}

// Three selectors fail: path:not(.a), the namespaced svg|rect, and nth-child with a non-number
// argument, spread across two style elements. They yield a single warning that names the first and
// counts the rest as "2 more".
TEST(Style, OneWarningForTheSelectorsNotUnderstood) {
  const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(
      R"(<style>path:not(.a){stroke:red} .b, svg|rect{stroke:red}</style><style>path:nth-child(x){stroke:red}</style>)"
      R"(<path id="t" d="M0 0 L1 1"/>)"));
  ASSERT_EQ(r.warnings.size(), 1u) << doctest::joinLines(r.warnings);
  EXPECT_EQ(r.warnings[0], "test.svg:1: <style>: the style sheet's selector \"path:not(.a)\" (and 2 more) is not "
                           "understood; its rules are left out, so what they style may be cut as if unstyled");
  // With the failing rules left out, the path keeps SVG's initial black fill and gets no stroke
  // from any of them.
  EXPECT_EQ(target(doctest::topArt(r))->style, fillOnly(doc::rgb(0, 0, 0)));
}

// A value the reader does not know warns but keeps its element. A fill pointing at a missing paint
// server with no fallback warns and drops the element, so two of the three paths remain, with
// "fine" last.
TEST(Style, InvalidValuesWarnAndMissingPaintServersSkipTheElement) {
  const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(
      R"(<path id="bad" d="M0 0 L1 1" stroke-linecap="pointy"/>)"
      R"~(<path id="gone" d="M0 0 L1 1" fill="url(#nothing)"/>)~"
      R"(<path id="fine" d="M0 0 L1 1"/>)"));
  ASSERT_EQ(r.warnings.size(), 2u) << doctest::joinLines(r.warnings);
  EXPECT_NE(r.warnings[0].find("stroke-linecap \"pointy\""), std::string::npos) << r.warnings[0];
  EXPECT_NE(r.warnings[1].find("id=\"gone\""), std::string::npos) << r.warnings[1];
  EXPECT_NE(r.warnings[1].find("element skipped"), std::string::npos) << r.warnings[1];
  // "bad" stays first, so only "gone" was dropped.
  ASSERT_EQ(doctest::topArt(r).size(), 2u);
  EXPECT_EQ(doctest::topArt(r).back().id, "fine");
}

// A comment may stand anywhere in a style attribute, as in a sheet: the
// element shows, or is hidden, as a browser has it. The path is stroked red
// unless the row's style says otherwise.
TEST(Style, CommentsInTheStyleAttributeAreReadAsCssReadsThem) {
  const doc::Paint red = doc::rgb(1, 0, 0), blue = doc::rgb(0, 0, 1);
  PathStyle dashed = strokeOnly(red);
  dashed.dash = {4, 2};
  // shown says whether the element with id "t" survives; want is compared only then. warning is
  // text that the single expected warning must contain.
  const struct {
    const char* name;
    const char* style;    // the style attribute
    bool shown;
    PathStyle want;       // when shown
    const char* warning;  // what the warning names; "" for none
  } kRows[] = {
      {"after the value", "display:none /* hide */", false, {}, ""},
      {"before the name", "/* hide */display:none", false, {}, ""},
      {"between the colon and the value", "display:/* hide */none", false, {}, ""},
      {"before !important", "display:none /* c */ !important; display:inline", false, {}, ""},
      {"inside !important", "display:none !/* c */important; display:inline", false, {}, ""},
      {"after !important", "display:none !important /* c */; display:inline", false, {}, ""},
      {"between declarations, holding ; and :", "stroke:blue; /* display:none; */ stroke-width:2", true,
       strokeOnly(blue, 2), ""},
      {"left open at the end", "stroke:blue; display:none /* hide", false, {}, ""},
      {"left open, swallowing what follows", "stroke:blue /* display:none", true, strokeOnly(blue), ""},
      {"its opener in a quoted string is text", "font-family:'a /* b'; display:none", false, {}, ""},
      {"it parts two numbers", "stroke-dasharray:4/* on */2", true, dashed, ""},
      {"it parts a word in two", "display:no/* c */ne", true, strokeOnly(red), "display \"no ne\" is not valid"},
      {"an unknown display value warns", "display:hidden /* c */", true, strokeOnly(red),
       "display \"hidden\" is not valid"},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(
        std::string(R"(<path id="t" d="M0 0 L1 1" fill="none" stroke="red" style=")") + row.style +
        R"("/><path id="kept" d="M0 0 L1 1"/>)"));
    // An empty warning string means the row must read with no warning at all. Otherwise exactly
    // one warning is allowed, and it must contain the row's text.
    if (*row.warning) {
      ASSERT_EQ(r.warnings.size(), 1u) << doctest::joinLines(r.warnings);
      EXPECT_NE(r.warnings[0].find(row.warning), std::string::npos) << r.warnings[0];
    } else {
      EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
    }
    const doc::Art* t = target(doctest::topArt(r));
    EXPECT_EQ(t != nullptr, row.shown);
    if (t != nullptr) {
      EXPECT_EQ(t->style, row.want);
    }
    // The kept path is last in every row, so a comment left open inside the attribute ends with
    // the attribute and never swallows the element after it.
    EXPECT_EQ(doctest::topArt(r).back().id, "kept");
  }
}

// display's values: none hides, any other value CSS or SVG knows shows, in
// any letter case; what neither knows is warned of and leaves it shown.
TEST(Style, DisplayValuesHideShowOrWarn) {
  // Values that pair an outer and an inner display type, with or without list-item, show quietly.
  // A repeated or conflicting keyword, or none beside another keyword, warns and leaves the
  // element shown.
  const struct {
    const char* value;
    bool shown;
    bool warned;
  } kRows[] = {
      {"none", false, false},
      {"NONE", false, false},
      {"inline", true, false},
      {"inline-block", true, false},
      {"table-cell", true, false},
      {"contents", true, false},
      {"Block Flow", true, false},
      {"inline list-item", true, false},
      {"block flow-root list-item", true, false},
      {"initial", true, false},
      {"hide", true, true},
      {"block block", true, true},
      {"list-item grid", true, true},
      {"none block", true, true},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.value);
    // Each value is tried both as a presentation attribute and as a style declaration. Both
    // readings must give the same warning count and the same visibility.
    for (const std::string& attribute :
         {std::string("display=\"") + row.value + "\"", std::string("style=\"display:") + row.value + "\""}) {
      const doc::ReadResult r =
          doctest::readOk(doctest::svgInLayer(R"(<path id="t" d="M0 0 L1 1" )" + attribute + "/>"));
      EXPECT_EQ(r.warnings.size(), row.warned ? 1u : 0u) << doctest::joinLines(r.warnings);
      EXPECT_EQ(target(doctest::topArt(r)) != nullptr, row.shown) << attribute;
    }
  }
}

// The sheet shares the attribute's reading: a quoted comment opener is text
// there too, not a comment swallowing the rest of the sheet.
TEST(Style, TheSheetReadsCommentsAsTheStyleAttributeDoes) {
  const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(
      R"(<style>/* a */ path[data-k="/*"] { fill: none; /* b */ stroke: red } /* c)"
      "\n"
      R"( path { stroke-width: 2 } */ #t { stroke-linecap: round }</style>)"
      R"(<path id="t" data-k="/*" d="M0 0 L1 1"/>)"));
  EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
  PathStyle want = strokeOnly(doc::rgb(1, 0, 0));
  want.cap = doc::LineCap::Round;
  EXPECT_EQ(target(doctest::topArt(r))->style, want);
}

// A path hidden by display or visibility, or inside a group with display none, is dropped without
// a warning. visibility is inherited, but a child may set it back, so the hidden group stays with
// only its visible child; the display-none group goes entirely.
TEST(Style, HiddenElementsAreLeftOutQuietly) {
  const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(
      R"(<path id="a" d="M0 0 L1 1" display="none"/>)"
      R"(<path id="b" d="M0 0 L1 1" style="visibility:hidden"/>)"
      R"(<g style="display:none"><path id="c" d="M0 0 L1 1"/></g>)"
      R"(<g visibility="hidden"><path id="d" d="M0 0 L1 1"/><path id="shown" d="M0 0 L1 1" visibility="visible"/></g>)"
      R"(<path id="kept" d="M0 0 L1 1"/>)"));
  EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
  const std::list<doc::Art>& art = doctest::topArt(r);
  ASSERT_EQ(art.size(), 2u);
  // The first item left is the visibility-hidden group; the display-none group and the paths a and
  // b are gone.
  ASSERT_EQ(art.front().kind, doc::ArtKind::Group);
  ASSERT_EQ(art.front().children.size(), 1u);
  EXPECT_EQ(art.front().children.front().id, "shown");
  EXPECT_EQ(art.back().id, "kept");
}

}  // namespace
