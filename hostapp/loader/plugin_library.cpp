// Opens a deliverable and reads its resources. The resources record is read
// only as far as its `size` says: an older plug-in's shorter record simply
// lacks the later fields.
#include "hostapp/loader/plugin_library.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstring>

#include "platform/sdk/resources.h"

namespace hostapp {
namespace {

// The file name after the last slash: "/opt/plugins/TarvixIL8.aip" gives "TarvixIL8.aip", and a
// path without a slash comes back whole.
std::string baseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// True when the record, `size` bytes long, holds the field ending at `end`.
bool holds(uint32_t size, size_t end) { return end <= size; }

// The byte offset just past a field of PluginResources; a record whose size reaches it carries
// that field.
#define FIELD_END(field) (offsetof(PluginResources, field) + sizeof(PluginResources::field))

// Copies the string table and lists; answers what is wrong, or "".
std::string copyStrings(const PluginResources& r, PluginResourceCopy* out) {
  // A record too short to carry stringCount leaves the table empty rather than failing; the count
  // and pointer are checked before any entry is read.
  if (holds(r.size, FIELD_END(stringCount))) {
    if (r.stringCount < 0 || (r.stringCount > 0 && r.strings == nullptr)) return "bad string table";
    for (int32_t i = 0; i < r.stringCount; ++i) {
      if (r.strings[i].text == nullptr) return "string " + std::to_string(r.strings[i].id) + " has no text";
      // A number given twice would show one text where the other is meant.
      if (!out->strings.emplace(r.strings[i].id, r.strings[i].text).second) {
        return "string " + std::to_string(r.strings[i].id) + " is given twice";
      }
    }
  }
  // A list with count 0 still leaves an empty vector under its id.
  if (holds(r.size, FIELD_END(stringListCount))) {
    if (r.stringListCount < 0 || (r.stringListCount > 0 && r.stringLists == nullptr)) return "bad string lists";
    for (int32_t i = 0; i < r.stringListCount; ++i) {
      const StringListResource& list = r.stringLists[i];
      if (list.count < 0 || (list.count > 0 && list.entries == nullptr)) {
        return "string list " + std::to_string(list.id) + " is malformed";
      }
      // Entries of a second list with the same id go after those of the first, in one vector.
      std::vector<std::string>& entries = out->stringLists[list.id];
      for (int32_t k = 0; k < list.count; ++k) {
        if (list.entries[k] == nullptr) return "string list " + std::to_string(list.id) + " has an empty entry";
        entries.emplace_back(list.entries[k]);
      }
    }
  }
  // The empty answer means success; open tests only for emptiness.
  return "";
}

}  // namespace

// The checks run in this order and the first that fails decides the message; each message is
// prefixed with the file's base name.
std::unique_ptr<PluginLibrary> PluginLibrary::open(const std::string& path, std::string* error) {
  const std::string file = baseName(path);
  // Returning nullptr destroys the partly built library, so its destructor closes whatever dlopen
  // opened.
  auto fail = [&](const std::string& why) {
    *error = file + ": " + why;
    return nullptr;
  };

  std::unique_ptr<PluginLibrary> library(new PluginLibrary());
  // RTLD_NOW resolves every undefined symbol here, so a missing import fails at open and not at a
  // later call; RTLD_LOCAL keeps the library's symbols from other deliverables.
  library->handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library->handle_ == nullptr) {
    const char* why = dlerror();
    return fail(std::string("cannot load: ") + (why ? why : "unknown reason"));
  }

  auto resourcesProc = reinterpret_cast<PluginResourcesProc>(dlsym(library->handle_, kPluginResourcesSymbol));
  if (resourcesProc == nullptr) return fail(std::string("no export ") + kPluginResourcesSymbol);
  const PluginResources* r = resourcesProc();
  if (r == nullptr) return fail("no resources");
  // The property list counts only when the record is long enough to carry it and it is not null.
  if (!holds(r->size, FIELD_END(propertyList)) || r->propertyList == nullptr) return fail("no property list");

  const PluginPropertyList& plist = *r->propertyList;
  PluginResourceCopy& copy = library->resources_;
  // A null kind becomes "", which then fails the comparison with kPluginKind.
  copy.kind = plist.kind ? plist.kind : "";
  copy.interfaceVersion = plist.interfaceVersion;
  if (copy.kind != kPluginKind) return fail("kind \"" + copy.kind + "\", the host loads \"" + kPluginKind + "\"");
  if (copy.interfaceVersion != kPluginInterfaceVersion) {
    return fail("interface version " + std::to_string(copy.interfaceVersion) + ", the host loads " +
                std::to_string(kPluginInterfaceVersion));
  }
  if (plist.entryName == nullptr || plist.entryName[0] == 0) return fail("the property list names no entry");
  copy.entryName = plist.entryName;
  if (plist.pluginName != nullptr && plist.pluginName[0] != 0) {
    copy.pluginName = plist.pluginName;
  } else {
    // "TarvixIL8.aip" gives "TarvixIL8"; a file named just ".aip", or one without that ending,
    // keeps its whole name.
    copy.pluginName = file.size() > 4 && file.ends_with(".aip") ? file.substr(0, file.size() - 4) : file;
  }
  const std::string stringsError = copyStrings(*r, &copy);
  if (!stringsError.empty()) return fail(stringsError);

  library->entry_ = reinterpret_cast<PluginEntryProc>(dlsym(library->handle_, copy.entryName.c_str()));
  if (library->entry_ == nullptr) return fail("no export " + copy.entryName);
  return library;
}

// The handle stays null when dlopen failed, and then nothing is closed.
PluginLibrary::~PluginLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

void* PluginLibrary::symbol(const char* name) const { return dlsym(handle_, name); }

}  // namespace hostapp
