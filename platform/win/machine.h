// What the stand-in machine offers the host program and the tests beyond the
// Windows calls: where the prefix is, path mapping both ways, the debugger-output
// sink, and failure injection. The plug-ins never include this header.
#pragma once

#include <string>
#include <vector>

#include "platform/win/winstub.h"

#define WINSTUB_CXX __attribute__((visibility("default")))

namespace winstub {

// The prefix folder ($ORVANTA_HOME, default ~/.local/share/orvanta). Setting it
// (tests do, per case) also re-creates a fresh prefix on first use.
WINSTUB_CXX void setHome(const char* folder);
WINSTUB_CXX const char* home();  // valid until the next setHome

// A Windows path to the Linux file it names; empty when the path leaves its
// drive, names an unknown drive or is too long. Existing components are matched
// without regard to case.
WINSTUB_CXX std::string toUnixPath(const std::string& windowsPath);
// A Linux path to its Windows name: under the prefix's drive_c as "C:\...",
// anything else as "Z:\...".
WINSTUB_CXX std::string toWindowsPath(const std::string& unixPath);

// Debugger output: every line written since the last clear, in order. With
// ORVANTA_TRACE=1 the lines also go to stderr.
WINSTUB_CXX std::vector<std::string> traceLines();
WINSTUB_CXX void clearTrace();

// Failure injection, by site name: "GlobalAlloc", "GlobalReAlloc", "GlobalLock",
// "GlobalSize", "GlobalFree", "ProfileWrite", "DeleteFile", "FindFirstFile", and
// the registry's and GDI's listed in desktop.h.
// failAfter(site, n, persistent): the n-th call from now (1 = the next one)
// fails, and with persistent every call after it too.
WINSTUB_CXX void failAfter(const char* site, int n, bool persistent);
WINSTUB_CXX void clearFailures();
// Answers whether an injected failure fired since the last clearFailures.
WINSTUB_CXX bool failureFired();
// Used by the stand-in's own calls: true when this call of the site must fail.
WINSTUB_CXX bool shouldFail(const char* site);

// Live global-memory blocks (for leak checks in tests).
WINSTUB_CXX size_t liveBlocks();

// The registry (HKEY_CURRENT_USER), read and written directly by the host
// program and the tests. Keys are paths below HKEY_CURRENT_USER such as
// Software\Orvanta\Plotter; an empty name is the default value.
// registryValue answers false when the key or value is missing; registryDword
// also when the value is not a 4-byte REG_DWORD. Out-parameters are unchanged
// on false.
WINSTUB_CXX bool registryValue(const std::string& key, const std::string& name, DWORD* type, std::string* bytes);
WINSTUB_CXX bool registryDword(const std::string& key, const std::string& name, DWORD* value);
// Stores any type and bytes (making the missing keys) and saves the file; false
// with the last error set when the key path is invalid or the file cannot be
// written, nothing changed then.
WINSTUB_CXX bool setRegistryValue(const std::string& key, const std::string& name, DWORD type,
                                  const std::string& bytes);
// Registry handles open now, HKEY_CURRENT_USER not counted (for leak checks).
WINSTUB_CXX size_t openRegistryKeys();

}  // namespace winstub
