// ADM Dialog Suite: Modal and Destroy go to the host, which records them and
// hands them to its dialog runner once one is attached; the other members work
// on the dialog manager's dialogs. One table serves both versions the hosts
// have (3 and 5).
#include "hostapp/suites/adm_dialog.h"

#include "hostapp/suites/adm_support.h"
#include "hostapp/suites/suites.h"

namespace hostapp {
namespace {

// Builds each member's site name by joining the suite's name literal with the member's name, as
// SITE(Modal) does for Modal; every member names itself this way when it enters the suite.
#define SITE(name) kADMDialogSuite "." #name

// The dialog behind `ref` for the call at `site`, or null.
adm::Dialog* enter(const char* site, ADMDialogRef ref, adm::DialogManager** manager = nullptr) {
  // The site is entered before the reference is looked up, so a call on an unknown dialog still
  // passes through admEnter. Without a manager, or for a reference the manager does not know, the
  // result is null, and the caller then does nothing or answers its empty value.
  adm::DialogManager* m = admEnter(site);
  if (manager != nullptr) *manager = m;
  return m ? m->dialog(ref) : nullptr;
}

int32_t modal(PluginRef plugin, const char* name, int32_t dialogId, int32_t options, ADMDialogInitProc initProc,
              ADMUserData userData) {
  // Answers -1 without anything recorded when the suite cannot be entered; otherwise the host
  // records the request and decides the result.
  if (enterSuite(SITE(Modal)) != kNoErr) return -1;
  return Host::active()->modal(plugin, name, dialogId, options, initProc, userData);
}

void destroy(ADMDialogRef dialog) {
  if (enterSuite(SITE(Destroy)) != kNoErr) return;
  Host::active()->destroyDialog(dialog);
}

void endModal(ADMDialogRef ref, int32_t result, HostBool cancelling) {
  adm::DialogManager* m = nullptr;
  // The HostBool becomes a bool by comparing it with zero, so any nonzero value means cancelling.
  if (adm::Dialog* d = enter(SITE(EndModal), ref, &m)) m->endModal(*d, result, cancelling != 0);
}

ADMItemRef getItem(ADMDialogRef ref, int32_t itemId) {
  adm::Dialog* d = enter(SITE(GetItem), ref);
  adm::Item* item = d ? d->itemById(itemId) : nullptr;
  return item ? item->ref() : nullptr;
}

void setDestroyProc(ADMDialogRef ref, ADMDialogDestroyProc proc) {
  if (adm::Dialog* d = enter(SITE(SetDestroyProc), ref)) d->destroyProc = proc;
}

ADMDialogDestroyProc getDestroyProc(ADMDialogRef ref) {
  adm::Dialog* d = enter(SITE(GetDestroyProc), ref);
  return d ? d->destroyProc : nullptr;
}

ADMWindowRef getWindowRef(ADMDialogRef ref) {
  adm::Dialog* d = enter(SITE(GetWindowRef), ref);
  return d ? d->window : nullptr;
}

ADMUserData getUserData(ADMDialogRef ref) {
  adm::Dialog* d = enter(SITE(GetUserData), ref);
  return d ? d->userData : nullptr;
}

void setUserData(ADMDialogRef ref, ADMUserData userData) {
  if (adm::Dialog* d = enter(SITE(SetUserData), ref)) d->userData = userData;
}

PluginRef getPluginRef(ADMDialogRef ref) {
  adm::Dialog* d = enter(SITE(GetPluginRef), ref);
  return d ? d->plugin->ref() : nullptr;
}

const char* getDialogName(ADMDialogRef ref) {
  adm::Dialog* d = enter(SITE(GetDialogName), ref);
  // The returned pointer points into the dialog's own name, so it stays valid only while the
  // dialog lives and its name is unchanged.
  return d ? d->name.c_str() : nullptr;
}

void update(ADMDialogRef ref) {
  adm::DialogManager* m = nullptr;
  // Update paints the dialog now through the manager; Invalidate below only marks each item
  // invalid and paints nothing itself.
  if (adm::Dialog* d = enter(SITE(Update), ref, &m)) m->paintDialog(*d);
}

void invalidate(ADMDialogRef ref) {
  if (adm::Dialog* d = enter(SITE(Invalidate), ref)) {
    for (const auto& item : d->items) item->invalid = true;
  }
}

void setText(ADMDialogRef ref, const char* text) {
  if (adm::Dialog* d = enter(SITE(SetText), ref)) d->title = text ? text : "";
}

void getText(ADMDialogRef ref, char* text, int32_t maxLength) {
  adm::Dialog* d = enter(SITE(GetText), ref);
  copyOut(d ? d->title : "", text, maxLength);
}

void getBoundsRect(ADMDialogRef ref, ADMRect* bounds) {
  adm::Dialog* d = enter(SITE(GetBoundsRect), ref);
  // A missing dialog reads as an all-zero rectangle; a null bounds pointer is ignored.
  if (bounds != nullptr) *bounds = d ? d->screen : ADMRect{0, 0, 0, 0};
}

void setBoundsRect(ADMDialogRef ref, const ADMRect* bounds) {
  adm::Dialog* d = enter(SITE(SetBoundsRect), ref);
  if (d == nullptr || bounds == nullptr) return;
  // Only the top-left corner is taken from bounds, and the dialog keeps its width and height. A
  // dialog 300 wide and 200 high moved to {10, 20, ...} ends at {10, 20, 310, 220}, whatever right
  // and bottom were passed.
  d->screen = {bounds->left, bounds->top, bounds->left + d->width, bounds->top + d->height};
}

void setDefaultItemID(ADMDialogRef ref, int32_t itemId) {
  if (adm::Dialog* d = enter(SITE(SetDefaultItemID), ref)) d->defaultItemId = itemId;
}

int32_t getDefaultItemID(ADMDialogRef ref) {
  adm::Dialog* d = enter(SITE(GetDefaultItemID), ref);
  // A missing dialog answers 0, as does the cancel item getter below.
  return d ? d->defaultItemId : 0;
}

void setCancelItemID(ADMDialogRef ref, int32_t itemId) {
  if (adm::Dialog* d = enter(SITE(SetCancelItemID), ref)) d->cancelItemId = itemId;
}

int32_t getCancelItemID(ADMDialogRef ref) {
  adm::Dialog* d = enter(SITE(GetCancelItemID), ref);
  return d ? d->cancelItemId : 0;
}

const ADMDialogSuite kDialogSuite = {
    .Modal = modal,
    .Destroy = destroy,
    .EndModal = endModal,
    .GetItem = getItem,
    .SetDestroyProc = setDestroyProc,
    .GetDestroyProc = getDestroyProc,
    .GetWindowRef = getWindowRef,
    .GetUserData = getUserData,
    .SetUserData = setUserData,
    .GetPluginRef = getPluginRef,
    .GetDialogName = getDialogName,
    .Update = update,
    .Invalidate = invalidate,
    .SetText = setText,
    .GetText = getText,
    .GetBoundsRect = getBoundsRect,
    .SetBoundsRect = setBoundsRect,
    .SetDefaultItemID = setDefaultItemID,
    .GetDefaultItemID = getDefaultItemID,
    .SetCancelItemID = setCancelItemID,
    .GetCancelItemID = getCancelItemID,
};

}  // namespace

void provideADMDialogSuite(SuiteRegistry& registry) {
  // The same table is registered under versions 3 and 5, so a plug-in asking for either version
  // gets identical functions.
  registry.provide(kADMDialogSuite, 3, &kDialogSuite);
  registry.provide(kADMDialogSuite, 5, &kDialogSuite);
}

}  // namespace hostapp
