// Texts from the plug-in's string table through the dialog manager.
#include "core/string_table.h"

#include "host/globals.h"
#include "host/suites.h"

HostErr fetchString(int32_t id, char* text, int32_t capacity) {
  if (capacity > 0) text[0] = 0;
  if (sADMBasic == nullptr || gGlobals == nullptr) return kCantHappenErr;
  return sADMBasic->GetString(gGlobals->pluginRef, id, text, capacity);
}
