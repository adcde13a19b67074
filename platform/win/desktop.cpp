// Windows, keyboard focus, activation, message boxes and the shell's "open":
// the stand-in keeps the window tree and who has the focus, asks the desktop
// the host program registered whatever a user would be asked, and logs what
// happened for the tests. A dialog makes a few dozen windows, so the tree is a
// map by handle number and destroying a window scans it once per window taken.
#include <sys/stat.h>

#include <cstdio>
#include <deque>
#include <map>
#include <vector>

#include "platform/win/desktop.h"
#include "platform/win/machine.h"

namespace {

constexpr uintptr_t kFirstWindow = 0x40000;  // handle numbers: 0x40008, 0x40010, ...
constexpr uintptr_t kHandleStep = 8;
constexpr size_t kMaxLogEntries = 100000;
constexpr intptr_t kShellOpened = 42;  // any answer above 32 means success

struct Window {
  std::string description;
  uintptr_t parent;  // handle number; 0 for a top-level window
};

struct DesktopState {
  winstub::Desktop* desktop = nullptr;  // not owned
  std::map<uintptr_t, Window> windows;  // live windows by handle number
  uintptr_t lastWindow = kFirstWindow;
  HWND focus = nullptr;
  HWND active = nullptr;
  std::deque<std::string> log;
};

// Never destroyed: plug-ins may still call in while the process exits.
DesktopState& state() {
  static auto* desktop = new DesktopState;
  return *desktop;
}

uintptr_t number(HWND window) { return reinterpret_cast<uintptr_t>(window); }

bool isLive(HWND window) { return window && state().windows.count(number(window)) > 0; }

void record(std::string line) {
  auto& lines = state().log;
  if (lines.size() >= kMaxLogEntries) lines.pop_front();
  lines.push_back(std::move(line));
}

std::string shown(HWND window) {
  std::string description = winstub::windowDescription(window);
  return description.empty() ? "(none)" : description;
}

std::string hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", value);
  return text;
}

// "C:\x", "\x" and "/x" are absolute; "x" and "sub\x" are relative (to the folder).
bool isAbsolute(const std::string& windowsPath) {
  return windowsPath[0] == '\\' || windowsPath[0] == '/' || (windowsPath.size() >= 2 && windowsPath[1] == ':');
}

// SetFocus and SetActiveWindow differ only in what they move and log.
HWND moveTo(HWND window, HWND DesktopState::*held, const char* call) {
  DesktopState& desktop = state();
  if (window && !isLive(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  record(std::string(call) + " " + shown(window));
  HWND previous = desktop.*held;
  desktop.*held = window;
  if (window && window != previous && desktop.desktop) desktop.desktop->focusChanged(window);
  return previous;
}

}  // namespace

namespace winstub {

void setDesktop(Desktop* desktop) { state().desktop = desktop; }

HWND createWindow(HWND parent, const std::string& description) {
  if (parent && !isLive(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  DesktopState& desktop = state();
  uintptr_t handle = desktop.lastWindow += kHandleStep;
  desktop.windows.emplace(handle, Window{description, number(parent)});
  return reinterpret_cast<HWND>(handle);
}

void destroyWindow(HWND window) {
  DesktopState& desktop = state();
  if (!isLive(window)) return;
  std::vector<uintptr_t> doomed{number(window)};
  for (size_t i = 0; i < doomed.size(); ++i)
    for (const auto& [handle, child] : desktop.windows)
      if (child.parent == doomed[i]) doomed.push_back(handle);
  for (uintptr_t handle : doomed) {
    desktop.windows.erase(handle);
    if (number(desktop.focus) == handle) desktop.focus = nullptr;
    if (number(desktop.active) == handle) desktop.active = nullptr;
  }
}

std::string windowDescription(HWND window) {
  auto found = state().windows.find(number(window));
  return found == state().windows.end() ? std::string() : found->second.description;
}

HWND windowParent(HWND window) {
  auto found = state().windows.find(number(window));
  return found == state().windows.end() ? nullptr : reinterpret_cast<HWND>(found->second.parent);
}

std::vector<std::string> desktopLog() { return {state().log.begin(), state().log.end()}; }

void clearDesktopLog() { state().log.clear(); }

}  // namespace winstub

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  std::string message = text ? text : "";
  std::string title = caption ? caption : "";
  winstub::Desktop* desktop = state().desktop;
  int answer = desktop ? desktop->messageBox(owner, message, title, type) : 0;
  record("MessageBox owner=" + shown(owner) + " caption=" + title + " type=" + hex(type) + " text=" + message +
      " -> " + std::to_string(answer));
  if (answer == 0) SetLastError(ERROR_NOT_SUPPORTED);
  return answer;
}

HWND SetFocus(HWND window) { return moveTo(window, &DesktopState::focus, "SetFocus"); }

HWND GetFocus(void) { return state().focus; }

HWND SetActiveWindow(HWND window) { return moveTo(window, &DesktopState::active, "SetActiveWindow"); }

HWND GetActiveWindow(void) { return state().active; }

intptr_t ShellExecuteA(HWND /*owner*/, LPCSTR verb, LPCSTR file, LPCSTR /*parameters*/, LPCSTR folder,
                       int /*show*/) {
  std::string action = verb && *verb ? verb : "open";
  std::string target = file ? file : "";
  if (!target.empty() && !isAbsolute(target) && folder && *folder) target = std::string(folder) + "\\" + target;
  intptr_t answer;
  if (target.empty()) {
    answer = ERROR_FILE_NOT_FOUND;
  } else if (winstub::Desktop* desktop = state().desktop) {
    answer = desktop->shellOpen(action, target);
  } else {
    // Nobody to open it for: succeed when the file is there, as the shell would
    // after starting a program that then shows nothing here.
    std::string unixPath = winstub::toUnixPath(target);
    struct stat info;
    answer = !unixPath.empty() && stat(unixPath.c_str(), &info) == 0 ? kShellOpened : ERROR_FILE_NOT_FOUND;
  }
  record("ShellExecute " + action + " " + target + " -> " + std::to_string(answer));
  if (answer <= 32) SetLastError(static_cast<DWORD>(answer));
  return answer;
}
