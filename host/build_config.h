// What differs between the eight deliverables, as one record per build. The
// system's code branches on this record at run time, so one test binary can run
// a case against every build; a deliverable selects its record on entry.
#pragma once

#include "platform/sdk/host_types.h"

enum class HostVersion : int32_t { V8 = 8, V9 = 9, V10 = 10, CS2 = 12 };
enum class PluginKind : int32_t { Cutting, Marks };

struct SuiteRow;

struct BuildConfig {
  const char* name;              // deliverable name, e.g. "TarvixILCS2"
  HostVersion host;
  PluginKind kind;
  const char* settingsFileName;  // in the Windows directory; do not change: users' files
  const SuiteRow* suiteRows;     // acquired in this order around every message
  int32_t suiteRowCount;
  bool writesSettingsAtShutdown; // the host 8-10 mark builds leave the shared file to the cutting build
  bool reportsResultOne;         // host 8-10: only 0 and 'S!Fd' escape the error report
  bool unicodeMenuText;          // menu texts travel as host Unicode strings (CS2 cutting build)
  bool hasNumOfCutAndCrossCut;   // the host 8-10 mark builds lack these two settings keys
  bool hasKelvoKeys;             // the cutting builds own the [Kelvo] settings
};

// The hooks through which the shared core reaches the plug-in's own code.
struct HostMessage;
struct PluginHooks {
  HostErr (*installMenus)(HostMessage* message);  // once, at start-up
  HostErr (*goMenuItem)(HostMessage* message);    // "AI Menu" / "AI Go"
  HostErr (*updateMenuItem)(HostMessage* message); // "AI Menu" / "AI Update"
};

// The build this code runs as. A deliverable selects it on every entry; tests
// select the build they exercise.
const BuildConfig& build();
const PluginHooks& hooks();
void selectBuild(const BuildConfig& config, const PluginHooks& pluginHooks);

inline bool isCS2() { return build().host == HostVersion::CS2; }
inline bool isCutting() { return build().kind == PluginKind::Cutting; }

// The eight builds, cutting builds first: CS2, 10, 9, 8, then the mark builds.
extern const BuildConfig kBuilds[8];
const BuildConfig* findBuild(const char* name);
