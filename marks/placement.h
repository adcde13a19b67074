// Where the marks go: the reference rectangle's corners put in order, and the
// distances between the standard points, rounded up to 5 mm or a quarter
// inch when increments are on, with the text the dialog shows for them.
// Pure arithmetic on the dialog's state; no host calls.
#pragma once

#include <cstddef>

#include "marks/marks_state.h"

// Left and right from p0.x and the first of p1.x, p2.x that differs from it;
// bottom and top likewise in y. Sets measuredCorners and placedCorners.
void normaliseCorners(MarksDialogState* state, const AIRealPoint anchors[4]);

// Sets placedCorners, distanceMM and distanceInch for the state's unit and the
// increments setting, and writes the two lines of the distance display,
// labelled xLabel and yLabel, into display (cut to capacity).
void placeMarks(MarksDialogState* state, int increments, const char* xLabel, const char* yLabel, char* display,
                size_t capacity);
