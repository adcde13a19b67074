// Pens and recording device contexts: what is recorded and with which pen,
// the current position, the point counts PolyBezier takes, and which pens may
// be deleted while a context still holds them.
#include <string>
#include <vector>

#include "platform/win/desktop.h"
#include "tests/platform/win_fixture.h"

namespace {

using winstub::GdiOperation;

// One operation as text, so a whole recording compares in one line and a
// failure shows the first difference.
std::string describe(const GdiOperation& operation) {
  // The kind value indexes this table directly, so its order must match MoveTo, LineTo and
  // PolyBezier.
  const char* kinds[] = {"MoveTo", "LineTo", "PolyBezier"};
  // Style, width and color print as decimal numbers, so RGB(255, 0, 0) shows as 255 and RGB(0, 0,
  // 255) as 16711680.
  std::string out = std::string(kinds[operation.kind]) + " pen=" + std::to_string(operation.penStyle) + "/" +
                    std::to_string(operation.penWidth) + "/" + std::to_string(operation.color);
  for (const POINT& point : operation.points) out += " " + std::to_string(point.x) + "," + std::to_string(point.y);
  return out;
}

std::vector<std::string> recording(HDC dc) {
  std::vector<std::string> lines;
  // One line per recorded operation, in the order recorded.
  for (const GdiOperation& operation : winstub::recordedOperations(dc)) lines.push_back(describe(operation));
  return lines;
}

class Gdi : public WinstubTest {
 protected:
  void SetUp() override {
    WinstubTest::SetUp();
    // The count of live objects is kept from before the case so TearDown can demand that every pen
    // the case made was deleted.
    objectsBefore_ = winstub::liveGdiObjects();
    dc_ = winstub::createRecordingDC(nullptr);
  }
  void TearDown() override {
    // The context is destroyed before the count is compared, so any pen it still holds has been
    // released.
    winstub::destroyRecordingDC(dc_);
    EXPECT_EQ(winstub::liveGdiObjects(), objectsBefore_) << "pens left undeleted";
    WinstubTest::TearDown();
  }

