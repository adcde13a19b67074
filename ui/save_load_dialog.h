// The Save / Load Settings dialog of the settings dialog: saves the working
// copy with the document's layer and colour assignments to a saved-settings
// file "*.kxw" of the user's choosing, or loads such a file into the working
// copy and shows it in every control of the open settings dialog.
#pragma once

#include <cstdint>

#include "platform/sdk/adm_types.h"

struct CutSettings;

// Runs the dialog over the working copy; answers its modal result.
int32_t runSaveLoadDialog(CutSettings* settings);

HostErr SaveLoadDialogInit(ADMDialogRef dialog);
void SaveSettingsButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void LoadSettingsButtonUp(ADMItemRef item, ADMNotifierRef notifier);

// Writes the settings (the user's own layout while registration marks force
// theirs) and the assignment sections to `path`. A trial file beside it takes
// every key first; the file itself is written only when the trial was whole,
// so a folder or disk that refuses writes leaves it as it was, and the trial
// file goes again. 1 when written; 0 after a note naming the file and why.
int saveSettingsFile(const CutSettings* settings, const char* path);
