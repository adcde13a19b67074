// The settings dialog's left column. The preview is laid out again at every
// repaint from the cut objects collected last; the layout is also the gate of
// OK, Output and the page list: while the matrix copies do not fit, only the
// Options page can be shown and the frame shows only the paper.
#include "ui/preview_area.h"

#include <initializer_list>

#include "core/message_box.h"
#include "core/settings.h"
#include "engine/preview.h"
#include "host/build_config.h"
#include "host/suites.h"
#include "resources/main_dialog_ids.h"
#include "resources/medium_picture_ids.h"
#include "ui/main_dialog.h"
#include "ui/pages.h"

// Each of the four length notifies hands the same item and notifier to lengthChanged and differs
// only in which mm/inch pair of the working copy it passes.
void ValidAreaXNotify(ADMItemRef item, ADMNotifierRef notifier) {
  lengthChanged(item, notifier, &dialogSettings.PaperSizeX_mm, &dialogSettings.PaperSizeX_inch);
}
void ValidAreaYNotify(ADMItemRef item, ADMNotifierRef notifier) {
  lengthChanged(item, notifier, &dialogSettings.PaperSizeY_mm, &dialogSettings.PaperSizeY_inch);
}
void WeedMarginNotify(ADMItemRef item, ADMNotifierRef notifier) {
  lengthChanged(item, notifier, &dialogSettings.CutFrameMargin_mm, &dialogSettings.CutFrameMargin_inch);
}
void TileOverlapNotify(ADMItemRef item, ADMNotifierRef notifier) {
  lengthChanged(item, notifier, &dialogSettings.TileOverlap_mm, &dialogSettings.TileOverlap_inch);
}

// Stores 1 or 0 in the working copy, not the raw boolean, then repaints the preview and gives
// focus back to the checkbox.
void CompletePreviewNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) return;
  dialogSettings.CompletePreView = sADMItem->GetBooleanValue(item) ? 1 : 0;
  refreshPreview();
  focusItem(item);
}

void ScaleNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) return;
  dialogSettings.Scale = sADMItem->GetIntValue(item);
  refreshPreview();
  focusItem(item);
}

// The medium picture is chosen by Rotate in mediumPictureFor, so it is redrawn along with the
// preview.
void RotateNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) return;
  dialogSettings.Rotate = getActiveListIndex(item);
  redrawItem(kIdcMediumPicture);
  refreshPreview();
  focusItem(item);
}

// The enable rule runs before the rebuild, so the margin controls already follow the new CutFrame
// value when the preview is rebuilt.
void WeedBorderNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) return;
  dialogSettings.CutFrame = sADMItem->GetBooleanValue(item) ? 1 : 0;
  updateWeedBorderControls(sADMItem->GetDialog(item));
  rebuildPreview();
  focusItem(item);
}

// Tiling changes three rule sets, in this order: the overlap controls, the repeat popup and the
// matrix copy controls.
void TileNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) return;
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  dialogSettings.Tile = sADMItem->GetBooleanValue(item) ? 1 : 0;
  updateTilingControls(dialog);
  updateRepeatControls(dialog);
  updateMatrixCopyControls(dialog);
  refreshPreview();
  focusItem(item);
}

// Only the pass count changes here; the preview is not repainted.
void RepeatNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (!userChanged(notifier)) return;
  dialogSettings.NumOfCut = getActiveListIndex(item);
  focusItem(item);
}

void UpdatePreviewButtonUp(ADMItemRef item, ADMNotifierRef) {
  refreshPreview();
  focusItem(item);
}

// ---- Enable rules and loaders -------------------------------------------------------

void updateWeedBorderControls(ADMDialogRef) {
  // Kelvo mode disables the weed border and its margin whatever CutFrame holds; CutFrame itself is
  // left unchanged.
  if (dialogSettings.Kelvo_use) {
    enableItems({kIdcWeedBorder, kIdcWeedMarginLabel, kIdcWeedMargin, kIdcWeedMarginUnit}, false);
    return;
  }
  enableItem(kIdcWeedBorder, true);
  enableItems({kIdcWeedMarginLabel, kIdcWeedMargin, kIdcWeedMarginUnit}, dialogSettings.CutFrame != 0);
}

void updateTilingControls(ADMDialogRef) {
  // Matrix copy or Kelvo mode disables tiling but keeps the stored Tile value.
  if (dialogSettings.MatrixCopy || dialogSettings.Kelvo_use) {
    enableItems({kIdcTiling, kIdcTileOverlapLabel, kIdcTileOverlap, kIdcTileOverlapUnit}, false);
    return;
  }
  enableItem(kIdcTiling, true);
  enableItems({kIdcTileOverlapLabel, kIdcTileOverlap, kIdcTileOverlapUnit}, dialogSettings.Tile != 0);
}

void updateRepeatControls(ADMDialogRef) {
  // Tiles are cut once each; the passes the user chose come back with tiling off.
  const bool tiled = dialogSettings.Tile != 0;
  enableItems({kIdcRepeatLabel, kIdcRepeat}, !tiled);
  // With NumOfCut 2 and tiling on, the popup shows entry 0 while NumOfCut stays 2; once tiling is
  // turned off, entry 2 is shown again.
  activateEntry(kIdcRepeat, tiled ? 0 : dialogSettings.NumOfCut);
}

