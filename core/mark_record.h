// The registration-mark record: the contract between the two plug-ins. The
// mark plug-in writes it into the title of the marks layer it makes; the
// cutting plug-in reads it back into the settings record and never cuts,
// lists or assigns a marks layer. Do not change the format: it is stored in
// users' documents.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/sdk/ai_types.h"

struct CutSettings;

// The marks layer's name; a layer whose title contains it without the tilde
// is a marks layer.
#define kMarksLayerTitle "~Mirolant Registration Marks"
#define kMarksLayerName "Mirolant Registration Marks"
constexpr size_t kMarkRecordMaxLength = 255;  // the title travels as a length-prefixed string

struct MarkRecordValues {
  int32_t shape;          // 0 pattern 1, 1 pattern 2
  double length;          // mm (a length entered in inches is given times 25.4)
  double thickness;       // mm
  int32_t originAligned;  // the document origin was moved to the marks
  int32_t fiveMMSteps;    // marks made in 5-mm (1/4-inch) increments
  double distanceX;       // mm between the standard points
  double distanceY;       // mm
  int32_t intermediate;   // intermediate marks were made
  int32_t feedDirection;  // 1 horizontal, 0 vertical
  double step;            // mm between intermediate marks
};

// The whole title, "~Mirolant Registration Marks 2\t..." with thirteen fields.
// Answers 1, or 0 when it would not fit in capacity or in 255 characters, or
// a value is not a finite number (the title is then left as it was).
int formatMarkRecord(char* title, size_t capacity, const MarkRecordValues& values);

// The one rule for "is this the marks layer", whatever limit a caller has on
// the titles it reads.
bool isMarksLayerTitle(const char* title);

// ---- Reading the record back (the cutting plug-in) -------------------------

// Reads the record of the first marks layer in layer order into the settings'
// registration-mark fields, with the display texts and the fall-backs of
// Kelvo_mode and Kelvo_media, and leaves the current layer as it found it.
// No marks layer is success with markRecordFound 0 (the mark values then read
// as 0, never an earlier document's). Answers 0, changing no field, when the
// marks layer cannot be made current or the host cannot list the layers;
// *error (when given) then holds the host's code, and 0 otherwise.
int readMarkRecord(CutSettings* settings, HostErr* error = nullptr);

// The older form of the record: a text object on the current layer. Answers
// 1 with its text (at most 255 bytes and a NUL) in text, or 0 with text empty.
constexpr size_t kMarkRecordTextCapacity = 256;
int readMarkRecordText(char* text);

// The first text object of the layer whose text before its first tab reads
// as the number 1; null when there is none or the host fails.
AIArtHandle findMarkRecordTextArt(AILayerHandle layer);
