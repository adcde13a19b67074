// The saved-settings reader: the file is looked at whole before a value is
// taken, so a refused file changes nothing.
#include "core/saved_settings.h"

#include "core/attach_list.h"
#include "core/message_box.h"
#include "core/settings.h"
#include "platform/win/winstub.h"
#include "resources/string_ids.h"

namespace {

// 0 when the profile reader can open the file; else the reason as an error code.
DWORD unreadableBecause(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError();
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return ERROR_ACCESS_DENIED;
  char sections[4];
  SetLastError(ERROR_SUCCESS);
  GetPrivateProfileStringA(nullptr, nullptr, "", sections, sizeof sections, path);
  return GetLastError() == ERROR_FILE_NOT_FOUND ? ERROR_ACCESS_DENIED : 0;
}

void tellWrongHeader(const char* path) {
  char product[256], type[256], version[256];
  GetPrivateProfileStringA("Generic", "Product", "", product, sizeof product, path);
  GetPrivateProfileStringA("Generic", "Type", "", type, sizeof type, path);
  GetPrivateProfileStringA("Generic", "Version", "", version, sizeof version, path);
  showNoteFormat(kStrSavedWrongHeader, path, product, type, version);
}

}  // namespace

SavedSettingsResult readSavedSettings(CutSettings* settings, const char* path) {
  if (const DWORD error = unreadableBecause(path)) {
    showFileNote(kStrSavedUnreadable, path, error);
    return kSavedSettingsUnreadable;
  }
  if (!settingsHeaderMatches(path)) {
    tellWrongHeader(path);
    return kSavedSettingsNotSettings;
  }
  const char* section = nullptr;
  const char* key = nullptr;
  char attach[300];
  bool incomplete = findMissingSettingsKey(path, &section, &key);
  if (!incomplete && findIncompleteAttachSection(path, attach, sizeof attach, &key)) {
    section = attach;
    incomplete = true;
  }
  if (incomplete) {
    showNoteFormat(kStrSavedIncomplete, path, section, key);
    return kSavedSettingsIncomplete;
  }
  // The checks above leave only a file the reader takes.
  return readSettings(settings, path, showNote) ? kSavedSettingsRead : kSavedSettingsUnreadable;
}
