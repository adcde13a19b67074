// The media-condition library. Condition names become file names in the
// folder, so a name that would reach outside it, or that the file system
// cannot hold, is refused; a condition file is written whole beside the old
// one and then put in its place, so a failing disk never loses a condition.
#include "core/media_list.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "core/attach_list.h"
#include "core/field_ranges.h"
#include "core/files.h"
#include "core/memory.h"
#include "core/message_box.h"
#include "core/strings.h"
#include "host/build_config.h"
#include "platform/win/winstub.h"
#include "resources/media_dialogs_ids.h"
#include "resources/string_ids.h"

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

enum class FileKind { Condition, Other, Unreadable };

// A file the folder search found and the profile reader could not read is
// unreadable (no permission, a dangling link), not merely another file.
FileKind conditionFileKind(const char* path) {
  char type[256];
  SetLastError(ERROR_SUCCESS);
  GetPrivateProfileStringA("Generic", "Type", "", type, sizeof type, path);
  if (std::strcmp(type, kConditionType) == 0) return FileKind::Condition;
  return GetLastError() == ERROR_FILE_NOT_FOUND ? FileKind::Unreadable : FileKind::Other;
}

bool isConditionFile(const char* path) { return conditionFileKind(path) == FileKind::Condition; }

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
    const DWORD error = GetLastError();  // the user hears this reason, not the clean-up's
    DeleteFileA(side);
    SetLastError(error);
    return false;
  }
  return true;
}

// One value of a condition file, within the range the media settings dialog
// lets the user enter; a value outside reads as the key's missing-key value,
// as the settings file's do, and the user is told. So a hand-edited file
// never sends the plotter a condition the dialog would refuse.
int32_t readValue(const char* path, const char* file, const char* key, int32_t missing, int32_t low, int32_t high) {
  const int32_t value = static_cast<int32_t>(GetPrivateProfileIntA("Settings", key, missing, path));
  if (value >= low && value <= high) return value;
  showNoteFormat(kStrMediaValueReplaced, file, key, value, low, high, missing);
  return missing;
}

int32_t readRow(const char* path, const char* file, const char* key, int32_t missing, int32_t row) {
  return readValue(path, file, key, missing, fieldRangeTable[row].minimum, fieldRangeTable[row].maximum);
}

void readConditionFile(const char* path, const char* file, MediaCondition* c) {
  c->conditionNo = readValue(path, file, "Condition_No", 0, 0, kConditionNumberCount - 1);
  c->speed = readRow(path, file, "Speed", 0, kRangeSpeed);
  c->force = readRow(path, file, "Force", 0, kRangeForce);
  c->quality = readRow(path, file, "Quality", 0, kRangeQuality);
  c->lineType = readValue(path, file, "LineType", 0, 0, kLineTypeCount - 1);
  const int32_t pitch = readRow(path, file, "LinePitch", 10, kRangePitch);
  c->pitchMM = pitch;
  c->pitchInch = pitch / 25.4;
}

