// The report of a failing result. The texts come from the plug-in's indexed
// string list 16050 (code, message, code, message, ...; the last message serves
// every code the list lacks) and are shown in dialog 16051 (error_dialog.h).
// A failing host call here reports nothing.
#include <cstdlib>
#include <cstring>

#include "core/strings.h"
#include "host/build_config.h"
#include "host/globals.h"
#include "host/plugin_main.h"
#include "host/suites.h"
#include "platform/win/winstub.h"
#include "resources/error_dialog.h"

namespace {

constexpr int32_t kEntryLength = 256;

struct ErrorTexts {
  char message[kEntryLength];
  char code[16];
};

// Host texts of numbers: length-prefixed on hosts 8 to 10, Unicode on CS2.
int textToNumber(const char* text, int32_t* value) {
  if (sAIUser == nullptr) return 0;
  if (isCS2()) {
    HostUnichar wide[kEntryLength];
    if (MultiByteToWideChar(CP_ACP, 0, text, -1, wide, kEntryLength) == 0) return 0;
    return sAIUser->UnicodeToInteger != nullptr && sAIUser->UnicodeToInteger(wide, value) == kNoErr;
  }
  char buffer[kEntryLength];
  copyBounded(buffer, sizeof buffer, text);
  unsigned char* pascal = cToPascalInPlace(buffer);
  return pascal != nullptr && sAIUser->StringToInteger != nullptr && sAIUser->StringToInteger(pascal, value) == kNoErr;
}

int numberToText(int32_t value, char* text, size_t capacity) {
  if (sAIUser == nullptr) return 0;
  if (isCS2()) {
    HostUnichar wide[16];
    if (sAIUser->IntegerToUnicode == nullptr || sAIUser->IntegerToUnicode(value, wide, 16) != kNoErr) return 0;
    return WideCharToMultiByte(CP_ACP, 0, wide, -1, text, static_cast<int>(capacity), nullptr, nullptr) != 0;
  }
  PascalString pascal = {0};
  if (sAIUser->IntegerToString == nullptr || sAIUser->IntegerToString(value, pascal) != kNoErr) return 0;
  if (pascal[0] >= capacity) return 0;
  copyPascalToCString(text, pascal);
  return 1;
}

// A list entry as a code: a decimal number (cut to 16 bits as the list was
// written for) or four characters, the first being the code's lowest byte.
int textToCode(const char* text, HostErr* code) {
  if (text[0] == '-' || (text[0] >= '0' && text[0] <= '9')) {
    int32_t number = 0;
    if (!textToNumber(text, &number)) return 0;
    *code = static_cast<int16_t>(number);
    return 1;
  }
  uint32_t value = 0;
  for (int i = 0; i < 4 && text[i] != 0; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(text[i])) << (8 * i);
  *code = static_cast<HostErr>(value);
  return 1;
}

int codeToText(HostErr code, char* text, size_t capacity) {
  uint32_t high = static_cast<uint32_t>(code) >> 16;
  if (high == 0 || high == 0xFFFF) return numberToText(code, text, capacity);
  for (int i = 0; i < 4; ++i) text[i] = static_cast<char>((static_cast<uint32_t>(code) >> (8 * i)) & 0xFF);
  text[4] = 0;
  return 1;
}

int lookUpMessage(PluginRef plugin, HostErr code, char* message) {
  char entry[kEntryLength];
  char previous[kEntryLength] = "";
  for (int32_t index = 1;; index += 2) {
    if (sADMBasic->GetIndexString(plugin, kErrorStringList, index, entry, kEntryLength) != kNoErr) return 0;
    if (entry[0] == 0) {
      copyBounded(message, kEntryLength, previous);
      return 1;
    }
    HostErr listed = 0;
    bool match = textToCode(entry, &listed) && listed == code;
    if (sADMBasic->GetIndexString(plugin, kErrorStringList, index + 1, previous, kEntryLength) != kNoErr) return 0;
    if (match) {
      copyBounded(message, kEntryLength, previous);
      return 1;
    }
  }
}

// OK ends the dialog as the dialog manager does for a button numbered 1.
void ErrorDialogOkNotify(ADMItemRef item, ADMNotifierRef notifier) { sADMItem->DefaultNotify(item, notifier); }

// Fills the dialog from the report's texts, its user data: the message in
// item 2, the code in item 3.
HostErr ErrorDialogInit(ADMDialogRef dialog) {
  const auto* texts = static_cast<const ErrorTexts*>(sADMDialog->GetUserData(dialog));
  if (texts == nullptr || sADMItem == nullptr) return kNoErr;
  if (ADMItemRef ok = sADMDialog->GetItem(dialog, kIdcErrorOk)) sADMItem->SetNotifyProc(ok, ErrorDialogOkNotify);
  if (ADMItemRef message = sADMDialog->GetItem(dialog, kIdcErrorMessage)) sADMItem->SetText(message, texts->message);
  if (ADMItemRef code = sADMDialog->GetItem(dialog, kIdcErrorCode)) sADMItem->SetText(code, texts->code);
  return kNoErr;
}

void showErrorDialog(PluginRef plugin, ErrorTexts* texts) {
  sADMDialog->Modal(plugin, kAdmErrorDialog, kErrorDialogId, kADMModalDialogStyle, ErrorDialogInit, texts);
}

}  // namespace

void reportError(HostMessage* message, HostErr code) {
  if (code == kNoErr || code == kStopErr) return;
  if (sADMBasic == nullptr || sADMDialog == nullptr) return;
  ErrorTexts texts;
  std::memset(&texts, 0, sizeof texts);
  if (!lookUpMessage(message->self, code, texts.message)) return;
  if (!codeToText(code, texts.code, sizeof texts.code)) return;
  showErrorDialog(message->self, &texts);
}
