// The user's actions carried out in a dialog: clicks, ticks, choices, typing
// and committing, list clicks, and the keys. State changes first (a box
// toggles, a radio's group turns off, a popup's entry becomes active), then
// the item is notified, so its procedure sees the new state. An action the
// user could not do (a hidden or disabled item, a kind that does not take it,
// a missing entry) is an error naming the dialog, the action and the item.
// An edit the user typed into is settled when the user uses another item or
// presses Enter, as a real one is when it loses the focus; Escape and the
// close box leave it as typed.
#include <algorithm>

#include "hostapp/adm/dialog_manager.h"
#include "hostapp/adm/edit_values.h"
#include "platform/sdk/adm_notifier.h"
#include "platform/sdk/resources.h"

namespace hostapp::adm {
namespace {

// Used only in messages; a kind outside the list reads as "item".
const char* kindName(int32_t kind) {
  switch (kind) {
    case kADMPushButton: return "push button";
    case kADMCheckBox: return "check box";
    case kADMRadioButton: return "radio button";
    case kADMPopupList: return "popup";
    case kADMListBox: return "list box";
    case kADMTextEdit: return "text edit";
    case kADMSpinEdit: return "spin edit";
    case kADMStaticText: return "static text";
    case kADMFrame: return "frame";
    case kADMPicture: return "picture";
    case kADMUserItem: return "user item";
  }
  return "item";
}

// What the user does with an item of that kind instead.
const char* hint(int32_t kind) {
  switch (kind) {
    case kADMPopupList: return "; use choose";
    case kADMListBox: return "; use list-click";
    case kADMTextEdit:
    case kADMSpinEdit: return "; use type and commit";
    default: return "";
  }
}

}  // namespace

// The action's origin is appended in parentheses unless it is empty or "terminal".
std::string DialogManager::actionError(const Action& action, const std::string& what) const {
  std::string text = action.describe() + ": " + what;
  if (!action.origin.empty() && action.origin != "terminal") text += " (" + action.origin + ")";
  return text;
}

// While perform holds a mistake slot, the message goes there and nothing fails; a later call in
// the same action overwrites an earlier one. Without a slot, the manager fails with the dialog's
// description in front.
void DialogManager::cannot(Dialog& dialog, const std::string& what) {
  if (mistake_ != nullptr) {
    *mistake_ = what;
  } else {
    fail(dialog.describe() + ": " + what);
  }
}

// By id, only an exact id matches. By text, the first visible match wins; otherwise the first
// hidden one is returned, so usable reports it as hidden rather than missing.
Item* DialogManager::findItem(Dialog& dialog, const Action& action) {
  if (action.item.byId) {
    if (Item* found = dialog.itemById(action.item.id)) return found;
    cannot(dialog, actionError(action, "the dialog has no item " + std::to_string(action.item.id)));
    return nullptr;
  }
  // Texts repeat (unit labels); a visible item is the one the user sees.
  Item* hiddenMatch = nullptr;
  for (const auto& item : dialog.items) {
    if (!namesText(item->text, action.item.text)) continue;
    if (item->visible) return item.get();
    if (hiddenMatch == nullptr) hiddenMatch = item.get();
  }
  if (hiddenMatch != nullptr) return hiddenMatch;
  cannot(dialog, actionError(action, "the dialog has no item with the text \"" + action.item.text + "\""));
  return nullptr;
}

bool DialogManager::usable(Dialog& dialog, const Item& item, const Action& action) {
  if (!item.visible) {
    cannot(dialog, actionError(action, item.describe() + " is hidden"));
    return false;
  }
  if (!item.enabled) {
    cannot(dialog, actionError(action, item.describe() + " is disabled"));
    return false;
  }
  return true;
}

// Told saves the current slot before it is replaced and puts it back on every return. A perform
// nested inside an item's procedure therefore leaves the outer action's slot in place afterwards.
void DialogManager::perform(Dialog& dialog, const Action& action, std::string* mistake) {
  // Nested dialogs run their own actions inside this one's procedures.
  struct Told {
    std::string*& slot;
    std::string* outer;
    ~Told() { slot = outer; }
  } told{mistake_, mistake_};
  mistake_ = mistake;
  switch (action.kind) {
    case Action::Enter:
      // The typed edit is committed first. If committing ended the dialog or failed the run, the
      // key is not pressed.
      if (leaveTypedEdit(dialog, nullptr)) pressKey(dialog, action);
      return;
    case Action::Escape:
    case Action::Close: pressKey(dialog, action); return;
    case Action::Snapshot: {
      std::string error;
      if (!snapshot(dialog, action.text, &error)) cannot(dialog, actionError(action, error));
      return;
    }
    case Action::Call:
      if (action.call) action.call(dialog);
      return;
    default: break;
  }
  // Order for item actions: find the item, refuse if hidden or disabled, then commit any other
  // edit typed into. Typing again into the same edit does not commit it, because leaveTypedEdit
  // skips the item passed as next.
  Item* item = findItem(dialog, action);
  if (item == nullptr || !usable(dialog, *item, action)) return;
  if (!leaveTypedEdit(dialog, item)) return;
  auto refuse = [&](const std::string& what) { cannot(dialog, actionError(action, item->describe() + " " + what)); };
  const int32_t kind = item->kind;
  switch (action.kind) {
    case Action::Click:
      if (kind == kADMPushButton || kind == kADMCheckBox || kind == kADMRadioButton || kind == kADMPicture ||
          kind == kADMUserItem) {
        clickItem(*item);
      } else {
        refuse(std::string("is a ") + kindName(kind) + ", which takes no clicks" + hint(kind));
      }
      return;
    case Action::Check:
      if (kind == kADMCheckBox) {
        // A check box is clicked only when its state differs, so asking for its present state
        // sends no notification.
        if (item->checked != action.on) clickItem(*item);
      } else if (kind == kADMRadioButton) {
        // A radio cannot be switched off directly. One already on is left alone and not notified.
        if (!action.on) {
          refuse("is a radio button: it goes off when another of its group is clicked");
        } else if (!item->checked) {
          clickItem(*item);
        }
      } else {
        refuse(std::string("is a ") + kindName(kind) + ", not a check box or radio button");
      }
      return;
    case Action::Choose:
      if (kind != kADMPopupList) {
        refuse(std::string("is a ") + kindName(kind) + ", not a popup" + hint(kind));
        return;
      }
      chooseEntry(dialog, *item, action);
      return;
    case Action::Type:
    case Action::Commit:
      if (!item->isEdit()) {
        refuse(std::string("is a ") + kindName(kind) + ", not an edit" + hint(kind));
        return;
      }
      if (item->readOnly()) {
        refuse("is read-only");
        return;
      }
      if (action.kind == Action::Type) {
        // Typing replaces the whole text and sends only a selection change. The user-changed
        // notification waits for a commit, an action on another item, or Enter.
        item->text = action.text;
        item->invalid = true;
        dialog.typedInto = item;
        notify(*item, kADMTextSelectionChangeNotifier);
      } else {
        commitTyping(*item);
      }
      return;
    case Action::ListClick:
      if (kind != kADMListBox) {
        refuse(std::string("is a ") + kindName(kind) + ", not a list box" + hint(kind));
        return;
      }
      clickList(dialog, *item, action);
      return;
    default: return;
  }
}

void DialogManager::commitTyping(Item& edit) {
  // typedInto is cleared only when it points at this edit. Numeric edits pass through commitEdit
  // before the procedure is notified.
  if (edit.dialog->typedInto == &edit) edit.dialog->typedInto = nullptr;
  if (edit.numeric) commitEdit(edit);
  notify(edit, kADMUserChangedNotifier);
}

// Returns true when no other edit was typed into. After committing one, it returns false if that
// ended the dialog or failed the run, and callers then stop.
bool DialogManager::leaveTypedEdit(Dialog& dialog, const Item* next) {
  Item* edit = dialog.typedInto;
  if (edit == nullptr || edit == next) return true;
  commitTyping(*edit);
  return !dialog.ended && !failed();
}

void DialogManager::clickItem(Item& item) {
  switch (item.kind) {
    case kADMCheckBox:
      item.checked = !item.checked;
      item.invalid = true;
      break;
    case kADMRadioButton: turnRadioOn(item); break;
    case kADMPicture:
    case kADMUserItem: {
      // trackers_ keeps a pointer to this stack Tracker. Done is declared after it and so
      // destroyed first, removing the pointer and popping running_ before the Tracker goes away;
      // the track proc's point is the item's centre.
      Tracker tracker;
      tracker.handle = newHandle();
      tracker.point = {item.width() / 2, item.height() / 2};
      trackers_[tracker.handle] = &tracker;
      running_.push_back(&item);
      struct Done {
        DialogManager& manager;
        uintptr_t handle;
        ~Done() {
          manager.trackers_.erase(handle);
          manager.running_.pop_back();
        }
      } done{*this, tracker.handle};
      if (ADMItemTrackProc proc = item.trackProc) proc(item.ref(), refOf<ADMTrackerRef>(tracker.handle));
      break;
    }
    default: break;
  }
  notify(item, kADMUserChangedNotifier);
}

// A group runs from the nearest item at or before this one flagged kItemGroupStart (or item 0) to
// the next flagged item after it (or the end). With starts at 2 and 5 and the radio at 3, items 2
// to 4 are scanned. Only radios there change, and only changed ones are invalidated.
void DialogManager::turnRadioOn(Item& item) {
  const auto& items = item.dialog->items;
  const auto order = static_cast<size_t>(item.order);
  size_t first = 0;
  for (size_t i = order + 1; i-- > 0;) {
    if (items[i]->flags & kItemGroupStart) {
      first = i;
      break;
    }
  }
  size_t end = items.size();
  for (size_t i = order + 1; i < items.size(); ++i) {
    if (items[i]->flags & kItemGroupStart) {
      end = i;
      break;
    }
  }
  for (size_t i = first; i < end; ++i) {
    Item& other = *items[i];
    if (other.kind != kADMRadioButton) continue;
    const bool on = &other == &item;
    if (other.checked != on) other.invalid = true;
    other.checked = on;
  }
}

// By text, the first matching entry is taken; by index, it must lie in range. The entry becomes
// active and the popup is notified even if it was already active.
void DialogManager::chooseEntry(Dialog& dialog, Item& item, const Action& action) {
  List& list = *item.list;
  Entry* chosen = nullptr;
  if (action.byText) {
    for (const auto& entry : list.entries) {
      if (namesText(entry->text, action.text)) {
        chosen = entry.get();
        break;
      }
    }
  } else if (action.index >= 0 && action.index < static_cast<int32_t>(list.entries.size())) {
    chosen = list.entries[static_cast<size_t>(action.index)].get();
  }
  if (chosen == nullptr) {
    cannot(dialog, actionError(action, item.describe() + " has no such entry (" +
                                         std::to_string(list.entries.size()) + " entries)"));
    return;
  }
  if (!chosen->enabled) {
    cannot(dialog, actionError(action, item.describe() + ": entry " + std::to_string(list.indexOf(chosen)) + " \"" +
                                         chosen->text + "\" is disabled"));
    return;
  }
  setActiveEntry(list, chosen);
  notify(item, kADMUserChangedNotifier);
}

void DialogManager::clickList(Dialog& dialog, Item& item, const Action& action) {
  List& list = *item.list;
  if (action.index < 0) {
    // A negative index clears the active entry without tracking. Both notifications still follow.
    setActiveEntry(list, nullptr);
  } else {
    if (action.index >= static_cast<int32_t>(list.entries.size())) {
      cannot(dialog, actionError(action, item.describe() + " has no entry " + std::to_string(action.index) + " (" +
                                           std::to_string(list.entries.size()) + " entries)"));
      return;
    }
    Entry& clicked = *list.entries[static_cast<size_t>(action.index)];
    if (!clicked.enabled) {
      cannot(dialog, actionError(action, item.describe() + ": entry " + std::to_string(action.index) + " is disabled"));
      return;
    }
    // In view before the press, as the user scrolls to what he clicks.
    const int32_t shownBefore = list.firstShown;
    // Scrolling comes before tracking because trackEntry places the tracker at the entry's bounds,
    // which depend on firstShown.
    list.scrollTo(action.index);
    if (list.firstShown != shownBefore) list.item->invalid = true;
    trackEntry(item, clicked, kADMButtonDownModifier | action.modifiers);
  }
  notify(item, kADMIntermediateChangedNotifier);
  notify(item, kADMUserChangedNotifier);
}

// The tracker sits at the entry's centre with the given modifiers. With a track proc, the proc
// decides and its result is returned. Without one, a disabled entry gives 0; otherwise the entry
// becomes active and 1 is returned.
HostBool DialogManager::trackEntry(Item& item, Entry& entry, int32_t modifiers) {
  Tracker tracker;
  tracker.handle = newHandle();
  tracker.modifiers = modifiers;
  const ADMRect bounds = item.list->entryBounds(entry);
  tracker.point = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  trackers_[tracker.handle] = &tracker;
  running_.push_back(&item);
  struct Done {
    DialogManager& manager;
    uintptr_t handle;
    ~Done() {
      manager.trackers_.erase(handle);
      manager.running_.pop_back();
    }
  } done{*this, tracker.handle};
  if (ADMEntryTrackProc proc = item.list->trackProc) return proc(entry.ref(), refOf<ADMTrackerRef>(tracker.handle));
  if (!entry.enabled) return 0;
  setActiveEntry(*item.list, &entry);
  return 1;
}

void DialogManager::pressKey(Dialog& dialog, const Action& action) {
  if (action.kind == Action::Enter) {
    // Enter only notifies the default item; it does not click it, so a default check box is not
    // toggled. A missing or disabled default beeps.
    Item* target = defaultItem(dialog);
    if (target == nullptr || !target->enabled) {
      beep();
      return;
    }
    notify(*target, kADMUserChangedNotifier);
    return;
  }
  Item* cancel = cancelItem(dialog);
  // Without a cancel item, Escape and Close end the dialog with kADMCancelItemID. A disabled
  // cancel item only beeps.
  if (cancel == nullptr) {
    endModal(dialog, kADMCancelItemID, true);
  } else if (!cancel->enabled) {
    beep();
  } else {
    notify(*cancel, kADMUserChangedNotifier);
  }
}

}  // namespace hostapp::adm
