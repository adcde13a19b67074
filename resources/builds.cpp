// The eight deliverables and what differs between them. Settings file names
// are stored on users' machines: do not change them.
#include "host/build_config.h"
#include "host/suites.h"

#define SUITES(table) table, table##Count

// name, host, kind, settings file, suites, writes at shut-down, reports 1,
// Unicode menu texts, NumOfCut/CrossCut keys, [Kelvo] keys
const BuildConfig kBuilds[8] = {
    {"TarvixILCS2", HostVersion::CS2, PluginKind::Cutting, "TarvixILCS2.ini", SUITES(kSuitesCutCS2), true, false, true, true, true},
    {"TarvixIL10", HostVersion::V10, PluginKind::Cutting, "TarvixIL10.ini", SUITES(kSuitesCut10), true, true, false, true, true},
    {"TarvixIL9", HostVersion::V9, PluginKind::Cutting, "TarvixIL9.ini", SUITES(kSuitesCut9), true, true, false, true, true},
    {"TarvixIL8", HostVersion::V8, PluginKind::Cutting, "TarvixIL8.ini", SUITES(kSuitesCut8), true, true, false, true, true},
    {"LumarqILCS2", HostVersion::CS2, PluginKind::Marks, "TarvixILCS.ini", SUITES(kSuitesMarksCS2), true, false, false, true, false},
    {"LumarqIL10", HostVersion::V10, PluginKind::Marks, "TarvixIL10.ini", SUITES(kSuitesMarks10), false, true, false, false, false},
    {"LumarqIL9", HostVersion::V9, PluginKind::Marks, "TarvixIL9.ini", SUITES(kSuitesMarks9), false, true, false, false, false},
    {"LumarqIL8", HostVersion::V8, PluginKind::Marks, "TarvixIL8.ini", SUITES(kSuitesMarks8), false, true, false, false, false},
};
