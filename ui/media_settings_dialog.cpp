// The media settings, Add to List and Folder Settings dialogs. Each checks
// what the user entered in a fixed order and names the first fault in a
// message over its own window; a refused entry leaves the dialog open. Names
// become file names in the condition folder, so a name the library could not
// store as one file is refused here, before any file is touched. Folders
// longer than the settings can hold are refused when chosen.
#include "ui/media_settings_dialog.h"

#include <cstdio>
#include <cstring>

#include "core/media_list.h"
#include "core/message_box.h"
#include "core/string_table.h"
#include "core/strings.h"
#include "host/globals.h"
#include "host/suites.h"
#include "resources/media_dialogs_ids.h"
#include "resources/string_ids.h"
#include "ui/main_dialog.h"

namespace {

// Size of the title, prompt and name buffers. A name typed longer than this is cut by GetText
// before nameFault checks it.
constexpr int32_t kTextCapacity = 256;
// The inch limit for the pitch is the same 100 mm that bounds a millimetre entry.
constexpr double kPitchMaxInch = 100 / kMmPerInch;

// The open media settings dialog's record; one is open at a time.
int32_t gMode = kMediaModeCreate;
// Points at the caller's condition for as long as the media settings dialog is open. The value
// notifiers write into it as the user edits, not only when OK is pressed.
MediaCondition* gCondition = nullptr;

ADMItemRef itemOf(ADMDialogRef dialog, int32_t id) { return sADMDialog->GetItem(dialog, id); }
ADMDialogRef dialogOf(ADMItemRef item) { return sADMItem->GetDialog(item); }
HWND windowOf(ADMDialogRef dialog) { return sADMDialog->GetWindowRef(dialog); }

void notifyWith(ADMDialogRef dialog, int32_t id, ADMItemNotifyProc proc) {
  sADMItem->SetNotifyProc(itemOf(dialog, id), proc);
}

// -1 stands for "could not open" when the suites or the globals are absent.
int32_t runModal(const char* name, int32_t dialogId, ADMDialogInitProc init, void* data) {
  if (sADMDialog == nullptr || gGlobals == nullptr) return -1;
  return sADMDialog->Modal(gGlobals->pluginRef, name, dialogId, kADMModalDialogStyle, init, data);
}

// The first fault of a name the user typed, as a text number; 0 when none.
int32_t nameFault(const char* name) {
  // An empty name or one longer than kMediaNameLimit gets the length text. A name of acceptable
  // length that isUsableMediaName rejects gets the invalid-name text.
  const size_t length = std::strlen(name);
  if (length == 0 || length > kMediaNameLimit) return kStrMediaNameLength;
  return isUsableMediaName(name) ? 0 : kStrInvalidMediaName;
}

void showLineType(ADMDialogRef dialog, int32_t lineType) {
  // Each line-type button is set, and only the one for lineType is on. A value outside the range
  // turns every button off.
  for (int32_t k = 0; k < kLineTypeCount; ++k) {
    sADMItem->SetBooleanValue(itemOf(dialog, kIdcMediaLineType1 + k), k == lineType);
  }
}

// Every value control from the condition, as at opening.
void showMediaValues(ADMDialogRef dialog) {
  const MediaCondition& m = *gCondition;
  ADMListRef numbers = sADMItem->GetList(itemOf(dialog, kIdcMediaCondNo));
  // A condition number outside the popup's entries leaves the popup as it was.
  if (m.conditionNo >= 0 && m.conditionNo < sADMList->NumberOfEntries(numbers)) {
    sADMEntry->Activate(sADMList->IndexEntry(numbers, m.conditionNo), true);
  }
  sADMItem->SetIntValue(itemOf(dialog, kIdcMediaSpeed), m.speed);
  sADMItem->SetIntValue(itemOf(dialog, kIdcMediaForce), m.force);
  sADMItem->SetIntValue(itemOf(dialog, kIdcMediaQuality), m.quality);
  showLineType(dialog, m.lineType);
  setLengthField(itemOf(dialog, kIdcMediaPitch), m.pitchMM, m.pitchInch);
}

void endWith(ADMItemRef item, int32_t result) { sADMDialog->EndModal(dialogOf(item), result, false); }

void focusOn(ADMItemRef item, int32_t id) { SetFocus(sADMItem->GetWindowRef(itemOf(dialogOf(item), id))); }

// A chosen folder replaces the record's and the text's, when it fits.
void selectFolder(ADMItemRef item, ADMNotifierRef notifier, int32_t promptId, int32_t tooLongId, int32_t textId,
                  char* folder, size_t capacity) {
  // DefaultNotify runs first so the button behaves as usual before the folder chooser opens. The
  // chooser starts at the current folder.
  sADMItem->DefaultNotify(item, notifier);
  ADMDialogRef dialog = dialogOf(item);
  char prompt[kTextCapacity];
  fetchString(promptId, prompt, sizeof prompt);
  PlatformFileSpec chosen = {};
  if (!sADMBasic->ChooseFolder(prompt, folder, &chosen)) return;
  // A path that would not fit with its terminator leaves the folder and its text unchanged. With a
  // capacity of 260, for example, a 259-character path is taken and a 260-character one is
  // refused.
  if (std::strlen(chosen.path) >= capacity) {
    dialogMessage(dialog, tooLongId);
    return;
  }
  copyBounded(folder, capacity, chosen.path);
  sADMItem->SetText(itemOf(dialog, textId), folder);
}

}  // namespace

