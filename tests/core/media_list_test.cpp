/*
 * Tests MediaList against a folder of condition files under a temporary home, where the path
 * C:\Media as the list sees it is the folder drive_c/Media inside that home. Each test writes
 * files with put, loads a list and then checks three things: the list's entries, the files on disk
 * and the notes counted from the stub trace. The return codes are checked as bare numbers, and
 * each test shows which call gives which code. winstub::failAfter makes a named stubbed call fail
 * from a chosen call on, so the failing-write tests can try every point a write can stop at.
 */
#include "core/media_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/build_config.h"
#include "platform/win/machine.h"
#include "tests/support/file_override.h"
#include "tests/support/temp_home.h"
#include "ui/menus.h"

namespace {

namespace fs = std::filesystem;

class MediaListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first build with the cutting hooks is selected before every test, so the list writes
    // that build's product header, as AddWritesTheConditionFile expects.
    selectBuild(kBuilds[0], kCuttingHooks);
    fs::create_directories(dir());
  }

  // This is the real folder behind "C:\\Media", the path every load in these tests uses.
  std::string dir() const { return home_.path() + "/drive_c/Media"; }
  std::string file(const std::string& name) const { return dir() + "/" + name; }
  void put(const std::string& name, const std::string& text) const { std::ofstream(file(name)) << text; }
  std::string text(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string result;
    // Carriage returns are dropped, so expected texts use bare "\n" whichever line ending the list
    // writes.
    for (char c : s.str())
      if (c != '\r') result.push_back(c);
    return result;
  }
  static MediaCondition condition(const char* name, int32_t speed = 30) {
    MediaCondition c;
    // initNewMedia gives the new-media defaults first; only name and speed are then set, and name
    // must fit the fixed name buffer.
    initNewMedia(&c);
    std::strcpy(c.name, name);
    c.speed = speed;
    return c;
  }
  // A list of the folder holding the given conditions, in that order.
  void loadWith(MediaList& list, std::initializer_list<const char*> names) {
    // Each file holds only the header, so every other value reads as its missing-key value.
    for (const char* name : names) put(std::string(name) + ".kxf", "[Generic]\nType=MediaSettings\n");
    ASSERT_EQ(list.load("C:\\Media"), 0);
  }
  // The notes the library gave the user since the trace was cleared.
  static int notes() {
    int count = 0;
    // rfind with position 0 is a prefix test: it counts only lines that start with "<<Note>>".
    for (const std::string& line : winstub::traceLines()) count += line.rfind("<<Note>>", 0) == 0 ? 1 : 0;
    return count;
  }
  std::string names(const MediaList& list) const {
    std::string all;
    // The names are joined in list order with commas and no spaces, for example "A,D".
    for (int32_t i = 0; i < list.getCount(); ++i) all += std::string(i ? "," : "") + list.entry(i)->name;
    return all;
  }

  TempHome home_;
};

TEST_F(MediaListTest, LoadTakesOnlyConditionFiles) {
  put("A.kxf", "[Generic]\nType=MediaSettings\n[Settings]\nCondition_No=3\nSpeed=40\nForce=12\nQuality=2\n"
               "LineType=4\nLinePitch=2\n");
  // Right ending, but its Type is another kind, so it is left out with a note.
  put("B.kxf", "[Generic]\nType=GlobalSettings\n");
  // Wrong ending: not a condition file at all, so it is skipped without a note.
  put("C.txt", "[Generic]\nType=MediaSettings\n");
  // 32 characters do not fit the name field, so this file is left out with a note.
  put(std::string(32, 'n') + ".kxf", "[Generic]\nType=MediaSettings\n");  // no room for the name
  put("D.kxf", "[Generic]\nType=MediaSettings\n");
  put("E.kxf", "[Generic]\nType=MediaSettings\n");
  // With no permissions the file cannot be read, which is a third reason it is left out.
  fs::permissions(file("E.kxf"), fs::perms::none);
  // A folder named like a condition file is skipped without a note.
  fs::create_directory(file("F.kxf"));
  MediaList list;
  winstub::clearTrace();
  {
    WithoutFileOverride asAUser;
    // load runs only inside this scope, and the scope ends before the checks.
    ASSERT_EQ(list.load("C:\\Media"), 0);
  }
  // Only A and D pass, and they keep the folder's name order.
  ASSERT_EQ(names(list), "A,D");
  // Every condition file left out, in one note (its text is the e2e tests'); another file or a folder
  // is no condition file.
  EXPECT_EQ(notes(), 1);
  const MediaCondition* a = list.entry(0);
  EXPECT_EQ(a->conditionNo, 3);
  EXPECT_EQ(a->speed, 40);
  EXPECT_EQ(a->force, 12);
  EXPECT_EQ(a->quality, 2);
  EXPECT_EQ(a->lineType, 4);
  EXPECT_DOUBLE_EQ(a->pitchMM, 2.0);
  const MediaCondition* d = list.entry(1);
  // D has no [Settings], so each key takes its missing-key value: 0 for the whole numbers and 10
  // mm for the pitch.
  EXPECT_EQ(d->speed, 0);
  EXPECT_DOUBLE_EQ(d->pitchMM, 10.0);
  // The inch pitch comes from the mm pitch: 10 / 25.4 is about 0.3937.
  EXPECT_DOUBLE_EQ(d->pitchInch, 10 / 25.4);
  EXPECT_STREQ(list.getFolder(), "C:\\Media");
}

