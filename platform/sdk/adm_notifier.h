// The notification an item's notify proc receives: its type by name, and the
// item and dialog it concerns. A notifier lives only during the notify proc
// it is handed to.
//
// Every function tolerates a null or stale notifier: it does nothing and
// answers 0, null or false. An injected failure (site
// "ADM Notifier Suite.<Function>") has the same effect.
#pragma once

#include "platform/sdk/adm_types.h"

#define kADMNotifierSuite "ADM Notifier Suite"

// The types the host sends. A click on a button, box or radio, a choice in a
// popup, a click in a list and a committed edit send "user changed"; typing
// into an edit sends "text selection change" (the text changed, not yet
// committed); a click in a list first sends "intermediate changed" (the active
// entry moved), then "user changed".
#define kADMUserChangedNotifier "ADM User Changed Notifier"
#define kADMTextSelectionChangeNotifier "ADM Text Selection Change Notification"
#define kADMIntermediateChangedNotifier "ADM Intermediate Changed Notifier"

struct ADMNotifierSuite {  // versions 1 and 2
  // Exact, case-sensitive comparison of the notifier's type with `type`.
  HostBool (*IsNotifierType)(ADMNotifierRef notifier, const char* type);
  // The type, cut to maxLength-1 bytes and terminated (maxLength >= 1).
  void (*GetNotifierType)(ADMNotifierRef notifier, char* type, int32_t maxLength);
  ADMItemRef (*GetItem)(ADMNotifierRef notifier);
  ADMDialogRef (*GetDialog)(ADMNotifierRef notifier);
};
