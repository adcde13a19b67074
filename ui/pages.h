// The loaders and enable rules of the settings dialog's four pages that the
// shell, the preview area and the three action buttons call: they put the
// working copy's values into the controls and show, hide, enable or disable
// controls after it. Each takes the open dialog.
#pragma once

#include <cstdint>

#include "platform/sdk/adm_types.h"

// Output Settings.
void updateSelectionControls(ADMDialogRef dialog);
void updateConditionControls(ADMDialogRef dialog);
void updatePitchControls(ADMDialogRef dialog);
void fillDefaultMediaPopup(ADMDialogRef dialog);
void fillLayerList(ADMDialogRef dialog);
void fillColorList(ADMDialogRef dialog);
void loadOutputValues(ADMDialogRef dialog);
void loadConditionValues(ADMDialogRef dialog);
void LayerEntryDrawProc(ADMEntryRef entry, ADMDrawerRef drawer);
void ColorEntryDrawProc(ADMEntryRef entry, ADMDrawerRef drawer);
// The three column rectangles of the lists, from their headings.
void keepColumnRects(ADMDialogRef dialog);

// Options and Plotter Settings.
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
// As setLengthField, for the two offsets: one decimal in mm.
void setSignedLengthField(ADMItemRef item, double mm, double inch);

// Registration Marks.
void loadRegistrationMarkValues(ADMDialogRef dialog);
void updateRegistrationMarkControls(ADMDialogRef dialog);
void disableRegistrationMarkControls(ADMDialogRef dialog);
// The layout controls that registration-mark mode takes over.
void enableLayoutControls(ADMDialogRef dialog, bool enable);

// The page tables: every control of each page, in the order the page lists them.
struct PageTable {
  const int32_t* ids;
  int32_t count;
  int32_t anchor;  // the control the page is laid out around
};
extern const PageTable kPageTables[4];
