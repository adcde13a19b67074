// The seam between the stand-in Windows and whoever plays the user: windows,
// message boxes, keyboard focus and the shell's "open" are forwarded to the
// desktop that the host program registers, and recorded for tests. The
// plug-ins never include this header; they call the Windows functions.
#pragma once

#include <string>
#include <vector>

#include "platform/win/winstub.h"

#define WINSTUB_CXX __attribute__((visibility("default")))

typedef struct WindowOpaque* HWND;

namespace winstub {

// What the user is asked; implemented by the host program's user (a script,
// a test, or the person at the terminal).
class Desktop {
 public:
  virtual ~Desktop() = default;
  // Answers the button pressed: IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7; 0 when
  // nobody can answer (the box then fails as a real one may).
  virtual int messageBox(HWND owner, const std::string& text, const std::string& caption, unsigned type) = 0;
  // The focus or the active window moved to `window` (never null here); not
  // called when the window already had it.
  virtual void focusChanged(HWND window) { (void)window; }
  // The shell was asked to open `file` with `verb`; answers what ShellExecute
  // answers (greater than 32 on success).
  virtual intptr_t shellOpen(const std::string& verb, const std::string& file) {
    (void)verb;
    (void)file;
    return 2;  // file not found
  }
};

// Registers the desktop (not owned); null removes it. Without a desktop every
// message box answers 0.
WINSTUB_CXX void setDesktop(Desktop* desktop);

// Windows stand in for dialogs and their items. The dialog manager makes one
// per dialog and per item; `parent` is the dialog's window for an item.
// Handles are never reused, so a stale one stays unknown. An unknown parent
// answers null (ERROR_INVALID_WINDOW_HANDLE).
WINSTUB_CXX HWND createWindow(HWND parent, const std::string& description);
// Destroys the window and its descendants; the focus or activation held by any
// of them is cleared (no focusChanged call). Unknown windows are ignored.
WINSTUB_CXX void destroyWindow(HWND window);
WINSTUB_CXX std::string windowDescription(HWND window);  // "" for an unknown window
WINSTUB_CXX HWND windowParent(HWND window);             // null for a top-level or unknown window

// What happened on the desktop, in order, for tests: "MessageBox owner=<description>
// caption=<caption> type=<hex> text=<text> -> <answer>", "SetFocus <description>",
// "SetActiveWindow <description>", "ShellExecute <verb> <file> -> <answer>".
// A null, unknown or undescribed window shows as "(none)". Message boxes and
// shell calls are logged whatever they answer; a SetFocus or SetActiveWindow
// refused for an unknown window is not. The newest 100000 lines are kept.
WINSTUB_CXX std::vector<std::string> desktopLog();
WINSTUB_CXX void clearDesktopLog();

}  // namespace winstub

namespace winstub {

// A device context records what is drawn on it, in order, for the dialog
// manager's pictures and for tests. Coordinates are the item's pixels.
struct GdiOperation {
  enum Kind { MoveTo, LineTo, PolyBezier } kind;
  COLORREF color;  // of the selected pen
  int penStyle;    // PS_*; dashed styles on pens wider than 1 recorded as PS_SOLID
  int penWidth;    // pixels, at least 1
  std::vector<POINT> points;  // MoveTo/LineTo: one point; PolyBezier: 1 + 3n
};
// A new device context has the stock pen (black, solid, 1 pixel) selected and
// its current position at (0, 0). LineTo records only its end: it starts at the
// position the operations before it left.
WINSTUB_CXX HDC createRecordingDC(HWND window);
WINSTUB_CXX std::vector<GdiOperation> recordedOperations(HDC dc);  // empty for an unknown context
WINSTUB_CXX size_t recordedOperationCount(HDC dc);                 // 0 for an unknown context
// Forgets the recording and releases the pen selected into it.
WINSTUB_CXX void destroyRecordingDC(HDC dc);
// GDI objects alive now (pens not deleted), for leak checks.
WINSTUB_CXX size_t liveGdiObjects();

// Registry failure sites for tests: "RegOpenKey", "RegCreateKey",
// "RegQueryValue", "RegSetValue" (through failAfter in machine.h), each
// answering ERROR_ACCESS_DENIED with nothing changed; "RegistryWrite" stops the
// file's write halfway (ERROR_WRITE_FAULT). "CreatePen" answers null
// (ERROR_NOT_ENOUGH_MEMORY).

}  // namespace winstub
