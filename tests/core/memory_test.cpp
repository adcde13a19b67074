/*
 * Tests for handle and pointer memory blocks, run over a stub of the Windows memory calls. Each
 * test creates a TempHome, and may arm `winstub::failAfter` so that a named call site fails. It
 * then checks the result the memory function returns, the error line it writes to
 * `winstub::traceLines()`, and `winstub::liveBlocks()`, which reaches zero once every block is
 * freed. A last test checks that `moveBytes` copies between ranges that overlap.
 */
#include "core/memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/win/machine.h"
#include "tests/support/temp_home.h"

namespace {

// Looks for an exact match in the stub's recorded trace, trailing newline included, so a message
// with any other spacing or ending does not count.
bool traced(const std::string& line) {
  for (const auto& entry : winstub::traceLines())
    if (entry == line) return true;
  return false;
}

TEST(MemoryBlocks, GrowingKeepsContentsAndZeroFillsTheRest) {
  TempHome home;
  Handle h = newHandle(4);
  ASSERT_NE(h, nullptr);
  std::memcpy(lockHandle(h), "abcd", 4);
  unlockHandle(h);
  // The result is assigned back to `h` because the code goes on with the handle that
  // `setHandleSize` returns, not the one passed in.
  h = setHandleSize(h, 4096);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(getHandleSize(h), 4096u);
  const char* data = static_cast<const char*>(lockHandle(h));
  EXPECT_EQ(std::memcmp(data, "abcd", 4), 0);
  // Bytes 4 through 4095 must all be zero. The assertion streams the index, so the first nonzero
  // byte is reported by its position.
  for (int i = 4; i < 4096; ++i) ASSERT_EQ(data[i], 0) << i;
  unlockHandle(h);
  disposeHandle(h);
  EXPECT_EQ(winstub::liveBlocks(), 0u);
}

// A failed resize answers nullptr, but the test keeps using its old `h`, so the caller must not
// overwrite its handle with the failed result.
TEST(MemoryBlocks, FailedResizeLeavesTheOldBlockWhole) {
  TempHome home;
  Handle h = newHandle(8);
  std::memcpy(lockHandle(h), "12345678", 8);
  unlockHandle(h);
  // Arms the first `GlobalReAlloc` call to fail; false is the form the settings tests call "once",
  // not "from now on".
  winstub::failAfter("GlobalReAlloc", 1, false);
  // 1 << 20 asks for 1048576 bytes; only the stubbed failure makes this fail.
  EXPECT_EQ(setHandleSize(h, 1 << 20), nullptr);
  EXPECT_TRUE(traced("<<Error>> setHandleSize: Can not re-alloc Memory\n"));
  EXPECT_EQ(getHandleSize(h), 8u);
  EXPECT_EQ(std::memcmp(lockHandle(h), "12345678", 8), 0);
  unlockHandle(h);
  disposeHandle(h);
}

// Each failing operation answers its empty result and writes its own trace line.
TEST(MemoryBlocks, EveryFailureWritesItsTraceLine) {
  TempHome home;
  struct Case {
    const char* name;
    const char* site;
    const char* trace;
    std::function<bool(Handle)> failsEmpty;  // runs the operation on a live block
  };
  const Case cases[] = {
      {"alloc", "GlobalAlloc", "<<Error>> GlobalAlloc: Can not alloc Memory \n",
       [](Handle) { return newHandle(16) == nullptr; }},
      {"lock", "GlobalLock", "<<Error>> GlobalLoc: Can not lock Memory\n",
       [](Handle h) { return lockHandle(h) == nullptr; }},
      {"size", "GlobalSize", "<<Error>> getHandleSize: Can not Get Memory size\n",
       [](Handle h) { return getHandleSize(h) == 0; }},
      {"free", "GlobalFree", "<<Error>> GlobalFree: Can not free Memory\n",
       [](Handle h) { disposeHandle(h); return true; }},
      {"pointer alloc", "GlobalAlloc", "<<Error>> NewPtr: Memory Alloc Error\n",
       [](Handle) { return NewPtr(16) == nullptr; }},
      {"pointer lock", "GlobalLock", "<<Error>> NewPtr: Memory Lock Error\n",
       [](Handle) { return NewPtr(16) == nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    winstub::clearTrace();
    // The block is made before the failure is armed, so this allocation succeeds even in the
    // "alloc" case; there the second `newHandle`, inside `failsEmpty`, is the one that fails.
    Handle h = newHandle(16);
    winstub::failAfter(c.site, 1, false);
    EXPECT_TRUE(c.failsEmpty(h));
    EXPECT_TRUE(traced(c.trace));
    // Failures are cleared first so that the cleanup free succeeds, including after the "free"
    // case.
    winstub::clearFailures();
    disposeHandle(h);  // the failed free left the block alive
  }
  // Zero after all six cases shows that no case, failed or not, leaked a block.
  EXPECT_EQ(winstub::liveBlocks(), 0u);
}

TEST(PointerBlocks, ZeroFilledLockedAndFreedByAddress) {
  TempHome home;
  // A zero-byte request answers nullptr rather than an empty block.
  EXPECT_EQ(NewPtr(0), nullptr);
  char* p = static_cast<char*>(NewPtr(100));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(p[i], 0);
  DisposePtr(p);
  EXPECT_EQ(winstub::liveBlocks(), 0u);

  // A null address and an address not from `NewPtr` both return and write distinct trace lines.
  DisposePtr(nullptr);
  EXPECT_TRUE(traced("<<Error>> DisposePtr: Handle is NULL\n"));
  int notABlock = 0;
  DisposePtr(&notABlock);
  EXPECT_TRUE(traced("<<Error>> DisposePtr: Handle Call Error\n"));
}

// The first argument is the source. Copying "abcd" onto text+2 turns "abcdef" into "ababcd";
// copying bytes 2 to 5 ("abcd") back to the start then gives "abcdcd".
TEST(MoveBytes, OverlappingRangesAndSourceFirst) {
  char text[] = "abcdef";
  moveBytes(text, text + 2, 4);
  EXPECT_STREQ(text, "ababcd");
  moveBytes(text + 2, text, 4);
  EXPECT_STREQ(text, "abcdcd");
}

}  // namespace
