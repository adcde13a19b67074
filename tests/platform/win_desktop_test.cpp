// Windows, message boxes, focus, activation and the shell's "open": what the
// registered desktop is asked and answers, what happens with nobody there,
// windows destroyed under the focus, and the log the tests of the host read.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/desktop.h"
#include "tests/platform/win_fixture.h"

namespace {

// Plays the user: answers from a script and remembers what it was asked.
class ScriptedDesktop : public winstub::Desktop {
 public:
  struct Box {
    HWND owner;
    std::string text;
    std::string caption;
    unsigned type;
  };

  // Scripted answers are used in order; once they run out it answers 0, which the host treats as
  // an unanswered box.
  int messageBox(HWND owner, const std::string& text, const std::string& caption, unsigned type) override {
    boxes.push_back(Box{owner, text, caption, type});
    int answer = answers.empty() ? 0 : answers.front();
    if (!answers.empty()) answers.pop_front();
    return answer;
  }
  void focusChanged(HWND window) override { focusMoves.push_back(window); }
  // The default 33 is above 32, the point at which the tests below count an answer as success.
  intptr_t shellOpen(const std::string& verb, const std::string& file) override {
    opened.emplace_back(verb, file);
    return shellAnswer;
  }

  std::deque<int> answers;
  std::vector<Box> boxes;
  std::vector<HWND> focusMoves;
  std::vector<std::pair<std::string, std::string>> opened;
  intptr_t shellAnswer = 33;
};

class Desktop : public WinstubTest {
 protected:
  // Desktop, focus, activation and log are reset so nothing from an earlier test reaches this one.
  void SetUp() override {
    WinstubTest::SetUp();
    winstub::setDesktop(nullptr);
    SetFocus(nullptr);
    SetActiveWindow(nullptr);
    winstub::clearDesktopLog();
  }
  void TearDown() override {
    // Unregistered before anything else, because tests register ScriptedDesktop objects from their
    // own stack that are already gone here; windows a test already destroyed are ignored by
    // destroyWindow.
    winstub::setDesktop(nullptr);
    for (HWND window : windows_) winstub::destroyWindow(window);
    WinstubTest::TearDown();
  }

  HWND window(const std::string& description, HWND parent = nullptr) {
    // Every window made here is recorded so TearDown destroys it.
    HWND made = winstub::createWindow(parent, description);
    EXPECT_NE(made, nullptr);
    windows_.push_back(made);
    return made;
  }

  std::vector<HWND> windows_;
};

TEST_F(Desktop, MessageBoxesAskTheDesktopAndAreLogged) {
  ScriptedDesktop user;
  winstub::setDesktop(&user);
  HWND dialog = window("dialog Export");
  HWND gone = winstub::createWindow(nullptr, "gone");
  winstub::destroyWindow(gone);
  struct Row {
    const char* name;
    HWND owner;
    const char* text;
    const char* caption;
    UINT type;
    int answer;
    const char* logged;
  };
  // The log shows the owner by its description, or "(none)" for null and destroyed owners, the
  // type in hex and the answer in decimal, while the desktop itself receives the raw owner handle.
  const Row rows[] = {
      {"owned, answered OK", dialog, "Saved.", "Tarvix", MB_OK | MB_ICONINFORMATION, IDOK,
       "MessageBox owner=dialog Export caption=Tarvix type=0x40 text=Saved. -> 1"},
      {"no owner, answered No", nullptr, "Replace the file?", "Tarvix", MB_YESNO | MB_ICONQUESTION, IDNO,
       "MessageBox owner=(none) caption=Tarvix type=0x24 text=Replace the file? -> 7"},
      {"destroyed owner is allowed", gone, "Late", "Tarvix", MB_OKCANCEL, IDCANCEL,
       "MessageBox owner=(none) caption=Tarvix type=0x1 text=Late -> 2"},
      {"null text and caption are empty", dialog, nullptr, nullptr, MB_YESNOCANCEL, IDYES,
       "MessageBox owner=dialog Export caption= type=0x3 text= -> 6"},
  };
  // Answers are queued in row order because each MessageBoxA call consumes exactly one.
  for (const Row& row : rows) user.answers.push_back(row.answer);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(MessageBoxA(row.owner, row.text, row.caption, row.type), row.answer);
    const ScriptedDesktop::Box& asked = user.boxes.back();
    EXPECT_EQ(asked.owner, row.owner);
    EXPECT_EQ(asked.text, row.text ? row.text : "");
    EXPECT_EQ(asked.caption, row.caption ? row.caption : "");
    EXPECT_EQ(asked.type, row.type);
    EXPECT_EQ(winstub::desktopLog().back(), row.logged);
  }
  EXPECT_EQ(winstub::desktopLog().size(), std::size(rows));
}

