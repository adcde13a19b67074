// What the user cannot do is an error that names the dialog, the action and
// the item, and ends the dialog through its Cancel path: actions on hidden or
// disabled items or on kinds that do not take them, a dialog with no script
// left, actions or answers left unused, message boxes answered wrongly or not
// at all, file and folder dialogs; and the person at the terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "hostapp/user/script.h"
#include "platform/win/machine.h"
#include "tests/hostapp_adm/adm_fixture.h"

namespace hostapp::test {
namespace {

class UserErrors : public AdmTest {};

TEST_F(UserErrors, ActionsTheUserCannotDoNameTheDialogActionAndItem) {
  const struct {
    const char* name;
    std::function<void(user::User::Plan&)> act;
    const char* error;  // follows 'dialog "TEST KINDS": '
  } rows[] = {
      {"hidden item", [](auto& p) { p.click("Hidden"); }, "click \"Hidden\": item 41 \"Hidden\" is hidden"},
      {"disabled item", [](auto& p) { p.click(kDisabledItem); }, "click 42: item 42 \"Disabled\" is disabled"},
      {"no such number", [](auto& p) { p.click(999); }, "click 999: the dialog has no item 999"},
      {"no such text", [](auto& p) { p.click("Nope"); },
       "click \"Nope\": the dialog has no item with the text \"Nope\""},
      {"a static text", [](auto& p) { p.click(kLabelItem); }, "is a static text, which takes no clicks"},
      {"a list clicked", [](auto& p) { p.click(kListItem); }, "is a list box, which takes no clicks; use list-click"},
      {"typing into a button", [](auto& p) { p.type(1, "x"); },
       "type 1 \"x\": item 1 \"OK\" is a push button, not an edit"},
      {"a read-only edit", [](auto& p) { p.type(kReadOnlyItem, "x"); }, "is read-only"},
      {"choosing in a list", [](auto& p) { p.choose(kListItem, 0); }, "is a list box, not a popup; use list-click"},
      {"no such entry", [](auto& p) { p.chooseText(kPopupItem, "seven"); },
       "choose 20 \"seven\": item 20 has no such entry (3 entries)"},
      {"entry out of range", [](auto& p) { p.listClick(kListItem, 9); }, "item 21 has no entry 9 (5 entries)"},
      {"turning a radio off", [](auto& p) { p.check(kRedItem, false); },
       "is a radio button: it goes off when another of its group is clicked"},
      {"ticking a button", [](auto& p) { p.check(1, true); }, "is a push button, not a check box or radio button"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    user::User::Plan& plan = user_->expect("TEST KINDS");
    row.act(plan);
    plan.click(kBoxItem);  // never played: the dialog unwinds
    EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 2) << "ended through Cancel";
    expectErrors({{"dialog \"TEST KINDS\": ", row.error}});
    dialogs_->clearErrors();
  }
  // A script's action names its line.
  user::Script script;
  std::string error;
  ASSERT_TRUE(user::parseScript("dialog \"TEST KINDS\"\n  click 42\n", "s.txt", &script, &error)) << error;
  user_->add(std::move(script));
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 2);
  expectErrors({{"click 42: item 42 \"Disabled\" is disabled (s.txt:2)"}});
}

TEST_F(UserErrors, ADialogWithNoScriptLeftEndsThroughItsCancelProcedure) {
  std::vector<std::string> cancels;
  gHooks.init = [](ADMDialogRef dialog) {
    notifyOn(dialog, {2});
    return kNoErr;
  };
  gHooks.notify = [&](ADMItemRef item, ADMNotifierRef notifier) {
    cancels.push_back(notifierType(notifier));
    gS.dialog->EndModal(gS.item->GetDialog(item), 2, 1);
  };
  user_->expect("TEST KINDS").click(kBoxItem);
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 2);
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 2);
  expectErrors({{"dialog \"TEST KINDS\": no script left (its script from test has run out)"}});
  // The second dialog opened after the error: it is cancelled at once, through
  // its Cancel procedure too, and no new error is recorded.
  EXPECT_EQ(cancels, (std::vector<std::string>{kADMUserChangedNotifier, kADMUserChangedNotifier}));
  dialogs_->clearErrors();
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 2);
  expectErrors({{"dialog \"TEST KINDS\": no script for this dialog"}});
}

