// The person at the terminal as the user. A dialog is shown as the person
// would see it: its visible items only, a list's rows with the text its draw
// procedure paints, and after each action only the items that changed. One
// line is read at a time: an action of the script's grammar, a button's
// text alone ("ok", y or n for Yes and No), `help` or `show`. A line that
// does not parse, or an action the dialog cannot take, is answered and asked
// again; only the end of input answers nothing. Message boxes and file
// dialogs are asked the same way.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "hostapp/adm/action.h"
#include "hostapp/adm/dialog_manager.h"
#include "hostapp/adm/dialog_user.h"

namespace hostapp::user {

class Terminal {
 public:
  Terminal(adm::DialogManager& dialogs, std::istream& in, std::ostream& out) : dialogs_(dialogs), in_(in), out_(out) {}

  // The dialog's view, one block of lines per visible item, in resource
  // order; keyed by the item's position, so that changes can be shown alone.
  std::map<size_t, std::string> view(adm::Dialog& dialog);
  // Shows the dialog (whole the first time, else what changed) and reads the
  // next action; nothing at the end of input.
  std::optional<adm::Action> askAction(adm::Dialog& dialog);
  // An action the dialog could not take: said, and the dialog asked again.
  void tell(const std::string& mistake);
  // `buttons`: the answers the box offers, IDOK, IDYES...
  std::optional<int> askMessage(const std::string& text, const std::string& caption, const std::vector<int>& buttons);
  // A path as typed, which the user makes full (fullWindowsPath), or an
  // empty line to cancel.
  std::optional<adm::FileChoice> askFile(const adm::FileRequest& request);

 private:
  void show(adm::Dialog& dialog, bool whole);
  std::optional<adm::Action> understand(adm::Dialog& dialog, const std::string& line, std::string* error) const;

  adm::DialogManager& dialogs_;
  std::istream& in_;
  std::ostream& out_;
  uintptr_t shownDialog_ = 0;            // the dialog whose view was shown last
  std::map<size_t, std::string> shown_;  // and that view
};

}  // namespace hostapp::user
