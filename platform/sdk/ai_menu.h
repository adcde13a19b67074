// The host's menus: groups of items; an item may open a submenu group. Plug-ins
// add items to named groups and look items up by their text.
//
// Item texts: up to version 7 they are length-prefixed strings (a length byte
// and at most 255 characters); version 8 takes host Unicode strings. Item and
// group names are always NUL-terminated.
#pragma once

#include "platform/sdk/host_types.h"

#define kAIMenuSuite "AI Menu Suite"
#define kExportDocumentMenuGroup "Export Document"

// Options of AddMenuItem.
constexpr int32_t kMenuItemNoOptions = 0;
constexpr int32_t kMenuItemIsSeparator = 1;  // the item only separates; its text is "-"

struct MenuItemData {
  const char* groupName;          // the group that receives the item
  const uint8_t* text;            // length-prefixed text (versions 5 to 7)
  const HostUnichar* unicodeText; // Unicode text (version 8); `text` is then ignored
};

struct AIMenuSuite {
  // name may be null (the item then has no name). The handle stays valid until
  // the host quits.
  HostErr (*AddMenuItem)(PluginRef self, const char* name, const MenuItemData* data, int32_t options,
                         MenuItemHandle* item);
  // Makes `item` open a new group named groupName.
  HostErr (*AddMenuGroupAsSubMenu)(const char* groupName, int32_t options, MenuItemHandle item,
                                   MenuGroupHandle* group);
  // Lets the host enable and check the item by itself; action and the six
  // criteria are kept and shown, the stand-in host enables such items always.
  HostErr (*UpdateMenuItemAutomatically)(MenuItemHandle item, int32_t action, int32_t ifObjectIsInArtwork,
                                         int32_t ifObjectIsNotInArtwork, int32_t ifObjectIsSelected,
                                         int32_t ifObjectIsNotSelected, int32_t ifIsTrue, int32_t ifIsNotTrue);
  HostErr (*CountMenuItems)(int32_t* count);
  HostErr (*GetNthMenuItem)(int32_t n, MenuItemHandle* item);  // n from 0
  // The item's text, NUL-terminated, at most 255 bytes plus the NUL (versions 5 to 7).
  HostErr (*GetItemText)(MenuItemHandle item, char* text);
  // Version 8: the item's text as a host Unicode string of at most capacity-1 units.
  HostErr (*GetItemTextUnicode)(MenuItemHandle item, HostUnichar* text, int32_t capacity);
};
