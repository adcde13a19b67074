// The media-condition library of one folder: every condition file "*.kxf" of
// the folder loaded into memory, and conditions added, changed and removed on
// disk at once. At most 512 conditions; names are the file names.
#pragma once

#include <cstdint>

#include "core/settings.h"

constexpr int32_t kMediaListCapacity = 512;

// Result codes of load, add and modify.
constexpr int32_t MEDIALIST_DONE = 0;
constexpr int32_t MEDIALIST_ERROR_NO_FOLDER = 1;
constexpr int32_t MEDIALIST_ERROR_INVALID_ENTRY = 2;
constexpr int32_t MEDIALIST_ERROR_NAME_EXISTS = 3;
constexpr int32_t MEDIALIST_ERROR_NOT_CONDITION_FILE = 4;
constexpr int32_t MEDIALIST_ERROR_NO_FILES = 5;
constexpr int32_t MEDIALIST_ERROR_OTHER = 8;

class MediaList {
 public:
  MediaList();
  virtual ~MediaList();
  MediaList(const MediaList&) = delete;
  MediaList& operator=(const MediaList&) = delete;

  int32_t load(const char* folder);  // 0, 1 or 5 (8 when memory runs out: nothing kept)
  void clear();
  int getName(int32_t index, char* buffer) const;  // buffer of at least 32 bytes
  int32_t add(int32_t index, const MediaCondition* condition);     // 0, 1, 2, 3 or 8
  int32_t modify(int32_t index, const MediaCondition* condition);  // 0, 1, 2, 3, 4 or 8
  int remove(int32_t index);
  int deleteFile(const char* name);
  int isNameFree(const char* name) const;
  int32_t find(const char* name) const;
  // The entry whose file the name names: compared without regard to case,
  // as the file system compares names; -1 when none.
  int32_t findFile(const char* name) const;

  int32_t getCount() const { return count; }
  const MediaCondition* entry(int32_t index) const {
    return index >= 0 && index < count ? entries[index] : nullptr;
  }
  const char* getFolder() const { return folder; }

 private:
  MediaCondition* entries[kMediaListCapacity];  // slot i holds entry i; null from count on
  int32_t count;
  char folder[260];  // as passed to load; empty until loaded
};

// 1 when the name can be a condition's: it names one file in the folder (no
// path, device, wildcard or control character, no trailing dot or blank).
int isUsableMediaName(const char* name);
