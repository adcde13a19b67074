// ADM Notifier Suite over the notifiers the dialog manager hands to notify
// procs: the type by name and the item and dialog concerned. One table serves
// versions 1 and 2.
#include <cstring>

#include "hostapp/suites/adm_support.h"
#include "hostapp/suites/suites.h"
#include "platform/sdk/adm_notifier.h"

namespace hostapp {
namespace {

#define SITE(name) kADMNotifierSuite "." #name

adm::Notifier* enter(const char* site, ADMNotifierRef ref) {
  adm::DialogManager* m = admEnter(site);
  return m ? m->notifier(ref) : nullptr;
}

HostBool isNotifierType(ADMNotifierRef ref, const char* type) {
  adm::Notifier* notifier = enter(SITE(IsNotifierType), ref);
  return notifier && type && notifier->type == type;
}

void getNotifierType(ADMNotifierRef ref, char* type, int32_t maxLength) {
  adm::Notifier* notifier = enter(SITE(GetNotifierType), ref);
  copyOut(notifier ? notifier->type : std::string(), type, maxLength);
}

ADMItemRef getItem(ADMNotifierRef ref) {
  adm::Notifier* notifier = enter(SITE(GetItem), ref);
  return notifier ? notifier->item->ref() : nullptr;
}

ADMDialogRef getDialog(ADMNotifierRef ref) {
  adm::Notifier* notifier = enter(SITE(GetDialog), ref);
  return notifier ? notifier->item->dialog->ref() : nullptr;
}

const ADMNotifierSuite kNotifierSuite = {
    .IsNotifierType = isNotifierType,
    .GetNotifierType = getNotifierType,
    .GetItem = getItem,
    .GetDialog = getDialog,
};

}  // namespace

void provideADMNotifierSuite(SuiteRegistry& registry) {
  registry.provide(kADMNotifierSuite, 1, &kNotifierSuite);
  registry.provide(kADMNotifierSuite, 2, &kNotifierSuite);
}

}  // namespace hostapp
