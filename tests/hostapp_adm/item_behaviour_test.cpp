// Every item kind through the scripted user: boxes, radios and popups change
// state before they notify; radio groups; lists track the press, then send
// "intermediate changed" and "user changed"; edits report typing raw and
// settle on commit; notifier types by name; texts cut on character
// boundaries.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <cstring>

#include "tests/hostapp_adm/adm_fixture.h"

namespace hostapp::test {
namespace {

class Items : public AdmTest {};

// "10 user changed on", "20 user changed 2", ...: the item, the type, and the
// state the procedure sees.
std::string stateLine(ADMItemRef item, ADMNotifierRef notifier) {
  // Maps the three notifier types the tests use to short words and keeps any other type by its
  // full name, then appends the state by item kind: on or off for boxes and radios, the int value
  // for popups and lists, quoted text for edits, and nothing for other kinds such as buttons, e.g.
  // "60 user changed" for Apply.
  std::string type = notifierType(notifier);
  if (type == kADMUserChangedNotifier) type = "user changed";
  if (type == kADMTextSelectionChangeNotifier) type = "typing";
  if (type == kADMIntermediateChangedNotifier) type = "intermediate";
  std::string line = std::to_string(itemId(item)) + " " + type;
  switch (gS.item->GetKind(item)) {
    case kADMCheckBox:
    case kADMRadioButton: line += gS.item->GetBooleanValue(item) ? " on" : " off"; break;
    case kADMPopupList:
    case kADMListBox: line += " " + std::to_string(gS.item->GetIntValue(item)); break;
    case kADMTextEdit:
    case kADMSpinEdit: line += " \"" + itemText(item) + "\""; break;
    default: break;
  }
  return line;
}

TEST_F(Items, BoxesRadiosAndPopupsChangeStateBeforeTheyNotify) {
  std::vector<std::string> seen;
  std::vector<std::string> radios;  // Red Green Blue | Left Right after each notification
  gHooks.init = [](ADMDialogRef dialog) {
    // Only these items get the notify procedure; OK still ends the dialog with 1 without adding to
    // seen.
    notifyOn(dialog, {kBoxItem, kRedItem, kGreenItem, kBlueItem, kLeftItem, kRightItem, kPopupItem});
    return kNoErr;
  };
  gHooks.notify = [&](ADMItemRef item, ADMNotifierRef notifier) {
    seen.push_back(stateLine(item, notifier));
    ADMDialogRef dialog = gS.item->GetDialog(item);
    std::string state;
    for (int32_t id : {kRedItem, kGreenItem, kBlueItem, kLeftItem, kRightItem}) {
      // One digit per radio in the order Red, Green, Blue, Left, Right; "10001" means Red and
      // Right are on.
      state += gS.item->GetBooleanValue(itemOf(dialog, id)) ? "1" : "0";
    }
    radios.push_back(state);
  };
  // Trace: the first Box click notifies "on", the repeated check adds nothing, and unchecking
  // notifies "off"; Green and Left switch their groups; "two" is popup index 2; Blue set by code
  // sends nothing, so seven notifications arrive in all.
  user_->expect("TEST KINDS")
      .click(kBoxItem)
      .check(kBoxItem, true)  // already on: nothing happens
      .check("Box", false)
      .click("Green")
      .click(kLeftItem)
      .check(kLeftItem, true)
      .chooseText(kPopupItem, "two")
      .choose(kPopupItem, 0)
      .call([](adm::Dialog& dialog) {
        // Code sets a radio without touching its group.
        gS.item->SetBooleanValue(itemOf(dialog.ref(), kBlueItem), 1);
      })
      .click(kBlueItem)
      .click(1);
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 1);
  expectErrors({});
  // Blue is already on from the code when clicked, yet the click still notifies, unlike checking
  // the box that was already on; Green, which the code left on beside it, is off by then, giving
  // "00110".
  EXPECT_EQ(seen, (std::vector<std::string>{"10 user changed on", "10 user changed off", "12 user changed on",
                                            "15 user changed on", "20 user changed 2", "20 user changed 0",
                                            "13 user changed on"}));
  // Only the clicked radio is notified; the group is already turned off.
  EXPECT_EQ(radios, (std::vector<std::string>{"10001", "10001", "01001", "01010", "01010", "01010", "00110"}));
}

TEST_F(Items, ListClicksTrackThePressThenNotifyTwice) {
  std::vector<std::string> seen;
  // Turned off mid-script so the track proc returns 0 without calling DefaultTrack.
  bool defaultTrack = true;
  gHooks.init = [](ADMDialogRef dialog) {
    notifyOn(dialog, {kListItem});
    gS.list->SetEntryTrackProc(gS.item->GetList(itemOf(dialog, kListItem)), hookEntryTrack);
    return kNoErr;
  };
  gHooks.entryTrack = [&](ADMEntryRef entry, ADMTrackerRef tracker) -> HostBool {
    // DefaultTrack makes the pressed entry active before the line below is recorded; when it is
    // skipped the entry reads inactive and the list value stays at -1.
    const HostBool tracked = defaultTrack ? gS.entry->DefaultTrack(entry, tracker) : 0;
    ADMPoint point;
    gS.tracker->GetPoint(tracker, &point);
    char modifiers[16];
    // Modifiers are recorded in hex: 0x800 on every press here, with one more bit for control and
    // another for shift.
    std::snprintf(modifiers, sizeof modifiers, "0x%x", static_cast<unsigned>(gS.tracker->GetModifiers(tracker)));
    seen.push_back("track " + std::to_string(gS.entry->GetIndex(entry)) + " " + modifiers + " active " +
                   std::to_string(gS.entry->IsActive(entry)) + " at y " + std::to_string(point.y));
    EXPECT_EQ(gS.tracker->GetAction(tracker), kADMButtonDownAction);
    return tracked;
  };
  gHooks.notify = [&](ADMItemRef item, ADMNotifierRef notifier) { seen.push_back(stateLine(item, notifier)); };
  // Rows start at y 10 and are 16 apart: index 1 at 26; index 4, below the three rows shown, is
  // scrolled into the third row at 10 + 2 * 16 = 42; index -1 clicks beside the entries.
  user_->expect("TEST KINDS")
      .listClick(kListItem, 1)
      .listClick(kListItem, 4, kADMControlKeyModifier)  // below the three rows shown: scrolled into view
      .listClick(kListItem, -1)
      .call([&](adm::Dialog&) { defaultTrack = false; })
      .listClick(kListItem, 0, kADMShiftKeyModifier)
      .click(1);
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 1);
  expectErrors({});
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "track 1 0x800 active 1 at y 26",
                      "21 intermediate 1",
                      "21 user changed 1",
                      "track 4 0x1800 active 1 at y 42",
                      "21 intermediate 4",
                      "21 user changed 4",
                      "21 intermediate -1",  // beside the entries: none active, no track
                      "21 user changed -1",
                      "track 0 0x2800 active 0 at y 10",  // the proc skipped the default tracking
                      "21 intermediate -1",
                      "21 user changed -1",
                  }));
}