void dialogMessage(ADMDialogRef dialog, int32_t textId) { showMessageBox(windowOf(dialog), textId, MB_OK); }

int32_t runMediaSettingsDialog(int32_t mode, MediaCondition* condition) {
  // The record lives on this stack frame, which lasts until Modal returns, so the dialog's user
  // data stays valid while the dialog is open.
  MediaSettingsDialogData data = {mode, condition};
  return runModal(kAdmMediaSettings, kDlgMediaSettings, MediaSettingsDialogInit, &data);
}

int32_t runNameEntryDialog(MediaCondition* condition) {
  return runModal(kAdmNameEntry, kDlgNameEntry, NameEntryDialogInit, condition);
}

int32_t runFolderSettingsDialog(FolderSettingsDialogData* data) {
  return runModal(kAdmFolderSettings, kDlgFolderSettings, FolderSettingsDialogInit, data);
}

// ---- Media settings ------------------------------------------------------------------

HostErr MediaSettingsDialogInit(ADMDialogRef dialog) {
  auto* data = static_cast<MediaSettingsDialogData*>(sADMDialog->GetUserData(dialog));
  if (data == nullptr || data->condition == nullptr) return kBadParameterErr;
  notifyWith(dialog, kIdcMediaOk, MediaSettingsOkButtonUp);
  notifyWith(dialog, kIdcMediaCancel, MediaSettingsCancelButtonUp);
  notifyWith(dialog, kIdcMediaRestore, MediaSettingsRestoreButtonUp);
  notifyWith(dialog, kIdcMediaDummy, MediaSettingsDummyButtonUp);
  notifyWith(dialog, kIdcMediaName, MediaNameNotify);
  notifyWith(dialog, kIdcMediaCondNo, MediaCondNoNotify);
  notifyWith(dialog, kIdcMediaSpeed, MediaSpeedNotify);
  notifyWith(dialog, kIdcMediaForce, MediaForceNotify);
  notifyWith(dialog, kIdcMediaQuality, MediaQualityNotify);
  notifyWith(dialog, kIdcMediaPitch, MediaPitchNotify);
  // Each line type's radio button and picture share one notifier, which tells them apart by item
  // id. Each picture also gets a draw procedure.
  for (int32_t k = 0; k < kLineTypeCount; ++k) {
    notifyWith(dialog, kIdcMediaLineType1 + k, MediaLineTypeNotify);
    notifyWith(dialog, kIdcMediaLinePicture1 + k, MediaLineTypeNotify);
    sADMItem->SetDrawProc(itemOf(dialog, kIdcMediaLinePicture1 + k), LineTypePictureDrawProc);
  }
  // With no units the fields hold plain numbers, which the OK checks compare against fixed limits.
  for (int32_t id : {kIdcMediaSpeed, kIdcMediaForce, kIdcMediaQuality, kIdcMediaPitch}) {
    sADMItem->SetUnits(itemOf(dialog, id), kADMNoUnits);
  }

  gMode = data->mode;
  gCondition = data->condition;
  // Title texts follow kStrMediaTitleCreate in mode order. A mode outside Create..Add keeps the
  // dialog's own title.
  if (gMode >= kMediaModeCreate && gMode <= kMediaModeAdd) {
    char title[kTextCapacity];
    fetchString(kStrMediaTitleCreate + gMode, title, sizeof title);
    sADMDialog->SetText(dialog, title);
  }
  sADMItem->SetText(itemOf(dialog, kIdcMediaName), gCondition->name);
  showMediaValues(dialog);
  updateMediaPitchControls(dialog);
  setMediaPitchUnitLabel(dialog);
  sADMItem->Show(itemOf(dialog, kIdcMediaDummy), false);
  return kNoErr;
}

