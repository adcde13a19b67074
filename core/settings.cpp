// The settings record, its defaults and its files. One table of keys drives
// reading, writing and copying, so the three can never disagree about which
// fields are persisted. Do not change key names, sections or their order:
// they are stored in users' files.
#include "core/settings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/files.h"
#include "core/strings.h"
#include "host/build_config.h"
#include "host/globals.h"
#include "host/suites.h"
#include "platform/win/winstub.h"

// Destructors of the command's objects.
#include "core/attach_list.h"
#include "core/media_list.h"
#include "engine/spooler.h"

namespace {

constexpr double kDefaultMarginInch = 0.3937007874015748;  // 10 mm
constexpr const char* kProduct = "ZRV318 Mirolant Orvanta";
constexpr const char* kType = "GlobalSettings";
constexpr const char* kVersion = "001";
constexpr const char* kNewMedia = "New Media";
constexpr size_t kTextBuffer = 256;

enum class Form {
  Int,               // "%d"
  Thousandths,       // double, whole thousandths
  ThousandthsFloat,  // float, whole thousandths
  Text,              // read through a 256-byte buffer
  Decimal,           // float, "%f"
};

enum Scope : uint8_t {
  kAllBuilds,
  kNotOldMarkBuilds,  // the host 8-10 mark builds lack the key
  kCuttingBuilds,     // the [Kelvo] section belongs to the cutting plug-in
};

// What a missing key reads as when the default depends on the record.
enum class Missing { Value, MeasuredX, MeasuredY, KeepCurrent };

struct Key {
  const char* section;
  const char* name;
  Form form;
  size_t offset;
  size_t size;
  double missing;          // numbers: what a missing key reads as
  const char* missingText; // texts
  Missing missingFrom;
  Scope scope;
  // Integers that index a table or divide: a value outside [low, high] is no
  // use to the system and reads as the missing-key default. A saved-settings
  // file may come from anyone.
  int32_t low, high;
};

constexpr int32_t kAny = std::numeric_limits<int32_t>::min();
constexpr int32_t kAnyHigh = std::numeric_limits<int32_t>::max();

#define FIELD(member) offsetof(CutSettings, member), sizeof(CutSettings::member)
#define MEDIA(member) offsetof(CutSettings, currentMedia) + offsetof(MediaCondition, member), sizeof(MediaCondition::member)
#define INT(sec, key, member, missing) {sec, key, Form::Int, FIELD(member), missing, nullptr, Missing::Value, kAllBuilds, kAny, kAnyHigh}
#define INT_IN(sec, key, member, missing, lo, hi) {sec, key, Form::Int, FIELD(member), missing, nullptr, Missing::Value, kAllBuilds, lo, hi}
#define MILLI(sec, key, member, missing) {sec, key, Form::Thousandths, FIELD(member), missing, nullptr, Missing::Value, kAllBuilds, kAny, kAnyHigh}
#define TEXT(sec, key, member, missingText, from) {sec, key, Form::Text, FIELD(member), 0, missingText, from, kAllBuilds, kAny, kAnyHigh}

const Key kKeys[] = {
    MILLI("Base", "PaperSizeX_mm", PaperSizeX_mm, 1000000),
    MILLI("Base", "PaperSizeX_inch", PaperSizeX_inch, 39370),
    MILLI("Base", "PaperSizeY_mm", PaperSizeY_mm, 600000),
    MILLI("Base", "PaperSizeY_inch", PaperSizeY_inch, 23622),
    INT("Base", "CompletePreView", CompletePreView, 0),
    INT_IN("Base", "Scale", Scale, 100, 1, kAnyHigh),
    INT_IN("Base", "Rotate", Rotate, 0, 0, 3),
    INT("Base", "CutFrame", CutFrame, 0),
    MILLI("Base", "CutFrameMargin_mm", CutFrameMargin_mm, 10000),
    MILLI("Base", "CutFrameMargin_inch", CutFrameMargin_inch, 393),
    INT("Base", "Tile", Tile, 0),
    MILLI("Base", "TileOverlap_mm", TileOverlap_mm, 0),
    MILLI("Base", "TileOverlap_inch", TileOverlap_inch, 0),
    {"Base", "NumOfCut", Form::Int, FIELD(NumOfCut), 0, nullptr, Missing::Value, kNotOldMarkBuilds, kAny, kAnyHigh},
    INT_IN("Output", "SelectMethod", SelectMethod, 0, 0, 2),
    INT_IN("Output", "OutPutMethod", OutPutMethod, 0, 0, 3),
    {"Output", "Condition_No", Form::Int, MEDIA(conditionNo), 0, nullptr, Missing::Value, kAllBuilds, kAny, kAnyHigh},
    {"Output", "Speed", Form::Int, MEDIA(speed), 0, nullptr, Missing::Value, kAllBuilds, kAny, kAnyHigh},
    {"Output", "Force", Form::Int, MEDIA(force), 0, nullptr, Missing::Value, kAllBuilds, kAny, kAnyHigh},
    {"Output", "Quality", Form::Int, MEDIA(quality), 0, nullptr, Missing::Value, kAllBuilds, kAny, kAnyHigh},
    {"Output", "LineType", Form::Int, MEDIA(lineType), 0, nullptr, Missing::Value, kAllBuilds, kAny, kAnyHigh},
    {"Output", "LinePitch", Form::Thousandths, MEDIA(pitchMM), 10000, nullptr, Missing::Value, kAllBuilds, kAny, kAnyHigh},
    {"Output", "LinePitch_inch", Form::Thousandths, MEDIA(pitchInch), 393, nullptr, Missing::Value, kAllBuilds, kAny, kAnyHigh},
    TEXT("Output", "DefaultMedia", DefaultMedia, kNewMedia, Missing::Value),
    INT_IN("Option", "SortType", SortType, 0, 0, 4),
    INT("Option", "Offset", Offset, 0),
    MILLI("Option", "OffsetX_mm", OffsetX_mm, 0),
    MILLI("Option", "OffsetX_inch", OffsetX_inch, 0),
    MILLI("Option", "OffsetY_mm", OffsetY_mm, 0),
    MILLI("Option", "OffsetY_inch", OffsetY_inch, 0),
    INT("Option", "UseDocumentOrg", UseDocumentOrg, 0),
    INT("Option", "SelectedItem", SelectedItem, 1),
    INT("Option", "NotDisableLayer", NotDisableLayer, 0),
    INT("Option", "MediaFeed", MediaFeed, 0),
    INT("Option", "FeedType", FeedType, 0),
    MILLI("Option", "FeedSize_mm", FeedSize_mm, 0),
    MILLI("Option", "FeedSize_inch", FeedSize_inch, 0),
    {"Option", "CrossCut", Form::Int, FIELD(CrossCut), 0, nullptr, Missing::Value, kNotOldMarkBuilds, kAny, kAnyHigh},
    INT("Option", "MatrixCopy", MatrixCopy, 0),
    INT_IN("Option", "Num_Copy_X", Num_Copy_X, 1, 1, kAnyHigh),
    MILLI("Option", "CopyOffset_X_mm", CopyOffset_X_mm, 10000),
    MILLI("Option", "CopyOffset_X_inch", CopyOffset_X_inch, 393),
    INT_IN("Option", "lNum_Copy_Y", lNum_Copy_Y, 1, 1, kAnyHigh),
    MILLI("Option", "CopyOffset_Y_mm", CopyOffset_Y_mm, 10000),
    MILLI("Option", "CopyOffset_Y_inch", CopyOffset_Y_inch, 393),
    TEXT("Plotter", "Driver", Driver, "None", Missing::Value),
    INT_IN("Plotter", "StepSize", StepSize, 0, 0, 3),
    INT("Plotter", "ScaleUnit", ScaleUnit, 0),
    INT("Plotter", "PlotterType", PlotterType, 1),
    // The folders are read last and only a non-empty text replaces them.
    TEXT("Plotter", "DefMediaDir", DefMediaDir, nullptr, Missing::KeepCurrent),
    TEXT("Plotter", "MediaDir", MediaDir, nullptr, Missing::KeepCurrent),
    TEXT("Plotter", "ResistDir", ResistDir, nullptr, Missing::KeepCurrent),
    {"Kelvo", "Kelvo_use", Form::Int, FIELD(Kelvo_use), 0, nullptr, Missing::Value, kCuttingBuilds, kAny, kAnyHigh},
    {"Kelvo", "Kelvo_mode", Form::Int, FIELD(Kelvo_mode), 2, nullptr, Missing::Value, kCuttingBuilds, 1, 4},
    {"Kelvo", "Kelvo_media", Form::Int, FIELD(Kelvo_media), 0, nullptr, Missing::Value, kCuttingBuilds, kAny, kAnyHigh},
    {"Kelvo", "Kelvo_hairetu", Form::Int, FIELD(Kelvo_hairetu), 0, nullptr, Missing::Value, kCuttingBuilds, kAny, kAnyHigh},
    {"Kelvo", "Kelvo_hairetuX", Form::Int, FIELD(Kelvo_hairetuX), 1, nullptr, Missing::Value, kCuttingBuilds, kAny, kAnyHigh},
    {"Kelvo", "Kelvo_hairetuY", Form::Int, FIELD(Kelvo_hairetuY), 1, nullptr, Missing::Value, kCuttingBuilds, kAny, kAnyHigh},
    {"Kelvo", "Kelvo_block", Form::Int, FIELD(Kelvo_block), 0, nullptr, Missing::Value, kCuttingBuilds, kAny, kAnyHigh},
    {"Kelvo", "Kelvo_blockmm", Form::Int, FIELD(Kelvo_blockmm), 15, nullptr, Missing::Value, kCuttingBuilds, kAny, kAnyHigh},
    {"Kelvo", "Kelvo_blockinch", Form::Decimal, FIELD(Kelvo_blockinch), 0.0, nullptr, Missing::Value, kCuttingBuilds, kAny, kAnyHigh},
    {"Kelvo", "Kelvo_hosei", Form::Int, FIELD(Kelvo_hosei), 1, nullptr, Missing::Value, kCuttingBuilds, kAny, kAnyHigh},
    {"Kelvo", "Kelvo_hoseipat", Form::Int, FIELD(Kelvo_hoseipat), 1, nullptr, Missing::Value, kCuttingBuilds, kAny, kAnyHigh},
    {"Kelvo", "Kelvo_hoseix", Form::ThousandthsFloat, FIELD(Kelvo_hoseix), 0, nullptr, Missing::MeasuredX, kCuttingBuilds, kAny, kAnyHigh},
    {"Kelvo", "Kelvo_hoseiy", Form::ThousandthsFloat, FIELD(Kelvo_hoseiy), 0, nullptr, Missing::MeasuredY, kCuttingBuilds, kAny, kAnyHigh},
    {"Kelvo", "Kelvo_send", Form::Int, FIELD(Kelvo_send), 1, nullptr, Missing::Value, kCuttingBuilds, kAny, kAnyHigh},
};

bool inThisBuild(const Key& key) {
  switch (key.scope) {
    case kAllBuilds: return true;
    case kNotOldMarkBuilds: return isCutting() || isCS2();
    case kCuttingBuilds: return isCutting();
  }
  return false;
}

template <typename T>
T& field(CutSettings* settings, const Key& key) {
  return *reinterpret_cast<T*>(reinterpret_cast<char*>(settings) + key.offset);
}
template <typename T>
const T& field(const CutSettings* settings, const Key& key) {
  return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(settings) + key.offset);
}

