// The settings record, its defaults and its files. One table of keys drives
// reading, writing and copying, so the three can never disagree about which
// fields are persisted. Do not change key names, sections or their order:
// they are stored in users' files.
#include "core/settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/field_ranges.h"
#include "core/files.h"
#include "core/settings_header.h"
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
constexpr const char* kNewMedia = "New Media";
constexpr size_t kTextBuffer = 256;
constexpr size_t kPathBuffer = 300;  // any text field's value: folders hold up to 259 bytes
// The distance between blocks the dialog takes, in whole mm and in inch. The
// ends of the millimetre range fall just outside the inch one (0.3937 and
// 11.811 inches).
constexpr int32_t kBlockMMLow = 10;
constexpr int32_t kBlockMMHigh = 300;
constexpr double kBlockInchLow = 0.4;
constexpr double kBlockInchHigh = 11.8;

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
  double missing;          // numbers: what a missing key reads as, as the file stores it
  const char* missingText; // texts
  Missing missingFrom;
  Scope scope;
  // The values the settings dialog lets the user set, as the file stores
  // them; a value outside reads as the missing-key default, for a settings or
  // saved-settings file may come from anyone. `row` names a fieldRangeTable
  // row (whole mm for lengths; -1: low and high hold the range).
  int32_t row;
  double low, high;
  // The inch twin of a length: the row's millimetres in inches. Read alone
  // (its length not paired with it), it follows the length, the key before
  // it: missing, outside its range, or beside a length that was replaced, it
  // is the length in inches, brought inside its own range.
  bool inch;
  bool pairedWithNext;  // a length whose inch twin follows: either out of range resets both
};

constexpr double kAny = -1e300;
constexpr double kAnyHigh = 1e300;

#define FIELD(member) offsetof(CutSettings, member), sizeof(CutSettings::member)
#define MEDIA(member) offsetof(CutSettings, currentMedia) + offsetof(MediaCondition, member), sizeof(MediaCondition::member)
// The field's place (offset and size) comes last, as it holds a comma.
#define NUMBER(sec, key, form, missing, from, scope, row, lo, hi, inch, paired, ...) \
  {sec, key, form, __VA_ARGS__, missing, nullptr, from, scope, row, lo, hi, inch, paired}
// An integer within [lo, hi] (the dialog's popup, box or spin edit).
#define INT_IN(sec, key, member, missing, lo, hi) \
  NUMBER(sec, key, Form::Int, missing, Missing::Value, kAllBuilds, -1, lo, hi, false, false, FIELD(member))
#define FLAG(sec, key, member, missing) INT_IN(sec, key, member, missing, 0, 1)
// An integer within a fieldRangeTable row.
#define INT_ROW(sec, key, place, missing, row) \
  NUMBER(sec, key, Form::Int, missing, Missing::Value, kAllBuilds, row, kAny, kAnyHigh, false, false, place)
// A length in thousandths of a millimetre within a row, and its inch twin.
#define MM_ROW(sec, key, place, missing, row) \
  NUMBER(sec, key, Form::Thousandths, missing, Missing::Value, kAllBuilds, row, kAny, kAnyHigh, false, true, place)
#define INCH_ROW(sec, key, place, missing, row) \
  NUMBER(sec, key, Form::Thousandths, missing, Missing::Value, kAllBuilds, row, kAny, kAnyHigh, true, false, place)
#define KELVO(key, form, member, missing, from, lo, hi) \
  NUMBER("Kelvo", key, form, missing, from, kCuttingBuilds, -1, lo, hi, false, false, FIELD(member))
// The inch twin of a KELVO length that follows it.
#define KELVO_INCH(key, form, member, missing, lo, hi) \
  NUMBER("Kelvo", key, form, missing, Missing::Value, kCuttingBuilds, -1, lo, hi, true, false, FIELD(member))
#define TEXT(sec, key, member, missingText, from) \
  {sec, key, Form::Text, FIELD(member), 0, missingText, from, kAllBuilds, -1, kAny, kAnyHigh, false, false}

