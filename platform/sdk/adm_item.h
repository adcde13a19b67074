// The dialog manager's items: the controls of a dialog (buttons, boxes,
// radios, popups, lists, edits, texts, frames, pictures, user items), their
// procedures, appearance and values. Items are made with their dialog from the
// dialog resource and live until it closes; a plug-in never makes or frees one.
//
// Every function tolerates a null or stale item: it does nothing and answers
// 0, null or false. An injected failure of a call (site
// "ADM Item Suite.<Function>") has the same effect.
#pragma once

#include "platform/sdk/adm_types.h"

#define kADMItemSuite "ADM Item Suite"

struct ADMItemSuite {  // versions 4 and 7
  // ---- Identity ------------------------------------------------------------
  ADMDialogRef (*GetDialog)(ADMItemRef item);
  int32_t (*GetID)(ADMItemRef item);    // its number in the resource
  int32_t (*GetKind)(ADMItemRef item);  // an ADMItemKind
  // The item's own window (a child of the dialog's): for SetFocus and as a
  // message box owner. Lives as long as the item.
  ADMWindowRef (*GetWindowRef)(ADMItemRef item);
  // The entries of a popup or list box; null for every other kind. Lives as
  // long as the item.
  ADMListRef (*GetList)(ADMItemRef item);
  void (*SetUserData)(ADMItemRef item, ADMUserData userData);
  ADMUserData (*GetUserData)(ADMItemRef item);

  // ---- Procedures ----------------------------------------------------------
  // A null proc puts back the host's default (DefaultNotify, DefaultDraw,
  // DefaultTrack).
  void (*SetNotifyProc)(ADMItemRef item, ADMItemNotifyProc proc);
  ADMItemNotifyProc (*GetNotifyProc)(ADMItemRef item);
  // What the host does when the item has no notify proc: a push button
  // numbered 1 or 2 ends its running modal dialog with that number; any other
  // item does nothing. (Boxes, radios, popups and edits change their state
  // before any notification, so there is nothing left to do here.)
  void (*DefaultNotify)(ADMItemRef item, ADMNotifierRef notifier);
  // Sends a notification of `notifierType` (any text, normally one of the
  // names in adm_notifier.h) to the item's notify proc now; it has run when
  // Notify returns. Nothing changes state.
  void (*Notify)(ADMItemRef item, const char* notifierType);
  void (*SetDrawProc)(ADMItemRef item, ADMItemDrawProc proc);
  ADMItemDrawProc (*GetDrawProc)(ADMItemRef item);
  // Paints the item's own look (frame, caption, check mark, entries...) into
  // the drawer, under whatever the draw proc paints afterwards.
  void (*DefaultDraw)(ADMItemRef item, ADMDrawerRef drawer);
  // Presses are tracked on pictures and user items only: a click runs the
  // track proc, then notifies the item.
  void (*SetTrackProc)(ADMItemRef item, ADMItemTrackProc proc);
  ADMItemTrackProc (*GetTrackProc)(ADMItemRef item);
  // The host's own handling of a press: nothing to do for the kinds that take
  // presses through a track proc; answers 1.
  HostBool (*DefaultTrack)(ADMItemRef item, ADMTrackerRef tracker);
  void (*SetDestroyProc)(ADMItemRef item, ADMItemDestroyProc proc);