// Thousandths within `tolerance` of a whole number are that number; anything
// else is truncated toward zero as the files have always held it.
int32_t thousandthsWithin(double value, double tolerance) {
  if (!std::isfinite(value)) return 0;
  double product = value * 1000.0;
  if (product >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (product <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  double nearest = std::nearbyint(product);
  if (std::fabs(product - nearest) <= tolerance) return static_cast<int32_t>(nearest);
  return static_cast<int32_t>(std::trunc(product));
}

// A float holds a length only to its own resolution: a thousandth within half
// a float step of the value is what was meant (10.03 is stored as 10.0299997).
int32_t floatThousandths(float value) {
  float magnitude = std::fabs(value);
  double halfStep = (static_cast<double>(std::nextafter(magnitude, HUGE_VALF)) - magnitude) / 2.0;
  return thousandthsWithin(value, std::max(1000.0 * halfStep, 1e-6));
}

float measured(const CutSettings* settings, Missing from) {
  return from == Missing::MeasuredX ? settings->measuredDistanceX : settings->measuredDistanceY;
}

bool readHeader(const char* path) {
  char text[kTextBuffer];
  const char* expected[][2] = {{"Product", kProduct}, {"Type", kType}, {"Version", kVersion}};
  for (const auto& entry : expected) {
    GetPrivateProfileStringA("Generic", entry[0], "", text, sizeof text, path);
    if (std::strcmp(text, entry[1]) != 0) return false;
  }
  return true;
}

bool writeHeader(const char* path) {
  return WritePrivateProfileStringA("Generic", "Product", kProduct, path) &&
         WritePrivateProfileStringA("Generic", "Type", kType, path) &&
         WritePrivateProfileStringA("Generic", "Version", kVersion, path);
}

void readKey(CutSettings* settings, const Key& key, const char* path) {
  char text[kTextBuffer];
  switch (key.form) {
    case Form::Int: {
      int32_t value = static_cast<int32_t>(
          GetPrivateProfileIntA(key.section, key.name, static_cast<int>(key.missing), path));
      if (value < key.low || value > key.high) value = static_cast<int32_t>(key.missing);
      field<int32_t>(settings, key) = value;
      break;
    }
    case Form::Thousandths: {
      int32_t value = static_cast<int32_t>(
          GetPrivateProfileIntA(key.section, key.name, static_cast<int>(key.missing), path));
      field<double>(settings, key) = value / 1000.0;
      break;
    }
    case Form::ThousandthsFloat: {
      int missing = key.missingFrom == Missing::Value
                        ? static_cast<int>(key.missing)
                        : static_cast<int>(thousandthsWithin(measured(settings, key.missingFrom), 0.0));
      int32_t value = static_cast<int32_t>(GetPrivateProfileIntA(key.section, key.name, missing, path));
      field<float>(settings, key) = static_cast<float>(value / 1000.0);
      break;
    }
    case Form::Decimal: {
      GetPrivateProfileStringA(key.section, key.name, "", text, sizeof text, path);
      double value = std::strtod(text, nullptr);
      field<float>(settings, key) = std::isfinite(value) && std::fabs(value) < 1e9 ? static_cast<float>(value)
                                                                                   : static_cast<float>(key.missing);
      break;
    }
    case Form::Text: {
      char* target = &field<char>(settings, key);
      if (key.missingFrom == Missing::KeepCurrent) {
        GetPrivateProfileStringA(key.section, key.name, target, text, sizeof text, path);
        if (text[0] != 0) copyBounded(target, key.size, text);
      } else {
        GetPrivateProfileStringA(key.section, key.name, key.missingText, text, sizeof text, path);
        copyBounded(target, key.size, text);
      }
      break;
    }
  }
}

bool writeKey(const CutSettings* settings, const Key& key, const char* path) {
  char text[kTextBuffer];
  switch (key.form) {
    case Form::Int:
      std::snprintf(text, sizeof text, "%d", field<int32_t>(settings, key));
      break;
    case Form::Thousandths:
      std::snprintf(text, sizeof text, "%d", toThousandths(field<double>(settings, key)));
      break;
    case Form::ThousandthsFloat:
      std::snprintf(text, sizeof text, "%d", floatThousandths(field<float>(settings, key)));
      break;
    case Form::Decimal:
      std::snprintf(text, sizeof text, "%f", static_cast<double>(field<float>(settings, key)));
      break;
    case Form::Text:
      return WritePrivateProfileStringA(key.section, key.name, &field<char>(settings, key), path);
  }
  return WritePrivateProfileStringA(key.section, key.name, text, path);
}

bool isFolderKey(const Key& key) { return key.missingFrom == Missing::KeepCurrent; }

// The plug-in's folder, with its trailing backslash; empty when the host
// cannot tell.
void pluginFolder(char* folder, size_t capacity) {
  folder[0] = 0;
  if (sSPPlugins == nullptr || gGlobals == nullptr) return;
  PlatformFileSpec file;
  std::memset(&file, 0, sizeof file);
  if (sSPPlugins->GetPluginFileSpecification(gGlobals->pluginRef, &file) != kNoErr) return;
  file.path[sizeof file.path - 1] = 0;
  size_t length = std::strlen(file.path);
  for (size_t i = length; i >= 2; --i) {
    if (file.path[i - 1] == '\\') {
      file.path[i] = 0;
      break;
    }
  }
  if (!copyBounded(folder, capacity, file.path)) {
    OutputDebugStringA("<<Error>> initSettings: plug-in path too long\n");
    folder[0] = 0;
  }
}

void appendFolder(char* target, size_t capacity, const char* folder, const char* name) {
  size_t folderLength = std::strlen(folder);
  if (folderLength + std::strlen(name) + 1 > capacity) {
    OutputDebugStringA("<<Error>> initSettings: folder path too long\n");
    return;
  }
  std::memcpy(target, folder, folderLength);
  std::strcpy(target + folderLength, name);
}

int settingsFilePath(char* path, size_t capacity) {
  char windows[MAX_PATH];
  UINT length = GetWindowsDirectoryA(windows, sizeof windows);
  if (length == 0 || length >= sizeof windows) return 0;
  return joinPath(path, capacity, windows, build().settingsFileName);
}

}  // namespace

int32_t toThousandths(double value) { return thousandthsWithin(value, 1e-6); }

int setBaseDefaults(CutSettings* s) {
  s->PaperSizeX_mm = 1000;
  s->PaperSizeX_inch = 39.37007874015748;
  s->PaperSizeY_mm = 600;
  s->PaperSizeY_inch = 23.62204724409449;
  s->CompletePreView = 0;
  s->Scale = 100;
  s->Rotate = 0;
  s->CutFrame = 0;
  s->CutFrameMargin_mm = 10.0;
  s->CutFrameMargin_inch = kDefaultMarginInch;
  s->Tile = 0;
  s->TileOverlap_mm = 0;
  s->TileOverlap_inch = 0;
  s->NumOfCut = 0;
  return 1;
}

int setOutputDefaults(CutSettings* s) {
  s->SelectMethod = 0;
  s->OutPutMethod = 0;
  initNewMedia(&s->currentMedia);
  return 1;
}

int setOptionDefaults(CutSettings* s) {
  s->SortType = 0;
  s->Offset = 0;
  s->OffsetX_mm = s->OffsetX_inch = s->OffsetY_mm = s->OffsetY_inch = 0;
  s->UseDocumentOrg = 0;
  s->SelectedItem = 1;
  s->NotDisableLayer = 0;
  s->MediaFeed = 0;
  s->FeedType = 0;
  s->FeedSize_mm = s->FeedSize_inch = 0;
  s->CrossCut = 0;
  s->MatrixCopy = 0;
  s->Num_Copy_X = 1;
  s->CopyOffset_X_mm = 10.0;
  s->CopyOffset_X_inch = kDefaultMarginInch;
  s->lNum_Copy_Y = 1;
  s->CopyOffset_Y_mm = 10.0;
  s->CopyOffset_Y_inch = kDefaultMarginInch;
  return 1;
}

int setPlotterDefaults(CutSettings* s) {
  s->StepSize = 0;
  s->ScaleUnit = 0;
  s->PlotterType = 1;
  return 1;
}

int setKelvoDefaults(CutSettings* s) {
  s->Kelvo_use = 0;
  s->Kelvo_mode = 2;
  s->Kelvo_media = 0;
  s->Kelvo_hairetu = 0;
  s->Kelvo_hairetuX = 1;
  s->Kelvo_hairetuY = 1;
  s->Kelvo_block = 0;
  s->Kelvo_blockmm = 15;
  s->Kelvo_blockinch = 0.5905512f;
  s->Kelvo_hosei = 1;
  s->Kelvo_hoseipat = 1;
  s->Kelvo_hoseix = s->measuredDistanceX != 0.0f ? s->measuredDistanceX : 500.0f;
  s->hoseixInch = static_cast<float>(s->Kelvo_hoseix / 25.4);
  s->Kelvo_hoseiy = s->measuredDistanceY != 0.0f ? s->measuredDistanceY : 500.0f;
  s->hoseiyInch = static_cast<float>(s->Kelvo_hoseiy / 25.4);
  s->Kelvo_send = 1;
  return 1;
}

int initSettings(CutSettings* s) {
  setBaseDefaults(s);
  setOutputDefaults(s);
  s->attachList = nullptr;
  s->DefaultMedia[0] = 0;
  setOptionDefaults(s);
  setPlotterDefaults(s);
  s->Driver[0] = 0;
  setKelvoDefaults(s);

  char folder[300];
  pluginFolder(folder, sizeof folder);
  appendFolder(s->DefMediaDir, sizeof s->DefMediaDir, folder, "Orvanta Default Settings");
  appendFolder(s->MediaDir, sizeof s->MediaDir, folder, "Orvanta Settings");
  appendFolder(s->ResistDir, sizeof s->ResistDir, folder, "");

  if (!settingsFilePath(s->settingsPath, sizeof s->settingsPath)) s->settingsPath[0] = 0;
  s->spooler = nullptr;
  s->mediaList = nullptr;
  return 1;
}

int readSettings(CutSettings* s, const char* path) {
  if (path != nullptr && !fileExists(path)) return 0;
  const char* file = path != nullptr ? path : s->settingsPath;
  if (!readHeader(file)) return 0;

  for (const Key& key : kKeys) {
    if (inThisBuild(key) && !isFolderKey(key)) readKey(s, key, file);
  }
  if (std::strlen(s->DefaultMedia) >= 31) std::strcpy(s->DefaultMedia, kNewMedia);
  if (s->Tile != 0 && s->MatrixCopy != 0) s->MatrixCopy = 0;
  for (const Key& key : kKeys) {
    if (isFolderKey(key)) readKey(s, key, file);
  }
  // The inch forms follow what was read, so an inch display never shows a
  // value the plot would not use.
  s->hoseixInch = static_cast<float>(s->Kelvo_hoseix / 25.4);
  s->hoseiyInch = static_cast<float>(s->Kelvo_hoseiy / 25.4);
  return 1;
}

int writeSettings(const CutSettings* s, const char* path) {
  const char* file = path != nullptr ? path : s->settingsPath;
  if (!writeHeader(file)) {
    OutputDebugStringA("<<Error>> writeSettings: Can not write the settings file\n");
    return 0;
  }
  for (const Key& key : kKeys) {
    if (inThisBuild(key) && !writeKey(s, key, file)) {
      OutputDebugStringA("<<Error>> writeSettings: Can not write the settings file\n");
      return 0;
    }
  }
  return 1;
}

int writeScaleUnit(const CutSettings* s) {
  char path[MAX_PATH];
  if (!settingsFilePath(path, sizeof path)) return 0;
  char text[16];
  std::snprintf(text, sizeof text, "%d", s->ScaleUnit);
  if (!writeHeader(path) || !WritePrivateProfileStringA("Plotter", "ScaleUnit", text, path)) {
    OutputDebugStringA("<<Error>> writeScaleUnit: Can not write the settings file\n");
    return 0;
  }
  return 1;
}

int settingsHeaderMatches(const char* path) { return readHeader(path) ? 1 : 0; }
int writeSettingsHeader(const char* path) { return writeHeader(path) ? 1 : 0; }

int copySettings(CutSettings* d, const CutSettings* s) {
  // The table holds every persisted field; the current condition's name is
  // not among them, so the destination keeps its own.
  for (const Key& key : kKeys) {
    std::memcpy(reinterpret_cast<char*>(d) + key.offset, reinterpret_cast<const char*>(s) + key.offset, key.size);
  }
  copySettingsObjects(d, s);
  d->hoseixInch = s->hoseixInch;
  d->hoseiyInch = s->hoseiyInch;
  d->autoCorrectX = s->autoCorrectX;
  d->autoCorrectY = s->autoCorrectY;
  d->intermediateMarks = s->intermediateMarks;
  d->feedDirection = s->feedDirection;
  d->intermediateStep = s->intermediateStep;
  return 1;
}

int copySettingsObjects(CutSettings* d, const CutSettings* s) {
  d->attachList = s->attachList;
  d->spooler = s->spooler;
  d->mediaList = s->mediaList;
  return 1;
}

int destroySettingsObjects(CutSettings* s) {
  delete s->spooler;
  delete s->mediaList;
  delete s->attachList;
  return 1;
}

MediaCondition* initNewMedia(MediaCondition* condition) {
  std::strcpy(condition->name, kNewMedia);
  return initMediaValues(condition);
}

MediaCondition* initMediaValues(MediaCondition* condition) {
  condition->conditionNo = 0;
  condition->speed = 0;
  condition->force = 0;
  condition->quality = 0;
  condition->lineType = 0;
  condition->pitchMM = 10.0;
  condition->pitchInch = kDefaultMarginInch;
  return condition;
}

void copyMediaCondition(MediaCondition* destination, const MediaCondition* source) {
  copyBounded(destination->name, sizeof destination->name, source->name);
  copyMediaValues(destination, source);
}

void copyMediaValues(MediaCondition* destination, const MediaCondition* source) {
  destination->conditionNo = source->conditionNo;
  destination->speed = source->speed;
  destination->force = source->force;
  destination->quality = source->quality;
  destination->lineType = source->lineType;
  destination->pitchMM = source->pitchMM;
  destination->pitchInch = source->pitchInch;
}
