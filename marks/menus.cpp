// The registration-mark plug-in's menus: it joins the submenu "Orvan&ta" that
// the cutting plug-in of the same host version may have made first, or makes
// it, and adds "Create Registration Marks..." and "How to Print and Cut".
// Its menu texts always travel as length-prefixed strings.
#include "marks/menus.h"

#include <cstring>

#include "core/memory.h"
#include "core/string_table.h"
#include "core/strings.h"
#include "host/globals.h"
#include "host/plugin_main.h"
#include "host/suites.h"
#include "resources/string_ids.h"

const PluginHooks kMarksHooks = {addMarkMenus, goMarkMenuItem, updateMarkMenuItem};

namespace {

// The group is named by a fixed text rather than looked up.
constexpr const char* kGroup = "Orvanta";

HostErr addPascalItem(const char* name, const char* group, const char* text, int32_t options, MenuItemHandle* item) {
  char buffer[257];
  copyBounded(buffer, sizeof buffer, text);
  MenuItemData data = {group, cToPascalInPlace(buffer), nullptr};
  return sAIMenu->AddMenuItem(gGlobals->pluginRef, name, &data, options, item);
}

}  // namespace

HostErr addMarkMenus(HostMessage* message) {
  gGlobals->pluginRef = message->self;
  char submenu[256];
  HostErr result = fetchString(kStrSubmenuItem, submenu, sizeof submenu);
  if (result != kNoErr) return result;
  bool created = false;
  if (findMenuGroup(submenu) == nullptr) {
    MenuItemHandle item = nullptr;
    result = addPascalItem(submenu, kExportDocumentMenuGroup, submenu, kMenuItemNoOptions, &item);
    if (result != kNoErr) return result;
    result = sAIMenu->UpdateMenuItemAutomatically(item, 1, -1, 0, 0, 0, 1, 0);
    if (result != kNoErr) return result;
    char group[256];
    result = fetchString(kStrSubmenuGroup, group, sizeof group);
    if (result != kNoErr) return result;
    MenuGroupHandle submenuGroup = nullptr;
    sAIMenu->AddMenuGroupAsSubMenu(group, 0, item, &submenuGroup);
    created = true;
  }
  if (isCS2() || !created) {
    MenuItemHandle separator = nullptr;
    addPascalItem("seperator", kGroup, "-", kMenuItemIsSeparator, &separator);
  }
  char text[256];
  result = fetchString(kStrCreateMarksItem, text, sizeof text);
  if (result != kNoErr) return result;
  result = addPascalItem(kGroup, kGroup, text, kMenuItemNoOptions, &gGlobals->marksMenuItem);
  if (result != kNoErr) return result;
  result = fetchString(kStrGuideItem, text, sizeof text);
  if (result != kNoErr) return result;
  return addPascalItem(kGroup, kGroup, text, kMenuItemNoOptions, &gGlobals->guideMenuItem);
}

HostErr goMarkMenuItem(HostMessage* message) {
  gGlobals->pluginRef = message->self;
  gGlobals->settings = static_cast<CutSettings*>(lockHandle(gGlobals->settingsHandle));
  // The two commands arrive with the registration-mark dialog and the guide.
  unlockHandle(gGlobals->settingsHandle);
  gGlobals->settings = nullptr;
  return kNoErr;
}

HostErr updateMarkMenuItem(HostMessage*) { return kNoErr; }
