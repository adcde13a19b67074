// The shared dialog-item operations of the plug-in core, on a real dialog of
// the stand-in dialog manager.
#include <gtest/gtest.h>

#include "core/dialog_items.h"
#include "host/suites.h"
#include "tests/hostapp_adm/adm_fixture.h"

namespace hostapp::test {
namespace {

class DialogItems : public AdmTest {};

// The core helpers need a live dialog, so they run inside the init hook and copy their results
// into locals captured by reference; those locals are checked after open returns.
TEST_F(DialogItems, BoundsEmptyingAndDeselecting) {
  Rect16 bounds{};
  // Starts at all ones, so a sum of zero at the end shows getItemRect16 overwrote it for the
  // unknown id 999.
  Rect16 missing{1, 1, 1, 1};
  int32_t popupLeft = -1, selectedLeft = -1, emptyPopupLeft = -1;
  gHooks.init = [&](ADMDialogRef dialog) {
    // The core reaches the dialog manager through its own suite pointers.
    sADMDialog = gS.dialog;
    sADMItem = gS.item;
    sADMList = gS.list;
    sADMEntry = gS.entry;
    ADMRect expected;
    gS.item->GetBoundsRect(itemOf(dialog, kListItem), &expected);
    bounds = getItemRect16(dialog, kListItem);
    EXPECT_EQ(bounds.top, expected.top);
    EXPECT_EQ(bounds.left, expected.left);
    EXPECT_EQ(bounds.bottom, expected.bottom);
    EXPECT_EQ(bounds.right, expected.right);
    missing = getItemRect16(dialog, 999);

    ADMListRef list = gS.item->GetList(itemOf(dialog, kListItem));
    // Selects entries 0, 2 and 4 so deselectAllEntries has several selections to clear; the loop
    // below counts any entry still selected.
    for (int32_t i : {0, 2, 4}) gS.entry->Select(gS.list->IndexEntry(list, i), true);
    deselectAllEntries(dialog, kListItem);
    selectedLeft = 0;
    for (int32_t i = 0; i < gS.list->NumberOfEntries(list); ++i)
      selectedLeft += gS.entry->IsSelected(gS.list->IndexEntry(list, i)) ? 1 : 0;

    ADMListRef popup = gS.item->GetList(itemOf(dialog, kPopupItem));
    clearPopup(dialog, kPopupItem);
    popupLeft = gS.list->NumberOfEntries(popup);
    clearPopup(dialog, kPopupItem);  // an empty list stays empty
    emptyPopupLeft = gS.list->NumberOfEntries(popup);
    // The core's suite pointers are reset before the hook returns, so none stays set after this
    // dialog.
    sADMDialog = nullptr;
    sADMItem = nullptr;
    sADMList = nullptr;
    sADMEntry = nullptr;
    return kNoErr;
  };
  // The scripted user waits for the dialog titled "TEST ITEMS" and clicks item 1, ending it with
  // the result 1 checked below.
  user_->expect("TEST ITEMS").click(1);
  EXPECT_EQ(open(kKindsDialog, "TEST ITEMS"), 1);
  EXPECT_GT(bounds.right, bounds.left);
  EXPECT_EQ(missing.top + missing.left + missing.bottom + missing.right, 0);
  EXPECT_EQ(selectedLeft, 0);
  EXPECT_EQ(popupLeft, 0);
  EXPECT_EQ(emptyPopupLeft, 0);
}

}  // namespace
}  // namespace hostapp::test