const Key kKeys[] = {
    MM_ROW("Base", "PaperSizeX_mm", FIELD(PaperSizeX_mm), 1000000, kRangeValidAreaX),
    INCH_ROW("Base", "PaperSizeX_inch", FIELD(PaperSizeX_inch), 39370, kRangeValidAreaX),
    MM_ROW("Base", "PaperSizeY_mm", FIELD(PaperSizeY_mm), 600000, kRangeValidAreaY),
    INCH_ROW("Base", "PaperSizeY_inch", FIELD(PaperSizeY_inch), 23622, kRangeValidAreaY),
    FLAG("Base", "CompletePreView", CompletePreView, 0),
    INT_IN("Base", "Scale", Scale, 100, 25, 400),
    INT_IN("Base", "Rotate", Rotate, 0, 0, 3),
    FLAG("Base", "CutFrame", CutFrame, 0),
    MM_ROW("Base", "CutFrameMargin_mm", FIELD(CutFrameMargin_mm), 10000, kRangeFrameMargin),
    INCH_ROW("Base", "CutFrameMargin_inch", FIELD(CutFrameMargin_inch), 393, kRangeFrameMargin),
    FLAG("Base", "Tile", Tile, 0),
    MM_ROW("Base", "TileOverlap_mm", FIELD(TileOverlap_mm), 0, kRangeTileOverlap),
    INCH_ROW("Base", "TileOverlap_inch", FIELD(TileOverlap_inch), 0, kRangeTileOverlap),
    NUMBER("Base", "NumOfCut", Form::Int, 0, Missing::Value, kNotOldMarkBuilds, -1, 0, 4, false, false, FIELD(NumOfCut)),
    INT_IN("Output", "SelectMethod", SelectMethod, 0, 0, 2),
    INT_IN("Output", "OutPutMethod", OutPutMethod, 0, 0, 3),
    NUMBER("Output", "Condition_No", Form::Int, 0, Missing::Value, kAllBuilds, -1, 0, 7, false, false,
           MEDIA(conditionNo)),
    INT_ROW("Output", "Speed", MEDIA(speed), 0, kRangeSpeed),
    INT_ROW("Output", "Force", MEDIA(force), 0, kRangeForce),
    INT_ROW("Output", "Quality", MEDIA(quality), 0, kRangeQuality),
    NUMBER("Output", "LineType", Form::Int, 0, Missing::Value, kAllBuilds, -1, 0, 8, false, false, MEDIA(lineType)),
    MM_ROW("Output", "LinePitch", MEDIA(pitchMM), 10000, kRangePitch),
    INCH_ROW("Output", "LinePitch_inch", MEDIA(pitchInch), 393, kRangePitch),
    TEXT("Output", "DefaultMedia", DefaultMedia, kNewMedia, Missing::Value),
    INT_IN("Option", "SortType", SortType, 0, 0, 4),
    FLAG("Option", "Offset", Offset, 0),
    MM_ROW("Option", "OffsetX_mm", FIELD(OffsetX_mm), 0, kRangeOffsetX),
    INCH_ROW("Option", "OffsetX_inch", FIELD(OffsetX_inch), 0, kRangeOffsetX),
    MM_ROW("Option", "OffsetY_mm", FIELD(OffsetY_mm), 0, kRangeOffsetY),
    INCH_ROW("Option", "OffsetY_inch", FIELD(OffsetY_inch), 0, kRangeOffsetY),
    FLAG("Option", "UseDocumentOrg", UseDocumentOrg, 0),
    FLAG("Option", "SelectedItem", SelectedItem, 1),
    FLAG("Option", "NotDisableLayer", NotDisableLayer, 0),
    FLAG("Option", "MediaFeed", MediaFeed, 0),
    FLAG("Option", "FeedType", FeedType, 0),
    MM_ROW("Option", "FeedSize_mm", FIELD(FeedSize_mm), 0, kRangeFeedLength),
    INCH_ROW("Option", "FeedSize_inch", FIELD(FeedSize_inch), 0, kRangeFeedLength),
    NUMBER("Option", "CrossCut", Form::Int, 0, Missing::Value, kNotOldMarkBuilds, -1, 0, 1, false, false, FIELD(CrossCut)),
    FLAG("Option", "MatrixCopy", MatrixCopy, 0),
    INT_ROW("Option", "Num_Copy_X", FIELD(Num_Copy_X), 1, kRangeCopiesX),
    MM_ROW("Option", "CopyOffset_X_mm", FIELD(CopyOffset_X_mm), 10000, kRangeCopyMarginX),
    INCH_ROW("Option", "CopyOffset_X_inch", FIELD(CopyOffset_X_inch), 393, kRangeCopyMarginX),
    INT_ROW("Option", "lNum_Copy_Y", FIELD(lNum_Copy_Y), 1, kRangeCopiesY),
    MM_ROW("Option", "CopyOffset_Y_mm", FIELD(CopyOffset_Y_mm), 10000, kRangeCopyMarginY),
    INCH_ROW("Option", "CopyOffset_Y_inch", FIELD(CopyOffset_Y_inch), 393, kRangeCopyMarginY),
    TEXT("Plotter", "Driver", Driver, "None", Missing::Value),
    INT_IN("Plotter", "StepSize", StepSize, 0, 0, 3),
    FLAG("Plotter", "ScaleUnit", ScaleUnit, 0),
    FLAG("Plotter", "PlotterType", PlotterType, 1),
    // The folders are read last and only a non-empty text replaces them.
    TEXT("Plotter", "DefMediaDir", DefMediaDir, nullptr, Missing::KeepCurrent),
    TEXT("Plotter", "MediaDir", MediaDir, nullptr, Missing::KeepCurrent),
    TEXT("Plotter", "ResistDir", ResistDir, nullptr, Missing::KeepCurrent),
    KELVO("Kelvo_use", Form::Int, Kelvo_use, 0, Missing::Value, 0, 1),
    KELVO("Kelvo_mode", Form::Int, Kelvo_mode, 2, Missing::Value, 1, 4),
    KELVO("Kelvo_media", Form::Int, Kelvo_media, 0, Missing::Value, 0, 1),
    KELVO("Kelvo_hairetu", Form::Int, Kelvo_hairetu, 0, Missing::Value, 0, 1),
    KELVO("Kelvo_hairetuX", Form::Int, Kelvo_hairetuX, 1, Missing::Value, 1, 32000),
    KELVO("Kelvo_hairetuY", Form::Int, Kelvo_hairetuY, 1, Missing::Value, 1, 32000),
    KELVO("Kelvo_block", Form::Int, Kelvo_block, 0, Missing::Value, 0, 1),
    KELVO("Kelvo_blockmm", Form::Int, Kelvo_blockmm, 15, Missing::Value, kBlockMMLow, kBlockMMHigh),
    KELVO_INCH("Kelvo_blockinch", Form::Decimal, Kelvo_blockinch, 0.0, kBlockInchLow, kBlockInchHigh),
    KELVO("Kelvo_hosei", Form::Int, Kelvo_hosei, 1, Missing::Value, 0, 1),
    KELVO("Kelvo_hoseipat", Form::Int, Kelvo_hoseipat, 1, Missing::Value, 1, 2),
    KELVO("Kelvo_hoseix", Form::ThousandthsFloat, Kelvo_hoseix, 0, Missing::MeasuredX, 10000, 10000000),
    KELVO("Kelvo_hoseiy", Form::ThousandthsFloat, Kelvo_hoseiy, 0, Missing::MeasuredY, 10000, 10000000),
    KELVO("Kelvo_send", Form::Int, Kelvo_send, 1, Missing::Value, 0, 1),
};

