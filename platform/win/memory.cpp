// Global memory: movable blocks reached through opaque handles. The engine
// grows its tables one element at a time, so each block keeps a hidden
// capacity that grows geometrically and a resize is amortised O(1). Handles
// are numbers, never addresses: a slot of the block table and that slot's
// generation, which changes whenever the slot is freed, so a stale handle is
// refused rather than reaching the block that took the slot over. Contents are
// always zero-filled: code written for the real system may rely on fresh
// memory being clean.
//
// Plug-ins make and free a block per object and more while ordering a large
// drawing, so every call costs O(1) and allocates nothing beyond the block's
// own buffer: the block table and the address table are flat and reuse their
// places.
#include <malloc.h>
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/win/machine.h"

namespace {

constexpr size_t kMinCapacity = 16;     // bytes; every block has a distinct, non-null address
constexpr uintptr_t kFirstHandle = 0x10000;
constexpr uintptr_t kHandleStep = 8;    // handle numbers: 0x10000 + 8 * (generation << kSlotBits | slot + 1)
constexpr unsigned kSlotBits = 32;
constexpr uint32_t kNoSlot = UINT32_MAX;

// 32 bytes: a large plot keeps a block per object.
struct Block {
  unsigned char* data;  // owned, zero-filled when made; at least kMinCapacity bytes; null while the slot is free
  size_t size;          // bytes the caller sees
  size_t capacity;      // bytes allocated, >= size
  uint32_t generation;  // bumped when the block is freed
  union {
    uint32_t locks;     // while live: GlobalLock calls not yet matched by GlobalUnlock
    uint32_t nextFree;  // while free: the next free slot; kNoSlot at the end
  };
};

// Data address -> slot, open addressing with linear probing, at most half
// full; a removal shifts the entries after it back, so no tombstones pile up.
// An entry is only its slot: the address is the slot's block's, so a block's
// data must be set before it is inserted and still be the old one when it is
// erased.
class AddressTable {
 public:
  explicit AddressTable(const std::vector<Block>& blocks) : blocks_(blocks) {}
  uint32_t find(uintptr_t address) const {
    if (slots_.empty()) return kNoSlot;
    for (size_t i = home(address);; i = (i + 1) & mask()) {
      if (slots_[i] == kNoSlot) return kNoSlot;
      if (addressOf(slots_[i]) == address) return slots_[i];
    }
  }
  void insert(uint32_t slot) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    uintptr_t address = addressOf(slot);
    size_t i = home(address);
    while (slots_[i] != kNoSlot && addressOf(slots_[i]) != address) i = (i + 1) & mask();
    if (slots_[i] == kNoSlot) ++count_;
    slots_[i] = slot;
  }
  void erase(uintptr_t address) {
    if (slots_.empty()) return;
    size_t i = home(address);
    while (slots_[i] == kNoSlot || addressOf(slots_[i]) != address) {
      if (slots_[i] == kNoSlot) return;
      i = (i + 1) & mask();
    }
    // Moves back each later entry of the run whose home does not lie between the hole and it.
    for (size_t j = (i + 1) & mask(); slots_[j] != kNoSlot; j = (j + 1) & mask()) {
      size_t h = home(addressOf(slots_[j]));
      bool stays = i <= j ? (i < h && h <= j) : (i < h || h <= j);
      if (stays) continue;
      slots_[i] = slots_[j];
      i = j;
    }
    slots_[i] = kNoSlot;
    --count_;
  }

 private:
  uintptr_t addressOf(uint32_t slot) const { return reinterpret_cast<uintptr_t>(blocks_[slot].data); }
  size_t mask() const { return slots_.size() - 1; }
  size_t home(uintptr_t address) const {
    uint64_t h = static_cast<uint64_t>(address) * 0x9E3779B97F4A7C15ULL;
    return static_cast<size_t>(h ^ (h >> 29)) & mask();
  }
  void grow() {
    std::vector<uint32_t> old(std::max<size_t>(64, slots_.size() * 2), kNoSlot);
    old.swap(slots_);
    count_ = 0;
    for (uint32_t slot : old)
      if (slot != kNoSlot) insert(slot);
  }
  const std::vector<Block>& blocks_;
  std::vector<uint32_t> slots_;  // a power of two long; kNoSlot: empty
  size_t count_ = 0;
};

// Small blocks are cut from large pieces by size class, and a freed one
// waits in its class for the next block of its size. A plot makes a block
// per object (10^5 and more) and frees them all at its end in another
// order: a free here touches no memory of the block's neighbours, where the
// C library merges each block with the free ones beside it, a cache miss or
// more a block. With the sanitizers each block is followed by a poisoned
// zone and a freed one is poisoned whole, so overruns and uses after free
// are still caught.
class SmallBlocks {
 public:
  static constexpr size_t kStep = 16;      // bytes between the classes' sizes
  static constexpr size_t kLargest = 1024;  // bytes of the largest small block
  static bool holds(size_t capacity) { return capacity <= kLargest; }
  // The capacity a small block of `bytes` (1 .. kLargest) gets.
  static size_t capacityFor(size_t bytes) { return (bytes + kStep - 1) / kStep * kStep; }

