// Property lists, string tables, dialogs and icons of the two plug-ins.
#include "resources/plugin_resources.h"

#include <cstddef>

#include "resources/dialog_ids.h"
#include "resources/dialogs_common.h"
#include "resources/string_ids.h"

namespace {

const StringResource kCuttingStrings[] = {
    {kStrSubmenuItem, "Orvan&ta"},
    {kStrSubmenuGroup, "Orvanta"},
    {kStrOutputItem, "&Output to Plotter..."},
    {kStrSettingsItem, "&Settings..."},
    {kStrAutoCorrectWithoutMarks,
     "\"Auto-Correct\" is selected, but the distance between the registration marks cannot be determined. "
     "Please use the \"Size Specified\" function to manually set the correction values."},
    {kStrMakerName, "MIROLANT"},
    {kStrJobProduct, "MIROLANT Orvanta"},
    {kStrNoDriver, "A Mirolant Plotter Driver could not be found."},
    {kStrProductName, "Orvanta"},
    {kStrOutputPage, "Output page %d / %d."},
    {kStrNoticeName, "Orvanta"},
};

const StringResource kMarksStrings[] = {
    {kStrSubmenuItem, "Orvan&ta"},
    {kStrSubmenuGroup, "Orvanta"},
    {kStrCreateMarksItem, "Create Registration Marks..."},
    {kStrGuideItem, "How to Print and Cut"},
    {kStrGuideFile, "PrintAndCutGuide.PDF"},
    {kStrProductName, "Orvanta"},
    {kStrOutputPage, "Output page %d / %d."},
    {kStrNoticeName, "Orvanta"},
};

template <size_t N>
constexpr int32_t count(const StringResource (&)[N]) {
  return static_cast<int32_t>(N);
}

}  // namespace

const PluginResources* resourcesFor(const BuildConfig& config) {
  static PluginPropertyList lists[8];
  static PluginResources resources[8];
  int index = static_cast<int>(&config - kBuilds);
  if (index < 0 || index >= 8) return nullptr;
  bool cutting = config.kind == PluginKind::Cutting;
  lists[index] = {"SPEA", 2, "PluginMain", config.name};
  resources[index] = {sizeof(PluginResources), &lists[index],
                      cutting ? kCuttingStrings : kMarksStrings,
                      cutting ? count(kCuttingStrings) : count(kMarksStrings),
                      nullptr, 0};
  resources[index].dialogs = kCommonDialogs;
  resources[index].dialogCount = kCommonDialogCount;
  resources[index].icons = kCommonIcons;
  resources[index].iconCount = kCommonIconCount;
  return &resources[index];
}
