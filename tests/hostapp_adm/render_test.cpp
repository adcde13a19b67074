// Dialog pictures: a snapshot is a PNG of the dialog's size in which user
// items show what their draw procs drew through the drawer and GDI, pictures
// their resource, check boxes their state; the fall-back message shows its
// icon; an unwritable path is an error naming the dialog; captions wider than
// their place are listed by item, hidden ones never.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hostapp/adm/render.h"
#include "resources/dialog_ids.h"
#include "tests/hostapp_adm/adm_fixture.h"
#include "tests/hostapp_adm/png.h"

namespace hostapp::test {
namespace {

class Pictures : public AdmTest {};

constexpr int kTitle = adm::kTitleBarHeight;

TEST_F(Pictures, SnapshotShowsTheDialogAsItStands) {
  const std::string before = tempDir() + "/before.png";
  const std::string after = tempDir() + "/after.png";
  gHooks.init = [](ADMDialogRef dialog) {
    gS.item->SetDrawProc(itemOf(dialog, kUserItem), hookDraw);
    return kNoErr;
  };
  gHooks.draw = [](ADMItemRef, ADMDrawerRef drawer) {
    ADMRect bounds;
    gS.drawer->GetBoundsRect(drawer, &bounds);
    gS.drawer->SetADMColor(drawer, kADMWhiteColor);
    gS.drawer->FillRect(drawer, &bounds);
    HDC dc = gS.drawer->GetPortRef(drawer);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 0, bounds.bottom / 2, nullptr);
    LineTo(dc, bounds.right, bounds.bottom / 2);
    SelectObject(dc, old);
    DeleteObject(pen);
  };
  user_->expect("TEST KINDS").snapshot(before).click(kBoxItem).snapshot(after).click(1);
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 1);
  expectErrors({});

  Png first(before);
  Png second(after);
  ASSERT_TRUE(first.ok());
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(first.width(), 360) << "240 units at 3/2";
  EXPECT_EQ(first.height(), 325 + kTitle) << "200 units at 13/8, under the title bar";
  // The user item (240..330 x 195..244) is white with a red line across its middle.
  EXPECT_EQ(first.rgb(285, 195 + 24 + kTitle), 0xFF0000u);
  EXPECT_EQ(first.rgb(250, 200 + kTitle), 0xFFFFFFu);
  // The picture item (195..225 x 195..228) shows the green 4 x 4 picture centred.
  EXPECT_EQ(first.rgb(210, 211 + kTitle), 0x00FF00u);
  EXPECT_EQ(first.rgb(197, 197 + kTitle), 0xD4D0C8u) << "dialog background around it";
  // The check box (its box at 15..28 x 18..31) gains its mark.
  const int unticked = first.dark(17, 20 + kTitle, 26, 29 + kTitle);
  const int ticked = second.dark(17, 20 + kTitle, 26, 29 + kTitle);
  EXPECT_GT(ticked, unticked + 8);
  EXPECT_EQ(winstub::liveGdiObjects(), 0u);
}

TEST_F(Pictures, TheFallBackMessageShowsItsTextAndIcon) {
  const std::string path = tempDir() + "/message.png";
  gHooks.init = [](ADMDialogRef dialog) {
    gS.item->SetText(itemOf(dialog, kIdcMessageText), "Please select\r\na rectangle.");
    gS.item->SetDrawProc(itemOf(dialog, kIdcMessageIcon), hookDraw);
    return kNoErr;
  };
  gHooks.draw = [](ADMItemRef, ADMDrawerRef drawer) {
    ADMIconRef icon = gS.icon->GetFromResource(gS.self, kIconWarning);
    ADMRect bounds;
    gS.drawer->GetBoundsRect(drawer, &bounds);
    gS.drawer->DrawIconCentered(drawer, icon, &bounds);
    gS.icon->Destroy(icon);
  };
  user_->expect(kAdmSimpleMessage).snapshot(path).enter();
  EXPECT_EQ(open(kDlgSimpleMessage, kAdmSimpleMessage), 1) << "Enter on OK, which ends by its default";
  Png png(path);
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(png.width(), 293);
  EXPECT_EQ(png.height(), 106 + kTitle);
  // The icon picture is 15..51 x 16..55: the triangle's yellow fills much of it.
  EXPECT_GT(png.count(15, 16 + kTitle, 51, 55 + kTitle, 0xFFD800), 150);
  // Text was drawn in the static text (60..282 x 16..58).
  EXPECT_GT(png.dark(60, 16 + kTitle, 282, 58 + kTitle), 20);
  expectErrors({});
}

