// The common dialogs as resource tables, in dialog units. The fall-back
// message and the confirmations are 195 x 65 units with the text beside a
// 24 x 24 icon picture; each confirmation's hidden "Dummy" is its default
// button, so Enter answers nothing. The icons are drawings: a warning
// triangle and a question sign, 32 x 32 pixels.
#include "resources/dialogs_common.h"

#include <iterator>

#include "resources/dialog_ids.h"
#include "resources/error_dialog.h"

namespace {

// Every static label shares this one number, so the number need not be unique within a dialog.
constexpr int32_t kLabel = -1;  // items the code never asks for

// Caption, picture and text shared by the message and both confirmations.
#define MESSAGE_ITEMS                                                                                   \
  {kIdcMessageIcon, kADMPicture, 10, 10, 24, 24, nullptr, 0, 0, 0, 0},                                  \
      {kIdcMessageText, kADMStaticText, 40, 10, 148, 26, nullptr, kItemMultiLine, 0, 0, 0}

// Items come in order: the picture and text from MESSAGE_ITEMS, then OK. OK is the default button,
// so Enter dismisses the message.
const DialogItemResource kSimpleMessageItems[] = {
    MESSAGE_ITEMS,
    {kIdcOk, kADMPushButton, 72, 43, 50, 14, "OK", kItemDefault, 0, 0, 0},
};

// The three 48-unit buttons start at x 22, 74 and 126, 52 units apart. Cancel ends at 174, inside
// the 195-unit width. The hidden Dummy takes the default, so Enter picks none of them.
const DialogItemResource kTileConfirmItems[] = {
    MESSAGE_ITEMS,
    {kIdcTileYes, kADMPushButton, 22, 43, 48, 14, "Yes", 0, 0, 0, 0},
    {kIdcTileNo, kADMPushButton, 74, 43, 48, 14, "No", 0, 0, 0, 0},
    {kIdcTileCancel, kADMPushButton, 126, 43, 48, 14, "Cancel", 0, 0, 0, 0},
    {kIdcDummy, kADMPushButton, 74, 66, 48, 14, "Dummy", kItemDefault | kItemHidden, 0, 0, 0},
};

// The two buttons span 45–93 and 101–149, centred on x 97 of the 195-unit width. Dummy reuses
// kIdcDummy, so both confirmations answer Enter the same way.
const DialogItemResource kPlotConfirmItems[] = {
    MESSAGE_ITEMS,
    {kIdcPlotYes, kADMPushButton, 45, 43, 48, 14, "Yes", 0, 0, 0, 0},
    {kIdcPlotNo, kADMPushButton, 101, 43, 48, 14, "No", 0, 0, 0, 0},
    {kIdcDummy, kADMPushButton, 74, 66, 48, 14, "Dummy", kItemDefault | kItemHidden, 0, 0, 0},
};

// Each 151-unit label starts at x 8, leaving 8 units on either side of the 167-unit width. OK
// spans 58–108 and is centred.
const DialogItemResource kAboutItems[] = {
    {kLabel, kADMStaticText, 8, 8, 151, 9, "MIROLANT Orvanta for Illustrator", kItemAlignCenter, 0, 0, 0},
    {kLabel, kADMStaticText, 8, 19, 151, 9, "Version 3.60", kItemAlignCenter, 0, 0, 0},
    {kLabel, kADMStaticText, 8, 35, 151, 9, "Copyright (C) MIROLANT.", kItemAlignCenter, 0, 0, 0},
    {kLabel, kADMStaticText, 8, 45, 151, 9, "All rights reserved.", kItemAlignCenter, 0, 0, 0},
    {kIdcOk, kADMPushButton, 58, 64, 50, 14, "OK", kItemDefault, 0, 0, 0},
};

// The three lines are 231 units wide from x 10, leaving 10 units on each side of the 251-unit
// dialog. OK at 100–150 is centred on 125.
const DialogItemResource kSensorNoticeItems[] = {
    {kLabel, kADMStaticText, 10, 8, 231, 9, "This function can only be used with specific models ", 0, 0, 0, 0},
    {kLabel, kADMStaticText, 10, 19, 231, 9, "that have a registration mark sensor unit installed.", 0, 0, 0, 0},
    {kLabel, kADMStaticText, 10, 30, 231, 9, "Please refer to the User's Manual (pdf file) for details.", 0, 0, 0,
     0},
    {kIdcSensorDontShow, kADMCheckBox, 10, 50, 160, 10, "Do not display this message again", 0, 0, 0, 0},
    {kIdcSensorOk, kADMPushButton, 100, 68, 50, 14, "OK", kItemDefault, 0, 0, 0},
};

// This notice uses kIdcOk for its button, whereas the sensor notice uses kIdcSensorOk; each has
// its own check-box number.
const DialogItemResource kModelNoticeItems[] = {
    {kLabel, kADMStaticText, 10, 8, 238, 9, "This function can only be used with specific models.", 0, 0, 0, 0},
    {kLabel, kADMStaticText, 10, 19, 238, 9, "Please refer to the User's Manual (pdf file) for details.", 0, 0, 0,
     0},
    {kIdcModelDontShow, kADMCheckBox, 10, 50, 160, 10, "Do not display this message again", 0, 0, 0, 0},
    {kIdcOk, kADMPushButton, 104, 68, 50, 14, "OK", kItemDefault, 0, 0, 0},
};

#undef MESSAGE_ITEMS

// Takes the count from the array's type at compile time, so adding an item also updates the
// table's item count.
template <class T, size_t N>
constexpr int32_t countOf(const T (&)[N]) {
  return static_cast<int32_t>(N);
}

// ---- Icons -------------------------------------------------------------------------
const int32_t kTriangle[] = {16, 2, 30, 29, 2, 29};
// Two corner points, (10, 8) and (22, 28), of the box the mark's glyph is drawn in.
const int32_t kMarkBox[] = {10, 8, 22, 28};
// The circle's bounding box, leaving a 2-pixel margin inside the 32-pixel icon.
const int32_t kCircle[] = {2, 2, 30, 30};

// Shapes are listed in drawing order, so the outline and the "!" lie over the yellow fill. The
// point count is 3 for the triangle and 2 for the text box.
const PictureShape kWarningShapes[] = {
    {kShapeFillPolygon, 0xFFD800, 1, kTriangle, 3, nullptr},
    {kShapePolygon, 0x000000, 1, kTriangle, 3, nullptr},
    {kShapeText, 0x000000, 1, kMarkBox, 2, "!"},
};

const PictureShape kQuestionShapes[] = {
    {kShapeFillEllipse, 0x1E5AC8, 1, kCircle, 2, nullptr},
    {kShapeEllipse, 0x0A2864, 1, kCircle, 2, nullptr},
    {kShapeText, 0xFFFFFF, 1, kMarkBox, 2, "?"},
};

}  // namespace

