// The host program's heap: on transparent huge pages, and keeping what is
// freed for what comes next.
#pragma once

namespace hostapp {

// Starts the program again, once, with glibc's heap on transparent huge
// pages. A plot of 10^5 paths touches ~200 MB of fresh heap; one page fault per
// 4 KiB page was a fifth of its time. glibc reads the switch only as it starts,
// from its environment, hence the restart. Returns when the heap already has
// it, when the sanitizers' allocator stands in for glibc's, or when the
// program cannot be started again (then it runs on as it is).
void restartWithHugePages(char** argv);

// Keeps freed memory in the heap instead of handing it back to the system,
// from the first allocation on. The document's text and its parse (tens of
// megabytes) are freed once it is read; kept, the plug-ins' objects reuse
// their pages, where fresh ones cost a fault and a clearing each.
void keepFreedMemory();

}  // namespace hostapp
