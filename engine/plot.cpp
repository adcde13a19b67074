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
#include "engine/cutting_conditions.h"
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

// Whether a segment draws anything: a dot (all four points equal) does not.
bool draws(const BzSegment& b) {
  auto same = [](const BzPoint& p, const BzPoint& q) { return p.x == q.x && p.y == q.y; };
  return !(same(b.p0, b.p1) && same(b.p0, b.p2) && same(b.p0, b.p3));
}

bool objectDraws(const CutObject& object) {
  BzSegment segment;
  for (int32_t j = 0; j < object.segmentCount; ++j)
    if (getCutSegment(&object, j, &segment) && draws(segment)) return true;
  return false;
}

// Whether an untiled job would cut anything: an object that draws and that
// the area test lets through for some copy. Copies lie at positive pitches,
// so the last copy is the one the area test lets through most.
bool jobCutsSomething(const CutSettings* s) {
  OutputGeometry* g = outputGeometry();
  g->copyRow = g->copyCountX - 1;
  g->copyCol = g->copyCountY - 1;
  bool found = false;
  CutObject object;
  for (int32_t i = 0; !found && i < getObjCnt(); ++i)
    found = getCutObject(i, &object) && isObjectInArea(s, object.left, object.top, object.right, object.bottom) &&
            objectDraws(object);
  g->copyRow = g->copyCol = 0;
  return found;
}

bool tileCutsSomething() {
  CutObject piece;
  for (int32_t i = 0; i < getTileObjCnt(); ++i)
    if (getTileObject(i, &piece) && objectDraws(piece)) return true;
  return false;
}

// The geometry of the plot as its job will have it: 1, or 0 after telling
// the user why the copies cannot be cut.
int copiesFit(CutSettings* s) {
  int32_t refusal = kCopiesTooLarge;
  if (computeOutputGeometry(s, &refusal)) return 1;
  showSimpleMessage(refusal == kCopiesOverlap ? kStrMatrixCopyOverlap : kStrMatrixCopyTooLarge);
  return 0;
}

// One whole job: header, passes, trailer. 1 when the plotter got it whole,
// or when the job could not be opened: the header has told the user, and the
// plot goes on and answers 1 as it always has (a tiled plot asks for the
// next page); whoever needs to know whether a job reached the queue asks the
// spooler, not this answer. 0 when it stopped half way.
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

// A page that holds nothing to cut is not sent; a plot whose every
// confirmed page was empty answers 0.
int writeTiles(CutSettings* s, int32_t countX, int32_t countY) {
  int32_t pages = countX * countY;
  int result = 1;
  int32_t confirmed = 0, empty = 0;
  for (int32_t a = 0; a < countX && result == 1; ++a) {
    for (int32_t b = 0; b < countY; ++b) {
      int answer = confirmTilePage(a * countY + b + 1, pages);
      if (answer == IDNO) continue;
      if (answer != IDYES) {  // Cancel: the pages already sent stay sent
        disposeTileObjects();
        return 1;
      }
      ++confirmed;
      if (!clipTileObjects(s, a, b)) {
        showSimpleMessage(kStrTileNotClipped);
        continue;
      }
      if (!tileCutsSomething()) {
        // Nothing of the plot is lost: the user is told, not warned.
        ++empty;
        showNoteFormat(kStrPageEmpty);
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
  return confirmed > 0 && empty == confirmed ? 0 : result;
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
  // From here on the record holds the job's own values (registration-mark
  // mode plots at full size, unturned, without border or tiles) and the
  // output area takes in the weed border the job adds: the layout and the
  // geometry check, before the question, the plot that is cut after it.
  JobOverride override(s);
  widenOutputAreaForFrame(s);
  if (!plotLayoutFits(s) || !copiesFit(s)) return 0;

  char format[256], question[512], second[256];
  fetchString(kStrConfirmOutput, format, sizeof format);
  std::snprintf(question, sizeof question, format, portOf(s->spooler, s->Driver));
  fetchString(kStrConfirmMarksPen, second, sizeof second);
  if (confirmPlot(question, s->Kelvo_use ? 1 : 0, second) != IDYES) return 0;
  tellConditionsNotLoaded(s);

  if (!s->Tile) sortCutObjects(s);
  addFrameObject(s);
  if (!copiesFit(s)) return 0;
  setupTiles(s);
  int32_t countX = 1, countY = 1;
  getTileCount(&countX, &countY);

  int passes = s->NumOfCut < 0 ? 1 : s->NumOfCut + 1;
  if (s->Tile && static_cast<int64_t>(countX) * countY > 1) return writeTiles(s, countX, countY);
  if (!jobCutsSomething(s)) {
    showSimpleMessage(kStrNothingToCut);
    return 0;
  }
  const OutputGeometry* g = outputGeometry();
  if (s->MatrixCopy && static_cast<int64_t>(g->copyCountX) * g->copyCountY > 1) return writeWholeJob(s, passes, true);
  if (s->Tile) sortCutObjects(s);
  return writeWholeJob(s, passes, false);
}

int plotLayoutFits(CutSettings* settings) {
  PreviewView view;
  return view.layout(nullptr, StepRect{0, 0, 255, 255}, settings);
}
