// Messages, confirmations and the About box. A text from the string table is
// shown as a message box owned by the window of the dialog open now, or, with
// no dialog open, in a small dialog of the plug-in's own. Every one carries
// the product name as its caption. Results are the message-box button codes:
// 1 OK, 2 Cancel, 6 Yes, 7 No.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdk/adm_types.h"
#include "platform/win/winstub.h"

// The integer part (truncated toward zero) and, for a value other than 0, a
// point and the hundredths (truncated) as two digits: 3.937 gives "3.93".
char* formatReal(char* buffer, size_t capacity, double value);

int showMessageBox(HWND owner, int32_t textId, UINT flags);
// The text is a format with two "%s", filled with the numbers; warning icon.
int showMessageBoxInts(HWND owner, int32_t textId, int32_t first, int32_t second);
int showMessageBoxReals(HWND owner, int32_t textId, double first, double second);
void showSimpleMessage(int32_t textId);
// Tells the user something that does not stop the work (a file passed over,
// a value replaced): a host alert that reports no failure, and a trace line.
void showNote(const char* text);
// The same with text `textId` of the string table as a printf format.
void showNoteFormat(int32_t textId, ...);
// The same for a file and why it failed: text `textId` is a format with two
// "%s", filled with the path and the system's text for `error`.
void showFileNote(int32_t textId, const char* path, uint32_t error);
// Text `textId` of the string table as a printf format, filled, whole.
std::string formatText(int32_t textId, ...);
// 6 print the page, 7 skip it, 2 stop; anything but a clear Yes or No is 2.
int confirmTilePage(int32_t page, int32_t pageCount);
// 6 only when every question asked was answered Yes; otherwise 7.
int confirmPlot(const char* text, int askTwice, const char* secondText);
void showAbout();

// Forces an item to redraw now; it is left enabled and active.
void redrawItem(int32_t itemId);  // an item of the open dialog
void redrawDialogItem(ADMDialogRef dialog, int32_t itemId);
void refreshItem(ADMItemRef item);

// Whether a notification is the user's change of its item. A host that
// cannot tell must not swallow a click unnoticed: the notifier's type is then
// asked by name, and a host that cannot name it either is a dialog failure
// (takeDialogFailure).
bool isUserChange(ADMNotifierRef notifier);

// Shared by the OK or Close buttons of the small dialogs: ends with 1.
void DismissButtonUp(ADMItemRef item, ADMNotifierRef notifier);

// The host's code when, since the last call, the dialog manager could not
// show a message or question of these, or did not end one as its button
// asked (a question then reads as not answered Yes); 0 when it never failed.
// A command answers it so that the error report tells the user. Clears it.
HostErr takeDialogFailure();
