// The mark settings: the values the registration-mark dialog starts from,
// kept as the KelvoMake keys of the settings file's [Kelvo] section, read
// each time the dialog opens and written when marks are created. Hosts 8 to
// 10 share the cutting plug-in's file (so the unit follows its setting); the
// CS2 build keeps a file of its own. Do not change the keys: users' files.
#pragma once

#include <cstdint>

constexpr int kMarkTextMax = 11;  // characters of a length text the dialog takes

struct MarkSettings {
  int32_t unit;                         // [Plotter] ScaleUnit: 0 mm, 1 inch (any other value reads as inch)
  int32_t pattern;                      // 1 pattern 1; anything else is pattern 2
  char lengthText[kMarkTextMax + 1];    // mark length in the unit
  char thicknessText[kMarkTextMax + 1]; // mark thickness in the unit
  int32_t alignOrigin;                  // 1: move the document origin to the marks
  int32_t increments;                   // 1: distances in 5-mm or 1/4-inch increments
  int32_t intermediate;                 // 1: intermediate marks
  int32_t feedDirection;                // 1 horizontal, 0 vertical
  char stepText[kMarkTextMax + 1];      // intermediate-mark step in the unit
};

// What a missing settings file gives: millimetres, pattern 2, 15 mm long,
// 0.5 mm thick, align and increments on, no intermediate marks, horizontal
// feed, a 500 mm step.
void setMarkSettingsDefaults(MarkSettings* settings);

// Answers 1 with the settings of the file (defaults for a missing file or
// key; a text longer than kMarkTextMax counts as missing), or 0, the
// settings unchanged, when the file's [Generic] header is not ours.
int readMarkSettings(MarkSettings* settings);

// Writes the header, KelvoVersion "1.0" and every KelvoMake key, both unit
// forms of each length. Answers 1, or 0 when the file could not be written
// (the keys before the failing one may stand).
int writeMarkSettings(int32_t pattern, const char* lengthMM, const char* lengthInch, const char* thicknessMM,
                      const char* thicknessInch, int32_t alignOrigin, int32_t increments, int32_t intermediate,
                      int32_t feedDirection, const char* stepMM, const char* stepInch);
