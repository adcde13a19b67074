// Files the reader must survive: not XML, not SVG, unreadable, and SVG with
// broken parts, where each broken element is skipped with a warning naming
// the file, line and element while the rest is read. Also every truncation
// of a valid file, and nesting or reference loops meant to exhaust the reader.
#include <gtest/gtest.h>

#include "doc_test_support.h"
#include "hostapp/document/builder.h"

namespace {

std::string fixture(const std::string& name) { return std::string(ORVANTA_DOC_TEST_DIR) + "/bad/" + name; }

TEST(BadInput, EachFixtureGivesOneErrorOrItsWarnings) {
  static const struct {
    const char* file;
    const char* error;     // a part of the one error; nullptr = the file reads
    std::size_t warnings;  // when it reads
    std::size_t art;       // art left in the top layer
  } kRows[] = {
      {"not_xml.svg", "not a well-formed XML file", 0, 0},
      {"empty.svg", "the file is empty, not an SVG document", 0, 0},
      {"truncated.svg", "not a well-formed XML file", 0, 0},
      {"not_svg.svg", "not an SVG file: its root element is <html>", 0, 0},
      {"no_such_file.svg", "cannot be read: No such file or directory", 0, 0},
      {"broken_path.svg", nullptr, 3, 1},
      {"missing_reference.svg", nullptr, 4, 1},
      {"huge_number.svg", nullptr, 7, 1},
      {"bad_attributes.svg", nullptr, 5, 1},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.file);
    const std::string path = fixture(row.file);
    const doc::ReadResult r = doc::readSvgFile(path);
    if (row.error) {
      EXPECT_FALSE(r.ok());
      EXPECT_EQ(r.error.rfind(path + ": ", 0), 0u) << r.error;  // names the file first
      EXPECT_NE(r.error.find(row.error), std::string::npos) << r.error;
      EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
      continue;
    }
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.warnings.size(), row.warnings) << doctest::joinLines(r.warnings);
    for (const std::string& w : r.warnings) EXPECT_EQ(w.rfind(path + ":", 0), 0u) << w;
    ASSERT_EQ(r.document->layers.size(), 1u);
    EXPECT_EQ(r.document->layers.front().art.size(), row.art);
  }
}

// A picture or a document of another kind is named, not reported as broken XML.
TEST(BadInput, FilesOfOtherKindsAreNamed) {
  using namespace std::literals;
  const struct {
    std::string_view head;
    const char* error;
  } rows[] = {
      {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR"sv, "a PNG image, not an SVG document"},
      {"\xff\xd8\xff\xe0\0\x10JFIF"sv, "a JPEG image, not an SVG document"},
      {"%PDF-1.4\n"sv, "a PDF document, not an SVG document"},
      {"\x1f\x8b\x08\0"sv, "a gzip-compressed file (an .svgz: unpack it with gunzip first), not an SVG document"},
      {"II*\0\x08\0"sv, "a TIFF image, not an SVG document"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.error);
    const doc::ReadResult r = doc::readSvgText(row.head, "art.svg");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, std::string("art.svg: ") + row.error);
  }
}

TEST(BadInput, WarningsSayWhereAndWhat) {
  const std::string path = fixture("broken_path.svg");
  const doc::ReadResult r = doc::readSvgFile(path);
  ASSERT_FALSE(r.warnings.empty());
  EXPECT_EQ(r.warnings[0], path + ":4: <path id=\"letters\">: broken path data: a number expected at offset 11 of "
                                  "the path data; element skipped");
}

TEST(BadInput, AFolderIsNotAFile) {
  const doc::ReadResult r = doc::readSvgFile(ORVANTA_DOC_TEST_DIR);
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("it is a folder"), std::string::npos) << r.error;
}

TEST(BadInput, EveryTruncationReadsOrFailsCleanly) {
  const doc::Document d = doc::Builder()
                              .layer("Cut").rect(0, 0, 10, 10).stroke(doc::customCmyk("CutContour", {0, 1, 0, 0}))
                              .select().id("r")
                              .group().ellipse(5, 5, 2, 3).text(1, 2, "a & b").end()
                              .layer("Print", {.visible = false}).path("M 0 0 C 1 2 3 4 5 6 M 9 9 L 8 8")
                              .image({0, 10, 10, 0}, "x.png")
                              .build();
  const std::string full = doc::writeSvgText(d);
  std::size_t read = 0;
  for (std::size_t n = 0; n <= full.size(); ++n) {
    const doc::ReadResult r = doc::readSvgText(std::string_view(full).substr(0, n), "cut.svg");
    if (r.ok()) {
      ++read;
    } else {
      ASSERT_EQ(r.error.rfind("cut.svg: ", 0), 0u) << n << ": " << r.error;
    }
  }
  // Only the whole file (give or take its final newline) is well-formed.
  EXPECT_GE(read, 1u);
  EXPECT_LE(read, 2u);
}

TEST(BadInput, DeepNestingIsCutOffWithAWarning) {
  std::string body;
  for (int i = 0; i < 100000; ++i) body += "<g>";
  body += R"(<path d="M 0 0 L 1 1"/>)";
  for (int i = 0; i < 100000; ++i) body += "</g>";
  const doc::ReadResult r = doctest::readOk(doctest::svgPt(body));
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].find("nested more than"), std::string::npos) << r.warnings[0];
}

