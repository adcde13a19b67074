// ADM List Suite over the entries of the dialog manager's popups and list
// boxes: menus, insertion and removal by index, the active entry, and the
// entry procedures. Out-of-range indexes are tolerated as the header says.
#include "hostapp/suites/adm_support.h"
#include "hostapp/suites/suites.h"
#include "platform/sdk/adm_list.h"

namespace hostapp {
namespace {

// Concatenates string literals into the site name used for failure injection.
#define SITE(name) kADMListSuite "." #name

// Answers null on a failed site check, with no manager attached, or for an unknown ref. A non-null
// list always comes with a non-null manager.
adm::List* enter(const char* site, ADMListRef ref, adm::DialogManager** manager = nullptr) {
  adm::DialogManager* m = admEnter(site);
  if (manager != nullptr) *manager = m;
  return m ? m->list(ref) : nullptr;
}

ADMItemRef getItem(ADMListRef ref) {
  adm::List* list = enter(SITE(GetItem), ref);
  return list ? list->item->ref() : nullptr;
}

void setMenuID(ADMListRef ref, int32_t menuId) {
  adm::DialogManager* m = nullptr;
  // Menu loading is delegated to the dialog manager.
  if (adm::List* list = enter(SITE(SetMenuID), ref, &m)) m->setMenu(*list, menuId);
}

int32_t getMenuID(ADMListRef ref) {
  adm::List* list = enter(SITE(GetMenuID), ref);
  return list ? list->menuId : 0;
}

int32_t numberOfEntries(ADMListRef ref) {
  adm::List* list = enter(SITE(NumberOfEntries), ref);
  return list ? static_cast<int32_t>(list->entries.size()) : 0;
}

ADMEntryRef indexEntry(ADMListRef ref, int32_t index) {
  adm::List* list = enter(SITE(IndexEntry), ref);
  // Out-of-range indexes answer null rather than clamping; with three entries only 0, 1 and 2
  // resolve.
  if (list == nullptr || index < 0 || index >= static_cast<int32_t>(list->entries.size())) return nullptr;
  return list->entries[static_cast<size_t>(index)]->ref();
}

ADMEntryRef insertEntry(ADMListRef ref, int32_t index) {
  adm::DialogManager* m = nullptr;
  adm::List* list = enter(SITE(InsertEntry), ref, &m);
  // The index is passed through unchanged; range handling is left to the dialog manager's
  // insertEntry.
  return list ? m->insertEntry(*list, index)->ref() : nullptr;
}

void removeEntry(ADMListRef ref, int32_t index) {
  adm::DialogManager* m = nullptr;
  // As with insertion, the index goes to the dialog manager unchecked.
  if (adm::List* list = enter(SITE(RemoveEntry), ref, &m)) m->removeEntry(*list, index);
}

ADMEntryRef getActiveEntry(ADMListRef ref) {
  adm::List* list = enter(SITE(GetActiveEntry), ref);
  return list && list->active ? list->active->ref() : nullptr;
}

ADMEntryRef findEntry(ADMListRef ref, const char* text) {
  adm::List* list = enter(SITE(FindEntry), ref);
  // A null text finds nothing.
  if (list == nullptr || text == nullptr) return nullptr;
  // Scans in list order with an exact byte comparison, so when entries share a text the first one
  // wins.
  for (const auto& entry : list->entries) {
    if (entry->text == text) return entry->ref();
  }
  return nullptr;
}

void setEntryDrawProc(ADMListRef ref, ADMEntryDrawProc proc) {
  if (adm::List* list = enter(SITE(SetEntryDrawProc), ref)) {
    list->drawProc = proc;
    // The owning item is marked invalid so the entries are drawn with the new procedure.
    list->item->invalid = true;
  }
}

ADMEntryDrawProc getEntryDrawProc(ADMListRef ref) {
  adm::List* list = enter(SITE(GetEntryDrawProc), ref);
  return list ? list->drawProc : nullptr;
}

void setEntryTrackProc(ADMListRef ref, ADMEntryTrackProc proc) {
  if (adm::List* list = enter(SITE(SetEntryTrackProc), ref)) list->trackProc = proc;
}

ADMEntryTrackProc getEntryTrackProc(ADMListRef ref) {
  adm::List* list = enter(SITE(GetEntryTrackProc), ref);
  return list ? list->trackProc : nullptr;
}

void setEntryHeight(ADMListRef ref, int32_t height) {
  adm::List* list = enter(SITE(SetEntryHeight), ref);
  // Heights below 1 are ignored, and the earlier height stays in place.
  if (list == nullptr || height < 1) return;
  list->entryHeight = height;
  // Re-scrolls to the active entry before invalidating, since the new height moves where each
  // entry lies.
  list->scrollToActive();
  list->item->invalid = true;
}

int32_t getEntryHeight(ADMListRef ref) {
  adm::List* list = enter(SITE(GetEntryHeight), ref);
  return list ? list->entryHeight : 0;
}

const ADMListSuite kListSuite = {
    .GetItem = getItem,
    .SetMenuID = setMenuID,
    .GetMenuID = getMenuID,
    .NumberOfEntries = numberOfEntries,
    .IndexEntry = indexEntry,
    .InsertEntry = insertEntry,
    .RemoveEntry = removeEntry,
    .GetActiveEntry = getActiveEntry,
    .FindEntry = findEntry,
    .SetEntryDrawProc = setEntryDrawProc,
    .GetEntryDrawProc = getEntryDrawProc,
    .SetEntryTrackProc = setEntryTrackProc,
    .GetEntryTrackProc = getEntryTrackProc,
    .SetEntryHeight = setEntryHeight,
    .GetEntryHeight = getEntryHeight,
};

}  // namespace

// The list table is registered as version 1 only.
void provideADMListSuite(SuiteRegistry& registry) { registry.provide(kADMListSuite, 1, &kListSuite); }

}  // namespace hostapp
