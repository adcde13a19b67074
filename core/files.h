// Whether a file exists, as the system has always asked it: a file search
// for the path, closed again at once; and the system's words for why a file
// could not be used.
#pragma once

#include <cstddef>
#include <cstdint>

bool fileExists(const char* path);
// The system's text for an error code, without its line end ("error N" for
// a code it has no text for).
void systemErrorText(uint32_t error, char* text, size_t capacity);
