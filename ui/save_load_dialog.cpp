// The Save / Load Settings dialog. A load shows the file in every control in
// a fixed order: the lists first, then the values, the unit, the enable
// rules, and registration-mark mode last, so the mode's forced values are
// what the controls end with. A file that cannot be read, is of another kind
// or was cut short changes nothing; a library that cannot be loaded from the
// file's folder leaves an empty one, never none.
#include "ui/save_load_dialog.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "core/attach_list.h"
#include "core/mark_mode.h"
#include "core/media_list.h"
#include "core/message_box.h"
#include "core/saved_settings.h"
#include "core/settings.h"
#include "core/string_table.h"
#include "core/strings.h"
#include "host/globals.h"
#include "host/suites.h"
#include "platform/win/winstub.h"
#include "resources/main_dialog_ids.h"
#include "resources/media_dialogs_ids.h"
#include "resources/string_ids.h"
#include "ui/main_dialog.h"
#include "ui/media_settings_dialog.h"
#include "ui/pages.h"
#include "ui/preview_area.h"

namespace {

constexpr int32_t kTextCapacity = 256;
constexpr size_t kPathCapacity = sizeof(CutSettings::ResistDir);  // a path and its NUL
constexpr const char kPattern[] = "*.kxw";
constexpr const char kFilters[] = "*.kxw\0";  // the literal's own NUL ends the list

CutSettings* settingsOf(ADMDialogRef dialog) { return static_cast<CutSettings*>(sADMDialog->GetUserData(dialog)); }

void activate(ADMDialogRef dialog) { SetActiveWindow(sADMDialog->GetWindowRef(dialog)); }

constexpr int kTrialNames = 100;  // names tried for the new file before the save gives up

bool sameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// A name for the new file beside the chosen one that no file has yet, so no
// file the user did not choose is ever replaced or deleted: the chosen name
// with "~" (then "~1", "~2", ...) added, or, where that would not fit a
// path, the name's last characters replaced by them. False when none is
// free, with the last error saying why.
bool trialPath(char* trial, size_t capacity, const char* path) {
  const std::string chosen = path;
  const size_t folderEnd = chosen.find_last_of("\\/:");
  const size_t nameLength = folderEnd == std::string::npos ? chosen.size() : chosen.size() - folderEnd - 1;
  for (int k = 0; k < kTrialNames; ++k) {
    const std::string tail = k == 0 ? "~" : "~" + std::to_string(k);
    std::string candidate;
    if (chosen.size() + tail.size() < capacity) {
      candidate = chosen + tail;
    } else if (tail.size() < nameLength) {
      candidate = chosen.substr(0, chosen.size() - tail.size()) + tail;
    } else {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return false;
    }
    if (sameName(candidate, chosen) || GetFileAttributesA(candidate.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
    copyBounded(trial, capacity, candidate.c_str());
    return true;
  }
  SetLastError(ERROR_ALREADY_EXISTS);
  return false;
}

int writeSettingsAndAssignments(const CutSettings* settings, const char* path) {
  if (!writeSettings(settings, path)) return 0;
  return settings->attachList == nullptr || settings->attachList->writeAll(path);
}

// A library for the folder: the loaded one, or an empty one after telling why.
MediaList* libraryFor(ADMDialogRef dialog, const char* folder, const AttachList* assignments) {
  MediaList* library = new (std::nothrow) MediaList();
  if (library == nullptr) {
    dialogMessage(dialog, kStrMediaLoadFailed);
    return nullptr;
  }
  const int32_t result = library->load(folder, assignments);
  if (result == MEDIALIST_ERROR_NO_FILES) {
    dialogMessage(dialog, kStrNoMediaFiles);
  } else if (result != MEDIALIST_DONE) {
    dialogMessage(dialog, kStrMediaLoadFailed);
    library->clear();
  }
  return library;
}

// Every control of the open settings dialog from the working copy.
void showLoadedSettings(ADMDialogRef main, const CutSettings& s, int32_t unitBefore) {
  fillLayerList(main);
  fillColorList(main);
  loadLayoutValues(main);
  loadAreaValues(main);
  loadOutputValues(main);
  loadConditionValues(main);
  fillSortPopup(main);
  loadOptionValues(main);
  loadPlotterValues(main);
  loadPlotterType(main);
  if (s.ScaleUnit != unitBefore) {
    setUnitLabels();
    fillStepSizePopup(main);
    showLengthsInUnit(main);
  }
  // Scale and rotation come back to the user whenever the file has no marks.
  if (!s.Kelvo_use) enableLayoutControls(main, true);
  updateWeedBorderControls(main);
  updateTilingControls(main);
  updateRepeatControls(main);
  updatePitchControls(main);
  updateOffsetControls(main);
  updateMediaFeedControls(main);
  showFeedControls(main);
  updateMatrixCopyControls(main);
  loadRegistrationMarkValues(main);
  showRegistrationMarkTexts(main);
}

}  // namespace

int saveSettingsFile(const CutSettings* settings, const char* path) {
  // The file holds what the user chose; registration marks' forced layout
  // lives only in the open dialog.
  CutSettings saved = *settings;
  if (saved.Kelvo_use && saved.overrideActive) putUserLayoutBack(&saved);
  // A new file, made from the old one (its other sections stay) and put in
  // its place only when whole: a failed save leaves the old file as it was.
  char fresh[kPathCapacity];
  DWORD error = ERROR_SUCCESS;
  if (std::strlen(path) >= sizeof fresh) {
    error = ERROR_FILENAME_EXCED_RANGE;
  } else if (!trialPath(fresh, sizeof fresh, path)) {
    error = GetLastError();
  } else if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES && !CopyFileA(path, fresh, TRUE)) {
    // A copy that fails removes what it wrote, and one refused because the
    // name was taken meanwhile leaves that file alone.
    error = GetLastError();
  } else if (!writeSettingsAndAssignments(&saved, fresh) || !MoveFileExA(fresh, path, MOVEFILE_REPLACE_EXISTING)) {
    error = GetLastError();  // the user hears this reason, not the clean-up's
    DeleteFileA(fresh);
  } else {
    return 1;
  }
  // A failing call that left no reason is told as the write it stopped.
  showFileNote(kStrSavedNotWritten, path, error != ERROR_SUCCESS ? error : ERROR_WRITE_FAULT);
  return 0;
}

int32_t runSaveLoadDialog(CutSettings* settings) {
  if (sADMDialog == nullptr || gGlobals == nullptr) return -1;
  return sADMDialog->Modal(gGlobals->pluginRef, kAdmSaveLoad, kDlgSaveLoad, kADMModalDialogStyle,
                           SaveLoadDialogInit, settings);
}

HostErr SaveLoadDialogInit(ADMDialogRef dialog) {
  sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kIdcSaveLoadClose), DismissButtonUp);
  sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kIdcSaveAs), SaveSettingsButtonUp);
  sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kIdcLoadSettings), LoadSettingsButtonUp);
  return kNoErr;
}