void loadLayoutValues(ADMDialogRef) {
  activateEntry(kIdcRotate, dialogSettings.Rotate);
  sADMItem->SetIntValue(mainItem(kIdcScale), dialogSettings.Scale);
  // On CS2 the repeat popup is not loaded here.
  if (!isCS2()) activateEntry(kIdcRepeat, dialogSettings.NumOfCut);
}

void loadAreaValues(ADMDialogRef) {
  const CutSettings& s = dialogSettings;
  setLengthField(mainItem(kIdcValidAreaX), s.PaperSizeX_mm, s.PaperSizeX_inch);
  setLengthField(mainItem(kIdcValidAreaY), s.PaperSizeY_mm, s.PaperSizeY_inch);
  setChecked(kIdcWeedBorder, s.CutFrame != 0);
  setLengthField(mainItem(kIdcWeedMargin), s.CutFrameMargin_mm, s.CutFrameMargin_inch);
  setChecked(kIdcTiling, s.Tile != 0);
  setLengthField(mainItem(kIdcTileOverlap), s.TileOverlap_mm, s.TileOverlap_inch);
  setChecked(kIdcCompletePreview, s.CompletePreView != 0);
}

// ---- Drawing ------------------------------------------------------------------------

void PreviewDrawProc(ADMItemRef item, ADMDrawerRef drawer) {
  // The area is cleared before the gate, so while previewEnabled is 0 each repaint leaves only an
  // empty area.
  sADMDrawer->Clear(drawer);
  if (!previewEnabled) return;
  ADMRect bounds;
  sADMDrawer->GetBoundsRect(drawer, &bounds);
  HDC dc = sADMDrawer->GetPortRef(drawer);
  PreviewView view;
  // One layout result feeds two flags: previewLayoutOk, which gates OK and Output, and
  // previewEnabled, which stops later repaints from laying out again while it stays 0.
  const int result = view.layout(dc, {bounds.left, bounds.top, bounds.right, bounds.bottom}, &dialogSettings);
  previewLayoutOk = result;
  previewEnabled = result;
  // A failed layout forces the Options page (index 1), unless it is already the current page.
  if (!result && currentPage != 1) switchToPage(sADMItem->GetDialog(item), 1);
  const int32_t color = sADMDrawer->GetADMColor(drawer);
  // The white fill uses a temporary colour; the drawer's previous colour is restored so the paper
  // is drawn in it.
  sADMDrawer->SetADMColor(drawer, kADMWhiteColor);
  sADMDrawer->FillRect(drawer, &bounds);
  sADMDrawer->SetADMColor(drawer, color);
  view.drawPaper(dc, &dialogSettings);
  // The paper is always drawn; the art bounds and paths are drawn only when the layout succeeded.
  if (!result) return;
  view.drawArtBounds(dc, &dialogSettings);
  view.drawPaths(dc, &dialogSettings);
}

void YAxisArrowDrawProc(ADMItemRef, ADMDrawerRef drawer) {
  sADMDrawer->SetADMColor(drawer, kADMBlackColor);
  PreviewView view;
  view.drawYAxisArrow(drawer);
}

void XAxisArrowDrawProc(ADMItemRef, ADMDrawerRef drawer) {
  sADMDrawer->SetADMColor(drawer, kADMBlackColor);
  PreviewView view;
  view.drawXAxisArrow(drawer);
}

int32_t mediumPictureFor(const CutSettings* s) {
  // Row 0 is for PlotterType 0 and row 1 for every other type. Kelvo mode is checked first and
  // takes column 4 or 5 by Kelvo_media, so Rotate does not matter there. Otherwise the column is
  // Rotate: for example, PlotterType 2 with Rotate 3 gives kMediumPictures[1][3].
  const int row = s->PlotterType == 0 ? 0 : 1;
  if (s->Kelvo_use) return kMediumPictures[row][s->Kelvo_media != 0 ? 5 : 4];
  // A rotation no plot knows (a hand-edited file) shows the first picture.
  if (s->Rotate < 0 || s->Rotate > 3) return kMediumPictures[0][0];
  return kMediumPictures[row][s->Rotate];
}

void MediaPictureDrawProc(ADMItemRef, ADMDrawerRef drawer) {
  ADMRect bounds;
  sADMDrawer->GetBoundsRect(drawer, &bounds);
  sADMDrawer->DrawResPictureCentered(drawer, mediumPictureFor(&dialogSettings), &bounds);
}

// Two vertical lines, a shadow line at x 3 and a light line at x 5, form the divider. Both run 400
// pixels whatever the item's bounds are.
void SeparatorDrawProc(ADMItemRef, ADMDrawerRef drawer) {
  sADMDrawer->SetADMColor(drawer, kADMShadowColor);
  sADMDrawer->DrawLine(drawer, 3, 0, 3, 400);
  sADMDrawer->SetADMColor(drawer, kADMLightColor);
  sADMDrawer->DrawLine(drawer, 5, 0, 5, 400);
}
