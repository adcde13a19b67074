// Building dialogs from resources: items with their kinds, states, texts and
// pixel bounds; default and Cancel items; popups and lists filled from menus;
// the deliverables' common dialogs as laid out; resources found by type and
// number; what cannot be built; malformed resource tables.
#include <gtest/gtest.h>

#include <cstddef>

#include "hostapp/adm/resource_set.h"
#include "resources/dialog_ids.h"
#include "tests/hostapp_adm/adm_fixture.h"

namespace hostapp::test {
namespace {

// An empty fixture subclass that groups these tests under their own name.
class DialogBuild : public AdmTest {};

// Compares all four edges, so EXPECT_TRUE can check a whole rectangle at once.
bool operator==(const ADMRect& a, const ADMRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Prints a rectangle as {left,top,right,bottom} for failure messages.
std::string show(const ADMRect& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "}";
}

// All checks run inside the init proc, so they see exactly what the resource built before any test
// code changed it. The proc then ends the dialog itself.
TEST_F(DialogBuild, ItemsComeFromTheResourceBeforeTheInitProcRuns) {
  const struct {
    const char* name;
    int32_t id;
    int32_t kind;
    // The visible, enabled and checked states that the resource flags should produce for the item.
    bool visible;
    bool enabled;
    bool checked;
    const char* text;
  } rows[] = {
      {"default button", 1, kADMPushButton, true, true, false, "OK"},
      {"check box", kBoxItem, kADMCheckBox, true, true, false, "Box"},
      {"radio made ticked", kRedItem, kADMRadioButton, true, true, true, "Red"},
      {"radio", kGreenItem, kADMRadioButton, true, true, false, "Green"},
      {"frame", kFrameItem, kADMFrame, true, true, false, "Group"},
      {"popup without an active entry", kPopupItem, kADMPopupList, true, true, false, ""},
      {"spin edit", kSpinEditItem, kADMSpinEdit, true, true, false, "5"},
      {"two-line text", kLabelItem, kADMStaticText, true, true, false, "Line one\r\nLine two"},
      {"made hidden", kHiddenItem, kADMPushButton, false, true, false, "Hidden"},
      {"made disabled", kDisabledItem, kADMPushButton, true, false, false, "Disabled"},
      {"user item", kUserItem, kADMUserItem, true, true, false, ""},
  };
  // Set inside the init proc; it stays false if Modal returned without calling the proc.
  bool initRan = false;
  gHooks.init = [&](ADMDialogRef dialog) {
    initRan = true;
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      ADMItemRef item = itemOf(dialog, row.id);
      // A missing item is reported and skipped, so a null item never reaches the suite calls
      // below.
      if (item == nullptr) {
        ADD_FAILURE() << "no item";
        continue;
      }
      EXPECT_EQ(gS.item->GetKind(item), row.kind);
      EXPECT_EQ(gS.item->IsVisible(item) != 0, row.visible);
      EXPECT_EQ(gS.item->IsEnabled(item) != 0, row.enabled);
      EXPECT_EQ(gS.item->GetBooleanValue(item) != 0, row.checked);
      EXPECT_EQ(itemText(item), row.text);
      EXPECT_EQ(gS.item->GetDialog(item), dialog);
      EXPECT_NE(gS.item->GetWindowRef(item), nullptr);
    }
    // No row of the kinds table has id 999, so GetItem answers null.
    EXPECT_EQ(itemOf(dialog, 999), nullptr);
    EXPECT_EQ(dialogName(dialog), "TEST KINDS");
    // Item 1 carries kItemDefault, and item 2 is the Cancel button.
    EXPECT_EQ(gS.dialog->GetDefaultItemID(dialog), 1);
    EXPECT_EQ(gS.dialog->GetCancelItemID(dialog), 2);
    // The spin edit's text "5" is read back as the integer 5.
    EXPECT_EQ(gS.item->GetIntValue(itemOf(dialog, kSpinEditItem)), 5);

    // Units become pixels: x * 3/2 and y * 13/8, halves away from zero.
    ADMRect bounds;
    gS.item->GetBoundsRect(itemOf(dialog, 1), &bounds);  // 10, 180, 50 x 14 units
    // Left is 10*3/2 = 15. Top is 180*13/8 = 292.5, which rounds to 293. Right is (10+50)*3/2 =
    // 90. Bottom is (180+14)*13/8 = 315.25, which rounds to 315.
    EXPECT_TRUE(bounds == (ADMRect{15, 293, 90, 315})) << show(bounds);
    gS.item->GetBoundsRect(itemOf(dialog, kBoxItem), &bounds);  // 10, 10, 60 x 10 units
    // Top is 10*13/8 = 16.25, which gives 16. Right is 70*3/2 = 105. Bottom is 20*13/8 = 32.5,
    // whose half rounds away from zero to 33.
    EXPECT_TRUE(bounds == (ADMRect{15, 16, 105, 33})) << show(bounds);

    // The popup's list holds the three digit entries, and none is active until one is set.
    ADMListRef popup = gS.item->GetList(itemOf(dialog, kPopupItem));
    EXPECT_EQ(gS.list->NumberOfEntries(popup), 3);
    EXPECT_EQ(gS.list->GetActiveEntry(popup), nullptr);
    EXPECT_EQ(gS.list->GetMenuID(popup), kDigitsMenu);
    char text[32];
    gS.entry->GetText(gS.list->IndexEntry(popup, 2), text, sizeof text);
    EXPECT_STREQ(text, "two");
    // Index 3 is one past the last of three entries, so IndexEntry answers null.
    EXPECT_EQ(gS.list->IndexEntry(popup, 3), nullptr);
    // A check box has no list, so GetList answers null.
    EXPECT_EQ(gS.item->GetList(itemOf(dialog, kBoxItem)), nullptr);

    // The list box shows three of its five rows, from the top.
    ADMListRef list = gS.item->GetList(itemOf(dialog, kListItem));
    EXPECT_EQ(gS.list->NumberOfEntries(list), 5);
    gS.entry->GetBoundsRect(gS.list->IndexEntry(list, 1), &bounds);
    // Entry 1 is within the three visible rows, so it has a real rectangle, 16 pixels tall.
    EXPECT_TRUE(bounds == (ADMRect{2, 18, 103, 34})) << show(bounds);
    gS.entry->GetBoundsRect(gS.list->IndexEntry(list, 3), &bounds);
    // Entry 3 lies below the three visible rows, so its rectangle is all zeros.
    EXPECT_TRUE(bounds == (ADMRect{0, 0, 0, 0})) << "out of view: " << show(bounds);

    // Ending the dialog here makes Modal answer 42 without any input from the user.
    gS.dialog->EndModal(dialog, 42, 0);
    return kNoErr;
  };
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 42) << "ended by the init proc, the user never asked";
  EXPECT_TRUE(initRan);
  // An empty list expects that the manager recorded no errors.
  expectErrors({});
}

// Reads the built specs straight from the resource set instead of opening each dialog. It checks
// titles, pixel sizes, and item ids, kinds and flags in order.
TEST_F(DialogBuild, CommonDialogsAreLaidOutAsTheMessagesNeedThem) {
  struct Item {
    int32_t id;
    int32_t kind;
    const char* text;  // null: not compared
    uint32_t flags;    // the flags that matter here
  };
  const struct {
    const char* name;
    int32_t id;
    const char* title;
    // The dialog's size in pixels, after conversion from units.
    int32_t width;   // pixels
    int32_t height;
    std::vector<Item> items;
  } rows[] = {
      {"simple message", kDlgSimpleMessage, "Orvanta", 293, 106,
       {{kIdcMessageIcon, kADMPicture, nullptr, 0},
        {kIdcMessageText, kADMStaticText, nullptr, kItemMultiLine},
        {kIdcOk, kADMPushButton, "OK", kItemDefault}}},
      {"tile confirmation", kDlgTileConfirm, "Orvanta", 293, 106,
       {{kIdcMessageIcon, kADMPicture, nullptr, 0},
        {kIdcMessageText, kADMStaticText, nullptr, kItemMultiLine},
        {kIdcTileYes, kADMPushButton, "Yes", 0},
        {kIdcTileNo, kADMPushButton, "No", 0},
        {kIdcTileCancel, kADMPushButton, "Cancel", 0},
        {kIdcDummy, kADMPushButton, "Dummy", kItemDefault | kItemHidden}}},
      {"plot confirmation", kDlgPlotConfirm, "Orvanta", 293, 106,
       {{kIdcMessageIcon, kADMPicture, nullptr, 0},
        {kIdcMessageText, kADMStaticText, nullptr, kItemMultiLine},
        {kIdcPlotYes, kADMPushButton, "Yes", 0},
        {kIdcPlotNo, kADMPushButton, "No", 0},
        {kIdcDummy, kADMPushButton, "Dummy", kItemDefault | kItemHidden}}},
      {"about", kDlgAbout, "About", 251, 138,
       {{-1, kADMStaticText, "MIROLANT Orvanta for Illustrator", 0},
        {-1, kADMStaticText, "Version 3.60", 0},
        {-1, kADMStaticText, nullptr, 0},
        {-1, kADMStaticText, nullptr, 0},
        {kIdcOk, kADMPushButton, "OK", kItemDefault}}},
      {"sensor notice", kDlgSensorNotice, "Orvanta", 377, 145,
       {{-1, kADMStaticText, "This function can only be used with specific models ", 0},
        {-1, kADMStaticText, "that have a registration mark sensor unit installed.", 0},
        {-1, kADMStaticText, "Please refer to the User's Manual (pdf file) for details.", 0},
        {kIdcSensorDontShow, kADMCheckBox, "Do not display this message again", 0},
        {kIdcSensorOk, kADMPushButton, "OK", kItemDefault}}},
      {"model notice", kDlgModelNotice, "Orvanta", 387, 145,
       {{-1, kADMStaticText, "This function can only be used with specific models.", 0},
        {-1, kADMStaticText, "Please refer to the User's Manual (pdf file) for details.", 0},
        {kIdcModelDontShow, kADMCheckBox, "Do not display this message again", 0},
        {kIdcOk, kADMPushButton, "OK", kItemDefault}}},
  };
  std::string error;
  run([&] {});  // the resources are read while the plug-in is loaded
  // On failure this answers null and fills error, which the assertion prints.
  std::shared_ptr<const adm::ResourceSet> set = dialogs_->resources(*plugin_, &error);
  ASSERT_NE(set, nullptr) << error;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto found = set->dialogs.find(row.id);
    ASSERT_NE(found, set->dialogs.end());
    const adm::DialogSpec& spec = found->second;
    EXPECT_EQ(spec.title, row.title);
    EXPECT_EQ(spec.width, row.width);
    EXPECT_EQ(spec.height, row.height);
    // ASSERT ends this row before the item loop when the counts differ, so items[i] is never read
    // past the end.
    ASSERT_EQ(spec.items.size(), row.items.size());
    for (size_t i = 0; i < row.items.size(); ++i) {
      SCOPED_TRACE("item " + std::to_string(row.items[i].id));
      EXPECT_EQ(spec.items[i].id, row.items[i].id);
      EXPECT_EQ(spec.items[i].kind, row.items[i].kind);
      if (row.items[i].text) {
        EXPECT_EQ(spec.items[i].text, row.items[i].text);
      }
      // Only the default, hidden and multi-line bits are compared; any other flags are masked off.
      EXPECT_EQ(spec.items[i].flags & (kItemDefault | kItemHidden | kItemMultiLine), row.items[i].flags);
    }
  }
  // The message text is 148 x 26 units and the icon picture 24 x 24; each
  // edge is converted on its own, so sizes may round up by a pixel.
  const adm::DialogSpec& message = set->dialogs.at(kDlgSimpleMessage);
  // A width of 148 units times 3/2 is exactly 222.
  EXPECT_EQ(message.items[1].bounds.right - message.items[1].bounds.left, 222);
  // A height of 26 units times 13/8 is 42.25, yet subtracting the separately rounded top and
  // bottom edges gives 43.
  EXPECT_EQ(message.items[1].bounds.bottom - message.items[1].bounds.top, 43);
  // The icon is 24 units each way: 24*3/2 = 36 wide and 24*13/8 = 39 tall, both exact.
  EXPECT_EQ(message.items[0].bounds.right - message.items[0].bounds.left, 36);
  EXPECT_EQ(message.items[0].bounds.bottom - message.items[0].bounds.top, 39);
}

