// The registry calls on HKEY_CURRENT_USER: handles, access rights, Windows'
// answers for sizes and missing keys, and saving. The tree lives in memory,
// read from $ORVANTA_HOME/registry.ini at the first use after each setHome, and
// every change rewrites that file through a temporary file before the call
// answers, so a change the caller saw succeed is on disk and a failed one
// changed nothing. Handles are numbers never reused: a closed one stays invalid.
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/win/internal.h"
#include "platform/win/machine.h"
#include "platform/win/registry_store.h"

namespace {

using winstub::registry::Key;
using winstub::registry::Store;
using winstub::registry::Value;

constexpr uintptr_t kFirstKey = 0x30000;  // handle numbers: 0x30008, 0x30010, ...
constexpr uintptr_t kHandleStep = 8;
constexpr char kFileName[] = "registry.ini";  // in the prefix folder

struct OpenKey {
  std::string path;  // folded; "" is HKEY_CURRENT_USER
  DWORD access;      // KEY_* rights asked when opened
};

struct Registry {
  Store store;
  bool loaded = false;
  unsigned generation = 0;  // of the prefix the store was read from
  bool unreadable = false;  // the file exists but could not be read: never replaced
  std::map<uintptr_t, OpenKey> open;
  uintptr_t lastKey = kFirstKey;
};

// Never destroyed: plug-ins may close keys while the process exits.
Registry& registryState() {
  static auto* state = new Registry;
  return *state;
}

std::string filePath() { return std::string(winstub::home()) + "/" + kFileName; }

// The tree of the current prefix, read again after every setHome.
Store& store() {
  Registry& state = registryState();
  unsigned generation = winstub::internal::homeGeneration();
  if (state.loaded && state.generation == generation) return state.store;
  state.loaded = true;
  state.generation = generation;
  state.unreadable = false;
  state.store = Store();
  FILE* file = std::fopen(filePath().c_str(), "rb");
  if (!file) {
    state.unreadable = errno != ENOENT;
    return state.store;
  }
  std::string content;
  char chunk[65536];
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) content.append(chunk, got);
  state.unreadable = std::ferror(file);
  std::fclose(file);
  if (!state.unreadable) state.store = Store::parse(content);
  return state.store;
}

LONG save() {
  if (registryState().unreadable) return ERROR_ACCESS_DENIED;
  winstub::internal::makeFolders(winstub::home());
  if (winstub::internal::replaceFile(filePath(), store().text(), "RegistryWrite")) return ERROR_SUCCESS;
  return static_cast<LONG>(GetLastError());
}

// The key a handle stands for; null for an unknown or closed handle.
const OpenKey* lookup(HKEY key) {
  static const OpenKey root{"", KEY_ALL_ACCESS};
  if (key == HKEY_CURRENT_USER) return &root;
  auto found = registryState().open.find(reinterpret_cast<uintptr_t>(key));
  return found == registryState().open.end() ? nullptr : &found->second;
}

HKEY newHandle(const std::string& path, DWORD access) {
  Registry& state = registryState();
  uintptr_t handle = state.lastKey += kHandleStep;
  state.open.emplace(handle, OpenKey{path, access});
  return reinterpret_cast<HKEY>(handle);
}

std::string below(std::string path, const std::vector<std::string>& names) {
  for (const std::string& name : names) path += (path.empty() ? "" : "\\") + winstub::registry::folded(name);
  return path;
}

// Makes the keys of names below base and saves them; on failure nothing is made.
LONG createKeys(const std::string& base, const std::vector<std::string>& names, std::string* path,
                std::vector<std::string>* made) {
  Store& tree = store();
  *path = tree.create(base, names, made);
  if (made->empty()) return ERROR_SUCCESS;
  LONG saved = save();
  if (saved != ERROR_SUCCESS)
    for (auto key = made->rbegin(); key != made->rend(); ++key) tree.erase(*key);
  return saved;
}

// Sets the value and saves it; on failure the old value is back.
LONG storeValue(Key& key, std::string_view name, DWORD type, std::string bytes) {
  if (const Value* old = winstub::registry::findValue(key, name); old && old->type == type && old->bytes == bytes)
    return ERROR_SUCCESS;
  auto previous = winstub::registry::setValue(key, name, type, std::move(bytes));
  LONG saved = save();
  if (saved != ERROR_SUCCESS) winstub::registry::restoreValue(key, name, std::move(previous));
  return saved;
}

}  // namespace