bool inThisBuild(const Key& key) {
  switch (key.scope) {
    case kAllBuilds: return true;
    case kNotOldMarkBuilds: return isCutting() || isCS2();
    case kCuttingBuilds: return isCutting();
  }
  return false;
}

constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

// The inch twin read alone, which follows the length before it.
bool followsLength(size_t index) {
  return kKeys[index].inch && index > 0 && !kKeys[index - 1].pairedWithNext;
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

// A value no file holds: tells a missing key from an empty one.
constexpr const char* kAbsent = "\x01";

enum HeaderCheck { kHeaderRight, kUnreadable, kWrongHeader };

// Whether the file at path is a settings file of ours; why gets the reason
// for the user, empty when its header is right.
HeaderCheck headerProblem(const char* path, char* why, size_t capacity) {
  why[0] = 0;
  char text[kTextBuffer];
  SetLastError(ERROR_SUCCESS);
  if (GetPrivateProfileStringA(nullptr, nullptr, "", text, sizeof text, path) == 0 &&
      GetLastError() == ERROR_FILE_NOT_FOUND) {
    std::snprintf(why, capacity, "it could not be read");
    return kUnreadable;
  }
  for (const auto& entry : kSettingsHeader) {
    GetPrivateProfileStringA("Generic", entry[0], kAbsent, text, sizeof text, path);
    if (std::strcmp(text, kAbsent) == 0) {
      std::snprintf(why, capacity, "its [Generic] header has no %s", entry[0]);
      return kWrongHeader;
    }
    if (std::strcmp(text, entry[1]) != 0) {
      std::snprintf(why, capacity, "its [Generic] %s is \"%s\", not \"%s\"", entry[0], text, entry[1]);
      return kWrongHeader;
    }
  }
  return kHeaderRight;
}

bool readHeader(const char* path) {
  char why[2 * kTextBuffer];
  return headerProblem(path, why, sizeof why) == kHeaderRight;
}

bool writeHeader(const char* path) {
  for (const auto& entry : kSettingsHeader)
    if (!WritePrivateProfileStringA("Generic", entry[0], entry[1], path)) return false;
  return true;
}

// The assignment list reads its sections whatever the file's header says.
bool isAssignmentSection(const std::string& name) {
  const char* prefix = "attach_";
  if (name.size() < std::strlen(prefix)) return false;
  for (size_t i = 0; prefix[i] != 0; ++i)
    if (std::tolower(static_cast<unsigned char>(name[i])) != prefix[i]) return false;
  return true;
}

// Whether the file holds anything besides assignment sections: a file with a
// wrong header that does is a settings file that was not read.
bool holdsUnreadSections(const char* path) {
  for (const std::string& name : profileSectionNames(path))
    if (!isAssignmentSection(name)) return true;
  return false;
}

// The accepted values of a number key, as the file stores them.
void rangeOf(const Key& key, double* low, double* high) {
  if (key.row < 0 || key.row >= kRangedFieldCount) {
    *low = key.low;
    *high = key.high;
    return;
  }
  const FieldRange& range = fieldRangeTable[key.row];
  double scale = key.form == Form::Int ? 1.0 : key.inch ? 1000.0 / 25.4 : 1000.0;
  *low = range.minimum * scale;
  *high = range.maximum * scale;
  if (key.inch) {  // the twin's thousandths are truncated: keep every value the millimetres allow
    *low = std::floor(*low);
    *high = std::ceil(*high);
  }
}

double missingStored(const CutSettings* settings, const Key& key) {
  if (key.missingFrom == Missing::MeasuredX || key.missingFrom == Missing::MeasuredY)
    return thousandthsWithin(measured(settings, key.missingFrom), 0.0);
  return key.missing;
}

void storeNumber(CutSettings* settings, const Key& key, double stored) {
  switch (key.form) {
    case Form::Int: field<int32_t>(settings, key) = static_cast<int32_t>(stored); break;
    case Form::Thousandths: field<double>(settings, key) = stored / 1000.0; break;
    case Form::ThousandthsFloat: field<float>(settings, key) = static_cast<float>(stored / 1000.0); break;
    case Form::Decimal: field<float>(settings, key) = static_cast<float>(stored); break;
    case Form::Text: break;
  }
}

// The field's value in the record's own unit (whole mm, mm, inch...).
double numberOf(const CutSettings* settings, const Key& key) {
  switch (key.form) {
    case Form::Int: return field<int32_t>(settings, key);
    case Form::Thousandths: return field<double>(settings, key);
    case Form::ThousandthsFloat:
    case Form::Decimal: return field<float>(settings, key);
    case Form::Text: break;
  }
  return 0.0;
}

// One number key as the file gave it and as the record now holds it, both
// in the file's own form.
struct Reading {
  bool present;             // the key stands in the file
  bool number;              // and holds a number
  bool inRange;             // which the dialogs allow
  char text[kTextBuffer];   // the key's text in the file
  double stored;            // the number read, or the missing-key default
  double used;              // what the field holds now
};

// Reads one number key into the record; a value outside the key's range
// leaves the missing-key default in the field.
Reading readNumber(CutSettings* settings, const Key& key, const char* path) {
  Reading reading{};
  const double missing = missingStored(settings, key);
  GetPrivateProfileStringA(key.section, key.name, kAbsent, reading.text, sizeof reading.text, path);
  reading.present = std::strcmp(reading.text, kAbsent) != 0;
  reading.stored = missing;
  if (key.form == Form::Decimal) {
    const char* text = reading.present ? reading.text : "";
    char* end = nullptr;
    double value = std::strtod(text, &end);
    reading.number = end != text && std::isfinite(value);
    if (std::isfinite(value)) reading.stored = value;
  } else {
    // The integer read answers the default for a text without digits: two
    // defaults tell such a text from a number.
    UINT read = GetPrivateProfileIntA(key.section, key.name, 0, path);
    reading.number = read == GetPrivateProfileIntA(key.section, key.name, 1, path);
    if (reading.number) reading.stored = static_cast<int32_t>(read);
  }
  double low = kAny, high = kAnyHigh;
  rangeOf(key, &low, &high);
  reading.inRange = reading.stored >= low && reading.stored <= high;
  reading.used = reading.inRange ? reading.stored : missing;
  storeNumber(settings, key, reading.used);
  return reading;
}

void numberText(const Key& key, double stored, char* text, size_t capacity) {
  std::snprintf(text, capacity, key.form == Form::Decimal ? "%f" : "%.0f", stored);
}

// Tells the user of a value from the file that the record does not hold as
// read: the key, the value read and the value used. partner names the key
// whose reset took this one along.
void tellReplaced(SettingsNote note, const char* path, const Key& key, const Reading& reading, const char* partner) {
  if (note == nullptr || !reading.present || (reading.number && reading.used == reading.stored)) return;
  char used[64], why[160], line[2 * kTextBuffer + 320];
  numberText(key, reading.used, used, sizeof used);
  if (!reading.number) {
    std::snprintf(why, sizeof why, "is not a number");
  } else if (!reading.inRange) {
    double low = kAny, high = kAnyHigh;
    rangeOf(key, &low, &high);
    char lowText[64], highText[64];
    std::snprintf(lowText, sizeof lowText, key.form == Form::Decimal ? "%g" : "%.0f", low);
    std::snprintf(highText, sizeof highText, key.form == Form::Decimal ? "%g" : "%.0f", high);
    std::snprintf(why, sizeof why, "is outside %s to %s", lowText, highText);
  } else {
    std::snprintf(why, sizeof why, "goes with %s, which was replaced", partner);
  }
  std::snprintf(line, sizeof line, "The settings file %s: [%s] %s=%s %s: %s is used.", path, key.section, key.name,
                reading.text, why, used);
  note(line);
}

// A text longer than its field reads as the missing-key text; judged on the
// bytes read, before any cutting to the field. read gets the text as the
// file has it ("" when the key is missing).
void readText(CutSettings* settings, const Key& key, const char* path, char* read) {
  char text[kTextBuffer];
  char* target = &field<char>(settings, key);
  GetPrivateProfileStringA(key.section, key.name, kAbsent, read, kTextBuffer, path);
  if (std::strcmp(read, kAbsent) == 0) read[0] = 0;
  if (key.missingFrom == Missing::KeepCurrent) {
    GetPrivateProfileStringA(key.section, key.name, target, text, sizeof text, path);
    if (text[0] != 0) copyBounded(target, key.size, text);
    return;
  }
  GetPrivateProfileStringA(key.section, key.name, key.missingText, text, sizeof text, path);
  copyBounded(target, key.size, std::strlen(text) < key.size ? text : key.missingText);
}

// The key's value as the file stores it.
void keyText(const CutSettings* settings, const Key& key, char* text, size_t capacity) {
  switch (key.form) {
    case Form::Int: std::snprintf(text, capacity, "%d", field<int32_t>(settings, key)); return;
    case Form::Thousandths: std::snprintf(text, capacity, "%d", toThousandths(field<double>(settings, key))); return;
    case Form::ThousandthsFloat:
      std::snprintf(text, capacity, "%d", floatThousandths(field<float>(settings, key)));
      return;
    case Form::Decimal:
      std::snprintf(text, capacity, "%f", static_cast<double>(field<float>(settings, key)));
      return;
    case Form::Text: copyBounded(text, capacity, &field<char>(settings, key)); return;
  }
}

bool writeKey(const CutSettings* settings, const Key& key, const char* path) {
  char text[kPathBuffer];
  keyText(settings, key, text, sizeof text);
  return WritePrivateProfileStringA(key.section, key.name, text, path);
}

// Whether the two records would write the key alike.
bool sameInFile(const CutSettings* a, const CutSettings* b, const Key& key) {
  char first[kPathBuffer], second[kPathBuffer];
  keyText(a, key, first, sizeof first);
  keyText(b, key, second, sizeof second);
  return std::strcmp(first, second) == 0;
}

// Whether the file holds, as the inch form that follows a length, a value
// the reader does not take, beside that length as start-up took it. The
// record's form then goes in its place: the file says what the dialog shows,
// and no start-up tells the same replacement again.
bool followerToMend(const CutSettings* asRead, size_t index, const char* path) {
  if (!followsLength(index)) return false;
  CutSettings scratch = *asRead;
  const Reading length = readNumber(&scratch, kKeys[index - 1], path);
  if (!length.present || !length.number || !length.inRange || !sameInFile(&scratch, asRead, kKeys[index - 1]))
    return false;
  const Reading inch = readNumber(&scratch, kKeys[index], path);
  return inch.present && (!inch.number || !inch.inRange);
}

constexpr int kUnreadCopies = 99;

// Copy n of a settings file that was not read, beside it and saying why:
// "TarvixILCS2.wrong-header.ini", then "...wrong-header-2.ini" and on.
// Answers 0 when the name does not fit.
int unreadCopyName(const char* path, int n, char* copy, size_t capacity) {
  const char* name = std::strrchr(path, '\\');
  const char* dot = std::strrchr(name != nullptr ? name : path, '.');
  const size_t stem = dot != nullptr ? static_cast<size_t>(dot - path) : std::strlen(path);
  const char* extension = dot != nullptr ? dot : "";
  char suffix[16] = "";
  if (n > 1) std::snprintf(suffix, sizeof suffix, "-%d", n);
  const int length =
      std::snprintf(copy, capacity, "%.*s.wrong-header%s%s", static_cast<int>(stem), path, suffix, extension);
  return length >= 0 && static_cast<size_t>(length) < capacity ? 1 : 0;
}

// Keeps the settings file that was not read under the first free copy name,
// never over an earlier copy. Answers 1 with the copy's name; 0 with why
// not for the user (a sentence) and the system's error code.
int keepUnreadFile(const char* path, char* copy, size_t capacity, char* why, size_t whyCapacity, DWORD* error) {
  for (int n = 1; n <= kUnreadCopies; ++n) {
    if (!unreadCopyName(path, n, copy, capacity)) {
      *error = ERROR_FILENAME_EXCED_RANGE;
      std::snprintf(why, whyCapacity, "It could not be kept: the name of its copy would be too long.");
      return 0;
    }
    if (GetFileAttributesA(copy) != INVALID_FILE_ATTRIBUTES) continue;
    if (CopyFileA(path, copy, TRUE)) return 1;
    *error = GetLastError();
    char reason[kTextBuffer];
    systemErrorText(*error, reason, sizeof reason);
    std::snprintf(why, whyCapacity, "It could not be kept as %s: %s", copy, reason);
    return 0;
  }
  char last[MAX_PATH] = "";
  unreadCopyName(path, 1, copy, capacity);
  unreadCopyName(path, kUnreadCopies, last, sizeof last);
  *error = ERROR_ALREADY_EXISTS;
  std::snprintf(why, whyCapacity, "It could not be kept: the names %s to %s are all taken.", copy, last);
  return 0;
}

// Inside a change of the file: drops every section that was not read, so
// that only the assignment sections, which were, stay beside ours.
void dropUnreadSections(const char* path) {
  for (const std::string& name : profileSectionNames(path))
    if (!isAssignmentSection(name)) WritePrivateProfileStringA(name.c_str(), nullptr, nullptr, path);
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
  copyBounded(s->MediaDir, sizeof s->MediaDir, kUserMediaFolder);
  appendFolder(s->ResistDir, sizeof s->ResistDir, folder, "");

  if (!settingsFilePath(s->settingsPath, sizeof s->settingsPath)) s->settingsPath[0] = 0;
  s->spooler = nullptr;
  s->mediaList = nullptr;
  return 1;
}

int readSettings(CutSettings* s, const char* path, SettingsNote note) {
  if (path != nullptr && !fileExists(path)) return 0;
  const char* file = path != nullptr ? path : s->settingsPath;
  char why[2 * kTextBuffer];
  const HeaderCheck header = headerProblem(file, why, sizeof why);
  if (header != kHeaderRight) {
    // A file that is not there, or holds only what the assignment list
    // reads anyway, is no settings file that went unread.
    if (note != nullptr && fileExists(file) && (header == kUnreadable || holdsUnreadSections(file))) {
      char line[4 * kTextBuffer];
      std::snprintf(line, sizeof line, "The settings file %s was not read: %s. The defaults are used.", file, why);
      note(line);
    }
    return 0;
  }

  char defaultMediaRead[kTextBuffer] = "";
  char text[kTextBuffer];
  bool lengthReplaced = false;  // the key before was in the file and is not used as it stood there
  for (size_t i = 0; i < kKeyCount; ++i) {
    const Key& key = kKeys[i];
    if (!inThisBuild(key) || isFolderKey(key)) continue;
    if (key.form == Form::Text) {
      readText(s, key, file, key.offset == offsetof(CutSettings, DefaultMedia) ? defaultMediaRead : text);
      continue;
    }
    Reading reading = readNumber(s, key, file);
    if (followsLength(i)) {
      // The file's inch form of a length the plot never reads (the sensor
      // gets the millimetres): where it is no value the dialog accepts, or
      // the length was replaced, it is the length's, so an inch display
      // agrees with what is plotted. Inside the inch range, so that every
      // length the dialog takes in millimetres it also takes in inch.
      const Key& length = kKeys[i - 1];
      if (!reading.present || !reading.number || !reading.inRange || lengthReplaced) {
        double low = kAny, high = kAnyHigh;
        rangeOf(key, &low, &high);
        reading.used = std::clamp(numberOf(s, length) / 25.4, low, high);
        storeNumber(s, key, reading.used);
      }
      tellReplaced(note, file, key, reading, length.name);
      continue;
    }
    lengthReplaced = reading.present && !(reading.number && reading.used == reading.stored);
    if (key.pairedWithNext && i + 1 < kKeyCount) {
      // A length and its inch twin stand or fall together, so the two
      // forms never disagree.
      const Key& twin = kKeys[++i];
      Reading twinReading = readNumber(s, twin, file);
      if (!reading.inRange || !twinReading.inRange) {
        reading.used = missingStored(s, key);
        twinReading.used = missingStored(s, twin);
        storeNumber(s, key, reading.used);
        storeNumber(s, twin, twinReading.used);
      }
      tellReplaced(note, file, key, reading, twin.name);
      tellReplaced(note, file, twin, twinReading, key.name);
      continue;
    }
    tellReplaced(note, file, key, reading, nullptr);
  }
  char line[4 * kTextBuffer];
  if (std::strlen(s->DefaultMedia) >= 31 || std::strlen(defaultMediaRead) >= sizeof s->DefaultMedia) {
    std::strcpy(s->DefaultMedia, kNewMedia);
    if (note != nullptr) {
      std::snprintf(line, sizeof line,
                    "The settings file %s: [Output] DefaultMedia=%s is longer than 30 bytes: %s is used.", file,
                    defaultMediaRead, kNewMedia);
      note(line);
    }
  }
  if (s->Tile != 0 && s->MatrixCopy != 0) {
    if (note != nullptr) {
      std::snprintf(line, sizeof line,
                    "The settings file %s: [Option] MatrixCopy=%d does not go with Tile=%d: 0 is used.", file,
                    s->MatrixCopy, s->Tile);
      note(line);
    }
    s->MatrixCopy = 0;
  }
  for (const Key& key : kKeys) {
    if (isFolderKey(key)) readText(s, key, file, text);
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

int keepUnreadSettingsFile(const char* file, SettingsNote note, UnreadFileKeep* keep) {
  keep->copy[0] = 0;
  if (headerProblem(file, keep->why, sizeof keep->why) != kWrongHeader || !holdsUnreadSections(file)) return 1;
  char notKept[6 * kTextBuffer];
  DWORD error = ERROR_SUCCESS;
  if (!keepUnreadFile(file, keep->copy, sizeof keep->copy, notKept, sizeof notKept, &error)) {
    // A save that does not happen is a failed write like any other: the
    // user hears why, and the file stays as it was.
    keep->copy[0] = 0;
    OutputDebugStringA("<<Error>> saveSettings: Can not keep the settings file that was not read\n");
    // The assignments' save and shut-down's meet the same obstacle: the
    // user hears of it once.
    static char toldFor[MAX_PATH] = "";
    if (note != nullptr && std::strcmp(toldFor, file) != 0) {
      copyBounded(toldFor, sizeof toldFor, file);
      char line[10 * kTextBuffer];
      std::snprintf(line, sizeof line,
                    "The settings file %s was not read (%s). %s The settings are not saved; the file is as it was.",
                    file, keep->why, notKept);
      note(line);
    }
    FailPrivateProfileChangeA(file, error);
    return 0;
  }
  dropUnreadSections(file);
  return 1;
}

void endUnreadSettingsFileKeep(const char* file, const UnreadFileKeep& keep, bool changed, SettingsNote note) {
  if (keep.copy[0] == 0) return;
  if (!changed) {
    DeleteFileA(keep.copy);  // the file it copies is still there, as it was
    return;
  }
  if (note == nullptr) return;
  char line[6 * kTextBuffer];
  std::snprintf(line, sizeof line,
                "The settings file %s was not read (%s); it is kept as %s, and the settings are saved in a new one.",
                file, keep.why, keep.copy);
  note(line);
}

int saveSettings(const CutSettings* s, const CutSettings* asRead, SettingsNote note) {
  const char* file = s->settingsPath;
  if (!BeginPrivateProfileChangeA(file)) {
    OutputDebugStringA("<<Error>> saveSettings: Can not write the settings file\n");
    return 0;
  }
  UnreadFileKeep keep;
  if (!keepUnreadSettingsFile(file, note, &keep)) return 0;
  const bool everything = asRead == nullptr || keep.copy[0] != 0;
  // Only what changed since start-up: what other processes saved meanwhile
  // stands. A key the file lacks gets ours, so the file is always whole.
  writeHeader(file);
  for (size_t i = 0; i < kKeyCount; ++i) {
    const Key& key = kKeys[i];
    if (!inThisBuild(key)) continue;
    if (everything || !profileHasKey(key.section, key.name, file) || !sameInFile(s, asRead, key) ||
        followerToMend(asRead, i, file))
      writeKey(s, key, file);
  }
  const bool changed = EndPrivateProfileChangeA(file, TRUE) != FALSE;
  endUnreadSettingsFileKeep(file, keep, changed, note);
  if (!changed) {
    OutputDebugStringA("<<Error>> saveSettings: Can not write the settings file\n");
    return 0;
  }
  return 1;
}

int writeScaleUnit(const CutSettings* s) {
  char path[MAX_PATH];
  if (!settingsFilePath(path, sizeof path)) return 0;
  char text[16];
  std::snprintf(text, sizeof text, "%d", s->ScaleUnit);
  if (!BeginPrivateProfileChangeA(path)) {
    OutputDebugStringA("<<Error>> writeScaleUnit: Can not write the settings file\n");
    return 0;
  }
  // A file that was not read is not made to look read by a header of ours:
  // shut-down keeps it and saves the unit with the rest.
  char why[2 * kTextBuffer];
  if (headerProblem(path, why, sizeof why) == kWrongHeader && holdsUnreadSections(path)) {
    EndPrivateProfileChangeA(path, FALSE);
    OutputDebugStringA("writeScaleUnit: the settings file was not read; the unit is saved at shut-down\n");
    return 1;
  }
  writeHeader(path);
  WritePrivateProfileStringA("Plotter", "ScaleUnit", text, path);
  if (!EndPrivateProfileChangeA(path, TRUE)) {
    OutputDebugStringA("<<Error>> writeScaleUnit: Can not write the settings file\n");
    return 0;
  }
  return 1;
}

int settingsHeaderMatches(const char* path) { return readHeader(path) ? 1 : 0; }

int findMissingSettingsKey(const char* path, const char** section, const char** key) {
  for (const Key& entry : kKeys) {
    if (!inThisBuild(entry)) continue;
    char text[kTextBuffer];
    GetPrivateProfileStringA(entry.section, entry.name, "\x01", text, sizeof text, path);
    const bool missing = std::strcmp(text, "\x01") == 0;
    if (missing || (entry.form != Form::Text && text[0] == 0)) {
      *section = entry.section;
      *key = entry.name;
      return 1;
    }
  }
  return 0;
}
int writeSettingsHeader(const char* path) { return writeHeader(path) ? 1 : 0; }

float blockInchFromMM(double mm) {
  const double inch = mm / 25.4;
  const double whole = std::trunc(mm);
  if (!(whole >= kBlockMMLow && whole <= kBlockMMHigh)) return static_cast<float>(inch);
  return static_cast<float>(std::clamp(inch, kBlockInchLow, kBlockInchHigh));
}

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
