// Pens and device contexts that record what is drawn on them instead of
// drawing: each operation keeps the pen it was drawn with, so the dialog
// manager can rasterise it later and tests can read it. A picture is a few
// hundred operations, a preview of every path up to a few million: a context
// keeps them in two arrays of blocks (operations of 8 bytes, points), so
// recording costs no allocation of its own per call and growing never copies
// what is recorded. An operation names the look of its pen (colour, style,
// width) by its index in the context's few looks, taken when the pen is
// selected: a pen's look never changes, and a selected pen cannot be deleted.
// Pens and contexts are maps by handle number, and handles are never reused,
// so a deleted pen stays unknown.
#include <cstdint>
#include <deque>
#include <map>

#include "platform/win/desktop.h"
#include "platform/win/machine.h"

namespace {

using winstub::GdiOperation;

constexpr uintptr_t kFirstPen = 0x50000;  // handle numbers: 0x50008, 0x50010, ...
constexpr uintptr_t kStockPen = kFirstPen;  // the pen a context starts with; never deleted
constexpr uintptr_t kFirstContext = 0x60000;
constexpr uintptr_t kHandleStep = 8;

struct Pen {
  int style;            // PS_*, as drawn (see CreatePen)
  int width;            // pixels, at least 1
  COLORREF color;
  unsigned selections;  // contexts it is selected into
};

// What an operation keeps of the pen it was drawn with.
struct Look {
  COLORREF color;
  int style, width;
  bool operator==(const Look&) const = default;
};

// One recorded operation; its points follow those of the operations before it.
struct Recorded {
  uint32_t look : 30;  // index into the context's looks
  uint32_t kind : 2;   // GdiOperation::Kind
  uint32_t count;
};

struct DeviceContext {
  HWND window;      // not checked: the dialog manager's item the drawing is for
  uintptr_t pen;    // selected pen's handle number
  POINT position;   // the current position, in the item's pixels
  uint32_t look;    // the selected pen's look
  std::vector<Look> looks;  // every look selected into it, each once
  // In blocks, so a recording of millions of points is never copied to grow.
  std::deque<Recorded> operations;
  std::deque<POINT> points;
};

struct Gdi {
  std::map<uintptr_t, Pen> pens;  // live pens, the stock pen not among them
  std::map<uintptr_t, DeviceContext> contexts;
  uintptr_t lastPen = kFirstPen;
  uintptr_t lastContext = kFirstContext;
};

// Never destroyed: plug-ins may delete pens while the process exits.
Gdi& gdi() {
  static auto* state = new Gdi;
  return *state;
}

const Pen kStock{PS_SOLID, 1, RGB(0, 0, 0), 0};

Pen* findPen(uintptr_t handle) {
  auto found = gdi().pens.find(handle);
  return found == gdi().pens.end() ? nullptr : &found->second;
}

DeviceContext* findContext(HDC dc) {
  auto found = gdi().contexts.find(reinterpret_cast<uintptr_t>(dc));
  if (found != gdi().contexts.end()) return &found->second;
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

void release(uintptr_t pen) {
  if (Pen* selected = findPen(pen)) --selected->selections;
}

// The index of a pen's look in the context's looks, added when new. A
// preview selects a handful of pens, however many paths it draws.
uint32_t lookOf(DeviceContext& dc, const Pen& pen) {
  const Look look{pen.color, pen.style, pen.width};
  for (size_t i = 0; i < dc.looks.size(); ++i)
    if (dc.looks[i] == look) return static_cast<uint32_t>(i);
  dc.looks.push_back(look);
  return static_cast<uint32_t>(dc.looks.size() - 1);
}

void record(DeviceContext& dc, GdiOperation::Kind kind, const POINT* points, size_t count) {
  dc.operations.push_back(Recorded{dc.look, static_cast<uint32_t>(kind), static_cast<uint32_t>(count)});
  dc.points.insert(dc.points.end(), points, points + count);
}

}  // namespace

namespace winstub {

HDC createRecordingDC(HWND window) {
  Gdi& state = gdi();
  uintptr_t handle = state.lastContext += kHandleStep;
  DeviceContext& made = state.contexts.emplace(handle, DeviceContext{window, kStockPen, POINT{0, 0}, 0, {}, {}, {}})
                            .first->second;
  made.look = lookOf(made, kStock);
  return reinterpret_cast<HDC>(handle);
}

std::vector<GdiOperation> recordedOperations(HDC dc) {
  std::vector<GdiOperation> operations;
  auto found = gdi().contexts.find(reinterpret_cast<uintptr_t>(dc));
  if (found == gdi().contexts.end()) return operations;
  const DeviceContext& context = found->second;
  operations.reserve(context.operations.size());
  auto from = context.points.begin();
  for (const Recorded& op : context.operations) {
    const Look& look = context.looks[op.look];
    const auto to = from + static_cast<ptrdiff_t>(op.count);
    operations.push_back(GdiOperation{static_cast<GdiOperation::Kind>(op.kind), look.color, look.style, look.width,
                                      std::vector<POINT>(from, to)});
    from = to;
  }
  return operations;
}

size_t recordedOperationCount(HDC dc) {
  auto found = gdi().contexts.find(reinterpret_cast<uintptr_t>(dc));
  return found == gdi().contexts.end() ? 0 : found->second.operations.size();
}

void destroyRecordingDC(HDC dc) {
  auto found = gdi().contexts.find(reinterpret_cast<uintptr_t>(dc));
  if (found == gdi().contexts.end()) return;
  release(found->second.pen);
  gdi().contexts.erase(found);
}

size_t liveGdiObjects() { return gdi().pens.size(); }

}  // namespace winstub

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (winstub::shouldFail("CreatePen")) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (width < 1) width = 1;
  bool patterned = style >= PS_DASH && style <= PS_DASHDOTDOT;
  if (patterned && width > 1) style = PS_SOLID;  // the system draws wide pens solid
  Gdi& state = gdi();
  uintptr_t handle = state.lastPen += kHandleStep;
  state.pens.emplace(handle, Pen{style, width, color, 0});
  return reinterpret_cast<HPEN>(handle);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* context = findContext(dc);
  if (!context) return nullptr;
  auto handle = reinterpret_cast<uintptr_t>(object);
  Pen* pen = findPen(handle);
  if (!pen && handle != kStockPen) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (pen) ++pen->selections;
  uintptr_t previous = context->pen;
  release(previous);
  context->pen = handle;
  context->look = lookOf(*context, pen ? *pen : kStock);
  return reinterpret_cast<HGDIOBJ>(previous);
}

