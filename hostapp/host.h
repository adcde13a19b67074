// The stand-in host: it loads deliverables, keeps one record per plug-in, sends
// the messages (Startup, Shutdown, About, Unload/Reload, menu Go/Update,
// notifications) and serves the suites of the one host version it plays. After
// every message it checks that the plug-in released every suite it acquired in
// it. Everything runs on one thread; messages nest (a plug-in's dialog runs
// inside its message), so the host keeps a stack of the plug-ins being called.
// At most one Host lives at a time: the suites' C functions find it through
// Host::active().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hostapp/faults.h"
#include "hostapp/host_version.h"
#include "hostapp/plugin_record.h"
#include "hostapp/suites/adm_basic.h"
#include "hostapp/suites/adm_dialog.h"
#include "hostapp/suites/ai_menu.h"
#include "hostapp/suites/ai_notifier.h"
#include "hostapp/suites/document/session.h"
#include "hostapp/suites/sp_blocks.h"
#include "hostapp/suites/suite_registry.h"
#include "platform/sdk/basic_suite.h"
#include "platform/sdk/messages.h"

namespace hostapp {

namespace adm {
class DialogManager;
}

// A suite whose count changed over one message: > 0 left acquired, < 0
// released more often than acquired in it.
struct HeldSuite {
  SuiteKey suite;
  int count;
};

struct Imbalance {
  std::string plugin;
  std::string caller;
  std::string selector;
  std::vector<HeldSuite> suites;
};

// "'CANT'" for a four-character code, the number otherwise.
std::string describeError(HostErr error);

class Host {
 public:
  explicit Host(HostVersion version);
  // Shuts down the plug-ins still started (last started first), then closes
  // every library.
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host* active();  // the live host, or null

  HostVersion version() const { return registry_.version(); }
  SuiteRegistry& suites() { return registry_; }
  const BasicSuite* basicSuite() const;
  Faults& faults() { return faults_; }
  MenuModel& menus() { return menus_; }
  BlockStore& blocks() { return blocks_; }
  NotifierList& notifiers() { return notifiers_; }

  // ---- The document ---------------------------------------------------------
  // The open document the document suites serve; null when none is open.
  doc::Document* document() { return document_.document(); }
  // Opens `document` in place of the one open (null closes it); every handle
  // plug-ins hold into the old one dies.
  void setDocument(std::unique_ptr<doc::Document> document) { document_.open(std::move(document)); }
  // The document with its handles and what plug-ins own in it, for the suites
  // and for tests (refusals, counts of art sets and contexts left behind).
  DocumentSession& documentSession() { return document_; }

  // ---- Loading --------------------------------------------------------------
  // Loads one deliverable without sending it anything. Null with *error naming
  // the file and what is wrong.
  PluginRecord* load(const std::string& path, std::string* error);
  // Loads this host's two deliverables from `folder` in `order` (the order of
  // start-up too). Stops at the first failure.
  bool loadDeliverables(const std::string& folder, const std::vector<PluginKind>& order, std::string* error);
  std::vector<PluginRecord*> plugins() const;          // in load order
  PluginRecord* plugin(std::string_view name) const;   // by property-list name
  PluginRecord* fromRef(PluginRef ref) const;          // null when not one of ours

  // ---- Messages -------------------------------------------------------------
  // Each answers what PluginMain answered, or kBadParameterErr when the message
  // cannot be sent now (Startup twice, Shutdown before Startup, unloading a
  // plug-in that is being called or that holds access references, a message to
  // a closed plug-in). A message to an unloaded plug-in reloads it first.
  HostErr startup(PluginRecord& plugin);
  HostErr shutdown(PluginRecord& plugin);
  HostErr about(PluginRecord& plugin);
  HostErr unload(PluginRecord& plugin);  // keeps message.globals, closes the library
  HostErr reload(PluginRecord& plugin);  // reopens it, hands the kept globals back
  HostErr menuGo(MenuItemHandle item);   // to the item's owner; host items answer kBadParameterErr
  HostErr menuUpdate(MenuItemHandle item);
  // Notifies every active notifier of `type`, in registration order; answers
  // how many messages were sent.
  int raise(const char* type, void* data = nullptr);
  // Any message: fills self, globals and basic, calls the entry, keeps the
  // globals it hands back, checks the balance and keeps the result. A host
  // error code thrown out of the entry becomes the result (any other exception
  // kCantHappenErr), reported on the diagnostic sink.
  HostErr send(PluginRecord& plugin, const char* caller, const char* selector, HostMessage* message);

