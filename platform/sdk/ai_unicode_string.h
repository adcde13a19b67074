// Host Unicode strings (NUL-terminated UTF-16) to and from the platform's
// multibyte text, whose code page on this host is UTF-8. Malformed input
// becomes U+FFFD. Host CS2, version 5.
#pragma once

#include "platform/sdk/ai_types.h"

#define kAIUnicodeStringSuite "AI Unicode String Suite"

struct AIUnicodeStringSuite {
  // At most capacity - 1 bytes cut on a character boundary, and a NUL;
  // *length := the bytes written, without the NUL (length may be null).
  // capacity >= 1.
  HostErr (*ToPlatformText)(const HostUnichar* text, char* out, int32_t capacity, int32_t* length);
  // At most capacity - 1 units (a surrogate pair is never split), and a NUL;
  // *length := the units written, without the NUL (length may be null).
  // capacity >= 1.
  HostErr (*FromPlatformText)(const char* text, HostUnichar* out, int32_t capacity, int32_t* length);
};
