// Modal loops: dialogs that open dialogs that show message boxes, unwinding in
// order, also after an error; EndModal taking effect once the running
// procedure returns; Enter on a hidden default item; Escape and the close box
// through the Cancel item; Update painting at once with bounded nesting;
// destroy procedures and references going stale.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win/desktop.h"
#include "resources/dialog_ids.h"
#include "tests/hostapp_adm/adm_fixture.h"

namespace hostapp::test {
namespace {

// Adds two queries to AdmTest: whether one exact line appears in the desktop stub's log, and how
// many beep alerts the host has recorded.
class Modal : public AdmTest {
 protected:
  // The whole log is copied and searched for an equal string, so a line that only contains or
  // begins with `line` does not count.
  bool desktopLogHas(const std::string& line) const {
    const std::vector<std::string> log = winstub::desktopLog();
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  // Counts every Beep the host has recorded since the fixture began, not only recent ones; callers
  // take the difference before and after an action, as the Enter and Escape table does.
  int beeps() const {
    return static_cast<int>(std::count_if(host_->alerts().begin(), host_->alerts().end(),
                                          [](const Alert& alert) { return alert.kind == Alert::Beep; }));
  }
};

// The outer dialog's button opens the inner dialog, whose "Ask" shows a message
// box owned by the inner dialog; OK and the inner Cancel end their dialogs.
void nestingProcedures(std::vector<std::string>& events) {
  // Each dialog sets its destroy proc and the items it wants notified: the outer dialog watches
  // its open-inner button and OK (1), the inner one Ask, OK and its own Cancel.
  gHooks.init = [&](ADMDialogRef dialog) {
    events.push_back("init " + dialogName(dialog));
    gS.dialog->SetDestroyProc(dialog, hookDestroy);
    if (dialogName(dialog) == "TEST OUTER") {
      notifyOn(dialog, {kOpenInnerItem, 1});
    } else {
      notifyOn(dialog, {kAskItem, 1, kInnerCancelItem});
    }
    return kNoErr;
  };
  // Destroy events are recorded before the caller of Modal resumes, which is why "destroy TEST
  // INNER" comes before "inner answered" in the expected list.
  gHooks.destroy = [&](ADMDialogRef dialog) { events.push_back("destroy " + dialogName(dialog)); };
  // All three hooks capture `events` by reference, so the vector must outlive every dialog opened
  // while they are installed.
  gHooks.notify = [&](ADMItemRef item, ADMNotifierRef) {
    ADMDialogRef dialog = gS.item->GetDialog(item);
    const int32_t id = itemId(item);
    events.push_back(dialogName(dialog) + " notify " + std::to_string(id));
    if (id == kOpenInnerItem) {
      // Runs a second modal loop inside this notification; the outer procedure returns only after
      // the inner dialog has ended and been destroyed.
      const int32_t inner = gS.dialog->Modal(gS.self, "TEST INNER", kInnerDialog, 0, hookInit, nullptr);
      events.push_back("inner answered " + std::to_string(inner));
    } else if (id == kAskItem) {
      // The box is owned by the inner dialog's window, and the desktop stub logs its owner,
      // caption, type and answer.
      const int answer = MessageBoxA(gS.dialog->GetWindowRef(dialog), "Proceed?", "Orvanta", MB_YESNO);
      events.push_back("box answered " + std::to_string(answer));
    } else {
      // Any other notified item ends its own dialog, with the item's id as the result.
      gS.dialog->EndModal(dialog, id, 0);
    }
  };
}

TEST_F(Modal, NestedDialogsAndTheirMessageBoxUnwindInOrder) {
  std::vector<std::string> events;
  nestingProcedures(events);
  // Each plan lists one dialog's clicks in order; the inner Ask is found by its text, and the box
  // answer is matched by the text fragment "Proceed".
  user_->expect("TEST OUTER").click(kOpenInnerItem).click(1);
  user_->expect("TEST INNER").click("Ask").click(1);
  user_->answerMessage(IDYES, "Proceed");
  // 1 because the outer OK's notify ends the dialog with its own id.
  EXPECT_EQ(open(kOuterDialog, "TEST OUTER"), 1);
  expectErrors({});
  // "box answered 6" is IDYES; each dialog is destroyed before the code that opened it carries on.
  EXPECT_EQ(events, (std::vector<std::string>{"init TEST OUTER", "TEST OUTER notify 100", "init TEST INNER",
                                              "TEST INNER notify 110", "box answered 6", "TEST INNER notify 1",
                                              "destroy TEST INNER", "inner answered 1", "TEST OUTER notify 1",
                                              "destroy TEST OUTER"}));
  // type 0x4 is MB_YESNO and 6 is IDYES; the owner is named by the inner dialog's name.
  EXPECT_TRUE(desktopLogHas("MessageBox owner=TEST INNER caption=Orvanta type=0x4 text=Proceed? -> 6"));
  EXPECT_TRUE(user_->leftovers().empty());
  // One request per dialog opened: the outer one and the inner one.
  EXPECT_EQ(host_->dialogRequests().size(), 2u);
}

TEST_F(Modal, AnErrorInANestedDialogUnwindsEveryDialogThroughItsCancel) {
  std::vector<std::string> events;
  nestingProcedures(events);
  user_->expect("TEST OUTER").click(kOpenInnerItem).click(1);
  // The plan for the inner dialog has no message line, so the box cannot be answered.
  user_->expect("TEST INNER").click("Ask").click(1);
  // Nobody answers the box: the script is told the line it lacks.
  EXPECT_EQ(open(kOuterDialog, "TEST OUTER"), 2) << "the outer Cancel (item 2) by its own default";
  expectErrors({{"dialog \"TEST INNER\", item 110 \"Ask\": message box \"Proceed?\": the script has no answer "
                 "left for it (add message yes or message no)"}});
  // The unanswered box returns 0. The inner dialog then ends through item 3, its Cancel found by
  // its text. The outer dialog ends through item 2 with no notify, since it watches only its open
  // button and OK.
  EXPECT_EQ(events, (std::vector<std::string>{"init TEST OUTER", "TEST OUTER notify 100", "init TEST INNER",
                                              "TEST INNER notify 110", "box answered 0",
                                              "TEST INNER notify 3",  // its Cancel, found by its text
                                              "destroy TEST INNER", "inner answered 3", "destroy TEST OUTER"}));
}

// Also covers calls made through references to a dialog that has closed, and a Destroy made from
// inside a procedure.
TEST_F(Modal, EndModalTakesEffectWhenTheRunningProcedureReturns) {
  std::vector<std::string> events;
  ADMDialogRef closed = nullptr;
  ADMItemRef closedItem = nullptr;
  gHooks.init = [&](ADMDialogRef dialog) {
    closed = dialog;
    closedItem = itemOf(dialog, kApplyItem);
    notifyOn(dialog, {kApplyItem});
    gS.dialog->SetDestroyProc(dialog, hookDestroy);
    return kNoErr;
  };
  gHooks.notify = [&](ADMItemRef item, ADMNotifierRef) {
    ADMDialogRef dialog = gS.item->GetDialog(item);
    // EndModal only records a result. The procedure keeps running, so the label change still shows
    // in the destroy proc, and the second call replaces 7 with 8.
    gS.dialog->EndModal(dialog, 7, 0);
    events.push_back("ended");
    gS.item->SetText(itemOf(dialog, kLabelItem), "after");
    gS.dialog->EndModal(dialog, 8, 1);
    events.push_back("returning");
  };
  gHooks.destroy = [&](ADMDialogRef dialog) {
    events.push_back("destroy, label \"" + itemText(itemOf(dialog, kLabelItem)) + "\"");
  };
  // No OK click follows: once Apply's notify returns, the loop ends without asking the user for
  // more.
  user_->expect("TEST KINDS").click("Apply");  // nothing after: the loop asks no more
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 8) << "the last EndModal before the return counts";
  EXPECT_EQ(events, (std::vector<std::string>{"ended", "returning", "destroy, label \"after\""}));

