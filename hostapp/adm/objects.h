// The dialog manager's objects behind the opaque references a plug-in holds:
// dialogs, items, lists and entries, and the short-lived notifiers, drawers
// and trackers handed to procedures. Each carries its handle, a number that is
// never used twice, so a reference kept after its object went away is
// recognised as stale instead of pointing into freed memory.
#pragma once

#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostapp/adm/recording.h"
#include "hostapp/adm/resource_set.h"
#include "platform/sdk/adm_types.h"
#include "platform/win/desktop.h"

namespace hostapp {
struct PluginRecord;
}

namespace hostapp::adm {

struct Dialog;
struct Item;
struct List;

template <class Ref>
Ref refOf(uintptr_t handle) {
  return reinterpret_cast<Ref>(handle);
}

struct Entry {
  uintptr_t handle = 0;
  List* list = nullptr;
  std::string text;
  ADMUserData userData = nullptr;
  bool enabled = true;
  Recording picture;     // its last paint by the list's entry draw proc
  bool painted = false;

  ADMEntryRef ref() const { return refOf<ADMEntryRef>(handle); }
};

struct List {
  uintptr_t handle = 0;
  Item* item = nullptr;
  std::vector<std::unique_ptr<Entry>> entries;
  Entry* active = nullptr;  // the one selected entry, or none
  int32_t menuId = 0;
  ADMEntryDrawProc drawProc = nullptr;
  ADMEntryTrackProc trackProc = nullptr;
  int32_t entryHeight = 16;  // pixels
  int32_t firstShown = 0;    // index of the top entry in view

  ADMListRef ref() const { return refOf<ADMListRef>(handle); }
  int32_t indexOf(const Entry* entry) const;  // -1 when not here
  // How many entries fit inside the list item.
  int32_t rowsShown() const;
  // The entry's rectangle in the item's coordinates; empty when not in view
  // or when the list belongs to a popup.
  ADMRect entryBounds(const Entry& entry) const;
  // Moves firstShown as little as needed so that entry `index` is in view
  // (none: only keeps firstShown inside the entries).
  void scrollTo(int32_t index);
  void scrollToActive() { scrollTo(indexOf(active)); }
};

struct Item {
  uintptr_t handle = 0;
  Dialog* dialog = nullptr;
  int32_t id = 0;
  int32_t kind = 0;       // an ADMItemKind
  int32_t order = 0;      // index in resource order
  ADMRect bounds{};       // dialog client coordinates, pixels
  std::string text;
  uint32_t flags = 0;     // kItem... bits from the resource
  int32_t style = 0;
  int32_t pictureId = 0;
  bool visible = true;
  bool enabled = true;
  bool checked = false;   // check box, radio; a plain flag on other kinds
  // Numeric edits.
  bool numeric = false;
  int32_t precision = 0;
  int32_t units = kADMNoUnits;
  float minValue = -FLT_MAX;
  float maxValue = FLT_MAX;
  std::string settledText;  // the text before the user's typing, for a commit without a number
  std::unique_ptr<List> list;  // popups and list boxes
  ADMItemNotifyProc notifyProc = nullptr;
  ADMItemDrawProc drawProc = nullptr;
  ADMItemTrackProc trackProc = nullptr;
  ADMItemDestroyProc destroyProc = nullptr;
  ADMUserData userData = nullptr;
  HWND window = nullptr;
  int paintDepth = 0;     // paints of this item in progress
  bool invalid = true;    // to be painted when the present action is done
  Recording picture;      // its last paint
  bool painted = false;

  ADMItemRef ref() const { return refOf<ADMItemRef>(handle); }
  int32_t width() const { return bounds.right - bounds.left; }
  int32_t height() const { return bounds.bottom - bounds.top; }
  bool isEdit() const { return kind == kADMTextEdit || kind == kADMSpinEdit; }
  bool readOnly() const;
  // 'item 1137 "Yes"', or 'item 1137' for an item without text.
  std::string describe() const;
};

struct Dialog {
  uintptr_t handle = 0;
  PluginRecord* plugin = nullptr;
  std::shared_ptr<const ResourceSet> resources;
  std::string name;       // the ADM name given to Modal
  std::string title;
  int32_t resourceId = 0;
  int32_t options = 0;
  int32_t width = 0;      // client area, pixels
  int32_t height = 0;
  ADMRect screen{};       // client area on the screen
  std::vector<std::unique_ptr<Item>> items;  // resource order
  ADMUserData userData = nullptr;
  ADMDialogDestroyProc destroyProc = nullptr;
  HWND window = nullptr;
  int32_t defaultItemId = 0;
  int32_t cancelItemId = 0;
  Item* activeItem = nullptr;
  Item* typedInto = nullptr;  // the edit typed into and not settled since; settled when the user leaves it
  int depth = 0;          // 1 for a dialog opened outside any other
  bool ended = false;     // EndModal (or an unwinding) asked the loop to stop
  int32_t result = -1;
  bool cancelling = false;
  bool unwound = false;   // its Cancel path already ran after an error

  ADMDialogRef ref() const { return refOf<ADMDialogRef>(handle); }
  Item* itemById(int32_t id) const;  // the first with that number
  std::string describe() const;      // 'dialog "MIROLANT ZRV318 IDD_PLOT_REALLY"'
};

struct Notifier {
  uintptr_t handle = 0;
  std::string type;
  Item* item = nullptr;
};

struct Drawer {
  uintptr_t handle = 0;
  Item* item = nullptr;
  uintptr_t entry = 0;    // the entry being painted, 0 for the item itself
  ADMRect bounds{};
  Recording* recording = nullptr;
  HDC dc = nullptr;
  int32_t color = kADMBlackColor;
};

struct Tracker {
  uintptr_t handle = 0;
  ADMPoint point{};
  int32_t action = kADMButtonDownAction;
  int32_t modifiers = kADMButtonDownModifier;
};

struct Icon {
  uintptr_t handle = 0;
  std::shared_ptr<const adm::Image> image;
};

// Text without the '&' that marks a mnemonic ("&&" stands for one '&').
std::string withoutMnemonic(const std::string& text);
// Whether a name the user gives ("yes", "Update Preview") names an item or
// entry of that text: with or without its '&' marks, without regard to the
// case of ASCII letters, as a person reads a button.
bool namesText(const std::string& text, const std::string& name);

}  // namespace hostapp::adm
