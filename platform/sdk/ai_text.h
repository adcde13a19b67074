// The contents of text art. Host CS2 reads a text frame through a text range
// (AI Text Frame Suite and ATE TextRange Suite, version 1 each: host Unicode
// strings); hosts 8 to 10 read a text object's runs (AI Text Run Suite,
// versions 5 to 7: NUL-terminated UTF-8). A text of the stand-in's documents
// is one run of unstyled characters, its lines joined as the file had them.
// Calls on art that is not text answer kWrongArtTypeErr.
#pragma once

#include "platform/sdk/ai_types.h"

#define kAITextFrameSuite "AI Text Frame Suite"
#define kATETextRangeSuite "ATE TextRange Suite"
#define kAITextRunSuite "AI Text Run Suite"

// A range over a text's characters; the plug-in owns it until it releases it,
// the host counts the ranges alive. It dies with its text (kBadParameterErr).
typedef struct ATETextRangeOpaque* ATETextRangeRef;

struct AITextFrameSuite {
  // A range over the frame's whole text.
  HostErr (*GetTextRange)(AIArtHandle frame, ATETextRangeRef* range);
};

struct ATETextRangeSuite {
  // *size := the range's length in UTF-16 units.
  HostErr (*GetSize)(ATETextRangeRef range, int32_t* size);
  // The range's text, at most capacity - 1 units and a NUL (a surrogate pair
  // is never split); *length := the units written, without the NUL (length
  // may be null). capacity >= 1.
  HostErr (*GetContents)(ATETextRangeRef range, HostUnichar* text, int32_t capacity, int32_t* length);
  HostErr (*Release)(ATETextRangeRef range);
};

struct AITextRunSuite {
  // *count := 1 for a text with characters, 0 for an empty one.
  HostErr (*CountTextRuns)(AIArtHandle text, int32_t* count);
  // Run `run` (0 to count - 1) as UTF-8, at most capacity - 1 bytes cut on a
  // character boundary, and a NUL; *length := the bytes written, without the
  // NUL (length may be null). capacity >= 1.
  HostErr (*GetTextRunChars)(AIArtHandle text, int32_t run, char* chars, int32_t capacity, int32_t* length);
};
