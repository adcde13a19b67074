// The settings dialog's buttons that open the media and saved-settings
// dialogs. They work on the working copy's library, which is never null
// while the dialog is open (an empty one stands in for a library that could
// not be made), and they replace it only by a library that loaded.
#include "ui/media_buttons.h"

#include <cstring>
#include <new>

#include "core/attach_list.h"
#include "core/media_list.h"
#include "core/message_box.h"
#include "core/settings.h"
#include "core/strings.h"
#include "host/suites.h"
#include "platform/win/winstub.h"
#include "resources/main_dialog_ids.h"
#include "resources/media_dialogs_ids.h"
#include "resources/string_ids.h"
#include "ui/main_dialog.h"
#include "ui/media_list_dialog.h"
#include "ui/media_settings_dialog.h"
#include "ui/pages.h"
#include "ui/save_load_dialog.h"

namespace {

// The working copy's library; an empty one when it has none, which the
// command deletes with the rest once the dialog hands it back.
MediaList* workingLibrary() {
  if (dialogSettings.mediaList == nullptr) dialogSettings.mediaList = new (std::nothrow) MediaList();
  return dialogSettings.mediaList;
}

// Runs the media-type list over the working copy's library; answers the
// button that ended it and leaves the chosen row in *selected.
int32_t runList(int16_t mode, int32_t* selected) {
  MediaList* library = workingLibrary();
  if (library == nullptr) return -1;
  MediaListDialogData data = {};
  data.mode = mode;
  data.selectedIndex = *selected;
  data.inchUnit = dialogSettings.ScaleUnit;
  data.shownList = library;
  data.targetList = nullptr;
  copyBounded(data.defaultFolder, sizeof data.defaultFolder, dialogSettings.DefMediaDir);
  const int32_t result = runMediaListDialog(&data);
  *selected = data.selectedIndex;
  return result;
}

void libraryRefusal(int32_t result) {
  showSimpleMessage(result == MEDIALIST_ERROR_NO_FOLDER ? kStrCorruptMediaFolder
                    : result == MEDIALIST_ERROR_WRITE   ? kStrMediaWriteFailed
                                                        : kStrInternalError);
}

bool folderExists(const char* folder) {
  const DWORD attributes = GetFileAttributesA(folder);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Loads a folder the user chose; a folder that is not there is refused like
// one that cannot be read.
int32_t loadChosenFolder(MediaList* library, const char* folder) {
  if (!folderExists(folder)) return MEDIALIST_ERROR_NO_FOLDER;
  return library->load(folder, dialogSettings.attachList);
}

}  // namespace

void LoadMediaButtonUp(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  int32_t selected = 0;
  if (runList(kMediaListPick, &selected) != kIdcListClose) return;
  const MediaCondition* chosen = dialogSettings.mediaList->entry(selected);
  if (chosen == nullptr) return;
  MediaCondition& m = dialogSettings.currentMedia;
  copyMediaValues(&m, chosen);
  activateEntry(kIdcCondNo, m.conditionNo);
  activateEntry(kIdcLineType, m.lineType);
  loadConditionValues(dialog);
  updatePitchControls(dialog);
}

void AddToListButtonUp(ADMItemRef, ADMNotifierRef) {
  MediaList* library = workingLibrary();
  if (library == nullptr) return;
  MediaCondition condition;
  initNewMedia(&condition);
  copyMediaValues(&condition, &dialogSettings.currentMedia);
  for (;;) {
    if (runNameEntryDialog(&condition) != kIdcNameEntryOk) return;
    const int32_t result = library->add(library->getCount(), &condition);
    if (result == MEDIALIST_DONE) return;
    if (result != MEDIALIST_ERROR_NAME_EXISTS) {
      libraryRefusal(result);
      return;
    }
    showSimpleMessage(kStrMediaNameExists);
  }
}

void AssignMediaButtonUp(ADMItemRef, ADMNotifierRef) {
  const int32_t method = dialogSettings.SelectMethod;
  if (method != 1 && method != 2) return;
  const int32_t listId = method == 1 ? kIdcLayerList : kIdcColorList;
  ADMEntryRef entry = sADMList->GetActiveEntry(listOfItem(listId));
  void* data = entry != nullptr ? sADMEntry->GetUserData(entry) : nullptr;
  if (data == nullptr) {
    sADMBasic->Beep();
    return;
  }
  int32_t* bUse = method == 1 ? &static_cast<LayerItem*>(data)->bUse : &static_cast<ColorItem*>(data)->bUse;
  char* media = method == 1 ? static_cast<LayerItem*>(data)->media : static_cast<ColorItem*>(data)->media;
  const MediaList* library = workingLibrary();
  if (library == nullptr) return;
  int32_t selected = *bUse ? library->find(media) + 1 : 0;  // find's -1 gives the "Default" row
  if (runList(kMediaListAssign, &selected) != kIdcListClose) return;
  const MediaCondition* chosen = selected > 0 ? library->entry(selected - 1) : nullptr;
  if (chosen == nullptr) {
    *bUse = 0;
    media[0] = 0;
  } else {
    *bUse = 1;
    copyBounded(media, sizeof LayerItem::media, chosen->name);
  }
  redrawItem(listId);
}

void EditListButtonUp(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  int32_t selected = 0;
  runList(kMediaListManage, &selected);
  // Conditions renamed or removed fall back to the default when the lists
  // draw their entries again. The collected objects went with the old
  // list: the preview collects them anew.
  if (!replaceAttachList(dialog, true)) return;
  fillDefaultMediaPopup(dialog);
  rebuildPreview();
}

void FolderSettingsButtonUp(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  CutSettings& s = dialogSettings;
  FolderSettingsDialogData folders = {};
  copyBounded(folders.defaultDir, sizeof folders.defaultDir, s.DefMediaDir);
  copyBounded(folders.userDir, sizeof folders.userDir, s.MediaDir);
  if (runFolderSettingsDialog(&folders) != kIdcFolderOk) return;

  if (std::strcmp(folders.defaultDir, s.DefMediaDir) != 0) {
    MediaList trial;
    const int32_t result = loadChosenFolder(&trial, folders.defaultDir);
    if (result == MEDIALIST_DONE || result == MEDIALIST_ERROR_NO_FILES) {
      copyBounded(s.DefMediaDir, sizeof s.DefMediaDir, folders.defaultDir);
    } else {
      showSimpleMessage(kStrDefaultFolderCorrupt);
    }
  }
  if (std::strcmp(folders.userDir, s.MediaDir) == 0) return;
  MediaList* library = new (std::nothrow) MediaList();
  if (library == nullptr) return;
  const int32_t result = loadChosenFolder(library, folders.userDir);
  if (result == MEDIALIST_ERROR_NO_FILES) {
    showSimpleMessage(kStrNoMediaFiles);
  } else if (result != MEDIALIST_DONE) {
    showSimpleMessage(kStrUserFolderCorrupt);
    delete library;
    return;
  }
  delete s.mediaList;
  s.mediaList = library;
  copyBounded(s.MediaDir, sizeof s.MediaDir, folders.userDir);
  fillDefaultMediaPopup(dialog);
  replaceAttachList(dialog, true);
  rebuildPreview();
  focusItem(item);
}

void SaveLoadButtonUp(ADMItemRef, ADMNotifierRef) { runSaveLoadDialog(&dialogSettings); }
