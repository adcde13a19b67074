// ADM Item Suite over the dialog manager's items: identity, procedures,
// appearance, text and values. Values by kind: boxes and radios hold a flag,
// popups and lists the index of their active entry, every other kind a text
// that numeric edits read and show as numbers. One table serves versions 4
// and 7.
#include <algorithm>

#include "hostapp/adm/edit_values.h"
#include "hostapp/suites/adm_support.h"
#include "hostapp/suites/suites.h"
#include "platform/sdk/adm_item.h"

namespace hostapp {
namespace {

// Builds the failure-injection site name by concatenating string literals, so kADMItemSuite must
// be a string literal.
#define SITE(name) kADMItemSuite "." #name

// Answers null when the site check fails, no manager is attached or ref names no item. Whenever it
// answers an item, the reported manager is non-null.
adm::Item* enter(const char* site, ADMItemRef ref, adm::DialogManager** manager = nullptr) {
  adm::DialogManager* m = admEnter(site);
  if (manager != nullptr) *manager = m;
  return m ? m->item(ref) : nullptr;
}

// Check boxes and radio buttons keep their value in the checked flag rather than in text or a
// list.
bool holdsFlag(const adm::Item& item) { return item.kind == kADMCheckBox || item.kind == kADMRadioButton; }

// Precondition: item.list is non-null. Callers only use this for items that have a list.
int32_t activeIndex(const adm::Item& item) { return item.list->indexOf(item.list->active); }

// An index outside 0..size-1 clears the active entry instead of being clamped. With three entries,
// index 1 activates the second entry, while index 3 or -1 leaves no entry active.
void setActiveIndex(adm::DialogManager& m, adm::Item& item, int32_t index) {
  adm::List& list = *item.list;
  const bool inside = index >= 0 && index < static_cast<int32_t>(list.entries.size());
  m.setActiveEntry(list, inside ? list.entries[static_cast<size_t>(index)].get() : nullptr);
}

// ---- Identity ----------------------------------------------------------------------

ADMDialogRef getDialog(ADMItemRef ref) {
  adm::Item* item = enter(SITE(GetDialog), ref);
  return item ? item->dialog->ref() : nullptr;
}

int32_t getID(ADMItemRef ref) {
  adm::Item* item = enter(SITE(GetID), ref);
  return item ? item->id : 0;
}

int32_t getKind(ADMItemRef ref) {
  adm::Item* item = enter(SITE(GetKind), ref);
  return item ? item->kind : 0;
}

ADMWindowRef getWindowRef(ADMItemRef ref) {
  adm::Item* item = enter(SITE(GetWindowRef), ref);
  return item ? item->window : nullptr;
}

ADMListRef getList(ADMItemRef ref) {
  adm::Item* item = enter(SITE(GetList), ref);
  // Items without a list, such as plain edits, answer null.
  return item && item->list ? item->list->ref() : nullptr;
}

void setUserData(ADMItemRef ref, ADMUserData userData) {
  if (adm::Item* item = enter(SITE(SetUserData), ref)) item->userData = userData;
}

ADMUserData getUserData(ADMItemRef ref) {
  adm::Item* item = enter(SITE(GetUserData), ref);
  return item ? item->userData : nullptr;
}

// ---- Procedures ---------------------------------------------------------------------

void setNotifyProc(ADMItemRef ref, ADMItemNotifyProc proc) {
  if (adm::Item* item = enter(SITE(SetNotifyProc), ref)) item->notifyProc = proc;
}

ADMItemNotifyProc getNotifyProc(ADMItemRef ref) {
  adm::Item* item = enter(SITE(GetNotifyProc), ref);
  return item ? item->notifyProc : nullptr;
}

// The notifier argument is ignored; the manager's default handling works from the item alone.
void defaultNotify(ADMItemRef ref, ADMNotifierRef) {
  adm::DialogManager* m = nullptr;
  if (adm::Item* item = enter(SITE(DefaultNotify), ref, &m)) m->defaultNotify(*item);
}

void notify(ADMItemRef ref, const char* notifierType) {
  adm::DialogManager* m = nullptr;
  // A null notifier type is passed on as the empty string.
  if (adm::Item* item = enter(SITE(Notify), ref, &m)) m->notify(*item, notifierType ? notifierType : "");
}

void setDrawProc(ADMItemRef ref, ADMItemDrawProc proc) {
  if (adm::Item* item = enter(SITE(SetDrawProc), ref)) {
    item->drawProc = proc;
    // Changing the draw procedure marks the item invalid, like every appearance change in this
    // file.
    item->invalid = true;
  }
}

ADMItemDrawProc getDrawProc(ADMItemRef ref) {
  adm::Item* item = enter(SITE(GetDrawProc), ref);
  return item ? item->drawProc : nullptr;
}

void defaultDraw(ADMItemRef ref, ADMDrawerRef drawerRef) {
  adm::DialogManager* m = nullptr;
  adm::Item* item = enter(SITE(DefaultDraw), ref, &m);
  adm::Drawer* drawer = m ? m->drawer(drawerRef) : nullptr;
  // Nothing is recorded unless the drawer was handed out for this same item.
  if (item == nullptr || drawer == nullptr || drawer->item != item) return;
  adm::DrawOp own{adm::DrawOp::OwnLook};
  // The rectangle is in the item's own coordinates, starting at the origin with the item's width
  // and height. The entry suite's DefaultDraw uses the entry's bounds within its list instead.
  own.rect = {0, 0, item->width(), item->height()};
  m->record(*drawer, std::move(own));
}

void setTrackProc(ADMItemRef ref, ADMItemTrackProc proc) {
  if (adm::Item* item = enter(SITE(SetTrackProc), ref)) item->trackProc = proc;
}

ADMItemTrackProc getTrackProc(ADMItemRef ref) {
  adm::Item* item = enter(SITE(GetTrackProc), ref);
  return item ? item->trackProc : nullptr;
}

// Answers true whenever the item resolves and changes no state; the tracker is not read.
HostBool defaultTrack(ADMItemRef ref, ADMTrackerRef) { return enter(SITE(DefaultTrack), ref) != nullptr; }

void setDestroyProc(ADMItemRef ref, ADMItemDestroyProc proc) {
  if (adm::Item* item = enter(SITE(SetDestroyProc), ref)) item->destroyProc = proc;
}

// ---- Appearance -----------------------------------------------------------------------

void show(ADMItemRef ref, HostBool value) {
  adm::Item* item = enter(SITE(Show), ref);
  // Flags are compared as booleans, so passing 2 to a visible item counts as no change and does
  // not invalidate it.
  if (item == nullptr || item->visible == (value != 0)) return;
  item->visible = value != 0;
  item->invalid = true;
}

HostBool isVisible(ADMItemRef ref) {
  adm::Item* item = enter(SITE(IsVisible), ref);
  return item && item->visible;
}

void enable(ADMItemRef ref, HostBool value) {
  adm::Item* item = enter(SITE(Enable), ref);
  // As with Show, only a real change of the enabled state marks the item invalid.
  if (item == nullptr || item->enabled == (value != 0)) return;
  item->enabled = value != 0;
  item->invalid = true;
}

HostBool isEnabled(ADMItemRef ref) {
  adm::Item* item = enter(SITE(IsEnabled), ref);
  return item && item->enabled;
}

// Mirrors the entry suite for the dialog's active item. Turning off an item that is not the active
// one leaves the dialog's active item unchanged.
void activate(ADMItemRef ref, HostBool value) {
  adm::DialogManager* m = nullptr;
  adm::Item* item = enter(SITE(Activate), ref, &m);
  if (item == nullptr) return;
  if (value != 0) {
    m->setActiveItem(*item->dialog, item);
  } else if (item->dialog->activeItem == item) {
    m->setActiveItem(*item->dialog, nullptr);
  }
}

HostBool isActive(ADMItemRef ref) {
  adm::Item* item = enter(SITE(IsActive), ref);
  return item && item->dialog->activeItem == item;
}

void setItemStyle(ADMItemRef ref, int32_t style) {
  if (adm::Item* item = enter(SITE(SetItemStyle), ref)) {
    item->style = style;
    item->invalid = true;
  }
}

int32_t getItemStyle(ADMItemRef ref) {
  adm::Item* item = enter(SITE(GetItemStyle), ref);
  return item ? item->style : 0;
}

void setBoundsRect(ADMItemRef ref, const ADMRect* bounds) {
  adm::Item* item = enter(SITE(SetBoundsRect), ref);
  // Inverted rectangles are ignored, but empty ones are accepted. For example, {left 10, top 10,
  // right 5, bottom 20} is dropped because right < left, while right == left is stored.
  if (item == nullptr || bounds == nullptr || bounds->right < bounds->left || bounds->bottom < bounds->top) return;
  item->bounds = *bounds;
  item->invalid = true;
  // Items with a list re-scroll to their active entry after their bounds change.
  if (item->list) item->list->scrollToActive();
}

void getBoundsRect(ADMItemRef ref, ADMRect* bounds) {
  adm::Item* item = enter(SITE(GetBoundsRect), ref);
  if (bounds != nullptr) *bounds = item ? item->bounds : ADMRect{0, 0, 0, 0};
}

void invalidate(ADMItemRef ref) {
  if (adm::Item* item = enter(SITE(Invalidate), ref)) item->invalid = true;
}

void update(ADMItemRef ref) {
  adm::DialogManager* m = nullptr;
  if (adm::Item* item = enter(SITE(Update), ref, &m)) m->paintItem(*item);
}

// ---- Text ---------------------------------------------------------------------------------

const std::string& shownText(const adm::Item& item) {
  // A function-local static keeps the returned reference valid after this function returns.
  static const std::string kNone;
  // A list item shows its active entry's text, not item.text. With no active entry it shows the
  // empty string.
  if (!item.list) return item.text;
  return item.list->active ? item.list->active->text : kNone;
}

void setText(ADMItemRef ref, const char* text) {
  adm::Item* item = enter(SITE(SetText), ref);
  if (item == nullptr) return;
  item->text = text ? text : "";
  // The new text is recorded as the settled text as well as the current text.
  item->settledText = item->text;
  item->invalid = true;
}

void getText(ADMItemRef ref, char* text, int32_t maxLength) {
  adm::Item* item = enter(SITE(GetText), ref);
  // Reads through shownText, so for a popup or list this returns the active entry's text even
  // after SetText stored something else in item.text.
  copyOut(item ? shownText(*item) : std::string(), text, maxLength);
}

int32_t getTextLength(ADMItemRef ref) {
  adm::Item* item = enter(SITE(GetTextLength), ref);
  // The length is in bytes of the shown text and excludes any terminator.
  return item ? static_cast<int32_t>(shownText(*item).size()) : 0;
}

// ---- Values ---------------------------------------------------------------------------------

void setBooleanValue(ADMItemRef ref, HostBool value) {
  if (adm::Item* item = enter(SITE(SetBooleanValue), ref)) {
    // The flag is stored for every kind. Only getBooleanValue and the number path for check boxes
    // and radio buttons read it back.
    item->checked = value != 0;
    item->invalid = true;
  }
}

HostBool getBooleanValue(ADMItemRef ref) {
  adm::Item* item = enter(SITE(GetBooleanValue), ref);
  return item && item->checked;
}

// The branches are chosen in a fixed order: list, then flag, then edit text. A list item with a
// value of 1 activates its second entry. A check box treats any nonzero value, such as 0.5, as
// checked.
void setNumber(const char* site, ADMItemRef ref, double value) {
  adm::DialogManager* m = nullptr;
  adm::Item* item = enter(site, ref, &m);
  if (item == nullptr) return;
  if (item->list) {
    // Converted with truncateToInt32 and then range-checked by setActiveIndex, so out-of-range
    // values clear the active entry.
    setActiveIndex(*m, *item, adm::truncateToInt32(value));
  } else if (holdsFlag(*item)) {
    item->checked = value != 0;
    item->invalid = true;
  } else {
    adm::setEditNumber(*item, value);
  }
}

// Follows the same branch order as setNumber, so a value set on a list or flag item reads back the
// same way it was stored.
double number(const adm::Item& item) {
  if (item.list) return activeIndex(item);
  if (holdsFlag(item)) return item.checked ? 1 : 0;
  return adm::editNumber(item);
}

// Every int32_t converts to double exactly, so nothing is lost before setNumber.
void setIntValue(ADMItemRef ref, int32_t value) { setNumber(SITE(SetIntValue), ref, value); }

int32_t getIntValue(ADMItemRef ref) {
  adm::Item* item = enter(SITE(GetIntValue), ref);
  return item ? adm::truncateToInt32(number(*item)) : 0;
}

void setFloatValue(ADMItemRef ref, float value) { setNumber(SITE(SetFloatValue), ref, value); }

float getFloatValue(ADMItemRef ref) {
  adm::Item* item = enter(SITE(GetFloatValue), ref);
  return item ? static_cast<float>(number(*item)) : 0.0f;
}

// Setting either bound marks the item numeric. The bound is only stored here and is not applied to
// the current value.
void setBound(const char* site, ADMItemRef ref, float value, bool minimum) {
  adm::Item* item = enter(site, ref);
  if (item == nullptr) return;
  item->numeric = true;
  (minimum ? item->minValue : item->maxValue) = value;
}

float bound(const char* site, ADMItemRef ref, bool minimum) {
  adm::Item* item = enter(site, ref);
  return item ? (minimum ? item->minValue : item->maxValue) : 0.0f;
}

void setMinIntValue(ADMItemRef ref, int32_t value) {
  // Integer bounds are kept as float, whose 24-bit significand cannot hold every int32_t: 16777217
  // is stored and read back as 16777216.
  setBound(SITE(SetMinIntValue), ref, static_cast<float>(value), true);
}
int32_t getMinIntValue(ADMItemRef ref) { return adm::truncateToInt32(bound(SITE(GetMinIntValue), ref, true)); }
void setMaxIntValue(ADMItemRef ref, int32_t value) {
  setBound(SITE(SetMaxIntValue), ref, static_cast<float>(value), false);
}
int32_t getMaxIntValue(ADMItemRef ref) { return adm::truncateToInt32(bound(SITE(GetMaxIntValue), ref, false)); }
void setMinFloatValue(ADMItemRef ref, float value) { setBound(SITE(SetMinFloatValue), ref, value, true); }
float getMinFloatValue(ADMItemRef ref) { return bound(SITE(GetMinFloatValue), ref, true); }
void setMaxFloatValue(ADMItemRef ref, float value) { setBound(SITE(SetMaxFloatValue), ref, value, false); }
float getMaxFloatValue(ADMItemRef ref) { return bound(SITE(GetMaxFloatValue), ref, false); }

void setPrecision(ADMItemRef ref, int32_t digits) {
  if (adm::Item* item = enter(SITE(SetPrecision), ref)) {
    item->numeric = true;
    // Digits are clamped, so -3 becomes 0 and anything above kMaxPrecision becomes kMaxPrecision.
    // Like the bounds, this marks the item numeric.
    item->precision = std::clamp(digits, 0, adm::kMaxPrecision);
  }
}

int32_t getPrecision(ADMItemRef ref) {
  adm::Item* item = enter(SITE(GetPrecision), ref);
  return item ? item->precision : 0;
}

void setUnits(ADMItemRef ref, int32_t units) {
  if (adm::Item* item = enter(SITE(SetUnits), ref)) {
    item->numeric = true;
    // The units code is stored without any range check.
    item->units = units;
  }
}

int32_t getUnits(ADMItemRef ref) {
  adm::Item* item = enter(SITE(GetUnits), ref);
  return item ? item->units : 0;
}

const ADMItemSuite kItemSuite = {
    .GetDialog = getDialog,
    .GetID = getID,
    .GetKind = getKind,
    .GetWindowRef = getWindowRef,
    .GetList = getList,
    .SetUserData = setUserData,
    .GetUserData = getUserData,
    .SetNotifyProc = setNotifyProc,
    .GetNotifyProc = getNotifyProc,
    .DefaultNotify = defaultNotify,
    .Notify = notify,
    .SetDrawProc = setDrawProc,
    .GetDrawProc = getDrawProc,
    .DefaultDraw = defaultDraw,
    .SetTrackProc = setTrackProc,
    .GetTrackProc = getTrackProc,
    .DefaultTrack = defaultTrack,
    .SetDestroyProc = setDestroyProc,
    .Show = show,
    .IsVisible = isVisible,
    .Enable = enable,
    .IsEnabled = isEnabled,
    .Activate = activate,
    .IsActive = isActive,
    .SetItemStyle = setItemStyle,
    .GetItemStyle = getItemStyle,
    .SetBoundsRect = setBoundsRect,
    .GetBoundsRect = getBoundsRect,
    .Invalidate = invalidate,
    .Update = update,
    .SetText = setText,
    .GetText = getText,
    .GetTextLength = getTextLength,
    .SetBooleanValue = setBooleanValue,
    .GetBooleanValue = getBooleanValue,
    .SetIntValue = setIntValue,
    .GetIntValue = getIntValue,
    .SetFloatValue = setFloatValue,
    .GetFloatValue = getFloatValue,
    .SetMinIntValue = setMinIntValue,
    .GetMinIntValue = getMinIntValue,
    .SetMaxIntValue = setMaxIntValue,
    .GetMaxIntValue = getMaxIntValue,
    .SetMinFloatValue = setMinFloatValue,
    .GetMinFloatValue = getMinFloatValue,
    .SetMaxFloatValue = setMaxFloatValue,
    .GetMaxFloatValue = getMaxFloatValue,
    .SetPrecision = setPrecision,
    .GetPrecision = getPrecision,
    .SetUnits = setUnits,
    .GetUnits = getUnits,
};

}  // namespace

// Versions 4 and 7 are served by the same table.
void provideADMItemSuite(SuiteRegistry& registry) {
  registry.provide(kADMItemSuite, 4, &kItemSuite);
  registry.provide(kADMItemSuite, 7, &kItemSuite);
}

}  // namespace hostapp
