// ADM Basic Suite: texts from the calling plug-in's string table and indexed
// string lists, cut to the caller's buffer without splitting a character; the
// alerts, which the host records and hands to its alert sink; and the standard
// file and folder dialogs, which the dialog manager's user answers.
#include "hostapp/suites/adm_basic.h"

#include <cstring>

#include "hostapp/suites/adm_support.h"
#include "hostapp/suites/host_text.h"
#include "hostapp/suites/suite_support.h"
#include "hostapp/suites/suites.h"
#include "platform/sdk/adm_basic.h"

namespace hostapp {
namespace {

// Looks the id up in the string table of the calling plug-in, found through the reference the host
// gave it. The text is emptied first, so every failure after the argument check leaves an empty
// string; an unknown plug-in or id answers kBadParameterErr.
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
  // List indices count from 1. With a list of three strings, index 1 copies the first and index 3
  // the last, while 0 or 4 answers kBadParameterErr with the text left empty.
  if (index < 1 || static_cast<size_t>(index) > it->second.size()) return kBadParameterErr;
  copyCut(it->second[static_cast<size_t>(index) - 1], text, static_cast<size_t>(maxLength));
  return kNoErr;
}

void beep() {
  // A beep is recorded as an alert with empty text; when the suite cannot be entered, nothing is
  // recorded.
  if (enterSuite(kADMBasicSuite ".Beep") != kNoErr) return;
  Host::active()->alert(Alert::Beep, "");
}

void errorAlert(const char* text) {
  if (enterSuite(kADMBasicSuite ".ErrorAlert") != kNoErr) return;
  // A null text is recorded as an empty one rather than passed on.
  Host::active()->alert(Alert::Error, text ? text : "");
}

void messageAlert(const char* text) {
  if (enterSuite(kADMBasicSuite ".MessageAlert") != kNoErr) return;
  Host::active()->alert(Alert::Message, text ? text : "");
}

// Asks the dialog manager's user; 0 (cancelled) without a manager or on failure.
HostBool choose(const char* site, adm::FileRequest request, PlatformFileSpec* chosen) {
  if (chosen == nullptr) return 0;
  // The path is emptied before anything can fail, so a cancelled or failed choice leaves an empty
  // path; a chosen path longer than the buffer is cut to fit.
  chosen->path[0] = 0;
  adm::DialogManager* manager = admEnter(site);
  if (manager == nullptr) return 0;
  const adm::FileChoice choice = manager->chooseFile(request);
  if (!choice.chosen) return 0;
  copyCut(choice.path, chosen->path, sizeof chosen->path);
  return 1;
}

// Turns a null argument into an empty string for the request.
std::string textOf(const char* text) { return text ? text : ""; }

HostBool chooseFileToOpen(const char* title, const char* filters, const char* start, const char* proposedName,
                          PlatformFileSpec* chosen) {
  adm::FileRequest request{adm::FileRequest::Open, textOf(title), textOf(start), textOf(proposedName), {}};
  // filters is a run of strings, each ended by a zero byte, and the run is ended by an empty
  // string. "Text\0*.txt\0\0" gives two filters; a null pointer gives none.
  for (const char* filter = filters; filter != nullptr && *filter != 0; filter += std::strlen(filter) + 1) {
    request.filters.emplace_back(filter);
  }
  return choose(kADMBasicSuite ".ChooseFileToOpen", std::move(request), chosen);
}

HostBool chooseFileToSave(const char* title, const char* start, const char* proposedName, PlatformFileSpec* chosen) {
  return choose(kADMBasicSuite ".ChooseFileToSave",
                {adm::FileRequest::Save, textOf(title), textOf(start), textOf(proposedName), {}}, chosen);
}

HostBool chooseFolder(const char* prompt, const char* start, PlatformFileSpec* chosen) {
  // A folder request carries no proposed name and no filters.
  return choose(kADMBasicSuite ".ChooseFolder", {adm::FileRequest::Folder, textOf(prompt), textOf(start), "", {}},
                chosen);
}

const ADMBasicSuite kADMBasicSuiteTable = {
    .GetString = getString,
    .GetIndexString = getIndexString,
    .Beep = beep,
    .ErrorAlert = errorAlert,
    .ChooseFileToOpen = chooseFileToOpen,
    .ChooseFileToSave = chooseFileToSave,
    .ChooseFolder = chooseFolder,
    .MessageAlert = messageAlert,
};

}  // namespace

// Registered as version 2 of the suite, with its eight members in one table.
void provideADMBasicSuite(SuiteRegistry& registry) { registry.provide(kADMBasicSuite, 2, &kADMBasicSuiteTable); }

}  // namespace hostapp
