// Reading a saved-settings file ("*.kxw") that the user chose to load. Save
// writes every key of the settings and of the assignments, so a file that
// lacks one was cut short: it is refused like a file of another kind, never
// loaded in part. Every refusal tells the user which file and why.
#pragma once

#include <cstdint>

struct CutSettings;

enum SavedSettingsResult : int32_t {
  kSavedSettingsRead = 0,
  kSavedSettingsUnreadable = 1,   // missing, a folder, or the system would not read it
  kSavedSettingsNotSettings = 2,  // its [Generic] header is another file's
  kSavedSettingsIncomplete = 3,   // a key of the settings or of an assignment is missing
};

// Reads the file into the record; on any result but kSavedSettingsRead the
// record is unchanged and a note has told the user why.
SavedSettingsResult readSavedSettings(CutSettings* settings, const char* path);
