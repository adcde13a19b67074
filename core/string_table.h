// Texts from the plug-in's own string table, by number.
#pragma once

#include <cstdint>

#include "platform/sdk/host_types.h"

// Copies text `id` (at most capacity-1 bytes) and answers 0, or the host's code.
HostErr fetchString(int32_t id, char* text, int32_t capacity);
