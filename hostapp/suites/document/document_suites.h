// The suites that serve the open document, one source file each, each
// offering every version it implements (the registry keeps those its host
// had). installSuites calls provideDocumentSuites, which calls the rest.
#pragma once

#include "hostapp/suites/suite_registry.h"

namespace hostapp {

void provideArtSuite(SuiteRegistry& registry);
void provideArtSetSuite(SuiteRegistry& registry);
void provideLayerSuite(SuiteRegistry& registry);
void providePathSuite(SuiteRegistry& registry);
void providePathStyleSuite(SuiteRegistry& registry);
void provideArtStyleSuite(SuiteRegistry& registry);
void provideCustomColorSuite(SuiteRegistry& registry);
void provideColorConversionSuite(SuiteRegistry& registry);
void provideDocumentSuite(SuiteRegistry& registry);
void provideMatchingArtSuite(SuiteRegistry& registry);
void provideGroupSuite(SuiteRegistry& registry);
void provideTextSuites(SuiteRegistry& registry);  // text frame, text range, text run
void provideUnicodeStringSuite(SuiteRegistry& registry);
void provideFilePathSuite(SuiteRegistry& registry);
void provideContextSuite(SuiteRegistry& registry);

// Every one of the above.
void provideDocumentSuites(SuiteRegistry& registry);

}  // namespace hostapp
