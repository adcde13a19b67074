// The example files a new user tries first: each reads without a warning,
// its 100 mm square measures 283.46 pt, it survives writing and reading, and
// reading it for a plot alone (without keeping its text) gives the same art.
#include <gtest/gtest.h>

#include "doc_test_support.h"
#include "hostapp/document/geometry.h"
#include "hostapp/document/selection.h"

namespace {

TEST(Examples, ReadCleanlyWithATrueHundredMillimetreSquare) {
  static const struct {
    const char* file;
    std::size_t layers;
  } kRows[] = {
      {"stickers_inkscape.svg", 2},
      {"badges_exported.svg", 3},
      {"every_shape.svg", 3},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.file);
    const doc::ReadResult r = doc::readSvgFile(std::string(ORVANTA_EXAMPLES_DIR) + "/" + row.file);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.warnings.empty()) << doctest::joinLines(r.warnings);
    EXPECT_EQ(r.document->layers.size(), row.layers);
    const doc::Art* square = doc::findById(*r.document, "square100");
    ASSERT_NE(square, nullptr);
    doc::Rect b;
    ASSERT_TRUE(doc::bounds(*square, &b));
    EXPECT_NEAR(b.width(), 283.46, 0.005);
    EXPECT_NEAR(b.height(), 283.46, 0.005);

    const doc::ReadResult again = doctest::readOk(doc::writeSvgText(*r.document));
    doc::Document want = *r.document;
    want.filePath.clear();
    EXPECT_TRUE(doctest::sameDocument(*again.document, want));

    // Read for plotting only: the same document, without its file's text.
    const doc::ReadResult plotted =
        doc::readSvgFile(std::string(ORVANTA_EXAMPLES_DIR) + "/" + row.file, doc::KeepSource::No);
    ASSERT_TRUE(plotted.ok()) << plotted.error;
    EXPECT_EQ(plotted.warnings, r.warnings);
    EXPECT_TRUE(doctest::sameDocument(*plotted.document, *r.document));
    EXPECT_EQ(plotted.document->filePath, r.document->filePath);
    EXPECT_NE(r.document->source.text, nullptr);
    EXPECT_EQ(plotted.document->source.text, nullptr);
  }
}

}  // namespace