void LineTypePictureDrawProc(ADMItemRef item, ADMDrawerRef drawer) {
  // The picture's position among the picture items picks the line-type picture, so picture ids and
  // picture resources must run in the same order.
  const int32_t lineType = sADMItem->GetID(item) - kIdcMediaLinePicture1;
  if (lineType < 0 || lineType >= kLineTypeCount) return;
  ADMRect bounds;
  sADMDrawer->GetBoundsRect(drawer, &bounds);
  sADMDrawer->DrawResPictureCentered(drawer, kPicLineType1 + lineType, &bounds);
}

void MediaSettingsDummyButtonUp(ADMItemRef item, ADMNotifierRef) { focusOn(item, kIdcMediaOk); }

void MediaSettingsOkButtonUp(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = dialogOf(item);
  char name[kTextCapacity] = {0};
  sADMItem->GetText(itemOf(dialog, kIdcMediaName), name, sizeof name);
  // The name is stored trimmed at both ends. A name of blanks only is reported as invalid rather
  // than as too short.
  trimLeft(name);
  trimRight(name);
  if (name[0] == 0) {
    dialogMessage(dialog, kStrInvalidMediaName);
    return;
  }
  if (int32_t fault = nameFault(name)) {
    dialogMessage(dialog, fault);
    return;
  }
  // Checked in this order after the name, and the first value out of range stops the check. Speed
  // and force may be 0..100, quality 0..10.
  const struct {
    int32_t id, maximum, message;
  } values[] = {{kIdcMediaSpeed, 100, kStrSpeedRange},
                {kIdcMediaForce, 100, kStrForceRange},
                {kIdcMediaQuality, 10, kStrQualityRange}};
  for (const auto& row : values) {
    const int32_t value = sADMItem->GetIntValue(itemOf(dialog, row.id));
    if (value < 0 || value > row.maximum) {
      dialogMessage(dialog, row.message);
      return;
    }
  }
  ADMItemRef pitch = itemOf(dialog, kIdcMediaPitch);
  // ScaleUnit 1 means inches, bounded by 0..kPitchMaxInch. Any other value is read as whole
  // millimetres, bounded by 0..100.
  if (dialogSettings.ScaleUnit == 1) {
    const double inch = sADMItem->GetFloatValue(pitch);
    if (inch < 0 || inch > kPitchMaxInch) {
      showMessageBoxReals(windowOf(dialog), kStrPitchRange, 0.0, kPitchMaxInch);
      return;
    }
  } else {
    const int32_t mm = sADMItem->GetIntValue(pitch);
    if (mm < 0 || mm > 100) {
      showMessageBoxInts(windowOf(dialog), kStrPitchRange, 0, 100);
      return;
    }
  }
  // What passed the checks is what the condition keeps. The pitch is
  // stored by its edit when the user changes it and never read back here:
  // an inch edit shows it rounded to 0.01, and reading that back would move
  // a pitch nobody touched.
  gCondition->speed = sADMItem->GetIntValue(itemOf(dialog, kIdcMediaSpeed));
  gCondition->force = sADMItem->GetIntValue(itemOf(dialog, kIdcMediaForce));
  gCondition->quality = sADMItem->GetIntValue(itemOf(dialog, kIdcMediaQuality));
  copyBounded(gCondition->name, sizeof gCondition->name, name);
  endWith(item, kIdcMediaOk);
}

