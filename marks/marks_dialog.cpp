// The registration-mark dialog's init procedure and item procedures. Every
// opening reads the mark settings and the unit anew, so a unit changed in the
// cutting plug-in of hosts 8 to 10 shows at the next opening. The check
// boxes and radios change state by themselves; their procedures only redraw
// the intermediate picture or recompute the distances.
#include "marks/marks_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/message_box.h"
#include "core/string_table.h"
#include "host/build_config.h"
#include "host/globals.h"
#include "host/suites.h"
#include "marks/mark_creation.h"
#include "marks/mark_numbers.h"
#include "marks/mark_settings.h"
#include "marks/marks_state.h"
#include "marks/placement.h"
#include "marks/reference.h"
#include "platform/win/winstub.h"
#include "resources/marks_dialog_ids.h"
#include "resources/string_ids.h"

MarksDialogState gMarksDialog;

namespace {

constexpr int32_t kTextCapacity = 256;
constexpr int32_t kIntermediateControls[] = {kIdcFeedGroup, kIdcFeedVertical, kIdcFeedHorizontal, kIdcStepLabel,
                                             kIdcStepName,  kIdcStepEdit,     kIdcStepUnit,       kIdcStepSuffix};

bool gHoldsSuites = false;

ADMItemRef itemOf(ADMDialogRef dialog, int32_t id) { return sADMDialog->GetItem(dialog, id); }

bool isOn(ADMDialogRef dialog, int32_t id) { return sADMItem->GetBooleanValue(itemOf(dialog, id)) != 0; }

void setText(ADMDialogRef dialog, int32_t id, const char* text) { sADMItem->SetText(itemOf(dialog, id), text); }

// Whether the check box or radio now shows `on`: a value the host did not
// set would have the dialog show, and create, otherwise than the settings say.
bool setOn(ADMDialogRef dialog, int32_t id, bool on) {
  ADMItemRef item = itemOf(dialog, id);
  if (item == nullptr) return false;
  sADMItem->SetBooleanValue(item, on);
  return (sADMItem->GetBooleanValue(item) != 0) == on;
}

bool userChanged(ADMNotifierRef notifier) { return isUserChange(notifier); }

// A procedure that redraws another item hands the keyboard back to its own.
void redrawIntermediatePicture(ADMItemRef self) {
  redrawItem(kIdcIntermediatePicture);
  SetFocus(sADMItem->GetWindowRef(self));
}

void drawPicture(ADMDrawerRef drawer, int32_t pictureId) {
  ADMRect bounds;
  sADMDrawer->Clear(drawer);
  sADMDrawer->GetBoundsRect(drawer, &bounds);
  sADMDrawer->DrawResPictureCentered(drawer, pictureId, &bounds);
}

void showDistances(ADMDialogRef dialog, int increments) {
  char xLabel[kTextCapacity], yLabel[kTextCapacity], display[kTextCapacity * 3];
  fetchString(kStrDistanceXLabel, xLabel, kTextCapacity);
  fetchString(isCS2() ? kStrDistanceYLabel : kStrDistanceYLabelOld, yLabel, kTextCapacity);
  placeMarks(&gMarksDialog, increments, xLabel, yLabel, display, sizeof display);
  setText(dialog, kIdcDistanceDisplay, display);
}

// The reference rectangle, its layer and that layer's title, taken again
// from the selection the command has just accepted. Answers the host's code
// when it cannot tell them: marks placed without them would stand around
// nothing, and the rectangle and the current layer would be guessed at.
HostErr takeReference() {
  AIRealPoint anchors[4] = {};
  HostErr error = kNoErr;
  const ReferenceCheck check = findReferenceRectangle(&gMarksDialog.referenceArt, anchors, &error);
  normaliseCorners(&gMarksDialog, anchors);
  gMarksDialog.referenceLayer = nullptr;
  gMarksDialog.referenceLayerTitle[0] = 0;
  if (check != ReferenceCheck::Found) return error != kNoErr ? error : kCantHappenErr;
  error = sAIArt->GetArtLayer(gMarksDialog.referenceArt, &gMarksDialog.referenceLayer);
  if (error == kNoErr && gMarksDialog.referenceLayer == nullptr) error = kCantHappenErr;
  if (error == kNoErr) {
    error = sAILayer->GetLayerTitle != nullptr
                ? sAILayer->GetLayerTitle(gMarksDialog.referenceLayer, gMarksDialog.referenceLayerTitle)
                : kCantHappenErr;
  }
  if (error != kNoErr) gMarksDialog.referenceLayerTitle[0] = 0;
  return error;
}

void enableIntermediateControls(ADMDialogRef dialog, bool enable) {
  for (int32_t id : kIntermediateControls) sADMItem->Enable(itemOf(dialog, id), enable);
}

// Whether the item now has that procedure.
bool setNotify(ADMDialogRef dialog, int32_t id, ADMItemNotifyProc proc) {
  ADMItemRef item = itemOf(dialog, id);
  if (item == nullptr) return false;
  sADMItem->SetNotifyProc(item, proc);
  return sADMItem->GetNotifyProc(item) == proc;
}

void setDraw(ADMDialogRef dialog, int32_t id, ADMItemDrawProc proc) { sADMItem->SetDrawProc(itemOf(dialog, id), proc); }

}  // namespace

