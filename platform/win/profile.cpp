// The private-profile calls: where the file is, copying answers into the
// caller's buffer, and writing a changed file safely. Settings are saved five
// keys per layer or colour, 10^4 colours and more in one file, so the cost of
// a write must not grow with the file:
// - each file stays parsed in a cache checked against its stamp (one stat a
//   call); the stamp of our own write is trusted (a new file, or one whose
//   modification time we set to the nanosecond), so a burst of writes reads
//   the file once; the mapping of a file's name is remembered;
// - every write is on disk when the call returns (write-through), and a
//   failure answers FALSE to its caller; the host can also ask for the list
//   of failed writes (profileWriteFailures);
// - a write that only adds bytes at the end of the file (a new section at the
//   end, a new key in the last section: what saving new layers and colours
//   does) appends them in place, in one system call, through the file kept
//   open; when that fails the file is cut back to its old length;
// - any other change (a value replaced, a key inserted before others, a
//   deletion) writes the whole file to a temporary file renamed into place;
// - a writer holds the file's exclusive lock (flock) from reading it to
//   putting the change in place, and every read takes the shared lock, so a
//   reader in another process sees the file before a change or after it,
//   never a line cut short, and two writers never lose each other's keys.
//   A program that reads without the lock can only catch an append that
//   crosses a page of the file while its bytes are being copied.
// - a change bracket (Begin/EndPrivateProfileChangeA) holds the exclusive
//   lock from its start to its end, collects every write to its file in
//   memory and puts the file in place once, whole: a record of many keys
//   either stands in the file entirely or not at all.
// Section and key names are compared as the system does: without regard to
// case and with the blanks around them ignored, in every call. Parsing and
// editing the text is profile_document's.
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/win/internal.h"
#include "platform/win/machine.h"
#include "platform/win/profile_document.h"