void MediaSettingsCancelButtonUp(ADMItemRef item, ADMNotifierRef) { endWith(item, kIdcMediaCancel); }

void MediaSettingsRestoreButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  // Acts only on a user's press, and only after the user confirms with Yes.
  if (!userChanged(notifier)) return;
  ADMDialogRef dialog = dialogOf(item);
  if (showMessageBox(windowOf(dialog), kStrRestoreMedia, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return;
  // Modify keeps the condition's name and resets its values. The other modes start again from a
  // new condition, name included, so the name field is reset too.
  if (gMode == kMediaModeModify) {
    initMediaValues(gCondition);
  } else {
    initNewMedia(gCondition);
    sADMItem->SetText(itemOf(dialog, kIdcMediaName), gCondition->name);
  }
  showMediaValues(dialog);
  updateMediaPitchControls(dialog);
}

// The name is not tracked while it is typed; MediaSettingsOkButtonUp reads it once.
void MediaNameNotify(ADMItemRef, ADMNotifierRef) {}

void MediaCondNoNotify(ADMItemRef item, ADMNotifierRef notifier) {
  // The popup's zero-based index is the stored conditionNo; the list dialog shows it plus one.
  if (userChanged(notifier)) gCondition->conditionNo = getActiveListIndex(item);
}

void MediaSpeedNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) gCondition->speed = sADMItem->GetIntValue(item);
}

void MediaForceNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) gCondition->force = sADMItem->GetIntValue(item);
}

void MediaQualityNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) gCondition->quality = sADMItem->GetIntValue(item);
}

void MediaLineTypeNotify(ADMItemRef item, ADMNotifierRef) {
  const int32_t id = sADMItem->GetID(item);
  // Ids at or above the first picture id are taken as pictures, and any others as radio buttons. A
  // computed line type outside the range is ignored.
  const int32_t lineType = id >= kIdcMediaLinePicture1 ? id - kIdcMediaLinePicture1 : id - kIdcMediaLineType1;
  if (lineType < 0 || lineType >= kLineTypeCount) return;
  // The line type changes with no OK, and the pitch controls follow it at once.
  gCondition->lineType = lineType;
  showLineType(dialogOf(item), lineType);
  updateMediaPitchControls(dialogOf(item));
}

void MediaPitchNotify(ADMItemRef item, ADMNotifierRef notifier) {
  // A typed change is stored as well as a committed one. storeLengthField fills both the
  // millimetre and the inch value from the one field.
  if (userChanged(notifier) || textChanged(notifier)) {
    storeLengthField(item, &gCondition->pitchMM, &gCondition->pitchInch);
  }
}

void updateMediaPitchControls(ADMDialogRef dialog) {
  // The pitch applies only to line types other than 0, so the label, field and unit are disabled
  // for line type 0.
  const bool broken = gCondition->lineType != 0;
  for (int32_t id : {kIdcMediaPitchLabel, kIdcMediaPitch, kIdcMediaPitchUnit}) {
    sADMItem->Enable(itemOf(dialog, id), broken);
  }
}