  // A zero-filled buffer of `capacity` bytes (a capacityFor answer), or null.
  unsigned char* take(size_t capacity) {
    SizeClass& c = classes_[capacity / kStep - 1];
    if (!c.freed.empty()) {
      unsigned char* data = c.freed.back();
      c.freed.pop_back();
      ASAN_UNPOISON_MEMORY_REGION(data, capacity);
      std::memset(data, 0, capacity);
      return data;
    }
    const size_t stride = capacity + kGuard;
    if (c.left < stride) {
      // Room first: a piece had must never be lost to a failed push_back.
      if (pieces_.size() == pieces_.capacity()) pieces_.reserve(pieces_.size() * 2 + 16);
      auto* piece = static_cast<unsigned char*>(std::calloc(kPieceBytes, 1));
      if (!piece) return nullptr;
      pieces_.push_back(piece);
      ASAN_POISON_MEMORY_REGION(piece, kPieceBytes);
      c.next = piece;
      c.left = kPieceBytes;
    }
    unsigned char* data = c.next;
    c.next += stride;
    c.left -= stride;
    ASAN_UNPOISON_MEMORY_REGION(data, capacity);
    return data;
  }
  // Takes back a buffer take() gave; false when there is no room to keep it
  // (it is then lost, harmlessly).
  bool give(unsigned char* data, size_t capacity) {
    ASAN_POISON_MEMORY_REGION(data, capacity);
    try {
      classes_[capacity / kStep - 1].freed.push_back(data);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

 private:
#if defined(__SANITIZE_ADDRESS__)
  static constexpr size_t kGuard = 16;  // poisoned bytes after each block
#else
  static constexpr size_t kGuard = 0;
#endif
  static constexpr size_t kPieceBytes = size_t{256} << 10;
  struct SizeClass {
    std::vector<unsigned char*> freed;  // the class's free blocks, the latest last
    unsigned char* next = nullptr;      // where the next block is cut from the current piece
    size_t left = 0;                    // bytes left in it
  };
  SizeClass classes_[kLargest / kStep];
  std::vector<unsigned char*> pieces_;  // every piece, kept for the life of the process
};

// A zero-filled buffer for a block of `bytes` (at least kMinCapacity), its
// capacity in *capacity; null when memory runs out.
unsigned char* newBuffer(SmallBlocks& small, size_t bytes, size_t* capacity) {
  if (SmallBlocks::holds(bytes)) {
    *capacity = SmallBlocks::capacityFor(bytes);
    return small.take(*capacity);
  }
  *capacity = bytes;
  return static_cast<unsigned char*>(std::calloc(bytes, 1));
}

void freeBuffer(SmallBlocks& small, unsigned char* data, size_t capacity) {
  if (SmallBlocks::holds(capacity))
    small.give(data, capacity);
  else
    std::free(data);
}

struct Heap {
  std::vector<Block> blocks;  // by slot
  uint32_t firstFree = kNoSlot;
  size_t live = 0;
  AddressTable byAddress{blocks};
  SmallBlocks small;
};

// A process heap on the real system keeps freed memory for the next blocks.
// The C library instead hands the top of its heap back to the system on a
// large free and maps big blocks afresh, so a plug-in that frees its tables
// and makes them again pays a page fault per 4 KB each time: it is asked to
// keep up to kKeptBytes and to map only blocks beyond kMappedBytes.
constexpr int kKeptBytes = 256 << 20;
constexpr int kMappedBytes = 32 << 20;

Heap* newHeap() {
  winstub::keepFreedMemory();
  return new Heap;
}

// Never destroyed: plug-ins may free blocks while the process exits, and blocks
// still live at exit stay reachable instead of showing up as leaks.
Heap& heap() {
  static Heap* state = newHeap();
  return *state;
}

HGLOBAL handleOf(uint32_t slot, uint32_t generation) {
  uintptr_t number = (static_cast<uintptr_t>(generation) << kSlotBits) | (static_cast<uintptr_t>(slot) + 1);
  return reinterpret_cast<HGLOBAL>(kFirstHandle + kHandleStep * number);
}

// The live block a handle names, or null; its slot in *slot.
Block* find(HGLOBAL handle, uint32_t* slot = nullptr) {
  auto value = reinterpret_cast<uintptr_t>(handle);
  if (value <= kFirstHandle || (value - kFirstHandle) % kHandleStep != 0) return nullptr;
  uintptr_t number = (value - kFirstHandle) / kHandleStep;
  uintptr_t index = (number & ((uintptr_t{1} << kSlotBits) - 1)) - 1;
  uintptr_t generation = number >> kSlotBits;
  Heap& state = heap();
  if (index >= state.blocks.size()) return nullptr;
  Block& block = state.blocks[index];
  if (block.data == nullptr || block.generation != generation) return nullptr;
  if (slot) *slot = static_cast<uint32_t>(index);
  return &block;
}

// Moves the block's data to a buffer of newCapacity bytes; the old buffer is
// kept whole when memory runs out.
bool reserve(uint32_t slot, Block& block, size_t newCapacity) {
  unsigned char* data = nullptr;
  if (SmallBlocks::holds(block.capacity) || SmallBlocks::holds(newCapacity)) {
    SmallBlocks& small = heap().small;
    data = newBuffer(small, newCapacity, &newCapacity);
    if (!data) return false;
    std::memcpy(data, block.data, std::min(block.capacity, newCapacity));
    freeBuffer(small, block.data, block.capacity);
  } else {
    void* moved = std::realloc(block.data, newCapacity);
    if (!moved) return false;
    data = static_cast<unsigned char*>(moved);
    if (newCapacity > block.capacity) std::memset(data + block.capacity, 0, newCapacity - block.capacity);
  }
  if (data != block.data) {
    heap().byAddress.erase(reinterpret_cast<uintptr_t>(block.data));
    block.data = data;
    heap().byAddress.insert(slot);
  }
  block.capacity = newCapacity;
  return true;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT /*flags*/, size_t bytes) {
  if (winstub::shouldFail("GlobalAlloc")) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  Heap& state = heap();
  size_t capacity = 0;
  unsigned char* data = newBuffer(state.small, bytes < kMinCapacity ? kMinCapacity : bytes, &capacity);
  if (!data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  uint32_t slot = state.firstFree;
  if (slot != kNoSlot) {
    state.firstFree = state.blocks[slot].nextFree;
  } else {
    slot = static_cast<uint32_t>(state.blocks.size());
    state.blocks.push_back(Block{nullptr, 0, 0, 0, {kNoSlot}});
  }
  Block& block = state.blocks[slot];
  block.data = data;
  block.size = bytes;
  block.capacity = capacity;
  block.locks = 0;
  state.byAddress.insert(slot);
  ++state.live;
  return handleOf(slot, block.generation);
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, size_t bytes, UINT /*flags*/) {
  uint32_t slot = 0;
  Block* block = find(handle, &slot);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (winstub::shouldFail("GlobalReAlloc")) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (bytes > block->capacity) {
    size_t grown = block->capacity * 2;
    if (!reserve(slot, *block, bytes > grown ? bytes : grown) && !reserve(slot, *block, bytes)) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
  } else if (bytes < block->capacity / 4 && block->capacity > kMinCapacity * 4) {
    // Give most of a much-shrunk block back; keeping it is harmless if that fails.
    reserve(slot, *block, bytes * 2 < kMinCapacity ? kMinCapacity : bytes * 2);
  }
  // Bytes beyond the old size may hold data of an earlier, larger size.
  if (bytes > block->size) std::memset(block->data + block->size, 0, bytes - block->size);
  block->size = bytes;
  return handle;
}

size_t GlobalSize(HGLOBAL handle) {
  Block* block = find(handle);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (winstub::shouldFail("GlobalSize")) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return block->size;
}

void* GlobalLock(HGLOBAL handle) {
  Block* block = find(handle);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (winstub::shouldFail("GlobalLock")) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  ++block->locks;
  return block->data;
}

BOOL GlobalUnlock(HGLOBAL handle) {
  Block* block = find(handle);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (block->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  if (--block->locks > 0) return TRUE;
  // FALSE with no error is how the caller tells "now unlocked" from a failure.
  SetLastError(ERROR_SUCCESS);
  return FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  uint32_t slot = 0;
  Block* block = find(handle, &slot);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return handle;
  }
  if (winstub::shouldFail("GlobalFree")) {
    SetLastError(ERROR_INVALID_HANDLE);
    return handle;
  }
  Heap& state = heap();
  state.byAddress.erase(reinterpret_cast<uintptr_t>(block->data));
  freeBuffer(state.small, block->data, block->capacity);
  block->data = nullptr;
  ++block->generation;
  block->nextFree = state.firstFree;
  state.firstFree = slot;
  --state.live;
  return nullptr;
}

// A block's own address is found in the address table; an address inside a
// block (no caller here passes one) by a walk over the blocks.
HGLOBAL GlobalHandle(const void* address) {
  Heap& state = heap();
  auto where = reinterpret_cast<uintptr_t>(address);
  if (address) {
    uint32_t slot = state.byAddress.find(where);
    if (slot != kNoSlot) return handleOf(slot, state.blocks[slot].generation);
    for (uint32_t i = 0; i < state.blocks.size(); ++i) {
      const Block& block = state.blocks[i];
      if (block.data == nullptr) continue;
      // An empty block still answers for its own address.
      size_t extent = block.size == 0 ? 1 : block.size;
      auto start = reinterpret_cast<uintptr_t>(block.data);
      if (where >= start && where - start < extent) return handleOf(i, block.generation);
    }
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

UINT GlobalFlags(HGLOBAL handle) {
  Block* block = find(handle);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return GMEM_INVALID_HANDLE;
  }
  return block->locks > 0xFF ? 0xFF : block->locks;
}

namespace winstub {

size_t liveBlocks() { return heap().live; }

void keepFreedMemory() {
  mallopt(M_TRIM_THRESHOLD, kKeptBytes);
  mallopt(M_MMAP_THRESHOLD, kMappedBytes);
}

}  // namespace winstub
