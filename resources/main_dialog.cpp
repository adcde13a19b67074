// The cutting plug-in's settings dialog (501 x 299 dialog units) and the
// menus that fill its popups and lists. The left column (preview and layout
// controls) and the bottom row stay in view; the four pages share the area
// right of the separator. In the resource pages 1 to 3 stand to the right of
// the dialog, each laid out around its anchor as page 0 is around its own, so
// that one offset per page moves it into place when the dialog opens.
#include "resources/main_dialog.h"

#include <iterator>

#include "resources/main_dialog_ids.h"

namespace {

constexpr int32_t kLabel = -1;  // items the code never asks for

// Where each page's anchor stands in the resource (dialog units).
constexpr int32_t kPageLeft = 216;
// Every page's anchor shares this top; py takes no page number because the pages are spread only
// sideways, so one page's rows line up with another's (py(10) is 19 on every page).
constexpr int32_t kPageTop = 9;
// Each page stays within 276 units of its anchor (page 0's widest item ends at px(0, 122) plus
// 154). A stride of 300 therefore keeps pages from overlapping each other. Page 1's anchor, at 216
// + 300 = 516, already lies past the dialog's 501-unit width, so pages 1 to 3 stay out of sight
// until moved.
constexpr int32_t kPageStride = 300;  // pages 1 to 3 stand this much further right each
// Turns a page-relative x into a resource x. For example, px(2, 62) is 216 + 2 * 300 + 62 = 878.
// Moving page n left by n * 300 lands it on page 0's column, with x = 216 + 62 = 278.
constexpr int32_t px(int page, int32_t x) { return kPageLeft + page * kPageStride + x; }
// Turns a page-relative y into a resource y by adding the shared top, so py(0) is 9 and py(217) is
// 226.
constexpr int32_t py(int32_t y) { return kPageTop + y; }

// Fields run as number, kind, x, y, width, height, text, item flags, style and menu number. Some
// items share one rectangle: the RGB and CMYK headers sit on the layer name header, the colour
// list on the layer list, and the media name header on the "Cond. No." label. A radio group runs
// from a kItemGroupStart item to the next one, so the feed size field closes the feed direction
// pair. A frame's checkbox sits one unit above the frame's top and six units in, on its border.
// Only the hidden Dummy button carries kItemDefault. The bottom row ends at 281 + 14 = 295, inside
// the 299-unit height.
const DialogItemResource kMainItems[] = {
    // ---- Left column ----
    {kIdcPageLabel, kADMStaticText, 7, 6, 40, 9, "&Page", 0, 0, 0, 0},
    {kIdcPageList, kADMListBox, 7, 16, 92, 46, nullptr, 0, 0, 0, 0},
    {kIdcUpdatePreview, kADMPushButton, 7, 67, 92, 14, "&Update Preview", 0, 0, 0, 0},
    {kIdcCompletePreview, kADMCheckBox, 7, 86, 92, 10, "Complete Previe&w", 0, 0, 0, 0},
    {kIdcMediumPicture, kADMUserItem, 104, 6, 96, 88, nullptr, 0, 0, 0, 0},
    {kIdcPreview, kADMUserItem, 18, 100, 182, 92, nullptr, 0, 0, 0, 0},
    {kIdcYAxisArrow, kADMUserItem, 7, 179, 9, 12, nullptr, 0, 0, 0, 0},
    {kIdcXAxisArrow, kADMUserItem, 18, 194, 13, 8, nullptr, 0, 0, 0, 0},
    {kIdcValidAreaLabel, kADMStaticText, 7, 208, 44, 9, "&Valid Area", 0, 0, 0, 0},
    {kIdcValidAreaXLabel, kADMStaticText, 54, 208, 8, 9, "X", 0, 0, 0, 0},
    {kIdcValidAreaX, kADMTextEdit, 63, 206, 38, 12, nullptr, 0, 0, 0, 0},
    {kIdcValidAreaXUnit, kADMStaticText, 103, 208, 18, 9, "mm", 0, 0, 0, 0},
    {kIdcValidAreaYLabel, kADMStaticText, 124, 208, 8, 9, "Y", 0, 0, 0, 0},
    {kIdcValidAreaY, kADMTextEdit, 133, 206, 38, 12, nullptr, 0, 0, 0, 0},
    {kIdcValidAreaYUnit, kADMStaticText, 173, 208, 18, 9, "mm", 0, 0, 0, 0},
    {kIdcScaleLabel, kADMStaticText, 7, 223, 44, 9, "&Scaling(%)", 0, 0, 0, 0},
    {kIdcScale, kADMSpinEdit, 63, 221, 38, 12, nullptr, 0, 0, 0, 0},
    {kIdcScalePercent, kADMStaticText, 103, 223, 10, 9, "%", 0, 0, 0, 0},
    {kIdcRotateLabel, kADMStaticText, 124, 223, 28, 9, "&Rotate", 0, 0, 0, 0},
    {kIdcRotate, kADMPopupList, 154, 221, 38, 12, nullptr, 0, 0, kMenuRotate, 0},
    {kIdcWeedBorder, kADMCheckBox, 7, 237, 56, 10, "Weed &Border", 0, 0, 0, 0},
    {kIdcWeedMarginLabel, kADMStaticText, 68, 238, 32, 9, "Margin", 0, 0, 0, 0},
    {kIdcWeedMargin, kADMTextEdit, 103, 236, 38, 12, nullptr, 0, 0, 0, 0},
    {kIdcWeedMarginUnit, kADMStaticText, 143, 238, 18, 9, "mm", 0, 0, 0, 0},
    {kIdcTiling, kADMCheckBox, 7, 252, 56, 10, "&Tiling", 0, 0, 0, 0},
    {kIdcTileOverlapLabel, kADMStaticText, 68, 253, 32, 9, "Overlap", 0, 0, 0, 0},
    {kIdcTileOverlap, kADMTextEdit, 103, 251, 38, 12, nullptr, 0, 0, 0, 0},
    {kIdcTileOverlapUnit, kADMStaticText, 143, 253, 18, 9, "mm", 0, 0, 0, 0},
    {kIdcRepeatLabel, kADMStaticText, 7, 268, 44, 9, "Repeat", 0, 0, 0, 0},
    {kIdcRepeat, kADMPopupList, 63, 266, 38, 12, nullptr, 0, 0, kMenuRepeat, 0},
    {kIdcSeparator, kADMUserItem, 204, 4, 7, 290, nullptr, 0, 0, 0, 0},

    // ---- Page 0: Output Settings ----
    {kIdcOutputSelectionLabel, kADMStaticText, px(0, 0), py(0), 100, 9, "Output Selection", 0, 0, 0, 0},
    {kIdcOutputSelection, kADMPopupList, px(0, 0), py(10), 112, 12, nullptr, 0, 0, kMenuOutputSelection, 0},
    {kIdcOutputConditionsLabel, kADMStaticText, px(0, 122), py(0), 100, 9, "Output Conditions", 0, 0, 0, 0},
    {kIdcOutputConditions, kADMPopupList, px(0, 122), py(10), 154, 12, nullptr, 0, 0, kMenuOutputConditions, 0},
    {kIdcPlotHeader, kADMStaticText, px(0, 2), py(30), 18, 9, "Plot", 0, 0, 0, 0},
    {kIdcLayerNameHeader, kADMStaticText, px(0, 24), py(30), 86, 9, "Layer Name", 0, 0, 0, 0},
    {kIdcRgbHeader, kADMStaticText, px(0, 24), py(30), 86, 9, " R      G      B", 0, 0, 0, 0},
    {kIdcCmykHeader, kADMStaticText, px(0, 24), py(30), 86, 9, " C      M     Y      K", 0, 0, 0, 0},
    {kIdcLayerList, kADMListBox, px(0, 0), py(41), 112, 152, nullptr, 0, 0, 0, 0},
    {kIdcColorList, kADMListBox, px(0, 0), py(41), 112, 152, nullptr, 0, 0, 0, 0},
    {kIdcMediaNameHeader, kADMStaticText, px(0, 126), py(30), 72, 9, "Media Type Name", 0, 0, 0, 0},
    {kIdcCondNoLabel, kADMStaticText, px(0, 126), py(30), 72, 9, "Cond. No.", 0, 0, 0, 0},
    {kIdcCondNo, kADMPopupList, px(0, 200), py(28), 36, 12, nullptr, 0, 0, kMenuCondNo, 0},
    {kIdcSpeedLabel, kADMStaticText, px(0, 126), py(46), 44, 9, "Speed", 0, 0, 0, 0},
    {kIdcSpeed, kADMTextEdit, px(0, 172), py(44), 30, 12, nullptr, 0, 0, 0, 0},
    {kIdcSpeedUnit, kADMStaticText, px(0, 205), py(46), 20, 9, "cm/s", 0, 0, 0, 0},
    {kIdcForceLabel, kADMStaticText, px(0, 126), py(61), 44, 9, "Force", 0, 0, 0, 0},
    {kIdcForce, kADMTextEdit, px(0, 172), py(59), 30, 12, nullptr, 0, 0, 0, 0},
    {kIdcQualityLabel, kADMStaticText, px(0, 126), py(76), 44, 9, "Quality", 0, 0, 0, 0},
    {kIdcQuality, kADMTextEdit, px(0, 172), py(74), 30, 12, nullptr, 0, 0, 0, 0},
    {kIdcLineTypeLabel, kADMStaticText, px(0, 126), py(91), 44, 9, "Line Type", 0, 0, 0, 0},
    {kIdcLineType, kADMPopupList, px(0, 172), py(89), 104, 12, nullptr, 0, 0, kMenuLineType, 0},
    {kIdcPitchLabel, kADMStaticText, px(0, 126), py(106), 44, 9, "Pitch Size", 0, 0, 0, 0},
    {kIdcPitch, kADMTextEdit, px(0, 172), py(104), 30, 12, nullptr, 0, 0, 0, 0},
    {kIdcPitchUnit, kADMStaticText, px(0, 205), py(106), 20, 9, "mm", 0, 0, 0, 0},
    {kIdcLoadMedia, kADMPushButton, px(0, 126), py(124), 72, 14, "Load...", 0, 0, 0, 0},
    {kIdcAddToList, kADMPushButton, px(0, 202), py(124), 74, 14, "A&dd to List...", 0, 0, 0, 0},
    {kIdcAssignMedia, kADMPushButton, px(0, 0), py(198), 100, 14, "&Assign Media Type...", 0, 0, 0, 0},
    {kIdcEditList, kADMPushButton, px(0, 196), py(198), 80, 14, "&Edit List...", 0, 0, 0, 0},
    {kIdcDefaultMediaLabel, kADMStaticText, px(0, 0), py(219), 100, 9, "Default Media Type (*)", 0, 0, 0, 0},
    {kIdcDefaultMedia, kADMPopupList, px(0, 104), py(217), 130, 12, nullptr, 0, 0, 0, 0},

    // ---- Page 1: Options ----
    {kIdcSortLabel, kADMStaticText, px(1, 0), py(0), 100, 9, "Sort Objects", 0, 0, 0, 0},
    {kIdcSort, kADMPopupList, px(1, 0), py(10), 170, 12, nullptr, 0, 0, kMenuSortFlatbed, 0},
    {kIdcUseDocumentOrigin, kADMCheckBox, px(1, 0), py(29), 140, 10, "Use Document Origin", 0, 0, 0, 0},
    {kIdcOffsetFrame, kADMFrame, px(1, 0), py(44), 276, 30, nullptr, 0, kADMEtchedFrameStyle, 0, 0},
    {kIdcOffset, kADMCheckBox, px(1, 6), py(43), 40, 10, "Offset", 0, 0, 0, 0},
    {kIdcOffsetXLabel, kADMStaticText, px(1, 10), py(58), 8, 9, "X", 0, 0, 0, 0},
    {kIdcOffsetX, kADMTextEdit, px(1, 20), py(56), 46, 12, nullptr, 0, 0, 0, 0},
    {kIdcOffsetXUnit, kADMStaticText, px(1, 68), py(58), 18, 9, "mm", 0, 0, 0, 0},
    {kIdcOffsetYLabel, kADMStaticText, px(1, 100), py(58), 8, 9, "Y", 0, 0, 0, 0},
    {kIdcOffsetY, kADMTextEdit, px(1, 110), py(56), 46, 12, nullptr, 0, 0, 0, 0},
    {kIdcOffsetYUnit, kADMStaticText, px(1, 158), py(58), 18, 9, "mm", 0, 0, 0, 0},
    {kIdcSelectedObjects, kADMCheckBox, px(1, 0), py(81), 150, 10, "Output Selected Object(s)", 0, 0, 0, 0},
    {kIdcHiddenLayers, kADMCheckBox, px(1, 0), py(95), 150, 10, "Output Hidden Layer(s)", 0, 0, 0, 0},
    {kIdcFeedFrame, kADMFrame, px(1, 0), py(111), 276, 46, nullptr, 0, kADMEtchedFrameStyle, 0, 0},
    {kIdcFeedMedium, kADMCheckBox, px(1, 6), py(110), 60, 10, "Feed Medium", 0, 0, 0, 0},
    {kIdcFeedFromEnd, kADMRadioButton, px(1, 10), py(124), 90, 10, "From the End Point", kItemGroupStart, 0, 0, 0},
    {kIdcFeedFromOrigin, kADMRadioButton, px(1, 110), py(124), 90, 10, "From the Origin", 0, 0, 0, 0},
    {kIdcFeedSize, kADMTextEdit, px(1, 10), py(139), 46, 12, nullptr, kItemGroupStart, 0, 0, 0},
    {kIdcFeedSizeUnit, kADMStaticText, px(1, 58), py(141), 18, 9, "mm", 0, 0, 0, 0},
    {kIdcCrossCut, kADMCheckBox, px(1, 110), py(140), 60, 10, "Cross Cut", 0, 0, 0, 0},
    {kIdcMatrixFrame, kADMFrame, px(1, 0), py(165), 276, 50, nullptr, 0, kADMEtchedFrameStyle, 0, 0},
    {kIdcMatrixCopy, kADMCheckBox, px(1, 6), py(164), 60, 10, "Matrix Copy", 0, 0, 0, 0},
    {kIdcCopyXLabel, kADMStaticText, px(1, 10), py(180), 8, 9, "X", 0, 0, 0, 0},
    {kIdcCopyCountX, kADMTextEdit, px(1, 20), py(178), 40, 12, nullptr, 0, 0, 0, 0},
    {kIdcCopyXSuffix, kADMStaticText, px(1, 62), py(180), 30, 9, "row(s)", 0, 0, 0, 0},
    {kIdcCopyMarginXLabel, kADMStaticText, px(1, 100), py(180), 30, 9, "margin", 0, 0, 0, 0},
    {kIdcCopyMarginX, kADMTextEdit, px(1, 132), py(178), 46, 12, nullptr, 0, 0, 0, 0},
    {kIdcCopyMarginXUnit, kADMStaticText, px(1, 180), py(180), 18, 9, "mm", 0, 0, 0, 0},
    {kIdcCopyYLabel, kADMStaticText, px(1, 10), py(197), 8, 9, "Y", 0, 0, 0, 0},
    {kIdcCopyCountY, kADMTextEdit, px(1, 20), py(195), 40, 12, nullptr, 0, 0, 0, 0},
    {kIdcCopyYSuffix, kADMStaticText, px(1, 62), py(197), 30, 9, "line(s)", 0, 0, 0, 0},
    {kIdcCopyMarginYLabel, kADMStaticText, px(1, 100), py(197), 30, 9, "margin", 0, 0, 0, 0},
    {kIdcCopyMarginY, kADMTextEdit, px(1, 132), py(195), 46, 12, nullptr, 0, 0, 0, 0},
    {kIdcCopyMarginYUnit, kADMStaticText, px(1, 180), py(197), 18, 9, "mm", 0, 0, 0, 0},

    // ---- Page 2: Plotter Settings ----
    {kIdcOutputToLabel, kADMStaticText, px(2, 0), py(0), 100, 9, "Output to", 0, 0, 0, 0},
    {kIdcOutputTo, kADMPopupList, px(2, 0), py(10), 276, 12, nullptr, 0, 0, 0, 0},
    {kIdcStepSizeLabel, kADMStaticText, px(2, 0), py(31), 60, 9, "Step Size", 0, 0, 0, 0},
    {kIdcStepSize, kADMPopupList, px(2, 62), py(29), 90, 12, nullptr, 0, 0, kMenuStepSizeMM, 0},
    {kIdcUnitLabel, kADMStaticText, px(2, 0), py(48), 60, 9, "Unit", 0, 0, 0, 0},
    {kIdcUnit, kADMPopupList, px(2, 62), py(46), 60, 12, nullptr, 0, 0, kMenuUnit, 0},
    {kIdcPlotterFrame, kADMFrame, px(2, 0), py(66), 200, 30, "Plotter", 0, kADMEtchedFrameStyle, 0, 0},
    {kIdcFlatbed, kADMRadioButton, px(2, 10), py(79), 80, 10, "Flatbed Type", kItemGroupStart, 0, 0, 0},
    {kIdcFrictionFeed, kADMRadioButton, px(2, 96), py(79), 96, 10, "Friction Feed Type", 0, 0, 0, 0},
    {kIdcFolderSettings, kADMPushButton, px(2, 0), py(106), 96, 14, "Folder Settings...", kItemGroupStart, 0, 0,
     0},
    {kIdcSaveLoad, kADMPushButton, px(2, 104), py(106), 96, 14, "Save / Load ...", 0, 0, 0, 0},

    // ---- Page 3: Registration Marks ----
    {kIdcUseMarks, kADMCheckBox, px(3, 0), py(0), 130, 10, "Use Registration Marks", 0, 0, 0, 0},
    {kIdcMarkCountFrame, kADMFrame, px(3, 0), py(15), 134, 28, "Number of marks", 0, kADMEtchedFrameStyle, 0, 0},
    {kIdcMarkCount2, kADMRadioButton, px(3, 8), py(27), 24, 10, "2", kItemGroupStart, 0, 0, 0},
    {kIdcMarkCount3, kADMRadioButton, px(3, 34), py(27), 24, 10, "3", 0, 0, 0, 0},
    {kIdcMarkCount4, kADMRadioButton, px(3, 60), py(27), 24, 10, "4", 0, 0, 0, 0},
    {kIdcMarkArea, kADMRadioButton, px(3, 86), py(27), 40, 10, "Area", 0, 0, 0, 0},
    {kIdcLoadingFrame, kADMFrame, px(3, 140), py(15), 136, 28, "Media Loading Direction", kItemGroupStart,
     kADMEtchedFrameStyle, 0, 0},
    {kIdcLoadNormal, kADMRadioButton, px(3, 148), py(27), 54, 10, "Normal", kItemGroupStart, 0, 0, 0},
    {kIdcLoadRotated, kADMRadioButton, px(3, 206), py(27), 54, 10, "Rotate", 0, 0, 0, 0},
    {kIdcAlignFrame, kADMFrame, px(3, 0), py(50), 276, 58, nullptr, kItemGroupStart, kADMEtchedFrameStyle, 0, 0},
    {kIdcAlign, kADMCheckBox, px(3, 6), py(49), 36, 10, "Align", 0, 0, 0, 0},
    {kIdcAlignXLabel, kADMStaticText, px(3, 10), py(64), 12, 9, "X:", 0, 0, 0, 0},
    {kIdcAlignX, kADMSpinEdit, px(3, 24), py(62), 44, 12, nullptr, 0, 0, 0, 0},
    {kIdcAlignXSuffix, kADMStaticText, px(3, 70), py(64), 44, 9, "Column(s)", 0, 0, 0, 0},
    {kIdcAlignYLabel, kADMStaticText, px(3, 124), py(64), 12, 9, "Y:", 0, 0, 0, 0},
    {kIdcAlignY, kADMSpinEdit, px(3, 138), py(62), 44, 12, nullptr, 0, 0, 0, 0},
    {kIdcAlignYSuffix, kADMStaticText, px(3, 184), py(64), 40, 9, "Row(s)", 0, 0, 0, 0},
    {kIdcBlockDistanceCheck, kADMCheckBox, px(3, 10), py(82), 112, 10, "Distance between Blocks", 0, 0, 0, 0},
    {kIdcBlockDistance, kADMTextEdit, px(3, 124), py(81), 44, 12, nullptr, 0, 0, 0, 0},
    {kIdcBlockDistanceUnit, kADMStaticText, px(3, 170), py(83), 18, 9, "mm", 0, 0, 0, 0},
    {kIdcMarksSpare, kADMStaticText, px(3, 192), py(83), 80, 9, nullptr, 0, 0, 0, 0},
    {kIdcCorrectFrame, kADMFrame, px(3, 0), py(115), 276, 46, nullptr, 0, kADMEtchedFrameStyle, 0, 0},
    {kIdcCorrect, kADMCheckBox, px(3, 6), py(114), 44, 10, "Correct", 0, 0, 0, 0},
    {kIdcAutoCorrect, kADMRadioButton, px(3, 10), py(128), 80, 10, "Auto-Correct", kItemGroupStart, 0, 0, 0},
    {kIdcSizeSpecified, kADMRadioButton, px(3, 10), py(144), 80, 10, "Size Specified", 0, 0, 0, 0},
    {kIdcCorrectX, kADMTextEdit, px(3, 96), py(143), 46, 12, nullptr, kItemGroupStart, 0, 0, 0},
    {kIdcCorrectXUnit, kADMStaticText, px(3, 144), py(145), 18, 9, "mm", 0, 0, 0, 0},
    {kIdcCorrectY, kADMTextEdit, px(3, 170), py(143), 46, 12, nullptr, 0, 0, 0, 0},
    {kIdcCorrectYUnit, kADMStaticText, px(3, 218), py(145), 18, 9, "mm", 0, 0, 0, 0},
    {kIdcMarkTextFrame, kADMFrame, px(3, 0), py(168), 276, 60, nullptr, 0, kADMEtchedFrameStyle, 0, 0},
    {kIdcSendMarkConditions, kADMCheckBox, px(3, 6), py(167), 150, 10, "Send Registration Mark Conditions", 0, 0,
     0, 0},
    {kIdcMarkText, kADMStaticText, px(3, 10), py(182), 260, 42, nullptr, kItemMultiLine, 0, 0, 0},

    // ---- Bottom row ----
    {kIdcAbout, kADMPushButton, 7, 281, 56, 14, "About...", 0, 0, 0, 0},
    {kIdcOutputButton, kADMPushButton, 256, 281, 78, 14, "Output to Plotter...", 0, 0, 0, 0},
    {kIdcRestoreDefaults, kADMPushButton, 338, 281, 76, 14, "Restore Defaults...", 0, 0, 0, 0},
    {kIdcMainCancel, kADMPushButton, 418, 281, 36, 14, "Cancel", 0, 0, 0, 0},
    {kIdcMainOk, kADMPushButton, 458, 281, 36, 14, "OK", 0, 0, 0, 0},
    {kIdcMainDummy, kADMPushButton, 418, 262, 36, 14, "Dummy", kItemDefault, 0, 0, 0},
};

// Entry n names page n, whose items are placed with px(n, ...); the four entries match the four
// page sections of kMainItems.
const char* const kPages[] = {"Output Settings", "Options", "Plotter Settings", "Registration Marks"};
// The rotate popup shows these four texts in this order. Its position 0 to 3 follows the entries'
// order.
const char* const kRotations[] = {"0", "90", "180", "270"};
// The repeat popup offers one to five, in this order.
const char* const kRepeats[] = {"1", "2", "3", "4", "5"};
// The second and third entries go with the two lists that share one place on page 0: the layer
// list and the colour list.
const char* const kSelections[] = {"All", "Select by Layer", "Select by Color"};
// The four entries that fill the output conditions popup, in the order they are shown.
const char* const kConditions[] = {"Plotter", "Set now", "Assign by Layer", "Assign by Color"};
// Eight condition numbers. The popup beside the "Cond. No." label is 36 units wide, enough for one
// digit.
const char* const kCondNos[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
// Nine line types, each numbered in its own text, so the shown number is the position plus one.
const char* const kLineTypes[] = {"1. Solid",           "2. Dotted",           "3. Dashed 1",
                                  "4. Dashed 2",        "5. Dashed 3",         "6. Dotted/Dashed 1",
                                  "7. Dotted/Dashed 2", "8. Dbl-Dot/Dashed 1", "9. Dbl-Dot/Dashed 2"};
// The sort popup's resource names this three-entry menu.
const char* const kSortFlatbed[] = {"None", "Speed priority (by layer)", "Speed priority (All)"};
// The first three entries repeat the flatbed list word for word. A position from 0 to 2 therefore
// reads the same in either list, and only positions 3 and 4 exist here alone.
const char* const kSortFriction[] = {"None", "Speed priority (by layer)", "Speed priority (All)",
                                     "Restrict media movement (by layer)", "Restrict media movement (All)"};
// The sort popup's resource names this millimetre list, not the one after it.
const char* const kStepSizesMM[] = {"0.1 mm", "0.05 mm", "0.025 mm", "0.01 mm"};
// Entry n is the same step as entry n of the millimetre list, counted in steps per inch. For
// example, 25.4 mm per inch / 0.1 mm = 254, and 25.4 / 0.01 = 2540. So a position keeps its
// meaning whichever list is shown.
const char* const kStepSizesInch[] = {"254 points/inch", "508 points/inch", "1016 points/inch",
                                      "2540 points/inch"};
// Two units, in the same order as the two step-size lists above: millimetres, then inches.
const char* const kUnits[] = {"mm", "inch"};

// Takes the entries as a reference to an array, so N is deduced from the array itself. Each menu's
// count then always equals its number of entries. Passing a plain pointer would not compile.
template <size_t N>
constexpr MenuResource menu(int32_t id, const char* const (&entries)[N]) {
  // N is a size_t; it is narrowed to the int32_t count field, which these short lists fit easily.
  return {id, entries, static_cast<int32_t>(N)};
}

// Twelve menus, listed in the same order as their consecutive numbers 16601 to 16612. The menus
// for kMenuSortFriction, kMenuStepSizeInch and kMenuPages are in this table, but no item in
// kMainItems names them.
const MenuResource kMainMenus[] = {
    menu(kMenuPages, kPages),
    menu(kMenuRotate, kRotations),
    menu(kMenuRepeat, kRepeats),
    menu(kMenuOutputSelection, kSelections),
    menu(kMenuOutputConditions, kConditions),
    menu(kMenuCondNo, kCondNos),
    menu(kMenuLineType, kLineTypes),
    menu(kMenuSortFlatbed, kSortFlatbed),
    menu(kMenuSortFriction, kSortFriction),
    menu(kMenuStepSizeMM, kStepSizesMM),
    menu(kMenuStepSizeInch, kStepSizesInch),
    menu(kMenuUnit, kUnits),
};

}  // namespace

// The dialog opens under the kAdmMain name, not kAdmMainOld. It is 501 x 299 dialog units, and its
// item count comes from std::size, so adding or removing an item needs no count to be edited.
const DialogResource kMainDialog = {kDlgMain,       kAdmMain, "Orvanta ", 501, 299, kMainItems,
                                    static_cast<int32_t>(std::size(kMainItems))};

// Writes the number of menus through count, which must therefore point to a valid int32_t. Returns
// the static table, which lives for the whole program and must not be freed or changed by the
// caller.
const MenuResource* mainDialogMenus(int32_t* count) {
  *count = static_cast<int32_t>(std::size(kMainMenus));
  return kMainMenus;
}
