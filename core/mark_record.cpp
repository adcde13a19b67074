// Reading the registration-mark record back from the document: the first
// marks layer's title, or the older text object on that layer, into the
// settings record's mark fields. The record is text anyone can type into a
// layer title, so every field is scanned with a bounded width, nothing is
// read past the title's end, and numbers no writer could have written read as
// 0. A document has a few layers and the old form a handful of text objects.
#include "core/mark_record.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/layer_title.h"
#include "core/settings.h"
#include "core/string_table.h"
#include "core/strings.h"
#include "host/build_config.h"
#include "host/suites.h"
#include "platform/win/winstub.h"
#include "resources/string_ids.h"

namespace {

// The writer's reals have at most 11 characters ("9999999.99"), so no value
// it writes reaches this; anything larger came from elsewhere and reads as 0.
constexpr double kLargestRecordValue = 1e7;
constexpr size_t kFieldCapacity = 32;  // a real field's text: 11 characters written, 31 scanned

// The record's fields as text and integers, as the scan leaves them: a field
// the text does not hold stays 0 or empty.
struct RecordFields {
  long version;
  long shape;                     // field 1
  char length[kFieldCapacity];    // field 2
  char thickness[kFieldCapacity]; // field 3
  long originAligned;             // field 4
  long fiveMMSteps;               // field 5
  char distanceX[kFieldCapacity]; // field 6
  char distanceY[kFieldCapacity]; // field 7
  long reserved[3];               // fields 8 to 10
  long intermediate;              // field 11
  long feedDirection;             // field 12
  char step[kFieldCapacity];      // field 13
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

long saneInteger(long value) {
  return value > -kLargestRecordValue && value < kLargestRecordValue ? value : 0;
}

// The conversions of the C library's formatted scan ("%c", "%d", "%Ns") with
// its rules: a blank in the format matches any run of blanks (so an empty
// field shifts the later ones), and the first conversion that fails ends the
// scan. Unlike the library it never overflows: integers saturate.
class FieldScanner {
 public:
  explicit FieldScanner(const char* text) : at_(text) {}

  void character() {
    if (!ok_ || *at_ == 0) {
      ok_ = false;
      return;
    }
    ++at_;
  }

  void integer(long* value) {
    if (!ok_) return;
    skipBlanks();
    const char* start = at_;
    if (*at_ == '+' || *at_ == '-') ++at_;
    if (*at_ < '0' || *at_ > '9') {
      ok_ = false;
      return;
    }
    while (*at_ >= '0' && *at_ <= '9') ++at_;
    *value = saneInteger(std::strtol(start, nullptr, 10));
  }

  void word(char (&out)[kFieldCapacity]) {
    if (!ok_) return;
    skipBlanks();
    size_t length = 0;
    while (at_[length] != 0 && !isBlank(at_[length]) && length < kFieldCapacity - 1) ++length;
    if (length == 0) {
      ok_ = false;
      return;
    }
    std::memcpy(out, at_, length);
    out[length] = 0;
    at_ += length;
  }

 private:
  void skipBlanks() {
    while (isBlank(*at_)) ++at_;
  }

