// The sensor and model notices and their flags in the registry.
#include "core/notices.h"

#include <cstdio>
#include <cstring>

#include "core/message_box.h"
#include "core/string_table.h"
#include "host/build_config.h"
#include "host/globals.h"
#include "host/suites.h"
#include "resources/dialog_ids.h"

const NoticeKey kNoticeKey = {{"Mirolant", "tarvix", "kelvo", "config"}};

namespace {

void keyPath(const NoticeKey& key, char* path, size_t capacity) {
  std::snprintf(path, capacity, "Software\\%s\\%s\\%s\\%s", key.parts[0], key.parts[1], key.parts[2], key.parts[3]);
}

LONG setFlag(HKEY key, const char* valueName, DWORD flag) {
  return RegSetValueExA(key, valueName, 0, REG_DWORD, reinterpret_cast<const uint8_t*>(&flag), sizeof flag);
}

// Ends the notice with the OK item's own id as the modal result; unlike DismissButtonUp, it does
// not check isUserChange first.
void SensorNoticeOkButtonUp(ADMItemRef item, ADMNotifierRef) {
  sADMDialog->EndModal(sADMItem->GetDialog(item), kIdcSensorOk, false);
}

// Every click writes at once: ticked means do not show again.
void writeFromCheckBox(ADMItemRef item, const char* valueName) {
  // A ticked box writes 0, so showNotice skips the notice from then on; unticking writes 1 again.
  // showNotice has already had readNoticeFlag create the key, so the write normally finds it.
  writeNoticeFlag(kNoticeKey, valueName, sADMItem->GetBooleanValue(item) ? 0 : 1);
}
void SensorNoticeCheckNotify(ADMItemRef item, ADMNotifierRef) { writeFromCheckBox(item, kSensorNoticeValue); }
void ModelNoticeCheckNotify(ADMItemRef item, ADMNotifierRef) { writeFromCheckBox(item, kModelNoticeValue); }

void install(ADMDialogRef dialog, int32_t id, ADMItemNotifyProc proc) {
  if (ADMItemRef item = sADMDialog->GetItem(dialog, id)) sADMItem->SetNotifyProc(item, proc);
}

// Outside the cutting plug-in no procedure is installed; showNotice already returns early there,
// so this check only matters for another caller.
HostErr SensorNoticeDialogInit(ADMDialogRef dialog) {
  if (!isCutting()) return kNoErr;
  install(dialog, kIdcSensorOk, SensorNoticeOkButtonUp);
  install(dialog, kIdcSensorDontShow, SensorNoticeCheckNotify);
  return kNoErr;
}

HostErr ModelNoticeDialogInit(ADMDialogRef dialog) {
  if (!isCutting()) return kNoErr;
  install(dialog, kIdcOk, DismissButtonUp);
  install(dialog, kIdcModelDontShow, ModelNoticeCheckNotify);
  return kNoErr;
}

// Only a flag of exactly 1 shows the notice: 0, or any other number the user left in the registry,
// suppresses it. Both notices use the same string-table name, and the modal result is ignored.
void showNotice(const char* valueName, int32_t dialogId, ADMDialogInitProc init) {
  if (!isCutting() || sADMDialog == nullptr || gGlobals == nullptr) return;
  DWORD flag = 1;
  readNoticeFlag(kNoticeKey, valueName, &flag);
  if (flag != 1) return;
  char name[256];
  fetchString(kStrNoticeName, name, sizeof name);
  sADMDialog->Modal(gGlobals->pluginRef, name, dialogId, kADMModalDialogStyle, init, nullptr);
}

}  // namespace

LONG readNoticeFlag(const NoticeKey& noticeKey, const char* valueName, DWORD* flag) {
  char path[256];
  keyPath(noticeKey, path, sizeof path);
  *flag = 1;
  HKEY key = nullptr;
  // When the key cannot be opened, it is created with the value 1. The open's error is still
  // returned, though the create may have succeeded.
  LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, &key);
  if (result != ERROR_SUCCESS) {
    DWORD disposition = 0;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                        &disposition) == ERROR_SUCCESS) {
      setFlag(key, valueName, 1);
      RegCloseKey(key);
    }
    return result;
  }
  // Only a 4-byte number is a flag; anything else counts as missing.
  DWORD value = 0;
  DWORD type = REG_NONE;
  DWORD size = sizeof value;
  result = RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<uint8_t*>(&value), &size);
  // A string value, or a value larger than 4 bytes (the query then fails with ERROR_MORE_DATA), is
  // overwritten with 1 and read as 1.
  if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) {
    setFlag(key, valueName, 1);
  } else {
    *flag = value;
  }
  RegCloseKey(key);
  return result;
}

LONG writeNoticeFlag(const NoticeKey& noticeKey, const char* valueName, DWORD flag) {
  char path[256];
  keyPath(noticeKey, path, sizeof path);
  HKEY key = nullptr;
  LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, &key);
  // Unlike readNoticeFlag, a missing key is not created here.
  if (result != ERROR_SUCCESS) return result;
  result = setFlag(key, valueName, flag);
  RegCloseKey(key);
  return result;
}

void showSensorNotice() { showNotice(kSensorNoticeValue, kDlgSensorNotice, SensorNoticeDialogInit); }
void showModelNotice() { showNotice(kModelNoticeValue, kDlgModelNotice, ModelNoticeDialogInit); }
