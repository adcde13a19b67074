// The settings dialog's four pages: Output Settings, Options, Plotter
// Settings and Registration Marks. Their item procedures, the loaders that
// put the working copy's values into their controls, the rules that show,
// hide, enable or disable controls after it, and the page tables the shell
// lays out and switches. Loaders and rules take the open dialog.
#pragma once

#include <cstdint>

#include "platform/sdk/adm_types.h"

// ---- Output Settings ---------------------------------------------------------------
void updateSelectionControls(ADMDialogRef dialog);
void updateConditionControls(ADMDialogRef dialog);
void updatePitchControls(ADMDialogRef dialog);
void fillDefaultMediaPopup(ADMDialogRef dialog);
void fillLayerList(ADMDialogRef dialog);
void fillColorList(ADMDialogRef dialog);
void loadOutputValues(ADMDialogRef dialog);
void loadConditionValues(ADMDialogRef dialog);
// The three column rectangles of the lists, from their headings.
void keepColumnRects(ADMDialogRef dialog);
// A new assignment list for the working copy, read again from the document;
// with `keepChoices` each layer and colour keeps the output flag and
// condition it had. Both lists are filled again and redrawn. 0 when the list
// could not be made (the old one stays).
int replaceAttachList(ADMDialogRef dialog, bool keepChoices);

void OutputSelectionNotify(ADMItemRef item, ADMNotifierRef notifier);
void OutputConditionsNotify(ADMItemRef item, ADMNotifierRef notifier);
void LayerListNotify(ADMItemRef item, ADMNotifierRef notifier);
void ColorListNotify(ADMItemRef item, ADMNotifierRef notifier);
void LayerEntryDrawProc(ADMEntryRef entry, ADMDrawerRef drawer);
void ColorEntryDrawProc(ADMEntryRef entry, ADMDrawerRef drawer);
HostBool LayerEntryTrackProc(ADMEntryRef entry, ADMTrackerRef tracker);
HostBool ColorEntryTrackProc(ADMEntryRef entry, ADMTrackerRef tracker);
void CondNoNotify(ADMItemRef item, ADMNotifierRef notifier);
void SpeedNotify(ADMItemRef item, ADMNotifierRef notifier);
void ForceNotify(ADMItemRef item, ADMNotifierRef notifier);
void QualityNotify(ADMItemRef item, ADMNotifierRef notifier);
void LineTypeNotify(ADMItemRef item, ADMNotifierRef notifier);
void PitchNotify(ADMItemRef item, ADMNotifierRef notifier);
void DefaultMediaNotify(ADMItemRef item, ADMNotifierRef notifier);

// ---- Options and Plotter Settings ---------------------------------------------------
void updateOffsetControls(ADMDialogRef dialog);
void updateMediaFeedControls(ADMDialogRef dialog);
void showFeedControls(ADMDialogRef dialog);
void updateMatrixCopyControls(ADMDialogRef dialog);
void fillSortPopup(ADMDialogRef dialog);
void fillStepSizePopup(ADMDialogRef dialog);
void fillOutputToPopup(ADMDialogRef dialog);
void loadOptionValues(ADMDialogRef dialog);
void loadPlotterValues(ADMDialogRef dialog);
void loadPlotterType(ADMDialogRef dialog);
// As setLengthField, for the two offsets: a real value with one decimal in mm.
void setSignedLengthField(ADMItemRef item, double mm, double inch);
// Every length edit of the dialog shown again in the working copy's unit.
void showLengthsInUnit(ADMDialogRef dialog);

void SortObjectsNotify(ADMItemRef item, ADMNotifierRef notifier);
void UseDocumentOriginNotify(ADMItemRef item, ADMNotifierRef notifier);
void OffsetNotify(ADMItemRef item, ADMNotifierRef notifier);
void OffsetXNotify(ADMItemRef item, ADMNotifierRef notifier);
void OffsetYNotify(ADMItemRef item, ADMNotifierRef notifier);
void SelectedObjectsNotify(ADMItemRef item, ADMNotifierRef notifier);
void HiddenLayersNotify(ADMItemRef item, ADMNotifierRef notifier);
void FeedMediumNotify(ADMItemRef item, ADMNotifierRef notifier);
void FeedFromNotify(ADMItemRef item, ADMNotifierRef notifier);
void FeedSizeNotify(ADMItemRef item, ADMNotifierRef notifier);
void CrossCutNotify(ADMItemRef item, ADMNotifierRef notifier);
void MatrixCopyNotify(ADMItemRef item, ADMNotifierRef notifier);
void CopyCountXNotify(ADMItemRef item, ADMNotifierRef notifier);
void CopyCountYNotify(ADMItemRef item, ADMNotifierRef notifier);
void CopyMarginXNotify(ADMItemRef item, ADMNotifierRef notifier);
void CopyMarginYNotify(ADMItemRef item, ADMNotifierRef notifier);
void OutputToNotify(ADMItemRef item, ADMNotifierRef notifier);
void StepSizeNotify(ADMItemRef item, ADMNotifierRef notifier);
void UnitNotify(ADMItemRef item, ADMNotifierRef notifier);
void PlotterTypeNotify(ADMItemRef item, ADMNotifierRef notifier);

// ---- Registration Marks -------------------------------------------------------------
void loadRegistrationMarkValues(ADMDialogRef dialog);
// The page-show rules: enables by the settings and shows the lengths and the
// marks text in the current unit.
void updateRegistrationMarkControls(ADMDialogRef dialog);
// Only the lengths and the marks text, in the current unit.
void showRegistrationMarkTexts(ADMDialogRef dialog);
void disableRegistrationMarkControls(ADMDialogRef dialog);
// Scale and rotation, which registration-mark mode takes over.
void enableLayoutControls(ADMDialogRef dialog, bool enable);

void UseMarksNotify(ADMItemRef item, ADMNotifierRef notifier);
void AlignNotify(ADMItemRef item, ADMNotifierRef notifier);
void BlockDistanceCheckNotify(ADMItemRef item, ADMNotifierRef notifier);
void CorrectNotify(ADMItemRef item, ADMNotifierRef notifier);
void LoadNormalNotify(ADMItemRef item, ADMNotifierRef notifier);
void LoadRotatedNotify(ADMItemRef item, ADMNotifierRef notifier);
void MarkCount2Notify(ADMItemRef item, ADMNotifierRef notifier);
void MarkCount3Notify(ADMItemRef item, ADMNotifierRef notifier);
void MarkCount4Notify(ADMItemRef item, ADMNotifierRef notifier);
void MarkAreaNotify(ADMItemRef item, ADMNotifierRef notifier);
void SendMarkConditionsNotify(ADMItemRef item, ADMNotifierRef notifier);
void AutoCorrectNotify(ADMItemRef item, ADMNotifierRef notifier);
void SizeSpecifiedNotify(ADMItemRef item, ADMNotifierRef notifier);
void AlignXNotify(ADMItemRef item, ADMNotifierRef notifier);
void AlignYNotify(ADMItemRef item, ADMNotifierRef notifier);
void BlockDistanceNotify(ADMItemRef item, ADMNotifierRef notifier);
void CorrectXNotify(ADMItemRef item, ADMNotifierRef notifier);
void CorrectYNotify(ADMItemRef item, ADMNotifierRef notifier);

// ---- Page tables -------------------------------------------------------------------
// Every control of each page, in the order the page lists them.
struct PageTable {
  const int32_t* ids;
  int32_t count;
  int32_t anchor;  // the control the page is laid out around
};
extern const PageTable kPageTables[4];
