// The dialog manager's dialogs. Dialogs are built from the plug-in's dialog
// resources; a modal dialog runs inside the call that opened it.
#pragma once

#include "platform/sdk/host_types.h"

#define kADMDialogSuite "ADM Dialog Suite"

typedef struct ADMDialogOpaque* ADMDialogRef;
typedef void* ADMUserData;
typedef HostErr (*ADMDialogInitProc)(ADMDialogRef dialog);

struct ADMDialogSuite {
  // Builds dialog resource `dialogId` under `name`, runs initProc, and runs the
  // user until EndModal; answers the item number given to EndModal, or -1 when
  // the dialog could not be built.
  int32_t (*Modal)(PluginRef plugin, const char* name, int32_t dialogId, int32_t options,
                   ADMDialogInitProc initProc, ADMUserData userData);
  // Closes a dialog now, running its destroy proc.
  void (*Destroy)(ADMDialogRef dialog);
};