// Both confirmations default to the hidden dummy. The tile confirmation's Cancel is found by its
// text, and the plot confirmation has none, so its Cancel id is 0.
TEST_F(DialogBuild, ConfirmationsDefaultToTheHiddenDummyAndFindCancelByItsText) {
  const struct {
    const char* name;
    int32_t dialog;
    int32_t defaultItem;
    int32_t cancelItem;
  } rows[] = {
      {"tile confirmation", kDlgTileConfirm, kIdcDummy, kIdcTileCancel},
      {"plot confirmation: no Cancel", kDlgPlotConfirm, kIdcDummy, 0},
      {"simple message", kDlgSimpleMessage, kIdcOk, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The lambda holds row by reference, and it is only called during this iteration's open.
    gHooks.init = [&](ADMDialogRef dialog) {
      EXPECT_EQ(gS.dialog->GetDefaultItemID(dialog), row.defaultItem);
      EXPECT_EQ(gS.dialog->GetCancelItemID(dialog), row.cancelItem);
      gS.dialog->EndModal(dialog, 1, 0);
      return kNoErr;
    };
    // Each row must return 1, the value its init proc passed to EndModal.
    EXPECT_EQ(open(row.dialog, "MIROLANT ZRV318 IDD_TEST"), 1);
  }
  expectErrors({});
}

TEST_F(DialogBuild, ResourcesAreFoundByTypeAndNumber) {
  run([&] {
    // kIconQuestion comes from the common icons and kBitmapIcon from the fake's own icon, since
    // both are in one icon table.
    ADMIconRef question = gS.icon->GetFromResource(gS.self, kIconQuestion);
    ADMIconRef bitmap = gS.icon->GetFromResource(gS.self, kBitmapIcon);
    ASSERT_NE(question, nullptr);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(gS.icon->GetWidth(question), 32);
    EXPECT_EQ(gS.icon->GetHeight(bitmap), 2);
    // Lookup is per resource type, so a dialog's number finds no icon.
    EXPECT_EQ(gS.icon->GetFromResource(gS.self, kDlgSensorNotice), nullptr) << "161 is a dialog, not an icon";
    gS.icon->Destroy(question);
    // After Destroy, the width reads 0 instead of the earlier 32.
    EXPECT_EQ(gS.icon->GetWidth(question), 0) << "a destroyed icon is stale";
    gS.icon->Destroy(bitmap);
  });
  // Dialog 162 is the model notice, whatever icon 162 is.
  gHooks.init = [](ADMDialogRef dialog) {
    EXPECT_NE(itemOf(dialog, kIdcModelDontShow), nullptr);
    gS.dialog->EndModal(dialog, 1, 0);
    return kNoErr;
  };
  EXPECT_EQ(open(kDlgModelNotice, "Orvanta"), 1);
  expectErrors({});
}

// Modal answers -1 in two cases: the resource is missing, or the init proc fails.
TEST_F(DialogBuild, DialogsThatCannotBeBuiltAnswerMinusOne) {
  bool initRan = false;
  gHooks.init = [&](ADMDialogRef) {
    initRan = true;
    return kNoErr;
  };
  // With no resource 9999, Modal answers -1 without calling the init proc, and the error names
  // both the dialog and the plug-in.
  EXPECT_EQ(open(9999, "NO SUCH DIALOG"), -1);
  EXPECT_FALSE(initRan);
  expectErrors({{"dialog \"NO SUCH DIALOG\"", "adm_fake has no dialog resource 9999"}});
  // Cleared, so the second case's expectErrors counts only its own errors.
  dialogs_->clearErrors();

  // An init proc that fails abandons the dialog, yet what it set up is undone.
  bool destroyed = false;
  gHooks.init = [](ADMDialogRef dialog) {
    // The destroy proc is set during init, so the test can see the teardown even though init then
    // fails.
    gS.dialog->SetDestroyProc(dialog, hookDestroy);
    return kCantHappenErr;
  };
  gHooks.destroy = [&](ADMDialogRef) { destroyed = true; };
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), -1);
  EXPECT_TRUE(destroyed);
  // A failing init proc does not add an error to the manager's list.
  expectErrors({}) ;
  // The user log holds only the open and the close with -1, with nothing asked in between.
  EXPECT_EQ(user_->log(), (std::vector<std::string>{"open dialog \"TEST KINDS\"", "close dialog \"TEST KINDS\" -> -1"}))
      << "the user was never asked";
}

