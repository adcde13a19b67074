// The reader on the constructs editors and exporters write, one row each:
// a small file and the outlines it must give, every path's anchors in page
// points (y up), stacked bottom first across the layers. The expected
// points are worked out by hand in each row's comment, not by the reader.
// Most rows use a page 100 pt square with one user unit per point, so that
// page y = 100 - SVG y; a rectangle runs clockwise from its top-left.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include "doc_test_support.h"
#include "hostapp/document/svg_conditions.h"

namespace {

using doc::Point;
using doctest::svgInLayer;
using doctest::svgPt;

struct Outline {
  std::vector<Point> points;  // page points, y up
  bool closed = true;
};

// The page's rectangle x..x+w, y..y+h in the 100 pt test page's SVG units.
Outline rect(double x, double y, double w, double h) {
  return {{{x, 100 - y}, {x + w, 100 - y}, {x + w, 100 - y - h}, {x, 100 - y - h}}, true};
}

void collect(const std::list<doc::Art>& art, std::vector<Outline>* out) {
  for (const doc::Art& a : art) {
    if (a.kind == doc::ArtKind::Path) {
      Outline o{{}, a.closed};
      for (const doc::Anchor& x : a.anchors) o.points.push_back(x.p);
      out->push_back(std::move(o));
    }
    collect(a.children, out);
  }
}

std::vector<Outline> outlines(const doc::Document& d) {
  std::vector<Outline> out;
  for (auto l = d.layers.rbegin(); l != d.layers.rend(); ++l) collect(l->art, &out);
  return out;
}

std::string show(const std::vector<Outline>& all) {
  std::string s;
  for (const Outline& o : all) {
    s += o.closed ? "  closed:" : "  open:";
    for (const Point& p : o.points) s += " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    s += "\n";
  }
  return s;
}

bool near(const std::vector<Outline>& a, const std::vector<Outline>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].closed != b[i].closed || a[i].points.size() != b[i].points.size()) return false;
    for (std::size_t k = 0; k < a[i].points.size(); ++k)
      if (std::fabs(a[i].points[k].x - b[i].points[k].x) > 1e-9 ||
          std::fabs(a[i].points[k].y - b[i].points[k].y) > 1e-9)
        return false;
  }
  return true;
}

struct Row {
  const char* name;
  std::string svg;
  std::vector<Outline> want;
  const char* warning = nullptr;  // a part of the one warning the file gives; nullptr = none
  const char* locale = "C";       // LC_ALL while the row is read
};

// Sets LC_ALL for one read, LC_MESSAGES and LANG unset; puts all three back.
class Locale {
 public:
  explicit Locale(const char* lcAll) {
    for (std::size_t i = 0; i < 3; ++i) {
      const char* v = std::getenv(kNames[i]);
      saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
      ::unsetenv(kNames[i]);
    }
    ::setenv("LC_ALL", lcAll, 1);
  }
  ~Locale() {
    for (std::size_t i = 0; i < 3; ++i)
      if (saved_[i]) ::setenv(kNames[i], saved_[i]->c_str(), 1);
      else ::unsetenv(kNames[i]);
  }

 private:
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> saved_[3];
};

void check(const Row& row) {
  SCOPED_TRACE(row.name);
  const Locale locale(row.locale);
  const doc::ReadResult r = doc::readSvgText(row.svg, "construct.svg");
  ASSERT_TRUE(r.ok()) << r.error;
  const std::vector<Outline> got = outlines(*r.document);
  EXPECT_TRUE(near(got, row.want)) << "got:\n" << show(got) << "want:\n" << show(row.want);
  if (row.warning) {
    ASSERT_EQ(r.warnings.size(), 1u) << doctest::joinLines(r.warnings);
    EXPECT_NE(r.warnings[0].find(row.warning), std::string::npos) << r.warnings[0];
  } else {
    EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
  }
}