  // Closed: its references are stale and harmless.
  const int destroyed = host_->destroyedDialogs();
  // After the loop, lookups through the closed dialog and item give null or 0. Setting text and
  // destroying again are accepted, and that Destroy still adds one to the host's count of
  // destroyed dialogs.
  run([&] {
    EXPECT_EQ(gS.dialog->GetItem(closed, 1), nullptr);
    EXPECT_EQ(gS.dialog->GetDialogName(closed), nullptr);
    EXPECT_EQ(gS.item->GetID(closedItem), 0);
    gS.item->SetText(closedItem, "ignored");
    gS.dialog->Destroy(closed);
  });
  EXPECT_EQ(host_->destroyedDialogs(), destroyed + 1);

  // Destroy from a procedure ends the loop with -1 once it returns.
  gHooks.notify = [&](ADMItemRef item, ADMNotifierRef) {
    // The dialog is destroyed inside its own notification; the loop notices only after the
    // procedure returns.
    gS.dialog->Destroy(gS.item->GetDialog(item));
    events.push_back("destroyed from its procedure");
  };
  // Cleared so the earlier destroy hook, which records the label, adds no event; the last event
  // must then be the notify's own.
  gHooks.destroy = nullptr;
  user_->expect("TEST KINDS").click("Apply");
  // -1 is the result of a dialog that was destroyed rather than ended.
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), -1);
  EXPECT_EQ(events.back(), "destroyed from its procedure");
  expectErrors({});
}

