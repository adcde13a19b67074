// The host's menus (AI Menu Suite): named groups, each with its items in the
// order they were added; an item may open a submenu group. The host starts with
// a few groups of its own; "Export Document" already holds some host items.
// Items live until the host quits, so their handles are stable pointers.
#pragma once

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/ai_menu.h"

namespace hostapp {

struct PluginRecord;
struct MenuGroup;

// The criteria of UpdateMenuItemAutomatically, kept as given.
struct MenuAutoUpdate {
  bool set = false;
  int32_t action = 0;
  int32_t ifObjectIsInArtwork = 0;
  int32_t ifObjectIsNotInArtwork = 0;
  int32_t ifObjectIsSelected = 0;
  int32_t ifObjectIsNotSelected = 0;
  int32_t ifIsTrue = 0;
  int32_t ifIsNotTrue = 0;
};

struct MenuItem {
  std::string name;           // key given when added (any bytes); empty when none
  bool hasName = false;
  std::string text;           // UTF-8; "-" for a separator
  int32_t options = 0;        // kMenuItemNoOptions or kMenuItemIsSeparator
  PluginRecord* owner = nullptr;  // null for the host's own items
  MenuGroup* group = nullptr;     // the group holding the item
  MenuGroup* submenu = nullptr;   // the group it opens, or null
  MenuAutoUpdate autoUpdate;

  bool isSeparator() const { return (options & kMenuItemIsSeparator) != 0; }
  MenuItemHandle handle() { return reinterpret_cast<MenuItemHandle>(this); }
};

struct MenuGroup {
  std::string name;
  MenuItem* opener = nullptr;      // the item whose submenu it is; null at top level
  PluginRecord* owner = nullptr;   // null for the host's own groups
  std::vector<MenuItem*> items;    // in the order added

  MenuGroupHandle handle() { return reinterpret_cast<MenuGroupHandle>(this); }
};

class MenuModel {
 public:
  MenuModel();  // the host's own groups and items

  MenuGroup* group(std::string_view name);  // null when no group has that name
  MenuItem* item(MenuItemHandle handle);    // null when not one of ours
  // The first item, in creation order, whose text is `text`.
  MenuItem* findByText(std::string_view text);

  MenuItem& addItem(MenuGroup& group, const char* name, std::string text, int32_t options, PluginRecord* owner);
  // Null when a group of that name exists or the item already opens one.
  MenuGroup* addSubmenu(std::string name, MenuItem& opener, PluginRecord* owner);

  std::deque<MenuItem>& items() { return items_; }  // every item, in creation order
  const std::deque<MenuItem>& items() const { return items_; }
  std::vector<const MenuGroup*> topGroups() const;

  // The tree as `orvanta menus` shows it: top-level groups in creation order,
  // items indented under them with their owner, submenus under their item.
  void print(std::ostream& out) const;

 private:
  std::deque<MenuGroup> groups_;  // deques keep handles stable
  std::deque<MenuItem> items_;
};

}  // namespace hostapp
