// The host's service suites: memory blocks kept by the host, access references
// on plug-ins, and plug-in facts.
#pragma once

#include <cstddef>

#include "platform/sdk/host_types.h"

#define kSPBlocksSuite "SP Blocks Suite"
struct SPBlocksSuite {  // version 2
  // A block of `size` bytes, zero-filled, tagged with debugName for leak reports.
  HostErr (*AllocateBlock)(size_t size, const char* debugName, void** block);
  HostErr (*FreeBlock)(void* block);
  HostErr (*ReallocateBlock)(void* block, size_t newSize, const char* debugName, void** newBlock);
};

#define kSPAccessSuite "SP Access Suite"
struct SPAccessSuite {  // version 3
  // Takes one reference on the plug-in, keeping it loaded.
  HostErr (*AcquirePlugin)(PluginRef plugin, AccessRef* access);
  HostErr (*ReleasePlugin)(AccessRef access);
};

#define kSPPluginsSuite "SP Plug-ins Suite"
// The plug-in file as a Windows path ("Z:\opt\orvanta\plugins\TarvixILCS2.aip").
struct PlatformFileSpec {
  char path[300];
};
struct SPPluginsSuite {  // version 4
  HostErr (*GetPluginFileSpecification)(PluginRef plugin, PlatformFileSpec* file);
  HostErr (*GetPluginName)(PluginRef plugin, const char** name);
};
