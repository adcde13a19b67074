// The basic suite: the one suite every message carries, through which a plug-in
// acquires all the others by name and version.
#pragma once

#include "platform/sdk/host_types.h"

struct BasicSuite {
  // Looks up the suite of that name and exact version and counts one
  // acquisition of it by the calling plug-in. Answers kSuiteNotFoundErr when the
  // host has no such suite; *suite is then null.
  HostErr (*AcquireSuite)(const char* name, int32_t version, const void** suite);
  // Gives back one acquisition. Releasing a suite the plug-in does not hold
  // answers kBadParameterErr.
  HostErr (*ReleaseSuite)(const char* name, int32_t version);
  // Exact, case-sensitive comparison of two host texts.
  HostBool (*IsEqual)(const char* a, const char* b);
};
