// The host program's heap on transparent huge pages.
#pragma once

namespace hostapp {

// Starts the program again, once, with glibc's heap on transparent huge
// pages. A plot of 10^5 paths touches ~200 MB of fresh heap; one page fault per
// 4 KiB page was a fifth of its time. glibc reads the switch only as it starts,
// from its environment, hence the restart. Returns when the heap already has
// it, when the sanitizers' allocator stands in for glibc's, or when the
// program cannot be started again (then it runs on as it is). Ctrl-C and
// SIGTERM are held back across the restart: the new program's guard
// (guardInterrupts) takes them.
void restartWithHugePages(char** argv);

}  // namespace hostapp
