// The cutting conditions a body pass puts in front of an object: none (the
// plotter's own panel), the "Set now" condition once per pass, or the media
// condition of the object's layer or stroke colour from the media library,
// sent only as far as it differs from what the plotter holds. The weed-border
// frame always takes the default media.
#pragma once

#include "engine/cut_objects.h"

struct CutSettings;

// Output methods, the OutPutMethod setting. Do not change: stored in settings files.
enum : int32_t {
  kConditionsOfPlotter = 0,
  kConditionsSetNow = 1,
  kConditionsByLayer = 2,
  kConditionsByColor = 3,
};

// Sends the object's conditions and updates the stream's condition memory.
// 1 when every line was sent (or none was due); 0 when a line was not taken
// whole (CommandState::failure is then kStreamWriteFailed).
int sendCuttingConditions(const CutSettings* settings, const CutObject& object);
// Tells the user, before a plot by layer or by colour, of each layer or
// colour it cuts that is assigned a media condition the library did not
// load: which one, which condition, and that the plotter's own conditions
// (or those last sent in the job) cut it.
void tellConditionsNotLoaded(const CutSettings* settings);
