// Memory blocks over global memory. The trace texts are what a developer
// watching the debugger output searches for; keep them as they are.
#include "core/memory.h"

#include <cstring>

#include "platform/win/winstub.h"

Handle newHandle(size_t bytes) {
  // GHND gives a moveable block filled with zeros; a failure answers null after the trace.
  HGLOBAL block = GlobalAlloc(GHND, bytes);
  if (block == nullptr) OutputDebugStringA("<<Error>> GlobalAlloc: Can not alloc Memory \n");
  return block;
}

Handle setHandleSize(Handle handle, size_t bytes) {
  // On failure this answers null while the old handle stays valid, so a caller must not overwrite
  // its handle before checking; any growth is zero-filled.
  HGLOBAL block = GlobalReAlloc(handle, bytes, GMEM_MOVEABLE | GMEM_ZEROINIT);
  if (block == nullptr) OutputDebugStringA("<<Error>> setHandleSize: Can not re-alloc Memory\n");
  return block;
}

size_t getHandleSize(Handle handle) {
  size_t bytes = GlobalSize(handle);
  // GlobalSize answers 0 on failure, so an empty block traces too.
  if (bytes == 0) OutputDebugStringA("<<Error>> getHandleSize: Can not Get Memory size\n");
  return bytes;
}

void* lockHandle(Handle handle) {
  void* address = GlobalLock(handle);
  if (address == nullptr) OutputDebugStringA("<<Error>> GlobalLoc: Can not lock Memory\n");
  return address;
}

// Answers nonzero while the block is still locked.
int unlockHandle(Handle handle) { return GlobalUnlock(handle); }

void disposeHandle(Handle handle) {
  // GlobalFree answers null on success, so only a failure traces.
  if (GlobalFree(handle) != nullptr) OutputDebugStringA("<<Error>> GlobalFree: Can not free Memory\n");
}

void* NewPtr(size_t bytes) {
  // Zero bytes answer null with no trace, though DisposePtr traces on that null.
  if (bytes == 0) return nullptr;
  HGLOBAL block = GlobalAlloc(GHND, bytes);
  if (block == nullptr) {
    OutputDebugStringA("<<Error>> NewPtr: Memory Alloc Error\n");
    return nullptr;
  }
  // The block stays locked for its whole life; DisposePtr finds it again from the address through
  // GlobalHandle.
  void* address = GlobalLock(block);
  if (address == nullptr) {
    OutputDebugStringA("<<Error>> NewPtr: Memory Lock Error\n");
    GlobalFree(block);
  }
  return address;
}

void DisposePtr(void* address) {
  if (address == nullptr) {
    OutputDebugStringA("<<Error>> DisposePtr: Handle is NULL\n");
    return;
  }
  HGLOBAL block = GlobalHandle(address);
  if (block == nullptr) {
    OutputDebugStringA("<<Error>> DisposePtr: Handle Call Error\n");
    return;
  }
  // This undoes the lock NewPtr took before the block is freed.
  GlobalUnlock(block);
  if (GlobalFree(block) != nullptr) OutputDebugStringA("<<Error>> GlobalFree: Can not free Memory\n");
}

void moveBytes(const void* source, void* destination, size_t count) {
  // The source comes first; memmove copes with overlapping ranges.
  if (count != 0) std::memmove(destination, source, count);
}
