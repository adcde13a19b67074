/*
 * Reads a dialog item's bounds and empties or deselects a popup's list through the host's dialog,
 * item, list and entry suites. Each operation first checks that the suites it needs are bound and
 * that the item exists; otherwise it does nothing, or answers an all-zero rectangle.
 */
#include "core/dialog_items.h"

#include "host/suites.h"

namespace {

// Null when any of the three suites is unbound or the dialog has no such item, so callers only
// check the result.
ADMListRef listOf(ADMDialogRef dialog, int32_t itemId) {
  if (sADMDialog == nullptr || sADMItem == nullptr || sADMList == nullptr) return nullptr;
  ADMItemRef item = sADMDialog->GetItem(dialog, itemId);
  return item != nullptr ? sADMItem->GetList(item) : nullptr;
}

}  // namespace

Rect16 getItemRect16(ADMDialogRef dialog, int32_t itemId) {
  Rect16 rect = {0, 0, 0, 0};
  if (sADMDialog == nullptr || sADMItem == nullptr) return rect;
  ADMItemRef item = sADMDialog->GetItem(dialog, itemId);
  if (item == nullptr) return rect;
  ADMRect r;
  sADMItem->GetBoundsRect(item, &r);
  rect = {static_cast<int16_t>(r.top), static_cast<int16_t>(r.left), static_cast<int16_t>(r.bottom),
          static_cast<int16_t>(r.right)};
  return rect;
}

void clearPopup(ADMDialogRef dialog, int32_t itemId) {
  ADMListRef list = listOf(dialog, itemId);
  if (list == nullptr) return;
  int32_t count = sADMList->NumberOfEntries(list);
  // Always removes index 0, because each removal shifts the later entries down; the count is read
  // once beforehand.
  for (int32_t i = 0; i < count; ++i) sADMList->RemoveEntry(list, 0);
}

void deselectAllEntries(ADMDialogRef dialog, int32_t itemId) {
  ADMListRef list = listOf(dialog, itemId);
  if (list == nullptr || sADMEntry == nullptr) return;
  int32_t count = sADMList->NumberOfEntries(list);
  for (int32_t i = 0; i < count; ++i) {
    if (ADMEntryRef entry = sADMList->IndexEntry(list, i)) sADMEntry->Select(entry, false);
  }
}