bool takeDialogSuiteAcquisition() {
  const bool held = gHoldsSuites;
  gHoldsSuites = false;
  return held;
}

HostErr CreateMarksDialogInit(ADMDialogRef dialog) {
  std::memset(&gMarksDialog, 0, sizeof gMarksDialog);
  MarkSettings settings;
  setMarkSettingsDefaults(&settings);
  // A file of another product or version gives what a missing file gives.
  if (!readMarkSettings(&settings)) setMarkSettingsDefaults(&settings);
  gMarksDialog.unit = settings.unit;
  const bool inch = settings.unit != 0;

  char text[kTextCapacity];
  fetchString(inch ? kStrIncrementsInch : kStrIncrementsMM, text, kTextCapacity);
  setText(dialog, kIdcIncrements, text);
  fetchString(inch ? kStrUnitInch : kStrUnitMM, text, kTextCapacity);
  for (int32_t id : {kIdcLengthUnit, kIdcThicknessUnit, kIdcStepUnit}) setText(dialog, id, text);

  if (const HostErr error = takeReference()) {
    OutputDebugStringA("<<Error>> CreateMarksDialogInit: Can not take the reference rectangle again\n");
    gMarksDialog.hostFailure = error;
    return error;
  }

  // A choice or button the host would not set up would show, or create,
  // otherwise than the settings say: the dialog is then not shown at all.
  bool whole = setOn(dialog, kIdcPattern1, settings.pattern == 1);
  whole = setOn(dialog, kIdcPattern2, settings.pattern != 1) && whole;
  whole = setOn(dialog, kIdcAlignOrigin, settings.alignOrigin == 1) && whole;
  whole = setOn(dialog, kIdcIncrements, settings.increments == 1) && whole;
  showDistances(dialog, settings.increments == 1);

  // Millimetre lengths are shown whole, as they are saved.
  if (inch) {
    formatFixed(text, sizeof text, static_cast<float>(std::atof(settings.lengthText)), 2);
  } else {
    std::snprintf(text, sizeof text, "%d", std::atoi(settings.lengthText));
  }
  setText(dialog, kIdcLengthEdit, text);
  formatFixed(text, sizeof text, static_cast<float>(std::atof(settings.thicknessText)), inch ? 2 : 1);
  setText(dialog, kIdcThicknessEdit, text);
  setText(dialog, kIdcStepEdit, settings.stepText);

  AIAppContextHandle context = nullptr;
  const bool pushed = sAIContext->PushAppContext(gGlobals->pluginRef, &context) == kNoErr;
  sSPAccess->AcquirePlugin(gGlobals->pluginRef, &gGlobals->accessRef);
  // The nesting counter rises whether or not anything was acquired.
  acquireSuites(sBasic);
  gHoldsSuites = true;
  gGlobals->mainDialog = dialog;

  setDraw(dialog, kIdcPattern1Picture, ShapePattern1DrawProc);
  setDraw(dialog, kIdcPattern2Picture, ShapePattern2DrawProc);
  whole = setNotify(dialog, kIdcPattern1, ShapePattern1Notify) && whole;
  whole = setNotify(dialog, kIdcPattern2, ShapePattern2Notify) && whole;
  whole = setOn(dialog, kIdcIntermediate, settings.intermediate == 1) && whole;
  whole = setOn(dialog, kIdcFeedHorizontal, settings.feedDirection == 1) && whole;
  whole = setOn(dialog, kIdcFeedVertical, settings.feedDirection != 1) && whole;
  setDraw(dialog, kIdcIntermediatePicture, IntermediatePictureDrawProc);
  whole = setNotify(dialog, kIdcIntermediate, IntermediateMarksNotify) && whole;
  whole = setNotify(dialog, kIdcFeedVertical, FeedVerticalNotify) && whole;
  whole = setNotify(dialog, kIdcFeedHorizontal, FeedHorizontalNotify) && whole;
  enableIntermediateControls(dialog, settings.intermediate == 1);
  whole = setNotify(dialog, kIdcMarksCancel, CreateMarksCancelButtonUp) && whole;
  whole = setNotify(dialog, kIdcIncrements, IncrementsNotify) && whole;
  whole = setNotify(dialog, kIdcMarksCreate, CreateMarksButtonUp) && whole;

  ADMItemRef dummy = itemOf(dialog, kIdcMarksDummy);
  SetFocus(sADMItem->GetWindowRef(dummy));
  sADMItem->Show(dummy, false);
  sADMItem->SetNotifyProc(dummy, CreateMarksDummyButtonUp);

  if (pushed) sAIContext->PopAppContext(context);
  if (!whole) {
    OutputDebugStringA("<<Error>> CreateMarksDialogInit: the dialog manager could not set up the dialog\n");
    return kCantHappenErr;
  }
  return kNoErr;
}

