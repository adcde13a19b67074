// The media-condition library of one folder: every condition file "*.kxf" of
// the folder loaded into memory, and conditions added, changed and removed on
// disk at once. At most 512 conditions; names are the file names. A load
// tells the user which files it left out and which values it replaced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings.h"

constexpr int32_t kMediaListCapacity = 512;
// The user's own conditions live on the machine, not beside the plug-in,
// whose folder a new build or install replaces; the folder is made when the
// first condition is saved.
constexpr const char* kUserMediaFolder = "C:\\Orvanta Settings";
constexpr int32_t kConditionNumberCount = 8;  // tool conditions 0..7, shown and sent as 1..8

// Result codes of load, add and modify.
constexpr int32_t MEDIALIST_DONE = 0;
constexpr int32_t MEDIALIST_ERROR_NO_FOLDER = 1;
constexpr int32_t MEDIALIST_ERROR_INVALID_ENTRY = 2;
constexpr int32_t MEDIALIST_ERROR_NAME_EXISTS = 3;
constexpr int32_t MEDIALIST_ERROR_NOT_CONDITION_FILE = 4;
constexpr int32_t MEDIALIST_ERROR_NO_FILES = 5;
constexpr int32_t MEDIALIST_ERROR_WRITE = 6;  // the condition file could not be written: nothing changed
constexpr int32_t MEDIALIST_ERROR_OTHER = 8;

class AttachList;

class MediaList {
 public:
  MediaList();
  virtual ~MediaList();
  MediaList(const MediaList&) = delete;
  MediaList& operator=(const MediaList&) = delete;

  // 0, 1 or 5 (8 when memory runs out: nothing kept). The note about the
  // files not loaded names every one that a layer or colour of the
  // assignments is assigned to, however long the list.
  int32_t load(const char* folder, const AttachList* assignments = nullptr);
  void clear();
  int getName(int32_t index, char* buffer) const;  // buffer of at least 32 bytes
  // The folder is made when it is not there yet. 0, 1, 2, 3, 6 or 8.
  int32_t add(int32_t index, const MediaCondition* condition);
  int32_t modify(int32_t index, const MediaCondition* condition);  // 0, 1, 2, 3, 4, 6 or 8
  int remove(int32_t index);
  int deleteFile(const char* name);
  int isNameFree(const char* name) const;
  int32_t find(const char* name) const;
  // The entry whose file the name names: compared without regard to case,
  // as the file system compares names; -1 when none.
  int32_t findFile(const char* name) const;
  // 1 when this list removed the condition of that name, or renamed it, and
  // has none of that name now: assignments to it fall back to the default.
  // A name the list never loaded is not removed: its assignments stay.
  int wasRemoved(const char* name) const;

  int32_t getCount() const { return count; }
  const MediaCondition* entry(int32_t index) const {
    return index >= 0 && index < count ? entries[index] : nullptr;
  }
  const char* getFolder() const { return folder; }

 private:
  MediaCondition* entries[kMediaListCapacity];  // slot i holds entry i; null from count on
  int32_t count;
  char folder[260];  // as passed to load; empty until loaded
  std::vector<std::string> removedNames;  // by remove and by modify's renames
};

// 1 when the name can be a condition's: it names one file in the folder (no
// path, device, wildcard or control character, no trailing dot or blank).
int isUsableMediaName(const char* name);
