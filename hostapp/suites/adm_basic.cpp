// ADM Basic Suite: texts from the calling plug-in's string table and indexed
// string lists, cut to the caller's buffer without splitting a character, and
// the alerts, which the host records and hands to its alert sink.
#include "hostapp/suites/adm_basic.h"

#include "hostapp/suites/host_text.h"
#include "hostapp/suites/suite_support.h"
#include "hostapp/suites/suites.h"
#include "platform/sdk/adm_basic.h"

namespace hostapp {
namespace {

HostErr getString(PluginRef plugin, int32_t id, char* text, int32_t maxLength) {
  if (text == nullptr || maxLength < 1) return kBadParameterErr;
  text[0] = 0;
  if (const HostErr error = enterSuite(kADMBasicSuite ".GetString")) return error;
  const PluginRecord* record = Host::active()->fromRef(plugin);
  if (record == nullptr) return kBadParameterErr;
  auto it = record->resources.strings.find(id);
  if (it == record->resources.strings.end()) return kBadParameterErr;
  copyCut(it->second, text, static_cast<size_t>(maxLength));
  return kNoErr;
}

HostErr getIndexString(PluginRef plugin, int32_t listId, int32_t index, char* text, int32_t maxLength) {
  if (text == nullptr || maxLength < 1) return kBadParameterErr;
  text[0] = 0;
  if (const HostErr error = enterSuite(kADMBasicSuite ".GetIndexString")) return error;
  const PluginRecord* record = Host::active()->fromRef(plugin);
  if (record == nullptr) return kBadParameterErr;
  auto it = record->resources.stringLists.find(listId);
  if (it == record->resources.stringLists.end()) return kBadParameterErr;
  if (index < 1 || static_cast<size_t>(index) > it->second.size()) return kBadParameterErr;
  copyCut(it->second[static_cast<size_t>(index) - 1], text, static_cast<size_t>(maxLength));
  return kNoErr;
}

void beep() {
  if (Host* host = Host::active()) host->alert(Alert::Beep, "");
}

void errorAlert(const char* text) {
  if (Host* host = Host::active()) host->alert(Alert::Error, text ? text : "");
}

const ADMBasicSuite kADMBasicSuiteTable = {getString, getIndexString, beep, errorAlert};

}  // namespace

void provideADMBasicSuite(SuiteRegistry& registry) { registry.provide(kADMBasicSuite, 2, &kADMBasicSuiteTable); }

}  // namespace hostapp
