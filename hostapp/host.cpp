// The host object: plug-in records, message dispatch with the balance check,
// Unload/Reload with the kept globals, start-up and shut-down of all plug-ins,
// and the book-keeping the suites share (acquisitions, alerts, dialogs).
// Messages are few (tens per run); lookups walk the two plug-in records.
#include "hostapp/host.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "hostapp/adm/dialog_manager.h"
#include "hostapp/loader/plugin_folder.h"
#include "hostapp/suites/suites.h"
#include "platform/sdk/ai_notifier.h"

namespace hostapp {
namespace {

// Set by the constructor and cleared by the destructor; the constructor aborts when it is already
// set, so the suites' C functions see at most one host.
Host* gActive = nullptr;

// A path with no slash gives "."; a path whose only slash is the first character gives the empty
// string.
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string fileOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Takes the four bytes high first. If any byte falls outside printable ASCII (0x20 to 0x7E), the
// decimal number is returned instead, so a small code such as 5 prints as "5". Bytes of 0x80 and
// above fail one of the two tests whether char is signed or not.
std::string describeError(HostErr error) {
  const auto u = static_cast<uint32_t>(error);
  char code[5] = {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
                  static_cast<char>(u), 0};
  for (int i = 0; i < 4; ++i) {
    if (code[i] < 0x20 || code[i] > 0x7E) return std::to_string(error);
  }
  return std::string("'") + code + "'";
}

// The suites are installed before this host is published through gActive.
Host::Host(HostVersion version) : registry_(version) {
  if (gActive != nullptr) {
    std::fputs("orvanta: a second host was made while one is live\n", stderr);
    std::abort();
  }
  installSuites(registry_);
  gActive = this;
}

// Shut-down comes before closing because Shutdown is a message and needs the library open; gActive
// is cleared last, so suites called during shut-down still find this host.
Host::~Host() {
  shutdownAll();
  closeAll();
  gActive = nullptr;
}

Host* Host::active() { return gActive; }

const BasicSuite* Host::basicSuite() const { return hostapp::basicSuite(); }

// ---- Loading ------------------------------------------------------------------

PluginRecord* Host::load(const std::string& path, std::string* error) {
  // realpath makes the path absolute and resolves links. This lets the duplicate test below catch
  // two spellings of one file, and it fails for a file that does not exist.
  char real[PATH_MAX];
  if (realpath(path.c_str(), real) == nullptr) {
    *error = fileOf(path) + ": not found in " + folderOf(path);
    return nullptr;
  }
  for (const auto& record : records_) {
    if (record->path == real) {
      *error = fileOf(path) + ": already loaded";
      return nullptr;
    }
  }
  std::unique_ptr<PluginLibrary> library = PluginLibrary::open(real, error);
  if (!library) return nullptr;
  auto record = std::make_unique<PluginRecord>();
  record->path = real;
  record->resources = library->resources();
  record->name = record->resources.pluginName;
  record->library = std::move(library);
  records_.push_back(std::move(record));
  // Records are held by unique_ptr, so the returned pointer stays valid as records_ grows.
  return records_.back().get();
}

// Stops at the first failure; deliverables loaded before it stay loaded.
bool Host::loadDeliverables(const std::string& folder, const std::vector<PluginKind>& order, std::string* error) {
  for (PluginKind kind : order) {
    if (load(deliverablePath(folder, kind, version()), error) == nullptr) return false;
  }
  return true;
}

std::vector<PluginRecord*> Host::plugins() const {
  std::vector<PluginRecord*> list;
  for (const auto& record : records_) list.push_back(record.get());
  return list;
}

// The first record with that name wins.
PluginRecord* Host::plugin(std::string_view name) const {
  for (const auto& record : records_) {
    if (record->name == name) return record.get();
  }
  return nullptr;
}

PluginRecord* Host::fromRef(PluginRef ref) const {
  for (const auto& record : records_) {
    if (record->ref() == ref) return record.get();
  }
  return nullptr;
}

// ---- Messages -----------------------------------------------------------------

bool Host::isBeingCalled(const PluginRecord& plugin) const {
  for (const PluginRecord* p : calling_) {
    if (p == &plugin) return true;
  }
  return false;
}

// A record that is neither open nor unloaded was closed by closeAll and is refused. An unloaded
// one is reopened first through reload, which itself sends Reload as a nested message.
HostErr Host::send(PluginRecord& plugin, const char* caller, const char* selector, HostMessage* message) {
  if (!plugin.loaded()) {
    if (!plugin.unloaded) return kBadParameterErr;
    if (const HostErr error = reload(plugin)) return error;
  }
  message->self = plugin.ref();
  message->globals = plugin.globals;
  message->basic = basicSuite();

  // A copy of the counts, compared after the call. Acquisitions made inside nested messages to
  // other plug-ins go to their own records, so they do not affect this comparison.
  const std::map<SuiteKey, int> before = plugin.held;
  // Pushed before the call so that caller() names this plug-in for every suite call made inside
  // the entry.
  calling_.push_back(&plugin);
  HostErr result = kNoErr;
  // A plug-in built on the host's C++ wrapper classes may let a host error
  // code escape as an exception; it ends the message with that code.
  try {
    result = plugin.library->entry()(caller, selector, message);
  } catch (HostErr error) {
    result = error;
    report(plugin.name + ": " + caller + "/" + selector + " threw " + describeError(error));
  } catch (...) {
    result = kCantHappenErr;
    report(plugin.name + ": " + caller + "/" + selector + " threw an exception");
  }
  calling_.pop_back();
  // The globals handed back are kept even when the entry failed or threw.
  plugin.globals = message->globals;

  // Differences are listed over the union of keys in set order. For example, a snapshot of {A
  // v3:1} against a result of {B v1:2} reports "A v3 -1, B v1 +2".
  const bool balanced = plugin.held == before;
  if (!balanced) {
    Imbalance imbalance{plugin.name, caller, selector, {}};
    std::set<SuiteKey> keys;
    for (const auto& entry : before) keys.insert(entry.first);
    for (const auto& entry : plugin.held) keys.insert(entry.first);
    std::string list;
    for (const SuiteKey& key : keys) {
      const int now = plugin.held.count(key) ? plugin.held.at(key) : 0;
      const int then = before.count(key) ? before.at(key) : 0;
      if (now == then) continue;
      imbalance.suites.push_back({key, now - then});
      list += (list.empty() ? "" : ", ") + key.name + " v" + std::to_string(key.version) + " " +
              (now > then ? "+" : "") + std::to_string(now - then);
    }
    imbalances_.push_back(imbalance);
    report(plugin.name + ": " + caller + "/" + selector + " left suites unbalanced: " + list);
    // Judge the next message on its own: the counts go back to what they were.
    plugin.held = before;
  }
  // Every message is recorded, with its answer and whether it balanced.
  plugin.results.push_back({caller, selector, result, balanced});
  return result;
}

HostErr Host::startup(PluginRecord& plugin) {
  if (plugin.started) return kBadParameterErr;
  HostMessage message{};
  const HostErr result = send(plugin, kCallerInterface, kSelectorStartup, &message);
  // Only an answer of 0 marks the plug-in started, so shutdownAll never sends Shutdown to one
  // whose start-up failed.
  plugin.started = result == kNoErr;
  return result;
}

HostErr Host::shutdown(PluginRecord& plugin) {
  if (!plugin.started) return kBadParameterErr;
  HostMessage message{};
  const HostErr result = send(plugin, kCallerInterface, kSelectorShutdown, &message);
  // Cleared whatever Shutdown answered, so a second shutdown answers kBadParameterErr.
  plugin.started = false;
  return result;
}

HostErr Host::about(PluginRecord& plugin) {
  HostMessage message{};
  return send(plugin, kCallerInterface, kSelectorAbout, &message);
}

HostErr Host::unload(PluginRecord& plugin) {
  if (!plugin.loaded() || isBeingCalled(plugin) || plugin.accessCount > 0) return kBadParameterErr;
  HostMessage message{};
  const HostErr result = send(plugin, kCallerAccess, kSelectorUnload, &message);
  // The library is closed even when Unload answered an error; the globals from that message stay
  // in the record for reload.
  plugin.library.reset();
  plugin.unloaded = true;
  return result;
}

HostErr Host::reload(PluginRecord& plugin) {
  if (plugin.loaded() || !plugin.unloaded) return kBadParameterErr;
  std::string error;
  // On failure the record stays unloaded with no library, so a later message tries to reopen it
  // again.
  plugin.library = PluginLibrary::open(plugin.path, &error);
  if (!plugin.library) {
    report("reload failed: " + error);
    return kCantHappenErr;
  }
  plugin.unloaded = false;
  HostMessage message{};
  return send(plugin, kCallerAccess, kSelectorReload, &message);
}

HostErr Host::sendMenu(MenuItemHandle handle, const char* selector) {
  MenuItem* item = menus_.item(handle);
  // Host-owned items have no owner and are refused here.
  if (item == nullptr || item->owner == nullptr) return kBadParameterErr;
  MenuMessage message{};
  message.menuItem = handle;
  return send(*item->owner, kCallerMenu, selector, &message.d);
}

HostErr Host::menuGo(MenuItemHandle item) { return sendMenu(item, kSelectorGo); }
HostErr Host::menuUpdate(MenuItemHandle item) { return sendMenu(item, kSelectorUpdate); }

int Host::raise(const char* type, void* data) {
  int sent = 0;
  // Notifiers added while the host notifies wait for the next time.
  const size_t count = notifiers_.all().size();
  for (size_t i = 0; i < count; ++i) {
    Notifier& notifier = notifiers_.all()[i];
    if (!notifier.active || notifier.type != type) continue;
    // A closed owner is skipped, while an unloaded one is reopened by send.
    if (!notifier.owner->loaded() && !notifier.owner->unloaded) continue;  // closed for good
    NotifyMessage message{};
    message.notifier = notifier.handle();
    message.type = type;
    message.data = data;
    // The answer is ignored: sent counts the messages delivered, not the successes.
    send(*notifier.owner, kCallerNotifier, kSelectorNotify, &message.d);
    ++sent;
  }
  return sent;
}

bool Host::startAll() {
  bool allStarted = true;
  // A failed start-up is reported and the rest still start; the notifier is raised either way.
  for (const auto& record : records_) {
    if (record->started) continue;
    const HostErr result = startup(*record);
    if (result != kNoErr) {
      report(record->name + ": Startup answered " + describeError(result));
      allStarted = false;
    }
  }
  raise(kAIApplicationStartedNotifier);
  return allStarted;
}

void Host::shutdownAll() {
  // Reverse load order, which is also reverse start order because startAll starts in load order.
  for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
    if ((*it)->started) shutdown(**it);
  }
}

void Host::closeAll() {
  for (const auto& record : records_) {
    record->library.reset();
    // Clearing unloaded as well marks the record closed, so send refuses it and raise skips it.
    record->unloaded = false;
  }
}

// ---- Services for the suites --------------------------------------------------

HostErr Host::acquireSuite(const char* name, int32_t version, const void** suite) {
  if (suite == nullptr) return kBadParameterErr;
  *suite = nullptr;
  if (name == nullptr) return kBadParameterErr;
  // The injected fault is checked before the lookup, so it takes the place of kSuiteNotFoundErr
  // too.
  if (const HostErr error = faults_.check(std::string("acquire:") + name)) return error;
  const void* found = registry_.find(name, version);
  if (found == nullptr) return kSuiteNotFoundErr;
  PluginRecord* plugin = caller();
  // Outside any message the count goes to hostHeld_. acquireCount only ever grows and is never
  // part of the balance check.
  ++heldBy(plugin)[SuiteKey{name, version}];
  if (plugin != nullptr) ++plugin->acquireCount[SuiteKey{name, version}];
  *suite = found;
  return kNoErr;
}

HostErr Host::releaseSuite(const char* name, int32_t version) {
  if (name == nullptr) return kBadParameterErr;
  if (const HostErr error = faults_.check(std::string("release:") + name)) return error;
  std::map<SuiteKey, int>& held = heldBy(caller());
  auto it = held.find(SuiteKey{name, version});
  // Releasing a suite not held is refused, so a count never drops below 1. Erasing at zero leaves
  // no 0 entries, so a suite acquired and released within one message makes held compare equal to
  // the snapshot.
  if (it == held.end()) return kBadParameterErr;
  if (--it->second == 0) held.erase(it);
  return kNoErr;
}

void Host::alert(Alert::Kind kind, std::string text) {
  // The alert is stored with the calling plug-in's name (empty outside a message) before the sink
  // sees it.
  alerts_.push_back(Alert{kind, std::move(text), caller() ? caller()->name : std::string()});
  if (alertSink_) alertSink_(alerts_.back());
}

int32_t Host::modal(PluginRef ref, const char* name, int32_t dialogId, int32_t options, ADMDialogInitProc initProc,
                    ADMUserData userData) {
  PluginRecord* plugin = fromRef(ref);
  const size_t index = dialogRequests_.size();
  // Every request is logged, refused ones included, with -1 as the result until the runner
  // answers.
  dialogRequests_.push_back(DialogRequest{plugin ? plugin->name : "", name ? name : "", dialogId, options, -1});
  if (plugin == nullptr || name == nullptr || dialogRunner_ == nullptr) return -1;
  // The runner may open further dialogs, so the request is found again by index.
  const int32_t result = dialogRunner_->modal(*plugin, name, dialogId, options, initProc, userData);
  dialogRequests_[index].result = result;
  return result;
}

void Host::setDialogManager(adm::DialogManager* manager) {
  // Detaching clears the runner only if the runner was this manager; a runner set separately
  // stays.
  if (manager == nullptr && dialogRunner_ == dialogManager_) dialogRunner_ = nullptr;
  dialogManager_ = manager;
  if (manager != nullptr) dialogRunner_ = manager;
}

void Host::destroyDialog(ADMDialogRef dialog) {
  // Counted even when no runner is attached.
  ++destroyedDialogs_;
  if (dialogRunner_ != nullptr) dialogRunner_->destroy(dialog);
}

void Host::report(const std::string& text) {
  // A sink, when set, replaces stderr entirely.
  if (diagnosticSink_) {
    diagnosticSink_(text);
  } else {
    std::fprintf(stderr, "orvanta: %s\n", text.c_str());
  }
}

}  // namespace hostapp