TEST_F(UserErrors, ScriptPartsLeftUnusedAreReported) {
  user_->expect("TEST KINDS").click(1).click(kBoxItem);
  user_->expect("NEVER OPENED").enter();
  user_->answerMessage(IDNO, "Overwrite");
  user_->cancelFolder();
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 1);
  expectErrors({{"dialog \"TEST KINDS\": closed with 1 action of its script unplayed, the first click 10"}});
  EXPECT_EQ(user_->leftovers(), (std::vector<std::string>{"dialog \"NEVER OPENED\" (test) never opened",
                                                          "message no (test) answered no message box",
                                                          "folder cancel (test) answered no dialog"}));
}

TEST_F(UserErrors, MessageBoxAnswersMustFitTheBox) {
  const struct {
    const char* name;
    std::function<void(user::User&)> queue;
    unsigned type;
    int answer;
    const char* error;  // "" for none
  } rows[] = {
      {"an answer for this box", [](user::User& u) { u.answerMessage(IDYES, "page 2"); }, MB_YESNOCANCEL, IDYES, ""},
      {"an answer for another box", [](user::User& u) { u.answerMessage(IDYES, "Restore"); }, MB_YESNO, 0,
       "message box \"Output page 2 / 5.\": the answer yes (test) is for a box that says \"Restore\""},
      {"not one of its buttons", [](user::User& u) { u.answerMessage(IDYES); }, MB_OK, 0,
       "message box \"Output page 2 / 5.\": the answer yes (test) is not one of its buttons"},
      {"nobody answers", [](user::User&) {}, MB_OKCANCEL, 0, "message box \"Output page 2 / 5.\": nobody answers"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    row.queue(*user_);
    EXPECT_EQ(MessageBoxA(nullptr, "Output page 2 / 5.", "Orvanta", row.type), row.answer);
    if (row.error[0] == 0) {
      expectErrors({});
    } else {
      expectErrors({{row.error}});
    }
    // A further box nobody answers is an error, unless it follows one: then
    // it is the first error's consequence and no news.
    EXPECT_EQ(MessageBoxA(nullptr, "Again?", "Orvanta", MB_YESNO), 0);
    EXPECT_EQ(dialogs_->errors().size(), 1u);
    dialogs_->clearErrors();
  }
}

TEST_F(UserErrors, FileAndFolderDialogsTakeTheQueuedAnswers) {
  const std::string inPrefix = tempDir() + "/drive_c/Settings/a.kxw";
  const std::string tooLong = "C:\\" + std::string(300, 'x');
  // The shell's current folder, where a name alone is taken, as Windows names it.
  const std::string here = winstub::toWindowsPath(std::filesystem::current_path().string());
  const std::string above = winstub::toWindowsPath(std::filesystem::current_path().parent_path().string());
  const struct {
    const char* name;
    std::function<void(user::User&)> queue;
    int kind;  // 0 open, 1 save, 2 folder
    HostBool chosen;
    std::string path;
    const char* error;
  } rows[] = {
      {"a Linux path becomes a Windows path", [&](user::User& u) { u.answerFile(inPrefix); }, 0, 1,
       "C:\\Settings\\a.kxw", ""},
      {"a Windows path as given", [](user::User& u) { u.answerFile("D:\\x.kxw"); }, 1, 1, "D:\\x.kxw", ""},
      {"a name alone, in the current folder", [](user::User& u) { u.answerFile("a.kxw"); }, 1, 1, here + "\\a.kxw",
       ""},
      {"a relative path, from the current folder", [](user::User& u) { u.answerFile("saved\\.\\a.kxw"); }, 0, 1,
       here + "\\saved\\a.kxw", ""},
      {"a folder above the current one", [](user::User& u) { u.answerFolder("../kept"); }, 2, 1, above + "\\kept", ""},
      {"the root of the current drive", [](user::User& u) { u.answerFile("\\a.kxw"); }, 1, 1,
       here.substr(0, 2) + "\\a.kxw", ""},
      {"a drive without its folder, at its root", [](user::User& u) { u.answerFile("c:a.kxw"); }, 1, 1, "c:\\a.kxw",
       ""},
      {"cancelled", [](user::User& u) { u.cancelFolder(); }, 2, 0, "", ""},
      {"a folder answer for a file dialog", [](user::User& u) { u.answerFolder("C:\\"); }, 0, 0, "",
       "open-file dialog \"Load Settings\": the next answer (test) is for a folder dialog"},
      {"nobody answers", [](user::User&) {}, 2, 0, "", "folder dialog \"Set User Folder.\": nobody answers"},
      {"too long for the buffer", [&](user::User& u) { u.answerFile(tooLong); }, 1, 0, "",
       "is longer than 299 bytes"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    row.queue(*user_);
    run([&] {
      PlatformFileSpec chosen;
      std::memset(chosen.path, 'x', sizeof chosen.path);
      HostBool answer = 0;
      switch (row.kind) {
        case 0: answer = gS.basic->ChooseFileToOpen("Load Settings", "*.kxw\0", "C:\\", "*.kxw", &chosen); break;
        case 1: answer = gS.basic->ChooseFileToSave("Save Settings", "C:\\", "*.kxw", &chosen); break;
        default: answer = gS.basic->ChooseFolder("Set User Folder.", "C:\\", &chosen); break;
      }
      EXPECT_EQ(answer, row.chosen);
      EXPECT_EQ(chosen.path, row.path);
    });
    if (row.error[0] == 0) {
      expectErrors({});
    } else {
      expectErrors({{row.error}});
    }
    dialogs_->clearErrors();
  }
  EXPECT_TRUE(user_->leftovers().empty());
}

// The person sees the visible items, a static text's lines, list rows as
// their draw proc paints them (rows out of view too), and after an action
// only what changed; a
// mistake is answered and the dialog goes on.
TEST_F(UserErrors, ThePersonAtTheTerminalIsAskedWhatTheScriptLacks) {
  std::istringstream in(
      "bogus\nhelp\nclick hidden\nclick okay\nlist-click 21 4\ncheck box on\nmaybe\nY\nshow\nOK\n");
  std::ostringstream out;
  user_->useTerminal(in, out);
  gHooks.init = [](ADMDialogRef dialog) {
    gS.list->SetEntryDrawProc(gS.item->GetList(itemOf(dialog, kListItem)), hookEntryDraw);
    notifyOn(dialog, {kBoxItem});
    return kNoErr;
  };
  gHooks.entryDraw = [](ADMEntryRef entry, ADMDrawerRef drawer) {
    char text[32];
    gS.entry->GetText(entry, text, sizeof text);
    const ADMRect cell{0, 0, 40, 16};
    gS.drawer->DrawTextInRect(drawer, gS.entry->IsActive(entry) ? "on" : "off", &cell);
    gS.drawer->DrawTextInRect(drawer, (std::string(text) + " row").c_str(), &cell);
  };
  int answer = -1;
  gHooks.notify = [&](ADMItemRef, ADMNotifierRef) { answer = MessageBoxA(nullptr, "Tick it?", "Orvanta", MB_YESNO); };
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 1);
  expectErrors({});
  EXPECT_EQ(answer, IDYES);
  const std::string shown = out.str();
  for (const char* fragment :
       {"dialog \"TEST KINDS\": Kinds\n  1  [OK] (Enter)\n  2  [Cancel]\n  10  [ ] Box\n  11  (*) Red\n",
        "  20  popup: (none)  [zero | one | two]\n",
        // A static text's line breaks are lines, as on the screen.
        "\n        Line one\n        Line two\n",
        "  21  list:\n        0  off  alpha row\n        1  off  beta row\n        2  off  gamma row\n"
        "        3  off  delta row\n        4  off  epsilon row\n",
        "action>   unknown action \"bogus\" (help lists the actions)\naction>   click ITEM ",
        "action>   click \"hidden\": item 41 \"Hidden\" is hidden; nothing was done\n",
        "action>   click \"okay\": the dialog has no item with the text \"okay\"; nothing was done\n",
        // The list again after the click, the row it scrolled to active.
        "action>   21  list:\n        0  off  alpha row\n", "      * 4  on  epsilon row\naction> ",
        "message box \"Orvanta\": Tick it?\nyes/no>   not one of the buttons\nyes/no>   10  [x] Box\n"
        "action> dialog \"TEST KINDS\": Kinds\n"}) {
    EXPECT_NE(shown.find(fragment), std::string::npos) << fragment << "\nin:\n" << shown;
  }
  EXPECT_EQ(shown.find("  41  "), std::string::npos) << "hidden items are not shown:\n" << shown;
  EXPECT_NE(user_->log().end(), std::find(user_->log().begin(), user_->log().end(),
                                          "mistake: click \"okay\": the dialog has no item with the text \"okay\""));
  // The end of input answers nothing.
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 2);
  expectErrors({{"dialog \"TEST KINDS\": the terminal closed"}});
}

