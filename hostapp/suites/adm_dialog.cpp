// ADM Dialog Suite: Modal and Destroy go to the host, which records them and
// hands them to its dialog runner once one is attached. One table serves both
// versions the hosts have (3 and 5).
#include "hostapp/suites/adm_dialog.h"

#include "hostapp/suites/suite_support.h"
#include "hostapp/suites/suites.h"

namespace hostapp {
namespace {

int32_t modal(PluginRef plugin, const char* name, int32_t dialogId, int32_t options, ADMDialogInitProc initProc,
              ADMUserData userData) {
  if (enterSuite(kADMDialogSuite ".Modal") != kNoErr) return -1;
  return Host::active()->modal(plugin, name, dialogId, options, initProc, userData);
}

void destroy(ADMDialogRef dialog) {
  if (Host* host = Host::active()) host->destroyDialog(dialog);
}

const ADMDialogSuite kDialogSuite = {modal, destroy};

}  // namespace

void provideADMDialogSuite(SuiteRegistry& registry) {
  registry.provide(kADMDialogSuite, 3, &kDialogSuite);
  registry.provide(kADMDialogSuite, 5, &kDialogSuite);
}

}  // namespace hostapp
