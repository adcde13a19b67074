// String helpers: NUL-terminated and length-prefixed strings side by side (a
// length byte, read unsigned, then at most 255 characters), blank trimming, and
// bounded copies and joins for every fixed buffer the system fills.
#pragma once

#include <cstddef>
#include <cstdint>

typedef unsigned char PascalString[256];  // length byte + at most 255 characters

// Null (string unchanged) for a string of 256 characters or more.
unsigned char* cToPascalInPlace(char* text);
char* pascalToCInPlace(unsigned char* text);
void copyPascalString(unsigned char* destination, const unsigned char* source);
// The destination receives the characters and a NUL; the source is left alone.
void copyPascalToCString(char* destination, const unsigned char* source);

// Blanks are space, tab, carriage return and line feed. Null, empty and
// over-256-character strings stay unchanged; trimRight never removes the first
// character.
char* trimLeft(char* text);
char* trimRight(char* text);

// Copies at most capacity-1 bytes and a NUL, never splitting a UTF-8 character.
// Answers 1 when the whole text fitted.
int copyBounded(char* destination, size_t capacity, const char* source);
// folder + "\" (only when the folder does not end with one) + name. An
// over-long result writes nothing but a trace line and answers 0.
int joinPath(char* destination, size_t capacity, const char* folder, const char* name);

struct IntRect {  // left, top, right, bottom
  int32_t left, top, right, bottom;
};
IntRect* offsetIntRect(IntRect* rect, int32_t dx, int32_t dy);
