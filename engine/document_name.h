// The file name of the document being plotted, for the print job's title.
// The host keeps the document's path in its own form (a display path on CS2,
// a platform file specification of at most 299 characters on hosts 8 to 10);
// this is the one place that asks it.
#pragma once

#include <cstddef>

// Answers 1 with the part of the document's file path after its last
// backslash, NUL-terminated and cut to capacity-1 bytes; answers 0 with name
// "" when the document was never saved, its path holds no backslash or the
// host cannot give it. Nothing is written when capacity is 0.
int documentFileName(char* name, size_t capacity);
