// Property lists, string tables, dialogs and icons of the two plug-ins.
#include "resources/plugin_resources.h"

#include <cstddef>
#include <vector>

#include "resources/dialog_ids.h"
#include "resources/dialogs_common.h"
#include "resources/error_dialog.h"
#include "resources/main_dialog.h"
#include "resources/media_dialogs.h"
#include "resources/marks_dialog.h"
#include "resources/medium_pictures.h"
#include "resources/string_ids.h"

namespace {

// The cutting plug-in's string table, one entry per id of resources/string_ids.h that this plug-in
// shows. The entries need not follow id order. Ids that the registration-mark plug-in also shows,
// such as the submenu, product, notice and mark labels, appear in both tables, because each build
// gets only its own table. The nine line-type names sit at kStrLineType1 plus the line type, so
// line type 4 is id 16990, "5. Dashed 3". The texts with %s and %d are format strings, and their
// arguments must come in the order the text uses them.
const StringResource kCuttingStrings[] = {
    {kStrSubmenuItem, "Orvan&ta"},
    {kStrSubmenuGroup, "Orvanta"},
    {kStrOutputItem, "&Output to Plotter..."},
    {kStrSettingsItem, "&Settings..."},
    {kStrAutoCorrectWithoutMarks,
     "\"Auto-Correct\" is selected, but the distance between the registration marks cannot be determined. "
     "Please use the \"Size Specified\" function to manually set the correction values."},
    {kStrAlignXRange, "The Align X range is 1 to 32000."},
    {kStrAlignYRange, "The Align Y range is 1 to 32000."},
    {kStrBlockRangeMM, "The \"Distance between Blocks\" range is 10 to 300 mm."},
    {kStrBlockRangeInch, "The \"Distance between Blocks\" range is from 0.4 of an inch to 11.8 inches."},
    {kStrCorrectRangeMM, "The Correct range is 10 to 10000 mm."},
    {kStrCorrectRangeInch, "The Correct range is 3.94 to 393.7 inches."},
    {kStrRestoreQuestion, "%s will be returned to the default settings. OK?"},
    {kStrNoDriverEntry, "Mirolant Driver not found."},
    {kStrNoCondition, "No Condition"},
    {kStrQueueOnPort, "%s on %s"},
    {kStrYes, "Yes"},
    {kStrNo, "No"},
    {kStrDefaultMediaEntry, "* (Default)"},
    {kStrNoOutputObjects, "No output objects found."},
    {kStrConfirmOutput, "Output to Plotter(%s)"},
    {kStrConfirmMarksPen,
     "Please use the Position keys to move the pen tip within the readable range (the green section of the "
     "drawing)."},
    {kStrJobIncomplete,
     "The plotter did not receive the whole job. Check the plotter and its connection, then output again."},
    {kStrTileNotClipped, "This page could not be prepared (not enough memory). It was not sent to the plotter."},
    {kStrNothingToCut,
     "Nothing to cut lies within the plotter's area. Check the offset, the document origin and the valid area."},
    {kStrPageEmpty, "This page holds nothing to cut. It was not sent to the plotter."},
    {kStrMatrixCopyOverlap,
     "The matrix copies would be cut on top of each other. Please make the copy margin larger."},
    {kStrMakerName, "MIROLANT"},
    {kStrJobProduct, "MIROLANT Orvanta"},
    {kStrNoDriver, "A Mirolant Plotter Driver could not be found."},
    {kStrSpecifiedDriverNotFound, "The specified Mirolant Plotter Driver could not be found."},
    {kStrMatrixCopyTooLarge, "Too Large. Please re-specify the Matrix Copy Valid Area."},
    {kStrProductName, "Orvanta"},
    {kStrOutputPage, "Output page %d / %d."},
    {kStrNoticeName, "Orvanta"},
    {kStrMarksLayerName, "Mirolant Registration Marks"},
    {kStrMarkShapeLabel, "Shape: Pattern "},
    {kStrMarkLengthLabel, "Length: "},
    {kStrMarkThicknessLabel, "Thickness: "},
    {kStrNoMediaFiles, "No media files could be found."},
    {kStrMediaLoadFailed, "Failed to load the media file."},
    {kStrMediaNameExists, "The Media Type Name already exist."},
    {kStrCorruptMediaFolder,
     "Corrupt media list path(default folder).\nThe folder may have been edited by another program."},
    {kStrInternalError, "Internal Error has occored."},
    {kStrOverwriteMedia, "The selected media type name already exists. \nOverwrite?"},
    {kStrInvalidMediaName, "Invalid Media Type Name."},
    {kStrMediaNameLength, "Specify the Media Type Name [from 1 to 27 charactors(bytes)]."},
    {kStrSpeedRange, "The Speed Range is 0 to 100."},
    {kStrForceRange, "The Force Range is 0 to 100."},
    {kStrQualityRange, "The Quality Range is 0 to 10."},
    {kStrPitchRange, "The Pitch Size range is %s~%s."},
    {kStrRestoreMedia, "Return to the default settings?"},
    {kStrDefaultFolderCorrupt, "The Default Folder is corrupted. \n Could not modify the folder."},
    {kStrUserFolderCorrupt, "The User Folder is corrupted. \n Could not modify the folder."},
    {kStrSetDefaultFolder, "Set Default Folder."},
    {kStrSetUserFolder, "Set User Folder."},
    {kStrSaveSettings, "Save Settings"},
    {kStrLoadSettings, "Load Settings"},
    {kStrNotSettingsFile, "The file type does not match. Could not load the file."},
    {kStrSaveFailed, "Failed to save the settings."},
    {kStrLoadFailed, "Failed to load the file."},
    {kStrDefaultRow, "Default"},
    {kStrAddMediaTitle, "Add Media Type"},
    {kStrMediaTitleCreate, "Create"},
    {kStrMediaTitleCopy, "Copy"},
    {kStrMediaTitleModify, "Modify"},
    {kStrMediaTitleAdd, "Add"},
    {kStrOkButton, "OK"},
    {kStrLineType1 + 0, "1. Solid"},
    {kStrLineType1 + 1, "2. Dotted"},
    {kStrLineType1 + 2, "3. Dashed 1"},
    {kStrLineType1 + 3, "4. Dashed 2"},
    {kStrLineType1 + 4, "5. Dashed 3"},
    {kStrLineType1 + 5, "6. Dotted/Dashed 1"},
    {kStrLineType1 + 6, "7. Dotted/Dashed 2"},
    {kStrLineType1 + 7, "8. Dbl-Dot/Dashed 1"},
    {kStrLineType1 + 8, "9. Dbl-Dot/Dashed 2"},
    {kStrMediaWriteFailed, "The media file could not be written."},
    {kStrMediaWriteFailedNote, "%s could not be written: %s"},
    {kStrMediaValueReplaced, "%s: %s=%d is outside %d to %d; %d is used."},
    {kStrMediaFilesLeftOut, "%s: a media list holds at most %d"},
    {kStrMediaNameTooLong, "%s: a Media Type Name is at most 31 characters(bytes)"},
    {kStrSavedUnreadable, "%s could not be read: %s"},
    {kStrSavedWrongHeader, "%s is not a settings file: its [Generic] holds Product=%s, Type=%s, Version=%s."},
    {kStrSavedIncomplete, "%s is incomplete (cut short?): [%s] %s is missing."},
    {kStrSavedNotWritten, "%s could not be saved: %s"},
    {kStrMediaNotLoaded, "%d media files of %s were not loaded: %s."},
    {kStrMediaUnreadable, "%s could not be read"},
    {kStrMediaNotCondition, "%s: not media conditions (their [Generic] Type is not MediaSettings)"},
    {kStrMediaMoreFiles, "%s and %d more"},
    {kStrLayerMediaNotLoaded,
     "The layer \"%s\" is assigned the media condition \"%s\", which was not loaded: it is cut with the "
     "plotter's own conditions (or those last sent in the job)."},
    {kStrColorMediaNotLoaded,
     "The colour %s is assigned the media condition \"%s\", which was not loaded: it is cut with the plotter's "
     "own conditions (or those last sent in the job)."},
    {kStrMoreMediaNotLoaded, "%d more layers and colours are cut without their media condition, which was not loaded."},
    {kStrMediaListFull, "The condition was not added: a media list holds at most %d conditions."},
};

// The registration-mark plug-in's string table. resourcesFor hands it to every build whose kind is
// not Cutting. Its shared entries repeat the words of the cutting table, so the two builds show
// the same submenu, product and mark labels. Both the mm and the inch form of each range text are
// kept.
const StringResource kMarksStrings[] = {
    {kStrSubmenuItem, "Orvan&ta"},
    {kStrSubmenuGroup, "Orvanta"},
    {kStrCreateMarksItem, "Create Registration Marks..."},
    {kStrGuideItem, "How to Print and Cut"},
    {kStrGuideFile, "PrintAndCutGuide.PDF"},
    {kStrProductName, "Orvanta"},
    {kStrOutputPage, "Output page %d / %d."},
    {kStrNoticeName, "Orvanta"},
    {kStrMarksLayerName, "Mirolant Registration Marks"},
    {kStrMarkShapeLabel, "Shape: Pattern "},
    {kStrMarkLengthLabel, "Length: "},
    {kStrMarkThicknessLabel, "Thickness: "},
    {kStrNoReference, "The reference rectangle has not been selected."},
    {kStrIncrementsMM, "Create in 5-mm Increments"},
    {kStrIncrementsInch, "Create in 1/4 inch Increments"},
    {kStrUnitMM, "mm"},
    {kStrUnitInch, "inch"},
    {kStrDistanceXLabel, "Left - Right(x):"},
    {kStrDistanceYLabel, "Bottom - Top(y):"},
    {kStrDistanceYLabelOld, "Bottom - Top(Y):"},
    {kStrLengthRangeInch, "The Length range is from 0.19 to 0.78 of an inch."},
    {kStrLengthRangeMM, "The Length range is 5 to 20 mm."},
    {kStrThicknessRangeInch, "The Thickness range is from 0.01 to 0.04 of an inch."},
    {kStrThicknessRangeMM, "The Thickness range is 0.3 to 1 mm"},
    {kStrOriginQuestion,
     "The Document Origin will move to the lower left registration mark's reference position. Proceed? \n\n"
     "Once the Document Origin has been moved, \nthe UNDO function cannot be used to return it to its former "
     "position."},
    {kStrStepRangeInch, "The Step range is from 3.94 to 393.70 of an inch."},
    {kStrStepRangeMM, "The Step range is 100 to 10000 mm."},
    {kStrReplaceMarksQuestion,
     "This function respecifies the registration marks. \n The Mirolant Registration Marks layer will be deleted, "
     "\n and new registration marks will be created. Proceed?"},
    {kStrMarksTooFar,
     "The registration marks cannot be created: the distance between them is too large to be recorded."},
    {kStrMarksNotCreated, "The registration marks could not be created. The document has not been changed."},
};

// The table is taken by reference to an array, so N is its element count, worked out at compile
// time. Adding an entry changes the count with no separate number to keep in step. The result is
// narrowed to int32_t, and the tables are far below its range.
template <size_t N>
constexpr int32_t count(const StringResource (&)[N]) {
  return static_cast<int32_t>(N);
}

// The cutting plug-in's dialogs: the common dialogs first, then the main dialog, then the media
// dialogs, in that order.
const DialogResource* cuttingPluginDialogs(int32_t* count) {
  // A function-local static is built only on the first call; the language makes that happen once,
  // even across threads. Each later call returns the same buffer. Nothing changes the vector
  // afterwards, so the pointer the host gets stays valid and never moves.
  static const std::vector<DialogResource> dialogs = [] {
    std::vector<DialogResource> all(kCommonDialogs, kCommonDialogs + kCommonDialogCount);
    all.push_back(kMainDialog);
    all.insert(all.end(), kMediaDialogs, kMediaDialogs + kMediaDialogCount);
    return all;
  }();
  *count = static_cast<int32_t>(dialogs.size());
  // The count written is kCommonDialogCount plus one plus kMediaDialogCount.
  return dialogs.data();
}

// The medium pictures and the line-type pictures of the media settings.
const PictureResource* cuttingPluginPictures(int32_t* count) {
  // Built once, like the dialogs. A PictureResource holds its shapes by pointer, so these copies
  // point into the tables that mediumPictures and lineTypePictures hand out, and those tables must
  // last as long as this vector.
  static const std::vector<PictureResource> pictures = [] {
    int32_t medium = 0, lines = 0;
    const PictureResource* first = mediumPictures(&medium);
    // The twelve medium pictures come first, in mediumPictures' order with the flatbed row first;
    // the line-type pictures follow.
    std::vector<PictureResource> all(first, first + medium);
    const PictureResource* patterns = lineTypePictures(&lines);
    all.insert(all.end(), patterns, patterns + lines);
    return all;
  }();
  *count = static_cast<int32_t>(pictures.size());
  // The count is the medium pictures plus however many line-type pictures lineTypePictures
  // reported.
  return pictures.data();
}

}  // namespace