// As Illustrator exports: its comment before the root, sizes in px or none.
std::string illustrator(const std::string& size, bool comment = true) {
  return std::string(R"(<?xml version="1.0" encoding="utf-8"?>)") + "\n" +
         (comment ? "<!-- Generator: Adobe Illustrator 27.5.0, SVG Export Plug-In . SVG Version: 6.00 Build 0)  -->\n"
                  : "") +
         R"(<svg version="1.1" xmlns="http://www.w3.org/2000/svg" x="0px" y="0px" )" + size +
         R"( viewBox="0 0 200 100"><rect x="10" y="10" width="100" height="50"/></svg>)";
}

const char* const kTranslated =
    R"(<switch><rect systemLanguage="de" x="10" y="10" width="10" height="10"/>)"
    R"(<rect systemLanguage="en-US, en" x="30" y="10" width="10" height="10"/>)"
    R"(<rect x="50" y="10" width="10" height="10"/></switch>)";

TEST(Constructs, EachReadsAsItsHandWorkedOutline) {
  const Row kRows[] = {
      // One unit per point on a page 200 x 100 pt: page y = 100 - y.
      {"Illustrator's px are points", illustrator(R"(width="200px" height="100px")"),
       {{{{10, 90}, {110, 90}, {110, 40}, {10, 40}}, true}}, "written by Adobe Illustrator"},
      {"Illustrator's viewBox alone counts in points", illustrator(""),
       {{{{10, 90}, {110, 90}, {110, 40}, {10, 40}}, true}}, "written by Adobe Illustrator"},
      // Any other file: 0.75 pt per px on a page 150 x 75 pt: page y = 75 - y.
      {"the same file from another editor is at 96 px to the inch",
       illustrator(R"(width="200px" height="100px")", false),
       {{{{7.5, 67.5}, {82.5, 67.5}, {82.5, 30}, {7.5, 30}}, true}}},
      // 50 % of the nested viewBox's 200 is 100 units; 50 pt / 200 units
      // makes them 25 pt, from (10, 10): not 50 % of the root's 100.
      {"a percentage inside a nested <svg> is of its viewBox",
       svgInLayer(R"(<svg x="10" y="10" width="50" height="50" viewBox="0 0 200 200">)"
                  R"(<rect width="50%" height="50%"/></svg>)"),
       {rect(10, 10, 25, 25)}},
      // No viewBox: of its own 40 x 20.
      {"a percentage inside a nested <svg> without a viewBox is of its size",
       svgInLayer(R"(<svg width="40" height="20"><rect width="50%" height="50%"/></svg>)"), {rect(0, 0, 20, 10)}},
      // The <svg>'s 10 x 10 viewBox meets the <use>'s 40 x 20: scale 2,
      // centred 10 across, so the square spans 15..35 x 5..25.
      {"a <use> of an <svg> gives it the use's width and height",
       svgInLayer(R"(<defs><svg id="s" width="10" height="10" viewBox="0 0 10 10"><rect width="10" height="10"/>)"
                  R"(</svg></defs><use href="#s" x="5" y="5" width="40" height="20"/>)"),
       {rect(15, 5, 20, 20)}},
      // Without them it keeps its own 10 x 10.
      {"a <use> of an <svg> without a size keeps the svg's",
       svgInLayer(R"(<defs><svg id="s" width="10" height="10" viewBox="0 0 5 5"><rect width="5" height="5"/>)"
                  R"(</svg></defs><use href="#s" x="5" y="5"/>)"),
       {rect(5, 5, 10, 10)}},
      {"path data is drawn up to its error",
       svgInLayer(R"(<path d="M 10 10 L 20 10 L 20 x"/>)"), {{{{10, 90}, {20, 90}}, false}}, "drawn up to there"},
      {"path data broken at once draws nothing", svgInLayer(R"(<path d="M 10 10 L 20"/>)"), {}, "element skipped"},
      {"an odd points list drops only its last number",
       svgInLayer(R"(<polyline points="10 10 20 10 20 20 30"/>)"), {{{{10, 90}, {20, 90}, {20, 80}}, false}},
       "the last one is left out"},
      // The first child whose languages take in the user's; else the one
      // without any. Squares at x = 10, 30 and 50.
      {"a <switch> draws the child in the user's language", svgInLayer(kTranslated), {rect(10, 10, 10, 10)},
       nullptr, "de_AT.UTF-8"},
      {"a <switch> with no locale draws English", svgInLayer(kTranslated), {rect(30, 10, 10, 10)}, nullptr, ""},
      {"a <switch> draws its fallback for another language", svgInLayer(kTranslated), {rect(50, 10, 10, 10)},
       nullptr, "fr_FR"},
      {"a <switch> passes over what is not drawn to reach a path",
       svgInLayer(R"(<switch><title>t</title><foreignObject/><rect systemLanguage="" width="1" height="1"/>)"
                  R"(<rect x="70" y="70" width="10" height="10"/></switch>)"),
       {rect(70, 70, 10, 10)}},
      // Hidden: the first by child and :first-child, the third by
      // descendant and attribute, the fourth by siblings (the third follows
      // a rect right after a rect). Only the one at x = 30 is cut.
      {"a style sheet hides what its selectors pick",
       svgInLayer(R"(<style>#cut > rect:first-child{display:none} g [data-x="no"]{display:none})"
                  R"( g rect + rect ~ rect{visibility:hidden}</style><g id="cut">)"
                  R"(<rect x="10" y="10" width="10" height="10"/><rect x="30" y="10" width="10" height="10"/>)"
                  R"(<rect x="50" y="10" width="10" height="10" data-x="no"/>)"
                  R"(<rect x="70" y="10" width="10" height="10"/></g>)"),
       {rect(30, 10, 10, 10)}},
      {"a selector not understood is said once",
       svgInLayer(R"(<style>rect:has(a){display:none} g:not(.a){display:none}</style>)"
                  R"(<rect x="10" y="10" width="10" height="10"/>)"),
       {rect(10, 10, 10, 10)}, "selector \"rect:has(a)\" (and 1 more) is not understood"},
      // The arrowhead is not in the document (the plot says so): only the line.
      {"a path's marker adds no outline",
       svgInLayer(R"(<defs><marker id="a"><path d="M0 0 L5 2 L0 4 Z"/></marker></defs>)"
                  R"~(<path d="M 10 10 H 40" marker-end="url(#a)"/>)~"),
       {{{{10, 90}, {40, 90}}, false}}},
  };
  for (const Row& row : kRows) check(row);
}

TEST(Constructs, TheUsersLanguageComesFromTheLocale) {
  static const struct {
    const char *lcAll, *lcMessages, *lang, *want;
  } kLocales[] = {
      {nullptr, nullptr, nullptr, "en"},       {"", "", "", "en"},
      {"C", "de_DE", "de_DE", "en"},           {"C.UTF-8", nullptr, nullptr, "en"},
      {"POSIX", nullptr, nullptr, "en"},       {"", "pt_BR.UTF-8", "de_DE", "pt-BR"},
      {"", "", "sr_RS@latin", "sr-RS"},        {"de_AT.ISO-8859-1@euro", nullptr, "fr", "de-AT"},
  };
  for (const auto& row : kLocales)
    EXPECT_EQ(doc::languageFromLocale(row.lcAll, row.lcMessages, row.lang), row.want) << row.want;

  static const struct {
    const char *systemLanguage, *language;
    bool holds;
  } kMatches[] = {
      {"de", "de-AT", true},   {"de-AT", "de", true},       {"EN-us", "en-US", true},  {"fr, de", "de", true},
      {"en-GB", "en-US", false}, {"d", "de", false},        {"", "en", false},         {" , ", "en", false},
      {"english", "en", false},
  };
  for (const auto& row : kMatches)
    EXPECT_EQ(doc::languageMatches(row.systemLanguage, row.language), row.holds)
        << row.systemLanguage << " / " << row.language;
}

}  // namespace
