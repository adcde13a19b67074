// The ranges of the settings that a user types as numbers: the main dialog
// keeps its numeric edits within them, and the settings reader takes a value
// from a file only within them (a value outside reads as its key's
// missing-key default), so a file can never hand the engine a setting the
// dialog would refuse. Lengths in whole millimetres.
#pragma once

#include <cstdint>

// The rows, in table order. The main dialog maps each numeric edit onto one.
enum RangedField : int32_t {
  kRangeValidAreaX = 0,    // PaperSizeX_mm
  kRangeValidAreaY = 1,    // PaperSizeY_mm
  kRangeFrameMargin = 2,   // CutFrameMargin_mm
  kRangeTileOverlap = 3,   // TileOverlap_mm
  kRangePitch = 4,         // LinePitch (the current condition's and the media dialog's pitch)
  kRangeOffsetX = 5,       // OffsetX_mm
  kRangeOffsetY = 6,       // OffsetY_mm
  kRangeFeedLength = 7,    // FeedSize_mm
  kRangeCopiesX = 8,       // Num_Copy_X
  kRangeCopiesY = 9,       // lNum_Copy_Y
  kRangeCopyMarginX = 10,  // CopyOffset_X_mm
  kRangeCopyMarginY = 11,  // CopyOffset_Y_mm
  kRangeSpeed = 12,        // Speed
  kRangeForce = 13,        // Force
  kRangeQuality = 14,      // Quality
  kRangedFieldCount = 15,
};

struct FieldRange {
  int32_t field;    // a RangedField
  int32_t minimum;  // whole mm for lengths, else the value itself; inclusive
  int32_t maximum;  // inclusive
};

// Row i holds RangedField i.
extern const FieldRange fieldRangeTable[kRangedFieldCount];
