// The registration-mark record: the contract between the two plug-ins. The
// mark plug-in writes it into the title of the marks layer it makes; the
// cutting plug-in reads it back into the settings record and never cuts,
// lists or assigns a marks layer. Do not change the format: it is stored in
// users' documents.
#pragma once

#include <cstddef>
#include <cstdint>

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