void ShapePattern1DrawProc(ADMItemRef, ADMDrawerRef drawer) { drawPicture(drawer, kPicPattern1); }
void ShapePattern2DrawProc(ADMItemRef, ADMDrawerRef drawer) { drawPicture(drawer, kPicPattern2); }

// Chosen from the controls as they stand when the picture is painted.
void IntermediatePictureDrawProc(ADMItemRef item, ADMDrawerRef drawer) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  int32_t picture = kPicIntermediateOff;
  if (isOn(dialog, kIdcIntermediate)) {
    const bool horizontal = isOn(dialog, kIdcFeedHorizontal);
    if (isOn(dialog, kIdcPattern1)) {
      picture = horizontal ? kPicPattern1Horizontal : kPicPattern1Vertical;
    } else {
      picture = horizontal ? kPicPattern2Horizontal : kPicPattern2Vertical;
    }
  }
  drawPicture(drawer, picture);
}

void ShapePattern1Notify(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) redrawIntermediatePicture(item);
}
void ShapePattern2Notify(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) redrawIntermediatePicture(item);
}
void FeedVerticalNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) redrawIntermediatePicture(item);
}
void FeedHorizontalNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) redrawIntermediatePicture(item);
}

void IntermediateMarksNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) return;
  enableIntermediateControls(sADMItem->GetDialog(item), sADMItem->GetBooleanValue(item) != 0);
  redrawIntermediatePicture(item);
}

void IncrementsNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) showDistances(sADMItem->GetDialog(item), sADMItem->GetBooleanValue(item) != 0);
}

void CreateMarksCancelButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) sADMDialog->EndModal(sADMItem->GetDialog(item), 1, true);
}

// Enter lands here: the focus stays on the hidden button, nothing is created.
void CreateMarksDummyButtonUp(ADMItemRef item, ADMNotifierRef) { SetFocus(sADMItem->GetWindowRef(item)); }
