// The cutting plug-in's menus: the submenu "Orvan&ta" under the host's
// "Export Document" group, shared with the registration-mark plug-in of the
// same host version, holding "&Settings..." and "&Output to Plotter...".
#include "ui/menus.h"

#include <cstring>

#include "core/attach_list.h"
#include "core/mark_mode.h"
#include "core/mark_record.h"
#include "core/media_list.h"
#include "core/memory.h"
#include "core/message_box.h"
#include "core/settings.h"
#include "core/string_table.h"
#include "core/strings.h"
#include "host/globals.h"
#include "host/plugin_main.h"
#include "host/suites.h"
#include "platform/win/winstub.h"
#include "engine/collect.h"
#include "engine/cut_objects.h"
#include "engine/plot.h"
#include "engine/spooler.h"
#include "resources/main_dialog_ids.h"
#include "resources/string_ids.h"
#include "ui/main_dialog.h"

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

// The three objects every command works with, hung on the record for the
// length of the command. Answers the assignment list's error: a list the host
// could not fill would cut with, show and save other choices than the user's.
HostErr setUpCommand(CutSettings* s) {
  s->spooler = new PlotterSpooler();
  s->spooler->FindPlotters(gGlobals->pluginRef);
  if (s->Driver[0] == 0 && s->spooler->matchCount > 0) copyBounded(s->Driver, sizeof s->Driver, s->spooler->matches[0].name);
  // The assignments first: the library's note names every condition they
  // use that it could not load.
  s->attachList = new AttachList();
  const HostErr result = s->attachList->refresh(s->NotDisableLayer, s->SelectedItem);
  s->mediaList = new MediaList();
  s->mediaList->load(s->MediaDir, s->attachList);
  return result;
}

void tearDownCommand(CutSettings* s, bool writeAssignments) {
  if (s->attachList != nullptr) {
    if (writeAssignments) s->attachList->writeAll(nullptr);
    delete s->attachList;
    s->attachList = nullptr;
  }
  delete s->mediaList;
  s->mediaList = nullptr;
  delete s->spooler;
  s->spooler = nullptr;
  // The collected objects point into the assignment list just deleted.
  disposeCutObjects();
}

// The plot of the output command uses registration-mark mode's values; the
// record gets the user's own back afterwards, so the settings file never holds
// the forced ones.
struct MarkModeOverride {
  explicit MarkModeOverride(CutSettings* settings) : s(settings) {
    if (!s->Kelvo_use) {
      keepUserLayout(s);
      return;
    }
    active = true;
    savedUseDocumentOrg = s->UseDocumentOrg;
    enterMarkMode(s);
  }
  ~MarkModeOverride() {
    if (!active) return;
    leaveMarkMode(s);
    s->UseDocumentOrg = savedUseDocumentOrg;
  }
  CutSettings* s;
  bool active = false;
  int32_t savedUseDocumentOrg = 0;
};

// Answers the host's code when the marks record could not be read: the plot
// would otherwise go without the user's marks, or not at all, unexplained.
HostErr runOutput(CutSettings* s) {
  createCutObjects(s);
  HostErr error = kNoErr;
  if (!readMarkRecord(s, &error)) return error != kNoErr ? error : kCantHappenErr;
  MarkModeOverride override(s);
  if (s->markRecordFound == 0 && s->Kelvo_use && s->Kelvo_hosei && s->Kelvo_hoseipat == 1) {
    showSimpleMessage(kStrAutoCorrectWithoutMarks);
    return kNoErr;
  }
  outputToPlotter(nullptr);
  return kNoErr;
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
  CutSettings* s = gGlobals->settings;
  bool settingsCommand = menu->menuItem == gGlobals->settingsMenuItem;
  bool outputCommand = menu->menuItem == gGlobals->outputMenuItem;
  HostErr result = kNoErr;
  takeDialogFailure();  // none of an earlier message's
  if (s != nullptr && (settingsCommand || outputCommand)) {
    // A host call that failed ends the command with its code, for the error
    // report; after a failed set-up the settings file keeps the assignments
    // it holds.
    result = setUpCommand(s);
    bool writeAssignments = false;
    if (result == kNoErr && settingsCommand) {
      const int32_t ended = sADMDialog->Modal(gGlobals->pluginRef, isCS2() ? kAdmMain : kAdmMainOld, kDlgMain,
                                              kADMModalDialogStyle, MainDialogInit, nullptr);
      gGlobals->mainDialog = nullptr;
      writeAssignments = ended == kIdcMainOk;
    } else if (result == kNoErr) {
      result = runOutput(s);
      writeAssignments = true;
    }
    tearDownCommand(s, writeAssignments);
    if (result == kNoErr) result = takeDialogFailure();
  }
  if (s != nullptr) unlockHandle(gGlobals->settingsHandle);
  gGlobals->settings = nullptr;
  return result;
}

HostErr updateMenuItem(HostMessage*) { return kNoErr; }
