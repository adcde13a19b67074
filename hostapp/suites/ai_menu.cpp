// AI Menu Suite over the host's menu model. Versions 5 to 7 take item texts as
// length-prefixed strings; version 8 takes host Unicode strings and adds
// GetItemTextUnicode. A host has some dozens of items, so lookups walk lists.
#include "hostapp/suites/ai_menu.h"

#include "hostapp/suites/host_text.h"
#include "hostapp/suites/suite_support.h"
#include "hostapp/suites/suites.h"

namespace hostapp {
namespace {

// One host-provided menu item: its name, and the text shown for it.
struct HostMenuItem {
  const char* name;
  const char* text;
};

// A host menu group and its fixed slots of items. Slots left out of an initializer are
// zero-filled, so their names are null.
struct HostMenuGroup {
  const char* name;
  HostMenuItem items[3];  // up to three; a null name ends the list
};

// The host's own menus, before any plug-in adds to them.
const HostMenuGroup kHostMenus[] = {
    {"Open Document", {{"Open", "&Open..."}, {"Place", "P&lace..."}}},
    {"Save Document", {{"Save", "&Save"}, {"Save As", "Save &As..."}}},
    {kExportDocumentMenuGroup,
     {{"Export", "&Export..."}, {"Save for Office", "Save for &Office..."}, {"Save for Web", "Save for &Web..."}}},
    {"Print Document", {{"Document Setup", "Document Set&up..."}, {"Print", "&Print..."}}},
};

// Writes a group and its items as an indented tree, two spaces per depth. At depth 0 the group
// name is unindented and its items get two spaces. A submenu opened by an item starts at depth 2,
// so its name gets four spaces and its items six.
void printGroup(std::ostream& out, const MenuGroup& group, int depth) {
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << group.name << '\n';
  const std::string indent(static_cast<size_t>(depth + 1) * 2, ' ');
  for (const MenuItem* item : group.items) {
    // Each line shows the item's text, or "-" for a separator, followed by the owning plug-in's
    // name, or "host" when there is no owner.
    out << indent << (item->isSeparator() ? "-" : item->text) << "  ("
        << (item->owner ? item->owner->name : std::string("host")) << ")\n";
    if (item->submenu != nullptr) printGroup(out, *item->submenu, depth + 2);
  }
}

}  // namespace

// Seeds the model from kHostMenus, one group each with its items in order. For example, "Open
// Document" fills two of its three slots, so the loop stops at the null third name.
MenuModel::MenuModel() {
  for (const HostMenuGroup& hostGroup : kHostMenus) {
    // Host groups have no opener and no owner, which is what makes topGroups treat them as
    // top-level.
    groups_.push_back(MenuGroup{hostGroup.name, nullptr, nullptr, {}});
    for (const HostMenuItem& hostItem : hostGroup.items) {
      if (hostItem.name == nullptr) break;
      // Host items are added with no options and no owner.
      addItem(groups_.back(), hostItem.name, hostItem.text, kMenuItemNoOptions, nullptr);
    }
  }
}

// A linear search by exact name that returns the first match, or null.
MenuGroup* MenuModel::group(std::string_view name) {
  for (MenuGroup& group : groups_) {
    if (group.name == name) return &group;
  }
  return nullptr;
}

// A linear search over every item, including plug-in items and separators.
MenuItem* MenuModel::item(MenuItemHandle handle) {
  for (MenuItem& item : items_) {
    if (item.handle() == handle) return &item;
  }
  return nullptr;
}

// Returns the first item whose text matches exactly; separators all have the text "-".
MenuItem* MenuModel::findByText(std::string_view text) {
  for (MenuItem& item : items_) {
    if (item.text == text) return &item;
  }
  return nullptr;
}

// A null name is recorded as hasName false and stored as the empty string. The group keeps a
// pointer to the stored element, so items_ must keep element addresses stable as it grows.
MenuItem& MenuModel::addItem(MenuGroup& group, const char* name, std::string text, int32_t options,
                             PluginRecord* owner) {
  MenuItem item;
  item.hasName = name != nullptr;
  item.name = name ? name : "";
  // Separators always get the text "-", whatever text was passed.
  item.text = (options & kMenuItemIsSeparator) ? "-" : std::move(text);
  item.options = options;
  item.owner = owner;
  item.group = &group;
  items_.push_back(std::move(item));
  group.items.push_back(&items_.back());
  return items_.back();
}

// Fails with null when any group already has this name or the opener already has a submenu.
// opener.submenu points into groups_, which must keep element addresses stable as it grows.
MenuGroup* MenuModel::addSubmenu(std::string name, MenuItem& opener, PluginRecord* owner) {
  if (group(name) != nullptr || opener.submenu != nullptr) return nullptr;
  groups_.push_back(MenuGroup{std::move(name), &opener, owner, {}});
  opener.submenu = &groups_.back();
  return opener.submenu;
}

// Returns only groups without an opener, in creation order; submenus are reached through their
// openers instead.
std::vector<const MenuGroup*> MenuModel::topGroups() const {
  std::vector<const MenuGroup*> top;
  for (const MenuGroup& group : groups_) {
    if (group.opener == nullptr) top.push_back(&group);
  }
  return top;
}

void MenuModel::print(std::ostream& out) const {
  for (const MenuGroup* group : topGroups()) printGroup(out, *group, 0);
}

namespace {

// Separators take "-" whatever text they bring.
HostErr addMenuItem(PluginRef self, const char* name, const MenuItemData* data, int32_t options,
                    MenuItemHandle* item, bool unicode) {
  // The out handle is cleared first, so every failure leaves it null.
  if (item != nullptr) *item = nullptr;
  // A failure from the site check is returned unchanged.
  if (const HostErr error = enterSuite(kAIMenuSuite ".AddMenuItem")) return error;
  Host& host = *Host::active();
  PluginRecord* owner = host.fromRef(self);
  // An unknown plug-in, missing data or missing group name is rejected before any lookup.
  if (owner == nullptr || data == nullptr || data->groupName == nullptr) return kBadParameterErr;
  MenuGroup* group = host.menus().group(data->groupName);
  if (group == nullptr) return kBadParameterErr;
  std::string text;
  // Separators need no text pointer at all; only other items must supply the text for their
  // version.
  if (!(options & kMenuItemIsSeparator)) {
    if (unicode && data->unicodeText == nullptr) return kBadParameterErr;
    if (!unicode && data->text == nullptr) return kBadParameterErr;
    // Both forms are stored as UTF-8: UTF-16 text is converted, and length-prefixed text is
    // unpacked with fromPascal.
    text = unicode ? utf16ToUtf8(data->unicodeText) : fromPascal(data->text);
  }
  MenuItem& added = host.menus().addItem(*group, name, std::move(text), options, owner);
  if (item != nullptr) *item = added.handle();
  return kNoErr;
}

HostErr addMenuItemPascal(PluginRef self, const char* name, const MenuItemData* data, int32_t options,
                          MenuItemHandle* item) {
  return addMenuItem(self, name, data, options, item, false);
}

HostErr addMenuItemUnicode(PluginRef self, const char* name, const MenuItemData* data, int32_t options,
                           MenuItemHandle* item) {
  return addMenuItem(self, name, data, options, item, true);
}

// The options are ignored. The submenu's owner is the current caller rather than a plug-in named
// in the arguments.
HostErr addMenuGroupAsSubMenu(const char* groupName, int32_t /*options*/, MenuItemHandle handle,
                              MenuGroupHandle* group) {
  if (group != nullptr) *group = nullptr;
  if (const HostErr error = enterSuite(kAIMenuSuite ".AddMenuGroupAsSubMenu")) return error;
  Host& host = *Host::active();
  MenuItem* item = host.menus().item(handle);
  if (groupName == nullptr || item == nullptr) return kBadParameterErr;
  MenuGroup* added = host.menus().addSubmenu(groupName, *item, host.caller());
  // Rejected when the group name is already taken or the item already opens a submenu.
  if (added == nullptr) return kBadParameterErr;
  if (group != nullptr) *group = added->handle();
  return kNoErr;
}

HostErr updateMenuItemAutomatically(MenuItemHandle handle, int32_t action, int32_t ifObjectIsInArtwork,
                                    int32_t ifObjectIsNotInArtwork, int32_t ifObjectIsSelected,
                                    int32_t ifObjectIsNotSelected, int32_t ifIsTrue, int32_t ifIsNotTrue) {
  if (const HostErr error = enterSuite(kAIMenuSuite ".UpdateMenuItemAutomatically")) return error;
  MenuItem* item = Host::active()->menus().item(handle);
  if (item == nullptr) return kBadParameterErr;
  // The leading true turns automatic updating on. The whole setting replaces any earlier one on
  // this item.
  item->autoUpdate = MenuAutoUpdate{true,
                                    action,
                                    ifObjectIsInArtwork,
                                    ifObjectIsNotInArtwork,
                                    ifObjectIsSelected,
                                    ifObjectIsNotSelected,
                                    ifIsTrue,
                                    ifIsNotTrue};
  return kNoErr;
}

HostErr countMenuItems(int32_t* count) {
  // A null count is rejected before the site check. Otherwise the count is zeroed first, so a
  // failed check leaves 0.
  if (count == nullptr) return kBadParameterErr;
  *count = 0;
  if (const HostErr error = enterSuite(kAIMenuSuite ".CountMenuItems")) return error;
  *count = static_cast<int32_t>(Host::active()->menus().items().size());
  return kNoErr;
}

HostErr getNthMenuItem(int32_t n, MenuItemHandle* item) {
  if (item == nullptr) return kBadParameterErr;
  *item = nullptr;
  if (const HostErr error = enterSuite(kAIMenuSuite ".GetNthMenuItem")) return error;
  auto& items = Host::active()->menus().items();
  // Valid n runs from 0 to size-1; n equal to the item count is rejected.
  if (n < 0 || static_cast<size_t>(n) >= items.size()) return kBadParameterErr;
  *item = items[static_cast<size_t>(n)].handle();
  return kNoErr;
}

// `text` has room for 256 bytes: at most 255 and the NUL.
HostErr getItemText(MenuItemHandle handle, char* text) {
  if (text == nullptr) return kBadParameterErr;
  // The buffer is emptied first, so every later failure leaves an empty string.
  text[0] = 0;
  if (const HostErr error = enterSuite(kAIMenuSuite ".GetItemText")) return error;
  const MenuItem* item = Host::active()->menus().item(handle);
  if (item == nullptr) return kBadParameterErr;
  // Cut on a character boundary to at most 255 bytes, followed by the NUL.
  copyCut(item->text, text, 256);
  return kNoErr;
}

HostErr getItemTextUnicode(MenuItemHandle handle, HostUnichar* text, int32_t capacity) {
  // Capacity counts UTF-16 units including the terminator; a capacity of 1 leaves room only for
  // the empty string.
  if (text == nullptr || capacity < 1) return kBadParameterErr;
  text[0] = 0;
  if (const HostErr error = enterSuite(kAIMenuSuite ".GetItemTextUnicode")) return error;
  const MenuItem* item = Host::active()->menus().item(handle);
  if (item == nullptr) return kBadParameterErr;
  // The stored UTF-8 text is converted back to UTF-16 and cut to fit the capacity.
  copyCut(utf8ToUtf16(item->text), text, static_cast<size_t>(capacity));
  return kNoErr;
}

// The length-prefixed table ends in null because versions 5 to 7 have no GetItemTextUnicode.
const AIMenuSuite kMenuSuitePascal = {addMenuItemPascal,
                                      addMenuGroupAsSubMenu,
                                      updateMenuItemAutomatically,
                                      countMenuItems,
                                      getNthMenuItem,
                                      getItemText,
                                      nullptr};

// The version 8 table differs only in how AddMenuItem reads text and in its added
// GetItemTextUnicode slot.
const AIMenuSuite kMenuSuiteUnicode = {addMenuItemUnicode, addMenuGroupAsSubMenu, updateMenuItemAutomatically,
                                       countMenuItems,     getNthMenuItem,        getItemText,
                                       getItemTextUnicode};

}  // namespace

void provideMenuSuite(SuiteRegistry& registry) {
  // Versions 5, 6 and 7 all share the length-prefixed table.
  for (int32_t version = 5; version <= 7; ++version) registry.provide(kAIMenuSuite, version, &kMenuSuitePascal);
  registry.provide(kAIMenuSuite, 8, &kMenuSuiteUnicode);
}

}  // namespace hostapp
