// Global memory: zero-filled movable blocks, resizing that keeps contents and
// survives failure, lock counts, finding a block from an address inside it,
// and the failure-injection sites.
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "tests/platform/win_fixture.h"

namespace {

using GlobalMemory = WinstubTest;

// Walks all size bytes and stops at the first that differs from value; with size 0 nothing is
// checked and the answer is true.
bool allBytesAre(const void* data, size_t size, unsigned char value) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i)
    if (bytes[i] != value) return false;
  return true;
}

// Allocates 4096 bytes without the zero-init flag, 100 bytes with GHND and 0 bytes. Each must
// count as live, report exactly its requested size and read back as all zeros.
TEST_F(GlobalMemory, BlocksAreZeroFilledWithOrWithoutZeroInit) {
  // The count is taken relative to what is already live, so the check below is before + 3 rather
  // than a fixed total.
  size_t before = winstub::liveBlocks();
  HGLOBAL plain = GlobalAlloc(GMEM_MOVEABLE, 4096);
  HGLOBAL zeroed = GlobalAlloc(GHND, 100);
  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(zeroed, nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(winstub::liveBlocks(), before + 3);
  EXPECT_EQ(GlobalSize(plain), 4096u);
  EXPECT_EQ(GlobalSize(zeroed), 100u);
  EXPECT_EQ(GlobalSize(empty), 0u);
  EXPECT_TRUE(allBytesAre(GlobalLock(plain), 4096, 0));
  EXPECT_TRUE(allBytesAre(GlobalLock(zeroed), 100, 0));
  // A zero-byte block has nothing to read, but it still locks to a non-null address.
  EXPECT_NE(GlobalLock(empty), nullptr);
  // Each block is freed while it still holds the one lock taken above. Success is a null return,
  // and the live count must drop back to its starting value.
  for (HGLOBAL block : {plain, zeroed, empty}) EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(winstub::liveBlocks(), before);
}

// The block is filled with 0xAB, shrunk to 8 bytes and grown back to 64. Bytes 0..7 keep 0xAB, and
// bytes 8..63 must read as zero even though they lie in storage that held 0xAB.
TEST_F(GlobalMemory, ResizeKeepsContentsAndZeroFillsEveryAddedByte) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 64);
  std::memset(GlobalLock(block), 0xAB, 64);
  GlobalUnlock(block);
  // Shrink then grow inside the hidden capacity: the old bytes must not come back.
  ASSERT_EQ(GlobalReAlloc(block, 8, GMEM_MOVEABLE), block);
  // Every resize returns the same handle: the handle stays fixed while the data behind it may
  // move.
  ASSERT_EQ(GlobalReAlloc(block, 64, GMEM_MOVEABLE), block);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  EXPECT_TRUE(allBytesAre(bytes, 8, 0xAB));
  EXPECT_TRUE(allBytesAre(bytes + 8, 56, 0));
  GlobalUnlock(block);
  // Growing to 1 << 20 = 1048576 bytes keeps the 8 surviving 0xAB bytes and zero-fills the other
  // 1048568.
  ASSERT_EQ(GlobalReAlloc(block, 1 << 20, GMEM_MOVEABLE), block);
  bytes = static_cast<unsigned char*>(GlobalLock(block));
  EXPECT_TRUE(allBytesAre(bytes, 8, 0xAB));
  EXPECT_TRUE(allBytesAre(bytes + 8, (1 << 20) - 8, 0));
  GlobalUnlock(block);
  GlobalFree(block);
}

// Small blocks come back to the next block of their size: written all over
// and freed, they must still reach their next owner clean, and a block that
// grows past the small sizes and shrinks back keeps its bytes.
TEST_F(GlobalMemory, ReusedSmallBlocksAreZeroFilledAndMovesKeepContents) {
  // Each size sits on one side of 16 or 1024, and 50 blocks of each size are made, 300 in all.
  std::vector<HGLOBAL> blocks;
  for (size_t bytes : {1u, 16u, 17u, 200u, 1024u, 1025u})
    for (int i = 0; i < 50; ++i) {
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
      ASSERT_NE(block, nullptr);
      // Every byte is set to 0xCD, so storage handed out again without clearing shows up in the
      // second pass.
      std::memset(GlobalLock(block), 0xCD, bytes);
      GlobalUnlock(block);
      blocks.push_back(block);
    }
  // All 300 blocks are freed before any new one is made, so the second pass can be given their
  // storage.
  for (HGLOBAL block : blocks) EXPECT_EQ(GlobalFree(block), nullptr);
  for (size_t bytes : {1u, 16u, 17u, 200u, 1024u, 1025u})
    for (int i = 0; i < 50; ++i) {
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
      // Streaming the size into the failure message names the size whose block came back dirty.
      EXPECT_TRUE(allBytesAre(GlobalLock(block), bytes, 0)) << bytes;
      GlobalUnlock(block);
      GlobalFree(block);
    }

  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 40);
  std::memset(GlobalLock(block), 0x5A, 40);
  GlobalUnlock(block);
  // 40 bytes of 0x5A are grown past the small sizes to 5000 and shrunk back to 40. The fill must
  // survive both moves, and the handle must not change.
  ASSERT_EQ(GlobalReAlloc(block, 5000, GMEM_MOVEABLE), block);
  ASSERT_EQ(GlobalReAlloc(block, 40, GMEM_MOVEABLE), block);
  EXPECT_TRUE(allBytesAre(GlobalLock(block), 40, 0x5A));
  // This is the second lock without an unlock, so the count is now 2; that is why two unlocks
  // follow.
  EXPECT_EQ(GlobalHandle(GlobalLock(block)), block);
  GlobalUnlock(block);
  GlobalUnlock(block);
  GlobalFree(block);
}

