// The person at the terminal as the user: a dialog is printed with its items
// and their state, and an action line is read (the script's own action
// grammar); message boxes and file dialogs are printed and answered the same
// way. Every question is asked again after a line that does not parse; the end
// of input answers nothing.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "hostapp/adm/action.h"
#include "hostapp/adm/dialog_user.h"
#include "hostapp/adm/objects.h"

namespace hostapp::user {

// One line per visible or hidden item: number, kind, text, state.
void printDialog(const adm::Dialog& dialog, std::ostream& out);
std::optional<adm::Action> askAction(const adm::Dialog& dialog, std::istream& in, std::ostream& out);
// `buttons`: the answers the box offers, IDOK, IDYES...
std::optional<int> askMessage(const std::string& text, const std::string& caption, const std::vector<int>& buttons,
                              std::istream& in, std::ostream& out);
// A path (taken as written) or an empty line to cancel.
std::optional<adm::FileChoice> askFile(const adm::FileRequest& request, std::istream& in, std::ostream& out);

}  // namespace hostapp::user
