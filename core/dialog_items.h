// Small operations on a dialog's items that several dialogs share: an item's
// bounds in the packed 16-bit form, and emptying or deselecting the list of a
// popup or list box.
#pragma once

#include <cstdint>

#include "platform/sdk/adm_types.h"

// A rectangle of 16-bit values, eight bytes handed back whole.
struct Rect16 {
  int16_t top, left, bottom, right;  // pixels of the dialog
};
// The item's bounds; all 0 when the dialog has no such item.
Rect16 getItemRect16(ADMDialogRef dialog, int32_t itemId);
// Removes the first entry as many times as the list has entries.
void clearPopup(ADMDialogRef dialog, int32_t itemId);
// Deselects every entry, in index order.
void deselectAllEntries(ADMDialogRef dialog, int32_t itemId);
