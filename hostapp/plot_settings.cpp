// Reads the few settings the command line's notes and job lines need from
// the settings file: a handful of profile reads.
#include "hostapp/plot_settings.h"

#include <cstring>
#include <iterator>

#include "core/field_ranges.h"
#include "platform/win/winstub.h"

namespace hostapp {
namespace {

constexpr int32_t kStepMicrometres[] = {100, 50, 25, 10};  // by StepSize 0..3; stored in settings files

// The header the plug-in reads its settings file by; do not change: stored in files.
constexpr const char* kHeader[][2] = {
    {"Product", "ZRV318 Mirolant Orvanta"}, {"Type", "GlobalSettings"}, {"Version", "001"}};

bool readForItsHeader(const char* file) {
  for (const auto& key : kHeader) {
    char text[256] = "";
    GetPrivateProfileStringA("Generic", key[0], "", text, sizeof text, file);
    if (std::strcmp(text, key[1]) != 0) return false;
  }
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

}  // namespace hostapp