TEST_F(MediaListTest, LoadWithoutConditions) {
  MediaList list;
  // An empty or null folder gives 1 and leaves the recorded folder empty.
  EXPECT_EQ(list.load(""), 1);
  EXPECT_EQ(list.load(nullptr), 1);
  EXPECT_STREQ(list.getFolder(), "");
  // An existing folder with no conditions gives 5, yet the folder is still recorded, so a later
  // add can write into it.
  EXPECT_EQ(list.load("C:\\Media"), 5);
  EXPECT_EQ(list.getCount(), 0);
  EXPECT_STREQ(list.getFolder(), "C:\\Media");
  MediaList missing;
  // A missing folder also gives 5; AddMakesTheFolderOnFirstUse depends on that.
  EXPECT_EQ(missing.load("C:\\Nowhere"), 5);
}

TEST_F(MediaListTest, AddWritesTheConditionFile) {
  MediaList list;
  loadWith(list, {"B"});
  MediaCondition c = condition("A", 55);
  c.conditionNo = 7;
  c.pitchMM = 2.54;
  // Index 0 puts the entry before B; an index equal to the count, 2 here, appends.
  ASSERT_EQ(list.add(0, &c), 0);
  ASSERT_EQ(list.add(2, &(c = condition("C"))), 0);
  EXPECT_EQ(names(list), "A,B,C");
  // The pitch is written as a whole number: 2.54 mm becomes LinePitch=2.
  EXPECT_EQ(text("A.kxf"),
            "[Generic]\nProduct=Orvanta Version 2.00\nType=MediaSettings\nVersion=2.0\n\n[Settings]\n"
            "Condition_No=7\nSpeed=55\nForce=0\nQuality=0\nLineType=0\nLinePitch=2\n");
  MediaList reloaded;
  // A trailing backslash on the folder loads the same list.
  ASSERT_EQ(reloaded.load("C:\\Media\\"), 0);
  EXPECT_EQ(names(reloaded), "A,B,C");
  // The reloaded pitch is 2.0 mm, and 2 / 25.4 is about 0.0787 inch.
  EXPECT_DOUBLE_EQ(reloaded.entry(0)->pitchMM, 2.0);
  EXPECT_NEAR(reloaded.entry(0)->pitchInch, 0.0787, 1e-4);
}

TEST_F(MediaListTest, AddRefusals) {
  MediaList list;
  loadWith(list, {"Paper"});
  struct Case {
    const char* name;
    int32_t index;
    const char* conditionName;
    int32_t expected;
  };
  // The codes are 2 for an index outside 0 to the count, 3 for a name whose file exists (case
  // ignored) and 8 for a name that is not a usable file name.
  const Case cases[] = {
      {"past the end", 2, "New", 2},
      {"negative index", -1, "New", 2},
      {"existing file", 1, "Paper", 3},
      {"existing file in other case", 1, "PAPER", 3},
      {"path separator", 1, "..\\escape", 8},
      {"drive", 1, "C:x", 8},
      {"wildcard", 1, "a*b", 8},
      {"device", 1, "con", 8},
      {"numbered device", 1, "com9", 8},
      {"numbered device in mixed case", 1, "Com5", 8},
      {"numbered device with an extension", 1, "LPT4.old", 8},
      {"device with an extension", 1, "nul.txt", 8},
      {"empty", 1, "", 8},
      {"trailing dot", 1, "name.", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MediaCondition m = condition(c.conditionName);
    EXPECT_EQ(list.add(c.index, &m), c.expected);
    // No refusal changes the list, and the directory count below shows that none writes a file.
    EXPECT_EQ(names(list), "Paper");
  }
  // A null condition gives 8, like an invalid name.
  EXPECT_EQ(list.add(0, nullptr), 8);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir()), fs::directory_iterator()), 1);
  EXPECT_EQ(list.isNameFree("Paper"), 0);
  EXPECT_EQ(list.isNameFree("Vinyl"), 1);
  MediaList empty;
  MediaCondition m = condition("X");
  // A list that never loaded a folder refuses with 1, and none of its names count as free.
  EXPECT_EQ(empty.add(0, &m), 1);
  EXPECT_EQ(empty.isNameFree("X"), 0);
}