// Both notices open under the same name, "Orvanta", and differ only by dialog number. The error
// dialog's items and count come from error_dialog.h.
const DialogResource kCommonDialogs[] = {
    {kDlgSimpleMessage, kAdmSimpleMessage, "Orvanta", 195, 65, kSimpleMessageItems, countOf(kSimpleMessageItems)},
    {kDlgTileConfirm, kAdmTileConfirm, "Orvanta", 195, 65, kTileConfirmItems, countOf(kTileConfirmItems)},
    {kDlgPlotConfirm, kAdmPlotConfirm, "Orvanta", 195, 65, kPlotConfirmItems, countOf(kPlotConfirmItems)},
    {kDlgAbout, kAdmAbout, "About", 167, 85, kAboutItems, countOf(kAboutItems)},
    {kDlgSensorNotice, "Orvanta", "Orvanta", 251, 89, kSensorNoticeItems, countOf(kSensorNoticeItems)},
    {kDlgModelNotice, "Orvanta", "Orvanta", 258, 89, kModelNoticeItems, countOf(kModelNoticeItems)},
    {kErrorDialogId, kAdmErrorDialog, "Orvanta", 240, 90, kErrorDialogItems, kErrorDialogItemCount},
};
const int32_t kCommonDialogCount = countOf(kCommonDialogs);

// The two icons have no resource data of their own and are drawn from the shape lists above at 32
// × 32 pixels.
const PictureResource kCommonIcons[] = {
    {kIconWarning, 32, 32, nullptr, kWarningShapes, countOf(kWarningShapes)},
    {kIconQuestion, 32, 32, nullptr, kQuestionShapes, countOf(kQuestionShapes)},
};
const int32_t kCommonIconCount = countOf(kCommonIcons);
