// Reads the few settings the command line's notes and job lines need: from
// the settings file (a handful of profile reads), or from a dozen controls of
// the settings dialog and one paint of each entry of its layer list.
#include "hostapp/plot_settings.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "core/field_ranges.h"
#include "core/settings_header.h"
#include "hostapp/adm/dialog_manager.h"
#include "hostapp/ascii_case.h"
#include "platform/sdk/adm_types.h"
#include "platform/win/winstub.h"

namespace hostapp {
namespace {

constexpr int32_t kStepMicrometres[] = {100, 50, 25, 10};  // by StepSize 0..3; stored in settings files
constexpr double kMmPerInch = 25.4;

bool readForItsHeader(const char* file) {
  for (const auto& key : kSettingsHeader) {
    char text[256] = "";
    GetPrivateProfileStringA("Generic", key[0], "", text, sizeof text, file);
    if (std::strcmp(text, key[1]) != 0) return false;
  }
  return true;
}

// The settings dialog's controls, as its resources number them.
constexpr int32_t kValidAreaX = 2010;       // edit, in the dialog's unit
constexpr int32_t kValidAreaY = 2013;
constexpr int32_t kOutputSelection = 2102;  // popup: all, by layer, by stroke colour
constexpr int32_t kLayerList = 2109;        // an entry paints "Yes" or "No", then the layer's title
constexpr int32_t kSelectedObjects = 2212;  // check box
constexpr int32_t kHiddenLayers = 2213;     // check box
constexpr int32_t kStepSize = 2304;         // popup, by StepSize
constexpr int32_t kUnit = 2306;             // popup: mm, inch
constexpr int32_t kByLayer = 1;             // entries of kOutputSelection
constexpr int32_t kByStrokeColor = 2;
constexpr const char* kLeftOut = "No";      // a layer list entry's first column

// The index of a popup's active entry; -1 when there is none or no popup.
int activeIndex(const adm::Dialog& dialog, int32_t id) {
  const adm::Item* item = dialog.itemById(id);
  if (item == nullptr || item->list == nullptr || item->list->active == nullptr) return -1;
  return item->list->indexOf(item->list->active);
}

const adm::Item* checkBox(const adm::Dialog& dialog, int32_t id) {
  const adm::Item* item = dialog.itemById(id);
  return item != nullptr && item->kind == kADMCheckBox ? item : nullptr;
}

// The texts a paint wrote, in order, since it last cleared its bounds.
std::vector<std::string> paintedTexts(const adm::Recording& picture) {
  std::vector<std::string> texts;
  for (const adm::DrawOp& op : picture.ops) {
    if (op.kind == adm::DrawOp::Clear) texts.clear();
    if (op.kind == adm::DrawOp::Text || op.kind == adm::DrawOp::CenteredText) texts.push_back(op.text);
  }
  return texts;
}

// The layers the list says are not output, by their titles in lower case.
std::set<std::string> layersLeftOut(adm::DialogManager& dialogs, const adm::Dialog& dialog) {
  std::set<std::string> out;
  adm::Item* list = dialog.itemById(kLayerList);
  if (list == nullptr || list->list == nullptr) return out;
  // A draw proc may remove entries: go by handle and look each up again.
  std::vector<uintptr_t> handles;
  for (const auto& entry : list->list->entries) handles.push_back(entry->handle);
  for (uintptr_t handle : handles) {
    adm::Entry* entry = dialogs.entry(adm::refOf<ADMEntryRef>(handle));
    if (entry == nullptr) continue;
    const std::vector<std::string> texts = paintedTexts(dialogs.paintAside(*list, *entry));
    if (texts.size() >= 2 && texts[0] == kLeftOut) out.insert(asciiLowered(texts[1]));
  }
  return out;
}

// A length edit's figure in mm; false when it shows no number.
bool lengthMm(const adm::Dialog& dialog, int32_t id, bool inch, double* mm) {
  const adm::Item* item = dialog.itemById(id);
  if (item == nullptr) return false;
  const char* text = item->text.c_str();
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text) return false;
  *mm = inch ? value * kMmPerInch : value;
  return true;
}

}  // namespace

PlotSettings readPlotSettings(const std::string& settingsFile) {
  PlotSettings settings;
  const char* file = settingsFile.c_str();
  if (!readForItsHeader(file)) return settings;
  settings.choice = readPlotChoice(settingsFile);
  const UINT step = GetPrivateProfileIntA("Plotter", "StepSize", 0, file);
  if (step < std::size(kStepMicrometres)) settings.stepMicrometres = kStepMicrometres[step];
  auto length = [file](const char* key, RangedField row, double defaultMm) {
    const FieldRange& range = fieldRangeTable[row];
    const int defaultThousandths = static_cast<int>(defaultMm * 1000);
    const auto stored = static_cast<int>(GetPrivateProfileIntA("Base", key, defaultThousandths, file));
    const bool inRange = stored >= range.minimum * 1000 && stored <= range.maximum * 1000;
    return (inRange ? stored : defaultThousandths) / 1000.0;
  };
  settings.area = {length("PaperSizeX_mm", kRangeValidAreaX, settings.area.xMm),
                   length("PaperSizeY_mm", kRangeValidAreaY, settings.area.yMm)};
  return settings;
}

void readPlotSettings(adm::DialogManager& dialogs, const adm::Dialog& dialog, PlotSettings* settings) {
  PlotChoice& choice = settings->choice;
  if (const adm::Item* box = checkBox(dialog, kSelectedObjects)) choice.selectedOnly = box->checked;
  if (const adm::Item* box = checkBox(dialog, kHiddenLayers)) choice.hiddenToo = box->checked;
  if (const int method = activeIndex(dialog, kOutputSelection); method >= 0) {
    choice.leftOut = method == kByLayer ? layersLeftOut(dialogs, dialog) : std::set<std::string>{};
    choice.byStrokeColor = method == kByStrokeColor;
  }
  const int step = activeIndex(dialog, kStepSize);
  if (step >= 0 && step < static_cast<int>(std::size(kStepMicrometres)))
    settings->stepMicrometres = kStepMicrometres[step];
  const int unit = activeIndex(dialog, kUnit);
  if (unit < 0) return;
  lengthMm(dialog, kValidAreaX, unit == 1, &settings->area.xMm);
  lengthMm(dialog, kValidAreaY, unit == 1, &settings->area.yMm);
}

}  // namespace hostapp