// Fills and returns the resource record of one build, found by where config sits in kBuilds.
// config must be an element of that array, not a copy of one; a position outside 0 to 7 gives
// nullptr. Each call rebuilds that build's slot in place and returns the same address for the same
// build. The Cutting kind gets the cutting strings, dialogs, menus and pictures; any other kind
// gets the mark strings, dialogs and pictures. Every build gets the error string lists and the
// common icons.
const PluginResources* resourcesFor(const BuildConfig& config) {
  // There are eight slots, one per build position. They are static so the host may keep the
  // returned pointers, and each record points at its own list entry.
  static PluginPropertyList lists[8];
  static PluginResources resources[8];
  // Pointer subtraction gives the element index: for kBuilds[3], &config - kBuilds is 3.
  int index = static_cast<int>(&config - kBuilds);
  if (index < 0 || index >= 8) return nullptr;
  // Only PluginKind::Cutting picks the cutting resources; every other kind takes the marks branch.
  bool cutting = config.kind == PluginKind::Cutting;
  // The build's name is the only part of the property list that differs between builds; the other
  // three values are the same for all of them.
  lists[index] = {"SPEA", 2, "PluginMain", config.name};
  // The brace assignment makes a whole new record. Members not listed take their default values,
  // which also clears anything an earlier call left in this slot. The first field is the record's
  // own size.
  resources[index] = {sizeof(PluginResources), &lists[index],
                      cutting ? kCuttingStrings : kMarksStrings,
                      cutting ? count(kCuttingStrings) : count(kMarksStrings),
                      kErrorStringLists, kErrorStringListCount};
  resources[index].dialogs = kCommonDialogs;
  resources[index].dialogCount = kCommonDialogCount;
  if (cutting) {
    // The called function writes the count through the pointer into the record and returns the
    // matching array, so each pointer and its count are always set together.
    resources[index].dialogs = cuttingPluginDialogs(&resources[index].dialogCount);
    // Menus are set only for the cutting build; for the other builds they keep the value the brace
    // assignment gave them.
    resources[index].menus = mainDialogMenus(&resources[index].menuCount);
    resources[index].pictures = cuttingPluginPictures(&resources[index].pictureCount);
  } else {
    // These fill the same two pairs of fields as the cutting branch, from the registration-mark
    // plug-in's own tables.
    resources[index].dialogs = marksPluginDialogs(&resources[index].dialogCount);
    resources[index].pictures = marksPluginPictures(&resources[index].pictureCount);
  }
  // Both kinds of build share the common icons.
  resources[index].icons = kCommonIcons;
  resources[index].iconCount = kCommonIconCount;
  // The address is a slot of the static array, so it stays valid for the whole program.
  return &resources[index];
}