TEST(BadInput, ASheetOfLongDescendantChainsOverDeepNestingEnds) {
  // "x g g ... g path" with no x: tried every way over 150 nested groups,
  // some 10^19 ways to place its groups, each failing; the reader gives up.
  std::string sheet = "<style>x ";
  for (int i = 0; i < 15; ++i) sheet += "g ";
  sheet += "path{stroke:red}</style>";
  std::string body;
  for (int i = 0; i < 150; ++i) body += "<g>";
  body += R"(<path d="M 0 0 L 1 1"/>)";
  for (int i = 0; i < 150; ++i) body += "</g>";
  const doc::ReadResult r = doctest::readOk(doctest::svgPt(sheet + body));
  EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
}

TEST(BadInput, ReferenceLoopsEnd) {
  const doc::ReadResult r = doctest::readOk(doctest::svgPt(
      R"(<g id="self"><path d="M 0 0 L 1 1"/><use href="#self"/></g>)"
      R"(<g id="a"><use href="#b"/></g><g id="b"><use href="#a"/></g>)"));
  EXPECT_FALSE(r.warnings.empty());
  for (const std::string& w : r.warnings)
    EXPECT_TRUE(w.find("holds this very element") != std::string::npos || w.find("nested more than") != std::string::npos)
        << w;
}

TEST(BadInput, NestedUsesThatMultiplyAreRefusedWhole) {
  // Ten levels of ten copies each: 10^10 paths from a file of 2 kB.
  std::string body = R"(<defs><path id="a0" d="M 0 0 L 1 1"/>)";
  for (int level = 1; level <= 10; ++level) {
    body += "<g id=\"a" + std::to_string(level) + "\">";
    for (int copy = 0; copy < 10; ++copy) body += "<use href=\"#a" + std::to_string(level - 1) + "\"/>";
    body += "</g>";
  }
  body += R"(</defs><use href="#a10"/>)";
  const doc::ReadResult r = doc::readSvgText(doctest::svgPt(body), "bomb.svg");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error, "bomb.svg: too many elements: its <use> copies add more than 1000000 elements; not read");
}

TEST(BadInput, TheBoundIsOnWhatCopiesAddNotOnTheFilesOwnElements) {
  // A million and one elements of the file's own read (paths without data,
  // the cheapest to read, then one that draws); a thousand copies of a group
  // of a thousand and one paths do not.
  std::string many;
  for (int i = 0; i <= 1'000'000; ++i) many += "<path/>";
  many += R"(<path d="M0 0H1"/>)";
  const doc::ReadResult big = doc::readSvgText(doctest::svgPt(many), "big.svg");
  ASSERT_TRUE(big.ok()) << big.error;
  EXPECT_EQ(big.document->layers.front().art.size(), 1u);

  std::string group = R"(<defs><g id="g">)";
  for (int i = 0; i <= 1000; ++i) group += "<path d=\"M0 0H1\"/>";
  group += "</g></defs>";
  for (int i = 0; i < 1000; ++i) group += R"(<use href="#g"/>)";
  const doc::ReadResult copies = doc::readSvgText(doctest::svgPt(group), "copies.svg");
  EXPECT_FALSE(copies.ok());
  EXPECT_EQ(copies.error, "copies.svg: too many elements: its <use> copies add more than 1000000 elements; not read");
}

TEST(BadInput, ArtPlacedBeyondAHundredMetresIsSkippedWhateverPlacedIt) {
  // 100 m is 283464.57 pt; the page's user unit is one point, y flipped about 100.
  static const struct {
    const char* name;
    const char* body;
    bool kept;
  } kRows[] = {
      {"control point at 1e8", R"~(<path d="M 0 0 C 1e8 0 0 10 10 10"/>)~", false},
      {"anchor just inside", R"~(<path d="M 0 0 L 283000 0"/>)~", true},
      {"anchor just outside", R"~(<path d="M 0 0 L 283500 0"/>)~", false},
      {"scaled out by a transform", R"~(<path transform="scale(1000)" d="M 0 0 L 300 0"/>)~", false},
      {"scaled out by a group's transform", R"~(<g transform="scale(1e4)"><rect width="30" height="1"/></g>)~", false},
      {"moved out by a viewport", R"~(<svg width="1" height="1" viewBox="0 0 1e-5 1" preserveAspectRatio="none"><path d="M0 0 H 3"/></svg>)~",
       false},
      {"small once placed", R"~(<path transform="scale(0.001)" d="M 0 0 L 1e8 0"/>)~", true},
      {"outer handle from the project's attribute", R"~(<path d="M 0 0 L 5 5" orvanta:ends="0 0 3e5 0"/>)~", false},
      {"text far away", R"~(<text x="3e5" y="0">far</text>)~", false},
      {"image far away", R"~(<image width="4e5" height="1" href="x.png"/>)~", false},
      {"image bounds from the project's attribute", R"~(<image width="4" height="1" orvanta:bounds="0 0 3e5 1"/>)~",
       false},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    const doc::ReadResult r = doctest::readOk(doctest::svgInLayer(row.body));
    std::size_t leaves = 0;
    for (const doc::Art& a : doctest::topArt(r)) leaves += a.kind == doc::ArtKind::Group ? a.children.size() : 1;
    EXPECT_EQ(leaves, row.kept ? 1u : 0u);
    if (row.kept) {
      EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
    } else {
      ASSERT_EQ(r.warnings.size(), 1u) << doctest::joinLines(r.warnings);
      EXPECT_NE(r.warnings[0].find("lies more than 100 m from the page's origin once placed; element skipped"),
                std::string::npos) << r.warnings[0];
    }
  }
}

}  // namespace