void SaveSettingsButtonUp(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  const CutSettings* s = settingsOf(dialog);
  char title[kTextCapacity];
  fetchString(kStrSaveSettings, title, sizeof title);
  PlatformFileSpec chosen = {};
  const HostBool picked = sADMBasic->ChooseFileToSave(title, s->ResistDir, kPattern, &chosen);
  activate(dialog);
  if (!picked) return;
  if (!saveSettingsFile(s, chosen.path)) dialogMessage(dialog, kStrSaveFailed);
}

void LoadSettingsButtonUp(ADMItemRef item, ADMNotifierRef) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  CutSettings* s = settingsOf(dialog);
  char title[kTextCapacity];
  fetchString(kStrLoadSettings, title, sizeof title);
  PlatformFileSpec chosen = {};
  if (!sADMBasic->ChooseFileToOpen(title, kFilters, s->ResistDir, kPattern, &chosen)) return;
  if (std::strlen(chosen.path) >= kPathCapacity) {
    showFileNote(kStrSavedUnreadable, chosen.path, ERROR_FILENAME_EXCED_RANGE);
    dialogMessage(dialog, kStrLoadFailed);
    return;
  }
  // Read into a copy that has left registration-mark mode, so the user's
  // own layout is what the file's values replace and a failed read changes
  // nothing.
  CutSettings loaded = *s;
  leaveMarkMode(&loaded);
  const SavedSettingsResult read = readSavedSettings(&loaded, chosen.path);
  if (read != kSavedSettingsRead) {
    dialogMessage(dialog, read == kSavedSettingsUnreadable ? kStrLoadFailed : kStrNotSettingsFile);
    return;
  }
  const int32_t unitBefore = s->ScaleUnit;
  char folderBefore[sizeof s->MediaDir];
  copyBounded(folderBefore, sizeof folderBefore, s->MediaDir);
  *s = loaded;
  copyBounded(s->ResistDir, sizeof s->ResistDir, chosen.path);

  ADMDialogRef main = openMainDialog();
  if (std::strcmp(s->MediaDir, folderBefore) != 0) {
    if (MediaList* library = libraryFor(dialog, s->MediaDir, s->attachList)) {
      delete s->mediaList;
      s->mediaList = library;
    }
    if (main != nullptr) fillDefaultMediaPopup(main);
  }
  // The assignments are read again from the document whatever changed:
  // which layers and objects take part follows the loaded settings.
  if (main != nullptr) replaceAttachList(main, false);
  if (s->attachList != nullptr) s->attachList->readAll(chosen.path);
  if (main == nullptr) return;

  showLoadedSettings(main, *s, unitBefore);
  if (s->Kelvo_use) {
    setChecked(kIdcUseDocumentOrigin, true);
    enterMarkMode(s);
  }
  redrawItem(kIdcLayerList);
  redrawItem(kIdcColorList);
  redrawItem(kIdcMediumPicture);
  rebuildPreview();
  activate(dialog);
}
