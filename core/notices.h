// The two notices that a feature works only with certain plotter models, each
// with a "Do not display this message again" box remembered per user in the
// registry. Only the cutting plug-in shows them.
#pragma once

#include <cstdint>

#include "platform/win/winstub.h"

// The four parts of the key under HKEY_CURRENT_USER: "Software\<a>\<b>\<c>\<d>".
struct NoticeKey {
  const char* parts[4];
};
extern const NoticeKey kNoticeKey;  // Software\Mirolant\tarvix\kelvo\config
#define kSensorNoticeValue "kelvodlg"
#define kModelNoticeValue "haidlg"

// Reads the flag (1 shows the notice); a missing key or value, or one that is
// not a 4-byte number, is created or replaced with 1.
LONG readNoticeFlag(const NoticeKey& key, const char* valueName, DWORD* flag);
// Writes the flag into an existing key; when the key cannot be opened nothing
// is written or created.
LONG writeNoticeFlag(const NoticeKey& key, const char* valueName, DWORD flag);

void showSensorNotice();
void showModelNotice();
