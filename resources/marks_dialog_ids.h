// Numbers of the registration-mark dialog, its items and its pictures, and
// the ADM names it opens under. The mark plug-in's code asks for items by
// these numbers; the resource tables in marks_dialog.cpp carry them.
#pragma once

#include <cstdint>

// The dialog resource titled "Registration Marks".
constexpr int32_t kDlgCreateMarks = 171;
// Its ADM name: the CS2 build's, and the host 8 to 10 builds'.
#define kAdmCreateMarks "MIROLANT ZRV318 IDD_CUTTING_KELVO"
#define kAdmCreateMarksOld "MIROLANT ZRV318 IDD_KELVO"

// Items. Cancel is item 1, as the dialog's first button always was.
constexpr int32_t kIdcMarksCancel = 1;
constexpr int32_t kIdcMarksCreate = 1301;
constexpr int32_t kIdcMarksDummy = 1302;  // hidden default: Enter only keeps the focus there
constexpr int32_t kIdcPattern1 = 1303;
constexpr int32_t kIdcPattern2 = 1304;
constexpr int32_t kIdcPattern1Picture = 1305;
constexpr int32_t kIdcPattern2Picture = 1306;
constexpr int32_t kIdcLengthEdit = 1307;
constexpr int32_t kIdcLengthUnit = 1308;
constexpr int32_t kIdcThicknessEdit = 1309;
constexpr int32_t kIdcThicknessUnit = 1310;
constexpr int32_t kIdcAlignOrigin = 1311;
constexpr int32_t kIdcIncrements = 1312;
constexpr int32_t kIdcDistanceDisplay = 1313;
constexpr int32_t kIdcIntermediate = 1314;
constexpr int32_t kIdcFeedGroup = 1315;
constexpr int32_t kIdcFeedVertical = 1316;
constexpr int32_t kIdcFeedHorizontal = 1317;
constexpr int32_t kIdcIntermediatePicture = 1318;
constexpr int32_t kIdcStepLabel = 1319;
constexpr int32_t kIdcStepName = 1320;
constexpr int32_t kIdcStepEdit = 1321;
constexpr int32_t kIdcStepUnit = 1322;
constexpr int32_t kIdcStepSuffix = 1323;

// Picture resources.
constexpr int32_t kPicPattern1 = 301;             // L-shaped marks, arms pointing away from the artwork
constexpr int32_t kPicPattern2 = 302;             // corner brackets, arms pointing towards it
constexpr int32_t kPicIntermediateOff = 303;      // blank: no intermediate marks
constexpr int32_t kPicPattern1Horizontal = 304;   // intermediate marks along the top and bottom edges
constexpr int32_t kPicPattern1Vertical = 305;     // along the left and right edges
constexpr int32_t kPicPattern2Horizontal = 306;
constexpr int32_t kPicPattern2Vertical = 307;
