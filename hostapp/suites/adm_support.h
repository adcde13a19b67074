// What every ADM suite function starts with: the failure injection check for
// its site ("ADM Item Suite.SetText") and the dialog manager it works on. A
// call that fails, or that comes while no dialog manager is attached, does
// nothing and answers 0, null or false, as the suite headers document.
#pragma once

#include <string>

#include "hostapp/adm/dialog_manager.h"
#include "hostapp/suites/host_text.h"
#include "hostapp/suites/suite_support.h"

namespace hostapp {

inline adm::DialogManager* admEnter(const char* site) {
  if (enterSuite(site) != kNoErr) return nullptr;
  return Host::active()->dialogManager();
}

// Copies `text` cut to maxLength-1 bytes on a character boundary; nothing when
// there is no room for the terminator.
inline void copyOut(const std::string& text, char* out, int32_t maxLength) {
  if (out != nullptr && maxLength >= 1) copyCut(text, out, static_cast<size_t>(maxLength));
}

}  // namespace hostapp
