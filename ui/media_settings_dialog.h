// Three small modal dialogs over records their callers own: the media
// settings of one condition (opened by the media-type list to create, copy,
// modify or add a condition), Add to List (the name under which the "Set
// now" condition joins the library) and Folder Settings (the default and the
// user condition folders). They change only the caller's record; the callers
// write the library or the settings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/settings.h"
#include "platform/sdk/adm_types.h"

// The media settings dialog's modes; the dialog's title follows them.
constexpr int32_t kMediaModeCreate = 0;
constexpr int32_t kMediaModeCopy = 1;
constexpr int32_t kMediaModeModify = 2;
constexpr int32_t kMediaModeAdd = 3;

// Longest media name the dialogs accept, in bytes (the record holds 31).
constexpr size_t kMediaNameLimit = 27;

struct MediaSettingsDialogData {
  int32_t mode;                // kMediaMode...
  MediaCondition* condition;   // edited in place from the first change on
};

struct FolderSettingsDialogData {
  char defaultDir[260];  // the default condition folder, at most 259 characters
  char userDir[260];     // the user condition folder, the same
};

// Each answers the id of the button that ended the dialog: kIdcMediaOk (1)
// or kIdcMediaCancel (2); -1 when it could not be opened.
int32_t runMediaSettingsDialog(int32_t mode, MediaCondition* condition);
int32_t runNameEntryDialog(MediaCondition* condition);
int32_t runFolderSettingsDialog(FolderSettingsDialogData* data);

// Media settings.
HostErr MediaSettingsDialogInit(ADMDialogRef dialog);
void LineTypePictureDrawProc(ADMItemRef item, ADMDrawerRef drawer);
void MediaSettingsDummyButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void MediaSettingsOkButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void MediaSettingsCancelButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void MediaSettingsRestoreButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void MediaNameNotify(ADMItemRef item, ADMNotifierRef notifier);
void MediaCondNoNotify(ADMItemRef item, ADMNotifierRef notifier);
void MediaSpeedNotify(ADMItemRef item, ADMNotifierRef notifier);
void MediaForceNotify(ADMItemRef item, ADMNotifierRef notifier);
void MediaQualityNotify(ADMItemRef item, ADMNotifierRef notifier);
void MediaLineTypeNotify(ADMItemRef item, ADMNotifierRef notifier);
void MediaPitchNotify(ADMItemRef item, ADMNotifierRef notifier);
void updateMediaPitchControls(ADMDialogRef dialog);
void setMediaPitchUnitLabel(ADMDialogRef dialog);

// Add to List.
HostErr NameEntryDialogInit(ADMDialogRef dialog);
void NameEntryOkButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void NameEntryCancelButtonUp(ADMItemRef item, ADMNotifierRef notifier);

// Folder Settings.
HostErr FolderSettingsDialogInit(ADMDialogRef dialog);
void FolderOkButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void FolderCancelButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void SelectDefaultFolderButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void SelectUserFolderButtonUp(ADMItemRef item, ADMNotifierRef notifier);

// A message box owned by the dialog's own window, "Orvanta" as caption, OK only.
void dialogMessage(ADMDialogRef dialog, int32_t textId);