#if defined(__SANITIZE_ADDRESS__)
// Built only under AddressSanitizer: writing one byte at offset 32 of a 32-byte block must end the
// death-test child.
TEST_F(GlobalMemory, WritingPastASmallBlockIsCaught) {
  // The "threadsafe" style re-executes the test binary for the child instead of forking the
  // running process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 32);
        static_cast<volatile unsigned char*>(GlobalLock(block))[32] = 1;
      },
      "");
}
#endif

// A zero-byte block grows by one uint32_t per step, up to 100000 values (400000 bytes). Each newly
// added slot must read as zero before it is written.
TEST_F(GlobalMemory, GrowingOneElementAtATimeKeepsDataAndRarelyMoves) {
  constexpr size_t kElements = 100000;
  HGLOBAL block = GlobalAlloc(GHND, 0);
  std::set<void*> addresses;
  for (size_t i = 0; i < kElements; ++i) {
    ASSERT_EQ(GlobalReAlloc(block, (i + 1) * sizeof(uint32_t), GMEM_MOVEABLE), block);
    auto* data = static_cast<uint32_t*>(GlobalLock(block));
    // data[i] is the slot added by this step's resize, so it must still be zero.
    ASSERT_EQ(data[i], 0u);
    // The product is truncated to 32 bits. The same expression rebuilds the expected value in the
    // final pass.
    data[i] = static_cast<uint32_t>(i * 2654435761u);
    // Each new address in the set means the data moved; the set holds the first address plus one
    // entry per move.
    addresses.insert(data);
    GlobalUnlock(block);
  }
  // Geometric growth moves the data a logarithmic number of times.
  EXPECT_LT(addresses.size(), 64u);
  // A final pass re-reads all 100000 values after every move, to check that none was lost in a
  // copy.
  const auto* data = static_cast<const uint32_t*>(GlobalLock(block));
  for (size_t i = 0; i < kElements; ++i) ASSERT_EQ(data[i], static_cast<uint32_t>(i * 2654435761u)) << i;
  GlobalUnlock(block);
  GlobalFree(block);
}