TEST_F(Modal, EnterEscapeAndTheCloseBoxGoToTheDefaultAndCancelItems) {
  // Each row opens one dialog with an extra init, plays the user's actions, and checks the result,
  // the items notified in order, and the beeps added.
  struct Row {
    const char* name;
    int32_t dialog;
    const char* admName;
    std::function<void(ADMDialogRef)> init;
    std::function<void(user::User::Plan&)> actions;
    int32_t result;
    std::vector<int32_t> notified;  // items whose hook ran, in order
    int beeps;
  };
  std::vector<int32_t> notified;
  // Dummy only moves the focus to Yes, without ending; Yes ends with IDYES; any other notified
  // item ends with its own id.
  gHooks.notify = [&](ADMItemRef item, ADMNotifierRef) {
    notified.push_back(itemId(item));
    ADMDialogRef dialog = gS.item->GetDialog(item);
    switch (itemId(item)) {
      case kIdcDummy: SetFocus(gS.item->GetWindowRef(itemOf(dialog, kIdcPlotYes))); break;
      case kIdcPlotYes: gS.dialog->EndModal(dialog, IDYES, 0); break;
      default: gS.dialog->EndModal(dialog, itemId(item), 0); break;
    }
  };
  const Row rows[] = {
      {"Enter on the confirmation's hidden Dummy moves the focus", kDlgPlotConfirm, kAdmPlotConfirm,
       [](ADMDialogRef d) { notifyOn(d, {kIdcDummy, kIdcPlotYes}); },
       [](user::User::Plan& p) { p.enter().click("Yes"); }, IDYES, {kIdcDummy, kIdcPlotYes}, 0},
      {"Enter on a disabled default only beeps", kKindsDialog, "TEST KINDS",
       [](ADMDialogRef d) { gS.item->Enable(itemOf(d, 1), 0); },
       [](user::User::Plan& p) { p.enter().click(kApplyItem); }, kApplyItem, {kApplyItem}, 1},
      {"SetDefaultItemID moves Enter", kKindsDialog, "TEST KINDS",
       [](ADMDialogRef d) {
         // After this, Enter goes to Apply instead of OK.
         gS.dialog->SetDefaultItemID(d, kApplyItem);
         notifyOn(d, {kApplyItem});
       },
       [](user::User::Plan& p) { p.enter(); }, kApplyItem, {kApplyItem}, 0},
      {"Escape: Cancel numbered 2 ends by its default", kKindsDialog, "TEST KINDS", nullptr,
       [](user::User::Plan& p) { p.escape(); }, 2, {}, 0},
      {"close box: Cancel found by its text", kInnerDialog, "TEST INNER",
       [](ADMDialogRef d) { notifyOn(d, {kInnerCancelItem}); }, [](user::User::Plan& p) { p.close(); },
       kInnerCancelItem, {kInnerCancelItem}, 0},
      {"a hidden Cancel is still notified", kKindsDialog, "TEST KINDS",
       [](ADMDialogRef d) {
         // The Cancel is hidden, yet Escape must still reach it and notify it.
         gS.item->Show(itemOf(d, 2), 0);
         notifyOn(d, {2});
       },
       [](user::User::Plan& p) { p.escape(); }, 2, {2}, 0},
      {"a disabled Cancel only beeps", kKindsDialog, "TEST KINDS",
       [](ADMDialogRef d) { gS.item->Enable(itemOf(d, 2), 0); },
       [](user::User::Plan& p) { p.escape().click(kApplyItem); }, kApplyItem, {kApplyItem}, 1},
      {"no Cancel item: Escape ends with 2", kNoCancelDialog, "TEST NO CANCEL", nullptr,
       [](user::User::Plan& p) { p.escape(); }, 2, {}, 0},
      {"SetCancelItemID moves Escape", kKindsDialog, "TEST KINDS",
       [](ADMDialogRef d) {
         // After this, the close box goes to Apply, as Escape would.
         gS.dialog->SetCancelItemID(d, kApplyItem);
         notifyOn(d, {kApplyItem});
       },
       [](user::User::Plan& p) { p.close(); }, kApplyItem, {kApplyItem}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Reset for each row, so every comparison covers only that row's dialog.
    notified.clear();
    const int beepsBefore = beeps();
    // Every row watches Apply, then applies its own init; the row is captured by reference and
    // lives until `open` returns.
    gHooks.init = [&](ADMDialogRef dialog) {
      notifyOn(dialog, {kApplyItem});
      if (row.init) row.init(dialog);
      return kNoErr;
    };
    // `expect` returns the plan for the named dialog, and the row's actions append to it before
    // the dialog opens.
    user::User::Plan& plan = user_->expect(row.admName);
    row.actions(plan);
    EXPECT_EQ(open(row.dialog, row.admName), row.result);
    EXPECT_EQ(notified, row.notified);
    EXPECT_EQ(beeps() - beepsBefore, row.beeps);
  }
  expectErrors({});
  // The focus move from the first row, as the desktop stub logged it.
  EXPECT_TRUE(desktopLogHas("SetFocus MIROLANT ZRV318 IDD_PLOT_REALLY item 1137"));
}

TEST_F(Modal, UpdatePaintsAtOnceAndNestedPaintsOfOneItemAreBounded) {
  const struct {
    const char* name;
    bool wholeDialog;  // the draw proc repaints the dialog, not only its item
  } rows[] = {{"a draw proc updating its own item", false}, {"a draw proc repainting its dialog", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // `depth` counts draw procs active at once, and `deepest` keeps the highest count reached.
    int paints = 0;
    int depth = 0;
    int deepest = 0;
    std::vector<int> paintsAfterUpdate;
    gHooks.init = [](ADMDialogRef dialog) {
      gS.item->SetDrawProc(itemOf(dialog, kUserItem), hookDraw);
      notifyOn(dialog, {kApplyItem});
      return kNoErr;
    };
    // Each paint calls Update again from inside the draw proc. The host's limit stops this
    // recursion, so `deepest` ends equal to adm::kMaxPaintNesting, not at unbounded depth.
    gHooks.draw = [&](ADMItemRef item, ADMDrawerRef) {
      ++paints;
      deepest = std::max(deepest, ++depth);
      if (row.wholeDialog) {
        gS.dialog->Update(gS.item->GetDialog(item));
      } else {
        gS.item->Update(item);
      }
      --depth;
    };
    gHooks.notify = [&](ADMItemRef item, ADMNotifierRef) {
      ADMItemRef user = itemOf(gS.item->GetDialog(item), kUserItem);
      // Reset so the first recorded count covers one Update: with the item shown, that one call
      // paints kMaxPaintNesting times before returning.
      paints = 0;
      gS.item->Update(user);
      paintsAfterUpdate.push_back(paints);
      gS.item->Show(user, 0);
      // `paints` is not reset here, so an unchanged count shows that this Update painted nothing.
      gS.item->Update(user);
      paintsAfterUpdate.push_back(paints);  // hidden items are not painted
      // Shown again before the dialog ends.
      gS.item->Show(user, 1);
      gS.dialog->EndModal(gS.item->GetDialog(item), 1, 0);
    };
    user_->expect("TEST KINDS").click(kApplyItem);
    EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 1);
    EXPECT_EQ(deepest, adm::kMaxPaintNesting);
    EXPECT_EQ(paintsAfterUpdate, (std::vector<int>{adm::kMaxPaintNesting, adm::kMaxPaintNesting}));
  }
  expectErrors({});
}

TEST_F(Modal, ListUpdatesPaintTheShownEntriesAndTheHostRepaintsWhatChanged) {
  std::vector<std::string> painted;
  gHooks.init = [](ADMDialogRef dialog) {
    ADMListRef list = gS.item->GetList(itemOf(dialog, kListItem));
    gS.list->SetEntryDrawProc(list, hookEntryDraw);
    gS.item->SetDrawProc(itemOf(dialog, kUserItem), hookDraw);
    notifyOn(dialog, {kApplyItem});
    return kNoErr;
  };
  // Records each entry's text with its top bound, showing the rows laid out 16 apart from 2: alpha
  // at 2, beta at 18, gamma at 34.
  gHooks.entryDraw = [&](ADMEntryRef entry, ADMDrawerRef drawer) {
    ADMRect bounds;
    gS.drawer->GetBoundsRect(drawer, &bounds);
    char text[32];
    gS.entry->GetText(entry, text, sizeof text);
    painted.push_back(std::string(text) + " at " + std::to_string(bounds.top));
  };
  gHooks.draw = [&](ADMItemRef, ADMDrawerRef) { painted.push_back("user item"); };
  // Update paints the list's entries at once, inside the notify. Invalidate only marks the user
  // item, so "user item" comes after "invalidate".
  gHooks.notify = [&](ADMItemRef item, ADMNotifierRef) {
    ADMDialogRef dialog = gS.item->GetDialog(item);
    painted.push_back("update");
    gS.item->Update(itemOf(dialog, kListItem));
    painted.push_back("invalidate");
    gS.item->Invalidate(itemOf(dialog, kUserItem));  // painted once this action is done
  };
  user_->expect("TEST KINDS").click(kApplyItem).click(1);
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 1);
  // The first four entries come from the dialog's first paint, before any notify.
  EXPECT_EQ(painted, (std::vector<std::string>{"alpha at 2", "beta at 18", "gamma at 34", "user item", "update",
                                               "alpha at 2", "beta at 18", "gamma at 34", "invalidate",
                                               "user item"}));
}

