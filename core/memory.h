// Memory blocks over the operating system's global memory, with the vocabulary
// of movable blocks: a handle that is locked to reach the data only while it is
// used, and pointer blocks that stay locked for life. Every failure writes one
// trace line to the debugger output and answers an empty result.
#pragma once

#include <cstddef>

typedef void* Handle;  // a movable block; null means none

Handle newHandle(size_t bytes);                   // zero-filled; null on failure
Handle setHandleSize(Handle handle, size_t bytes); // null on failure, the old block whole
size_t getHandleSize(Handle handle);              // 0 on failure
void* lockHandle(Handle handle);                  // null on failure
int unlockHandle(Handle handle);                  // nonzero while still locked
void disposeHandle(Handle handle);

void* NewPtr(size_t bytes);  // zero-filled and locked for life; null for 0 bytes or on failure
void DisposePtr(void* address);

// Copies count bytes; the ranges may overlap. The source comes first.
void moveBytes(const void* source, void* destination, size_t count);
