// The Media Type List dialog: the conditions of one library, a row each with
// their values in seven columns. Opened to pick a condition for "Set now"
// (pick), to give a layer or colour its condition (assign; row 0 is
// "Default", no condition), to manage the library (create, copy, modify,
// delete, and add from the default folder, which opens this dialog again in
// add mode). Every change reaches the condition files at once.
#pragma once

#include <cstdint>

#include "platform/sdk/adm_types.h"

class MediaList;

constexpr int16_t kMediaListPick = 0;
constexpr int16_t kMediaListAssign = 1;
constexpr int16_t kMediaListAdd = 2;     // from the default folder into targetList
constexpr int16_t kMediaListManage = 3;

struct MediaListColumn {
  int16_t top, left, bottom, right;  // pixels in the dialog
};

struct MediaListDialogData {
  int16_t mode;            // kMediaList...
  int32_t selectedIndex;   // in: the row to select first; out: the chosen row (pick, assign) or the
                           // added entry's index in targetList (add)
  int32_t inchUnit;        // 1: pitches in inches
  MediaList* shownList;    // the library listed; never null
  MediaList* targetList;   // add mode: the library that receives; else null
  MediaListColumn columnRects[7];  // the headings' bounds when the dialog opened, in column order
  char defaultFolder[260];         // the default condition folder
};

// Answers the id of the button that ended it: kIdcListClose (1, labelled
// "Close", "OK" or "Add") or kIdcListCancel (2); -1 when it could not open.
int32_t runMediaListDialog(MediaListDialogData* data);

HostErr MediaListDialogInit(ADMDialogRef dialog);
void fillMediaList(ADMDialogRef dialog);
void ListEntryDrawProc(ADMEntryRef entry, ADMDrawerRef drawer);
void MediaListNotify(ADMItemRef item, ADMNotifierRef notifier);
void MediaListDummyButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void MediaListCloseButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void MediaListCancelButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void CreateMediaButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void CopyMediaButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void ModifyMediaButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void DeleteMediaButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void AddFromDefaultFolderButtonUp(ADMItemRef item, ADMNotifierRef notifier);
