// The plot job driver. Every job a header opens is ended before the next one
// starts; a job the plotter did not get whole is ended, reported and stops
// the plot, so a partial job is never reported as done.
#include "engine/plot.h"

#include <cstdio>
#include <cstring>

#include "core/message_box.h"
#include "core/settings.h"
#include "core/string_table.h"
#include "engine/collect.h"
#include "engine/command_stream.h"
#include "engine/cut_objects.h"
#include "engine/ordering.h"
#include "engine/output_geometry.h"
#include "engine/preview.h"
#include "engine/spooler.h"
#include "engine/tiling.h"
#include "host/globals.h"
#include "resources/string_ids.h"

namespace {

// The values registration-mark mode replaces for the job, put back on every
// way out.
struct JobOverride {
  explicit JobOverride(CutSettings* settings) : s(settings), active(settings->Kelvo_use != 0) {
    if (!active) return;
    scale = s->Scale;
    rotate = s->Rotate;
    cutFrame = s->CutFrame;
    tile = s->Tile;
    s->Scale = 100;
    s->Rotate = 0;
    s->CutFrame = 0;
    s->Tile = 0;
  }
  ~JobOverride() {
    if (!active) return;
    s->Scale = scale;
    s->Rotate = rotate;
    s->CutFrame = cutFrame;
    s->Tile = tile;
  }
  CutSettings* s;
  bool active;
  int32_t scale = 0, rotate = 0, cutFrame = 0, tile = 0;
};

const char* portOf(const PlotterSpooler* spooler, const char* driver) {
  for (int32_t i = 0; i < spooler->matchCount; ++i)
    if (std::strcmp(spooler->matches[i].name, driver) == 0) return spooler->matches[i].port;
  return "";
}

// A writer that answered 0 with the job still open: drop the job rather than
// end it, since an ended job goes to the plotter however little of it came,
// and tell the user.
int abandonJob(CutSettings* s) {
  if (s->spooler != nullptr && s->spooler->busy) s->spooler->AbandonJob();
  showSimpleMessage(kStrJobIncomplete);
  return 0;
}

// One whole job: header, passes, trailer. 1 when the plotter got it whole,
// or when the job could not be opened (the header has told the user and the
// plot goes on, as it always has); 0 when it stopped half way.
int writeWholeJob(CutSettings* s, int passes, bool copies) {
  if (!writeJobHeader(s)) return s->spooler->busy ? abandonJob(s) : 1;
  if (copies) {
    OutputGeometry* g = outputGeometry();
    for (g->copyRow = 0; g->copyRow < g->copyCountX; ++g->copyRow) {
      for (g->copyCol = 0; g->copyCol < g->copyCountY; ++g->copyCol) {
        if (!writeCopyOrigin(s)) return abandonJob(s);
        for (int pass = 0; pass < passes; ++pass)
          if (!writeBodyPass(s)) return abandonJob(s);
      }
    }
  } else {
    for (int pass = 0; pass < passes; ++pass)
      if (!writeBodyPass(s)) return abandonJob(s);
  }
  if (!writeJobTrailer(s)) {
    abandonJob(s);
    return 0;
  }
  return 1;
}

int writeTiles(CutSettings* s, int32_t countX, int32_t countY) {
  int32_t pages = countX * countY;
  int result = 1;
  for (int32_t a = 0; a < countX && result == 1; ++a) {
    for (int32_t b = 0; b < countY; ++b) {
      int answer = confirmTilePage(a * countY + b + 1, pages);
      if (answer == IDNO) continue;
      if (answer != IDYES) {  // Cancel: the pages already sent stay sent
        disposeTileObjects();
        return 1;
      }
      if (!clipTileObjects(s, a, b)) {
        showSimpleMessage(kStrTileNotClipped);
        continue;
      }
      if (!writeTileHeader(s)) {
        if (s->spooler->busy) result = abandonJob(s);
      } else if (!writeBodyPass(s) || !writeTileTrailer(s)) {
        result = abandonJob(s);
      }
      if (result != 1) break;
    }
  }
  disposeTileObjects();
  return result;
}

}  // namespace

int outputToPlotter(CutSettings* settings) {
  CutSettings* s = settings != nullptr ? settings : gGlobals->settings;
  if (getObjCnt() == 0) {
    showSimpleMessage(kStrNoOutputObjects);
    return 0;
  }
  if (s->spooler == nullptr || s->spooler->matchCount == 0) {
    showSimpleMessage(kStrNoDriver);
    return 0;
  }
  if (!s->spooler->SelectPrinter(s->Driver)) {
    showSimpleMessage(kStrSpecifiedDriverNotFound);
    return 0;
  }
  if (!plotLayoutFits(s)) return 0;

  char format[256], question[512], second[256];
  fetchString(kStrConfirmOutput, format, sizeof format);
  std::snprintf(question, sizeof question, format, portOf(s->spooler, s->Driver));
  fetchString(kStrConfirmMarksPen, second, sizeof second);
  if (confirmPlot(question, s->Kelvo_use ? 1 : 0, second) != IDYES) return 0;

  JobOverride override(s);
  if (!s->Tile) sortCutObjects(s);
  addFrameObject(s);
  if (!computeOutputGeometry(s)) return 0;
  setupTiles(s);
  int32_t countX = 1, countY = 1;
  getTileCount(&countX, &countY);

  int passes = s->NumOfCut + 1;
  if (s->Tile && static_cast<int64_t>(countX) * countY > 1) return writeTiles(s, countX, countY);
  const OutputGeometry* g = outputGeometry();
  if (s->MatrixCopy && static_cast<int64_t>(g->copyCountX) * g->copyCountY > 1) return writeWholeJob(s, passes, true);
  if (s->Tile) sortCutObjects(s);
  return writeWholeJob(s, passes, false);
}

int plotLayoutFits(CutSettings* settings) {
  PreviewView view;
  return view.layout(nullptr, StepRect{0, 0, 255, 255}, settings);
}