TEST_F(Items, PopupsAndListsWithoutProceduresAndDisabledEntries) {
  gHooks.init = [](ADMDialogRef dialog) {
    ADMListRef popup = gS.item->GetList(itemOf(dialog, kPopupItem));
    gS.entry->Enable(gS.list->IndexEntry(popup, 1), 0);
    ADMListRef list = gS.item->GetList(itemOf(dialog, kListItem));
    // Inserted at 0, so the original entries shift up by one and "epsilon" is at index 5 when
    // removed; the list ends with 5 entries.
    ADMEntryRef added = gS.list->InsertEntry(list, 0);
    gS.entry->SetText(added, "first");
    gS.entry->SetUserData(added, reinterpret_cast<ADMUserData>(0x1234));
    gS.list->RemoveEntry(list, 99);  // tolerated
    gS.list->RemoveEntry(list, 5);   // "epsilon"
    return kNoErr;
  };
  user_->expect("TEST KINDS")
      .listClick(kListItem, 0)
      .call([](adm::Dialog& dialog) {
        ADMListRef list = gS.item->GetList(itemOf(dialog.ref(), kListItem));
        ADMEntryRef active = gS.list->GetActiveEntry(list);
        // The user data set in init comes back from the entry the click made active.
        EXPECT_EQ(gS.entry->GetUserData(active), reinterpret_cast<ADMUserData>(0x1234));
        EXPECT_EQ(itemText(itemOf(dialog.ref(), kListItem)), "first");
        EXPECT_EQ(gS.list->NumberOfEntries(list), 5);
        EXPECT_EQ(gS.list->FindEntry(list, "epsilon"), nullptr);
        // Code may select a disabled entry; the user may not choose it.
        ADMListRef popup = gS.item->GetList(itemOf(dialog.ref(), kPopupItem));
        gS.entry->Select(gS.list->IndexEntry(popup, 1), 1);
        EXPECT_EQ(gS.item->GetIntValue(itemOf(dialog.ref(), kPopupItem)), 1);
        // 7 is past the last index, so the popup is left with no active entry.
        gS.item->SetIntValue(itemOf(dialog.ref(), kPopupItem), 7);
        EXPECT_EQ(gS.list->GetActiveEntry(popup), nullptr) << "an index outside the entries: none active";
      })
      .choose(kPopupItem, 1);
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 2) << "the error unwinds through Cancel";
  expectErrors({{"dialog \"TEST KINDS\"", "choose 20 1", "item 20: entry 1 \"one\" is disabled"}});
}

