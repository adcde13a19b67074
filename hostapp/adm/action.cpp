// How actions and item names read in messages and in the user's log: in the
// script's own words, so that an error points at the line that caused it and
// a log reads like the script that made it.
#include "hostapp/adm/action.h"

#include "platform/sdk/adm_types.h"

namespace hostapp::adm {
namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string ItemName::describe() const { return byId ? std::to_string(id) : quoted(text); }

std::string Action::describe() const {
  switch (kind) {
    case Click: return "click " + item.describe();
    case Check: return "check " + item.describe() + (on ? " on" : " off");
    case Choose: return "choose " + item.describe() + " " + (byText ? quoted(text) : std::to_string(index));
    case Type: return "type " + item.describe() + " " + quoted(text);
    case Commit: return "commit " + item.describe();
    case ListClick: {
      std::string words = "list-click " + item.describe() + " " + (index < 0 ? "none" : std::to_string(index));
      if (modifiers & kADMShiftKeyModifier) words += " shift";
      if (modifiers & kADMControlKeyModifier) words += " ctrl";
      return words;
    }
    case Enter: return "enter";
    case Escape: return "escape";
    case Close: return "close";
    case Snapshot: return "snapshot " + quoted(text);
    case Call: return "call";
  }
  return "?";
}

}  // namespace hostapp::adm