// copyResources checks the tables. Each row carries one defect and expects the exact error text,
// or "" together with a set.
TEST(ResourceSet, MalformedTablesAreNamedErrors) {
  static const DialogItemResource kBadKind[] = {{1, 99, 0, 0, 10, 10, "x", 0, 0, 0, 0}};
  static const DialogItemResource kNegative[] = {{1, kADMPushButton, 0, 0, -1, 10, "x", 0, 0, 0, 0}};
  static const DialogItemResource kGood[] = {{1, kADMPushButton, 0, 0, 10, 10, "x", 0, 0, 0, 0}};
  static const DialogResource kBadKindDialog[] = {{7, "x", "x", 10, 10, kBadKind, 1}};
  static const DialogResource kNegativeDialog[] = {{7, "x", "x", 10, 10, kNegative, 1}};
  static const DialogResource kTwice[] = {{7, "x", "x", 10, 10, kGood, 1}, {7, "y", "y", 10, 10, kGood, 1}};
  // A null item table with a count of 2.
  static const DialogResource kNoItems[] = {{7, "x", "x", 10, 10, nullptr, 2}};
  static const char* const kNullEntry[] = {"a", nullptr};
  // The count is 2 but the second entry is null, and the error counts from 0, so it names entry 1.
  static const MenuResource kBadMenu[] = {{5, kNullEntry, 2}};
  // A width of 0 gives "bad size".
  static const PictureResource kEmptyPicture[] = {{3, 0, 4, nullptr, nullptr, 0}};
  static const int32_t kTwoPoints[] = {0, 0, 1, 1};
  // A fill polygon with two points, four coordinates, is rejected as too few points; it sits in
  // the icons slot, so the error names icon 3.
  static const PictureShape kThinPolygon[] = {{kShapeFillPolygon, 0, 1, kTwoPoints, 2, nullptr}};
  static const PictureResource kBadShape[] = {{3, 4, 4, nullptr, kThinPolygon, 1}};

  const struct {
    const char* name;
    PluginResources resources;
    const char* error;  // "" for none
  } rows[] = {
      {"unknown kind", {sizeof(PluginResources), nullptr, nullptr, 0, nullptr, 0, kBadKindDialog, 1},
       "dialog 7 item 0: unknown kind 99"},
      {"negative size", {sizeof(PluginResources), nullptr, nullptr, 0, nullptr, 0, kNegativeDialog, 1},
       "dialog 7 item 0: negative size"},
      {"dialog twice", {sizeof(PluginResources), nullptr, nullptr, 0, nullptr, 0, kTwice, 2},
       "dialog 7 is given twice"},
      {"items missing", {sizeof(PluginResources), nullptr, nullptr, 0, nullptr, 0, kNoItems, 1},
       "dialog 7: bad item table"},
      {"menu entry without text",
       {sizeof(PluginResources), nullptr, nullptr, 0, nullptr, 0, nullptr, 0, kBadMenu, 1},
       "menu 5: entry 1 has no text"},
      {"empty picture",
       {sizeof(PluginResources), nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, kEmptyPicture, 1},
       "picture 3: bad size"},
      {"polygon of two points",
       {sizeof(PluginResources), nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, kBadShape, 1},
       "icon 3 shape 0: too few points"},
      {"a record from before dialogs is not read past its size",
       {static_cast<uint32_t>(offsetof(PluginResources, dialogs)), nullptr, nullptr, 0, nullptr, 0, kBadKindDialog,
        1},
       ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string error;
    std::shared_ptr<const adm::ResourceSet> set = adm::copyResources(row.resources, &error);
    // The error text must match exactly, including being empty.
    EXPECT_EQ(error, row.error);
    // A set is answered exactly when no error is given.
    EXPECT_EQ(set == nullptr, row.error[0] != 0);
    if (set) {
      // The only row that yields a set is the short record, whose dialogs were never read.
      EXPECT_TRUE(set->dialogs.empty());
    }
  }
}

}  // namespace
}  // namespace hostapp::test
