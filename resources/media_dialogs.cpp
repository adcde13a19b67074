// The settings dialog's small dialogs and the line-type pictures. The media
// list's seven headings stand over the list so that their widths, which the
// rows' columns take, add up to the list's inner width; every label leaves
// room for its caption in the dialog font.
#include "resources/media_dialogs.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "resources/media_dialogs_ids.h"
#include "resources/picture_drawing.h"

namespace {

// Shared by every unnamed label and frame here, so those items cannot be told apart by number.
constexpr int32_t kLabel = -1;  // items the code never asks for

const DialogItemResource kSaveLoadItems[] = {
    {kIdcSaveAs, kADMPushButton, 10, 12, 70, 14, "Save As...", 0, 0, 0, 0},
    {kIdcLoadSettings, kADMPushButton, 90, 12, 70, 14, "Load...", 0, 0, 0, 0},
    {kIdcSaveLoadClose, kADMPushButton, 90, 40, 70, 14, "Close", kItemDefault, 0, 0, 0},
};

// The headings stand edge to edge with one unit between them. Widths 76, 38, 26, 26, 30, 80 and 24
// plus six gaps make 306, so they span x 7 to 313, exactly the list box below. Changing one
// heading's width means moving every heading after it.
const DialogItemResource kMediaListItems[] = {
    {kIdcListNameHeader, kADMStaticText, 7, 6, 76, 9, "Name", 0, 0, 0, 0},
    {kIdcListCondNoHeader, kADMStaticText, 84, 6, 38, 9, "Cond. No.", 0, 0, 0, 0},
    {kIdcListSpeedHeader, kADMStaticText, 123, 6, 26, 9, "Speed", 0, 0, 0, 0},
    {kIdcListForceHeader, kADMStaticText, 150, 6, 26, 9, "Force", 0, 0, 0, 0},
    {kIdcListQualityHeader, kADMStaticText, 177, 6, 30, 9, "Quality", 0, 0, 0, 0},
    {kIdcListLineTypeHeader, kADMStaticText, 208, 6, 80, 9, "Line Type", 0, 0, 0, 0},
    {kIdcListPitchHeader, kADMStaticText, 289, 6, 24, 9, "Pitch", 0, 0, 0, 0},
    {kIdcMediaListBox, kADMListBox, 7, 16, 306, 146, nullptr, 0, 0, 0, 0},
    {kIdcListClose, kADMPushButton, 320, 16, 54, 14, "Close", 0, 0, 0, 0},
    {kIdcListCancel, kADMPushButton, 320, 34, 54, 14, "Cancel", 0, 0, 0, 0},
    {kIdcListCreate, kADMPushButton, 320, 58, 54, 14, "Create...", 0, 0, 0, 0},
    {kIdcListCopy, kADMPushButton, 320, 76, 54, 14, "Copy...", 0, 0, 0, 0},
    {kIdcListModify, kADMPushButton, 320, 94, 54, 14, "Modify...", 0, 0, 0, 0},
    {kIdcListDelete, kADMPushButton, 320, 112, 54, 14, "Delete", 0, 0, 0, 0},
    {kIdcListLoad, kADMPushButton, 320, 136, 54, 14, "Load...", 0, 0, 0, 0},
    {kIdcListDummy, kADMPushButton, 320, 150, 54, 14, "Dummy", kItemDefault, 0, 0, 0},
};

// Radio k and its picture stand in column k % 3, row k / 3 of the frame.
constexpr int32_t radioX(int32_t k) { return 13 + (k % 3) * 78; }
// Columns are 78 units apart from x 13, and rows are 18 apart from y 100, inside the frame that
// starts at 88. Line type 4 lands in column 1, row 1, at (91, 118).
constexpr int32_t radioY(int32_t k) { return 100 + (k / 3) * 18; }
// Each use expands to two items: the radio, 20 units wide, and its line picture 22 units to the
// right, whose last field names picture kPicLineType1 + k. Only line type 0 starts a group, so the
// nine radios form one group, which the pitch label's own group start closes.
#define LINE_TYPE(k, label)                                                                                  \
  {kIdcMediaLineType1 + (k), kADMRadioButton, radioX(k), radioY(k), 20, 10, label,                           \
   (k) == 0 ? kItemGroupStart : 0u, 0, 0, 0},                                                                \
  {                                                                                                          \
    kIdcMediaLinePicture1 + (k), kADMPicture, radioX(k) + 22, radioY(k), 52, 10, nullptr, 0, 0, 0,          \
        kPicLineType1 + (k)                                                                                  \
  }

// The nine radios fill three rows at 100, 118 and 136. The last row ends at 146, inside the Line
// Type frame, whose bottom is at 156. The Cond. No. popup takes its menu from the tenth field.
const DialogItemResource kMediaSettingsItems[] = {
    {kLabel, kADMStaticText, 7, 8, 42, 9, "Name", 0, 0, 0, 0},
    {kIdcMediaName, kADMTextEdit, 52, 6, 130, 12, nullptr, 0, 0, 0, 0},
    {kLabel, kADMStaticText, 7, 24, 42, 9, "Cond. No.", 0, 0, 0, 0},
    {kIdcMediaCondNo, kADMPopupList, 52, 22, 36, 12, nullptr, 0, 0, kMenuCondNo, 0},
    {kLabel, kADMStaticText, 7, 40, 42, 9, "Speed", 0, 0, 0, 0},
    {kIdcMediaSpeed, kADMTextEdit, 52, 38, 30, 12, nullptr, 0, 0, 0, 0},
    {kLabel, kADMStaticText, 86, 40, 20, 9, "cm/s", 0, 0, 0, 0},
    {kLabel, kADMStaticText, 7, 56, 42, 9, "Force", 0, 0, 0, 0},
    {kIdcMediaForce, kADMTextEdit, 52, 54, 30, 12, nullptr, 0, 0, 0, 0},
    {kLabel, kADMStaticText, 7, 72, 42, 9, "Quality", 0, 0, 0, 0},
    {kIdcMediaQuality, kADMTextEdit, 52, 70, 30, 12, nullptr, 0, 0, 0, 0},
    {kLabel, kADMFrame, 7, 88, 242, 68, "Line Type", 0, kADMEtchedFrameStyle, 0, 0},
    LINE_TYPE(0, "1."),
    LINE_TYPE(1, "2."),
    LINE_TYPE(2, "3."),
    LINE_TYPE(3, "4."),
    LINE_TYPE(4, "5."),
    LINE_TYPE(5, "6."),
    LINE_TYPE(6, "7."),
    LINE_TYPE(7, "8."),
    LINE_TYPE(8, "9."),
    {kIdcMediaPitchLabel, kADMStaticText, 7, 164, 42, 9, "Pitch Size", kItemGroupStart, 0, 0, 0},
    {kIdcMediaPitch, kADMTextEdit, 52, 162, 30, 12, nullptr, 0, 0, 0, 0},
    {kIdcMediaPitchUnit, kADMStaticText, 86, 164, 20, 9, "mm", 0, 0, 0, 0},
    {kIdcMediaRestore, kADMPushButton, 7, 188, 80, 14, "Restore Defaults...", 0, 0, 0, 0},
    {kIdcMediaOk, kADMPushButton, 144, 188, 50, 14, "OK", 0, 0, 0, 0},
    {kIdcMediaCancel, kADMPushButton, 199, 188, 50, 14, "Cancel", 0, 0, 0, 0},
    {kIdcMediaDummy, kADMPushButton, 144, 170, 50, 14, "Dummy", kItemDefault, 0, 0, 0},
};
#undef LINE_TYPE

// OK carries the default flag here, and Cancel does not.
const DialogItemResource kNameEntryItems[] = {
    {kLabel, kADMStaticText, 7, 7, 176, 9, "Enter the Media Type Name.", 0, 0, 0, 0},
    {kIdcNameEntryEdit, kADMTextEdit, 7, 19, 176, 12, nullptr, 0, 0, 0, 0},
    {kIdcNameEntryOk, kADMPushButton, 79, 40, 50, 14, "OK", kItemDefault, 0, 0, 0},
    {kIdcNameEntryCancel, kADMPushButton, 133, 40, 50, 14, "Cancel", 0, 0, 0, 0},
};

// The folder paths are multi-line static texts, 22 units high, beside their Select buttons.
const DialogItemResource kFolderItems[] = {
    {kLabel, kADMStaticText, 7, 6, 100, 9, "Default Folder", 0, 0, 0, 0},
    {kIdcDefaultFolderText, kADMStaticText, 7, 17, 200, 22, nullptr, kItemMultiLine, 0, 0, 0},
    {kIdcDefaultFolderSelect, kADMPushButton, 214, 17, 50, 14, "Select...", 0, 0, 0, 0},
    {kLabel, kADMStaticText, 7, 46, 100, 9, "User Folder", 0, 0, 0, 0},
    {kIdcUserFolderText, kADMStaticText, 7, 57, 200, 22, nullptr, kItemMultiLine, 0, 0, 0},
    {kIdcUserFolderSelect, kADMPushButton, 214, 57, 50, 14, "Select...", 0, 0, 0, 0},
    {kIdcFolderOk, kADMPushButton, 160, 94, 50, 14, "OK", kItemDefault, 0, 0, 0},
    {kIdcFolderCancel, kADMPushButton, 214, 94, 50, 14, "Cancel", 0, 0, 0, 0},
};

// Takes only item tables and gives their length as the int32_t the dialog record takes.
template <size_t N>
constexpr int32_t countOf(const DialogItemResource (&)[N]) {
  return static_cast<int32_t>(N);
}

// The pattern of each line type as pixel lengths, drawn and left out in
// turn from the left edge: solid, dotted, three dash lengths, two dash-dot
// and two dash-dot-dot lines.
const std::vector<int32_t> kPatterns[kLineTypeCount] = {
    {kLinePictureWidth}, {2, 3}, {14, 5}, {9, 4}, {5, 3}, {12, 3, 2, 3}, {7, 3, 2, 3}, {12, 3, 2, 3, 2, 3},
    {7, 3, 2, 3, 2, 3},
};

// Draws each line type at y 8, the middle of the 16-pixel strip, by walking x from 1 to 77 through
// its pattern. Even entries are drawn as bars from y 7 to 9 and odd entries are left blank. The
// dotted pattern {2, 3} draws 1 to 3, skips to 6, draws 6 to 8 and so on. The solid pattern's
// single entry of 78 is cut to one bar from 1 to 77.
picture_drawing::PictureSet makeLinePictures() {
  picture_drawing::PictureSet set;
  constexpr int32_t y = kLinePictureHeight / 2;
  for (int32_t type = 0; type < kLineTypeCount; ++type) {
    picture_drawing::Drawing d(kPicLineType1 + type, kLinePictureWidth);
    const std::vector<int32_t>& pattern = kPatterns[type];
    int32_t x = 1;
    // The index wraps with the modulo so that short patterns repeat. Every entry is positive, so x
    // grows on each pass and the loop ends.
    for (size_t i = 0; x < kLinePictureWidth - 1; i = (i + 1) % pattern.size()) {
      // The last piece is clipped one pixel short of the right edge, matching the one-pixel margin
      // at the left.
      const int32_t end = std::min(x + pattern[i], kLinePictureWidth - 1);
      if (i % 2 == 0) d.add(kShapeFillRect, 0x000000, 0, {x, y - 1, end, y + 1});
      x = end;
    }
    set.drawings.push_back(std::move(d));
  }
  set.finish();
  // The drawings are square; only their top strip holds the line.
  for (PictureResource& picture : set.table) picture.height = kLinePictureHeight;
  return set;
}

}  // namespace

