// What the user does in a dialog, one action at a time: the vocabulary shared
// by the dialog manager, which carries actions out, and the user (a script, a
// test or the person at the terminal), who chooses them. Items are named by
// number or by text; a text matches with or without its '&' mnemonic marks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace hostapp::adm {

struct Dialog;

struct ItemName {
  ItemName(int32_t itemId) : id(itemId), byId(true) {}  // NOLINT: names read as numbers or texts
  ItemName(const char* itemText) : text(itemText), byId(false) {}
  ItemName(std::string itemText) : text(std::move(itemText)), byId(false) {}
  ItemName() = default;

  int32_t id = 0;
  std::string text;
  bool byId = true;

  std::string describe() const;  // 1137 or "Yes"
};

struct Action {
  enum Kind {
    Click,      // a push button, check box, radio button, picture or user item
    Check,      // a check box to `on`, a radio button on; nothing when it is so already
    Choose,     // an entry of a popup, by `index` (from 0) or by `text`
    Type,       // replaces an edit's text by `text`, not yet committed
    Commit,     // settles an edit's text (the user leaves the edit)
    ListClick,  // the entry `index` of a list box (-1: beside the entries), `modifiers` held
    Enter,
    Escape,
    Close,      // the dialog's close box
    Snapshot,   // a picture of the dialog as it stands, to the PNG file `text`
    Call,       // test code run between two actions
  } kind;
  ItemName item{};
  bool on = true;
  int32_t index = -1;
  bool byText = false;     // Choose: by `text`, not by `index`
  std::string text{};
  int32_t modifiers = 0;   // ListClick: kADMControlKeyModifier, kADMShiftKeyModifier
  std::function<void(Dialog&)> call{};
  std::string origin{};     // where it came from, "script.txt:12", for messages

  // 'click 1137', 'choose "&Rotate" "90"', for messages.
  std::string describe() const;
};

}  // namespace hostapp::adm
