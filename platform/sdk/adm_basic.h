// The dialog manager's basic services: the plug-in's string table and indexed
// string lists, alerts and the beep, and the host's standard dialogs for
// choosing a file to open, a file to save and a folder.
#pragma once

#include "platform/sdk/host_types.h"
#include "platform/sdk/sp_suites.h"

#define kADMBasicSuite "ADM Basic Suite"

struct ADMBasicSuite {  // version 2
  // Text number `id` of the plug-in's string table, cut to maxLength-1 bytes
  // and NUL-terminated. kBadParameterErr when the table has no such text.
  HostErr (*GetString)(PluginRef plugin, int32_t id, char* text, int32_t maxLength);
  // Entry `index` (from 1) of the indexed string list `listId`, as GetString.
  HostErr (*GetIndexString)(PluginRef plugin, int32_t listId, int32_t index, char* text, int32_t maxLength);
  void (*Beep)(void);
  void (*ErrorAlert)(const char* text);

  // ---- Standard dialogs --------------------------------------------------
  // Each runs a modal dialog of the host in which the user picks a path, and
  // answers 1 with the chosen Windows path ("C:\...\a.kxw") NUL-terminated in
  // chosen->path, or 0 when the user cancelled (chosen->path is then ""). The
  // dialog shows `title` (or `prompt`) and starts at `start` (a Windows path
  // of a file or a folder; null or "" for the current folder). The host does
  // not test that the file exists or may be written: that is the caller's.
  // A chosen path that does not fit the 300 bytes of PlatformFileSpec is
  // refused by the dialog itself (the user must pick another or cancel).
  //
  // Open: `filters` is a list of wildcard patterns ("*.kxw"), each
  // NUL-terminated, the list ended by an empty one (a second NUL); null shows
  // every file. `proposedName` is the name first shown ("*.kxw"), may be null.
  HostBool (*ChooseFileToOpen)(const char* title, const char* filters, const char* start, const char* proposedName,
                               PlatformFileSpec* chosen);
  // Save: as ChooseFileToOpen without filters; the chosen file may be new.
  HostBool (*ChooseFileToSave)(const char* title, const char* start, const char* proposedName,
                               PlatformFileSpec* chosen);
  // Folder: the chosen path names a folder, without a trailing backslash
  // unless it is a drive's root ("C:\").
  HostBool (*ChooseFolder)(const char* prompt, const char* start, PlatformFileSpec* chosen);

  // An alert that tells the user something and lets the work go on (a file
  // passed over, a value replaced): unlike ErrorAlert it reports no failure.
  // A host without it leaves the pointer null.
  void (*MessageAlert)(const char* text);
};
