// Numbers of the cutting plug-in's medium pictures: the plotter with the
// medium on it as the main dialog shows it beside the preview. Indexed
// [plotter type is not flatbed][column]: columns 0 to 3 are the plot's
// rotation (the artwork turned 0, 1, 2 or 3 quarter turns), 4 and 5 the jobs
// with registration marks, the medium loaded normally or a quarter turn round.
#pragma once

#include <cstdint>

constexpr int32_t kPicFlatbedRotate0 = 401;
constexpr int32_t kPicFlatbedRotate90 = 402;
constexpr int32_t kPicFlatbedRotate180 = 403;
constexpr int32_t kPicFlatbedRotate270 = 404;
constexpr int32_t kPicFlatbedMarks = 405;
constexpr int32_t kPicFlatbedMarksRotated = 406;
constexpr int32_t kPicFrictionRotate0 = 407;
constexpr int32_t kPicFrictionRotate90 = 408;
constexpr int32_t kPicFrictionRotate180 = 409;
constexpr int32_t kPicFrictionRotate270 = 410;
constexpr int32_t kPicFrictionMarks = 411;
constexpr int32_t kPicFrictionMarksRotated = 412;

constexpr int32_t kMediumPictureSide = 143;  // pixels, square
constexpr int32_t kMediumMarksColumn = 4;    // marks used, medium loaded normally; 5: loaded rotated

constexpr int32_t kMediumPictures[2][6] = {
    {kPicFlatbedRotate0, kPicFlatbedRotate90, kPicFlatbedRotate180, kPicFlatbedRotate270, kPicFlatbedMarks,
     kPicFlatbedMarksRotated},
    {kPicFrictionRotate0, kPicFrictionRotate90, kPicFrictionRotate180, kPicFrictionRotate270, kPicFrictionMarks,
     kPicFrictionMarksRotated},
};
