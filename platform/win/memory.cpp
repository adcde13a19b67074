// Global memory: movable blocks reached through opaque handles. The engine
// grows its tables one element at a time, so each block keeps a hidden
// capacity that grows geometrically and a resize is amortised O(1). Handles
// are numbers, never addresses, and are not reused, so a stale handle is
// refused rather than reaching another block. Contents are always zero-filled:
// code written for the real system may rely on fresh memory being clean.
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <unordered_map>

#include "platform/win/machine.h"

namespace {

constexpr size_t kMinCapacity = 16;  // bytes; every block has a distinct, non-null address
constexpr uintptr_t kHandleStep = 8;  // handle numbers: 0x10008, 0x10010, ...

struct Block {
  unsigned char* data;  // owned; calloc'd, at least kMinCapacity bytes
  size_t size;          // bytes the caller sees
  size_t capacity;      // bytes allocated, >= size
  unsigned locks;       // GlobalLock calls not yet matched by GlobalUnlock
};

struct Heap {
  std::unordered_map<uintptr_t, Block> blocks;  // by handle number
  std::map<uintptr_t, uintptr_t> byAddress;     // data address -> handle number
  uintptr_t lastHandle = 0x10000;
};

// Never destroyed: plug-ins may free blocks while the process exits, and blocks
// still live at exit stay reachable instead of showing up as leaks.
Heap& heap() {
  static Heap* state = new Heap;
  return *state;
}

Block* find(HGLOBAL handle) {
  auto found = heap().blocks.find(reinterpret_cast<uintptr_t>(handle));
  return found == heap().blocks.end() ? nullptr : &found->second;
}

// Moves the block's data to a buffer of newCapacity bytes; the old buffer is
// kept whole when memory runs out.
bool reserve(uintptr_t handle, Block& block, size_t newCapacity) {
  void* moved = std::realloc(block.data, newCapacity);
  if (!moved) return false;
  auto* data = static_cast<unsigned char*>(moved);
  if (newCapacity > block.capacity) std::memset(data + block.capacity, 0, newCapacity - block.capacity);
  if (data != block.data) {
    heap().byAddress.erase(reinterpret_cast<uintptr_t>(block.data));
    heap().byAddress[reinterpret_cast<uintptr_t>(data)] = handle;
    block.data = data;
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
  size_t capacity = bytes < kMinCapacity ? kMinCapacity : bytes;
  auto* data = static_cast<unsigned char*>(std::calloc(capacity, 1));
  if (!data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  Heap& state = heap();
  uintptr_t handle = state.lastHandle += kHandleStep;
  state.blocks.emplace(handle, Block{data, bytes, capacity, 0});
  state.byAddress[reinterpret_cast<uintptr_t>(data)] = handle;
  return reinterpret_cast<HGLOBAL>(handle);
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, size_t bytes, UINT /*flags*/) {
  Block* block = find(handle);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (winstub::shouldFail("GlobalReAlloc")) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  uintptr_t number = reinterpret_cast<uintptr_t>(handle);
  if (bytes > block->capacity) {
    size_t grown = block->capacity * 2;
    if (!reserve(number, *block, bytes > grown ? bytes : grown) && !reserve(number, *block, bytes)) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
  } else if (bytes < block->capacity / 4 && block->capacity > kMinCapacity * 4) {
    // Give most of a much-shrunk block back; keeping it is harmless if that fails.
    reserve(number, *block, bytes * 2 < kMinCapacity ? kMinCapacity : bytes * 2);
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
  auto found = heap().blocks.find(reinterpret_cast<uintptr_t>(handle));
  if (found == heap().blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return handle;
  }
  if (winstub::shouldFail("GlobalFree")) {
    SetLastError(ERROR_INVALID_HANDLE);
    return handle;
  }
  heap().byAddress.erase(reinterpret_cast<uintptr_t>(found->second.data));
  std::free(found->second.data);
  heap().blocks.erase(found);
  return nullptr;
}

HGLOBAL GlobalHandle(const void* address) {
  auto& byAddress = heap().byAddress;
  uintptr_t where = reinterpret_cast<uintptr_t>(address);
  auto after = byAddress.upper_bound(where);
  if (address && after != byAddress.begin()) {
    auto holder = std::prev(after);
    const Block& block = heap().blocks.at(holder->second);
    // An empty block still answers for its own address.
    size_t extent = block.size == 0 ? 1 : block.size;
    if (where - holder->first < extent) return reinterpret_cast<HGLOBAL>(holder->second);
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

size_t liveBlocks() { return heap().blocks.size(); }

}  // namespace winstub
