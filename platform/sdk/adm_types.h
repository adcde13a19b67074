// The dialog manager's shared vocabulary: opaque references to dialogs, items,
// lists, entries, notifiers, drawers, trackers and icons; rectangles and
// points; the procedure types a plug-in installs; item kinds, colours,
// modifier bits and the notifier type names. Every ADM suite header includes it.
//
// Coordinates are pixels, x to the right and y down. Item bounds are in the
// coordinates of the dialog's client area; what a drawer draws is in the
// coordinates of its item (0, 0 is the item's top-left pixel).
#pragma once

#include <cstdint>

#include "platform/sdk/host_types.h"

// Opaque references. The host validates every reference it is handed: a null
// or stale one (a dialog that has closed, an entry that was removed) makes the
// call do nothing and answer 0, null or false.
typedef struct ADMDialogOpaque* ADMDialogRef;
typedef struct ADMItemOpaque* ADMItemRef;
typedef struct ADMListOpaque* ADMListRef;
typedef struct ADMEntryOpaque* ADMEntryRef;
typedef struct ADMNotifierOpaque* ADMNotifierRef;  // valid only inside the notify proc it is handed to
typedef struct ADMDrawerOpaque* ADMDrawerRef;      // valid only inside the draw proc it is handed to
typedef struct ADMTrackerOpaque* ADMTrackerRef;    // valid only inside the track proc it is handed to
typedef struct ADMIconOpaque* ADMIconRef;          // valid until ADM Icon Suite's Destroy
typedef void* ADMUserData;
// The same types as the stand-in Windows' HWND and HDC, so that a dialog's
// window goes straight to MessageBoxA or SetFocus and a drawer's port to GDI.
typedef struct WindowOpaque* ADMWindowRef;
typedef struct DeviceContextOpaque* ADMPortRef;

struct ADMRect {
  int32_t left;
  int32_t top;
  int32_t right;   // one past the last pixel: width = right - left
  int32_t bottom;  // one past the last pixel: height = bottom - top
};

struct ADMPoint {
  int32_t x;
  int32_t y;
};

// ---- Procedures a plug-in installs --------------------------------------
// Runs once, after the dialog's items exist and before its first paint.
// Answering non-zero abandons the dialog: Modal then answers -1.
typedef HostErr (*ADMDialogInitProc)(ADMDialogRef dialog);
// Runs once when the dialog goes away, before its items do.
typedef void (*ADMDialogDestroyProc)(ADMDialogRef dialog);
// An item was used (clicked, changed, typed into) or notified by code.
typedef void (*ADMItemNotifyProc)(ADMItemRef item, ADMNotifierRef notifier);
// Paints the item; the drawer's origin is the item's top-left pixel.
typedef void (*ADMItemDrawProc)(ADMItemRef item, ADMDrawerRef drawer);
// A mouse press on the item. Answers whether it handled the press; the host
// notifies the item afterwards either way.
typedef HostBool (*ADMItemTrackProc)(ADMItemRef item, ADMTrackerRef tracker);
// Runs once per item when its dialog goes away, after the dialog's destroy proc.
typedef void (*ADMItemDestroyProc)(ADMItemRef item);
// Paints one entry of a list; the drawer's origin is the list item's top-left
// pixel and its bounds are the entry's rectangle.
typedef void (*ADMEntryDrawProc)(ADMEntryRef entry, ADMDrawerRef drawer);
// A mouse press on one entry of a list. The host's own tracking (which makes
// the entry active) runs only when the proc calls ADM Entry Suite's
// DefaultTrack. The answer is kept for the record; the list is notified
// afterwards either way.
typedef HostBool (*ADMEntryTrackProc)(ADMEntryRef entry, ADMTrackerRef tracker);

// ---- Item kinds ------------------------------------------------------------
// Used in dialog resources and answered by ADM Item Suite's GetKind.
enum ADMItemKind : int32_t {
  kADMPushButton = 1,   // notifies on a click
  kADMCheckBox = 2,     // a click toggles it, then notifies
  kADMRadioButton = 3,  // a click turns it on and the others of its group off, then notifies it
  kADMPopupList = 4,    // one active entry, chosen from a menu of entries
  kADMListBox = 5,      // a column of entries; entries may be drawn and tracked by the plug-in
  kADMTextEdit = 6,     // one line of text (several with kItemMultiLine); numeric once given a number
  kADMSpinEdit = 7,     // a numeric edit with up and down arrows
  kADMStaticText = 8,   // text only; lines split at "\r\n"
  kADMFrame = 9,        // a group box: a frame with an optional title
  kADMPicture = 10,     // a picture resource, or whatever its draw proc paints
  kADMUserItem = 11,    // nothing of its own: its draw proc paints it
};

// Frame styles (ADM Item Suite's SetItemStyle on a kADMFrame item).
constexpr int32_t kADMBlackFrameStyle = 0;   // a one-pixel black rectangle
constexpr int32_t kADMGrayFrameStyle = 1;    // a one-pixel shadow-coloured rectangle
constexpr int32_t kADMSunkenFrameStyle = 2;  // shadow above and left, light below and right
constexpr int32_t kADMRaisedFrameStyle = 3;  // light above and left, shadow below and right
constexpr int32_t kADMEtchedFrameStyle = 4;  // a groove: shadow line with a light line inside

// Drawer colours (ADM Drawer Suite's SetADMColor).
enum ADMColor : int32_t {
  kADMBlackColor = 0,
  kADMWhiteColor = 1,
  kADMHiliteColor = 2,      // background of selected entries
  kADMHiliteTextColor = 3,  // text on kADMHiliteColor
  kADMLightColor = 4,       // the light half of 3-D edges
  kADMBackgroundColor = 5,  // dialog background
  kADMShadowColor = 6,      // the dark half of 3-D edges
  kADMDisabledColor = 7,    // text of disabled items
};

// Tracker modifier bits (ADM Tracker Suite's GetModifiers). A plain click
// answers exactly kADMButtonDownModifier; a click with Ctrl held answers
// kADMButtonDownModifier | kADMControlKeyModifier (0x1800).
constexpr int32_t kADMButtonDownModifier = 0x0800;
constexpr int32_t kADMControlKeyModifier = 0x1000;
constexpr int32_t kADMShiftKeyModifier = 0x2000;
constexpr int32_t kADMAltKeyModifier = 0x4000;

// Tracker actions (ADM Tracker Suite's GetAction).
constexpr int32_t kADMButtonDownAction = 1;
constexpr int32_t kADMButtonUpAction = 2;

// Units of a numeric edit (ADM Item Suite's SetUnits). The stand-in keeps the
// value and never shows a unit text.
constexpr int32_t kADMNoUnits = 0;
constexpr int32_t kADMPointUnits = 1;
constexpr int32_t kADMInchUnits = 2;
constexpr int32_t kADMMillimeterUnits = 3;
constexpr int32_t kADMPercentUnits = 4;

// The item number of a dialog's OK and Cancel buttons by convention.
constexpr int32_t kADMOKItemID = 1;
constexpr int32_t kADMCancelItemID = 2;