LONG RegOpenKeyExA(HKEY parent, LPCSTR subKey, DWORD /*options*/, DWORD access, HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  const OpenKey* base = lookup(parent);
  if (!base) return ERROR_INVALID_HANDLE;
  auto names = winstub::registry::splitPath(subKey ? subKey : "");
  if (!names) return ERROR_INVALID_PARAMETER;
  if (winstub::shouldFail("RegOpenKey")) return ERROR_ACCESS_DENIED;
  Store& tree = store();
  if (!tree.find(base->path)) return ERROR_KEY_DELETED;
  std::string path = below(base->path, *names);
  if (!tree.find(path)) return ERROR_FILE_NOT_FOUND;
  *result = newHandle(path, access);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyExA(HKEY parent, LPCSTR subKey, DWORD /*reserved*/, LPSTR /*className*/, DWORD /*options*/,
                     DWORD access, void* /*security*/, HKEY* result, DWORD* disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  const OpenKey* base = lookup(parent);
  if (!base) return ERROR_INVALID_HANDLE;
  auto names = winstub::registry::splitPath(subKey ? subKey : "");
  if (!subKey || !names) return ERROR_INVALID_PARAMETER;
  if (winstub::shouldFail("RegCreateKey")) return ERROR_ACCESS_DENIED;
  if (!store().find(base->path)) return ERROR_KEY_DELETED;
  std::string path;
  std::vector<std::string> made;
  if (LONG error = createKeys(base->path, *names, &path, &made); error != ERROR_SUCCESS) return error;
  *result = newHandle(path, access);
  if (disposition) *disposition = made.empty() ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, LPCSTR name, DWORD* reserved, DWORD* type, uint8_t* data, DWORD* size) {
  const OpenKey* handle = lookup(key);
  if (!handle) return ERROR_INVALID_HANDLE;
  if (reserved || (data && !size)) return ERROR_INVALID_PARAMETER;
  if (!(handle->access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  if (winstub::shouldFail("RegQueryValue")) return ERROR_ACCESS_DENIED;
  const Key* found = store().find(handle->path);
  if (!found) return ERROR_KEY_DELETED;
  const Value* value = winstub::registry::findValue(*found, name ? name : "");
  if (!value) return ERROR_FILE_NOT_FOUND;
  if (type) *type = value->type;
  auto needed = static_cast<DWORD>(value->bytes.size());
  if (data && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (data) std::memcpy(data, value->bytes.data(), needed);
  if (size) *size = needed;
  return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD /*reserved*/, DWORD type, const uint8_t* data, DWORD size) {
  const OpenKey* handle = lookup(key);
  if (!handle) return ERROR_INVALID_HANDLE;
  if ((!data && size > 0) || (type == REG_DWORD && size != 4)) return ERROR_INVALID_PARAMETER;
  if (!(handle->access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  if (winstub::shouldFail("RegSetValue")) return ERROR_ACCESS_DENIED;
  Key* found = store().find(handle->path);
  if (!found) return ERROR_KEY_DELETED;
  std::string bytes = size > 0 ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
  return storeValue(*found, name ? name : "", type, std::move(bytes));
}

LONG RegCloseKey(HKEY key) {
  if (key == HKEY_CURRENT_USER) return ERROR_SUCCESS;  // predefined: closing it does nothing
  return registryState().open.erase(reinterpret_cast<uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace winstub {

bool registryValue(const std::string& key, const std::string& name, DWORD* type, std::string* bytes) {
  auto names = registry::splitPath(key);
  const Key* found = names ? store().find(below("", *names)) : nullptr;
  const Value* value = found ? registry::findValue(*found, name) : nullptr;
  if (!value) return false;
  if (type) *type = value->type;
  if (bytes) *bytes = value->bytes;
  return true;
}

bool registryDword(const std::string& key, const std::string& name, DWORD* value) {
  DWORD type;
  std::string bytes;
  if (!registryValue(key, name, &type, &bytes) || type != REG_DWORD || bytes.size() != 4) return false;
  if (value) std::memcpy(value, bytes.data(), 4);
  return true;
}

bool setRegistryValue(const std::string& key, const std::string& name, DWORD type, const std::string& bytes) {
  auto names = registry::splitPath(key);
  if (!names) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // Keys and value go to the file in one write, so a failure leaves neither.
  Store& tree = store();
  std::vector<std::string> made;
  Key& found = *tree.find(tree.create("", *names, &made));
  if (const Value* old = registry::findValue(found, name); old && old->type == type && old->bytes == bytes)
    return true;
  auto previous = registry::setValue(found, name, type, bytes);
  LONG error = save();
  if (error == ERROR_SUCCESS) return true;
  registry::restoreValue(found, name, std::move(previous));
  for (auto path = made.rbegin(); path != made.rend(); ++path) tree.erase(*path);
  SetLastError(static_cast<DWORD>(error));
  return false;
}

size_t openRegistryKeys() { return registryState().open.size(); }

}  // namespace winstub
