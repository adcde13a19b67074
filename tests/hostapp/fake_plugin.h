// What the tests and the fake plug-in share: the fake's test hooks, the layout
// of its globals block and its string table. The fake is a small deliverable
// that behaves like a well-mannered plug-in unless a test hands it a handler,
// which then runs as the plug-in's own code inside each message.
#pragma once

#include <cstdint>

#include "platform/sdk/host_types.h"

// Replaces the fake's behaviour with handler(context, caller, selector,
// message) until set back to null. Lives in the library: an Unload forgets it.
typedef HostErr (*FakeHandler)(void* context, const char* caller, const char* selector, void* message);
typedef void (*FakeSetHandlerProc)(FakeHandler handler, void* context);
#define kFakeSetHandlerSymbol "FakePluginSetHandler"
// The fake's own behaviour, for handlers that change only some messages.
typedef HostErr (*FakeDefaultProc)(const char* caller, const char* selector, void* message);
#define kFakeDefaultSymbol "FakePluginDefault"

constexpr uint32_t kFakeGlobalsMagic = 0x46616B65;

// The globals block the fake allocates through SP Blocks at Startup.
struct FakeGlobals {
  uint32_t magic;           // kFakeGlobalsMagic
  int32_t abouts;           // About messages seen
  int32_t notifies;         // notifications seen
  int32_t menuGos;          // "AI Go" messages seen
  int32_t reloads;          // Reload messages that brought the block back
  MenuItemHandle item;      // its item in "Export Document"
  NotifierHandle notifier;  // its "AI Application Started Notifier"
};
#define kFakeGlobalsName "fake globals"

// The string table: 100 "Fake Command", 101 a text of 1-, 2-, 3- and 4-byte
// UTF-8 characters, list 200 {"first", "second", "third"}.
constexpr int32_t kFakeCommandText = 100;
constexpr int32_t kFakeWideText = 101;
#define kFakeWideTextValue "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"  // a, e-acute, euro, a face
constexpr int32_t kFakeList = 200;
