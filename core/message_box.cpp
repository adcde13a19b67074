// Messages, confirmations and the About box of both plug-ins.
#include "core/message_box.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/files.h"
#include "core/string_table.h"
#include "core/strings.h"
#include "host/globals.h"
#include "host/suites.h"
#include "resources/dialog_ids.h"

namespace {

constexpr int32_t kTextLength = 256;
constexpr UINT kWarning = MB_OK | MB_ICONWARNING;

struct Texts {
  char caption[kTextLength];
  char text[kTextLength];
};

void fetchTexts(Texts* texts, int32_t textId) {
  fetchString(kStrProductName, texts->caption, kTextLength);
  fetchString(textId, texts->text, kTextLength);
}

// The window of the dialog open now, or null when none is.
HWND openDialogWindow() {
  if (gGlobals == nullptr || gGlobals->mainDialog == nullptr || sADMDialog == nullptr) return nullptr;
  return sADMDialog->GetWindowRef(gGlobals->mainDialog);
}

// A message or question the dialog manager could not show, or a button of
// one it could not act on: the command that asked answers this code, so that
// the error report tells the user. Cleared when a command takes it.
HostErr gDialogFailure = kNoErr;
// The answer a button of the running dialog ended it with; 0 while none did.
int32_t gEndedWith = 0;

void noteDialogFailure(const char* where) {
  char line[128];
  std::snprintf(line, sizeof line, "<<Error>> %s: the dialog manager failed\n", where);
  OutputDebugStringA(line);
  if (gDialogFailure == kNoErr) gDialogFailure = kCantHappenErr;
}

}  // namespace

bool isUserChange(ADMNotifierRef notifier) {
  if (sADMNotifier == nullptr || sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier)) return true;
  char type[64] = "";
  sADMNotifier->GetNotifierType(notifier, type, sizeof type);
  if (type[0] == 0) noteDialogFailure("a button's notification");
  return std::strcmp(type, kADMUserChangedNotifier) == 0;
}

namespace {

ADMItemRef itemOf(ADMDialogRef dialog, int32_t id) {
  return sADMDialog != nullptr ? sADMDialog->GetItem(dialog, id) : nullptr;
}

void endWith(ADMItemRef item, int32_t result) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  if (dialog == nullptr) {
    noteDialogFailure("a button's dialog");
    return;
  }
  gEndedWith = result;
  sADMDialog->EndModal(dialog, result, false);
}

void drawIcon(ADMItemRef item, ADMDrawerRef drawer, int32_t iconId) {
  ADMIconRef icon = sADMIcon->GetFromResource(gGlobals->pluginRef, iconId);
  if (icon == nullptr) return;
  ADMRect bounds;
  sADMDrawer->GetBoundsRect(drawer, &bounds);
  sADMDrawer->DrawIconCentered(drawer, icon, &bounds);
  sADMIcon->Destroy(icon);
  (void)item;
}

void MessageIconDrawProc(ADMItemRef item, ADMDrawerRef drawer) { drawIcon(item, drawer, kIconWarning); }
void QuestionIconDrawProc(ADMItemRef item, ADMDrawerRef drawer) { drawIcon(item, drawer, kIconQuestion); }

void YesButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  if (isUserChange(notifier)) endWith(item, IDYES);
}
void NoButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  if (isUserChange(notifier)) endWith(item, IDNO);
}
void TileCancelButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  if (isUserChange(notifier)) endWith(item, IDCANCEL);
}

// Enter must not answer the question: it only moves the focus to Yes.
void focusYes(ADMItemRef item, int32_t yesId) {
  ADMItemRef yes = itemOf(sADMItem->GetDialog(item), yesId);
  if (yes != nullptr) SetFocus(sADMItem->GetWindowRef(yes));
}
void TileDummyButtonUp(ADMItemRef item, ADMNotifierRef) { focusYes(item, kIdcTileYes); }
void PlotDummyButtonUp(ADMItemRef item, ADMNotifierRef) { focusYes(item, kIdcPlotYes); }

