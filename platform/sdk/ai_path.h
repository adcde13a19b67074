// A path's anchor points with their direction handles, whether it is closed
// and whether it is a guide, and the cubic Bézier of each of its segments. A
// path of n anchors has n segments: segment i runs from anchor i to anchor
// i + 1, the last one back to anchor 0 on a closed path; on an open path the
// last segment is four times the last anchor. Calls on art that is not a path
// answer kWrongArtTypeErr, except GetPathGuide. One table serves versions 4,
// 5 and 6.
#pragma once

#include "platform/sdk/ai_types.h"

#define kAIPathSuite "AI Path Suite"

// One anchor point. A handle equal to p is retracted; a straight segment has
// both of its handles retracted.
struct AIPathSegment {
  AIRealPoint p;    // the anchor, points; y up
  AIRealPoint in;   // handle of the segment arriving at p
  AIRealPoint out;  // handle of the segment leaving p
  HostBool corner;  // 0: a smooth point, its handles on one line through p
};

struct AIPathSuite {
  HostErr (*GetPathSegmentCount)(AIArtHandle path, int32_t* count);
  // Shrinks the path to `count` anchors, or grows it with copies of its last
  // anchor (a corner at 0, 0 when it has none). count >= 0.
  HostErr (*SetPathSegmentCount)(AIArtHandle path, int32_t count);
  // Copies anchors first to first + count - 1; kBadParameterErr, copying
  // nothing, when that range is not inside the path.
  HostErr (*GetPathSegments)(AIArtHandle path, int32_t first, int32_t count, AIPathSegment* segments);
  // Overwrites anchors first to first + count - 1 (set the count first);
  // kBadParameterErr, changing nothing, when the range is not inside the path.
  HostErr (*SetPathSegments)(AIArtHandle path, int32_t first, int32_t count, const AIPathSegment* segments);
  HostErr (*GetPathClosed)(AIArtHandle path, HostBool* closed);
  HostErr (*SetPathClosed)(AIArtHandle path, HostBool closed);
  // Art of any kind may be asked; only a path can be a guide.
  HostErr (*GetPathGuide)(AIArtHandle art, HostBool* guide);
  // The Bézier of segment `index`, 0 to count - 1 (see above).
  HostErr (*GetPathBezier)(AIArtHandle path, int32_t index, AIRealBezier* bezier);
};
