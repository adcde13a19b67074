// The dialog manager's dialogs. Dialogs are built from the plug-in's dialog
// resources; a modal dialog runs inside the call that opened it, and modal
// dialogs nest (a procedure of one may open another).
#pragma once

#include "platform/sdk/adm_types.h"

// Life of a modal dialog: Modal builds the dialog and its items from the
// resource, runs the init proc, paints every visible item, then hands the
// user's actions to the items' procedures one at a time until a procedure
// calls EndModal. When that procedure has returned, the dialog's destroy proc
// runs, then each item's destroy proc, and Modal answers the number given to
// EndModal. Every reference to the dialog, its items, lists and entries is
// stale from then on.
//
// Keys: Enter notifies the dialog's default item even when it is hidden
// (nothing but a beep when it is disabled). Escape and the close box notify
// the Cancel item, also when hidden (a beep when disabled); a dialog without a
// Cancel item ends at once with kADMCancelItemID (2).

#define kADMDialogSuite "ADM Dialog Suite"

// Modal's options: how the dialog's frame looks; the stand-in keeps them for
// the record only.
constexpr int32_t kADMModalDialogStyle = 0;
constexpr int32_t kADMMovableModalDialogStyle = 1;

struct ADMDialogSuite {  // versions 3 and 5
  // Builds dialog resource `dialogId` under the ADM name `name`, runs initProc,
  // and runs the user until EndModal; answers the item number given to
  // EndModal, or -1 when the dialog could not be built (no such resource,
  // init proc answered non-zero, too deep a nesting of dialogs). userData is
  // kept for GetUserData and not touched.
  int32_t (*Modal)(PluginRef plugin, const char* name, int32_t dialogId, int32_t options,
                   ADMDialogInitProc initProc, ADMUserData userData);
  // Closes a dialog. On a modal dialog that is running it ends the loop with
  // -1 as soon as the running procedure returns (then the destroy procs run as
  // always). A stale or null dialog is ignored.
  void (*Destroy)(ADMDialogRef dialog);

  // ---- Members added after the first two; new members go at the end ----
  // Ends the modal loop with `result` once the procedure now running returns;
  // later calls before that replace the result. `cancelling` is kept for the
  // record only (plug-ins pass 0 or 1 with no agreed meaning).
  void (*EndModal)(ADMDialogRef dialog, int32_t result, HostBool cancelling);
  // The first item with that number, in resource order; null when none.
  ADMItemRef (*GetItem)(ADMDialogRef dialog, int32_t itemId);
  void (*SetDestroyProc)(ADMDialogRef dialog, ADMDialogDestroyProc proc);  // null removes it
  ADMDialogDestroyProc (*GetDestroyProc)(ADMDialogRef dialog);
  // The dialog's window: a message box owner, a SetFocus or SetActiveWindow
  // target. Lives as long as the dialog.
  ADMWindowRef (*GetWindowRef)(ADMDialogRef dialog);
  ADMUserData (*GetUserData)(ADMDialogRef dialog);  // as given to Modal
  void (*SetUserData)(ADMDialogRef dialog, ADMUserData userData);
  PluginRef (*GetPluginRef)(ADMDialogRef dialog);    // the plug-in that opened it
  // The ADM name given to Modal; valid as long as the dialog.
  const char* (*GetDialogName)(ADMDialogRef dialog);
  // Repaints every visible item now, running their draw procs before it
  // returns. May be called from a draw proc (see ADM Item Suite's Update).
  void (*Update)(ADMDialogRef dialog);
  // Marks every item for repainting once the user's present action is done.
  void (*Invalidate)(ADMDialogRef dialog);
  // The title, UTF-8; GetText cuts to maxLength-1 bytes on a character
  // boundary and always terminates (maxLength >= 1).
  void (*SetText)(ADMDialogRef dialog, const char* text);
  void (*GetText)(ADMDialogRef dialog, char* text, int32_t maxLength);
  // The dialog's place on the screen, in screen pixels (the client area, the
  // title bar excluded). Setting it moves the dialog; its size stays as built.
  void (*GetBoundsRect)(ADMDialogRef dialog, ADMRect* bounds);
  void (*SetBoundsRect)(ADMDialogRef dialog, const ADMRect* bounds);
  // The item that Enter notifies. Starts as the last item flagged default in
  // the resource, else item 1 when it is a push button, else none (0).
  void (*SetDefaultItemID)(ADMDialogRef dialog, int32_t itemId);
  int32_t (*GetDefaultItemID)(ADMDialogRef dialog);
  // The item that Escape and the close box notify. Starts as the push button
  // numbered 2, else the first push button whose text is "Cancel" (an '&'
  // mnemonic aside), else none (0).
  void (*SetCancelItemID)(ADMDialogRef dialog, int32_t itemId);
  int32_t (*GetCancelItemID)(ADMDialogRef dialog);
};
