// AI Context Suite: a stack of pushed contexts in the session. The stand-in
// has one document and no windows to switch, so a context only has to be
// pushed and popped in order; tests read the depth to see a missing pop.
#include "platform/sdk/ai_context.h"

#include "hostapp/suites/document/doc_support.h"
#include "hostapp/suites/document/document_suites.h"

namespace hostapp {
namespace {

HostErr pushAppContext(PluginRef plugin, AIAppContextHandle* context) {
  if (context != nullptr) *context = nullptr;
  if (const HostErr error = enterSuite(kAIContextSuite ".PushAppContext")) return error;
  if (context == nullptr || Host::active()->fromRef(plugin) == nullptr) return kBadParameterErr;
  *context = static_cast<AIAppContextHandle>(const_cast<void*>(session().pushContext(plugin)));
  return kNoErr;
}

HostErr popAppContext(AIAppContextHandle context) {
  if (const HostErr error = enterSuite(kAIContextSuite ".PopAppContext")) return error;
  return session().popContext(context) ? kNoErr : kBadParameterErr;
}

const AIContextSuite kContextSuite = {pushAppContext, popAppContext};

}  // namespace

void provideContextSuite(SuiteRegistry& registry) {
  for (int32_t version : {2, 3}) registry.provide(kAIContextSuite, version, &kContextSuite);
}

}  // namespace hostapp