// A message wider than its text item breaks between words onto the lines
// below, as the system's message boxes do, instead of running off the edge;
// only a text that needs more lines than the item holds is listed as cut.
TEST_F(Pictures, ALongMessageBreaksBetweenWords) {
  using ::testing::Contains;
  using ::testing::Each;
  using ::testing::ElementsAre;
  using ::testing::HasSubstr;
  static const std::string kLong =
      "Please use the Position keys to move the pen tip within the readable range (the green section of the "
      "drawing).";
  const std::string path = tempDir() + "/question.png";
  gHooks.init = [](ADMDialogRef dialog) {
    gS.item->SetText(itemOf(dialog, kIdcMessageText), kLong.c_str());
    return kNoErr;
  };
  std::vector<std::string> fitting, overflowing;
  user_->expect(kAdmSimpleMessage)
      .snapshot(path)
      .call([&](adm::Dialog& dialog) {
        fitting = adm::clippedLabels(dialog);
        dialog.itemById(kIdcMessageText)->text += " " + kLong;
        overflowing = adm::clippedLabels(dialog);
      })
      .enter();
  EXPECT_EQ(open(kDlgSimpleMessage, kAdmSimpleMessage), 1);
  EXPECT_THAT(fitting, ElementsAre());
  EXPECT_THAT(overflowing, Each(HasSubstr("below the item's bottom")));
  EXPECT_THAT(overflowing, Contains(HasSubstr("item 1103 line 4 ")));
  Png png(path);
  ASSERT_TRUE(png.ok());
  // The text item is 60..282 x 16..58: its third line (from 42) has text.
  EXPECT_GT(png.dark(60, 44 + kTitle, 282, 56 + kTitle), 20);
  expectErrors({});
}

TEST_F(Pictures, ASnapshotThatCannotBeWrittenIsAnError) {
  user_->expect("TEST KINDS").snapshot(tempDir() + "/no/such/folder/x.png").click(1);
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 2);
  expectErrors({{"dialog \"TEST KINDS\": snapshot", "cannot write", "no/such/folder/x.png"}});
}

TEST_F(Pictures, CaptionsThatDoNotFitTheirItemsAreListed) {
  using ::testing::AllOf;
  using ::testing::ElementsAre;
  using ::testing::HasSubstr;
  std::vector<std::string> asBuilt;
  std::vector<std::string> lengthened;
  user_->expect("TEST KINDS")
      .call([&](adm::Dialog& dialog) {
        asBuilt = adm::clippedLabels(dialog);
        const std::string tooLong = " with words enough to run far past its item";
        for (int32_t id : {kBoxItem, kFrameItem, kHiddenItem, kApplyItem}) dialog.itemById(id)->text += tooLong;
        dialog.itemById(kLabelItem)->text += "\r\nLine three";  // two lines' height
        lengthened = adm::clippedLabels(dialog);
      })
      .click(1);
  EXPECT_EQ(open(kKindsDialog, "TEST KINDS"), 1);
  EXPECT_THAT(asBuilt, ElementsAre());
  EXPECT_THAT(lengthened, ElementsAre(HasSubstr("\"Box with words"), HasSubstr("\"Group with words"),
                                      AllOf(HasSubstr("line 3"), HasSubstr("below")),
                                      HasSubstr("\"&Apply with words")))
      << "in resource order, the hidden button left out";
}

}  // namespace
}  // namespace hostapp::test
