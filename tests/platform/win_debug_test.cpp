// Debugger output kept for the tests (and echoed with ORVANTA_TRACE=1), and
// the failure-injection countdown every stand-in call goes through.
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/platform/win_fixture.h"

namespace {

using Trace = WinstubTest;
using Faults = WinstubTest;

// Sets ORVANTA_TRACE (null: unsets it) and puts back the caller's value; the
// library reads it once, so each change is announced.
class TraceSetting {
 public:
  // The outer value is kept in an optional so an unset variable is put back unset rather than as
  // an empty string.
  explicit TraceSetting(const char* value) {
    const char* outer = getenv("ORVANTA_TRACE");
    if (outer) saved_ = outer;
    set(value);
  }
  ~TraceSetting() { set(saved_ ? saved_->c_str() : nullptr); }
  static void set(const char* value) {
    if (value)
      setenv("ORVANTA_TRACE", value, 1);
    else
      unsetenv("ORVANTA_TRACE");
    // Needed because the library reads the switch only once; setenv alone is not seen.
    winstub::rereadTraceSwitch();
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(Trace, KeepsEachCallAsGivenUntilCleared) {
  // Entries are kept exactly as given: the partial "part" is not joined to anything, a null
  // pointer adds nothing, and an empty string adds an empty entry.
  OutputDebugStringA("Tarvix: start\n");
  OutputDebugStringA("part");
  OutputDebugStringA(nullptr);
  OutputDebugStringA("");
  EXPECT_EQ(winstub::traceLines(), (std::vector<std::string>{"Tarvix: start\n", "part", ""}));
  winstub::clearTrace();
  EXPECT_TRUE(winstub::traceLines().empty());
}

TEST_F(Trace, DropsTheOldestBeyondTheCap) {
  // The switch is unset so the 100005 calls are not echoed when the caller's environment enables
  // it; the oldest 5 are dropped, leaving "5" through "100004".
  constexpr int kCap = 100000;
  TraceSetting quiet(nullptr);
  for (int i = 0; i < kCap + 5; ++i) OutputDebugStringA(std::to_string(i).c_str());
  std::vector<std::string> lines = winstub::traceLines();
  ASSERT_EQ(lines.size(), static_cast<size_t>(kCap));
  EXPECT_EQ(lines.front(), "5");
  EXPECT_EQ(lines.back(), std::to_string(kCap + 4));
}

TEST_F(Trace, KeepsAtMostOneMebibyteOfTextButAlwaysTheNewestEntry) {
  constexpr size_t kBytes = size_t{1} << 20;
  TraceSetting quiet(nullptr);
  const std::string line(1000, 'x');
  // About 5000 entries of roughly 1 KB exceed 1 MiB, so the oldest are dropped until the rest fit;
  // the lower bound checks that no more than about two entries' worth of room is left unused.
  for (int i = 0; i < 5000; ++i) OutputDebugStringA((std::to_string(i) + line).c_str());
  std::vector<std::string> lines = winstub::traceLines();
  size_t total = 0;
  for (const std::string& kept : lines) total += kept.size();
  EXPECT_LE(total, kBytes);
  EXPECT_GT(total, kBytes - 2 * line.size());
  EXPECT_EQ(lines.back(), "4999" + line);
  EXPECT_EQ(lines.front(), std::to_string(5000 - lines.size()) + line);  // the newest, in order

  const std::string huge(kBytes + 10, 'y');
  // An entry larger than the whole limit is still kept while it is the newest, but the next entry
  // pushes it out together with everything older.
  OutputDebugStringA(huge.c_str());
  OutputDebugStringA("after");
  EXPECT_EQ(winstub::traceLines(), (std::vector<std::string>{"after"}));
  winstub::clearTrace();
  OutputDebugStringA(huge.c_str());
  EXPECT_EQ(winstub::traceLines(), (std::vector<std::string>{huge}));
}

TEST_F(Trace, EchoesToStandardErrorOnlyWhenAsked) {
  TraceSetting quiet(nullptr);
  testing::internal::CaptureStderr();
  OutputDebugStringA("quiet\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  setenv("ORVANTA_TRACE", "1", 1);  // read once: a change alone is not seen
  testing::internal::CaptureStderr();
  OutputDebugStringA("still quiet\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  TraceSetting::set("1");
  testing::internal::CaptureStderr();
  OutputDebugStringA("loud\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "loud\n");
  // All three calls are kept whether or not they were echoed.
  EXPECT_EQ(winstub::traceLines().size(), 3u);
}

TEST_F(Trace, AProgramThatReadsNoLinesKeepsNoneButStillEchoes) {
  OutputDebugStringA("kept\n");
  TraceSetting loud("1");
  // Turning keeping off discards what was kept and stops recording, while echo still follows the
  // switch; turning it back on starts from empty.
  winstub::keepTrace(false);
  testing::internal::CaptureStderr();
  OutputDebugStringA("shown\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "shown\n");
  EXPECT_TRUE(winstub::traceLines().empty());
  winstub::keepTrace(true);
  OutputDebugStringA("kept again\n");
  EXPECT_EQ(winstub::traceLines(), (std::vector<std::string>{"kept again\n"}));
}

TEST_F(Faults, CountdownOnceOrPersistent) {
  struct Row {
    const char* name;
    int n;
    bool persistent;
    const char* pattern;  // one letter per call: F fails, . succeeds
  };
  const Row rows[] = {
      {"next call once", 1, false, "F...."},
      {"third call once", 3, false, "..F.."},
      {"second call and after", 2, true, ".FFFF"},
      {"not reached", 9, true, "....."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    winstub::clearFailures();
    // The nth call of shouldFail for "site" fails; persistent makes every later call fail too, and
    // an n beyond the calls made never fires.
    winstub::failAfter("site", row.n, row.persistent);
    std::string seen;
    for (int call = 0; call < 5; ++call) {
      EXPECT_FALSE(winstub::shouldFail("other site")) << "sites are independent";
      seen += winstub::shouldFail("site") ? 'F' : '.';
    }
    EXPECT_EQ(seen, row.pattern);
    // failureFired reports whether any armed failure has fired since the last clearFailures.
    EXPECT_EQ(winstub::failureFired(), seen.find('F') != std::string::npos);
  }
  winstub::clearFailures();
  EXPECT_FALSE(winstub::failureFired());
  EXPECT_FALSE(winstub::shouldFail("site")) << "clearing disarms";
}

}  // namespace
