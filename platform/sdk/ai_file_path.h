// File path objects (host CS2): a path the plug-in makes, has the host fill
// (AI Document Suite's GetDocumentFilePath) and reads in display form, the
// Windows form the user sees ("Z:\home\me\art.svg"). The plug-in owns each
// object from NewFilePath to DisposeFilePath; the host counts the objects
// alive. Version 1.
#pragma once

#include "platform/sdk/ai_types.h"

#define kAIFilePathSuite "AI File Path Suite"

typedef struct AIFilePathOpaque* AIFilePath;

struct AIFilePathSuite {
  // A new, empty path.
  HostErr (*NewFilePath)(AIFilePath* path);
  HostErr (*DisposeFilePath)(AIFilePath path);
  // The full path in display form as a host Unicode string of at most
  // capacity - 1 units and a NUL (a surrogate pair is never split), empty
  // for an empty path; capacity >= 1.
  HostErr (*GetFullPath)(AIFilePath path, HostUnichar* text, int32_t capacity);
  // *empty := 1 for a path that names no file.
  HostErr (*IsEmpty)(AIFilePath path, HostBool* empty);
};
