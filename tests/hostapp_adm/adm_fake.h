// What the dialog tests and their fake plug-in share: the numbers of the fake's
// test dialogs, items, menus, pictures and icons. The fake also carries the
// deliverables' common dialogs (resources/dialogs_common.cpp), so the tests run
// the real fall-back dialogs too.
#pragma once

#include <cstdint>

// "TEST KINDS": one item of every kind.
constexpr int32_t kKindsDialog = 500;
constexpr int32_t kBoxItem = 10;          // check box "Box"
constexpr int32_t kRedItem = 11;          // radios "Red" (starts a group), "Green", "Blue"
constexpr int32_t kGreenItem = 12;
constexpr int32_t kBlueItem = 13;
constexpr int32_t kFrameItem = 14;        // etched frame "Group", starts a group
constexpr int32_t kLeftItem = 15;         // radios "Left", "Right" in the frame's group
constexpr int32_t kRightItem = 16;
constexpr int32_t kPopupItem = 20;        // popup from menu kDigitsMenu
constexpr int32_t kListItem = 21;         // list box from menu kGreekMenu, three rows tall
constexpr int32_t kTextEditItem = 30;     // "abc"
constexpr int32_t kNumberEditItem = 31;   // empty
constexpr int32_t kSpinEditItem = 32;     // "5"
constexpr int32_t kReadOnlyItem = 33;     // read-only, multi-line
constexpr int32_t kLabelItem = 40;        // static "Line one\r\nLine two"
constexpr int32_t kHiddenItem = 41;       // hidden push button "Hidden"
constexpr int32_t kDisabledItem = 42;     // disabled push button "Disabled"
constexpr int32_t kPictureItem = 50;      // shows picture kDotPicture
constexpr int32_t kUserItem = 51;         // a user item, 60 x 30 units
constexpr int32_t kApplyItem = 60;        // push button "&Apply"

// "TEST OUTER" opens "TEST INNER" from its button 100.
constexpr int32_t kOuterDialog = 510;
constexpr int32_t kOpenInnerItem = 100;
// "TEST INNER": its Cancel is item 3, found by its text.
constexpr int32_t kInnerDialog = 511;
constexpr int32_t kAskItem = 110;
constexpr int32_t kInnerCancelItem = 3;
// "TEST NO CANCEL": OK only.
constexpr int32_t kNoCancelDialog = 512;

constexpr int32_t kDigitsMenu = 900;   // "zero", "one", "two"
constexpr int32_t kGreekMenu = 901;    // "alpha", "beta", "gamma", "delta", "epsilon"
constexpr int32_t kDotPicture = 700;   // 4 x 4 pixels, pure green
constexpr int32_t kBitmapIcon = 300;   // 2 x 2 pixels
