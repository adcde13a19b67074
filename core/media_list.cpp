// The media-condition library. Condition names become file names in the
// folder, so a name that would reach outside it, or that the file system
// cannot hold, is refused; a condition file is written whole beside the old
// one and then put in its place, so a failing disk never loses a condition.
#include "core/media_list.h"

#include <cstdio>
#include <cstring>

#include "core/files.h"
#include "core/memory.h"
#include "core/strings.h"
#include "host/build_config.h"
#include "platform/win/winstub.h"

namespace {

constexpr const char* kConditionType = "MediaSettings";
constexpr size_t kNameCapacity = sizeof(MediaCondition::name);

// Folder, a backslash when missing, the name and ".kxf"; 0 when too long.
int conditionPath(char* path, size_t capacity, const char* folder, const char* name) {
  char file[kNameCapacity + 8];
  std::snprintf(file, sizeof file, "%s.kxf", name);
  return joinPath(path, capacity, folder, file);
}

// A name that names one file in the folder: no path, no device, nothing the
// file system would change or refuse.
bool isUsableName(const char* name) {
  size_t length = std::strlen(name);
  if (length == 0 || length >= kNameCapacity) return false;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  if (name[length - 1] == '.' || name[length - 1] == ' ') return false;
  for (const char* c = name; *c != 0; ++c) {
    unsigned char u = static_cast<unsigned char>(*c);
    if (u < 32 || std::strchr("\\/:*?\"<>|", *c) != nullptr) return false;
  }
  // Device names, in any case, with or without an extension: the file
  // system would open the device instead of a file.
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL"};
  static const char* const kNumberedDevices[] = {"COM", "LPT"};
  size_t stem = std::strcspn(name, ".");
  auto sameLetters = [&](const char* device, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      char c = (name[i] >= 'a' && name[i] <= 'z') ? static_cast<char>(name[i] - 32) : name[i];
      if (c != device[i]) return false;
    }
    return true;
  };
  for (const char* device : kDevices)
    if (stem == 3 && sameLetters(device, 3)) return false;
  for (const char* device : kNumberedDevices)
    if (stem == 4 && sameLetters(device, 3) && name[3] >= '1' && name[3] <= '9') return false;
  return true;
}