TEST_F(Modal, DestroyProceduresRunDialogFirstThenItemsWithReferencesValid) {
  std::vector<std::string> events;
  gHooks.init = [](ADMDialogRef dialog) {
    gS.dialog->SetDestroyProc(dialog, hookDestroy);
    gS.item->SetDestroyProc(itemOf(dialog, kBoxItem), hookItemDestroy);
    gS.item->SetDestroyProc(itemOf(dialog, 1), hookItemDestroy);
    // Read back in the destroy proc as 66, which is 0x42, showing user data can still be read
    // there.
    gS.dialog->SetUserData(dialog, reinterpret_cast<ADMUserData>(0x42));
    return kNoErr;
  };
  gHooks.destroy = [&](ADMDialogRef dialog) {
    const auto data = reinterpret_cast<uintptr_t>(gS.dialog->GetUserData(dialog));
    events.push_back("dialog, user data " + std::to_string(data));
  };
  gHooks.itemDestroy = [&](ADMItemRef item) {
    events.push_back("item " + std::to_string(itemId(item)) + " of " + dialogName(gS.item->GetDialog(item)));
  };
  user_->expect("TEST KINDS").click(kBoxItem).click(1);
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 1) << "OK without a procedure ends with 1 by its default";
  // The dialog's proc runs first, then the items', item 1 before item 10, even though item 10's
  // proc was set first.
  EXPECT_EQ(events,
            (std::vector<std::string>{"dialog, user data 66", "item 1 of TEST KINDS", "item 10 of TEST KINDS"}));
  expectErrors({});
}

}  // namespace
}  // namespace hostapp::test
