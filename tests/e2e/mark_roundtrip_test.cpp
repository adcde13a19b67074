// The record the mark plug-in writes into the marks layer's title, read back
// by the cutting plug-in of the same host: the two deliverables are built
// apart, so only a document that passes from one to the other shows that
// writer and reader agree on the fields, their order and their units.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/settings.h"
#include "tests/e2e/marks_fixture.h"

namespace e2e {
namespace {

class MarkRoundTripTest : public MarksTest {
 protected:
  // The record as the cutting probe of `version` reads it from `document`.
  void readWithProbe(const char* probeName, HostVersion version, const doc::Document& document, CutSettings* s) {
    hostapp::Host host(version);
    hostapp::adm::DialogManager dialogs(host);
    User user(dialogs);
    host.setDocument(std::make_unique<doc::Document>(document));
    const std::string path = std::string(ORVANTA_PROBE_DIR) + "/" + probeName + ".aip";
    std::string error;
    hostapp::PluginRecord* plugin = host.load(path, &error);
    ASSERT_NE(plugin, nullptr) << error;
    ASSERT_EQ(host.startup(*plugin), kNoErr);
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    auto set = reinterpret_cast<void (*)(void (*)(void*), void*)>(dlsym(library, "ProbeSetAction"));
    auto init = reinterpret_cast<int (*)(CutSettings*)>(dlsym(library, "ProbeInitSettings"));
    auto read = reinterpret_cast<int (*)(CutSettings*)>(dlsym(library, "ProbeReadMarkRecord"));
    ASSERT_TRUE(set != nullptr && init != nullptr && read != nullptr);
    struct Call {
      CutSettings* s;
      int (*init)(CutSettings*);
      int (*read)(CutSettings*);
    } call{s, init, read};
    set(
        [](void* context) {
          auto* c = static_cast<Call*>(context);
          std::memset(c->s, 0, sizeof *c->s);
          c->init(c->s);
          c->read(c->s);
        },
        &call);
    MenuMessage message{};
    EXPECT_EQ(host.send(*plugin, "AI Menu", "AI Go", &message.d), kNoErr);
    set(nullptr, nullptr);
    EXPECT_TRUE(user.leftovers().empty());
    dlclose(library);
  }
};

TEST_F(MarkRoundTripTest, CreatedRecordReadsBackInTheCuttingPlugin) {
  const struct {
    const char* name;
    HostVersion host;
    const char* probe;
    const char* length;     // typed in the dialog; null: the default
    const char* thickness;  // likewise
    bool intermediate, vertical;
    const char* step;       // typed with the intermediate marks on
    int shape;              // the pattern's number
    float readLength, readThickness;
    int readIntermediate, readFeed;
    float readStep;
  } rows[] = {
      {"defaults", HostVersion::CS2, "probe_cutting_cs2", nullptr, nullptr, false, false, nullptr, 2, 15, 0.5f, 0, 1,
       500},
      // CS2's reader keeps the whole millimetres of the length.
      {"typed values, intermediate marks fed vertically", HostVersion::CS2, "probe_cutting_cs2", "12.5", "0.7", true,
       true, "250", 2, 12, 0.7f, 1, 0, 250},
      {"host 8 keeps the length's decimals", HostVersion::V8, "probe_cutting_8", "12.5", "0.7", true, true, "250", 2,
       12.5f, 0.7f, 1, 0, 250},
      {"host 8, intermediate marks fed horizontally", HostVersion::V8, "probe_cutting_8", nullptr, nullptr, true,
       false, "300", 2, 15, 0.5f, 1, 1, 300},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const doc::Document before = doc::Builder()
                                     .layer("Art")
                                     .rect(100, 200, 288, 216)  // 101.6 x 76.2 mm: 105 x 80 in 5-mm steps
                                     .select()
                                     .build();
    // Each row starts from the defaults, not from the row before's saved marks.
    std::filesystem::remove(windowsFile(marksSettingsFile(row.host)));
    open(row.host, before);
    auto& plan = expectDialog();
    if (row.length != nullptr) plan.type(marks::kLength, row.length);
    if (row.thickness != nullptr) plan.type(marks::kThickness, row.thickness);
    if (row.intermediate) {
      plan.click(marks::kIntermediate);
      plan.click(row.vertical ? marks::kVertical : marks::kHorizontal);
      plan.type(marks::kStep, row.step);
    }
    plan.click(marks::kCreate);
    user().answerMessage(IDOK, "The Document Origin will move");
    ASSERT_EQ(createMarks(), kNoErr);
    checkUser();
    const doc::Document created = document();
    close();

    CutSettings s;
    readWithProbe(row.probe, row.host, created, &s);
    EXPECT_EQ(s.markRecordFound, 1);
    EXPECT_EQ(s.markShape, row.shape);
    EXPECT_FLOAT_EQ(s.markLength, row.readLength);
    EXPECT_FLOAT_EQ(s.markThickness, row.readThickness);
    EXPECT_FLOAT_EQ(s.autoCorrectX, 105);
    EXPECT_FLOAT_EQ(s.autoCorrectY, 80);
    EXPECT_FLOAT_EQ(s.measuredDistanceX, 105);
    EXPECT_FLOAT_EQ(s.measuredDistanceY, 80);
    EXPECT_EQ(s.intermediateMarks, row.readIntermediate);
    EXPECT_EQ(s.feedDirection, row.readFeed);
    EXPECT_FLOAT_EQ(s.intermediateStep, row.readStep);
  }
}

}  // namespace
}  // namespace e2e
