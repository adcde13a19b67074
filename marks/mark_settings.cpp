// Reading and writing the KelvoMake keys. Only one key of each length pair is
// read, the one of the unit; both are written. Private-profile calls replace
// one key at a time, so the cutting plug-in's keys in the shared [Kelvo]
// section stay as they are.
#include "marks/mark_settings.h"

#include <cstdio>
#include <cstring>

#include "core/files.h"
#include "core/settings.h"
#include "core/strings.h"
#include "host/build_config.h"
#include "platform/win/winstub.h"

namespace {

// The section the dialog's keys live in; the unit is read from [Plotter], which is why readInt
// takes a section.
constexpr const char* kSection = "Kelvo";

// Answers 0 when the Windows directory cannot be read or would not fit (the call then gives the
// size it needs, not fewer characters), else what joinPath answers for the file name of this
// build.
int markSettingsPath(char* path, size_t capacity) {
  char windows[MAX_PATH];
  const UINT length = GetWindowsDirectoryA(windows, sizeof windows);
  if (length == 0 || length >= sizeof windows) return 0;
  return joinPath(path, capacity, windows, build().settingsFileName);
}

// A value longer than the dialog takes is not one the user ever saved.
void readText(const char* key, const char* missing, char* target, const char* path) {
  // Values up to 255 characters are read whole, so a stored "123456789012" (12 characters) is seen
  // as too long and the default given for the key is used instead.
  char text[256];
  GetPrivateProfileStringA(kSection, key, missing, text, sizeof text, path);
  copyBounded(target, kMarkTextMax + 1, std::strlen(text) <= static_cast<size_t>(kMarkTextMax) ? text : missing);
}

int32_t readInt(const char* section, const char* key, int missing, const char* path) {
  return static_cast<int32_t>(GetPrivateProfileIntA(section, key, missing, path));
}

bool writeInt(const char* key, int32_t value, const char* path) {
  // 16 bytes hold any int32_t, the longest being "-2147483648" with 11 characters.
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return WritePrivateProfileStringA(kSection, key, text, path) != FALSE;
}

}  // namespace

void setMarkSettingsDefaults(MarkSettings* s) {
  // Keep these in step with the millimetre defaults readMarkSettings passes for missing keys, so a
  // missing file and an empty one give the same dialog.
  s->unit = 0;
  s->pattern = 2;
  copyBounded(s->lengthText, sizeof s->lengthText, "15");
  copyBounded(s->thicknessText, sizeof s->thicknessText, "0.5");
  s->alignOrigin = 1;
  s->increments = 1;
  s->intermediate = 0;
  s->feedDirection = 1;
  copyBounded(s->stepText, sizeof s->stepText, "500");
}

int readMarkSettings(MarkSettings* s) {
  char path[MAX_PATH];
  // A path that cannot be built counts as a missing file: defaults, answer 1.
  if (!markSettingsPath(path, sizeof path) || !fileExists(path)) {
    setMarkSettingsDefaults(s);
    return 1;
  }
  if (!settingsHeaderMatches(path)) return 0;
  // Any nonzero ScaleUnit means inch, and then only the _Inch keys are read, with inch defaults
  // (0.59, 0.02, 19.69).
  const bool inch = readInt("Plotter", "ScaleUnit", 0, path) != 0;
  s->unit = inch ? 1 : 0;
  s->pattern = readInt(kSection, "KelvoMakePat", 2, path);
  readText(inch ? "KelvoMakeLen_Inch" : "KelvoMakeLen", inch ? "0.59" : "15", s->lengthText, path);
  readText(inch ? "KelvoMakeWid_Inch" : "KelvoMakeWid", inch ? "0.02" : "0.5", s->thicknessText, path);
  s->alignOrigin = readInt(kSection, "KelvoMakeZero", 1, path);
  s->increments = readInt(kSection, "KelvoMakeFive", 1, path);
  s->intermediate = readInt(kSection, "KelvoMakeMid", 0, path);
  s->feedDirection = readInt(kSection, "KelvoMakeDirec", 1, path);
  readText(inch ? "KelvoMakeStep_Inch" : "KelvoMakeStep", inch ? "19.69" : "500", s->stepText, path);
  return 1;
}

int writeMarkSettings(int32_t pattern, const char* lengthMM, const char* lengthInch, const char* thicknessMM,
                      const char* thicknessInch, int32_t alignOrigin, int32_t increments, int32_t intermediate,
                      int32_t feedDirection, const char* stepMM, const char* stepInch) {
  char path[MAX_PATH];
  if (!markSettingsPath(path, sizeof path)) return 0;
  // The && chain stops at the first write that fails, so no later key is written. The header goes
  // first so that readMarkSettings accepts the file afterwards.
  const bool written =
      writeSettingsHeader(path) && WritePrivateProfileStringA("Generic", "KelvoVersion", "1.0", path) &&
      writeInt("KelvoMakePat", pattern, path) && WritePrivateProfileStringA(kSection, "KelvoMakeLen", lengthMM, path) &&
      WritePrivateProfileStringA(kSection, "KelvoMakeLen_Inch", lengthInch, path) &&
      WritePrivateProfileStringA(kSection, "KelvoMakeWid", thicknessMM, path) &&
      WritePrivateProfileStringA(kSection, "KelvoMakeWid_Inch", thicknessInch, path) &&
      writeInt("KelvoMakeZero", alignOrigin, path) && writeInt("KelvoMakeFive", increments, path) &&
      writeInt("KelvoMakeMid", intermediate, path) && writeInt("KelvoMakeDirec", feedDirection, path) &&
      WritePrivateProfileStringA(kSection, "KelvoMakeStep", stepMM, path) &&
      WritePrivateProfileStringA(kSection, "KelvoMakeStep_Inch", stepInch, path);
  // Only a debug trace; the caller learns of the failure from the 0 returned.
  if (!written) OutputDebugStringA("<<Error>> writeMarkSettings: Can not write the settings file\n");
  return written ? 1 : 0;
}
