// Basic types of the host interface: results, four-character codes, the opaque
// references the host hands out. Shared by the plug-ins and the host program.
#pragma once

#include <cstdint>

typedef int32_t HostErr;  // 0, or a four-character code
typedef uint8_t HostBool;
typedef uint16_t HostUnichar;  // host Unicode strings are NUL-terminated UTF-16

// A four-character code as the host compares it: first character in the top byte.
constexpr HostErr fourCharCode(const char (&c)[5]) {
  return static_cast<HostErr>((static_cast<uint32_t>(static_cast<uint8_t>(c[0])) << 24) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(c[1])) << 16) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(c[2])) << 8) |
                              static_cast<uint32_t>(static_cast<uint8_t>(c[3])));
}

constexpr HostErr kNoErr = 0;
constexpr HostErr kSuiteNotFoundErr = fourCharCode("S!Fd");  // no suite of that name and version
constexpr HostErr kStopErr = fourCharCode("STOP");           // the user stopped; never reported
constexpr HostErr kOutOfMemoryErr = fourCharCode("!MEM");
constexpr HostErr kBadParameterErr = fourCharCode("PARM");
constexpr HostErr kCantHappenErr = fourCharCode("CANT");
constexpr HostErr kNotImplementedErr = fourCharCode("!IMP");  // a stand-in call not built yet

// Opaque references; only the host knows what they point at.
typedef struct HostPluginOpaque* PluginRef;
typedef struct HostAccessOpaque* AccessRef;
typedef struct HostMenuItemOpaque* MenuItemHandle;
typedef struct HostMenuGroupOpaque* MenuGroupHandle;
typedef struct HostNotifierOpaque* NotifierHandle;