BOOL DeleteObject(HGDIOBJ object) {
  auto handle = reinterpret_cast<uintptr_t>(object);
  if (handle == kStockPen) return TRUE;  // deleting a stock object is allowed and does nothing
  auto found = gdi().pens.find(handle);
  if (found == gdi().pens.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The real system would let it go and leave the context drawing with a dead
  // pen; refusing makes the missing SelectObject show up here.
  if (found->second.selections > 0) {
    OutputDebugStringA("winstub: DeleteObject refused: the pen is still selected into a device context\n");
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  gdi().pens.erase(found);
  return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  DeviceContext* context = findContext(dc);
  if (!context) return FALSE;
  if (previous) *previous = context->position;
  context->position = POINT{x, y};
  record(*context, GdiOperation::MoveTo, &context->position, 1);
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  DeviceContext* context = findContext(dc);
  if (!context) return FALSE;
  context->position = POINT{x, y};
  record(*context, GdiOperation::LineTo, &context->position, 1);
  return TRUE;
}

BOOL PolyBezier(HDC dc, const POINT* points, DWORD count) {
  DeviceContext* context = findContext(dc);
  if (!context) return FALSE;
  if (count == 0 || (count - 1) % 3 != 0 || !points) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (count > 1) record(*context, GdiOperation::PolyBezier, points, count);
  return TRUE;
}
