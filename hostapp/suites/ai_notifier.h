// The notifiers plug-ins register (AI Notifier Suite): which plug-in wants which
// notifier type. The host walks them in registration order when it raises a
// type. A handle stays valid until the host quits.
#pragma once

#include <deque>
#include <string>

#include "platform/sdk/host_types.h"

namespace hostapp {

struct PluginRecord;

struct Notifier {
  PluginRecord* owner;  // the plug-in that registered it; never null
  std::string name;     // the plug-in's name for it
  std::string type;     // e.g. "AI Application Started Notifier"
  bool active = true;

  NotifierHandle handle() { return reinterpret_cast<NotifierHandle>(this); }
};

class NotifierList {
 public:
  Notifier& add(PluginRecord* owner, std::string name, std::string type);
  Notifier* find(NotifierHandle handle);  // null when not one of ours
  std::deque<Notifier>& all() { return notifiers_; }
  const std::deque<Notifier>& all() const { return notifiers_; }

 private:
  std::deque<Notifier> notifiers_;  // a deque keeps handles stable
};

}  // namespace hostapp
