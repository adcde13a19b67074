// A plug-in's resources as the host reads them: the property list that tells
// the host how to load the plug-in, its string table and indexed string lists.
// A deliverable hands them out through one exported function, the stand-in for
// a DLL's resource section. Records grow by adding fields at their end; the
// host reads only as far as `size` says.
#pragma once

#include <cstdint>

// Property list: the host loads only kind "SPEA", interface version 2.
struct PluginPropertyList {
  const char* kind;         // "SPEA"
  int32_t interfaceVersion; // 2
  const char* entryName;    // exported entry, "PluginMain"
  const char* pluginName;   // e.g. "TarvixILCS2"
};

struct StringResource {
  int32_t id;
  const char* text;  // UTF-8
};

struct StringListResource {
  int32_t id;
  const char* const* entries;  // entry 1 is entries[0]
  int32_t count;
};

struct PluginResources {
  uint32_t size;  // sizeof(PluginResources) as the plug-in was built
  const PluginPropertyList* propertyList;
  const StringResource* strings;
  int32_t stringCount;
  const StringListResource* stringLists;
  int32_t stringListCount;
};

#define kPluginResourcesSymbol "OrvantaPluginResources"
typedef const PluginResources* (*PluginResourcesProc)(void);