  size_t objectsBefore_ = 0;
  HDC dc_ = nullptr;
};

TEST_F(Gdi, RecordsEachOperationWithItsPenAndPosition) {
  const COLORREF red = RGB(255, 0, 0);
  const COLORREF blue = RGB(0, 0, 255);
  // The point starts at (-1, -1), so a MoveToEx that failed to write it would show.
  POINT previous{-1, -1};
  // A fresh context draws from (0, 0) with the stock pen, which is recorded as style 0, width 1,
  // color 0.
  EXPECT_TRUE(LineTo(dc_, 10, 0)) << "drawn with the stock pen from (0, 0)";
  HPEN thick = CreatePen(PS_SOLID, 3, red);
  HPEN dotted = CreatePen(PS_DOT, 1, blue);
  // The first selection returns the stock pen, which is kept so it can be restored later.
  HGDIOBJ stock = SelectObject(dc_, thick);
  ASSERT_NE(stock, nullptr);
  // MoveToEx reports where the earlier LineTo left the position: (10, 0).
  EXPECT_TRUE(MoveToEx(dc_, 5, 6, &previous));
  EXPECT_EQ(previous.x, 10);
  EXPECT_EQ(previous.y, 0);
  EXPECT_TRUE(LineTo(dc_, 7, -8));
  // The seven points are a start plus two curves of three points each.
  const POINT curve[] = {{7, -8}, {8, -8}, {9, -7}, {9, -6}, {9, -5}, {8, -4}, {7, -4}};
  EXPECT_EQ(SelectObject(dc_, dotted), thick);
  EXPECT_TRUE(PolyBezier(dc_, curve, 7));
  EXPECT_TRUE(MoveToEx(dc_, 0, 0, &previous));
  EXPECT_EQ(previous.x, 7) << "PolyBezier leaves the position where LineTo put it";
  EXPECT_EQ(previous.y, -8);
  // A null out-pointer is accepted, and the move is still recorded.
  EXPECT_TRUE(MoveToEx(dc_, 1, 1, nullptr));
  EXPECT_EQ(SelectObject(dc_, stock), dotted);
  EXPECT_TRUE(LineTo(dc_, 2, 2));

  // Each operation carries the pen selected when it ran: thick red as 0/3/255, dotted blue as
  // 2/1/16711680, then the stock pen again. Moves are recorded as well as lines.
  EXPECT_EQ(recording(dc_), (std::vector<std::string>{
                                "LineTo pen=0/1/0 10,0",
                                "MoveTo pen=0/3/255 5,6",
                                "LineTo pen=0/3/255 7,-8",
                                "PolyBezier pen=2/1/16711680 7,-8 8,-8 9,-7 9,-6 9,-5 8,-4 7,-4",
                                "MoveTo pen=2/1/16711680 0,0",
                                "MoveTo pen=2/1/16711680 1,1",
                                "LineTo pen=0/1/0 2,2",
                            }));
  EXPECT_EQ(winstub::recordedOperationCount(dc_), 7u);
  // A null context has no recording, so its count is zero.
  EXPECT_EQ(winstub::recordedOperationCount(nullptr), 0u);
  // Both pens were deselected before this point, so deleting them succeeds and TearDown's count
  // balances.
  EXPECT_TRUE(DeleteObject(thick));
  EXPECT_TRUE(DeleteObject(dotted));
}

TEST_F(Gdi, PolyBezierTakesOneAndThreeMorePerCurve) {
  std::vector<POINT> points(11);
  // Point i is (i, 2i), so the last point's y shows how many points a recording kept.
  for (size_t i = 0; i < points.size(); ++i) points[i] = POINT{static_cast<LONG>(i), static_cast<LONG>(2 * i)};
  size_t recorded = 0;
  for (DWORD count = 0; count <= points.size(); ++count) {
    SCOPED_TRACE(count);
    // Only the counts 1, 4, 7 and 10 are accepted: one start point plus three per curve.
    bool takes = count % 3 == 1;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(PolyBezier(dc_, points.data(), count), takes ? TRUE : FALSE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(takes ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER));
    // Count 1 succeeds but records nothing, so only 4, 7 and 10 each add one recording holding all
    // their points.
    if (takes && count > 1) {
      std::vector<GdiOperation> operations = winstub::recordedOperations(dc_);
      ASSERT_EQ(operations.size(), ++recorded);
      EXPECT_EQ(operations.back().points.size(), count);
      // For count 7 the last point has index 6, so its y must be 12.
      EXPECT_EQ(operations.back().points.back().y, static_cast<LONG>(2 * (count - 1)));
    }
  }
  EXPECT_EQ(winstub::recordedOperations(dc_).size(), 3u) << "a lone point draws nothing";
  // A null point array is refused even with a valid count.
  EXPECT_FALSE(PolyBezier(dc_, nullptr, 4));
}

TEST_F(Gdi, PensDrawAsTheSystemDraws) {
  struct Row {
    const char* name;
    int style;
    int width;
    int recordedStyle;
    int recordedWidth;
  };
  // Widths below 1 become 1, and dashed or dotted styles wider than 1 are recorded as solid.
  // Inside-frame keeps its style at any width.
  const Row rows[] = {
      {"solid", PS_SOLID, 2, PS_SOLID, 2},
      {"zero width is one pixel", PS_SOLID, 0, PS_SOLID, 1},
      {"negative width is one pixel", PS_DASH, -4, PS_DASH, 1},
      {"thin dashes stay", PS_DASHDOTDOT, 1, PS_DASHDOTDOT, 1},
      {"wide dashes draw solid", PS_DASH, 2, PS_SOLID, 2},
      {"wide dots draw solid", PS_DOT, 5, PS_SOLID, 5},
      {"wide inside-frame keeps its style", PS_INSIDEFRAME, 4, PS_INSIDEFRAME, 4},
      {"null pen", PS_NULL, 1, PS_NULL, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HPEN pen = CreatePen(row.style, row.width, RGB(1, 2, 3));
    ASSERT_NE(pen, nullptr);
    HGDIOBJ previous = SelectObject(dc_, pen);
    // Drawing a line is what reveals how the pen is recorded. The previous pen is restored before
    // deleting, so the deletion is not refused.
    LineTo(dc_, 1, 1);
    const GdiOperation drawn = winstub::recordedOperations(dc_).back();
    EXPECT_EQ(drawn.penStyle, row.recordedStyle);
    EXPECT_EQ(drawn.penWidth, row.recordedWidth);
    EXPECT_EQ(drawn.color, RGB(1, 2, 3));
    SelectObject(dc_, previous);
    EXPECT_TRUE(DeleteObject(pen));
  }
  // Styles just outside the valid range are refused with ERROR_INVALID_PARAMETER.
  for (int style : {-1, PS_INSIDEFRAME + 1}) {
    EXPECT_EQ(CreatePen(style, 1, 0), nullptr) << style;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  // An armed failure makes an otherwise valid pen fail with ERROR_NOT_ENOUGH_MEMORY.
  winstub::failAfter("CreatePen", 1, false);
  EXPECT_EQ(CreatePen(PS_SOLID, 1, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
}

TEST_F(Gdi, ASelectedPenCannotBeDeleted) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 128, 0));
  // Each created pen adds one live object.
  EXPECT_EQ(winstub::liveGdiObjects(), objectsBefore_ + 1);
  HDC second = winstub::createRecordingDC(nullptr);
  HGDIOBJ stock = SelectObject(dc_, pen);
  // The pen is selected into two contexts at once, so deleting it must wait until both let go.
  SelectObject(second, pen);

  // The deletion is refused with ERROR_ACCESS_DENIED, and the pen stays usable in the contexts
  // that hold it.
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(LineTo(dc_, 3, 3));
  EXPECT_EQ(winstub::recordedOperations(dc_).back().color, RGB(0, 128, 0)) << "the refused pen still draws";

  EXPECT_EQ(SelectObject(dc_, stock), pen);
  EXPECT_FALSE(DeleteObject(pen)) << "the second context still holds it";
  // Destroying the second context, rather than selecting another pen into it, also releases the
  // pen.
  winstub::destroyRecordingDC(second);
  EXPECT_TRUE(DeleteObject(pen)) << "destroying a context releases its pen";
  EXPECT_EQ(winstub::liveGdiObjects(), objectsBefore_);

  // Once deleted, the handle is unknown: a second delete and a selection both fail with
  // ERROR_INVALID_HANDLE.
  EXPECT_FALSE(DeleteObject(pen)) << "deleted once";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(SelectObject(dc_, pen), nullptr) << "a deleted pen cannot be selected";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // Deleting the stock pen reports success yet leaves it usable. It is already selected, so
  // selecting it again returns itself.
  EXPECT_TRUE(DeleteObject(stock)) << "deleting the stock pen is allowed";
  EXPECT_EQ(SelectObject(dc_, stock), stock) << "and it stays";
}

TEST_F(Gdi, UnknownContextsAreRefused) {
  // For a destroyed context and for null, MoveToEx fails with ERROR_INVALID_HANDLE, the other
  // calls fail too, and nothing is recorded.
  HDC gone = winstub::createRecordingDC(nullptr);
  winstub::destroyRecordingDC(gone);
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  // The point is prefilled with (4, 4) so the check after the loop shows that the failed MoveToEx
  // calls never wrote it.
  POINT previous{4, 4};
  for (HDC bad : {gone, static_cast<HDC>(nullptr)}) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(MoveToEx(bad, 1, 1, &previous));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(LineTo(bad, 1, 1));
    const POINT curve[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    EXPECT_FALSE(PolyBezier(bad, curve, 4));
    EXPECT_EQ(SelectObject(bad, pen), nullptr);
    EXPECT_TRUE(winstub::recordedOperations(bad).empty());
  }
  EXPECT_EQ(previous.x, 4) << "untouched on failure";
  // The refused selections never took the pen, so it can still be deleted. dc_ itself was never
  // drawn on.
  EXPECT_TRUE(DeleteObject(pen)) << "a refused selection holds nothing";
  EXPECT_TRUE(winstub::recordedOperations(dc_).empty());
}

}  // namespace
