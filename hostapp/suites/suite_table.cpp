// The suite table of the four host versions: the one place that says which
// suite names and versions exist. Columns are the deliverables, newest host
// first for each plug-in; 0 means the deliverable does not ask for that suite.
// A host serves, per name, the versions its own two columns name.
#include "hostapp/suites/suite_table.h"

#include <algorithm>
#include <iterator>

namespace hostapp {
namespace {

struct SuiteRow {
  const char* name;
  int8_t cut[4];    // TarvixILCS2, TarvixIL10, TarvixIL9, TarvixIL8
  int8_t marks[4];  // LumarqILCS2, LumarqIL10, LumarqIL9, LumarqIL8
};

const SuiteRow kSuiteRows[] = {
    {"SP Blocks Suite", {2, 2, 2, 2}, {2, 2, 2, 2}},
    {"SP Access Suite", {3, 3, 3, 3}, {3, 3, 3, 3}},
    {"SP Plug-ins Suite", {4, 4, 4, 4}, {4, 4, 4, 4}},
    {"AI Fixed Math Suite", {2, 2, 2, 2}, {2, 2, 2, 2}},
    {"AI Art Suite", {12, 9, 8, 4}, {10, 9, 8, 4}},
    {"AI Context Suite", {3, 3, 2, 2}, {3, 3, 2, 2}},
    {"AI Preference Suite", {4, 2, 2, 2}, {2, 2, 2, 2}},
    {"AI Undo Suite", {4, 4, 4, 3}, {4, 4, 4, 3}},
    {"AI Menu Suite", {8, 7, 6, 5}, {7, 7, 6, 5}},
    {"AI User Suite", {7, 5, 5, 4}, {6, 5, 5, 4}},
    {"AI Notifier Suite", {2, 2, 2, 2}, {2, 2, 2, 2}},
    {"AI Path Suite", {6, 4, 4, 4}, {5, 4, 4, 4}},
    {"AI Real Math Suite", {1, 1, 1, 1}, {1, 1, 1, 1}},
    {"AI Matching Art Suite", {5, 4, 3, 2}, {5, 4, 3, 2}},
    {"AI Action Manager Suite", {3, 2, 1, 1}, {2, 2, 1, 1}},
    {"AI Layer Suite", {11, 9, 9, 7}, {9, 9, 9, 7}},
    {"AI Path Style Suite", {8, 5, 5, 4}, {5, 5, 5, 4}},
    {"AI Group Suite", {3, 2, 2, 2}, {3, 2, 2, 2}},
    {"AI Art Set Suite", {6, 6, 6, 5}, {6, 6, 6, 5}},
    {"AI Runtime Suite", {8, 7, 6, 6}, {7, 7, 6, 6}},
    {"AI Art Style Suite", {4, 3, 2, 0}, {3, 3, 2, 0}},
    {"AI Custom Color Suite", {6, 5, 5, 4}, {5, 5, 5, 4}},
    {"AI Color Conversion Suite", {7, 6, 6, 5}, {6, 6, 6, 5}},
    {"ADM Basic Suite", {2, 2, 2, 2}, {2, 2, 2, 2}},
    {"ADM Dialog Suite", {5, 3, 3, 3}, {5, 3, 3, 3}},
    {"ADM Item Suite", {7, 4, 4, 4}, {7, 4, 4, 4}},
    {"ADM Icon Suite", {1, 1, 1, 1}, {1, 1, 1, 1}},
    {"ADM List Suite", {1, 1, 1, 1}, {1, 1, 1, 1}},
    {"ADM Dialog Group Suite", {1, 1, 1, 1}, {1, 1, 1, 1}},
    {"ADM Notifier Suite", {2, 1, 1, 1}, {2, 1, 1, 1}},
    {"ADM Entry Suite", {2, 2, 2, 2}, {2, 2, 2, 2}},
    {"ADM Tracker Suite", {1, 1, 1, 1}, {1, 1, 1, 1}},
    {"ADM Drawer Suite", {3, 3, 3, 3}, {3, 3, 3, 3}},
    {"AI Document Suite", {9, 7, 6, 5}, {8, 7, 6, 5}},
    {"AI File Format Suite", {9, 0, 0, 0}, {8, 0, 0, 0}},
    {"AI File Path Suite", {1, 0, 0, 0}, {0, 0, 0, 0}},
    {"AI Unicode String Suite", {5, 0, 0, 0}, {0, 0, 0, 0}},
    {"AI Text Frame Suite", {1, 0, 0, 0}, {1, 0, 0, 0}},
    {"ATE TextRange Suite", {1, 0, 0, 0}, {1, 0, 0, 0}},
    {"ATE CharFeatures Suite", {1, 0, 0, 0}, {1, 0, 0, 0}},
    {"AI Text Run Suite", {0, 7, 6, 5}, {0, 7, 6, 5}},
    {"AI Text Path Suite", {0, 4, 4, 4}, {0, 0, 0, 0}},
    // Listed by the CS2 builds but never acquired; served so that a listing
    // that names them finds them.
    {"ATE CharInspector Suite", {1, 0, 0, 0}, {1, 0, 0, 0}},
    {"ATE ArrayReal Suite", {1, 0, 0, 0}, {1, 0, 0, 0}},
    {"ATE ArrayBool Suite", {1, 0, 0, 0}, {1, 0, 0, 0}},
    {"AIATE Paint Suite", {1, 0, 0, 0}, {1, 0, 0, 0}},
};

// Column of a host version inside one plug-in's four columns.
int column(HostVersion version) {
  switch (version) {
    case HostVersion::CS2: return 0;
    case HostVersion::V10: return 1;
    case HostVersion::V9: return 2;
    case HostVersion::V8: return 3;
  }
  return 0;
}

}  // namespace

std::vector<SuiteKey> servedSuites(HostVersion version) {
  const int c = column(version);
  std::vector<SuiteKey> served;
  for (const SuiteRow& row : kSuiteRows) {
    for (int8_t v : {row.cut[c], row.marks[c]}) {
      if (v != 0) served.push_back({row.name, v});
    }
  }
  std::sort(served.begin(), served.end());
  served.erase(std::unique(served.begin(), served.end()), served.end());
  return served;
}

int32_t requestedVersion(PluginKind kind, HostVersion version, const std::string& name) {
  for (const SuiteRow& row : kSuiteRows) {
    if (name == row.name) return kind == PluginKind::Cutting ? row.cut[column(version)] : row.marks[column(version)];
  }
  return 0;
}

}  // namespace hostapp
