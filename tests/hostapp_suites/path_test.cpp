// Paths as the collection reads them and the marks plug-in writes them: n
// anchors give n segments, the last one wrapping to the first anchor on a
// closed path and four times the last anchor on an open one; segments set
// and read back; calls on other art refused by kind.
#include <gtest/gtest.h>

#include "tests/hostapp_suites/suite_test_support.h"

namespace hostapp::test {
namespace {

// Checks the path suite against documents built with doc::Builder. It covers segment counts and
// each segment's Bezier for closed, open, curved and one-anchor paths, raw segment reads and
// writes with their range checks, and growing and shrinking the anchor list. It also covers
// refusals on art that is not a path, and the guide flag. Each test opens its document for one
// host version through withSuites and compares what the suite returns with expected values or with
// the document's art afterwards.
class Paths : public HostTest {};

using Bezier = std::array<doc::Point, 4>;

// Copies a suite Bezier into the document's point type, so a whole segment compares with one
// std::array equality and shows as a whole on failure.
Bezier fromReal(const AIRealBezier& b) {
  return {doc::Point{b.p0.x, b.p0.y}, doc::Point{b.p1.x, b.p1.y}, doc::Point{b.p2.x, b.p2.y},
          doc::Point{b.p3.x, b.p3.y}};
}

TEST_F(Paths, SegmentsWrapOnClosedPathsAndEndDegenerateOnOpenOnes) {
  // Anchor fields are point, in handle, out handle and corner flag: curve0's out handle (10,20)
  // and curve1's in handle (30,20) become the inner control points of the curve's first segment.
  const doc::Anchor curve0{{0, 0}, {0, 0}, {10, 20}, false};
  const doc::Anchor curve1{{40, 0}, {30, 20}, {40, 0}, true};
  const doc::Document document = doc::Builder()
                                     .layer("Paths")
                                     .polygon({{0, 0}, {10, 0}, {10, 10}}).id("triangle")
                                     .polyline({{0, 0}, {10, 0}, {10, 10}}).id("open")
                                     .path({curve0, curve1}, true).id("curve")
                                     .path({doc::Anchor{{5, 5}, {5, 5}, {5, 5}, true}}, false).id("point")
                                     .build();
  // Segment i runs from anchor i and its out handle to anchor i+1 and its in handle. The
  // triangle's third segment wraps back to (0,0). The open polyline's last segment is (10,10) four
  // times. The curve's closing segment goes from (40,0) back to (0,0), and the one-anchor path
  // gives one segment of four equal points.
  const struct {
    const char* id;
    std::vector<Bezier> segments;
  } rows[] = {
      {"triangle",
       {{{{0, 0}, {0, 0}, {10, 0}, {10, 0}}},
        {{{10, 0}, {10, 0}, {10, 10}, {10, 10}}},
        {{{10, 10}, {10, 10}, {0, 0}, {0, 0}}}}},
      {"open",
       {{{{0, 0}, {0, 0}, {10, 0}, {10, 0}}},
        {{{10, 0}, {10, 0}, {10, 10}, {10, 10}}},
        {{{10, 10}, {10, 10}, {10, 10}, {10, 10}}}}},
      {"curve", {{{{0, 0}, {10, 20}, {30, 20}, {40, 0}}}, {{{40, 0}, {40, 0}, {0, 0}, {0, 0}}}}},
      {"point", {{{{5, 5}, {5, 5}, {5, 5}, {5, 5}}}}},
  };
  withSuites(HostVersion::V9, document, [&](DocSuites& s) {
    for (const auto& row : rows) {
      SCOPED_TRACE(row.id);
      AIArtHandle path = s.byId(row.id);
      int32_t count = -1;
      EXPECT_EQ(s.path->GetPathSegmentCount(path, &count), kNoErr);
      // ASSERT ends the callback here, so row.segments is never indexed past its size when the
      // count is wrong.
      ASSERT_EQ(count, static_cast<int32_t>(row.segments.size()));
      for (int32_t i = 0; i < count; ++i) {
        AIRealBezier bezier{};
        EXPECT_EQ(s.path->GetPathBezier(path, i, &bezier), kNoErr);
        EXPECT_EQ(fromReal(bezier), row.segments[static_cast<size_t>(i)]) << "segment " << i;
      }
      // Filled with 9s so it shows that a refused index, whether count or -1, writes nothing into
      // the output.
      AIRealBezier untouched{{9, 9}, {9, 9}, {9, 9}, {9, 9}};
      EXPECT_EQ(s.path->GetPathBezier(path, count, &untouched), kBadParameterErr);
      EXPECT_EQ(s.path->GetPathBezier(path, -1, &untouched), kBadParameterErr);
      EXPECT_EQ(untouched.p0.x, 9);
    }
    AIPathSegment anchor{};
    // GetPathSegments with start 0 and count 1 returns the raw first anchor of the curve with its
    // corner flag and handles, not a Bezier.
    EXPECT_EQ(s.path->GetPathSegments(s.byId("curve"), 0, 1, &anchor), kNoErr);
    EXPECT_FALSE(anchor.corner);
    EXPECT_EQ(anchor.out.y, 20);
  });
}

TEST_F(Paths, SegmentsAreSetAndReadBackAsTheMarksPlugInDrawsThem) {
  const doc::Document document = doc::Builder().layer("Marks").rect(0, 0, 1, 1).id("rect").group().end().id("group")
                                     .build();
  withSuites(HostVersion::CS2, document, [](DocSuites& s) {
    AIArtHandle mark = nullptr;
    // The new path ends up as the last art of the current layer, which is why it is read back as
    // art.back() below.
    ASSERT_EQ(s.art->NewArt(kAIPathArt, kAIPlaceAboveAll, nullptr, &mark), kNoErr);
    // The count is set first because SetPathSegments refuses any range that runs past the current
    // count, as the checks below show.
    ASSERT_EQ(s.path->SetPathSegmentCount(mark, 3), kNoErr);
    const AIRealPoint points[] = {{100.5f, 58.0f}, {100.5f, 100.5f}, {58.0f, 100.5f}};
    AIPathSegment segments[3];
    // Each anchor has both handles on its own point and the corner flag set, so every segment is
    // straight.
    for (int i = 0; i < 3; ++i) segments[i] = AIPathSegment{points[i], points[i], points[i], 1};
    ASSERT_EQ(s.path->SetPathSegments(mark, 0, 3, segments), kNoErr);
    ASSERT_EQ(s.path->SetPathClosed(mark, 0), kNoErr);

    const doc::Art& drawn = s.doc().layer(0).art.back();
    ASSERT_EQ(drawn.anchors.size(), 3u);
    EXPECT_EQ(drawn.anchors[1], (doc::Anchor{{100.5, 100.5}, {100.5, 100.5}, {100.5, 100.5}, true}));
    AIPathSegment back[3] = {};
    // Start 1, count 2 reads anchors 1 and 2, so back[1] is the third point, (58, 100.5).
    EXPECT_EQ(s.path->GetPathSegments(mark, 1, 2, back), kNoErr);
    EXPECT_EQ(back[1].p.x, 58.0f);
    EXPECT_EQ(back[1].corner, 1);

    // Ranges outside the path change and copy nothing.
    AIPathSegment probe{{-1, -1}, {}, {}, 0};
    // Start 2 with count 2 would end one past the three anchors; the probe keeping -1 shows
    // nothing was copied.
    EXPECT_EQ(s.path->GetPathSegments(mark, 2, 2, &probe), kBadParameterErr);
    EXPECT_EQ(probe.p.x, -1);
    EXPECT_EQ(s.path->SetPathSegments(mark, -1, 1, segments), kBadParameterErr);
    EXPECT_EQ(s.path->SetPathSegments(mark, 3, 1, segments), kBadParameterErr);
    EXPECT_EQ(s.path->SetPathSegmentCount(mark, -1), kBadParameterErr);

    // Growing copies the last anchor; shrinking keeps the first ones.
    EXPECT_EQ(s.path->SetPathSegmentCount(mark, 5), kNoErr);
    // Growing from 3 to 5 fills anchors 3 and 4 with copies of the old last anchor; drawn refers
    // to the document's own art and sees the change.
    EXPECT_EQ(drawn.anchors[4], drawn.anchors[2]);
    EXPECT_EQ(s.path->SetPathSegmentCount(mark, 1), kNoErr);
    EXPECT_EQ(drawn.anchors.size(), 1u);

    int32_t count = 0;
    HostBool guide = 1;
    // A group is not a path, so reading its count and closing it are refused by kind, while
    // GetPathGuide answers false for it instead of refusing.
    EXPECT_EQ(s.path->GetPathSegmentCount(s.byId("group"), &count), kWrongArtTypeErr);
    EXPECT_EQ(s.path->SetPathClosed(s.byId("group"), 1), kWrongArtTypeErr);
    EXPECT_EQ(s.path->GetPathGuide(s.byId("group"), &guide), kNoErr) << "any art may be asked";
    EXPECT_FALSE(guide);
  });
}

TEST_F(Paths, GuidesAreReportedAsGuides) {
  // guide() marks the line just built, the one with id "guide"; the second line is an ordinary
  // path.
  const doc::Document document = doc::Builder().layer("L").line(0, 0, 9, 0).id("guide").guide().line(0, 1, 9, 1)
                                     .id("line").build();
  withSuites(HostVersion::V8, document, [](DocSuites& s) {
    HostBool guide = 0;
    EXPECT_EQ(s.path->GetPathGuide(s.byId("guide"), &guide), kNoErr);
    EXPECT_TRUE(guide);
    EXPECT_EQ(s.path->GetPathGuide(s.byId("line"), &guide), kNoErr);
    EXPECT_FALSE(guide);
  });
}

}  // namespace
}  // namespace hostapp::test