// Calls visit(path, file name, stem, kind) for each file of the folder with
// a condition's ending (a condition, one that could not be read, or one of
// another kind), in the order the search returns them (by name); the stem
// is null when the name is too long to be a condition's.
template <typename Visit>
void forEachConditionFile(const char* folder, Visit visit) {
  char pattern[MAX_PATH];
  if (!joinPath(pattern, sizeof pattern, folder, "*.kxf")) return;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    size_t length = std::strlen(found.cFileName);
    if (length <= 4) continue;
    char path[MAX_PATH];
    if (!joinPath(path, sizeof path, folder, found.cFileName)) continue;
    // A folder under a condition's name cannot be read as one: its layer
    // would be cut without its condition and no word of why.
    const FileKind kind = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Unreadable
                                                                                  : conditionFileKind(path);
    char stem[kNameCapacity];
    const bool fits = length - 4 < kNameCapacity;
    if (fits) {
      std::memcpy(stem, found.cFileName, length - 4);
      stem[length - 4] = 0;
    }
    if (!visit(path, found.cFileName, fits ? stem : nullptr, kind)) break;
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

// The names of the conditions that layers and colours are assigned to.
std::set<std::string> assignedNames(const AttachList* assignments) {
  std::set<std::string> names;
  if (assignments == nullptr) return names;
  for (int32_t i = 0; i < assignments->layerCount; ++i)
    if (assignments->layers[i]->bUse != 0) names.insert(assignments->layers[i]->media);
  for (int32_t i = 0; i < assignments->colorCount; ++i)
    if (assignments->colors[i]->bUse != 0) names.insert(assignments->colors[i]->media);
  return names;
}

// The files a load leaves out, by reason, told in one note. A long list is
// cut to what a note can carry, but a condition that a layer or colour is
// assigned to is always named: its layer would otherwise be cut without a
// word about why.
class NotLoaded {
 public:
  enum Reason { kUnreadable, kNotCondition, kNameTooLong, kNoRoom, kReasons };

  explicit NotLoaded(const AttachList* assignments) : assignments_(assignments) {}

  void add(Reason reason, const char* file, const char* stem) {
    Names& names = names_[reason];
    ++names.count;
    if (names.shown.size() > kShownBytes) {
      if (stem == nullptr || !isAssigned(stem)) return;
      names.shown += ", ";
    } else if (!names.shown.empty()) {
      names.shown += ", ";
    }
    names.shown += file;
    ++names.named;
  }

  void tell(const char* folder) const {
    static const int32_t kTexts[kReasons] = {kStrMediaUnreadable, kStrMediaNotCondition, kStrMediaNameTooLong,
                                              kStrMediaFilesLeftOut};
    int32_t total = 0;
    std::string reasons;
    for (int reason = 0; reason < kReasons; ++reason) {
      const Names& names = names_[reason];
      if (names.count == 0) continue;
      total += names.count;
      std::string list = names.shown;
      if (names.count > names.named) list = formatText(kStrMediaMoreFiles, list.c_str(), names.count - names.named);
      if (!reasons.empty()) reasons += "; ";
      reasons += formatText(kTexts[reason], list.c_str(), kMediaListCapacity);
    }
    if (total > 0) showNoteFormat(kStrMediaNotLoaded, total, folder, reasons.c_str());
  }

 private:
  static constexpr size_t kShownBytes = 600;
  struct Names {
    int32_t count = 0;  // files left out for the reason
    int32_t named = 0;  // of them, those the note names
    std::string shown;
  };

  bool isAssigned(const char* stem) {
    if (!assignedKnown_) {
      assigned_ = assignedNames(assignments_);
      assignedKnown_ = true;
    }
    return assigned_.count(stem) != 0;
  }

  const AttachList* assignments_;
  Names names_[kReasons];
  bool assignedKnown_ = false;
  std::set<std::string> assigned_;
};

// Makes the folder and those above it that are missing; answers whether it
// is there now.
bool makeFolder(const char* folder) {
  const DWORD attributes = GetFileAttributesA(folder);
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  char above[MAX_PATH];
  if (!copyBounded(above, sizeof above, folder)) return false;
  char* cut = std::strrchr(above, '\\');
  while (cut != nullptr && cut[1] == 0) {  // a trailing backslash names the same folder
    *cut = 0;
    cut = std::strrchr(above, '\\');
  }
  if (cut != nullptr && cut > above && cut[-1] != ':') {
    *cut = 0;
    if (!makeFolder(above)) return false;
  }
  return CreateDirectoryA(folder, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// A condition file that could not be written: the user hears which and why.
void tellNotWritten(const char* path) {
  showFileNote(kStrMediaWriteFailedNote, path, GetLastError());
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
  removedNames.clear();
}

int32_t MediaList::load(const char* newFolder, const AttachList* assignments) {
  if (newFolder == nullptr || newFolder[0] == 0) return MEDIALIST_ERROR_NO_FOLDER;
  // The first conditions in name order fill the list; the user hears of
  // every file left out, so a layer assigned to one is not cut without a word.
  int32_t found = 0;
  NotLoaded notLoaded(assignments);
  forEachConditionFile(newFolder, [&](const char*, const char* file, const char* stem, FileKind kind) {
    if (kind == FileKind::Unreadable) {
      notLoaded.add(NotLoaded::kUnreadable, file, stem);
    } else if (kind == FileKind::Other) {
      notLoaded.add(NotLoaded::kNotCondition, file, stem);
    } else if (stem == nullptr) {
      notLoaded.add(NotLoaded::kNameTooLong, file, stem);
    } else if (found < kMediaListCapacity) {
      ++found;
    } else {
      notLoaded.add(NotLoaded::kNoRoom, file, stem);
    }
    return true;
  });
  count = found;
  copyBounded(folder, sizeof folder, newFolder);
  notLoaded.tell(folder);
  if (count == 0) return MEDIALIST_ERROR_NO_FILES;
  for (int32_t i = 0; i < count; ++i) {
    entries[i] = static_cast<MediaCondition*>(NewPtr(sizeof(MediaCondition)));
    if (entries[i] == nullptr) {
      clear();
      return MEDIALIST_ERROR_OTHER;
    }
  }
  int32_t filled = 0;
  forEachConditionFile(folder, [&](const char* path, const char* file, const char* stem, FileKind kind) {
    if (filled >= count) return false;
    if (stem == nullptr || kind != FileKind::Condition) return true;
    copyBounded(entries[filled]->name, kNameCapacity, stem);
    readConditionFile(path, file, entries[filled]);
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
  if (count >= kMediaListCapacity) {
    // The dialogs only say an error occurred: the user hears here why.
    showNoteFormat(kStrMediaListFull, kMediaListCapacity);
    return MEDIALIST_ERROR_INVALID_ENTRY;
  }
  if (index < 0 || index > count) return MEDIALIST_ERROR_INVALID_ENTRY;
  if (condition == nullptr || !isUsableName(condition->name)) return MEDIALIST_ERROR_OTHER;
  if (folder[0] == 0) return MEDIALIST_ERROR_NO_FOLDER;
  char path[MAX_PATH];
  if (!conditionPath(path, sizeof path, folder, condition->name)) return MEDIALIST_ERROR_OTHER;
  if (fileExists(path)) return MEDIALIST_ERROR_NAME_EXISTS;

  MediaCondition* entry = static_cast<MediaCondition*>(NewPtr(sizeof(MediaCondition)));
  if (entry == nullptr) return MEDIALIST_ERROR_OTHER;
  copyMediaCondition(entry, condition);
  // The user folder does not exist on a fresh machine: the first condition
  // makes it.
  if (!makeFolder(folder) || !writeConditionFile(path, entry, false)) {
    tellNotWritten(path);
    DisposePtr(entry);
    return MEDIALIST_ERROR_WRITE;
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
  const char* target = renamed ? newPath : oldPath;
  if (!writeConditionFile(target, condition, !renamed || sameFile)) {
    tellNotWritten(target);
    return MEDIALIST_ERROR_WRITE;
  }
  if (renamed && !sameFile) DeleteFileA(oldPath);
  if (renamed) removedNames.emplace_back(entry->name);
  copyMediaCondition(entry, condition);
  return MEDIALIST_DONE;
}

int MediaList::remove(int32_t index) {
  int result = deleteFile(entries[index]->name);
  removedNames.emplace_back(entries[index]->name);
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

int MediaList::wasRemoved(const char* name) const {
  if (name == nullptr || find(name) >= 0) return 0;
  for (const std::string& removed : removedNames) {
    if (removed == name) return 1;
  }
  return 0;
}
