// The user of the stand-in host: plays the dialogs the plug-ins open (from a
// script, from test code, or by asking the person at the terminal), answers
// their message boxes and file and folder dialogs, and stands in for the
// Windows desktop (message boxes, focus, shell open) through winstub::Desktop.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "hostapp/adm/dialog_manager.h"
#include "hostapp/user/script.h"
#include "hostapp/user/terminal.h"
#include "platform/win/desktop.h"

namespace hostapp::user {

// Each `dialog NAME` block of a script serves one opening of the dialog of
// that ADM name, in script order; answers are consumed in order by the boxes
// and file dialogs as they come. What the script lacks is asked at the
// terminal when one is attached, else it is an error the dialog manager
// reports with the dialog and item concerned. Only one User lives at a time
// (it is the process's desktop).
class User : public adm::DialogUser, public winstub::Desktop {
 public:
  // The actions for one opening of a dialog, added by test code.
  class Plan {
   public:
    Plan& click(adm::ItemName item);
    Plan& check(adm::ItemName item, bool on);
    Plan& choose(adm::ItemName item, int32_t index);
    Plan& chooseText(adm::ItemName item, std::string text);
    Plan& type(adm::ItemName item, std::string text);
    Plan& commit(adm::ItemName item);
    // index -1: beside the entries. modifiers: kADMShiftKeyModifier, kADMControlKeyModifier.
    Plan& listClick(adm::ItemName item, int32_t index, int32_t modifiers = 0);
    Plan& enter();
    Plan& escape();
    Plan& close();
    Plan& snapshot(std::string pngPath);
    // Test code run between two actions, with the dialog as it stands.
    Plan& call(std::function<void(adm::Dialog&)> code);

   private:
    friend class User;
    explicit Plan(DialogScript* script) : script_(script) {}
    Plan& add(adm::Action action);
    DialogScript* script_;
  };

  // Becomes the dialog manager's user and the process's desktop until it goes.
  explicit User(adm::DialogManager& dialogs);
  ~User() override;
  User(const User&) = delete;
  User& operator=(const User&) = delete;

  // ---- Scripts ---------------------------------------------------------------
  void add(Script script);  // after what is already there
  // Reads and adds a script file; false with *error ("FILE:LINE: what").
  bool loadScript(const std::string& path, std::string* error);
  // The next unplayed opening of the dialog of that ADM name plays these.
  Plan& expect(const std::string& dialogName);
  void answerMessage(int button, std::string fragment = "");  // IDOK, IDYES, IDNO, IDCANCEL
  void answerFile(std::string path);                          // Windows or Linux path
  void cancelFile();
  void answerFolder(std::string path);
  void cancelFolder();
  // Asks the person for whatever the script lacks: actions, answers, paths.
  // Standing answers, asked when a dialog has no scripted action left or a box
  // no queued answer, before the terminal: a command line's "answer yes to
  // every confirmation". An empty optional or 0 means no standing answer.
  using DialogAnswer = std::function<std::optional<adm::Action>(adm::Dialog&)>;
  using BoxAnswer = std::function<int(const std::string& text, unsigned type)>;
  void setStandingAnswers(DialogAnswer dialog, BoxAnswer box) {
    standingDialog_ = std::move(dialog);
    standingBox_ = std::move(box);
  }
  // Looks at each dialog as it stands before its next action is taken,
  // whoever then answers it (a script, a standing answer or the terminal).
  void setDialogWatch(std::function<void(adm::Dialog&)> watch) { dialogWatch_ = std::move(watch); }
  void useTerminal(std::istream& in, std::ostream& out);
  // What a dialog or message box without a script, a standing answer or a
  // terminal is told (by default "no script for this dialog", and for a box
  // "nobody answers"): the way to answer it.
  void setUnanswered(std::string why) { unanswered_ = std::move(why); }
  // The answer ShellExecute gets (greater than 32 is success); by default 42
  // when the file exists and 2 (file not found) when it does not.
  void setShellAnswer(intptr_t answer) { shellAnswer_ = answer; }

  // What the script held that was never used: dialogs never opened, answers
  // never asked for; one line each.
  std::vector<std::string> leftovers() const;
  // What the user saw and did, one line each, in order: "open dialog \"X\"",
  // "click 1", "message box \"Orvanta\" \"text\" -> yes", "focus X",
  // "file dialog \"Load Settings\" -> C:\a.kxw", "shell open X -> 42".
  const std::vector<std::string>& log() const { return log_; }
  // Every message box shown, in order, with the user's action under way
  // then: the dialog and the item whose notification was running, as
  // 'dialog "X", item 16119 "Save As..."'; "" outside any dialog.
  struct ShownBox {
    std::string text;
    unsigned type;  // MB_OK, MB_YESNO, ... with the icon bits
    std::string during;
  };
  const std::vector<ShownBox>& boxes() const { return boxes_; }

  // ---- adm::DialogUser --------------------------------------------------------
  void dialogOpened(adm::Dialog& dialog) override;
  void dialogClosed(adm::Dialog& dialog) override;
  std::optional<adm::Action> nextAction(adm::Dialog& dialog, std::string* why) override;
  // The person at the terminal is told and asked again; a script's mistake is an error.
  bool forgive(adm::Dialog& dialog, const adm::Action& action, const std::string& mistake) override;
  std::optional<adm::FileChoice> chooseFile(const adm::FileRequest& request, std::string* why) override;

  // ---- winstub::Desktop --------------------------------------------------------
  int messageBox(HWND owner, const std::string& text, const std::string& caption, unsigned type) override;
  void focusChanged(HWND window) override;
  intptr_t shellOpen(const std::string& verb, const std::string& file) override;

 private:
  struct Block {
    DialogScript script;
    size_t next = 0;     // the next action to play
    bool bound = false;  // an opening took it
  };
  std::optional<int> askButton(const std::string& text, const std::string& caption, unsigned type);

  adm::DialogManager& dialogs_;
  std::deque<Block> blocks_;          // a deque keeps Plans' pointers valid
  std::deque<Plan> plans_;
  DialogAnswer standingDialog_;
  std::function<void(adm::Dialog&)> dialogWatch_;
  BoxAnswer standingBox_;
  std::map<uintptr_t, Block*> open_;  // open dialog's handle -> its block (none for unscripted ones)
  std::deque<MessageAnswer> messages_;
  std::deque<FileAnswer> files_;
  std::unique_ptr<Terminal> terminal_;  // the person asked; null when none is
  std::optional<std::string> unanswered_;
  std::optional<intptr_t> shellAnswer_;
  std::vector<std::string> log_;
  std::vector<ShownBox> boxes_;
};

}  // namespace hostapp::user
