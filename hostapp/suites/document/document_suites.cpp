// The one list of the document suites, so that installSuites needs a single
// line for all of them. The order does not matter: each provide function
// touches only its own suite names.
#include "hostapp/suites/document/document_suites.h"

namespace hostapp {

void provideDocumentSuites(SuiteRegistry& registry) {
  provideArtSuite(registry);
  provideArtSetSuite(registry);
  provideLayerSuite(registry);
  providePathSuite(registry);
  providePathStyleSuite(registry);
  provideArtStyleSuite(registry);
  provideCustomColorSuite(registry);
  provideColorConversionSuite(registry);
  provideDocumentSuite(registry);
  provideMatchingArtSuite(registry);
  provideGroupSuite(registry);
  provideTextSuites(registry);
  provideUnicodeStringSuite(registry);
  provideFilePathSuite(registry);
  provideContextSuite(registry);
}

}  // namespace hostapp