TEST_F(GlobalMemory, FailedResizeLeavesTheOldBlockWhole) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 32);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  // The bytes are 1..32, so a wrong or shifted byte shows up as a mismatch.
  for (int i = 0; i < 32; ++i) bytes[i] = static_cast<unsigned char>(i + 1);
  GlobalUnlock(block);

  // Arms the next GlobalReAlloc call to fail.
  winstub::failAfter("GlobalReAlloc", 1, false);
  // The failed growth to 65536 bytes returns null and sets ERROR_NOT_ENOUGH_MEMORY. It must leave
  // the size at 32 and the bytes at 1..32.
  EXPECT_EQ(GlobalReAlloc(block, 1 << 16, GMEM_MOVEABLE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_TRUE(winstub::failureFired());
  EXPECT_EQ(GlobalSize(block), 32u);
  bytes = static_cast<unsigned char*>(GlobalLock(block));
  for (int i = 0; i < 32; ++i) EXPECT_EQ(bytes[i], i + 1);
  GlobalUnlock(block);

  // The armed failure has already fired, so the next resize succeeds on the same handle.
  EXPECT_EQ(GlobalReAlloc(block, 64, GMEM_MOVEABLE), block);
  EXPECT_EQ(GlobalSize(block), 64u);
  GlobalFree(block);
}

TEST_F(GlobalMemory, LockCountRisesAndFallsAndUnlockReportsTheEnd) {
  HGLOBAL block = GlobalAlloc(GHND, 10);
  // The lock count is read from the low byte of GlobalFlags.
  EXPECT_EQ(GlobalFlags(block) & 0xFF, 0u);
  void* first = GlobalLock(block);
  // A second lock returns the same address and raises the count to 2.
  EXPECT_EQ(GlobalLock(block), first);
  EXPECT_EQ(GlobalFlags(block) & 0xFF, 2u);

  // TRUE means the block is still locked after this unlock (count 2 to 1).
  EXPECT_TRUE(GlobalUnlock(block));
  EXPECT_EQ(GlobalFlags(block) & 0xFF, 1u);
  // The error is preset to a non-zero value. The check then shows that the unlock reaching 0 sets
  // ERROR_SUCCESS, so a FALSE answer can be told apart from a failure.
  SetLastError(12345);
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << "the last unlock is not a failure";
  // Unlocking a block whose count is already 0 also answers FALSE, but with ERROR_NOT_LOCKED, and
  // the count stays 0.
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
  EXPECT_EQ(GlobalFlags(block) & 0xFF, 0u);
  GlobalFree(block);
}

TEST_F(GlobalMemory, UnknownAndFreedHandlesAreRefused) {
  HGLOBAL freed = GlobalAlloc(GHND, 16);
  ASSERT_EQ(GlobalFree(freed), nullptr);
  int local = 0;
  // The handles are a freed block and the address of a stack int that was never a handle. Every
  // call must refuse both.
  for (HGLOBAL handle : {freed, static_cast<HGLOBAL>(&local)}) {
    EXPECT_EQ(GlobalLock(handle), nullptr);
    EXPECT_EQ(GlobalSize(handle), 0u);
    EXPECT_FALSE(GlobalUnlock(handle));
    EXPECT_EQ(GlobalReAlloc(handle, 8, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GlobalFlags(handle), static_cast<UINT>(GMEM_INVALID_HANDLE));
    // A refused free returns the handle it was given. The error checked next is the one set by
    // this last call.
    EXPECT_EQ(GlobalFree(handle), handle);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  }
  // A new block never takes over a freed block's handle.
  HGLOBAL next = GlobalAlloc(GHND, 16);
  EXPECT_NE(next, freed);
  GlobalFree(next);
}

TEST_F(GlobalMemory, HandleIsFoundFromAnyAddressInsideTheBlock) {
  std::vector<HGLOBAL> blocks;
  // Blocks of 1, 7, 100 and 5000 bytes; the first is then grown to 1 MiB, so its data moves.
  for (size_t size : {1u, 7u, 100u, 5000u}) blocks.push_back(GlobalAlloc(GHND, size));
  // Moving the data must move the lookup with it.
  ASSERT_EQ(GlobalReAlloc(blocks[0], 1 << 20, GMEM_MOVEABLE), blocks[0]);
  // For each block, the first byte, the middle byte and the last byte must map back to its handle;
  // the byte one past the end must not. For the 7-byte block these are offsets 0, 3, 6 and 7.
  for (HGLOBAL block : blocks) {
    auto* start = static_cast<char*>(GlobalLock(block));
    size_t size = GlobalSize(block);
    EXPECT_EQ(GlobalHandle(start), block);
    EXPECT_EQ(GlobalHandle(start + size / 2), block);
    EXPECT_EQ(GlobalHandle(start + size - 1), block);
    EXPECT_NE(GlobalHandle(start + size), block);
    GlobalUnlock(block);
  }
  int local = 0;
  // An address in no block and a null pointer both give a null handle.
  EXPECT_EQ(GlobalHandle(&local), nullptr);
  EXPECT_EQ(GlobalHandle(nullptr), nullptr);
  for (HGLOBAL block : blocks) GlobalFree(block);
}

// failAfter(name, 2) lets the first call of that site succeed, fails the second, and the third
// succeeds again. failureFired tells whether the armed failure has gone off yet.
TEST_F(GlobalMemory, EachSiteFailsOnTheArmedCallOnly) {
  HGLOBAL block = GlobalAlloc(GHND, 8);
  std::vector<HGLOBAL> keptByFailedFree;
  struct Row {
    const char* name;
    // Performs one whole call of the site, undoing whatever it made, and reports whether the call
    // worked.
    std::function<bool()> callSucceeds;
  };
  const Row rows[] = {
      {"GlobalAlloc",
       [] {
         HGLOBAL made = GlobalAlloc(GHND, 8);
         // If the allocation failed, the && skips the free, so nothing is freed that was never
         // made.
         return made && GlobalFree(made) == nullptr;
       }},
      {"GlobalLock", [&] { return GlobalLock(block) != nullptr && (GlobalUnlock(block), true); }},
      {"GlobalSize", [&] { return GlobalSize(block) == 8; }},
      {"GlobalReAlloc", [&] { return GlobalReAlloc(block, 8, GMEM_MOVEABLE) == block; }},
      {"GlobalFree",
       [&] {
         HGLOBAL made = GlobalAlloc(GHND, 8);
         if (GlobalFree(made) == nullptr) return true;
         // A failed free leaves the block live. It is kept so it can be freed after the row, which
         // lets the live count balance.
         keptByFailedFree.push_back(made);
         return false;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Drops any failure left armed by the previous row before this row arms its own.
    winstub::clearFailures();
    // Each row must end with exactly this many live blocks, once the blocks kept by a failed free
    // are released.
    size_t live = winstub::liveBlocks();
    winstub::failAfter(row.name, 2, false);
    EXPECT_TRUE(row.callSucceeds());
    EXPECT_FALSE(winstub::failureFired());
    EXPECT_FALSE(row.callSucceeds());
    EXPECT_TRUE(winstub::failureFired());
    EXPECT_TRUE(row.callSucceeds());
    for (HGLOBAL kept : keptByFailedFree) EXPECT_EQ(GlobalFree(kept), nullptr) << "a failed free keeps the block";
    keptByFailedFree.clear();
    EXPECT_EQ(winstub::liveBlocks(), live);
  }
  GlobalFree(block);
}

}  // namespace
