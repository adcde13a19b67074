// Number and text conversions the host offers to plug-ins.
#pragma once

#include "platform/sdk/host_types.h"

#define kAIUserSuite "AI User Suite"

struct AIUserSuite {
  // Versions 4 and 5: length-prefixed strings (a length byte, at most 255 characters).
  HostErr (*IntegerToString)(int32_t value, uint8_t* text);
  HostErr (*StringToInteger)(const uint8_t* text, int32_t* value);
  // Versions 6 and 7: host Unicode strings of at most capacity-1 units.
  HostErr (*IntegerToUnicode)(int32_t value, HostUnichar* text, int32_t capacity);
  HostErr (*UnicodeToInteger)(const HostUnichar* text, int32_t* value);
};
