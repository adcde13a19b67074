// Units: a 100 mm square measures 283.46 pt in the document whatever unit
// and viewBox the file used; the page size; preserveAspectRatio.
#include <gtest/gtest.h>

#include "doc_test_support.h"
#include "hostapp/document/geometry.h"
#include "hostapp/document/svg_units.h"

namespace {

// 100 mm is 100 / 25.4 inches at 72 points to the inch.
constexpr double kMm100 = 283.46456692913387;  // points in 100 mm

// Each row draws a square whose side is 100 mm in the file's own user units; pageWidth checks the
// root size read alongside it. 800 px is 600 pt at 96 px to the inch, 50 pc is 600 pt at 12 pt
// each, and 10 in is 720 pt.
TEST(Units, HundredMillimetreSquareIs28346PointsInEveryUnit) {
  static const struct {
    const char* name;
    const char* root;  // attributes of the root
    const char* side;  // the square's side as the file writes it
    double pageWidth;  // points
  } kRows[] = {
      {"mm with viewBox", R"(width="200mm" height="200mm" viewBox="0 0 200 200")", "100", 2 * kMm100},
      {"cm with viewBox", R"(width="20cm" height="20cm" viewBox="0 0 20 20")", "10", 2 * kMm100},
      {"in with viewBox", R"(width="10in" height="10in" viewBox="0 0 10 10")", "3.937007874015748", 720},
      {"pt with viewBox", R"(width="600pt" height="600pt" viewBox="0 0 600 600")", "283.46456692913387", 600},
      {"pc with viewBox", R"(width="50pc" height="50pc" viewBox="0 0 50 50")", "23.62204724409449", 600},
      {"px without viewBox", R"(width="800px" height="800px")", "377.95275590551184", 600},
      {"plain numbers are px", R"(width="800" height="800")", "377.95275590551184", 600},
      {"viewBox alone counts in px", R"(viewBox="0 0 800 800")", "377.95275590551184", 600},
      {"mm on the element", R"(width="800px" height="800px")", "100mm", 600},
      {"cm on the element", R"(width="800px" height="800px")", "10cm", 600},
      {"in on the element", R"(width="800px" height="800px")", "3.937007874015748in", 600},
      {"pt on the element", R"(width="800px" height="800px")", "283.46456692913387pt", 600},
      {"percent of the viewport", R"(width="200mm" height="200mm" viewBox="0 0 755.9055118110236 755.9055118110236")",
       "50%", 2 * kMm100},
      {"percent page size", R"(width="100%" height="100%" viewBox="0 0 800 800")", "377.95275590551184", 600},
      {"scaled viewBox", R"(width="100mm" height="100mm" viewBox="0 0 1 1")", "1", kMm100},
  };
  // In the percent row, 50% of the 755.9-unit viewBox is 377.95 units, half of the 200 mm the
  // viewBox fills. A root width of 100% gives way to the viewBox read in px: 800 px, or 600 pt.
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    const std::string svg = std::string("<svg ") + doctest::kNamespaces + " " + row.root +
                            R"(><rect id="sq" x="1" y="1" width=")" + row.side + R"(" height=")" + row.side +
                            R"("/></svg>)";
    const doc::ReadResult r = doctest::readOk(svg);
    EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
    EXPECT_NEAR(r.document->width, row.pageWidth, 1e-9);
    doc::Rect b;
    ASSERT_TRUE(doc::bounds(doctest::topArt(r).front(), &b));
    EXPECT_NEAR(b.width(), kMm100, 1e-9);
    EXPECT_NEAR(b.height(), kMm100, 1e-9);
  }
}

// A lone width or height takes the other side from the viewBox's 2 : 1 proportion. A malformed
// width is dropped, so the 400-unit viewBox sets the page at 400 × 0.75 = 300 pt.
TEST(Units, MissingSizesComeFromTheViewBoxOrLetter) {
  static const struct {
    const char* name;
    const char* root;
    double w, h;
  } kRows[] = {
      {"width only keeps the viewBox's proportions", R"(width="200pt" viewBox="0 0 100 50")", 200, 100},
      {"height only", R"(height="100pt" viewBox="0 0 100 50")", 200, 100},
      {"nothing at all is US Letter", "", 612, 792},
      {"a malformed width is ignored", R"(width="wide" viewBox="0 0 400 400")", 300, 300},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    const doc::ReadResult r = doctest::readOk(std::string("<svg ") + doctest::kNamespaces + " " + row.root + "/>");
    EXPECT_DOUBLE_EQ(r.document->width, row.w);
    EXPECT_DOUBLE_EQ(r.document->height, row.h);
  }
}

// meet scales by the smaller ratio, min(200/100, 200/50) = 2, giving 200 × 100 with 100 left over
// vertically; centred, that is 50 above and 50 below. slice takes the larger ratio, 4, giving 400
// × 200, centred from -100 to 300 across.
TEST(Units, PreserveAspectRatioPlacesTheViewBox) {
  // A 100 x 50 viewBox on a 200 pt square page; the rect covers the viewBox.
  static const struct {
    const char* name;
    const char* par;
    doc::Rect want;  // page points, y up
  } kRows[] = {
      {"default meets, centred", "", {0, 150, 200, 50}},
      {"meet at the top", "xMidYMin meet", {0, 200, 200, 100}},
      {"meet at the bottom", "xMaxYMax", {0, 100, 200, 0}},
      {"none stretches", "none", {0, 200, 200, 0}},
      {"slice fills, centred", "xMidYMid slice", {-100, 200, 300, 0}},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    const std::string svg = std::string("<svg ") + doctest::kNamespaces +
                            R"( width="200pt" height="200pt" viewBox="0 0 100 50" preserveAspectRatio=")" + row.par +
                            R"("><rect width="100" height="50"/></svg>)";
    const doc::ReadResult r = doctest::readOk(svg);
    doc::Rect b;
    ASSERT_TRUE(doc::bounds(doctest::topArt(r).front(), &b));
    EXPECT_EQ(b, row.want);
  }
}

// v keeps 7 across every refusal, so a refused length never writes its output. The accepted "
// 2.5in " shows that surrounding spaces are allowed and that the value comes back in px at 96 to
// the inch: 2.5 × 96 = 240.
TEST(Units, LengthsRefuseUnknownUnitsAndJunk) {
  double v = 7;
  for (const char* bad : {"10furlongs", "px", "", "1 2", "1e999", "12..5"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(doc::parseLength(bad, 100, &v));
  }
  EXPECT_EQ(v, 7);
  ASSERT_TRUE(doc::parseLength(" 2.5in ", 100, &v));
  EXPECT_EQ(v, 240);
}

}  // namespace