  // Starts every loaded plug-in not yet started, in load order, then raises
  // "AI Application Started Notifier". Answers whether every start-up gave 0.
  bool startAll();
  void shutdownAll();  // last started first
  void closeAll();     // closes every library; the records stay

  // ---- Services for the suites ----------------------------------------------
  PluginRecord* caller() const { return calling_.empty() ? nullptr : calling_.back(); }
  HostErr acquireSuite(const char* name, int32_t version, const void** suite);
  HostErr releaseSuite(const char* name, int32_t version);
  HostErr injected(std::string_view site) { return faults_.check(site); }
  void alert(Alert::Kind kind, std::string text);
  int32_t modal(PluginRef plugin, const char* name, int32_t dialogId, int32_t options, ADMDialogInitProc initProc,
                ADMUserData userData);
  void destroyDialog(ADMDialogRef dialog);

  // ---- What tests and the command line read ---------------------------------
  const std::vector<Imbalance>& imbalances() const { return imbalances_; }
  const std::vector<Alert>& alerts() const { return alerts_; }
  const std::vector<DialogRequest>& dialogRequests() const { return dialogRequests_; }
  int destroyedDialogs() const { return destroyedDialogs_; }
  // Acquisitions the host itself holds (suites acquired outside any message).
  const std::map<SuiteKey, int>& hostHeld() const { return hostHeld_; }

  void setDialogRunner(DialogRunner* runner) { dialogRunner_ = runner; }  // not owned; null for none
  // The dialog manager (not owned; null for none) runs Modal and serves the
  // ADM item, list, entry, notifier, drawer, icon and tracker suites and the
  // standard file dialogs; without one those calls do nothing and answer 0.
  // Attaching it also makes it the dialog runner. adm::DialogManager attaches
  // itself when made and detaches when it goes.
  void setDialogManager(adm::DialogManager* manager);
  adm::DialogManager* dialogManager() const { return dialogManager_; }
  void setAlertSink(std::function<void(const Alert&)> sink) { alertSink_ = std::move(sink); }
  // Where imbalances and failed start-ups are reported; stderr by default.
  void setDiagnosticSink(std::function<void(const std::string&)> sink) { diagnosticSink_ = std::move(sink); }

 private:
  bool isBeingCalled(const PluginRecord& plugin) const;
  std::map<SuiteKey, int>& heldBy(PluginRecord* plugin) { return plugin ? plugin->held : hostHeld_; }
  void report(const std::string& text);
  HostErr sendMenu(MenuItemHandle item, const char* selector);

  SuiteRegistry registry_;
  Faults faults_;
  BlockStore blocks_;
  MenuModel menus_;
  NotifierList notifiers_;
  DocumentSession document_;  // outlives the plug-ins' shut-down in ~Host
  std::vector<std::unique_ptr<PluginRecord>> records_;
  std::vector<PluginRecord*> calling_;  // the plug-ins being called, innermost last
  std::map<SuiteKey, int> hostHeld_;
  std::vector<Imbalance> imbalances_;
  std::vector<Alert> alerts_;
  std::vector<DialogRequest> dialogRequests_;
  int destroyedDialogs_ = 0;
  DialogRunner* dialogRunner_ = nullptr;
  adm::DialogManager* dialogManager_ = nullptr;
  std::function<void(const Alert&)> alertSink_;
  std::function<void(const std::string&)> diagnosticSink_;
};

}  // namespace hostapp
