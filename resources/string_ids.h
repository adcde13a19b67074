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
constexpr int32_t kStrYes = 16911;               // "Yes": a list's plot column
constexpr int32_t kStrNo = 16912;                // "No"
constexpr int32_t kStrDefaultMediaEntry = 16913; // "* (Default)"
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
constexpr int32_t kStrNothingToCut = 16995;      // a plot whose job would cut nothing: no job
constexpr int32_t kStrPageEmpty = 16996;         // a tile that holds nothing to cut: no job for it
constexpr int32_t kStrMatrixCopyOverlap = 16997; // matrix copies whose pitch is zero or less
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
// The settings dialog's media and saved-settings dialogs.
constexpr int32_t kStrNoMediaFiles = 16931;        // "No media files could be found."
constexpr int32_t kStrMediaLoadFailed = 16932;     // "Failed to load the media file."
constexpr int32_t kStrMediaNameExists = 16935;     // "The Media Type Name already exist."
constexpr int32_t kStrCorruptMediaFolder = 16936;  // a library whose folder is gone
constexpr int32_t kStrInternalError = 16937;       // "Internal Error has occored."
constexpr int32_t kStrOverwriteMedia = 16938;      // the add-from-default-folder overwrite question
constexpr int32_t kStrInvalidMediaName = 16939;    // "Invalid Media Type Name."
constexpr int32_t kStrMediaNameLength = 16940;     // "Specify the Media Type Name [from 1 to 27 ..."
constexpr int32_t kStrSpeedRange = 16941;          // "The Speed Range is 0 to 100."
constexpr int32_t kStrForceRange = 16942;
constexpr int32_t kStrQualityRange = 16943;
constexpr int32_t kStrPitchRange = 16944;          // "The Pitch Size range is %s~%s."
constexpr int32_t kStrRestoreMedia = 16945;        // "Return to the default settings?"
constexpr int32_t kStrDefaultFolderCorrupt = 16946;
constexpr int32_t kStrUserFolderCorrupt = 16947;
constexpr int32_t kStrSetDefaultFolder = 16948;    // the folder dialogs' prompts
constexpr int32_t kStrSetUserFolder = 16949;
constexpr int32_t kStrSaveSettings = 16962;        // the file dialogs' titles
constexpr int32_t kStrLoadSettings = 16963;
constexpr int32_t kStrNotSettingsFile = 16964;     // "The file type does not match. ..."
constexpr int32_t kStrSaveFailed = 16965;          // "Failed to save the settings."
constexpr int32_t kStrLoadFailed = 16966;          // "Failed to load the file."
constexpr int32_t kStrDefaultRow = 16974;          // "Default": the assign mode's first row
constexpr int32_t kStrAddMediaTitle = 16975;       // "Add Media Type"
constexpr int32_t kStrMediaTitleCreate = 16976;    // the media settings titles by mode: Create,
constexpr int32_t kStrMediaTitleCopy = 16977;      // Copy, Modify, Add ("Add" is also the
constexpr int32_t kStrMediaTitleModify = 16978;    // add mode's button)
constexpr int32_t kStrMediaTitleAdd = 16979;
constexpr int32_t kStrOkButton = 16980;            // "OK": the list's Close button when picking
constexpr int32_t kStrLineType1 = 16986;           // "1. Solid" .. "9. Dbl-Dot/Dashed 2": 16986 + line type
// What the media library and the saved-settings reader and writer tell the
// user: the write failure as a message, the rest as notes that let the work
// go on.
constexpr int32_t kStrMediaWriteFailed = 16871;      // "The media file could not be written."
constexpr int32_t kStrMediaWriteFailedNote = 16872;  // the file and the system's reason
constexpr int32_t kStrMediaValueReplaced = 16873;    // file, key, value read, range, value used
constexpr int32_t kStrMediaFilesLeftOut = 16874;     // files past the list's room, the limit
constexpr int32_t kStrMediaNameTooLong = 16875;      // condition files whose names are too long
constexpr int32_t kStrSavedUnreadable = 16876;       // a saved-settings file that cannot be read
constexpr int32_t kStrSavedWrongHeader = 16877;      // one whose header is another file's
constexpr int32_t kStrSavedIncomplete = 16878;       // one that lacks a key: cut short
constexpr int32_t kStrMediaNotLoaded = 16879;        // how many, the folder, each reason with its files
constexpr int32_t kStrMediaUnreadable = 16880;       // condition files that could not be read
constexpr int32_t kStrMediaMoreFiles = 16881;        // a list of files cut short: the list, how many more
constexpr int32_t kStrLayerMediaNotLoaded = 16882;   // a layer cut without its condition: layer, condition
constexpr int32_t kStrColorMediaNotLoaded = 16883;   // the same for a colour
constexpr int32_t kStrMoreMediaNotLoaded = 16884;    // how many more layers and colours
constexpr int32_t kStrMediaListFull = 16885;         // a copy the full list could not take: the limit
constexpr int32_t kStrMediaNotCondition = 16886;     // files under a condition's ending that hold another kind
constexpr int32_t kStrSavedNotWritten = 16887;       // a saved-settings file that could not be saved, and why
