// The ranges of the typed settings. The lengths follow the plotters' media:
// up to 10 m of length and 1514 mm of width.
#include "core/field_ranges.h"

const FieldRange fieldRangeTable[kRangedFieldCount] = {
    {kRangeValidAreaX, 20, 10000},    {kRangeValidAreaY, 20, 1514},     {kRangeFrameMargin, 0, 50},
    {kRangeTileOverlap, 0, 10},       {kRangePitch, 0, 100},            {kRangeOffsetX, -10000, 10000},
    {kRangeOffsetY, -1514, 1514},     {kRangeFeedLength, 0, 16000},     {kRangeCopiesX, 1, 10000},
    {kRangeCopiesY, 1, 1514},         {kRangeCopyMarginX, -10000, 10000}, {kRangeCopyMarginY, -1514, 1514},
    {kRangeSpeed, 0, 100},            {kRangeForce, 0, 100},            {kRangeQuality, 0, 10},
};