TEST_F(Items, EditsReportTypingRawAndSettleOnCommit) {
  // Traces: typing "0" with minimum 1 reads 0 and commits "1"; "-5.7" reads -5 as an int and -5.7
  // as a float, then rounds to "-6" at precision 0; 100 / 25.4 is about 3.937, so a typed 5
  // settles on the maximum shown as "3.94"; "abc" holds no number and the text returns to the 7
  // set in init.
  const struct {
    const char* name;
    float minimum;
    float maximum;
    int32_t precision;
    const char* typed;
    int32_t intWhileTyping;    // what GetIntValue reads before the commit
    float floatWhileTyping;
    const char* committed;     // the text after the commit
  } rows[] = {
      {"below the minimum reads as typed", 1, 100, 0, "0", 0, 0.0f, "1"},
      {"above the maximum", 1, 100, 0, "250", 250, 250.0f, "100"},
      {"reals truncate toward zero", -10000, 10000, 0, "-5.7", -5, -5.7f, "-6"},
      {"a single-precision maximum shown rounded", 0, 100.0f / 25.4f, 2, "5", 5, 5.0f, "3.94"},
      {"rounded to the precision", 0, 100, 1, "2.26", 2, 2.26f, "2.3"},
      {"leading number only", 0, 100, 0, " 12abc", 12, 12.0f, "12"},
      {"no number goes back", 0, 100, 0, "abc", 0, 0.0f, "7"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> seen;
    gHooks.init = [&](ADMDialogRef dialog) {
      ADMItemRef edit = itemOf(dialog, kNumberEditItem);
      gS.item->SetNotifyProc(edit, hookNotify);
      gS.item->SetMinFloatValue(edit, row.minimum);
      gS.item->SetMaxFloatValue(edit, row.maximum);
      gS.item->SetPrecision(edit, row.precision);
      gS.item->SetUnits(edit, kADMNoUnits);
      // Gives each row a known value to fall back on, as the "abc" row shows.
      gS.item->SetIntValue(edit, 7);
      return kNoErr;
    };
    gHooks.notify = [&](ADMItemRef item, ADMNotifierRef notifier) { seen.push_back(stateLine(item, notifier)); };
    user_->expect("TEST KINDS")
        .type(kNumberEditItem, row.typed)
        .call([&](adm::Dialog& dialog) {
          ADMItemRef edit = itemOf(dialog.ref(), kNumberEditItem);
          EXPECT_EQ(gS.item->GetIntValue(edit), row.intWhileTyping);
          EXPECT_FLOAT_EQ(gS.item->GetFloatValue(edit), row.floatWhileTyping);
        })
        .commit(kNumberEditItem)
        .click(1);
    EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 1);
    const std::string typed = std::string("31 typing \"") + row.typed + "\"";
    const std::string committed = std::string("31 user changed \"") + row.committed + "\"";
    // Exactly two notifications: typing with the raw text, then user changed with the settled
    // text.
    EXPECT_EQ(seen, (std::vector<std::string>{typed, committed}));
  }
  expectErrors({});
}