void setText(ADMDialogRef dialog, int32_t id, const char* text) {
  if (ADMItemRef item = itemOf(dialog, id)) sADMItem->SetText(item, text);
}
// Whether the item now has that procedure.
bool setNotify(ADMDialogRef dialog, int32_t id, ADMItemNotifyProc proc) {
  ADMItemRef item = itemOf(dialog, id);
  if (item == nullptr) return false;
  sADMItem->SetNotifyProc(item, proc);
  return sADMItem->GetNotifyProc(item) == proc;
}
void setDraw(ADMDialogRef dialog, int32_t id, ADMItemDrawProc proc) {
  if (ADMItemRef item = itemOf(dialog, id)) sADMItem->SetDrawProc(item, proc);
}
void hideAsDefault(ADMDialogRef dialog, ADMItemNotifyProc proc) {
  if (ADMItemRef dummy = itemOf(dialog, kIdcDummy)) {
    sADMItem->Show(dummy, false);
    sADMItem->SetNotifyProc(dummy, proc);
  }
}
const char* userText(ADMDialogRef dialog) { return static_cast<const char*>(sADMDialog->GetUserData(dialog)); }

HostErr SimpleMessageDialogInit(ADMDialogRef dialog) {
  setText(dialog, kIdcMessageText, userText(dialog));
  setDraw(dialog, kIdcMessageIcon, MessageIconDrawProc);
  setNotify(dialog, kIdcOk, DismissButtonUp);
  return kNoErr;
}

// A question whose answer buttons could not all be wired would offer a
// button that does nothing: its init proc answers an error then, so that the
// dialog manager shows no such question.
HostErr TilePageDialogInit(ADMDialogRef dialog) {
  setText(dialog, kIdcMessageText, userText(dialog));
  setDraw(dialog, kIdcMessageIcon, QuestionIconDrawProc);
  bool wired = setNotify(dialog, kIdcTileYes, YesButtonUp);
  wired = setNotify(dialog, kIdcTileNo, NoButtonUp) && wired;
  wired = setNotify(dialog, kIdcTileCancel, TileCancelButtonUp) && wired;
  hideAsDefault(dialog, TileDummyButtonUp);
  return wired ? kNoErr : kCantHappenErr;
}

HostErr PlotConfirmDialogInit(ADMDialogRef dialog) {
  setText(dialog, kIdcMessageText, userText(dialog));
  setDraw(dialog, kIdcMessageIcon, QuestionIconDrawProc);
  bool wired = setNotify(dialog, kIdcPlotYes, YesButtonUp);
  wired = setNotify(dialog, kIdcPlotNo, NoButtonUp) && wired;
  hideAsDefault(dialog, PlotDummyButtonUp);
  return wired ? kNoErr : kCantHappenErr;
}

HostErr AboutDialogInit(ADMDialogRef dialog) {
  setNotify(dialog, kIdcOk, DismissButtonUp);
  return kNoErr;
}

// Runs one of the small dialogs; -1 when the dialog manager could not show
// it or did not end it with the answer a button gave.
int32_t runModal(const char* name, int32_t dialogId, ADMDialogInitProc init, const char* text) {
  int32_t result = -1;
  const int32_t outer = gEndedWith;
  gEndedWith = 0;
  if (sADMDialog != nullptr && gGlobals != nullptr) {
    result = sADMDialog->Modal(gGlobals->pluginRef, name, dialogId, kADMModalDialogStyle, init,
                               const_cast<char*>(text));
  }
  if (result == -1 || (gEndedWith != 0 && result != gEndedWith)) {
    noteDialogFailure(name);
    result = -1;
  }
  gEndedWith = outer;
  return result;
}

// One plot question: a message box over the open dialog, else the plot
// confirmation dialog. Only Yes is Yes.
int askPlotQuestion(const Texts& texts) {
  HWND owner = openDialogWindow();
  int answer = owner != nullptr ? MessageBoxA(owner, texts.text, texts.caption, MB_YESNO | MB_ICONINFORMATION)
                                : runModal(kAdmPlotConfirm, kDlgPlotConfirm, PlotConfirmDialogInit, texts.text);
  return answer == IDYES ? IDYES : IDNO;
}

}  // namespace

char* formatReal(char* buffer, size_t capacity, double value) {
  double magnitude = std::fabs(value);
  int whole = static_cast<int>(magnitude);
  if (value == 0.0) {
    std::snprintf(buffer, capacity, "0");
  } else {
    int hundredths = static_cast<int>((magnitude - whole) * 100.0);
    // The sign is written once, in front, also when the whole part is 0.
    std::snprintf(buffer, capacity, "%s%d.%02d", value < 0 ? "-" : "", whole, hundredths);
  }
  return buffer;
}

int showMessageBox(HWND owner, int32_t textId, UINT flags) {
  Texts texts;
  fetchTexts(&texts, textId);
  return MessageBoxA(owner, texts.text, texts.caption, flags);
}