namespace {

using winstub::profile::Document;

constexpr size_t kMaxCachedFiles = 64;  // files the plug-ins use: a handful
constexpr time_t kSettleSeconds = 2;    // longer than any file-time tick, FAT's 2 s included

// What tells one version of a file from another, short of its bytes.
struct Stamp {
  dev_t device;
  ino_t inode;
  off_t size;
  timespec modified;
  timespec changed;
  bool changeKnown = true;  // false after our own marked append: its modification time says it all
  bool operator==(const Stamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           (!changeKnown || (changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec));
  }
};

struct Cached {
  Stamp stamp;
  std::string content;  // the file's bytes, to confirm a stamp that may hide a change
  Document document;
  bool settled;         // stamp taken well after the last change, or right after our own
                        // write: a new change shows in it
};

std::vector<winstub::ProfileFailure>& failures() {
  static auto* list = new std::vector<winstub::ProfileFailure>;
  return *list;
}

// Answers FALSE after noting the failure; the last error stays.
BOOL failedWrite(const std::string& path) {
  DWORD error = GetLastError();
  failures().push_back({path, error});
  SetLastError(error);
  return FALSE;
}

std::string_view trimmed(LPCSTR name) {
  std::string_view text = name;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::unordered_map<std::string, Cached>& cache() {
  static auto* files = new std::unordered_map<std::string, Cached>;
  return *files;
}

Stamp stampFrom(const struct stat& info) {
  return Stamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

std::optional<Stamp> stampOf(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return stampFrom(info);
}

// The bytes of an open file from its start, and its stamp.
std::optional<std::string> readDescriptor(int descriptor, Stamp* stamp) {
  struct stat info;
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  *stamp = stampFrom(info);
  std::string content;
  char chunk[65536];
  for (off_t at = 0;;) {
    ssize_t got = pread(descriptor, chunk, sizeof chunk, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return content;
    content.append(chunk, static_cast<size_t>(got));
    at += got;
  }
}

// Read under the shared lock, so a writer's change is seen whole or not at all.
std::optional<std::string> readShared(const std::string& path, Stamp* stamp) {
  int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  winstub::internal::lockWaiting(descriptor, LOCK_SH);
  auto content = readDescriptor(descriptor, stamp);
  close(descriptor);
  return content;
}

// A settings file kept open for writing, so a save of many keys does not
// open it for each. A forked child shares the parent's open files, and with
// them its locks: it opens its own.
struct OpenFile {
  int number = -1;
  dev_t device = 0;
  ino_t inode = 0;
  unsigned forkGeneration = 0;
  OpenFile() = default;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (number >= 0) close(number);
  }
};

unsigned& forkGeneration() {
  static unsigned generation = [] {
    pthread_atfork(nullptr, nullptr, [] { ++forkGeneration(); });
    return 0u;
  }();
  return generation;
}

std::unordered_map<std::string, OpenFile>& openFiles() {
  static auto* files = new std::unordered_map<std::string, OpenFile>;
  return *files;
}

// The file now at path with its exclusive lock held, or none (a new file, or
// one we may only replace). A writer that replaced the file while we waited
// leaves us the lock of one no longer linked: the new one is taken instead.
class HeldFile {
 public:
  // seen: what lstat told of path just before, if anything.
  explicit HeldFile(const std::string& path, const struct stat* seen = nullptr) {
    auto& files = openFiles();
    for (int attempt = 0; attempt < 100; ++attempt) {
      struct stat now;
      if (attempt == 0 && seen)
        now = *seen;
      else if (lstat(path.c_str(), &now) != 0)
        return;
      if (!S_ISREG(now.st_mode)) return;
      if (files.size() >= kMaxCachedFiles && !files.count(path)) files.clear();
      OpenFile* file = &files[path];
      if (file->number < 0 || file->device != now.st_dev || file->inode != now.st_ino ||
          file->forkGeneration != forkGeneration()) {
        files.erase(path);
        file = &files[path];
        file->number = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (file->number < 0) {
          files.erase(path);
          return;
        }
        file->device = now.st_dev;
        file->inode = now.st_ino;
        file->forkGeneration = forkGeneration();
      }
      winstub::internal::lockWaiting(file->number, LOCK_EX);
      if (fstat(file->number, &info_) == 0 && info_.st_nlink > 0 && info_.st_dev == file->device &&
          info_.st_ino == file->inode) {
        descriptor_ = file->number;
        return;
      }
      files.erase(path);  // closed, and its lock gone
    }
  }
  ~HeldFile() {
    if (descriptor_ >= 0) flock(descriptor_, LOCK_UN);
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  int descriptor() const { return descriptor_; }
  // The file as it was when the lock was taken.
  const struct stat& info() const { return info_; }

 private:
  int descriptor_ = -1;
  struct stat info_ {};
};

Cached& remember(const std::string& path, Cached entry) {
  auto& files = cache();
  if (files.size() >= kMaxCachedFiles && !files.count(path)) files.clear();
  return files[path] = std::move(entry);
}

// File times advance in ticks of the kernel clock, so a file rewritten within
// one tick keeps its stamp when its size does not change. A stamp is trusted
// alone only once the clock has moved well past the file's time; until then
// the bytes are compared too, which still spares the parse.
bool isSettled(const Stamp& stamp, const timespec& now) {
  return now.tv_sec - stamp.modified.tv_sec > kSettleSeconds;
}

// The parsed file, or null when it does not exist or cannot be read. A
// writer passes the descriptor it holds locked; a reader takes the shared lock.
Document* load(const std::string& path, const HeldFile* held = nullptr) {
  timespec now;  // taken first: any later change gets a time after it
  clock_gettime(CLOCK_REALTIME, &now);
  std::optional<Stamp> stamp = held && held->descriptor() >= 0 ? stampFrom(held->info()) : stampOf(path);
  auto& files = cache();
  auto cached = files.find(path);
  if (!stamp) {
    if (cached != files.end()) files.erase(cached);
    return nullptr;
  }
  if (cached != files.end() && cached->second.stamp == *stamp && cached->second.settled)
    return &cached->second.document;
  // The stamp that goes with the bytes is the one taken on the open file.
  auto content =
      held && held->descriptor() >= 0 ? readDescriptor(held->descriptor(), &*stamp) : readShared(path, &*stamp);
  if (!content) return nullptr;
  if (cached != files.end() && cached->second.stamp == *stamp && cached->second.content == *content) {
    cached->second.settled = isSettled(*stamp, now);
    return &cached->second.document;
  }
  Document document = Document::parse(*content);
  return &remember(path, Cached{*stamp, std::move(*content), std::move(document), isSettled(*stamp, now)})
              .document;
}

struct Mapping {
  unsigned generation;   // of the prefix it was made in
  std::string unixPath;  // "" for a path that leaves its drive
};

// Windows looks for a bare file name in the Windows directory, and a null name
// means win.ini. Mapping a name asks the file system about each folder on the
// way, so the answer is remembered per name; fresh maps it anew, as a name
// may map to another spelling once a file of that name exists.
std::string profilePath(LPCSTR path, bool fresh = true) {
  static auto* mappings = new std::unordered_map<std::string, Mapping>;
  std::string name = path ? path : "win.ini";
  auto known = mappings->find(name);
  unsigned generation = winstub::internal::homeGeneration();
  if (!fresh && known != mappings->end() && known->second.generation == generation) return known->second.unixPath;
  if (name.find_first_of("\\/") == std::string::npos && !(name.size() >= 2 && name[1] == ':'))
    name = "C:\\WINDOWS\\" + name;
  std::string unixPath = winstub::toUnixPath(name);
  if (mappings->size() >= kMaxCachedFiles) mappings->clear();
  (*mappings)[path ? path : "win.ini"] = Mapping{generation, unixPath};
  return unixPath;
}

// The change a Begin opened: its file, locked through a descriptor of its
// own (the shared ones may be closed by other files' writes meanwhile), and
// the file's text with the edits so far. Apart from the cache, which other
// files' reads may empty.
struct OpenChange {
  std::string path;  // Linux path of the file, links resolved
  int descriptor = -1;
  struct stat info {};  // the locked file
  Stamp stamp;          // and the bytes it had, for the cache after the commit
  std::string content;
  Document document;
  bool changed = false;
  bool created = false;  // the empty file was made to lock
};

std::unique_ptr<OpenChange>& openChange() {
  static auto* change = new std::unique_ptr<OpenChange>;
  return *change;
}

// The open change's text when unixPath names its file, by name or, for any
// other spelling or link, by the file itself: reading it otherwise would wait
// for our own lock.
Document* changeFor(const std::string& unixPath) {
  OpenChange* change = openChange().get();
  if (change == nullptr || unixPath.empty()) return nullptr;
  if (unixPath == change->path) return &change->document;
  struct stat info;
  if (stat(unixPath.c_str(), &info) == 0 && info.st_dev == change->info.st_dev && info.st_ino == change->info.st_ino)
    return &change->document;
  return nullptr;
}

// An exclusive lock on the file now at path through a descriptor of its own,
// or -1 (errno set) when it cannot be opened. A writer that replaced the file
// while we waited leaves us the lock of one no longer linked: the new one is
// taken instead.
int lockOwn(const std::string& path, struct stat* info) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    int descriptor = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) return -1;
    winstub::internal::lockWaiting(descriptor, LOCK_EX);
    struct stat now;
    if (fstat(descriptor, info) == 0 && info->st_nlink > 0 && lstat(path.c_str(), &now) == 0 &&
        now.st_dev == info->st_dev && now.st_ino == info->st_ino)
      return descriptor;
    close(descriptor);
  }
  errno = EBUSY;
  return -1;
}

// The parsed file by the remembered mapping, or by a fresh one when that
// finds nothing; unixPath gets the path used.
Document* loadProfile(LPCSTR path, std::string* unixPath) {
  *unixPath = profilePath(path, false);
  if (Document* change = changeFor(*unixPath)) return change;
  if (Document* document = unixPath->empty() ? nullptr : load(*unixPath)) return document;
  *unixPath = profilePath(path, true);
  return unixPath->empty() ? nullptr : load(*unixPath);
}

// The largest cut at or before limit that does not fall inside a UTF-8
// character; ill-formed bytes may be cut anywhere.
size_t characterBoundary(std::string_view text, size_t limit) {
  if (limit >= text.size()) return text.size();
  for (size_t back = 0; back < 4 && back <= limit; ++back) {
    auto byte = static_cast<unsigned char>(text[limit - back]);
    if ((byte & 0xC0) == 0x80) continue;
    size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? limit - back : limit;
  }
  return limit;
}

DWORD copyText(std::string_view text, LPSTR buffer, DWORD size) {
  size_t count = characterBoundary(text, size - 1);
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<DWORD>(count);
}

// names holds each name followed by its NUL; a second NUL ends the list. A
// list that does not fit is cut, ended by two NULs, and answers size - 2.
DWORD copyList(const std::string& names, LPSTR buffer, DWORD size) {
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  if (names.size() + 1 <= size) {
    std::memcpy(buffer, names.data(), names.size());
    buffer[names.size()] = '\0';
    if (names.empty()) buffer[1] = '\0';
    return static_cast<DWORD>(names.size());
  }
  size_t count = characterBoundary(names, size - 2);
  std::memcpy(buffer, names.data(), count);
  std::memset(buffer + count, 0, size - count);
  return size - 2;
}

// The file clock ticks coarsely, so another program's write of the same size
// just after ours could keep our stamp. A modification time set to the
// nanosecond marks the stamp as ours alone; without the right to set it the
// stamp is not trusted and the bytes are compared instead. modified gets the
// time set.
bool markAsOurs(int descriptor, timespec* modified = nullptr) {
  timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  clock_gettime(CLOCK_REALTIME, &times[1]);
  if (futimens(descriptor, times) != 0) return false;
  if (modified) *modified = times[1];
  return true;
}

// Writes the cached document as the whole file, through a temporary file.
// The new file stays locked until its stamp is taken: a writer in another
// process that finds it at once must not change it before, or the stamp
// would vouch for bytes we do not have.
bool replaceWhole(const std::string& path, Cached& entry) {
  std::string content = entry.document.text();
  int written = -1;
  winstub::internal::interruptionPoint();
  if (!winstub::internal::replaceFile(path, content, "ProfileWrite", &written)) return false;
  bool marked = markAsOurs(written);
  struct stat info;
  bool known = fstat(written, &info) == 0;
  close(written);
  entry.content = std::move(content);
  if (known) entry.stamp = stampFrom(info);
  entry.settled = known && marked;
  return true;
}

// Adds bytes at the end of the file held locked, whose bytes the entry holds.
// The bytes go in one call, which even a reader without the lock sees whole
// unless they cross a page; a failure cuts the file back to its old length
// before the lock is let go.
bool appendInPlace(int held, Cached& entry, const std::string& bytes) {
  off_t end = entry.stamp.size;
  DWORD error = ERROR_SUCCESS;
  winstub::internal::interruptionPoint();
  if (winstub::shouldFail("ProfileWrite")) {
    winstub::internal::writeAll(held, bytes.data(), bytes.size() / 2, end);  // as if the disk failed halfway through
    error = ERROR_WRITE_FAULT;
  } else if (!winstub::internal::writeAll(held, bytes.data(), bytes.size(), end)) {
    error = winstub::internal::errorFromErrno(errno);
  }
  if (error != ERROR_SUCCESS) {
    while (ftruncate(held, end) != 0 && errno == EINTR) {
    }
    SetLastError(error);
    return false;
  }
  entry.content += bytes;
  entry.stamp.size = end + static_cast<off_t>(bytes.size());
  timespec modified;
  struct stat info;
  if (markAsOurs(held, &modified)) {
    entry.stamp.modified = modified;
    entry.stamp.changeKnown = false;
    entry.settled = true;
  } else if (fstat(held, &info) == 0) {
    entry.stamp = stampFrom(info);
    entry.settled = false;
  } else {
    entry.stamp.size = -1;  // read again next time
    entry.settled = false;
  }
  return true;
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR path) {
  if (!buffer || size == 0) return 0;
  std::string unixPath;
  const Document* document = loadProfile(path, &unixPath);
  if (!document) SetLastError(ERROR_FILE_NOT_FOUND);
  if (!section) return copyList(document ? document->sectionNames() : "", buffer, size);
  if (!key) return copyList(document ? document->keyNames(trimmed(section)) : "", buffer, size);
  if (auto value = document ? document->value(trimmed(section), trimmed(key)) : std::nullopt)
    return copyText(*value, buffer, size);
  std::string_view fallback = defaultValue ? defaultValue : "";
  while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t')) fallback.remove_suffix(1);
  return copyText(fallback, buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR path) {
  auto fallback = static_cast<UINT>(defaultValue);
  std::string unixPath;
  const Document* document = section && key ? loadProfile(path, &unixPath) : nullptr;
  auto value = document ? document->value(trimmed(section), trimmed(key)) : std::nullopt;
  if (!value) return fallback;
  std::string_view text = *value;
  bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  UINT base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
      std::isxdigit(static_cast<unsigned char>(text[2]))) {
    base = 16;
    text.remove_prefix(2);
  }
  UINT number = 0;  // wraps modulo 2^32, as the unsigned answer does
  size_t digits = 0;
  for (char c : text) {
    UINT digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<UINT>(c - '0');
    else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
      digit = static_cast<UINT>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    else
      break;
    number = number * base + digit;
    ++digits;
  }
  if (digits == 0) return fallback;
  return negative ? 0u - number : number;
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR path) {
  if (!section) {
    // All null is the call that flushes the system's profile cache.
    if (!key && !value) {
      cache().clear();
      return TRUE;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A file read before needs no more questions; any other is looked at.
  std::string unixPath = profilePath(path, false);
  if (Document* change = changeFor(unixPath)) {
    std::string_view sectionName = trimmed(section);
    bool changed = !key     ? change->deleteSection(sectionName)
                   : !value ? change->deleteKey(sectionName, trimmed(key))
                            : change->setValue(sectionName, trimmed(key), value);
    openChange()->changed = openChange()->changed || changed;
    return TRUE;
  }
  auto known = cache().find(unixPath);
  struct stat now;
  if (known == cache().end() || lstat(unixPath.c_str(), &now) != 0 || !S_ISREG(now.st_mode)) known = cache().end();
  // Saving settings again writes mostly what the file holds: a value the
  // trusted copy already has costs one stat, no lock.
  if (known != cache().end() && key && value && known->second.settled &&
      known->second.stamp == stampFrom(now) && known->second.document.holds(trimmed(section), trimmed(key), value))
    return TRUE;
  std::optional<HeldFile> held;
  if (known != cache().end() && held.emplace(unixPath, &now).descriptor() < 0) held.reset();
  if (!held) {
    unixPath = profilePath(path, true);
    struct stat info;
    if (unixPath.empty() || stat(winstub::internal::parentFolder(unixPath).c_str(), &info) != 0 ||
        !S_ISDIR(info.st_mode)) {
      SetLastError(ERROR_PATH_NOT_FOUND);  // Windows does not make the folder
      return failedWrite(unixPath.empty() ? std::string(path ? path : "win.ini") : unixPath);
    }
    // Replacing a link would cut it; write where it points instead.
    if (lstat(unixPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
      if (char* target = realpath(unixPath.c_str(), nullptr)) {
        unixPath = target;
        std::free(target);
      }
    }
    held.emplace(unixPath);
  }
  Document* document = load(unixPath, &*held);
  bool existed = document != nullptr;
  if (!document) {
    // A file that exists but cannot be read must not be replaced by a blank one.
    if (stampOf(unixPath)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return failedWrite(unixPath);
    }
    document = &remember(unixPath, Cached{}).document;
  }
  // The cached copy is edited in place; a failed write drops it, and the file,
  // left as it was, is read again next time.
  std::string appended;
  std::string_view sectionName = trimmed(section);
  bool changed = !key     ? document->deleteSection(sectionName)
                 : !value ? document->deleteKey(sectionName, trimmed(key))
                          : document->setValue(sectionName, trimmed(key), value, &appended);
  if (!changed) {
    if (!existed) cache().erase(unixPath);
    return TRUE;
  }
  Cached& entry = cache()[unixPath];
  bool inPlace = existed && !appended.empty() && held->descriptor() >= 0;
  bool written = inPlace ? appendInPlace(held->descriptor(), entry, appended) : replaceWhole(unixPath, entry);
  if (!written) {
    cache().erase(unixPath);
    return failedWrite(unixPath);
  }
  return TRUE;
}

BOOL BeginPrivateProfileChangeA(LPCSTR path) {
  if (openChange()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string unixPath = profilePath(path, true);
  struct stat info;
  if (unixPath.empty() || stat(winstub::internal::parentFolder(unixPath).c_str(), &info) != 0 ||
      !S_ISDIR(info.st_mode)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return failedWrite(unixPath.empty() ? std::string(path ? path : "win.ini") : unixPath);
  }
  if (lstat(unixPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    if (char* target = realpath(unixPath.c_str(), nullptr)) {
      unixPath = target;
      std::free(target);
    }
  }
  auto change = std::make_unique<OpenChange>();
  change->path = unixPath;
  // A file that is not there yet is made empty, so that there is something
  // to lock: two processes making it at once must not both think it new.
  int made = open(unixPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (made >= 0) {
    close(made);
    change->created = true;
  } else if (errno != EEXIST) {
    SetLastError(winstub::internal::errorFromErrno(errno));
    return failedWrite(unixPath);
  }
  errno = 0;
  change->descriptor = lockOwn(unixPath, &change->info);
  std::optional<std::string> content;
  if (change->descriptor >= 0) content = readDescriptor(change->descriptor, &change->stamp);
  if (!content) {
    // A file that cannot be read or locked must not be replaced by one
    // that never saw its keys.
    DWORD error = errno != 0 ? winstub::internal::errorFromErrno(errno) : ERROR_ACCESS_DENIED;
    if (change->descriptor >= 0) close(change->descriptor);
    if (change->created) unlink(unixPath.c_str());
    SetLastError(error);
    return failedWrite(unixPath);
  }
  // A file made empty just now by another process is new to us too.
  change->created = change->created || content->empty();
  change->document = Document::parse(*content);
  change->content = std::move(*content);
  openChange() = std::move(change);
  return TRUE;
}

BOOL EndPrivateProfileChangeA(LPCSTR path, BOOL commit) {
  std::unique_ptr<OpenChange>& open = openChange();
  if (!open || changeFor(profilePath(path, false)) == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::unique_ptr<OpenChange> change = std::move(open);
  bool written = false;
  DWORD error = ERROR_SUCCESS;
  if (commit && change->changed) {
    Cached entry{change->stamp, std::move(change->content), std::move(change->document), false};
    written = replaceWhole(change->path, entry);
    if (written)
      remember(change->path, std::move(entry));
    else
      error = GetLastError();
  }
  if (!written) cache().erase(change->path);
  // An empty file made only to be locked goes again, before the lock does:
  // nobody else has written to it meanwhile.
  struct stat now;
  if (!written && change->created && lstat(change->path.c_str(), &now) == 0 && now.st_ino == change->info.st_ino &&
      now.st_dev == change->info.st_dev && now.st_size == 0)
    unlink(change->path.c_str());
  close(change->descriptor);
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return failedWrite(change->path);
  }
  return TRUE;
}

BOOL FailPrivateProfileChangeA(LPCSTR path, DWORD error) {
  const OpenChange* open = openChange().get();
  if (open == nullptr || changeFor(profilePath(path, false)) == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string unixPath = open->path;
  EndPrivateProfileChangeA(path, FALSE);
  SetLastError(error);
  failedWrite(unixPath);
  return TRUE;
}

namespace winstub {

std::vector<ProfileFailure> profileWriteFailures() { return failures(); }

void clearProfileWriteFailures() { failures().clear(); }

}  // namespace winstub