// Typing that is never committed is settled as soon as the user turns to
// another item or presses Enter, before that item hears of it; Escape leaves
// it as typed.
TEST_F(Items, TypedEditSettlesWhenTheUserTurnsElsewhere) {
  using Step = std::function<void(hostapp::user::User::Plan&)>;
  // After "250" is typed into an edit with maximum 100, each row turns somewhere else; the edit
  // settles to "100" and is notified before the next item, except when the same edit is typed
  // again, where "40" replaces the typing, and for Escape, which ends with Cancel's 2 and no
  // settle.
  const struct {
    const char* name;
    Step next;
    std::vector<std::string> seen;  // after the typing
    int32_t result;
  } rows[] = {
      {"a button", [](auto& plan) { plan.click(kApplyItem).click(1); },
       {"31 user changed \"100\"", "60 user changed", "1 user changed"}, 1},
      {"a check box", [](auto& plan) { plan.click(kBoxItem).click(1); },
       {"31 user changed \"100\"", "10 user changed on", "1 user changed"}, 1},
      {"another edit", [](auto& plan) { plan.type(kSpinEditItem, "3").commit(kSpinEditItem).click(1); },
       {"31 user changed \"100\"", "32 typing \"3\"", "32 user changed \"3\"", "1 user changed"}, 1},
      {"a popup", [](auto& plan) { plan.choose(kPopupItem, 2).click(1); },
       {"31 user changed \"100\"", "20 user changed 2", "1 user changed"}, 1},
      {"the same edit again: still typing", [](auto& plan) { plan.type(kNumberEditItem, "40").click(1); },
       {"31 typing \"40\"", "31 user changed \"40\"", "1 user changed"}, 1},
      {"Enter", [](auto& plan) { plan.enter(); }, {"31 user changed \"100\"", "1 user changed"}, 1},
      {"Escape", [](auto& plan) { plan.escape(); }, {"2 user changed"}, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> seen;
    gHooks.init = [](ADMDialogRef dialog) {
      // OK and Cancel get the procedure too, so their notifications end the dialog from the hook
      // below with their own ids.
      notifyOn(dialog, {1, 2, kBoxItem, kPopupItem, kNumberEditItem, kSpinEditItem, kApplyItem});
      ADMItemRef edit = itemOf(dialog, kNumberEditItem);
      gS.item->SetMinIntValue(edit, 1);
      gS.item->SetMaxIntValue(edit, 100);
      gS.item->SetIntValue(edit, 7);
      return kNoErr;
    };
    gHooks.notify = [&](ADMItemRef item, ADMNotifierRef notifier) {
      seen.push_back(stateLine(item, notifier));
      const int32_t id = itemId(item);
      if ((id == 1 || id == 2) && notifierType(notifier) == kADMUserChangedNotifier)
        gS.dialog->EndModal(gS.item->GetDialog(item), id, id == 2);
    };
    // Every row starts from the same typing; row.next appends its own steps to the plan.
    auto& plan = user_->expect("TEST KINDS").type(kNumberEditItem, "250");
    row.next(plan);
    EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), row.result);
    std::vector<std::string> expected = {"31 typing \"250\""};
    expected.insert(expected.end(), row.seen.begin(), row.seen.end());
    EXPECT_EQ(seen, expected);
  }
  expectErrors({});
}

