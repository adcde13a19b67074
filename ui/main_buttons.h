// The settings dialog's action buttons: OK, "Output to Plotter..." and
// "Restore Defaults...".
#pragma once

#include "platform/sdk/adm_types.h"

void OkButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void OutputButtonUp(ADMItemRef item, ADMNotifierRef notifier);
void RestoreDefaultsButtonUp(ADMItemRef item, ADMNotifierRef notifier);

// The registration-mark fields' range checks in their order: 1 when they
// pass (or marks are not used); 0 after the first failing row's message.
int checkMarkFields(ADMDialogRef dialog);