void setMediaPitchUnitLabel(ADMDialogRef dialog) {
  // Any ScaleUnit other than 0 or 1 leaves the unit label as the resource has it.
  if (dialogSettings.ScaleUnit != 0 && dialogSettings.ScaleUnit != 1) return;
  sADMItem->SetText(itemOf(dialog, kIdcMediaPitchUnit), dialogSettings.ScaleUnit == 1 ? "inch" : "mm");
}

// ---- Add to List --------------------------------------------------------------------

HostErr NameEntryDialogInit(ADMDialogRef dialog) {
  // The user data is the caller's condition itself. Only its name is written, and only on OK.
  auto* condition = static_cast<MediaCondition*>(sADMDialog->GetUserData(dialog));
  if (condition == nullptr) return kBadParameterErr;
  notifyWith(dialog, kIdcNameEntryOk, NameEntryOkButtonUp);
  notifyWith(dialog, kIdcNameEntryCancel, NameEntryCancelButtonUp);
  sADMItem->SetText(itemOf(dialog, kIdcNameEntryEdit), condition->name);
  return kNoErr;
}

void NameEntryOkButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  // Only a user's press ends the dialog. The same check guards Cancel.
  if (!userChanged(notifier)) return;
  ADMDialogRef dialog = dialogOf(item);
  // The name is taken as typed: blanks the user put in are part of it.
  char name[kTextCapacity] = {0};
  sADMItem->GetText(itemOf(dialog, kIdcNameEntryEdit), name, sizeof name);
  if (int32_t fault = nameFault(name)) {
    dialogMessage(dialog, fault);
    return;
  }
  auto* condition = static_cast<MediaCondition*>(sADMDialog->GetUserData(dialog));
  // The name is stored only once it passes nameFault. An empty or over-long name keeps the dialog
  // open.
  copyBounded(condition->name, sizeof condition->name, name);
  endWith(item, kIdcNameEntryOk);
}

void NameEntryCancelButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) endWith(item, kIdcNameEntryCancel);
}

// ---- Folder Settings ---------------------------------------------------------------

HostErr FolderSettingsDialogInit(ADMDialogRef dialog) {
  // The record's folders start as the settings' folders. The select buttons replace them in place,
  // and the caller compares them with the settings after OK.
  auto* data = static_cast<FolderSettingsDialogData*>(sADMDialog->GetUserData(dialog));
  if (data == nullptr) return kBadParameterErr;
  notifyWith(dialog, kIdcFolderOk, FolderOkButtonUp);
  notifyWith(dialog, kIdcFolderCancel, FolderCancelButtonUp);
  notifyWith(dialog, kIdcDefaultFolderSelect, SelectDefaultFolderButtonUp);
  notifyWith(dialog, kIdcUserFolderSelect, SelectUserFolderButtonUp);
  sADMItem->SetText(itemOf(dialog, kIdcDefaultFolderText), data->defaultDir);
  sADMItem->SetText(itemOf(dialog, kIdcUserFolderText), data->userDir);
  return kNoErr;
}

// OK does no checking here. The caller tries to load each changed folder and keeps only what
// loads.
void FolderOkButtonUp(ADMItemRef item, ADMNotifierRef) { endWith(item, kIdcFolderOk); }
void FolderCancelButtonUp(ADMItemRef item, ADMNotifierRef) { endWith(item, kIdcFolderCancel); }

void SelectDefaultFolderButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  // The chosen default folder is written straight into the record. After Cancel the caller ignores
  // it.
  auto* data = static_cast<FolderSettingsDialogData*>(sADMDialog->GetUserData(dialogOf(item)));
  selectFolder(item, notifier, kStrSetDefaultFolder, kStrDefaultFolderCorrupt, kIdcDefaultFolderText,
               data->defaultDir, sizeof data->defaultDir);
}

void SelectUserFolderButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  auto* data = static_cast<FolderSettingsDialogData*>(sADMDialog->GetUserData(dialogOf(item)));
  selectFolder(item, notifier, kStrSetUserFolder, kStrUserFolderCorrupt, kIdcUserFolderText, data->userDir,
               sizeof data->userDir);
}
