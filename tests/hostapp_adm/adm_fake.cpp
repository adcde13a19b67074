// A small deliverable carrying dialog resources for the dialog manager's
// tests: the test dialogs of adm_fake.h and the deliverables' common dialogs
// and icons. It answers every message with 0 unless a test hands it a handler
// (the same hooks as tests/hostapp's fake), which then runs as the plug-in's
// own code inside the message.
#include <dlfcn.h>

#include <cstdint>
#include <string>

#include "platform/sdk/messages.h"
#include "platform/sdk/resources.h"
#include "resources/dialogs_common.h"
#include "tests/hostapp/fake_plugin.h"
#include "tests/hostapp_adm/adm_fake.h"

// C linkage and default visibility let the host look these functions up by their plain names
// through the dynamic loader.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Set by FakePluginSetHandler. While it is non-null, PluginMain sends every message to it,
// together with gContext.
FakeHandler gHandler = nullptr;
void* gContext = nullptr;
// The deliverable's name, computed once by pluginName.
std::string gName;

const StringResource kStrings[] = {{16901, "Orvanta"}};

// Each row holds an id, a kind, a position and size in dialog units, a text, flags, and then a
// style, menu and picture number. Ids 1 and 2 are the OK and Cancel buttons that the build test
// expects as the default and Cancel items.
const DialogItemResource kKindsItems[] = {
    {1, kADMPushButton, 10, 180, 50, 14, "OK", kItemDefault, 0, 0, 0},
    {2, kADMPushButton, 70, 180, 50, 14, "Cancel", 0, 0, 0, 0},
    {kBoxItem, kADMCheckBox, 10, 10, 60, 10, "Box", 0, 0, 0, 0},
    {kRedItem, kADMRadioButton, 10, 24, 40, 10, "Red", kItemGroupStart | kItemChecked, 0, 0, 0},
    {kGreenItem, kADMRadioButton, 55, 24, 40, 10, "Green", 0, 0, 0, 0},
    {kBlueItem, kADMRadioButton, 100, 24, 40, 10, "Blue", 0, 0, 0, 0},
    {kFrameItem, kADMFrame, 5, 38, 140, 30, "Group", kItemGroupStart, kADMEtchedFrameStyle, 0, 0},
    {kLeftItem, kADMRadioButton, 10, 50, 40, 10, "Left", 0, 0, 0, 0},
    {kRightItem, kADMRadioButton, 55, 50, 40, 10, "Right", kItemChecked, 0, 0, 0},
    {kPopupItem, kADMPopupList, 150, 10, 70, 14, nullptr, kItemGroupStart, 0, kDigitsMenu, 0},
    {kListItem, kADMListBox, 150, 30, 70, 33, nullptr, 0, 0, kGreekMenu, 0},
    {kTextEditItem, kADMTextEdit, 10, 75, 60, 12, "abc", 0, 0, 0, 0},
    {kNumberEditItem, kADMTextEdit, 80, 75, 60, 12, nullptr, 0, 0, 0, 0},
    {kSpinEditItem, kADMSpinEdit, 150, 75, 50, 12, "5", 0, 0, 0, 0},
    {kReadOnlyItem, kADMTextEdit, 10, 92, 130, 24, "read\r\nonly", kItemReadOnly | kItemMultiLine, 0, 0, 0},
    {kLabelItem, kADMStaticText, 150, 92, 80, 20, "Line one\r\nLine two", kItemMultiLine, 0, 0, 0},
    {kHiddenItem, kADMPushButton, 10, 120, 50, 14, "Hidden", kItemHidden, 0, 0, 0},
    {kDisabledItem, kADMPushButton, 70, 120, 50, 14, "Disabled", kItemDisabled, 0, 0, 0},
    {kPictureItem, kADMPicture, 130, 120, 20, 20, nullptr, 0, 0, 0, kDotPicture},
    {kUserItem, kADMUserItem, 160, 120, 60, 30, nullptr, 0, 0, 0, 0},
    {kApplyItem, kADMPushButton, 130, 180, 50, 14, "&Apply", 0, 0, 0, 0},
};

// Tests open the inner dialog from kOpenInnerItem.
const DialogItemResource kOuterItems[] = {
    {kOpenInnerItem, kADMPushButton, 10, 10, 60, 14, "Open inner", 0, 0, 0, 0},
    {1, kADMPushButton, 10, 30, 50, 14, "OK", kItemDefault, 0, 0, 0},
    {2, kADMPushButton, 70, 30, 50, 14, "Cancel", 0, 0, 0, 0},
};

// This Cancel has id 3 and the text "&Cancel", so it cannot be found as id 2; the manager has to
// find it by its text.
const DialogItemResource kInnerItems[] = {
    {kAskItem, kADMPushButton, 10, 10, 50, 14, "Ask", 0, 0, 0, 0},
    {1, kADMPushButton, 10, 30, 50, 14, "OK", kItemDefault, 0, 0, 0},
    {kInnerCancelItem, kADMPushButton, 70, 30, 50, 14, "&Cancel", 0, 0, 0, 0},
};

