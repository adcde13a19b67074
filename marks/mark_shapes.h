// The geometry of the marks, in document points (y up): four corner marks of
// three points each around the placed rectangle, and pairs of intermediate
// marks (a bar across the side and an arm from its middle) along the two
// sides the media feed runs along. Pattern 1 turns the arms away from the
// rectangle, pattern 2 towards it. Pure arithmetic; the caller makes paths.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdk/ai_types.h"

struct MarkPath {
  int32_t count;           // 2 or 3 points
  AIRealPoint points[3];   // in path order; a corner mark's middle point lies on the corner
};

// The corner marks in the order they are made: lower left, lower right,
// upper left, upper right. placed: MarkCorner order. armLength in points.
void cornerMarkPaths(const AIRealPoint placed[4], float armLength, int32_t pattern, MarkPath marks[4]);

// How many pairs fit along a distance (mm): they stand at whole steps from
// the lower or left side while at least one and a half steps and two mark
// lengths remain, counted in whole tenths of a millimetre.
int32_t intermediatePairCount(float stepMM, float lengthMM, float distanceMM);

// Four two-point paths per pair, pair by pair. feedDirection 0 (vertical):
// pairs on the left and right sides; 1 (horizontal): on the top and bottom.
std::vector<MarkPath> intermediateMarkPaths(const AIRealPoint placed[4], float lengthMM, float stepMM,
                                            float distanceMM, int32_t feedDirection, int32_t pattern);
