// A text picture of a cut-object set, for tests and for debugging an order:
// a header line, then one line per segment in slot order with the object's
// slot, layer, frame flag and direction and the segment's points. The text is
// stable: floats are printed with nine significant digits, which reads back
// as the same float, so two dumps are equal exactly when the sets are.
#pragma once

#include <string>

#include "engine/cut_objects.h"

// "set objCnt=N sortType=T rotation=R", then per segment
// "S.J layer=L [frame ]DIR line X0,Y0 X3,Y3" or
// "S.J layer=L [frame ]DIR curve X0,Y0 X1,Y1 X2,Y2 X3,Y3", each ending in "\n".
// DIR is "open" when the object does not end exactly where it starts, else the
// turn of its control polygon: "ccw" (y up), "cw" or "flat". An object without
// segments is one line "S.- layer=L empty". Blocks are locked only to read.
std::string dumpCutObjects(const CutObjectSet* set);

// The same text, one line at a time, on the debugger output.
void traceCutObjects(const CutObjectSet* set);