// Sizes are in dialog units. The list dialog's 380 width holds the list, from 7 to 313, and the
// button column, from 320 to 374.
const DialogResource kMediaDialogs[] = {
    {kDlgSaveLoad, kAdmSaveLoad, "Save / Load Settings", 170, 63, kSaveLoadItems, countOf(kSaveLoadItems)},
    {kDlgMediaList, kAdmMediaList, "Media Type List", 380, 168, kMediaListItems, countOf(kMediaListItems)},
    {kDlgMediaSettings, kAdmMediaSettings, "Media Settings", 256, 208, kMediaSettingsItems,
     countOf(kMediaSettingsItems)},
    {kDlgNameEntry, kAdmNameEntry, "Add to List", 190, 60, kNameEntryItems, countOf(kNameEntryItems)},
    {kDlgFolderSettings, kAdmFolderSettings, "Folder Settings", 270, 114, kFolderItems, countOf(kFolderItems)},
};
// Derived from the table, so adding a dialog changes the count with no further edits.
const int32_t kMediaDialogCount = static_cast<int32_t>(std::size(kMediaDialogs));

// The pictures are drawn on the first call and kept in a function-local static; count is passed on
// to the set's resources().
const PictureResource* lineTypePictures(int32_t* count) {
  static const picture_drawing::PictureSet set = makeLinePictures();
  return set.resources(count);
}
