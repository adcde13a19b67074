// The cutting plug-in's "&Settings..." as the user meets it: the real
// deliverable of a host version in a stand-in host with its dialog manager
// and a scripted user, on a fresh machine prefix per test, with a document
// and a settings file of the test's making. Tests script the settings dialog
// and read its items, the settings file and the spooled jobs afterwards.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win/machine.h"
#include "resources/main_dialog_ids.h"
#include "tests/e2e/session_fixture.h"

namespace e2e {

using hostapp::adm::Item;

constexpr const char* kSimpleMessage = "MIROLANT ZRV318 IDD_SIMPLE_MESSAGE";
constexpr const char* kPlotQuestion = "MIROLANT ZRV318 IDD_PLOT_REALLY";

inline const char* mainDialogName(HostVersion version) {
  return version == HostVersion::CS2 ? kAdmMain : kAdmMainOld;
}

// A layer "Art" with a rectangle and a layer "Cut" with a circle, stroked black.
inline const doc::Document kArtAndCut =
    doc::Builder().layer("Art").rect(100, 100, 100, 50).layer("Cut").circle(300, 125, 25).build();

inline bool holds(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }

inline std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class SettingsDialogTest : public SessionTest {
 protected:
  // Starts both deliverables of `version` with `document` open, after writing
  // the settings file (`body` below the header; none when empty).
  void open(HostVersion version, const doc::Document& document, const std::string& body = "") {
    close();
    version_ = version;
    if (!body.empty()) writeText(settingsPath(), cuttingSettings(body));
    startSession(version, document, {PluginKind::Cutting, PluginKind::Marks});
  }

  User::Plan& expectDialog() { return user_->expect(mainDialogName(version_)); }
  // Runs "&Settings..." or "&Output to Plotter..." as the user chooses it.
  void settings() { runCommand("&Settings..."); }
  void plotFromMenu() { runCommand("&Output to Plotter..."); }

  std::string settingsPath() const { return windowsFile(cuttingSettingsFile(version_)); }
  std::string settingsText() const { return readText(settingsPath()); }

  // The spooled jobs' bytes, in order.
  static std::vector<std::string> jobTexts() {
    std::vector<std::string> texts;
    for (const winstub::SpooledJob& job : winstub::spooledJobs()) texts.push_back(fileBytes(job.dataPath));
    return texts;
  }

 private:
  void runCommand(const char* text) {
    winstub::clearSpooledJobs();
    EXPECT_EQ(choose(text), kNoErr);
    checkUser();
  }
};

// Reading a dialog as it stands.
inline const Item& itemOf(Dialog& d, int32_t id) {
  const Item* item = d.itemById(id);
  EXPECT_NE(item, nullptr) << id;
  static const Item none;
  return item != nullptr ? *item : none;
}
inline bool shown(Dialog& d, int32_t id) { return itemOf(d, id).visible; }
inline bool enabled(Dialog& d, int32_t id) { return itemOf(d, id).enabled; }
inline bool ticked(Dialog& d, int32_t id) { return itemOf(d, id).checked; }
inline std::string textOf(Dialog& d, int32_t id) { return itemOf(d, id).text; }
inline std::vector<std::string> entriesOf(Dialog& d, int32_t id) {
  std::vector<std::string> texts;
  if (itemOf(d, id).list)
    for (const auto& entry : itemOf(d, id).list->entries) texts.push_back(entry->text);
  return texts;
}
// The texts an entry's draw procedure painted, in order.
inline std::vector<std::string> cells(Dialog& d, int32_t listId, size_t index) {
  std::vector<std::string> texts;
  const Item& list = itemOf(d, listId);
  if (!list.list || index >= list.list->entries.size()) return texts;
  for (const auto& op : list.list->entries[index]->picture.ops) {
    if (op.kind == hostapp::adm::DrawOp::Text) texts.push_back(op.text);
  }
  return texts;
}
inline int32_t activeOf(Dialog& d, int32_t id) {
  const Item& item = itemOf(d, id);
  return item.list ? item.list->indexOf(item.list->active) : -1;
}

}  // namespace e2e
