// The cutting plug-in's twelve medium pictures (resources/medium_picture_ids.h
// numbers them): line drawings of a flatbed or a friction-feed plotter with
// the medium on it, showing how the plot turns the artwork or, for jobs with
// registration marks, how the marked sheet is loaded. Each is 143 x 143 pixels.
#pragma once

#include <cstdint>

#include "platform/sdk/resources.h"

// The twelve pictures in the order of kMediumPictures, flatbed row first.
const PictureResource* mediumPictures(int32_t* count);