TEST_F(Items, ValuesTextsAndBoundsSetByCode) {
  gHooks.init = [](ADMDialogRef dialog) {
    ADMItemRef edit = itemOf(dialog, kTextEditItem);
    // No minimum was set, so the float minimum reads as the lowest float.
    EXPECT_EQ(gS.item->GetMinFloatValue(edit), -FLT_MAX) << "unset bounds";
    gS.item->SetMaxIntValue(edit, 10);
    EXPECT_EQ(gS.item->GetMaxIntValue(edit), 10);
    EXPECT_EQ(gS.item->GetMinIntValue(edit), INT32_MIN) << "-FLT_MAX saturates";
    gS.item->SetPrecision(edit, 2);
    gS.item->SetFloatValue(edit, 0.625f);
    EXPECT_EQ(itemText(edit), "0.62") << "code is trusted: shown, not clamped";
    // 25 exceeds the maximum of 10, yet it is shown, with the two decimal places of the precision.
    gS.item->SetIntValue(edit, 25);
    EXPECT_EQ(itemText(edit), "25.00");
    gS.item->SetPrecision(edit, 9);
    EXPECT_EQ(gS.item->GetPrecision(edit), 6);

    // Texts are cut to the buffer on character boundaries.
    ADMItemRef label = itemOf(dialog, kLabelItem);
    // Three characters in 1 + 2 + 3 = 6 bytes.
    gS.item->SetText(label, "a\xC3\xA9\xE2\x82\xAC");  // a, e-acute, euro
    EXPECT_EQ(gS.item->GetTextLength(label), 6);
    const struct {
      int32_t capacity;
      const char* text;
    } cuts[] = {{1, ""}, {2, "a"}, {3, "a"}, {4, "a\xC3\xA9"}, {6, "a\xC3\xA9"}, {7, "a\xC3\xA9\xE2\x82\xAC"}};
    for (const auto& cut : cuts) {
      char text[8];
      // Filled with 'x' so a missing terminator or a stray write fails the compare.
      std::memset(text, 'x', sizeof text);
      gS.item->GetText(label, text, cut.capacity);
      EXPECT_STREQ(text, cut.text) << "capacity " << cut.capacity;
    }

    ADMRect moved{1, 2, 30, 40};
    gS.item->SetBoundsRect(label, &moved);
    // The fields read left, top, right, bottom, as the checks below show; this one has left 10
    // past right 5, so it is ignored and the moved rectangle stays.
    ADMRect inverted{10, 10, 5, 20};
    gS.item->SetBoundsRect(label, &inverted);  // ignored
    ADMRect now;
    gS.item->GetBoundsRect(label, &now);
    EXPECT_EQ(now.right, 30);
    EXPECT_EQ(now.bottom, 40);

    gS.item->Activate(label, 1);
    EXPECT_TRUE(gS.item->IsActive(label));
    gS.item->Activate(edit, 1);
    EXPECT_FALSE(gS.item->IsActive(label)) << "one active item";
    gS.dialog->SetText(dialog, "New title");
    char title[32];
    gS.dialog->GetText(dialog, title, sizeof title);
    EXPECT_STREQ(title, "New title");
    gS.dialog->EndModal(dialog, 1, 0);
    return kNoErr;
  };
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 1);
  expectErrors({});
}

TEST_F(Items, NotifierTypesByName) {
  const char* const types[] = {kADMUserChangedNotifier, kADMTextSelectionChangeNotifier,
                               kADMIntermediateChangedNotifier, "Some Other Notifier"};
  std::vector<std::string> seen;
  gHooks.init = [&](ADMDialogRef dialog) {
    ADMItemRef button = itemOf(dialog, kApplyItem);
    gS.item->SetNotifyProc(button, hookNotify);
    for (const char* type : types) {
      gS.item->Notify(button, type);
      seen.push_back("sent");  // the notification has run by now
    }
    gS.dialog->EndModal(dialog, 1, 0);
    return kNoErr;
  };
  gHooks.notify = [&](ADMItemRef item, ADMNotifierRef notifier) {
    // The notifier carries both the item and that item's dialog.
    EXPECT_EQ(gS.notifier->GetItem(notifier), item);
    EXPECT_EQ(gS.notifier->GetDialog(notifier), gS.item->GetDialog(item));
    EXPECT_FALSE(gS.notifier->IsNotifierType(notifier, nullptr));
    std::string matches;
    // One digit per listed type; each notification matches only its own name, e.g. "0010" for the
    // intermediate one.
    for (const char* type : types) matches += gS.notifier->IsNotifierType(notifier, type) ? "1" : "0";
    seen.push_back(notifierType(notifier) + " " + matches);
    char cut[8];
    // An 8-byte buffer keeps the first 7 characters and the terminator.
    gS.notifier->GetNotifierType(notifier, cut, sizeof cut);
    EXPECT_EQ(std::string(cut), notifierType(notifier).substr(0, 7));
  };
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 1);
  // The text selection type's name ends in "Notification", not "Notifier".
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "ADM User Changed Notifier 1000", "sent",
                      "ADM Text Selection Change Notification 0100", "sent",
                      "ADM Intermediate Changed Notifier 0010", "sent",
                      "Some Other Notifier 0001", "sent",
                  }));
}

}  // namespace
}  // namespace hostapp::test
