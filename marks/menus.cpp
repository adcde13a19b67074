// The registration-mark plug-in's menus: it joins the submenu "Orvan&ta" that
// the cutting plug-in of the same host version may have made first, or makes
// it, and adds "Create Registration Marks..." and "How to Print and Cut".
// Its menu texts always travel as length-prefixed strings. The first command
// runs the registration-mark dialog once a reference rectangle is selected;
// the second hands the guide beside the plug-in file to the system's viewer.
#include "marks/menus.h"

#include <cstdio>
#include <cstring>

#include "core/memory.h"
#include "core/message_box.h"
#include "core/string_table.h"
#include "core/strings.h"
#include "host/globals.h"
#include "host/plugin_main.h"
#include "host/suites.h"
#include "marks/marks_dialog.h"
#include "marks/marks_state.h"
#include "marks/reference.h"
#include "platform/win/winstub.h"
#include "resources/marks_dialog_ids.h"
#include "resources/string_ids.h"

const PluginHooks kMarksHooks = {addMarkMenus, goMarkMenuItem, updateMarkMenuItem};

namespace {

// The group is named by a fixed text rather than looked up.
constexpr const char* kGroup = "Orvanta";
// FormatMessage's language: the user's default.
constexpr DWORD kUserDefaultLanguage = 0x0400;

HostErr addPascalItem(const char* name, const char* group, const char* text, int32_t options, MenuItemHandle* item) {
  char buffer[257];
  copyBounded(buffer, sizeof buffer, text);
  MenuItemData data = {group, cToPascalInPlace(buffer), nullptr};
  return sAIMenu->AddMenuItem(gGlobals->pluginRef, name, &data, options, item);
}

// The guide beside the plug-in file, handed to the system's viewer. A guide
// that cannot be opened leaves only a trace: the user sees nothing.
HostErr openGuide() {
  PlatformFileSpec file;
  std::memset(&file, 0, sizeof file);
  sSPPlugins->GetPluginFileSpecification(gGlobals->pluginRef, &file);
  file.path[sizeof file.path - 1] = 0;
  for (size_t i = std::strlen(file.path); i >= 1; --i) {
    if (file.path[i] == '\\') {
      file.path[i + 1] = 0;
      break;
    }
  }
  char name[256];
  if (const HostErr error = fetchString(kStrGuideFile, name, sizeof name)) return error;
  char guide[MAX_PATH];
  const size_t folder = std::strlen(file.path);
  if (folder + std::strlen(name) >= sizeof guide) {
    OutputDebugStringA("<<Error>> goMarkMenuItem: the guide's path is too long\n");
    return kNoErr;
  }
  std::memcpy(guide, file.path, folder);
  std::strcpy(guide + folder, name);
  if (ShellExecuteA(nullptr, "open", guide, "", nullptr, SW_SHOWNORMAL) <= 32) {
    char text[512];
    if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, GetLastError(), kUserDefaultLanguage, text, sizeof text,
                       nullptr) == 0) {
      std::snprintf(text, sizeof text, "ShellExecute failed: %u\n", GetLastError());
    }
    OutputDebugStringA(text);
  }
  return kNoErr;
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

HostErr openCreateMarksDialog(HostMessage*) {
  AIArtHandle reference = nullptr;
  AIRealPoint anchors[4];
  HostErr error = kNoErr;
  switch (findReferenceRectangle(&reference, anchors, &error)) {
    case ReferenceCheck::HostFailed: return error;
    case ReferenceCheck::NotFound: showSimpleMessage(kStrNoReference); return kNoErr;
    case ReferenceCheck::Found: break;
  }
  gMarksDialog.hostFailure = kNoErr;
  const int32_t ended = sADMDialog->Modal(gGlobals->pluginRef, isCS2() ? kAdmCreateMarks : kAdmCreateMarksOld,
                                          kDlgCreateMarks, kADMModalDialogStyle, CreateMarksDialogInit, nullptr);
  // The init procedure acquired the suites once more for the dialog's life.
  if (takeDialogSuiteAcquisition()) releaseSuites(sBasic);
  // A dialog the dialog manager could not show is answered, so that the
  // error report tells the user; Create and Cancel both end it with 1.
  HostErr failure = gMarksDialog.hostFailure;
  if (ended == -1 && failure == kNoErr) {
    OutputDebugStringA("<<Error>> openCreateMarksDialog: the dialog could not be shown\n");
    failure = kCantHappenErr;
  }
  return failure;
}

HostErr goMarkMenuItem(HostMessage* message) {
  gGlobals->pluginRef = message->self;
  gGlobals->settings = static_cast<CutSettings*>(lockHandle(gGlobals->settingsHandle));
  MenuItemHandle item = reinterpret_cast<MenuMessage*>(message)->menuItem;
  HostErr result = kNoErr;
  takeDialogFailure();  // none of an earlier message's
  if (item != nullptr && item == gGlobals->marksMenuItem) {
    gGlobals->mainDialog = nullptr;
    result = openCreateMarksDialog(message);
    gGlobals->mainDialog = nullptr;
  } else if (item != nullptr && item == gGlobals->guideMenuItem) {
    result = openGuide();
  }
  // A message or dialog the dialog manager failed on the way is answered, so
  // that the error report tells the user.
  if (result == kNoErr) result = takeDialogFailure();
  unlockHandle(gGlobals->settingsHandle);
  gGlobals->settings = nullptr;
  return result;
}

HostErr updateMarkMenuItem(HostMessage*) { return kNoErr; }