TEST_F(MediaListTest, ModifyRenamesOrRewrites) {
  MediaList list;
  loadWith(list, {"A", "B"});
  MediaCondition c = condition("A", 77);
  // The same name rewrites A.kxf in place.
  ASSERT_EQ(list.modify(0, &c), 0);
  EXPECT_NE(text("A.kxf").find("Speed=77"), std::string::npos);

  c = condition("Z", 12);
  // A new name writes Z.kxf and removes A.kxf; the entry keeps its place.
  ASSERT_EQ(list.modify(0, &c), 0);
  EXPECT_FALSE(fs::exists(file("A.kxf")));
  EXPECT_NE(text("Z.kxf").find("Speed=12"), std::string::npos);
  EXPECT_EQ(names(list), "Z,B");

  c = condition("B");
  // The name of another entry gives 3 and leaves both files alone.
  EXPECT_EQ(list.modify(0, &c), 3) << "two entries may not share one file";
  EXPECT_TRUE(fs::exists(file("Z.kxf")));
  // For modify, unlike add, an index equal to the count gives 2; only 0 to count minus 1 are
  // valid.
  EXPECT_EQ(list.modify(2, &c), 2);
  EXPECT_EQ(list.modify(-1, &c), 2);

  fs::remove(file("B.kxf"));
  c = condition("B", 5);
  // When the entry's file is gone, modify gives 4 and does not make the file again.
  EXPECT_EQ(list.modify(1, &c), 4);
  EXPECT_FALSE(fs::exists(file("B.kxf")));
}

TEST_F(MediaListTest, RemoveFindAndNames) {
  MediaList list;
  loadWith(list, {"A", "B", "C"});
  // remove gives 1 when it removes; it deletes the file and shifts the later entries down.
  EXPECT_EQ(list.remove(1), 1);
  EXPECT_EQ(names(list), "A,C");
  // Past the end entry gives nullptr.
  EXPECT_EQ(list.entry(2), nullptr);
  EXPECT_FALSE(fs::exists(file("B.kxf")));
  EXPECT_EQ(list.find("C"), 1);
  // find matches case, unlike the file-name check of add, which ignores it.
  EXPECT_EQ(list.find("c"), -1);
  char name[32];
  EXPECT_EQ(list.getName(1, name), 1);
  EXPECT_STREQ(name, "C");
  // A null buffer gives 0; with a buffer, getName copies the name and gives 1.
  EXPECT_EQ(list.getName(1, nullptr), 0);
}

// The library holds at most its capacity, however many files the folder has:
// the first in name order, and the user hears once of the rest.
TEST_F(MediaListTest, CapacityIsKeptOnLoadAndAdd) {
  char name[16];
  // The files are m000 to m(capacity + 2); the zero padding makes name order the same as number
  // order.
  for (int i = 0; i < kMediaListCapacity + 3; ++i) {
    std::snprintf(name, sizeof name, "m%03d.kxf", i);
    put(name, "[Generic]\nType=MediaSettings\n");
  }
  MediaList list;
  ASSERT_EQ(list.load("C:\\Media"), 0);
  EXPECT_EQ(list.getCount(), kMediaListCapacity);
  // The last entry kept is m511, so the first kMediaListCapacity files in name order stay.
  EXPECT_STREQ(list.entry(kMediaListCapacity - 1)->name, "m511");
  EXPECT_EQ(notes(), 1);
  MediaCondition c = condition("one more");
  // A full list refuses add with 2, the code for an index out of range, and writes nothing.
  EXPECT_EQ(list.add(0, &c), 2);
  EXPECT_FALSE(fs::exists(file("one more.kxf")));
}