// A text of several lines shows them one under the other, whatever item
// holds it, each line after the first under the text's first character;
// CR LF, LF and CR each end a line.
TEST_F(UserErrors, EveryTextOfSeveralLinesShowsItsLinesAtTheTerminal) {
  std::istringstream in("cancel\n");
  std::ostringstream out;
  user_->useTerminal(in, out);
  gHooks.init = [](ADMDialogRef dialog) {
    gS.item->SetText(itemOf(dialog, kBoxItem), "Box\rticked");
    gS.item->SetText(itemOf(dialog, kApplyItem), "&Apply\nnow");
    gS.item->SetText(itemOf(dialog, kTextEditItem), "one\r\ntwo\r\n");
    gS.list->SetEntryDrawProc(gS.item->GetList(itemOf(dialog, kListItem)), hookEntryDraw);
    gS.item->SetDrawProc(itemOf(dialog, kUserItem), hookDraw);
    return kNoErr;
  };
  gHooks.entryDraw = [](ADMEntryRef entry, ADMDrawerRef drawer) {
    char text[32];
    gS.entry->GetText(entry, text, sizeof text);
    const ADMRect cell{0, 0, 40, 32};
    gS.drawer->DrawTextInRect(drawer, (std::string(text) + "\r\nrow").c_str(), &cell);
  };
  gHooks.draw = [](ADMItemRef, ADMDrawerRef drawer) {
    const ADMRect all{0, 0, 60, 30};
    gS.drawer->DrawTextInRect(drawer, "two\nlines", &all);
  };
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 2);
  expectErrors({});
  const std::string shown = out.str();
  for (const char* fragment : {
           "\n  10  [ ] Box\n          ticked\n",
           "\n  60  [Apply\n       now]\n",
           "\n  30  edit \"one\n            two\n            \"\n",  // the last line end too: the edit's text as it is
           "\n  33  edit \"read\n            only\"\n",
           "\n  21  list:\n        0  alpha\n           row\n        1  beta\n           row\n",
           "\n  51  picture: two\n               lines\n",
           "\n        Line one\n        Line two\n",
       }) {
    EXPECT_NE(shown.find(fragment), std::string::npos) << fragment << "\nin:\n" << shown;
  }
  EXPECT_EQ(shown.find('\r'), std::string::npos) << shown;
}

}  // namespace
}  // namespace hostapp::test
