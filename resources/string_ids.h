// Numbers of the texts in the plug-ins' string tables.
#pragma once

#include <cstdint>

// Shared submenu.
constexpr int32_t kStrSubmenuItem = 16906;   // "Orvan&ta"
constexpr int32_t kStrSubmenuGroup = 16907;  // "Orvanta"
// Cutting plug-in.
constexpr int32_t kStrOutputItem = 16908;    // "&Output to Plotter..."
constexpr int32_t kStrSettingsItem = 16910;  // "&Settings..."
constexpr int32_t kStrAutoCorrectWithoutMarks = 16984;
// The settings dialog.
constexpr int32_t kStrAlignXRange = 16920;       // "The Align X range is 1 to 32000."
constexpr int32_t kStrAlignYRange = 16921;
constexpr int32_t kStrBlockRangeMM = 16922;      // the "Distance between Blocks" range in mm
constexpr int32_t kStrBlockRangeInch = 16923;
constexpr int32_t kStrCorrectRangeMM = 16924;    // "The Correct range is 10 to 10000 mm."
constexpr int32_t kStrCorrectRangeInch = 16925;
constexpr int32_t kStrRestoreQuestion = 16926;   // "%s will be returned to the default settings. OK?"
constexpr int32_t kStrNoDriverEntry = 16927;     // "Mirolant Driver not found."
constexpr int32_t kStrNoCondition = 16928;       // "No Condition"
constexpr int32_t kStrQueueOnPort = 16929;       // "%s on %s"
constexpr int32_t kStrYes = 16930;               // "Yes": a list's plot column
constexpr int32_t kStrNo = 16931;                // "No"
constexpr int32_t kStrDefaultMediaEntry = 16932; // "* (Default)"
constexpr int32_t kStrMakerName = 16950;   // "MIROLANT": plotter queues' description and driver
constexpr int32_t kStrJobProduct = 16951;  // "MIROLANT Orvanta": first part of a print job's title
constexpr int32_t kStrNoDriver = 16952;    // "A Mirolant Plotter Driver could not be found."
constexpr int32_t kStrSpecifiedDriverNotFound = 16953;  // "The specified Mirolant Plotter Driver could not be found."
constexpr int32_t kStrMatrixCopyTooLarge = 16954;       // "Too Large. Please re-specify the Matrix Copy Valid Area."
// Registration-mark record (both plug-ins carry them).
constexpr int32_t kStrNoOutputObjects = 16955;   // "No output objects found."
constexpr int32_t kStrConfirmOutput = 16956;     // "Output to Plotter(%s)"
constexpr int32_t kStrConfirmMarksPen = 16957;   // the second question with registration marks
constexpr int32_t kStrJobIncomplete = 16958;     // a job the plotter did not get whole
constexpr int32_t kStrTileNotClipped = 16961;    // a tile that could not be prepared: no job for it
constexpr int32_t kStrNothingToCut = 16991;      // a plot whose job would cut nothing: no job
constexpr int32_t kStrPageEmpty = 16992;         // a tile that holds nothing to cut: no job for it
constexpr int32_t kStrMatrixCopyOverlap = 16993; // matrix copies whose pitch is zero or less
constexpr int32_t kStrMarksLayerName = 16970;     // "Mirolant Registration Marks": the marks-layer rule's name
constexpr int32_t kStrMarkShapeLabel = 16971;     // "Shape: Pattern "
constexpr int32_t kStrMarkLengthLabel = 16972;    // "Length: "
constexpr int32_t kStrMarkThicknessLabel = 16973; // "Thickness: "
// Registration-mark plug-in.
constexpr int32_t kStrCreateMarksItem = 17101;  // "Create Registration Marks..."
constexpr int32_t kStrGuideItem = 17102;        // "How to Print and Cut"
constexpr int32_t kStrGuideFile = 17103;        // "PrintAndCutGuide.PDF"
constexpr int32_t kStrNoReference = 17104;         // "The reference rectangle has not been selected."
constexpr int32_t kStrIncrementsMM = 17106;        // "Create in 5-mm Increments"
constexpr int32_t kStrIncrementsInch = 17107;      // "Create in 1/4 inch Increments"
constexpr int32_t kStrUnitMM = 17108;              // "mm"
constexpr int32_t kStrUnitInch = 17109;            // "inch"
constexpr int32_t kStrDistanceXLabel = 17110;      // "Left - Right(x):"
constexpr int32_t kStrDistanceYLabel = 17111;      // "Bottom - Top(y):" (CS2)
constexpr int32_t kStrDistanceYLabelOld = 17112;   // "Bottom - Top(Y):" (hosts 8 to 10)
constexpr int32_t kStrLengthRangeInch = 17113;
constexpr int32_t kStrLengthRangeMM = 17114;
constexpr int32_t kStrThicknessRangeInch = 17115;
constexpr int32_t kStrThicknessRangeMM = 17116;
constexpr int32_t kStrOriginQuestion = 17117;
constexpr int32_t kStrStepRangeInch = 17118;
constexpr int32_t kStrStepRangeMM = 17119;
constexpr int32_t kStrReplaceMarksQuestion = 17120;
constexpr int32_t kStrMarksTooFar = 17121;         // the record of these marks would not fit the layer's title
constexpr int32_t kStrMarksNotCreated = 17122;     // the host refused a step; the document is as it was