  // ---- Appearance ----------------------------------------------------------
  // Hidden items are not painted and the user cannot use them, with one
  // exception: Enter still notifies a hidden default item.
  void (*Show)(ADMItemRef item, HostBool show);
  HostBool (*IsVisible)(ADMItemRef item);
  // Disabled items are painted grey and the user cannot use them.
  void (*Enable)(ADMItemRef item, HostBool enable);
  HostBool (*IsEnabled)(ADMItemRef item);
  // The active item holds the dialog's keyboard focus; activating one
  // deactivates the one before. (Windows' own focus, SetFocus, is apart.)
  void (*Activate)(ADMItemRef item, HostBool activate);
  HostBool (*IsActive)(ADMItemRef item);
  // Kind-specific style: a frame's kADM...FrameStyle; kept for other kinds.
  void (*SetItemStyle)(ADMItemRef item, int32_t style);
  int32_t (*GetItemStyle)(ADMItemRef item);
  // Bounds in the dialog's client coordinates, pixels. Setting them moves and
  // sizes the item; a rectangle with right < left or bottom < top is ignored.
  void (*SetBoundsRect)(ADMItemRef item, const ADMRect* bounds);
  void (*GetBoundsRect)(ADMItemRef item, ADMRect* bounds);
  // Marks the item for repainting once the user's present action is done.
  void (*Invalidate)(ADMItemRef item);
  // Paints the item now if it is visible: its draw proc (and, for a list, the
  // entry draw proc of each shown entry) has run when Update returns. Update
  // may be called from a draw proc, also on the item being drawn: paints of
  // one item nest at most three deep, and an Update deeper than that does
  // nothing, so a draw proc that updates its own item still ends.
  void (*Update)(ADMItemRef item);

  // ---- Text ----------------------------------------------------------------
  // UTF-8. A static text or multi-line edit shows one line per "\r\n" (a lone
  // "\n" also ends a line). Setting text never notifies. For a popup or list
  // box GetText answers the active entry's text ("" when none).
  void (*SetText)(ADMItemRef item, const char* text);
  // Cut to maxLength-1 bytes on a character boundary, always terminated
  // (maxLength >= 1; 0 or less writes nothing).
  void (*GetText)(ADMItemRef item, char* text, int32_t maxLength);
  int32_t (*GetTextLength)(ADMItemRef item);  // in bytes, without the NUL

  // ---- Values --------------------------------------------------------------
  // Check box and radio button: ticked or not. Setting it by code never
  // notifies and never turns the other radios of a group off. Other kinds keep
  // the flag without showing it.
  void (*SetBooleanValue)(ADMItemRef item, HostBool value);
  HostBool (*GetBooleanValue)(ADMItemRef item);
  // Popup and list box: the index (from 0) of the active entry, -1 when none;
  // setting an index outside the entries leaves none active.
  // Edits: the value is the text. Setting a number makes the edit numeric and
  // shows the number with the edit's precision ("%.*f"), not clamped: code is
  // trusted. Reading parses the text as it stands, typed or not, without
  // clamping: the longest leading decimal number (blanks before it allowed),
  // 0 when there is none; GetIntValue truncates it toward zero and saturates
  // at the int32 range; GetFloatValue answers it in single precision.
  // When the user commits a numeric edit the host parses the text, clamps it
  // into [min, max], rounds it to the precision and shows it again; text that
  // holds no number goes back to the value before the typing.
  void (*SetIntValue)(ADMItemRef item, int32_t value);
  int32_t (*GetIntValue)(ADMItemRef item);
  void (*SetFloatValue)(ADMItemRef item, float value);
  float (*GetFloatValue)(ADMItemRef item);
  // Bounds of a numeric edit, kept in single precision (an int bound is
  // converted); unset bounds are -FLT_MAX and FLT_MAX. Setting one makes the
  // edit numeric. A minimum above the maximum clamps everything to the maximum.
  void (*SetMinIntValue)(ADMItemRef item, int32_t value);
  int32_t (*GetMinIntValue)(ADMItemRef item);  // truncated, saturated
  void (*SetMaxIntValue)(ADMItemRef item, int32_t value);
  int32_t (*GetMaxIntValue)(ADMItemRef item);
  void (*SetMinFloatValue)(ADMItemRef item, float value);
  float (*GetMinFloatValue)(ADMItemRef item);
  void (*SetMaxFloatValue)(ADMItemRef item, float value);
  float (*GetMaxFloatValue)(ADMItemRef item);
  // Digits after the decimal point, 0 to 6 (others are taken as the nearest);
  // applies from the next value set or committed. Makes the edit numeric.
  void (*SetPrecision)(ADMItemRef item, int32_t digits);
  int32_t (*GetPrecision)(ADMItemRef item);
  // A kADM...Units value, kept only; no unit text is ever shown.
  void (*SetUnits)(ADMItemRef item, int32_t units);
  int32_t (*GetUnits)(ADMItemRef item);
};
