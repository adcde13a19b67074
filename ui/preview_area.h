// The settings dialog's left column: the preview with its axis arrows, the
// medium picture, the valid area, scale, rotation, weed border, tiling and
// repeat controls; their procedures, enable rules and loaders.
#pragma once

#include <cstdint>

#include "platform/sdk/adm_types.h"

struct CutSettings;

void ValidAreaXNotify(ADMItemRef item, ADMNotifierRef notifier);
void ValidAreaYNotify(ADMItemRef item, ADMNotifierRef notifier);
void WeedMarginNotify(ADMItemRef item, ADMNotifierRef notifier);
void TileOverlapNotify(ADMItemRef item, ADMNotifierRef notifier);
void CompletePreviewNotify(ADMItemRef item, ADMNotifierRef notifier);
void ScaleNotify(ADMItemRef item, ADMNotifierRef notifier);
void RotateNotify(ADMItemRef item, ADMNotifierRef notifier);
void WeedBorderNotify(ADMItemRef item, ADMNotifierRef notifier);
void TileNotify(ADMItemRef item, ADMNotifierRef notifier);
void RepeatNotify(ADMItemRef item, ADMNotifierRef notifier);
void UpdatePreviewButtonUp(ADMItemRef item, ADMNotifierRef notifier);

void PreviewDrawProc(ADMItemRef item, ADMDrawerRef drawer);
void YAxisArrowDrawProc(ADMItemRef item, ADMDrawerRef drawer);
void XAxisArrowDrawProc(ADMItemRef item, ADMDrawerRef drawer);
void MediaPictureDrawProc(ADMItemRef item, ADMDrawerRef drawer);
void SeparatorDrawProc(ADMItemRef item, ADMDrawerRef drawer);

void updateWeedBorderControls(ADMDialogRef dialog);
void updateTilingControls(ADMDialogRef dialog);
void updateRepeatControls(ADMDialogRef dialog);
void loadLayoutValues(ADMDialogRef dialog);
void loadAreaValues(ADMDialogRef dialog);

// The medium picture for the settings: by plotter type and rotation, or by
// plotter type and loading direction while marks are used; a rotation out of
// 0..3 shows the upright picture.
int32_t mediumPictureFor(const CutSettings* settings);
