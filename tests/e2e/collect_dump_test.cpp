// The collected and ordered set of an example document, inside a real command
// of the cutting plug-in, compared with a dump checked once against the
// example's geometry: a change in reading, placing, closing or ordering the
// cut outlines shows as the first line that differs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/settings.h"
#include "hostapp/document/svg_read.h"
#include "tests/e2e/probe.h"

namespace e2e {
namespace {

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// "" when equal, else the first line that differs, numbered from 1.
std::string firstDifference(const std::string& actual, const std::string& expected) {
  std::istringstream a(actual), e(expected);
  std::string la, le;
  for (int n = 1;; ++n) {
    bool ha = static_cast<bool>(std::getline(a, la));
    bool he = static_cast<bool>(std::getline(e, le));
    if (!ha && !he) return "";
    if (!ha || !he || la != le) {
      return "line " + std::to_string(n) + "\n  actual:   " + (ha ? la : "<end>") +
             "\n  expected: " + (he ? le : "<end>");
    }
  }
}

class CollectDumpTest : public ProbeTest {
 protected:
  std::string collect(int sortType) {
    init_ = probe<int (*)(CutSettings*)>("ProbeInitSettings");
    dump_ = probe<char* (*)(CutSettings*)>("ProbeCollectAndDump");
    free_ = probe<void (*)(char*)>("ProbeFreeText");
    std::string text;
    inPlugin([&] {
      CutSettings s;
      std::memset(&s, 0, sizeof s);
      init_(&s);
      s.SelectMethod = 0;
      s.SelectedItem = 0;
      s.Rotate = 0;
      s.Kelvo_use = 0;
      s.SortType = sortType;
      char* out = dump_(&s);
      text = out;
      free_(out);
    });
    return text;
  }

  int (*init_)(CutSettings*) = nullptr;
  char* (*dump_)(CutSettings*) = nullptr;
  void (*free_)(char*) = nullptr;
};

struct DumpCase {
  int sortType;
  const char* expected;
};

TEST_F(CollectDumpTest, StickersExampleCollectsAndOrdersAsChecked) {
  const DumpCase cases[] = {{0, "stickers_sort0.txt"}, {4, "stickers_sort4.txt"}};
  open("probe_cutting_cs2");
  doc::ReadResult file = doc::readSvgFile(std::string(ORVANTA_SOURCE_DIR) + "/examples/stickers_inkscape.svg");
  ASSERT_TRUE(file.ok()) << file.error;
  host().setDocument(std::make_unique<doc::Document>(std::move(*file.document)));
  for (const DumpCase& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string path = std::string(ORVANTA_SOURCE_DIR) + "/tests/e2e/expected/" + c.expected;
    const std::string actual = collect(c.sortType);
    if (const char* regenerate = std::getenv("ORVANTA_WRITE_EXPECTED"); regenerate != nullptr && *regenerate != 0) {
      std::ofstream(path, std::ios::binary) << actual;
    }
    const std::string expected = readText(path);
    ASSERT_FALSE(expected.empty()) << path;
    EXPECT_EQ(firstDifference(actual, expected), "");
  }
}

}  // namespace
}  // namespace e2e
