// The implemented suites and how they join a host's registry. Each provide
// function offers every version it implements; the registry keeps only the
// versions its host had. Suites not listed here stay placeholders.
#pragma once

#include "hostapp/suites/suite_registry.h"
#include "platform/sdk/basic_suite.h"

namespace hostapp {

const BasicSuite* basicSuite();  // handed in every message

void provideBlocksSuite(SuiteRegistry& registry);
void provideAccessSuite(SuiteRegistry& registry);
void providePluginsSuite(SuiteRegistry& registry);
void provideNotifierSuite(SuiteRegistry& registry);
void provideMenuSuite(SuiteRegistry& registry);
void provideUserSuite(SuiteRegistry& registry);
void provideADMBasicSuite(SuiteRegistry& registry);
void provideADMDialogSuite(SuiteRegistry& registry);
void provideADMItemSuite(SuiteRegistry& registry);
void provideADMListSuite(SuiteRegistry& registry);
void provideADMEntrySuite(SuiteRegistry& registry);
void provideADMNotifierSuite(SuiteRegistry& registry);
void provideADMDrawerSuite(SuiteRegistry& registry);
void provideADMIconSuite(SuiteRegistry& registry);
void provideADMTrackerSuite(SuiteRegistry& registry);

// Every implemented suite, into a fresh registry.
void installSuites(SuiteRegistry& registry);

}  // namespace hostapp
