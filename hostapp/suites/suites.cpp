// Installs the implemented suites into a host's registry: the one list a new
// suite implementation is added to. The order does not matter; each provide
// function touches only its own suite names.
#include "hostapp/suites/suites.h"

#include "hostapp/suites/document/document_suites.h"

namespace hostapp {

void installSuites(SuiteRegistry& registry) {
  provideBlocksSuite(registry);
  provideAccessSuite(registry);
  providePluginsSuite(registry);
  provideNotifierSuite(registry);
  provideMenuSuite(registry);
  provideUserSuite(registry);
  provideADMBasicSuite(registry);
  provideADMDialogSuite(registry);
  provideDocumentSuites(registry);
  provideADMItemSuite(registry);
  provideADMListSuite(registry);
  provideADMEntrySuite(registry);
  provideADMNotifierSuite(registry);
  provideADMDrawerSuite(registry);
  provideADMIconSuite(registry);
  provideADMTrackerSuite(registry);
}

}  // namespace hostapp
