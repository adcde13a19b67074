// Finding the reference rectangle in the selection: only selected paths are
// asked for, so a selected text or image beside the rectangle does not count.
// Two queries of the host per check (the selection, then the path's anchors),
// whatever the document's size.
#include "marks/reference.h"

#include "host/suites.h"
#include "marks/marks_state.h"
#include "marks/placement.h"

bool isReferenceRectangle(const AIRealPoint p[4]) {
  for (int i = 0; i < 4; ++i) {
    const AIRealPoint& a = p[i];
    const AIRealPoint& b = p[(i + 1) % 4];
    if (a.x != b.x && a.y != b.y) return false;
  }
  // Marks around a line or a point would lie on each other.
  MarksDialogState corners{};
  normaliseCorners(&corners, p);
  const AIRealPoint& lowerLeft = corners.measuredCorners[kLowerLeft];
  const AIRealPoint& upperRight = corners.measuredCorners[kUpperRight];
  return lowerLeft.x != upperRight.x && lowerLeft.y != upperRight.y;
}

ReferenceCheck findReferenceRectangle(AIArtHandle* art, AIRealPoint anchors[4], HostErr* error) {
  *art = nullptr;
  *error = kNoErr;
  AIArtHandle selected[2] = {nullptr, nullptr};
  int32_t count = 0;
  // No document, or a host that cannot tell, selects nothing.
  if (sAIMatchingArt->GetSelectedArt(kAIPathArt, selected, 2, &count) != kNoErr || count != 1) {
    return ReferenceCheck::NotFound;
  }
  int32_t anchorCount = 0;
  if ((*error = sAIPath->GetPathSegmentCount(selected[0], &anchorCount)) != kNoErr) return ReferenceCheck::HostFailed;
  if (anchorCount != 4) return ReferenceCheck::NotFound;
  AIPathSegment segments[4];
  if ((*error = sAIPath->GetPathSegments(selected[0], 0, 4, segments)) != kNoErr) return ReferenceCheck::HostFailed;
  for (int i = 0; i < 4; ++i) anchors[i] = segments[i].p;
  if (!isReferenceRectangle(anchors)) return ReferenceCheck::NotFound;
  *art = selected[0];
  return ReferenceCheck::Found;
}