// A hand-edited condition file never hands the plotter a value the media
// settings dialog would refuse: a value outside its range reads as the
// key's missing-key value, with a note; the file stays as it was.
TEST_F(MediaListTest, LoadKeepsValuesWithinTheDialogsRanges) {
  const struct {
    const char* settings;
    MediaCondition expected;  // name unused
    int notes;
  } rows[] = {
      {"Condition_No=7\nSpeed=100\nForce=100\nQuality=10\nLineType=8\nLinePitch=100\n",
       {"", 7, 100, 100, 10, 8, 100.0, 100 / 25.4}, 0},
      {"Condition_No=0\nSpeed=0\nForce=0\nQuality=0\nLineType=0\nLinePitch=0\n", {"", 0, 0, 0, 0, 0, 0.0, 0.0}, 0},
      {"Condition_No=200\nSpeed=99999\nForce=-5\nQuality=77\nLineType=50\nLinePitch=-7\n",
       {"", 0, 0, 0, 0, 0, 10.0, 10 / 25.4}, 6},
      {"Condition_No=2147483647\nSpeed=30\nLineType=2\nLinePitch=101\n", {"", 0, 30, 0, 0, 2, 10.0, 10 / 25.4}, 2},
      {"Condition_No=8\nSpeed=-1\nForce=101\nQuality=11\nLineType=-1\n", {"", 0, 0, 0, 0, 0, 10.0, 10 / 25.4}, 5},
  };
  // Each row replaces Odd.kxf and loads a fresh list, so each row's note count stands alone. From
  // the rows, Condition_No runs 0 to 7, Speed and Force 0 to 100, Quality 0 to 10, LineType 0 to 8
  // and LinePitch 0 to 100; a missing key, like Force in the fourth row, gives no note.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.settings);
    const std::string body = std::string("[Generic]\nType=MediaSettings\n[Settings]\n") + row.settings;
    put("Odd.kxf", body);
    winstub::clearTrace();
    MediaList list;
    ASSERT_EQ(list.load("C:\\Media"), 0);
    const MediaCondition* m = list.entry(0);
    EXPECT_EQ(m->conditionNo, row.expected.conditionNo);
    EXPECT_EQ(m->speed, row.expected.speed);
    EXPECT_EQ(m->force, row.expected.force);
    EXPECT_EQ(m->quality, row.expected.quality);
    EXPECT_EQ(m->lineType, row.expected.lineType);
    EXPECT_DOUBLE_EQ(m->pitchMM, row.expected.pitchMM);
    EXPECT_DOUBLE_EQ(m->pitchInch, row.expected.pitchInch);
    // Each value out of range gives one note: six in the third row, two in the fourth and five in
    // the fifth.
    EXPECT_EQ(notes(), row.notes);
    EXPECT_EQ(text("Odd.kxf"), body) << "a load never writes";
  }
}

// The user folder does not exist on a fresh machine: the first condition
// saved makes it, folders above it included. A folder that cannot be made
// gives the write failure, and nothing changes.
TEST_F(MediaListTest, AddMakesTheFolderOnFirstUse) {
  MediaList fresh;
  // The folder does not exist, so load gives 5 but still records the path.
  ASSERT_EQ(fresh.load("C:\\Fresh\\Orvanta Settings"), 5);
  MediaCondition c = condition("Paper");
  ASSERT_EQ(fresh.add(0, &c), 0);
  EXPECT_TRUE(fs::exists(home_.path() + "/drive_c/Fresh/Orvanta Settings/Paper.kxf"));

  // A plain file named Blocked stands where a folder on the path would have to be made.
  put("Blocked", "a file where the folder should be");
  MediaList blocked;
  ASSERT_EQ(blocked.load("C:\\Media\\Blocked\\Conditions"), 5);
  winstub::clearTrace();
  // The write failure is returned and nothing is added.
  EXPECT_EQ(blocked.add(0, &c), MEDIALIST_ERROR_WRITE);
  EXPECT_EQ(blocked.getCount(), 0);
  EXPECT_EQ(notes(), 1) << "the user hears which file and why";
  EXPECT_EQ(text("Blocked"), "a file where the folder should be");
}

