// The cutting plug-in's settings dialog: a working copy of the settings record
// edited on four pages beside a live preview of the plot. This header holds
// what the dialog's files share: the working copy and the page state, the
// table of numeric ranges, the shell's procedures, and the small item helpers
// every page uses. The dialog is modal and runs on the host's thread inside
// "&Settings..."; nothing here is locked.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/field_ranges.h"
#include "core/settings.h"
#include "platform/sdk/adm_types.h"
#include "platform/sdk/host_types.h"

// The working copy: loaded anew at every opening, shares the persistent
// record's three objects (see CancelButtonUp).
extern CutSettings dialogSettings;
extern int32_t currentPage;      // 0..3, the page shown; 0 at every opening
extern int32_t previewEnabled;   // the preview is computed and drawn only while 1
extern int32_t previewLayoutOk;  // the last layout's result; 0: matrix copies do not fit

// ---- The shell -------------------------------------------------------------------
HostErr MainDialogInit(ADMDialogRef dialog);
void MainDialogDestroy(ADMDialogRef dialog);
void layoutPages(ADMDialogRef dialog);
void showPage(ADMDialogRef dialog, int32_t page);
// Selects the page's entry in the page list, alone, and shows the page.
void switchToPage(ADMDialogRef dialog, int32_t page);
void PageListNotify(ADMItemRef item, ADMNotifierRef notifier);
void AboutButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void CancelButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void DummyButtonUp(ADMItemRef item, ADMNotifierRef notifier);

// The ten unit labels read "mm" or "inch" after the working copy's unit.
void setUnitLabels();
// Gives a length edit its row's range and precision and shows the value in
// the working copy's unit (mm: whole, truncated toward zero; inch: 2 decimals).
void setLengthField(ADMItemRef item, double mm, double inch);
// Stores a length edit's value in both forms by the working copy's unit: in
// mm its whole number (or its real value with `realInMM`), in inch its real
// value; the other form through 25.4 mm to the inch. Another unit stores nothing.
void storeLengthField(ADMItemRef item, double* mm, double* inch, bool realInMM = false);
// A length edit's notification: stores the field when the user changed it or
// its text changed.
void lengthChanged(ADMItemRef item, ADMNotifierRef notifier, double* mm, double* inch, bool realInMM = false);
// Gives an edit its row's range as whole numbers.
void setIntFieldRange(ADMItemRef item);
// The numeric ranges' row of that item (the settings reader keeps files to
// the same rows); null when the table has none.
const FieldRange* findFieldRange(int32_t control);

// Recomputes the preview, collecting the cut objects anew only when the weed
// border's frame needs it; rebuildPreview always collects anew. Both repaint
// the preview now, so previewLayoutOk is up to date when they return.
void refreshPreview();
void rebuildPreview();
// Every collection that adds the weed border's frame tells the preview what
// margin and scale the frame was made for.
void noteFrameCollected(const CutSettings* settings);

// ---- Item helpers shared by the dialog's files -----------------------------------
ADMDialogRef openMainDialog();  // the dialog open now, or null
ADMItemRef mainItem(int32_t id);  // an item of the open dialog; null when none
void showItem(int32_t id, bool show);
void enableItem(int32_t id, bool enable);
void setChecked(int32_t id, bool on);
bool isChecked(int32_t id);
void setItemText(int32_t id, const char* text);
bool userChanged(ADMNotifierRef notifier);
bool textChanged(ADMNotifierRef notifier);
// The index of the active entry of a popup or list, -1 when none.
int32_t getActiveListIndex(ADMItemRef item);
// Makes entry `index` of a popup or list the active one, when it exists.
void activateEntry(int32_t id, int32_t index);
// Gives the keyboard focus to the item's window.
void focusItem(ADMItemRef item);
void showItems(std::initializer_list<int32_t> ids, bool show);
void enableItems(std::initializer_list<int32_t> ids, bool enable);
// Ticks the first radio and clears the second, or the other way round.
void setRadioPair(int32_t first, int32_t second, bool firstOn);
// Shows one number in an edit as text, printf style.
void setFieldText(int32_t id, const char* format, double value);
// The list of a popup or list box, its entries emptied or added at its end.
ADMListRef listOfItem(int32_t id);
void removeEntries(int32_t id);
void addEntry(int32_t id, const char* text, ADMUserData data);
// Millimetres to the inch: the other form of every length.
constexpr double kMmPerInch = 25.4;
