// The seam between the dialog manager and whoever plays the user. The manager
// asks for the next action in a running dialog and for the answer of a file
// or folder dialog; the user (hostapp/user: a script, test code or the person
// at the terminal) answers, or answers nothing, which the manager reports as
// an error naming the dialog.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hostapp/adm/action.h"

namespace hostapp::adm {

struct Dialog;

// One of the host's standard dialogs (ADM Basic Suite).
struct FileRequest {
  enum Kind { Open, Save, Folder } kind;
  std::string title;                 // or the folder dialog's prompt
  std::string start;                 // Windows path, may be ""
  std::string proposedName;          // may be ""
  std::vector<std::string> filters;  // Open only; empty for every file
};

struct FileChoice {
  bool chosen = false;  // false: the user cancelled
  std::string path;     // Windows path when chosen
};

class DialogUser {
 public:
  virtual ~DialogUser() = default;
  // A dialog opened (before its init proc) and closed (after its destroy procs).
  virtual void dialogOpened(Dialog& dialog) { (void)dialog; }
  virtual void dialogClosed(Dialog& dialog) { (void)dialog; }
  // The next action in `dialog`, the top one of the open dialogs; nothing when
  // the user has none, with *why saying so ("no script left").
  virtual std::optional<Action> nextAction(Dialog& dialog, std::string* why) = 0;
  // An action the user could not do (an item the dialog lacks, a hidden or
  // disabled one): true when the user was told and is asked again (a person
  // at the terminal), false when it is an error (a script, which fails fast).
  // `mistake` reads as the error would, without the dialog.
  virtual bool forgive(Dialog& dialog, const Action& action, const std::string& mistake) {
    (void)dialog, (void)action, (void)mistake;
    return false;
  }
  // The answer of a file or folder dialog; nothing when nobody answers.
  virtual std::optional<FileChoice> chooseFile(const FileRequest& request, std::string* why) = 0;
};

}  // namespace hostapp::adm