  const char* at_;
  bool ok_ = true;
};

// "%d\t%d\t%s\t%s\t%d\t%d\t%s\t%s\t%d\t%d\t%d\t%d\t%d\t%s": the version and
// the thirteen fields of the title form.
void scanTitleRecord(const char* text, RecordFields* f) {
  FieldScanner scan(text);
  scan.integer(&f->version);
  scan.integer(&f->shape);
  scan.word(f->length);
  scan.word(f->thickness);
  scan.integer(&f->originAligned);
  scan.integer(&f->fiveMMSteps);
  scan.word(f->distanceX);
  scan.word(f->distanceY);
  for (long& reserved : f->reserved) scan.integer(&reserved);
  scan.integer(&f->intermediate);
  scan.integer(&f->feedDirection);
  scan.word(f->step);
}

// "%c%d\t%d\t%s\t%s\t%d\t%d\t%s\t%s\n": the tag, the version and fields 1 to
// 7 of the older text form. That form knew no intermediate marks; it stands
// for marks fed horizontally with the default step.
void scanTextRecord(const char* text, RecordFields* f) {
  FieldScanner scan(text);
  scan.character();
  scan.integer(&f->version);
  scan.integer(&f->shape);
  scan.word(f->length);
  scan.word(f->thickness);
  scan.integer(&f->originAligned);
  scan.integer(&f->fiveMMSteps);
  scan.word(f->distanceX);
  scan.word(f->distanceY);
  f->intermediate = 0;
  f->feedDirection = 1;
  std::strcpy(f->step, "500.00");
}

double decimalValue(const char* text) {
  double value = std::strtod(text, nullptr);
  return std::isfinite(value) && std::fabs(value) < kLargestRecordValue ? value : 0.0;
}

// The whole number of the text's leading digits, as the C library's atoi reads it.
long wholeValue(const char* text) {
  return saneInteger(std::strtol(text, nullptr, 10));
}

int32_t asInt32(long value) { return static_cast<int32_t>(value); }

void fetchLabel(int32_t id, char (&label)[256]) {
  if (fetchString(id, label, sizeof label) != kNoErr) label[0] = 0;
}

// A document without a record must not show or send an earlier document's marks.
// Everything a record gives, so another document's marks never show or pass
// a check.
void clearMarkValues(CutSettings* s) {
  s->markRecordFound = 0;
  s->measuredDistanceX = 0;
  s->measuredDistanceY = 0;
  s->autoCorrectX = 0;
  s->autoCorrectY = 0;
  s->intermediateMarks = 0;
  s->markShape = 0;
  s->markLength = 0;
  s->markThickness = 0;
  s->feedDirection = 0;
  s->intermediateStep = 0;
  s->markTextMM[0] = 0;
  s->markTextInch[0] = 0;
}

void fillRecord(CutSettings* s, const RecordFields& f) {
  // The CS2 build has always taken the length's whole millimetres.
  s->markLength = isCS2() ? static_cast<float>(wholeValue(f.length)) : static_cast<float>(decimalValue(f.length));
  s->markThickness = static_cast<float>(decimalValue(f.thickness));
  s->markShape = asInt32(f.shape) + 1;
  const float distanceX = static_cast<float>(decimalValue(f.distanceX));
  const float distanceY = static_cast<float>(decimalValue(f.distanceY));
  s->autoCorrectX = distanceX;
  s->autoCorrectY = distanceY;
  // A correction size the user set stays; only an unset one follows the marks.
  if (s->Kelvo_hoseix == 0.0f) s->Kelvo_hoseix = distanceX;
  if (s->Kelvo_hoseiy == 0.0f) s->Kelvo_hoseiy = distanceY;
  s->hoseixInch = static_cast<float>(s->Kelvo_hoseix / 25.4);
  s->hoseiyInch = static_cast<float>(s->Kelvo_hoseiy / 25.4);
  s->measuredDistanceX = distanceX;
  s->measuredDistanceY = distanceY;

  char shapeLabel[256], lengthLabel[256], thicknessLabel[256];
  fetchLabel(kStrMarkShapeLabel, shapeLabel);
  fetchLabel(kStrMarkLengthLabel, lengthLabel);
  fetchLabel(kStrMarkThicknessLabel, thicknessLabel);
  // Formatted whole first, then cut to the field on a character boundary.
  char text[2048];
  std::snprintf(text, sizeof text, "%s%d\r\n%s%0.2f inch\r\n%s%0.2f inch", shapeLabel, s->markShape, lengthLabel,
                s->markLength / 25.4, thicknessLabel, s->markThickness / 25.4);
  copyBounded(s->markTextInch, sizeof s->markTextInch, text);
  std::snprintf(text, sizeof text, "%s%d\r\n%s%d mm\r\n%s%0.1f mm", shapeLabel, s->markShape, lengthLabel,
                asInt32(wholeValue(f.length)), thicknessLabel, decimalValue(f.thickness));
  copyBounded(s->markTextMM, sizeof s->markTextMM, text);

  s->intermediateMarks = asInt32(f.intermediate);
  s->feedDirection = asInt32(f.feedDirection);
  s->intermediateStep = static_cast<float>(decimalValue(f.step));
  s->markRecordFound = 1;
}

// The first marks layer in layer order, with the title it was found by.
// Answers 0 when the host cannot list the layers or tell a title: then no
// one can say whether the document has marks.
int findMarksLayer(AILayerHandle* found, char* title, size_t capacity) {
  *found = nullptr;
  AILayerHandle layer = nullptr;
  if (sAILayer->GetFirstLayer(&layer) != kNoErr) return 0;
  while (layer != nullptr) {
    if (!readLayerTitle(layer, title, capacity)) return 0;
    if (isMarksLayerTitle(title)) {
      *found = layer;
      return 1;
    }
    AILayerHandle next = nullptr;
    if (sAILayer->GetNextLayer(layer, &next) != kNoErr) return 0;
    layer = next;
  }
  return 1;
}

// The text of a text object, at most capacity - 1 bytes.
int readArtText(AIArtHandle art, char* text, size_t capacity) {
  text[0] = 0;
  if (isCS2()) {
    if (sAITextFrame == nullptr || sATETextRange == nullptr || sAIUnicodeString == nullptr) return 0;
    ATETextRangeRef range = nullptr;
    if (sAITextFrame->GetTextRange(art, &range) != kNoErr) return 0;
    HostUnichar wide[kMarkRecordTextCapacity];
    HostErr read = sATETextRange->GetContents(range, wide, static_cast<int32_t>(kMarkRecordTextCapacity), nullptr);
    sATETextRange->Release(range);
    if (read != kNoErr ||
        sAIUnicodeString->ToPlatformText(wide, text, static_cast<int32_t>(capacity), nullptr) != kNoErr) {
      text[0] = 0;
      return 0;
    }
    return 1;
  }
  if (sAITextRun == nullptr) return 0;
  int32_t runs = 0;
  if (sAITextRun->CountTextRuns(art, &runs) != kNoErr) return 0;
  if (runs == 0) return 1;
  if (sAITextRun->GetTextRunChars(art, 0, text, static_cast<int32_t>(capacity), nullptr) != kNoErr) {
    text[0] = 0;
    return 0;
  }
  return 1;
}

// Whether the text's part before its first tab reads as the number 1.
bool isRecordTag(const char* text) {
  char head[kMarkRecordTextCapacity];
  size_t length = std::strcspn(text, "\t");
  if (length >= sizeof head) length = sizeof head - 1;
  std::memcpy(head, text, length);
  head[length] = 0;
  return std::strtol(head, nullptr, 10) == 1;
}

}  // namespace

AIArtHandle findMarkRecordTextArt(AILayerHandle layer) {
  if (sAIArtSet == nullptr || layer == nullptr) return nullptr;
  AIArtSet texts = nullptr;
  AIArtSet layerArt = nullptr;
  AIArtHandle found = nullptr;
  if (sAIArtSet->NewArtSet(&texts) == kNoErr && sAIArtSet->NewArtSet(&layerArt) == kNoErr &&
      sAIArtSet->MatchingArtSet(kAITextArt, kAIMatchAll, texts) == kNoErr &&
      sAIArtSet->LayerArtSet(layer, layerArt) == kNoErr &&
      sAIArtSet->IntersectArtSet(texts, layerArt, texts) == kNoErr) {
    int32_t count = 0;
    if (sAIArtSet->CountArtSet(texts, &count) != kNoErr) count = 0;
    char text[kMarkRecordTextCapacity];
    for (int32_t i = 0; i < count && found == nullptr; ++i) {
      AIArtHandle art = nullptr;
      if (sAIArtSet->IndexArtSet(texts, i, &art) != kNoErr) break;
      if (readArtText(art, text, sizeof text) && isRecordTag(text)) found = art;
    }
  }
  if (texts != nullptr) sAIArtSet->DisposeArtSet(&texts);
  if (layerArt != nullptr) sAIArtSet->DisposeArtSet(&layerArt);
  return found;
}

int readMarkRecordText(char* text) {
  text[0] = 0;
  if (sAILayer == nullptr) return 0;
  AILayerHandle layer = nullptr;
  if (sAILayer->GetCurrentLayer(&layer) != kNoErr || layer == nullptr) return 0;
  AIArtHandle art = findMarkRecordTextArt(layer);
  if (art == nullptr) return 0;
  return readArtText(art, text, kMarkRecordTextCapacity);
}

int readMarkRecord(CutSettings* s, HostErr* error) {
  HostErr ignored = kNoErr;
  HostErr& failure = error != nullptr ? *error : ignored;
  failure = kNoErr;
  clearMarkValues(s);
  if (sAILayer == nullptr) {
    failure = kCantHappenErr;
    return 0;
  }
  AILayerHandle previous = nullptr;
  if ((failure = sAILayer->GetCurrentLayer(&previous)) != kNoErr) return 0;

  char title[kLayerTitleCapacity];
  AILayerHandle marks = nullptr;
  if (!findMarksLayer(&marks, title, sizeof title)) {
    OutputDebugStringA("<<Error>> readMarkRecord: Can not read the layers\n");
    failure = kCantHappenErr;
    return 0;
  }

  if (marks == nullptr) {
    if (s->Kelvo_mode == 4) s->Kelvo_mode = 2;
  } else {
    if ((failure = sAILayer->SetCurrentLayer(marks)) != kNoErr) return 0;
    RecordFields fields{};
    char text[kMarkRecordTextCapacity];
    if (readMarkRecordText(text)) {
      scanTextRecord(text, &fields);
    } else {
      // The record starts one character after the name (the blank); a title
      // that ends with the name, or one character after it, holds no field.
      const char* rest = std::strstr(title, kMarksLayerName) + std::strlen(kMarksLayerName);
      if (*rest != 0) ++rest;
      scanTitleRecord(rest, &fields);
    }
    fillRecord(s, fields);
    if (s->Kelvo_mode == 4 && s->intermediateMarks == 0) s->Kelvo_mode = 2;
    if (s->Kelvo_mode == 4) s->Kelvo_media = s->feedDirection == 0 ? 1 : 0;
  }

  if (previous != nullptr && sAILayer->SetCurrentLayer(previous) != kNoErr) {
    OutputDebugStringA("<<Error>> readMarkRecord: Can not restore the current layer\n");
  }
  return 1;
}
