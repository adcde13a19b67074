// Failure injection on the ADM suites: a dialog whose opening and procedures
// make calls of every suite still ends whichever call fails, with the suites
// balanced; and failed calls answer what their headers document.
#include <gtest/gtest.h>

#include "resources/dialog_ids.h"
#include "tests/hostapp_adm/adm_fixture.h"

namespace hostapp::test {
namespace {

class Faults : public AdmTest {};

// An opening that touches every suite: items, a popup's entries, a drawn user
// item with an icon and GDI, a notification, the Cancel id and EndModal.
void busyOpening() {
  // Each suite call made here and in the draw and notify hooks below is one of the calls the fault
  // loop can make fail in turn.
  gHooks.init = [](ADMDialogRef dialog) {
    ADMItemRef label = itemOf(dialog, kLabelItem);
    gS.item->SetText(label, "busy");
    itemText(label);
    gS.item->SetIntValue(itemOf(dialog, kNumberEditItem), 12);
    gS.item->SetMaxIntValue(itemOf(dialog, kNumberEditItem), 10);
    ADMListRef popup = gS.item->GetList(itemOf(dialog, kPopupItem));
    gS.list->SetMenuID(popup, kGreekMenu);
    // Inserting at 1 before removing 0 leaves the inserted entry at index 0.
    ADMEntryRef entry = gS.list->InsertEntry(popup, 1);
    gS.entry->SetText(entry, "inserted");
    gS.entry->Select(entry, 1);
    gS.list->RemoveEntry(popup, 0);
    gS.item->SetDrawProc(itemOf(dialog, kUserItem), hookDraw);
    gS.item->SetNotifyProc(itemOf(dialog, kApplyItem), hookNotify);
    gS.item->Notify(itemOf(dialog, kApplyItem), kADMUserChangedNotifier);
    gS.item->Update(itemOf(dialog, kUserItem));
    gS.dialog->SetCancelItemID(dialog, 2);
    // With no fault, this EndModal ends the dialog with 1, the result the loop's last round
    // expects.
    gS.dialog->EndModal(dialog, 1, 0);
    return kNoErr;
  };
  gHooks.draw = [](ADMItemRef, ADMDrawerRef drawer) {
    ADMRect bounds;
    gS.drawer->GetBoundsRect(drawer, &bounds);
    gS.drawer->SetADMColor(drawer, kADMShadowColor);
    gS.drawer->FillRect(drawer, &bounds);
    ADMIconRef icon = gS.icon->GetFromResource(gS.self, kIconQuestion);
    gS.drawer->DrawIconCentered(drawer, icon, &bounds);
    // The icon is destroyed within the same draw, so no icon is left over from it.
    gS.icon->Destroy(icon);
    HDC dc = gS.drawer->GetPortRef(drawer);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 5, 5);
  };
  gHooks.notify = [](ADMItemRef item, ADMNotifierRef notifier) {
    if (gS.notifier->IsNotifierType(notifier, kADMUserChangedNotifier)) gS.item->SetText(item, "notified");
  };
}

TEST_F(Faults, ADialogEndsWhicheverCallFails) {
  busyOpening();
  int rounds = 0;
  // Round n makes the nth matching call fail; n grows until a round ends without the fault firing,
  // which means the dialog made fewer than n calls.
  for (int n = 1;; ++n) {
    SCOPED_TRACE("call " + std::to_string(n) + " fails");
    host_->faults().clear();
    // The pattern "ADM *" counts calls of every ADM suite, so across the rounds the failing call
    // moves through each of them.
    host_->faults().failAfter("ADM *", n);
    const int32_t result = open(kKindsDialog, "TEST KINDS");
    if (!host_->faults().fired()) {
      EXPECT_EQ(result, 1);
      break;
    }
    ++rounds;
    // Modal itself failing answers -1; a failed EndModal leaves the dialog to
    // a user with no script, who is an error, and it ends through Cancel.
    EXPECT_TRUE(result == 1 || result == -1 || result == 2) << result;
    if (result == 2) {
      // The complaint about the unscripted user is the only error allowed; in the other outcomes
      // no error is reported at all.
      expectErrors({{"no script for this dialog"}});
    } else {
      expectErrors({});
    }
    // Errors are cleared each round so the next round's expectErrors sees only its own.
    dialogs_->clearErrors();
    // Checked each round rather than once, so the trace names the failing call whose unwinding
    // left a suite unbalanced.
    EXPECT_TRUE(host_->imbalances().empty());
    ASSERT_LT(n, 200) << "the faults never stop firing";
  }
  EXPECT_GT(rounds, 20) << "every suite call of the opening is counted";
  EXPECT_EQ(winstub::liveGdiObjects(), 0u);
}

// Each row names one suite call and a check that runs inside the init hook while that call's first
// use is armed to fail.
TEST_F(Faults, FailedCallsAnswerTheirDocumentedDefaults) {
  const struct {
    const char* site;
    std::function<void(ADMDialogRef)> check;
  } rows[] = {
      {"ADM Dialog Suite.GetItem", [](ADMDialogRef d) { EXPECT_EQ(gS.dialog->GetItem(d, 1), nullptr); }},
      {"ADM Dialog Suite.GetWindowRef", [](ADMDialogRef d) { EXPECT_EQ(gS.dialog->GetWindowRef(d), nullptr); }},
      {"ADM Item Suite.GetText",
       [](ADMDialogRef d) {
         // Prefilled with "x" so a buffer the failed call left untouched would not compare equal
         // to the empty string.
         char text[8] = "x";
         gS.item->GetText(itemOf(d, 1), text, sizeof text);
         EXPECT_STREQ(text, "") << "the buffer is still terminated";
       }},
      {"ADM Item Suite.SetText",
       [](ADMDialogRef d) {
         gS.item->SetText(itemOf(d, 1), "changed");
         // Item 1 keeps its "OK" text, showing the failed SetText changed nothing.
         EXPECT_EQ(itemText(itemOf(d, 1)), "OK");
       }},
      {"ADM Item Suite.GetBooleanValue",
       [](ADMDialogRef d) { EXPECT_FALSE(gS.item->GetBooleanValue(itemOf(d, kRedItem))); }},
      {"ADM List Suite.InsertEntry",
       [](ADMDialogRef d) {
         ADMListRef list = gS.item->GetList(itemOf(d, kPopupItem));
         EXPECT_EQ(gS.list->InsertEntry(list, 0), nullptr);
       }},
      {"ADM Entry Suite.GetUserData",
       [](ADMDialogRef d) {
         ADMListRef list = gS.item->GetList(itemOf(d, kPopupItem));
         EXPECT_EQ(gS.entry->GetUserData(gS.list->IndexEntry(list, 0)), nullptr);
       }},
      {"ADM Icon Suite.GetFromResource",
       [](ADMDialogRef) { EXPECT_EQ(gS.icon->GetFromResource(gS.self, kIconWarning), nullptr); }},
      {"ADM Basic Suite.ChooseFolder",
       [](ADMDialogRef) {
         PlatformFileSpec chosen;
         EXPECT_EQ(gS.basic->ChooseFolder("Pick", "C:\\", &chosen), 0);
         EXPECT_STREQ(chosen.path, "");
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.site);
    gHooks.init = [&](ADMDialogRef dialog) {
      host_->faults().failAfter(row.site, 1, kCantHappenErr, true);
      row.check(dialog);
      // Faults are cleared before EndModal, so ending the dialog is never the failing call and
      // open can answer 1.
      host_->faults().clear();
      gS.dialog->EndModal(dialog, 1, 0);
      return kNoErr;
    };
    EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 1);
  }
  // Across all rows, the failed calls produced no reported errors.
  expectErrors({});
}

}  // namespace
}  // namespace hostapp::test
