// AI Notifier Suite: plug-ins register for notifier types; Host::raise sends
// them "AI Notifier" / "AI Notify" messages. A registration is never removed,
// only turned off, so handles stay valid until the host quits.
#include "hostapp/suites/ai_notifier.h"

#include "hostapp/suites/suite_support.h"
#include "hostapp/suites/suites.h"
#include "platform/sdk/ai_notifier.h"

namespace hostapp {

Notifier& NotifierList::add(PluginRecord* owner, std::string name, std::string type) {
  notifiers_.push_back(Notifier{owner, std::move(name), std::move(type), true});
  return notifiers_.back();
}

Notifier* NotifierList::find(NotifierHandle handle) {
  for (Notifier& notifier : notifiers_) {
    if (notifier.handle() == handle) return &notifier;
  }
  return nullptr;
}

namespace {

HostErr addNotifier(PluginRef self, const char* name, const char* type, NotifierHandle* notifier) {
  if (notifier == nullptr) return kBadParameterErr;
  *notifier = nullptr;
  if (const HostErr error = enterSuite(kAINotifierSuite ".AddNotifier")) return error;
  Host& host = *Host::active();
  PluginRecord* owner = host.fromRef(self);
  if (owner == nullptr || name == nullptr || type == nullptr) return kBadParameterErr;
  *notifier = host.notifiers().add(owner, name, type).handle();
  return kNoErr;
}

HostErr setNotifierActive(NotifierHandle handle, HostBool active) {
  if (const HostErr error = enterSuite(kAINotifierSuite ".SetNotifierActive")) return error;
  Notifier* notifier = Host::active()->notifiers().find(handle);
  if (notifier == nullptr) return kBadParameterErr;
  notifier->active = active != 0;
  return kNoErr;
}

const AINotifierSuite kNotifierSuite = {addNotifier, setNotifierActive};

}  // namespace

void provideNotifierSuite(SuiteRegistry& registry) { registry.provide(kAINotifierSuite, 2, &kNotifierSuite); }

}  // namespace hostapp
