// The cutting plug-in's menus: the submenu "Orvan&ta" under the host's
// "Export Document" group, shared with the registration-mark plug-in of the
// same host version, holding "&Settings..." and "&Output to Plotter...".
#include "ui/menus.h"

#include <cstring>

#include "core/memory.h"
#include "core/string_table.h"
#include "core/strings.h"
#include "host/globals.h"
#include "host/plugin_main.h"
#include "host/suites.h"
#include "platform/win/winstub.h"
#include "resources/string_ids.h"

const PluginHooks kCuttingHooks = {addMenus, goMenuItem, updateMenuItem};

namespace {

// One menu text in the form this build's menu suite takes.
struct MenuText {
  char pascal[257];
  HostUnichar wide[256];
  MenuItemData data;
};

void makeMenuText(MenuText* text, const char* group, const char* utf8) {
  std::memset(text, 0, sizeof *text);
  text->data.groupName = group;
  if (build().unicodeMenuText) {
    MultiByteToWideChar(CP_ACP, 0, utf8, -1, text->wide, 256);
    text->data.unicodeText = text->wide;
  } else {
    copyBounded(text->pascal, sizeof text->pascal, utf8);
    text->data.text = cToPascalInPlace(text->pascal);
  }
}

HostErr addItem(const char* name, const char* group, int32_t textId, MenuItemHandle* item) {
  char utf8[256];
  HostErr result = fetchString(textId, utf8, sizeof utf8);
  if (result != kNoErr) return result;
  MenuText text;
  makeMenuText(&text, group, utf8);
  return sAIMenu->AddMenuItem(gGlobals->pluginRef, name, &text.data, kMenuItemNoOptions, item);
}

}  // namespace

HostErr addMenus(HostMessage* message) {
  gGlobals->pluginRef = message->self;
  char submenu[256];
  HostErr result = fetchString(kStrSubmenuItem, submenu, sizeof submenu);
  if (result != kNoErr) return result;
  char group[256];
  if (findMenuGroup(submenu) == nullptr) {
    MenuItemHandle item = nullptr;
    // The host CS2 build adds the submenu item without a name.
    result = addItem(isCS2() ? nullptr : "Orvanta", kExportDocumentMenuGroup, kStrSubmenuItem, &item);
    if (result != kNoErr) return result;
    result = sAIMenu->UpdateMenuItemAutomatically(item, 1, -1, 0, 0, 0, 1, 0);
    if (result != kNoErr) return result;
    result = fetchString(kStrSubmenuGroup, group, sizeof group);
    if (result != kNoErr) return result;
    MenuGroupHandle submenuGroup = nullptr;
    sAIMenu->AddMenuGroupAsSubMenu(group, 0, item, &submenuGroup);
  } else {
    result = fetchString(kStrSubmenuGroup, group, sizeof group);
    if (result != kNoErr) return result;
    if (!isCS2()) {
      MenuText separator;
      makeMenuText(&separator, group, "-");
      MenuItemHandle item = nullptr;
      sAIMenu->AddMenuItem(gGlobals->pluginRef, "seperator", &separator.data, kMenuItemIsSeparator, &item);
    }
  }
  result = addItem(group, group, kStrSettingsItem, &gGlobals->settingsMenuItem);
  if (result != kNoErr) return result;
  return addItem(group, group, kStrOutputItem, &gGlobals->outputMenuItem);
}

HostErr goMenuItem(HostMessage* message) {
  MenuMessage* menu = reinterpret_cast<MenuMessage*>(message);
  gGlobals->pluginRef = message->self;
  gGlobals->settings = static_cast<CutSettings*>(lockHandle(gGlobals->settingsHandle));
  if (menu->menuItem == gGlobals->settingsMenuItem || menu->menuItem == gGlobals->outputMenuItem) {
    // The commands arrive with the dialogs and the plot.
  }
  unlockHandle(gGlobals->settingsHandle);
  gGlobals->settings = nullptr;
  return kNoErr;
}

HostErr updateMenuItem(HostMessage*) { return kNoErr; }