// A single OK without kItemDefault and no Cancel at all.
const DialogItemResource kNoCancelItems[] = {
    {1, kADMPushButton, 10, 10, 50, 14, "OK", 0, 0, 0, 0},
};

// Counts an array's elements at compile time, as the int32_t that the resource count fields take.
template <class T, size_t N>
constexpr int32_t countOf(const T (&)[N]) {
  return static_cast<int32_t>(N);
}

// The fake's own dialogs followed by the common ones.
DialogResource gDialogs[16];
// A non-zero count marks the tables as filled.
int32_t gDialogCount = 0;

const char* const kDigits[] = {"zero", "one", "two"};
const char* const kGreek[] = {"alpha", "beta", "gamma", "delta", "epsilon"};
// Each menu gives its entries array and their count: 3 digits and 5 Greek names.
const MenuResource kMenus[] = {{kDigitsMenu, kDigits, 3}, {kGreekMenu, kGreek, 5}};

// Sixteen entries, one per pixel of the 4 x 4 picture below.
const uint32_t kGreenPixels[16] = {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00,
                                   0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00,
                                   0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00};
// Pixel data only, with no shapes (null and 0).
const PictureResource kPictures[] = {{kDotPicture, 4, 4, kGreenPixels, nullptr, 0}};
// Four entries, one per pixel of the 2 x 2 icon that fillTables adds.
const uint32_t kIconPixels[4] = {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF};
PictureResource gIcons[8];
int32_t gIconCount = 0;

PluginPropertyList gPropertyList = {"SPEA", 2, "PluginMain", nullptr};
// Only the strings are set here. Dialogs, menus, pictures and icons are attached by fillTables on
// the first resource request.
PluginResources gResources = {sizeof(PluginResources), &gPropertyList, kStrings, 1, nullptr, 0};

// dladdr on this very function finds the loaded file, so a copy that installFake renamed reports
// its own file name: "/tmp/x/Cut.aip" gives "Cut". If no file is found, "adm_fake.aip" is used
// instead.
const char* pluginName() {
  if (gName.empty()) {
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&pluginName), &info);
    std::string file = info.dli_fname ? info.dli_fname : "adm_fake.aip";
    // With no slash, rfind answers npos and npos + 1 wraps to 0, which keeps the whole string.
    file = file.substr(file.rfind('/') + 1);
    // With no dot, substr(0, npos) keeps the whole name.
    gName = file.substr(0, file.rfind('.'));
  }
  return gName.c_str();
}

void fillTables() {
  // Runs only once, because a second pass would append the same dialogs and icons after the first
  // ones.
  if (gDialogCount != 0) return;
  gDialogs[gDialogCount++] = {kKindsDialog, "TEST KINDS", "Kinds", 240, 200, kKindsItems, countOf(kKindsItems)};
  gDialogs[gDialogCount++] = {kOuterDialog, "TEST OUTER", "Outer", 130, 50, kOuterItems, countOf(kOuterItems)};
  gDialogs[gDialogCount++] = {kInnerDialog, "TEST INNER", "Inner", 130, 50, kInnerItems, countOf(kInnerItems)};
  gDialogs[gDialogCount++] = {kNoCancelDialog, "TEST NO CANCEL", "No cancel", 70, 30, kNoCancelItems,
                              countOf(kNoCancelItems)};
  // The common dialogs come after the fake's own dialogs, so lookup by number finds both kinds.
  for (int32_t i = 0; i < kCommonDialogCount; ++i) gDialogs[gDialogCount++] = kCommonDialogs[i];
  // The fake's own icon comes first, then the common icons.
  gIcons[gIconCount++] = {kBitmapIcon, 2, 2, kIconPixels, nullptr, 0};
  for (int32_t i = 0; i < kCommonIconCount; ++i) gIcons[gIconCount++] = kCommonIcons[i];
  // The counts are copied after filling, so they match what was appended.
  gResources.dialogs = gDialogs;
  gResources.dialogCount = gDialogCount;
  gResources.menus = kMenus;
  gResources.menuCount = countOf(kMenus);
  gResources.pictures = kPictures;
  gResources.pictureCount = countOf(kPictures);
  gResources.icons = gIcons;
  gResources.iconCount = gIconCount;
}

}  // namespace

// The fake's own behaviour: every message is answered with kNoErr.
FAKE_EXPORT HostErr FakePluginDefault(const char*, const char*, void*) { return kNoErr; }

// A null handler gives back the default behaviour; the context is passed through unchanged on each
// call.
FAKE_EXPORT void FakePluginSetHandler(FakeHandler handler, void* context) {
  gHandler = handler;
  gContext = context;
}

FAKE_EXPORT HostErr PluginMain(const char* caller, const char* selector, void* message) {
  if (gHandler != nullptr) return gHandler(gContext, caller, selector, message);
  return FakePluginDefault(caller, selector, message);
}

// Fills the tables on the first request and sets the plug-in name on each request before answering
// the same record.
FAKE_EXPORT const PluginResources* OrvantaPluginResources() {
  fillTables();
  gPropertyList.pluginName = pluginName();
  return &gResources;
}
