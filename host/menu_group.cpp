// The search for the submenu both plug-ins of one host version share: whichever
// plug-in starts first creates it, the other finds it by its text.
#include <cstring>

#include "host/build_config.h"
#include "host/plugin_main.h"
#include "host/suites.h"
#include "platform/win/winstub.h"

MenuItemHandle findMenuGroup(const char* text) {
  if (sAIMenu == nullptr) return nullptr;
  int32_t count = 0;
  if (sAIMenu->CountMenuItems(&count) != kNoErr) return nullptr;
  for (int32_t i = 0; i < count; ++i) {
    MenuItemHandle item = nullptr;
    if (sAIMenu->GetNthMenuItem(i, &item) != kNoErr) return nullptr;
    char itemText[257] = "";
    if (build().unicodeMenuText) {
      HostUnichar wide[257];
      if (sAIMenu->GetItemTextUnicode == nullptr || sAIMenu->GetItemTextUnicode(item, wide, 257) != kNoErr)
        return nullptr;
      if (WideCharToMultiByte(CP_ACP, 0, wide, -1, itemText, 256, nullptr, nullptr) == 0) itemText[0] = 0;
    } else if (sAIMenu->GetItemText(item, itemText) != kNoErr) {
      return nullptr;
    }
    if (std::strstr(itemText, text) != nullptr) return item;
  }
  return nullptr;
}
