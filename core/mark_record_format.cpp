// Writing the registration-mark record and recognising the marks layer.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/mark_record.h"

namespace {

// "%0.2f" of anything larger would exceed the record's 11-character fields.
bool fitsField(double value) { return std::isfinite(value) && std::fabs(value) < 1e7; }

}  // namespace

// Every double is checked before anything is written, so a NaN, an infinity or a value of 1e7 or
// more answers 0 and never reaches the title.
int formatMarkRecord(char* title, size_t capacity, const MarkRecordValues& v) {
  if (!fitsField(v.length) || !fitsField(v.thickness) || !fitsField(v.distanceX) || !fitsField(v.distanceY) ||
      !fitsField(v.step))
    return 0;
  char text[512];
  // The text is built in a local buffer first, so any failure below leaves the caller's title as
  // it was; the three fields after distanceY are always written as 0.
  int length = std::snprintf(text, sizeof text, "%s 2\t%d\t%0.2f\t%0.2f\t%d\t%d\t%0.2f\t%0.2f\t0\t0\t0\t%d\t%d\t%0.2f",
                             kMarksLayerTitle, v.shape, v.length, v.thickness, v.originAligned, v.fiveMMSteps,
                             v.distanceX, v.distanceY, v.intermediate, v.feedDirection, v.step);
  // The copy needs length plus one byte for the NUL, so a 255-character record needs a capacity of
  // at least 256.
  if (length < 0 || static_cast<size_t>(length) > kMarkRecordMaxLength || static_cast<size_t>(length) >= capacity)
    return 0;
  std::memcpy(title, text, static_cast<size_t>(length) + 1);
  return 1;
}

// The name without the tilde is matched anywhere in the title, so the tilde-prefixed title matches
// too.
bool isMarksLayerTitle(const char* title) { return title != nullptr && std::strstr(title, kMarksLayerName) != nullptr; }