// Names the file system takes as one file.
bool sameIgnoringCase(const char* a, const char* b) {
  for (; *a != 0 && *b != 0; ++a, ++b) {
    char x = (*a >= 'a' && *a <= 'z') ? static_cast<char>(*a - 32) : *a;
    char y = (*b >= 'a' && *b <= 'z') ? static_cast<char>(*b - 32) : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

bool isConditionFile(const char* path) {
  char type[256];
  GetPrivateProfileStringA("Generic", "Type", "", type, sizeof type, path);
  return std::strcmp(type, kConditionType) == 0;
}

bool writeConditionKeys(const char* path, const MediaCondition* c) {
  char number[16];
  auto put = [&](const char* section, const char* key, const char* value) {
    return WritePrivateProfileStringA(section, key, value, path) != FALSE;
  };
  auto putInt = [&](const char* key, int32_t value) {
    std::snprintf(number, sizeof number, "%d", value);
    return put("Settings", key, number);
  };
  return put("Generic", "Product", "Orvanta Version 2.00") && put("Generic", "Type", kConditionType) &&
         put("Generic", "Version", isCS2() ? "2.0" : "Version") && putInt("Condition_No", c->conditionNo) &&
         putInt("Speed", c->speed) && putInt("Force", c->force) && putInt("Quality", c->quality) &&
         putInt("LineType", c->lineType) && putInt("LinePitch", static_cast<int32_t>(c->pitchMM));
}

// Writes the condition whole into a file beside `path` and only then puts it
// in place, replacing the old one when asked: a disk that fills up half way
// leaves the old file as it was, never half new, half old. The keys go one by
// one into the side file, which nothing loads (it does not end in ".kxf").
bool writeConditionFile(const char* path, const MediaCondition* c, bool replace) {
  char side[MAX_PATH];
  if (std::snprintf(side, sizeof side, "%s.new", path) >= static_cast<int>(sizeof side)) return false;
  DeleteFileA(side);  // what an earlier failure may have left
  if (!writeConditionKeys(side, c) || !MoveFileExA(side, path, replace ? MOVEFILE_REPLACE_EXISTING : 0)) {
    DeleteFileA(side);
    return false;
  }
  return true;
}

void readConditionFile(const char* path, MediaCondition* c) {
  c->conditionNo = static_cast<int32_t>(GetPrivateProfileIntA("Settings", "Condition_No", 0, path));
  c->speed = static_cast<int32_t>(GetPrivateProfileIntA("Settings", "Speed", 0, path));
  c->force = static_cast<int32_t>(GetPrivateProfileIntA("Settings", "Force", 0, path));
  c->quality = static_cast<int32_t>(GetPrivateProfileIntA("Settings", "Quality", 0, path));
  c->lineType = static_cast<int32_t>(GetPrivateProfileIntA("Settings", "LineType", 0, path));
  int32_t pitch = static_cast<int32_t>(GetPrivateProfileIntA("Settings", "LinePitch", 10, path));
  c->pitchMM = pitch;
  c->pitchInch = pitch / 25.4;
}

// Calls visit(path, stem) for each condition file of the folder whose name
// can be a condition's name, in the order the search returns them.
template <typename Visit>
void forEachConditionFile(const char* folder, Visit visit) {
  char pattern[MAX_PATH];
  if (!joinPath(pattern, sizeof pattern, folder, "*.kxf")) return;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    size_t length = std::strlen(found.cFileName);
    if (length <= 4 || length - 4 >= kNameCapacity) continue;  // no room for the name
    char stem[kNameCapacity];
    std::memcpy(stem, found.cFileName, length - 4);
    stem[length - 4] = 0;
    char path[MAX_PATH];
    if (!joinPath(path, sizeof path, folder, found.cFileName)) continue;
    if (!isConditionFile(path)) continue;
    if (!visit(path, stem)) break;
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

}  // namespace

MediaList::MediaList() : entries{}, count(0), folder{} {}

MediaList::~MediaList() { clear(); }

void MediaList::clear() {
  for (int32_t i = 0; i < count; ++i) {
    DisposePtr(entries[i]);
    entries[i] = nullptr;
  }
  count = 0;
  folder[0] = 0;
}

int32_t MediaList::load(const char* newFolder) {
  if (newFolder == nullptr || newFolder[0] == 0) return MEDIALIST_ERROR_NO_FOLDER;
  int32_t found = 0;
  forEachConditionFile(newFolder, [&](const char*, const char*) { return ++found < kMediaListCapacity; });
  count = found;
  copyBounded(folder, sizeof folder, newFolder);
  if (count == 0) return MEDIALIST_ERROR_NO_FILES;
  for (int32_t i = 0; i < count; ++i) {
    entries[i] = static_cast<MediaCondition*>(NewPtr(sizeof(MediaCondition)));
    if (entries[i] == nullptr) {
      clear();
      return MEDIALIST_ERROR_OTHER;
    }
  }
  int32_t filled = 0;
  forEachConditionFile(folder, [&](const char* path, const char* stem) {
    if (filled >= count) return false;
    copyBounded(entries[filled]->name, kNameCapacity, stem);
    readConditionFile(path, entries[filled]);
    ++filled;
    return true;
  });
  // Files that went away between the passes leave no empty entries behind.
  for (int32_t i = filled; i < count; ++i) {
    DisposePtr(entries[i]);
    entries[i] = nullptr;
  }
  count = filled;
  return MEDIALIST_DONE;
}

int MediaList::getName(int32_t index, char* buffer) const {
  if (buffer == nullptr) return 0;
  copyBounded(buffer, kNameCapacity, entries[index]->name);
  return 1;
}

int32_t MediaList::add(int32_t index, const MediaCondition* condition) {
  if (index < 0 || index > count || count >= kMediaListCapacity) return MEDIALIST_ERROR_INVALID_ENTRY;
  if (condition == nullptr || !isUsableName(condition->name)) return MEDIALIST_ERROR_OTHER;
  if (folder[0] == 0) return MEDIALIST_ERROR_NO_FOLDER;
  char path[MAX_PATH];
  if (!conditionPath(path, sizeof path, folder, condition->name)) return MEDIALIST_ERROR_OTHER;
  if (fileExists(path)) return MEDIALIST_ERROR_NAME_EXISTS;

  MediaCondition* entry = static_cast<MediaCondition*>(NewPtr(sizeof(MediaCondition)));
  if (entry == nullptr) return MEDIALIST_ERROR_OTHER;
  copyMediaCondition(entry, condition);
  if (!writeConditionFile(path, entry, false)) {
    DisposePtr(entry);
    return MEDIALIST_ERROR_OTHER;
  }
  for (int32_t i = count; i > index; --i) entries[i] = entries[i - 1];
  entries[index] = entry;
  ++count;
  return MEDIALIST_DONE;
}

int32_t MediaList::modify(int32_t index, const MediaCondition* condition) {
  if (index < 0 || index > count - 1) return MEDIALIST_ERROR_INVALID_ENTRY;
  if (condition == nullptr || !isUsableName(condition->name)) return MEDIALIST_ERROR_OTHER;
  if (folder[0] == 0) return MEDIALIST_ERROR_NO_FOLDER;
  MediaCondition* entry = entries[index];
  char oldPath[MAX_PATH];
  if (!conditionPath(oldPath, sizeof oldPath, folder, entry->name)) return MEDIALIST_ERROR_OTHER;
  if (!isConditionFile(oldPath)) return MEDIALIST_ERROR_NOT_CONDITION_FILE;

  bool renamed = std::strcmp(condition->name, entry->name) != 0;
  char newPath[MAX_PATH];
  if (!conditionPath(newPath, sizeof newPath, folder, condition->name)) return MEDIALIST_ERROR_OTHER;
  // Taking another condition's name would leave two entries on one file. The
  // file system may see a name that differs only in case as the same file.
  bool sameFile = sameIgnoringCase(newPath, oldPath);
  if (renamed && !sameFile && fileExists(newPath)) return MEDIALIST_ERROR_NAME_EXISTS;

  // A new name in another case is the same file: it is replaced.
  if (!writeConditionFile(renamed ? newPath : oldPath, condition, !renamed || sameFile)) return MEDIALIST_ERROR_OTHER;
  if (renamed && !sameFile) DeleteFileA(oldPath);
  copyMediaCondition(entry, condition);
  return MEDIALIST_DONE;
}

int MediaList::remove(int32_t index) {
  int result = deleteFile(entries[index]->name);
  MediaCondition* removed = entries[index];
  for (int32_t i = index; i < count - 1; ++i) entries[i] = entries[i + 1];
  DisposePtr(removed);
  entries[count - 1] = nullptr;
  --count;
  return result;
}

int MediaList::deleteFile(const char* name) {
  char path[MAX_PATH];
  if (folder[0] != 0 && conditionPath(path, sizeof path, folder, name)) DeleteFileA(path);
  return 1;
}

int MediaList::isNameFree(const char* name) const {
  char path[MAX_PATH];
  if (folder[0] == 0 || !conditionPath(path, sizeof path, folder, name)) return 0;
  return !fileExists(path);
}

int32_t MediaList::find(const char* name) const {
  for (int32_t i = 0; i < count; ++i) {
    if (std::strcmp(entries[i]->name, name) == 0) return i;
  }
  return -1;
}

int isUsableMediaName(const char* name) { return name != nullptr && isUsableName(name) ? 1 : 0; }

int32_t MediaList::findFile(const char* name) const {
  if (name == nullptr) return -1;
  for (int32_t i = 0; i < count; ++i) {
    if (sameIgnoringCase(entries[i]->name, name)) return i;
  }
  return -1;
}
