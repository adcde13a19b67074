// ADM Entry Suite over the entries of the dialog manager's lists. Lists select
// one entry at a time, so selecting and activating are one state: the list's
// active entry.
#include "hostapp/suites/adm_support.h"
#include "hostapp/suites/suites.h"
#include "platform/sdk/adm_entry.h"

namespace hostapp {
namespace {

// Builds the failure-injection site name by string literal concatenation, so SITE(GetList) becomes
// the suite name followed by ".GetList"; kADMEntrySuite must therefore be a string literal.
#define SITE(name) kADMEntrySuite "." #name

// Resolves ref to an entry through the dialog manager for the given site. It answers null when the
// site check fails, no manager is attached or the ref is unknown. When it answers an entry, the
// manager it reports is non-null, which callers rely on before using m.
adm::Entry* enter(const char* site, ADMEntryRef ref, adm::DialogManager** manager = nullptr) {
  adm::DialogManager* m = admEnter(site);
  if (manager != nullptr) *manager = m;
  return m ? m->entry(ref) : nullptr;
}

ADMListRef getList(ADMEntryRef ref) {
  adm::Entry* entry = enter(SITE(GetList), ref);
  return entry ? entry->list->ref() : nullptr;
}

int32_t getIndex(ADMEntryRef ref) {
  adm::Entry* entry = enter(SITE(GetIndex), ref);
  // A failed lookup answers 0, the same as the index of a first entry, so callers cannot tell the
  // two apart.
  return entry ? entry->list->indexOf(entry) : 0;
}

// Select and Activate share this one state. A nonzero flag makes this entry its list's active
// entry. Zero clears the active entry only when it is this one, so turning off some other entry
// leaves the current choice in place.
void makeActive(const char* site, ADMEntryRef ref, HostBool on) {
  adm::DialogManager* m = nullptr;
  adm::Entry* entry = enter(site, ref, &m);
  if (entry == nullptr) return;
  if (on != 0) {
    m->setActiveEntry(*entry->list, entry);
  } else if (entry->list->active == entry) {
    m->setActiveEntry(*entry->list, nullptr);
  }
}

HostBool isActive(const char* site, ADMEntryRef ref) {
  adm::Entry* entry = enter(site, ref);
  // True only for the entry its list holds as active.
  return entry && entry->list->active == entry;
}

// Each wrapper passes its own site name, so failure injection can target Select and Activate
// separately even though they change the same state.
void select(ADMEntryRef ref, HostBool on) { makeActive(SITE(Select), ref, on); }
HostBool isSelected(ADMEntryRef ref) { return isActive(SITE(IsSelected), ref); }
void activate(ADMEntryRef ref, HostBool on) { makeActive(SITE(Activate), ref, on); }
HostBool isActiveEntry(ADMEntryRef ref) { return isActive(SITE(IsActive), ref); }

void enable(ADMEntryRef ref, HostBool on) {
  if (adm::Entry* entry = enter(SITE(Enable), ref)) {
    // Any nonzero flag enables the entry. The owning list's item is then marked invalid, as every
    // visible entry change here does.
    entry->enabled = on != 0;
    entry->list->item->invalid = true;
  }
}

HostBool isEnabled(ADMEntryRef ref) {
  adm::Entry* entry = enter(SITE(IsEnabled), ref);
  return entry && entry->enabled;
}

void setText(ADMEntryRef ref, const char* text) {
  if (adm::Entry* entry = enter(SITE(SetText), ref)) {
    // A null text is stored as the empty string.
    entry->text = text ? text : "";
    entry->list->item->invalid = true;
  }
}

void getText(ADMEntryRef ref, char* text, int32_t maxLength) {
  adm::Entry* entry = enter(SITE(GetText), ref);
  // When the lookup fails, an empty string is copied out, so a buffer with room for the terminator
  // always gets a string.
  copyOut(entry ? entry->text : std::string(), text, maxLength);
}

void setUserData(ADMEntryRef ref, ADMUserData userData) {
  if (adm::Entry* entry = enter(SITE(SetUserData), ref)) entry->userData = userData;
}

ADMUserData getUserData(ADMEntryRef ref) {
  adm::Entry* entry = enter(SITE(GetUserData), ref);
  return entry ? entry->userData : nullptr;
}

void getBoundsRect(ADMEntryRef ref, ADMRect* bounds) {
  adm::Entry* entry = enter(SITE(GetBoundsRect), ref);
  // Nothing is written when bounds is null. A failed lookup writes an all-zero rectangle.
  if (bounds != nullptr) *bounds = entry ? entry->list->entryBounds(*entry) : ADMRect{0, 0, 0, 0};
}

void defaultDraw(ADMEntryRef ref, ADMDrawerRef drawerRef) {
  adm::DialogManager* m = nullptr;
  adm::Entry* entry = enter(SITE(DefaultDraw), ref, &m);
  adm::Drawer* drawer = m ? m->drawer(drawerRef) : nullptr;
  // The drawer must belong to the item that owns this entry's list; otherwise nothing is recorded.
  if (entry == nullptr || drawer == nullptr || drawer->item != entry->list->item) return;
  adm::DrawOp own{adm::DrawOp::OwnLook};
  own.rect = entry->list->entryBounds(*entry);
  own.entry = entry->handle;
  m->record(*drawer, std::move(own));
}

HostBool defaultTrack(ADMEntryRef ref, ADMTrackerRef) {
  adm::DialogManager* m = nullptr;
  adm::Entry* entry = enter(SITE(DefaultTrack), ref, &m);
  // Disabled entries are left alone and answer 0. An enabled entry becomes its list's active entry
  // and answers 1. The tracker is not consulted.
  if (entry == nullptr || !entry->enabled) return 0;
  m->setActiveEntry(*entry->list, entry);
  return 1;
}

const ADMEntrySuite kEntrySuite = {
    .GetList = getList,
    .GetIndex = getIndex,
    .Select = select,
    .IsSelected = isSelected,
    .Activate = activate,
    .IsActive = isActiveEntry,
    .Enable = enable,
    .IsEnabled = isEnabled,
    .SetText = setText,
    .GetText = getText,
    .SetUserData = setUserData,
    .GetUserData = getUserData,
    .GetBoundsRect = getBoundsRect,
    .DefaultDraw = defaultDraw,
    .DefaultTrack = defaultTrack,
};

}  // namespace

// The entry table is registered as version 2 only.
void provideADMEntrySuite(SuiteRegistry& registry) { registry.provide(kADMEntrySuite, 2, &kEntrySuite); }

}  // namespace hostapp