int showMessageBoxInts(HWND owner, int32_t textId, int32_t first, int32_t second) {
  char a[16], b[16];
  std::snprintf(a, sizeof a, "%d", first);
  std::snprintf(b, sizeof b, "%d", second);
  Texts texts;
  fetchTexts(&texts, textId);
  char message[kTextLength * 2];
  // The format comes from our own string table; its two "%s" take the numbers.
  std::snprintf(message, sizeof message, texts.text, a, b);
  return MessageBoxA(owner, message, texts.caption, kWarning);
}

int showMessageBoxReals(HWND owner, int32_t textId, double first, double second) {
  char a[32], b[32];
  formatReal(a, sizeof a, first);
  formatReal(b, sizeof b, second);
  Texts texts;
  fetchTexts(&texts, textId);
  char message[kTextLength * 2];
  std::snprintf(message, sizeof message, texts.text, a, b);
  return MessageBoxA(owner, message, texts.caption, kWarning);
}

void showSimpleMessage(int32_t textId) {
  Texts texts;
  fetchTexts(&texts, textId);
  if (HWND owner = openDialogWindow()) {
    MessageBoxA(owner, texts.text, texts.caption, kWarning);
  } else {
    runModal(kAdmSimpleMessage, kDlgSimpleMessage, SimpleMessageDialogInit, texts.text);
  }
}

void showNote(const char* text) {
  if (text == nullptr) return;
  const std::string line = std::string("<<Note>> ") + text + "\n";
  OutputDebugStringA(line.c_str());
  if (sADMBasic != nullptr && sADMBasic->MessageAlert != nullptr) sADMBasic->MessageAlert(text);
}

namespace {

std::string formatTextList(int32_t textId, va_list values) {
  char format[kTextLength];
  fetchString(textId, format, sizeof format);
  va_list again;
  va_copy(again, values);
  // The format comes from our own string table.
  const int length = std::vsnprintf(nullptr, 0, format, values);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

}  // namespace

std::string formatText(int32_t textId, ...) {
  va_list values;
  va_start(values, textId);
  std::string text = formatTextList(textId, values);
  va_end(values);
  return text;
}

void showNoteFormat(int32_t textId, ...) {
  va_list values;
  va_start(values, textId);
  const std::string text = formatTextList(textId, values);
  va_end(values);
  showNote(text.c_str());
}

void showFileNote(int32_t textId, const char* path, uint32_t error) {
  char reason[256];
  systemErrorText(error, reason, sizeof reason);
  showNoteFormat(textId, path, reason);
}

int confirmTilePage(int32_t page, int32_t pageCount) {
  Texts texts;
  fetchTexts(&texts, kStrOutputPage);
  char question[kTextLength];
  std::snprintf(question, sizeof question, texts.text, page, pageCount);
  HWND owner = openDialogWindow();
  int answer = owner != nullptr ? MessageBoxA(owner, question, texts.caption, MB_YESNOCANCEL | MB_ICONINFORMATION)
                                : runModal(kAdmTileConfirm, kDlgTileConfirm, TilePageDialogInit, question);
  return answer == IDYES || answer == IDNO ? answer : IDCANCEL;
}

int confirmPlot(const char* text, int askTwice, const char* secondText) {
  Texts texts;
  fetchString(kStrProductName, texts.caption, kTextLength);
  copyBounded(texts.text, kTextLength, text);
  int answer = askPlotQuestion(texts);
  if (answer == IDYES && askTwice) {
    copyBounded(texts.text, kTextLength, secondText);
    answer = askPlotQuestion(texts);
  }
  return answer;
}

void showAbout() { runModal(kAdmAbout, kDlgAbout, AboutDialogInit, nullptr); }

void refreshItem(ADMItemRef item) {
  if (item == nullptr || sADMItem == nullptr) return;
  ADMRect bounds;
  sADMItem->GetBoundsRect(item, &bounds);
  sADMItem->SetBoundsRect(item, &bounds);
  sADMItem->Invalidate(item);
  sADMItem->Enable(item, true);
  sADMItem->Activate(item, true);
  sADMItem->Update(item);
}

void redrawDialogItem(ADMDialogRef dialog, int32_t itemId) { refreshItem(itemOf(dialog, itemId)); }

void redrawItem(int32_t itemId) {
  if (gGlobals != nullptr && gGlobals->mainDialog != nullptr) redrawDialogItem(gGlobals->mainDialog, itemId);
}

void DismissButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  if (isUserChange(notifier)) endWith(item, 1);
}

HostErr takeDialogFailure() {
  const HostErr failure = gDialogFailure;
  gDialogFailure = kNoErr;
  return failure;
}
