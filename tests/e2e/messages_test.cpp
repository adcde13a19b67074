// Messages, confirmations, the About box and the notices, as the user meets
// them: in the plug-in's own small dialogs when no dialog is open, as message
// boxes over the open dialog otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/desktop.h"
#include "platform/win/machine.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/probe.h"

namespace e2e {
namespace {

using hostapp::adm::Dialog;

constexpr const char* kPlotDialog = "MIROLANT ZRV318 IDD_PLOT_REALLY";
constexpr const char* kTileDialog = "MIROLANT ZRV318 IDD_TILE_REALLY";
constexpr const char* kNoticeKey = "Software\\Mirolant\\tarvix\\kelvo\\config";
constexpr int32_t kAutoCorrectText = 16984;

std::string itemText(Dialog& d, int32_t id) {
  auto* item = d.itemById(id);
  return item != nullptr ? item->text : "(no item " + std::to_string(id) + ")";
}

bool logHas(const std::string& fragment) {
  for (const std::string& line : winstub::desktopLog())
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

// Where snapshots go: $ORVANTA_SNAPSHOT_DIR when set (to refresh the pictures
// of the documentation), else the test's temporary folder.
TEST_F(ProbeTest, SimpleMessageUsesItsOwnDialogOrTheOpenDialogsWindow) {
  open("probe_cutting_cs2");
  std::string shown;
  user().expect("MIROLANT ZRV318 IDD_SIMPLE_MESSAGE").call([&](Dialog& d) {
    shown = itemText(d, 1103);
    EXPECT_EQ(d.title, "Orvanta");
  }).click(1);
  auto show = probe<void (*)(int32_t)>("ProbeShowSimpleMessage");
  inPlugin([&] { show(kAutoCorrectText); });
  EXPECT_EQ(shown.rfind("\"Auto-Correct\" is selected", 0), 0u) << shown;

  winstub::clearDesktopLog();
  auto runOpen = probe<int32_t (*)()>("ProbeRunOpenDialog");
  user().expect("probe open dialog").call([&](Dialog&) { show(kAutoCorrectText); }).click(1);
  user().answerMessage(IDOK);
  inPlugin([&] { EXPECT_EQ(runOpen(), 1); });
  EXPECT_TRUE(logHas("MessageBox owner=probe open dialog caption=Orvanta type=0x30 text=\"Auto-Correct\""));
}

// A plot goes ahead only on Yes to every question asked.
TEST_F(ProbeTest, PlotConfirmation) {
  open("probe_cutting_cs2");
  auto confirm = probe<int (*)(const char*, int, const char*)>("ProbeConfirmPlot");
  enum Answer { Yes, No, Escape, EnterThenYes };
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    int askTwice;
    int expected;
  };
  const Case cases[] = {
      {"yes", {Yes}, 0, IDYES},
      {"no", {No}, 0, IDNO},
      {"escape is no", {Escape}, 0, IDNO},
      {"enter only moves the focus", {EnterThenYes}, 0, IDYES},
      {"yes then yes", {Yes, Yes}, 1, IDYES},
      {"yes then no", {Yes, No}, 1, IDNO},
      {"no asks nothing more", {No}, 1, IDNO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> texts;
    for (Answer a : c.answers) {
      auto& plan = user().expect(kPlotDialog).call([&](Dialog& d) { texts.push_back(itemText(d, 1103)); });
      if (a == Yes) plan.click(1137);
      if (a == No) plan.click(1138);
      if (a == Escape) plan.escape();
      if (a == EnterThenYes) plan.enter().call([](Dialog&) { EXPECT_TRUE(logHas("SetFocus " + std::string(kPlotDialog) + " item 1137")); }).click(1137);
    }
    inPlugin([&] { EXPECT_EQ(confirm("Cut it?", c.askTwice, "Marks printed?"), c.expected); });
    ASSERT_EQ(texts.size(), c.answers.size());
    EXPECT_EQ(texts[0], "Cut it?");
    if (texts.size() > 1) {
      EXPECT_EQ(texts[1], "Marks printed?");
    }
  }

  // Over the open dialog the questions are message boxes; a box nobody can
  // answer is not a Yes.
  auto runOpen = probe<int32_t (*)()>("ProbeRunOpenDialog");
  int answer = 0;
  user().expect("probe open dialog").call([&](Dialog&) { answer = confirm("Cut it?", 1, "Marks printed?"); }).click(1);
  user().answerMessage(IDYES, "Cut it?");
  user().answerMessage(IDYES, "Marks printed?");
  inPlugin([&] { runOpen(); });
  EXPECT_EQ(answer, IDYES);
  EXPECT_TRUE(logHas("caption=Orvanta type=0x44 text=Marks printed? -> 6"));

  // A question whose Yes or No the dialog manager would not wire is never
  // shown with a button that does nothing, and is no Yes.
  struct Failing {
    const char* site;
    int call;
  };
  const Failing failing[] = {{"ADM Dialog Suite.GetItem", 3},
                             {"ADM Dialog Suite.GetItem", 4},
                             {"ADM Item Suite.SetNotifyProc", 1},
                             {"ADM Item Suite.SetNotifyProc", 2}};
  for (const Failing& f : failing) {
    SCOPED_TRACE(std::string(f.site) + " " + std::to_string(f.call));
    inPlugin([&] {
      host().faults().failAfter(f.site, f.call);
      EXPECT_NE(confirm("Cut it?", 0, ""), IDYES);
      EXPECT_TRUE(host().faults().fired());
      host().faults().clear();
    });
    EXPECT_TRUE(dialogs_->errors().empty()) << dialogs_->errors().front();
    dialogs_->clearErrors();
  }
}

TEST_F(ProbeTest, TilePageConfirmation) {
  open("probe_cutting_cs2");
  auto confirm = probe<int (*)(int32_t, int32_t)>("ProbeConfirmTilePage");
  struct Case {
    const char* name;
    std::function<void(hostapp::user::User::Plan&)> answer;
    int expected;
  };
  const Case cases[] = {
      {"yes", [](auto& p) { p.click(1126); }, IDYES},
      {"no", [](auto& p) { p.click(1127); }, IDNO},
      {"cancel", [](auto& p) { p.click(1128); }, IDCANCEL},
      {"escape", [](auto& p) { p.escape(); }, IDCANCEL},
      {"close box", [](auto& p) { p.close(); }, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    auto& plan = user().expect(kTileDialog).call([&](Dialog& d) { text = itemText(d, 1103); });
    c.answer(plan);
    inPlugin([&] { EXPECT_EQ(confirm(2, 5), c.expected); });
    EXPECT_EQ(text, "Output page 2 / 5.");
  }
  auto runOpen = probe<int32_t (*)()>("ProbeRunOpenDialog");
  int answer = 0;
  user().expect("probe open dialog").call([&](Dialog&) { answer = confirm(3, 4); }).click(1);
  user().answerMessage(IDNO, "Output page 3 / 4.");
  inPlugin([&] { runOpen(); });
  EXPECT_EQ(answer, IDNO);
}

TEST_F(ProbeTest, AboutBoxAndRedrawnItems) {
  open("probe_cutting_cs2");
  std::string png = snapshotPath("about.png");
  std::vector<std::string> lines;
  user().expect("MIROLANT ZRV318 IDD_VERSION").call([&](Dialog& d) {
    for (auto& item : d.items) lines.push_back(item->text);
  }).snapshot(png).click(1);
  auto about = probe<void (*)()>("ProbeShowAbout");
  inPlugin([&] { about(); });
  EXPECT_NE(std::find(lines.begin(), lines.end(), "MIROLANT Orvanta for Illustrator"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Version 3.60"), lines.end());
  EXPECT_GT(std::filesystem::file_size(png), 1000u);

  // A forced redraw leaves the item enabled, whatever it was.
  auto redraw = probe<void (*)(int32_t)>("ProbeRedrawItem");
  auto runOpen = probe<int32_t (*)()>("ProbeRunOpenDialog");
  bool enabled = false;
  user().expect("probe open dialog").call([&](Dialog& d) {
    d.itemById(1)->enabled = false;
    redraw(1);
    enabled = d.itemById(1)->enabled;
  }).click(1);
  inPlugin([&] { runOpen(); });
  EXPECT_TRUE(enabled);
}

// The notices show while their flag reads 1; the box writes the flag at once.
TEST_F(ProbeTest, NoticesRememberedInTheRegistry) {
  struct Case {
    const char* name;
    const char* value;
    const char* dialog;
    int32_t checkBox;
    int32_t ok;
    const char* export_;
  };
  const Case notices[] = {
      {"sensor", "kelvodlg", "Orvanta", 1140, 1175, "ProbeShowSensorNotice"},
      {"model", "haidlg", "Orvanta", 1171, 1, "ProbeShowModelNotice"},
  };
  open("probe_cutting_cs2");
  for (const Case& n : notices) {
    SCOPED_TRACE(n.name);
    auto show = probe<void (*)()>(n.export_);
    DWORD flag = 99;

    // A clean profile: the flag is created with 1 and the notice shows.
    user().expect(n.dialog).snapshot(snapshotPath(std::string(n.name) + "_notice.png")).click(n.ok);
    inPlugin([&] { show(); });
    ASSERT_TRUE(winstub::registryDword(kNoticeKey, n.value, &flag));
    EXPECT_EQ(flag, 1u);

    // Ticking and clearing the box before OK leaves 1; ticking leaves 0.
    user().expect(n.dialog).check(n.checkBox, true).check(n.checkBox, false).click(n.ok);
    inPlugin([&] { show(); });
    ASSERT_TRUE(winstub::registryDword(kNoticeKey, n.value, &flag));
    EXPECT_EQ(flag, 1u);
    user().expect(n.dialog).check(n.checkBox, true).click(n.ok);
    inPlugin([&] { show(); });
    ASSERT_TRUE(winstub::registryDword(kNoticeKey, n.value, &flag));
    EXPECT_EQ(flag, 0u);
    inPlugin([&] { show(); });  // no dialog expected: it does not show

    // Only exactly 1 shows it; a value that is not a 4-byte number counts as missing.
    DWORD two = 2;
    winstub::setRegistryValue(kNoticeKey, n.value, REG_DWORD, std::string(reinterpret_cast<char*>(&two), 4));
    inPlugin([&] { show(); });
    winstub::setRegistryValue(kNoticeKey, n.value, REG_SZ, std::string("1\0", 2));
    user().expect(n.dialog).click(n.ok);
    inPlugin([&] { show(); });
    ASSERT_TRUE(winstub::registryDword(kNoticeKey, n.value, &flag));
    EXPECT_EQ(flag, 1u);
  }

  // The registration-mark plug-in never shows them nor touches the registry.
  open("probe_marks_cs2");
  std::filesystem::remove(home_.path() + "/registry.ini");
  winstub::setHome(home_.path().c_str());
  inPlugin([&] {
    probe<void (*)()>("ProbeShowSensorNotice")();
    probe<void (*)()>("ProbeShowModelNotice")();
  });
  DWORD flag = 0;
  EXPECT_FALSE(winstub::registryDword(kNoticeKey, "kelvodlg", &flag));
}

}  // namespace
}  // namespace e2e
