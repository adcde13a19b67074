// Mark creation. The order keeps the document whole: every check and question
// comes first; then the new layer, its title and every mark are made, the
// origin moved, the current layer put back and the reference deleted, and
// only when all that stands does the old marks layer go. A host call that
// fails up to there takes everything back and tells the user; the dialog
// stays open. Lengths are single precision and compared with the
// bounds in double, so 0.18 inch (just above 0.18 as a float) is accepted
// and 393.70 inches (just above 393.7) is not.
#include "marks/mark_creation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/layer_title.h"
#include "core/mark_record.h"
#include "core/message_box.h"
#include "core/string_table.h"
#include "core/strings.h"
#include "host/build_config.h"
#include "host/globals.h"
#include "host/suites.h"
#include "marks/mark_numbers.h"
#include "marks/mark_settings.h"
#include "marks/mark_shapes.h"
#include "marks/marks_state.h"
#include "platform/win/winstub.h"
#include "resources/marks_dialog_ids.h"
#include "resources/string_ids.h"

namespace {

// What the dialog holds when Create is pressed, with the texts the mark
// settings are saved as.
struct MarkValues {
  float lengthMM;
  float thicknessMM;
  float stepMM;              // rounded to hundredths
  int32_t shape;             // 1 pattern 1, 2 pattern 2
  int32_t align;             // 0/1
  int32_t increments;        // 0/1
  int32_t intermediate;      // 0/1
  int32_t feed;              // 0 vertical, 1 horizontal
  char lengthText[2][16];    // mm, inch
  char thicknessText[2][16];
  char stepText[2][16];
};

ADMItemRef itemOf(ADMDialogRef dialog, int32_t id) { return sADMDialog->GetItem(dialog, id); }

// A check box or radio as the dialog shows it. The host answers an item it
// cannot find or read as off, which would create, and save, other marks than
// the dialog showed: the item must be found and read the same twice.
bool readOn(ADMDialogRef dialog, int32_t id, bool* on) {
  ADMItemRef item = itemOf(dialog, id);
  if (item == nullptr) return false;
  *on = sADMItem->GetBooleanValue(item) != 0;
  return (sADMItem->GetBooleanValue(item) != 0) == *on;
}

// Of two radios of one group exactly one is on; *first whether it is the first.
bool readRadios(ADMDialogRef dialog, int32_t firstId, int32_t secondId, bool* first) {
  bool second = false;
  return readOn(dialog, firstId, first) && readOn(dialog, secondId, &second) && *first != second;
}

// The edit's first capacity - 1 characters as a decimal number.
float readEdit(ADMDialogRef dialog, int32_t id, int32_t capacity) {
  char text[20] = {};
  sADMItem->GetText(itemOf(dialog, id), text, capacity);
  return static_cast<float>(std::atof(text));
}

// Boxes over the Create button, with no caption: a refusal or a report has
// only OK, a question OK and Cancel.
void tell(HWND owner, int32_t textId) {
  char text[256];
  fetchString(textId, text, sizeof text);
  MessageBoxA(owner, text, "", MB_OK);
}
bool agrees(HWND owner, int32_t textId) {
  char text[256];
  fetchString(textId, text, sizeof text);
  return MessageBoxA(owner, text, "", MB_OKCANCEL) == IDOK;
}

// A dialog item the host could not read: nothing is created.
bool unreadable(HWND owner) {
  OutputDebugStringA("<<Error>> CreateMarksButtonUp: the dialog manager could not read the dialog\n");
  tell(owner, kStrMarksNotCreated);
  return false;
}

void printInt(char* text, int32_t value) { std::snprintf(text, 16, "%d", value); }
void printFixed(char* text, double value, int decimals) { formatFixed(text, 16, value, decimals); }

// Reads and checks the values, asking about the origin on the way. False
// when a value was refused, could not be read (the user is told) or the user
// cancelled: nothing has changed then.
bool readValues(ADMDialogRef dialog, HWND owner, bool inch, MarkValues* v) {
  const float length = readEdit(dialog, kIdcLengthEdit, 20);
  const double l = length;
  if (inch ? !(l > 0.18 && l < 0.791) : !(l >= 5 && l <= 20)) {
    tell(owner, inch ? kStrLengthRangeInch : kStrLengthRangeMM);
    return false;
  }
  v->lengthMM = inch ? static_cast<float>(l * kMmPerInch) : length;
  printInt(v->lengthText[0], truncToInt32(inch ? static_cast<double>(v->lengthMM) + 0.5 : l));
  printFixed(v->lengthText[1], inch ? l : l / kMmPerInch, 2);

  const float thickness = readEdit(dialog, kIdcThicknessEdit, isCS2() ? 10 : 20);
  const double t = thickness;
  if (inch ? !(t > 0 && t <= 0.04) : !(t >= 0.3 && t <= 1)) {
    tell(owner, inch ? kStrThicknessRangeInch : kStrThicknessRangeMM);
    return false;
  }
  v->thicknessMM = inch ? static_cast<float>(t * kMmPerInch) : thickness;
  if (inch) {
    printFixed(v->thicknessText[0], v->thicknessMM, 1);
    printFixed(v->thicknessText[1], t, 2);
  } else {
    printFixed(v->thicknessText[0], t, 2);
    printFixed(v->thicknessText[1], t / kMmPerInch, 2);
  }

  bool pattern1 = false, align = false;
  if (!readRadios(dialog, kIdcPattern1, kIdcPattern2, &pattern1) || !readOn(dialog, kIdcAlignOrigin, &align)) {
    return unreadable(owner);
  }
  v->shape = pattern1 ? 1 : 2;
  v->align = align ? 1 : 0;
  if (v->align && !agrees(owner, kStrOriginQuestion)) return false;
  bool increments = false, intermediate = false, vertical = false;
  if (!readOn(dialog, kIdcIncrements, &increments) || !readOn(dialog, kIdcIntermediate, &intermediate) ||
      !readRadios(dialog, kIdcFeedVertical, kIdcFeedHorizontal, &vertical)) {
    return unreadable(owner);
  }
  v->increments = increments ? 1 : 0;
  v->intermediate = intermediate ? 1 : 0;
  v->feed = vertical ? 0 : 1;

  // Checked also when no intermediate marks are asked for: it is saved.
  const float step = readEdit(dialog, kIdcStepEdit, 20);
  const double s = step;
  if (inch ? !(s >= 3.94 && s <= 393.7) : !(s >= 100 && s <= 10000)) {
    tell(owner, inch ? kStrStepRangeInch : kStrStepRangeMM);
    return false;
  }
  v->stepMM = roundHundredths(inch ? s * kMmPerInch : s);
  printInt(v->stepText[0], truncToInt32(v->stepMM));
  printFixed(v->stepText[1], v->stepMM / kMmPerInch, 2);
  return true;
}

// The distances the record carries: in inch mode the inches times 25.4.
AIRealPoint recordDistance(const MarksDialogState& state) {
  if (state.unit == 0) return state.distanceMM;
  return {static_cast<float>(state.distanceInch.x * kMmPerInch),
          static_cast<float>(state.distanceInch.y * kMmPerInch)};
}

// The last layer in layer order whose title holds the marks name (null when
// there is none). False when the host cannot list the layers or their titles:
// marks that are there must not be missed.
bool findLastMarksLayer(AILayerHandle* found) {
  *found = nullptr;
  AILayerHandle layer = nullptr;
  if (sAILayer->GetFirstLayer(&layer) != kNoErr) return false;
  while (layer != nullptr) {
    char title[kLayerTitleCapacity];
    if (!readLayerTitle(layer, title, sizeof title)) return false;
    if (isMarksLayerTitle(title)) *found = layer;
    if (sAILayer->GetNextLayer(layer, &layer) != kNoErr) return false;
  }
  return true;
}

AIPathStyle markStyle(float thicknessMM) {
  AIPathStyle style{};
  if (sAIPathStyle->GetPathStyle(gMarksDialog.referenceArt, &style) != kNoErr) style = AIPathStyle{};
  style.filled = false;
  style.fill = AIPaint{};
  style.fill.kind = kAINoPaint;
  style.fillOverprint = false;
  style.stroked = true;
  style.strokeOverprint = false;
  style.strokeWidth = static_cast<float>(thicknessMM / kMmPerPoint);
  style.dashCount = 0;
  style.dashOffset = 0;
  style.cap = kAIButtCap;
  style.join = kAIMiterJoin;
  style.miterLimit = 0;
  style.clip = false;
  style.clipLock = false;
  style.evenOdd = false;
  style.resolution = 0;
  style.stroke = AIPaint{};
  int16_t model = kAIDocumentCMYKModel;
  if (isCS2() && sAIDocument->GetDocumentColorModel != nullptr &&
      sAIDocument->GetDocumentColorModel(&model) == kNoErr && model == kAIDocumentRGBModel) {
    style.stroke.kind = kAIThreeColorPaint;  // red, green and blue 0
  } else {
    style.stroke.kind = kAIFourColorPaint;
    style.stroke.black = 1.0f;
  }
  return style;
}

// A straight open path on top of the current layer's art.
bool makePath(const MarkPath& mark, const AIPathStyle& style) {
  AIArtHandle art = nullptr;
  if (sAIArt->NewArt(kAIPathArt, kAIPlaceAboveAll, nullptr, &art) != kNoErr) return false;
  AIPathSegment segments[3] = {};
  for (int32_t i = 0; i < mark.count; ++i) {
    segments[i].p = segments[i].in = segments[i].out = mark.points[i];
    segments[i].corner = true;
  }
  return sAIPath->SetPathSegmentCount(art, mark.count) == kNoErr &&
         sAIPath->SetPathSegments(art, 0, mark.count, segments) == kNoErr &&
         sAIPath->SetPathClosed(art, false) == kNoErr && sAIPathStyle->SetPathStyle(art, &style) == kNoErr;
}

// The new marks layer on top, titled with the record, holding every mark and
// locked. False at the first host call that fails; *layer is then whatever
// was made so far (null when nothing).
bool buildMarksLayer(const MarkValues& v, const char* record, AILayerHandle* layer) {
  *layer = nullptr;
  AILayerHandle first = nullptr;
  if (sAILayer->GetFirstLayer(&first) != kNoErr) return false;
  if (sAILayer->InsertLayer(first, kAIPlaceAbove, layer) != kNoErr || *layer == nullptr) return false;
  if (sAILayer->SetCurrentLayer(*layer) != kNoErr) return false;
  char title[kMarkRecordMaxLength + 1];
  copyBounded(title, sizeof title, record);
  const unsigned char* pascal = cToPascalInPlace(title);
  if (pascal == nullptr || sAILayer->SetLayerTitle == nullptr || sAILayer->SetLayerTitle(*layer, pascal) != kNoErr) {
    return false;
  }

  const AIPathStyle style = markStyle(v.thicknessMM);
  const float arm = static_cast<float>(v.lengthMM / kMmPerPoint);
  MarkPath corners[4];
  cornerMarkPaths(gMarksDialog.placedCorners, arm, v.shape, corners);
  for (const MarkPath& mark : corners) {
    if (!makePath(mark, style)) return false;
  }
  if (v.intermediate) {
    const AIRealPoint distance = recordDistance(gMarksDialog);
    const float along = v.feed == 0 ? distance.y : distance.x;
    for (const MarkPath& mark :
         intermediateMarkPaths(gMarksDialog.placedCorners, v.lengthMM, v.stepMM, along, v.feed, v.shape)) {
      if (!makePath(mark, style)) return false;
    }
  }
  return sAILayer->SetLayerEditable(*layer, false) == kNoErr;
}

}  // namespace

void CreateMarksButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  if (!isUserChange(notifier)) return;
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  HWND owner = sADMItem->GetWindowRef(item);
  const MarksDialogState& state = gMarksDialog;
  MarkValues v{};
  if (!readValues(dialog, owner, state.unit != 0, &v)) return;

  // Rounded here, so that a tie in the record goes the way it goes in the
  // settings texts.
  const AIRealPoint distance = recordDistance(state);
  const MarkRecordValues values = {v.shape - 1,           hundredths(v.lengthMM), hundredths(v.thicknessMM),
                                   v.align,               v.increments,           hundredths(distance.x),
                                   hundredths(distance.y), v.intermediate,        v.feed,
                                   v.stepMM};
  char record[kMarkRecordMaxLength + 1];
  if (!formatMarkRecord(record, sizeof record, values)) {
    tell(owner, kStrMarksTooFar);
    return;
  }

  AILayerHandle oldMarks = nullptr;
  if (!findLastMarksLayer(&oldMarks)) {
    tell(owner, kStrMarksNotCreated);
    return;
  }
  if (oldMarks != nullptr && !agrees(owner, kStrReplaceMarksQuestion)) return;
  const bool referenceOnOldMarks = oldMarks != nullptr && oldMarks == state.referenceLayer;

  // Every step up to the last can be taken back: the new layer goes again
  // and the origin and the current layer are put back, so a host that fails
  // on the way leaves the document as it was. Only the old marks layer's
  // deletion cannot be taken back, so it comes last.
  AILayerHandle current = nullptr;
  AIRealPoint origin{};
  if (sAILayer->GetCurrentLayer(&current) != kNoErr || current == nullptr ||
      (v.align && sAIDocument->GetRulerOrigin(&origin) != kNoErr)) {
    OutputDebugStringA("<<Error>> CreateMarksButtonUp: Can not read the current layer or the ruler origin\n");
    tell(owner, kStrMarksNotCreated);
    return;
  }
  char referenceTitle[256];
  copyPascalToCString(referenceTitle, state.referenceLayerTitle);
  AILayerHandle marks = nullptr;
  bool originMoved = false;
  bool made = buildMarksLayer(v, record, &marks);
  // The rulers count from the corner of the lower-left mark. The corner is
  // given from the current origin and the origin in page terms, so the new
  // origin is their sum.
  if (made && v.align) {
    const AIRealPoint& corner = state.placedCorners[kLowerLeft];
    const AIRealPoint moved{origin.x + corner.x, origin.y + corner.y};
    made = originMoved = sAIDocument->SetRulerOrigin(&moved) == kNoErr;
  }
  if (made && !isMarksLayerTitle(referenceTitle)) made = sAILayer->SetCurrentLayer(state.referenceLayer) == kNoErr;
  // A reference that lay on the old marks layer goes with that layer.
  if (made && !referenceOnOldMarks) made = sAIArt->DisposeArt(state.referenceArt) == kNoErr;
  if (!made) {
    if (originMoved) sAIDocument->SetRulerOrigin(&origin);
    if (marks != nullptr) sAILayer->DeleteLayer(marks);
    sAILayer->SetCurrentLayer(current);
    OutputDebugStringA("<<Error>> CreateMarksButtonUp: the host refused a step; nothing was created\n");
    tell(owner, kStrMarksNotCreated);
    return;
  }
  // The new marks stand on top; old ones the host would not delete stay
  // below them, and the command's answer tells the user through the error
  // report.
  if (oldMarks != nullptr) {
    const HostErr error = sAILayer->DeleteLayer(oldMarks);
    if (error != kNoErr) {
      OutputDebugStringA("<<Error>> CreateMarksButtonUp: Can not delete the old marks layer\n");
      gMarksDialog.hostFailure = error;
    }
  }

  writeMarkSettings(v.shape, v.lengthText[0], v.lengthText[1], v.thicknessText[0], v.thicknessText[1], v.align,
                    v.increments, v.intermediate, v.feed, v.stepText[0], v.stepText[1]);
  sADMDialog->EndModal(dialog, 1, false);
}