// Only a condition this list removed or renamed away counts as removed; one
// it never loaded does not, so its assignments are kept.
TEST_F(MediaListTest, RemovedMeansRemovedByThisList) {
  MediaList list;
  loadWith(list, {"A", "B", "C"});
  put("Other.kxf", "[Generic]\nType=GlobalSettings\n");
  list.remove(0);
  MediaCondition c = condition("Z");
  // After A is removed, B is entry 0, so renaming it to Z counts B as removed.
  ASSERT_EQ(list.modify(0, &c), 0);  // B becomes Z
  EXPECT_EQ(list.wasRemoved("A"), 1);
  EXPECT_EQ(list.wasRemoved("B"), 1);
  EXPECT_EQ(list.wasRemoved("Z"), 0);
  EXPECT_EQ(list.wasRemoved("C"), 0);
  // A file the list did not load, and a name it never had, both count as not removed.
  EXPECT_EQ(list.wasRemoved("Other"), 0);
  EXPECT_EQ(list.wasRemoved("Never"), 0);
  // Adding a condition under a removed name clears its removed state.
  ASSERT_EQ(list.add(0, &(c = condition("A"))), 0);
  EXPECT_EQ(list.wasRemoved("A"), 0) << "made again";
}

// A disk that refuses a write loses nothing: the list and the old file stay.
TEST_F(MediaListTest, FailingWritesLoseNothing) {
  MediaList list;
  loadWith(list, {"A"});
  // n is raised until the add no longer reaches an n-th ProfileWrite; each earlier try must fail
  // whole, and the last one must succeed.
  for (int n = 1;; ++n) {
    SCOPED_TRACE(n);
    winstub::clearFailures();
    // Failures set by one try are cleared first, so each try fails only at its own n.
    winstub::failAfter("ProfileWrite", n, false);
    MediaCondition c = condition("B");
    int32_t added = list.add(1, &c);
    if (!winstub::failureFired()) {
      EXPECT_EQ(added, 0);
      break;
    }
    EXPECT_EQ(added, MEDIALIST_ERROR_WRITE);
    EXPECT_EQ(names(list), "A");
    EXPECT_FALSE(fs::exists(file("B.kxf")));
  }
  std::string before = text("B.kxf");
  for (int n = 1;; ++n) {
    SCOPED_TRACE(n);
    winstub::clearFailures();
    winstub::failAfter("ProfileWrite", n, false);
    MediaCondition c = condition("Renamed", 99);
    int32_t modified = list.modify(1, &c);
    if (!winstub::failureFired()) {
      EXPECT_EQ(modified, 0);
      break;
    }
    EXPECT_EQ(modified, MEDIALIST_ERROR_WRITE);
    EXPECT_EQ(names(list), "A,B");
    EXPECT_EQ(text("B.kxf"), before);
    EXPECT_FALSE(fs::exists(file("Renamed.kxf")));
  }
  winstub::clearFailures();
  // Failing the second GlobalAlloc makes load give 8, and it keeps no entries.
  winstub::failAfter("GlobalAlloc", 2, false);
  MediaList partial;
  EXPECT_EQ(partial.load("C:\\Media"), 8);
  EXPECT_EQ(partial.getCount(), 0);
}

// A disk that stays full from the N-th write on: changing a condition under
// its own name leaves the old file whole, never half new and half old, and
// no side file behind.
TEST_F(MediaListTest, ModifyOnAFullDiskLeavesTheOldFileWhole) {
  MediaList list;
  loadWith(list, {"A"});
  MediaCondition old = condition("A", 30);
  old.force = 12;
  // Writing the old values first gives a known file to compare each failed try against.
  ASSERT_EQ(list.modify(0, &old), 0);
  const std::string before = text("A.kxf");
  // Both the profile writes and the file move are failure points, each tried at every n.
  for (const char* site : {"ProfileWrite", "MoveFile"}) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE(std::string(site) + " " + std::to_string(n));
      winstub::clearFailures();
      winstub::failAfter(site, n, true);
      MediaCondition changed = condition("A", 77);
      changed.force = 40;
      changed.lineType = 3;
      int32_t modified = list.modify(0, &changed);
      bool fired = winstub::failureFired();
      // Failures are cleared before the checks, so the restoring modify below runs without them.
      winstub::clearFailures();
      if (!fired) {
        EXPECT_EQ(modified, 0);
        // A successful change is undone, so the next failure point starts from the same file.
        ASSERT_EQ(list.modify(0, &old), 0);
        break;
      }
      EXPECT_EQ(modified, MEDIALIST_ERROR_WRITE);
      EXPECT_EQ(text("A.kxf"), before);
      EXPECT_EQ(list.entry(0)->speed, 30);
      // The folder still holds only A.kxf, so no part-written file stays after a failure.
      EXPECT_EQ(std::distance(fs::directory_iterator(dir()), fs::directory_iterator()), 1) << "no side file left";
    }
  }
}


}  // namespace
