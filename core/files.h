// Whether a file exists, as the system has always asked it: a file search
// for the path, closed again at once; and the system's words for why a file
// could not be used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

bool fileExists(const char* path);
// The system's text for an error code, without its line end ("error N" for
// a code it has no text for).
void systemErrorText(uint32_t error, char* text, size_t capacity);

// A profile file's section names, in file order; the list grows with a
// document's colours (10^4 colours list 300 KB), so it is read whole.
std::vector<std::string> profileSectionNames(const char* path);
// Whether the key stands in the section, also with an empty value.
bool profileHasKey(const char* section, const char* key, const char* path);
