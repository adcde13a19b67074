// What the registration-mark dialog's procedures and its Create button share
// while the dialog is open: the unit it opened in, the reference rectangle
// with its layer, its corners as measured and as the marks will be placed,
// and the distances between the standard points (the corners of the
// lower-left and upper-right marks). One instance; meaningless once the
// dialog has closed.
#pragma once

#include <cstdint>

#include "core/strings.h"
#include "platform/sdk/ai_types.h"

// Corner order of measuredCorners and placedCorners.
enum MarkCorner : int32_t { kLowerRight = 0, kLowerLeft = 1, kUpperLeft = 2, kUpperRight = 3 };

struct MarksDialogState {
  int32_t unit;                      // 0 millimetres, 1 inches: [Plotter] ScaleUnit when the dialog opened
  AIArtHandle referenceArt;          // the selected reference rectangle
  AILayerHandle referenceLayer;      // the layer holding it
  PascalString referenceLayerTitle;  // that layer's title, length-prefixed, as the host gave it
  AIRealPoint measuredCorners[4];    // document points, y up, in MarkCorner order
  AIRealPoint placedCorners[4];      // where the corner marks' corners go; lower left = measured lower left
  AIRealPoint distanceMM;            // x, y between the standard points, mm, as the record takes it in mm mode
  AIRealPoint distanceInch;          // the same in inches, as the record takes it in inch mode
  HostErr hostFailure;               // a host call that failed where the user could not be told in the dialog
                                     // (taking the reference again, a step after the marks stood); 0 when none
};

extern MarksDialogState gMarksDialog;