TEST_F(Desktop, AMessageBoxNobodyAnswersFails) {
  // With no desktop registered the call answers 0 and sets ERROR_NOT_SUPPORTED; a registered
  // desktop answering 0 is treated the same, and both calls are still logged.
  EXPECT_EQ(MessageBoxA(nullptr, "Plotter not found", "Tarvix", MB_OK | MB_ICONERROR), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  ScriptedDesktop silent;  // no answers scripted: it answers 0
  winstub::setDesktop(&silent);
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(MessageBoxA(nullptr, "again", "Tarvix", MB_OK), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  EXPECT_EQ(winstub::desktopLog(),
            (std::vector<std::string>{"MessageBox owner=(none) caption=Tarvix type=0x10 text=Plotter not found -> 0",
                                      "MessageBox owner=(none) caption=Tarvix type=0x0 text=again -> 0"}));
  winstub::clearDesktopLog();
  EXPECT_TRUE(winstub::desktopLog().empty());
}

TEST_F(Desktop, DestroyingAWindowTakesItsDescendants) {
  HWND dialog = window("dialog");
  HWND group = window("group", dialog);
  HWND button = window("button", group);
  HWND other = window("other dialog");
  EXPECT_EQ(winstub::windowParent(button), group);
  EXPECT_EQ(winstub::windowParent(dialog), nullptr);
  EXPECT_NE(dialog, other);

  // Destroying the dialog takes its group and button with it: their descriptions become empty and
  // their parents null, while the unrelated dialog stays.
  winstub::destroyWindow(dialog);
  for (HWND gone : {dialog, group, button}) {
    EXPECT_EQ(winstub::windowDescription(gone), "");
    EXPECT_EQ(winstub::windowParent(gone), nullptr);
  }
  EXPECT_EQ(winstub::windowDescription(other), "other dialog");

  // A destroyed parent is refused with ERROR_INVALID_WINDOW_HANDLE, and a new window never gets a
  // destroyed window's handle, so the later stale destroy cannot reach it.
  EXPECT_EQ(winstub::createWindow(dialog, "orphan"), nullptr) << "a destroyed parent is unknown";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  HWND again = window("dialog");
  EXPECT_NE(again, dialog) << "handles are not reused";
  winstub::destroyWindow(dialog);  // a stale handle is ignored
  EXPECT_EQ(winstub::windowDescription(again), "dialog");
}

// SetFocus/GetFocus and SetActiveWindow/GetActiveWindow follow the same rules.
struct Mover {
  const char* name;
  HWND (*set)(HWND);
  HWND (*get)();
};
// Each row pairs a setter with its getter so one test body checks focus and activation alike.
const Mover kMovers[] = {{"SetFocus", SetFocus, GetFocus}, {"SetActiveWindow", SetActiveWindow, GetActiveWindow}};

TEST_F(Desktop, FocusAndActivationAnswerThePreviousWindow) {
  for (const Mover& mover : kMovers) {
    SCOPED_TRACE(mover.name);
    ScriptedDesktop user;
    winstub::setDesktop(&user);
    winstub::clearDesktopLog();
    HWND dialog = window("dialog");
    HWND field = window("field Copies", dialog);
    std::string call = mover.name;

    // Each setter returns the previous holder; setting the same window again is logged but the
    // desktop is told only when the holder actually changes.
    EXPECT_EQ(mover.set(dialog), nullptr);
    EXPECT_EQ(mover.set(field), dialog);
    EXPECT_EQ(mover.set(field), field);
    EXPECT_EQ(mover.get(), field);
    EXPECT_EQ(user.focusMoves, (std::vector<HWND>{dialog, field})) << "told only when it moves";

    HWND gone = winstub::createWindow(nullptr, "gone");
    winstub::destroyWindow(gone);
    SetLastError(ERROR_SUCCESS);
    // A destroyed window is refused with null and ERROR_INVALID_WINDOW_HANDLE, leaving the holder
    // and the log unchanged.
    EXPECT_EQ(mover.set(gone), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(mover.get(), field) << "a refused call changes nothing";

    // Clearing returns the previous holder and is logged as "(none)", but the desktop is not told.
    EXPECT_EQ(mover.set(nullptr), field);
    EXPECT_EQ(mover.get(), nullptr);
    EXPECT_EQ(user.focusMoves.size(), 2u) << "clearing tells nobody";
    EXPECT_EQ(winstub::desktopLog(), (std::vector<std::string>{call + " dialog", call + " field Copies",
                                                               call + " field Copies", call + " (none)"}));
  }
}

TEST_F(Desktop, FocusAndActivationAreApart) {
  HWND dialog = window("dialog");
  HWND field = window("field", dialog);
  // The two are held separately, so setting focus to a child leaves the active window as it was.
  SetActiveWindow(dialog);
  SetFocus(field);
  EXPECT_EQ(GetActiveWindow(), dialog);
  EXPECT_EQ(GetFocus(), field);
}

TEST_F(Desktop, DestroyedWindowsLoseFocusAndActivation) {
  for (const Mover& mover : kMovers) {
    SCOPED_TRACE(mover.name);
    HWND dialog = window("dialog");
    HWND field = window("field", dialog);
    HWND other = window("other");
    mover.set(field);
    winstub::destroyWindow(other);
    EXPECT_EQ(mover.get(), field) << "another window's end changes nothing";
    // Destroying the parent clears a holder that is its descendant, and setting that holder
    // afterwards is refused.
    winstub::destroyWindow(dialog);
    EXPECT_EQ(mover.get(), nullptr) << "the parent took the holder with it";
    EXPECT_EQ(mover.set(field), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(mover.get(), nullptr);
  }
}

TEST_F(Desktop, ShellOpenAsksTheDesktop) {
  ScriptedDesktop user;
  winstub::setDesktop(&user);
  struct Row {
    const char* name;
    const char* verb;
    const char* file;
    const char* folder;
    intptr_t answer;
    const char* expectedVerb;
    const char* expectedFile;
  };
  // A null verb becomes "open", a relative file is joined to the folder and an absolute one
  // ignores it; the desktop's answer is returned as given.
  const Row rows[] = {
      {"null verb is open", nullptr, "C:\\Orvanta\\Help\\plotter.pdf", nullptr, 42, "open",
       "C:\\Orvanta\\Help\\plotter.pdf"},
      {"verb kept", "print", "Z:\\tmp\\art.svg", nullptr, 42, "print", "Z:\\tmp\\art.svg"},
      {"relative file taken in the folder", "open", "readme.txt", "C:\\Orvanta", 33, "open",
       "C:\\Orvanta\\readme.txt"},
      {"absolute file ignores the folder", "open", "C:\\a.txt", "C:\\Orvanta", 33, "open", "C:\\a.txt"},
      {"refusal answered as given", "open", "C:\\missing.pdf", nullptr, ERROR_FILE_NOT_FOUND, "open",
       "C:\\missing.pdf"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    user.shellAnswer = row.answer;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(ShellExecuteA(nullptr, row.verb, row.file, nullptr, row.folder, SW_SHOWNORMAL), row.answer);
    EXPECT_EQ(user.opened.back(), std::make_pair(std::string(row.expectedVerb), std::string(row.expectedFile)));
    EXPECT_EQ(winstub::desktopLog().back(), std::string("ShellExecute ") + row.expectedVerb + " " + row.expectedFile +
                                                " -> " + std::to_string(row.answer));
    // Answers above 32 leave ERROR_SUCCESS, while smaller ones are also set as the last error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(row.answer > 32 ? ERROR_SUCCESS : row.answer));
  }
}

TEST_F(Desktop, ShellOpenWithoutADesktopChecksTheFile) {
  writeFile(onDriveC("Orvanta/Help/plotter.pdf"), "%PDF");
  struct Row {
    const char* name;
    const char* file;
    const char* folder;
    intptr_t answer;
  };
  // Without a desktop the file is looked up on drive C regardless of case, and a path climbing
  // above the drive root or a null file is refused with ERROR_FILE_NOT_FOUND; found files answer
  // 42.
  const Row rows[] = {
      {"existing file", "C:\\orvanta\\HELP\\Plotter.PDF", nullptr, 42},
      {"existing file in the folder", "plotter.pdf", "C:\\Orvanta\\Help", 42},
      {"missing file", "C:\\Orvanta\\Help\\missing.pdf", nullptr, ERROR_FILE_NOT_FOUND},
      {"path leaving its drive", "C:\\..\\..\\etc\\passwd", nullptr, ERROR_FILE_NOT_FOUND},
      {"no file", nullptr, nullptr, ERROR_FILE_NOT_FOUND},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(ShellExecuteA(nullptr, "open", row.file, nullptr, row.folder, SW_SHOWNORMAL), row.answer);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(row.answer > 32 ? ERROR_SUCCESS : row.answer));
  }
  // The log keeps the file as given rather than as found, and a null file appears as an empty
  // name.
  EXPECT_EQ(winstub::desktopLog().front(), "ShellExecute open C:\\orvanta\\HELP\\Plotter.PDF -> 42");
  EXPECT_EQ(winstub::desktopLog().back(), "ShellExecute open  -> 2");
}

TEST_F(Desktop, LogKeepsTheNewestLines) {
  constexpr int kCap = 100000;
  // No desktop is registered, so each box answers 0; after 100003 lines the oldest 3 are dropped
  // and the log starts at text 3.
  for (int i = 0; i < kCap + 3; ++i) MessageBoxA(nullptr, std::to_string(i).c_str(), "", MB_OK);
  std::vector<std::string> log = winstub::desktopLog();
  ASSERT_EQ(log.size(), static_cast<size_t>(kCap));
  EXPECT_EQ(log.front(), "MessageBox owner=(none) caption= type=0x0 text=3 -> 0");
}

}  // namespace
