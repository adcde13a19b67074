// The Create button of the registration-mark dialog: checks the dialog's
// values, asks before it moves the document origin and before it replaces
// existing marks, then makes the locked marks layer on top of the document
// with its record, corner marks and intermediate marks, removes the reference
// rectangle, moves the origin when asked, saves the mark settings and closes
// the dialog. Nothing of the document changes unless the new marks are whole.
#pragma once

#include "platform/sdk/adm_types.h"

void CreateMarksButtonUp(ADMItemRef item, ADMNotifierRef notifier);
