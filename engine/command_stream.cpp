// The job's pieces line by line. Every value is formatted as a 64-bit
// integer, so a negated window edge or a copy origin far out cannot wrap;
// each writer stops at its first line the spooler refuses, so the plotter
// never gets a job with a line missing in the middle.
#include "engine/command_stream.h"

#include <initializer_list>

#include "core/message_box.h"
#include "core/settings.h"
#include "engine/command_line.h"
#include "engine/output_geometry.h"
#include "engine/output_iterator.h"
#include "engine/spooler.h"
#include "engine/tiling.h"
#include "engine/units.h"
#include "resources/string_ids.h"

namespace {

// Do not change: the plotter's fixed lines, byte for byte.
constexpr char kInitLine[] = "=\x03\x03,L0,&1,1,1,\n";
constexpr char kEndLine[] = "&1,1,1,L0,=\x03\x03,\n";
constexpr char kSensingFirst[] = "        TB99,\n";
constexpr char kSensingLast[] = "TB99,\n";
constexpr char kMarksDone[] = "TB0\n";

// The pen's position before a pass: no path starts there.
constexpr int64_t kPenNowhere = INT32_MIN;

// Saturates instead of wrapping: 3,000,000,000 becomes INT32_MAX and -3,000,000,000 becomes
// INT32_MIN, so a stored origin or feed base keeps its sign.
int32_t clampInt32(int64_t value) {
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
}

int64_t magnitude(int64_t value) { return value < 0 ? -value : value; }

// Sends lines to the settings' spooler and notes the first refusal.
class Lines {
 public:
  explicit Lines(const CutSettings& settings) : spooler_(settings.spooler) {}
  bool line(const char* text) { return taken(sendLine(spooler_, text)); }
  bool command(const char* letters, std::initializer_list<int64_t> values) {
    return taken(sendCommand(spooler_, letters, values));
  }

 private:
  // Any nonzero answer counts as taken; a 0 records kStreamWriteFailed in the shared state. Lines
  // keeps no count of refusals, so each writer must stop at its own first false answer.
  static bool taken(int answer) {
    if (answer == 0) commandState()->failure = kStreamWriteFailed;
    return answer != 0;
  }
  PlotterSpooler* spooler_;
};

// Opens the job and starts its memory; 0 after the message when it cannot.
int openJob(const CutSettings& s) {
  CommandState& state = *commandState();
  // The failure is cleared at each open, so a refusal left from an earlier job does not make
  // writeBodyPass of this one stop at once.
  state.failure = kStreamOk;
  if (s.spooler == nullptr || s.spooler->OpenJob() == 0) {
    showSimpleMessage(kStrSpecifiedDriverNotFound);
    state.failure = kStreamNoJob;
    return 0;
  }
  // -1 marks that no line type or pitch went out in this job; sendConditionResets sends its "L"
  // and "B" resets only after a condition has replaced these values.
  state.lastLineType = -1;
  state.lastPitch = -1.0;
  return 1;
}

int closeJob(const CutSettings& s) {
  // A null spooler and a refused close both end as kStreamCloseFailed and 0.
  if (s.spooler == nullptr || s.spooler->CloseJob() == 0) {
    commandState()->failure = kStreamCloseFailed;
    return 0;
  }
  return 1;
}

// The line type and pitch resets, when a layer or colour condition sent them.
bool sendConditionResets(Lines& out) {
  const CommandState& state = *commandState();
  // Each reset goes out only when the job memory differs from the sentinel openJob stored; a
  // refused "L" stops before the "B".
  if (state.lastLineType != -1 && !out.command("L", {0})) return false;
  if (state.lastPitch != -1.0 && !out.command("B", {0})) return false;
  return true;
}

// The registration-mark distance the feed adds, mm: the sensor's travel
// along the medium's feed.
float markFeedDistance(const CutSettings& s) {
  // Kelvo_media 1 turns the medium, so the distance along the feed is the Y correction;
  // Kelvo_hoseipat 1 takes the automatic correction in place of the entered one.
  bool rotated = s.Kelvo_media == 1;
  if (s.Kelvo_hoseipat == 1) return rotated ? s.autoCorrectY : s.autoCorrectX;
  return rotated ? s.Kelvo_hoseiy : s.Kelvo_hoseix;
}

bool sendFeed(Lines& out, const CutSettings& s) {
  // Without a medium feed the trailer sends no "F" line at all.
  if (s.MediaFeed == 0) return true;
  int64_t length;
  // With marks and their correction on a FeedType 0 feed, the length is the mark distance plus the
  // feed size; otherwise the feed size, plus the magnitude of feedBase when FeedType is 0.
  // Example: a 400-step feed size and feedBase -2000 give 2400.
  if (s.Kelvo_use != 0 && s.Kelvo_hosei != 0 && s.FeedType == 0) {
    length = int64_t{mmToSteps(markFeedDistance(s), s.StepSize)} + mmToSteps(s.FeedSize_mm, s.StepSize);
  } else {
    length = mmToSteps(s.FeedSize_mm, s.StepSize);
    if (s.FeedType == 0) length += magnitude(outputGeometry()->feedBase);
  }
  // A zero length still goes out when PlotterType is 0.
  if (length == 0 && s.PlotterType != 0) return true;
  return out.command("F", {length, s.CrossCut});
}

}  // namespace

int writeRegistrationMarkBlock(const CutSettings* settings) {
  if (settings == nullptr) return 0;
  const CutSettings& s = *settings;
  Lines out(s);
  if (!out.line(kSensingFirst) || !out.command("TB50,", {s.Kelvo_media})) return 0;
  // A single mark set (1,1) is sent when there is no array, or in mode 1 without correction,
  // whatever array counts were entered.
  if (s.Kelvo_hairetu == 0 || (s.Kelvo_mode == 1 && s.Kelvo_hosei == 0)) {
    if (!out.command("TB57,", {1, 1})) return 0;
  } else {
    if (!out.command("TB57,", {s.Kelvo_hairetuX, s.Kelvo_hairetuY})) return 0;
    int64_t block = mmToSteps(s.Kelvo_blockmm, s.StepSize);
    // The block pitch is one value sent twice, once per axis, and only when Kelvo_block is on.
    if (s.Kelvo_block != 0 && !out.command("TB59,", {block, block})) return 0;
  }
  // Mark length, shape and thickness go out only when Kelvo_send is on; otherwise none of the
  // three is sent.
  if (s.Kelvo_send != 0) {
    if (!out.command("TB51,", {mmToSteps(s.markLength, s.StepSize)}) || !out.command("TB52,", {s.markShape}) ||
        !out.command("TB53,", {mmToSteps(s.markThickness, s.StepSize)}))
      return 0;
  }
  if (!out.command("TB54,", {0, 0}) || !out.command("TB55,", {s.Kelvo_hosei})) return 0;

  // Without correction the sensing command carries zero offsets.
  int64_t x = 0, y = 0;
  if (s.Kelvo_hosei != 0) {
    bool automatic = s.Kelvo_hoseipat == 1;
    x = mmToSteps(automatic ? s.autoCorrectX : s.Kelvo_hoseix, s.StepSize);
    y = mmToSteps(automatic ? s.autoCorrectY : s.Kelvo_hoseiy, s.StepSize);
  }
  bool sent;
  // Mode 1 sends only the X offset; modes 2 and 3 send both; any other mode adds the feed
  // direction inverted (0 gives 1, 1 gives 0) and the intermediate step.
  switch (s.Kelvo_mode) {
    case 1: sent = out.command("TB22,", {x}); break;
    case 2: sent = out.command("TB23,", {x, y}); break;
    case 3: sent = out.command("TB24,", {x, y}); break;
    default:
      sent = out.command("TB25,", {x, y, 1 - int64_t{s.feedDirection}, mmToSteps(s.intermediateStep, s.StepSize)});
      break;
  }
  return sent && out.line(kSensingLast) ? 1 : 0;
}

int writeJobHeader(const CutSettings* settings) {
  if (settings == nullptr) return 0;
  const CutSettings& s = *settings;
  if (openJob(s) == 0) return 0;
  Lines out(s);
  // The sensing block goes out before the initialisation line; when it fails the job stays open
  // with failure set.
  if (s.Kelvo_use != 0 && writeRegistrationMarkBlock(settings) == 0) return 0;
  // The same Scale goes out for both axes; the trailer restores 100,100,100.
  if (!out.line(kInitLine) || !out.command("&", {s.Scale, s.Scale, 100})) return 0;
  int32_t turns = quarterTurns(s.Rotate);
  // Rotation in tenths of a degree: one quarter turn sends 900, three send 2700; no rotation sends
  // no line.
  if (turns != 0 && !out.command("/", {0, 0, 900 * turns})) return 0;

  OutputGeometry& g = *outputGeometry();
  int64_t x = 0, y = 0;
  // The origin moves by the art's extent along the turned axes: one turn shifts x by extHUp, two
  // shift x by extWUp and y by extHUp, three shift y by extWUp.
  switch (turns) {
    case 1: x = g.extHUp; break;
    case 2: x = g.extWUp, y = g.extHUp; break;
    case 3: y = g.extWUp; break;
    default: break;
  }
  // The offset and kOriginNudgeMM are added in millimetres before conversion, on top of the
  // rotation shift.
  if (s.Offset != 0) {
    x += mmToSteps(s.OffsetX_mm + kOriginNudgeMM, s.StepSize);
    y += mmToSteps(s.OffsetY_mm + kOriginNudgeMM, s.StepSize);
  }
  // The clamped origin is kept in the geometry because writeCopyOrigin adds the copy pitches to
  // it.
  g.originX = clampInt32(x);
  g.originY = clampInt32(y);
  if (!out.command("^", {g.originX, g.originY})) return 0;

  int64_t l, b, r, t;
  if (s.Tile != 0) {
    StepRect tile{};
    getTileRect(settings, &tile);
    l = tile.left, b = tile.bottom, r = tile.right, t = tile.top;
  } else {
    l = g.winLeft, b = g.winBottom, r = g.winRight, t = g.winTop;
    // With the document origin and an offset, positive offsets lower the window's left and bottom
    // by their step counts; zero or negative offsets change nothing.
    if (s.UseDocumentOrg != 0 && s.Offset != 0) {
      if (s.OffsetX_mm > 0) l -= mmToSteps(s.OffsetX_mm, s.StepSize);
      if (s.OffsetY_mm > 0) b -= mmToSteps(s.OffsetY_mm, s.StepSize);
    }
  }
  bool sent;
  // The window corners turn with the art. Example with one turn and l=0, b=0, r=100, t=200: "\"
  // gets -200,0 and "Z" gets 0,100.
  switch (turns) {
    case 1: sent = out.command("\\", {-t, l}) && out.command("Z", {-b, r}); break;
    case 2: sent = out.command("\\", {-r, -t}) && out.command("Z", {-l, -b}); break;
    case 3: sent = out.command("\\", {b, -r}) && out.command("Z", {t, -l}); break;
    default: sent = out.command("\\", {l, b}) && out.command("Z", {r, t}); break;
  }
  if (!sent) return 0;

  // feedBase is set only for a plain job; with tiles or matrix copies it keeps its value here, and
  // writeTileTrailer sets it for tiles.
  if (s.Tile == 0 && s.MatrixCopy == 0) {
    // With marks the medium's orientation picks the feed axis; without them, zero or two turns
    // feed along the art's width.
    bool alongWidth = s.Kelvo_use != 0 ? s.Kelvo_media == 0 : (turns == 0 || turns == 2);
    int64_t base;
    if (alongWidth)
      base = int64_t{g.artW} + (s.Offset != 0 ? mmToSteps(s.OffsetX_mm, s.StepSize) : 0);
    else
      base = int64_t{g.artH} + (s.Offset != 0 ? mmToSteps(s.OffsetY_mm, s.StepSize) : 0);
    g.feedBase = clampInt32(base);
  }
  return 1;
}

int writeTileHeader(const CutSettings* settings) {
  if (settings == nullptr) return 0;
  const CutSettings& s = *settings;
  if (openJob(s) == 0) return 0;
  Lines out(s);
  // The window covers the paper plus one step on the right and top. Example: a paper of 1000 by
  // 2000 steps gives "Z" 1001,2001.
  int64_t right = int64_t{mmToSteps(s.PaperSizeX_mm, s.StepSize)} + 1;
  int64_t top = int64_t{mmToSteps(s.PaperSizeY_mm, s.StepSize)} + 1;
  return out.line(kInitLine) && out.command("\\", {0, 0}) && out.command("Z", {right, top}) ? 1 : 0;
}

int writeBodyPass(const CutSettings* settings) {
  if (settings == nullptr) return 0;
  Lines out(*settings);
  const CommandState& state = *commandState();
  PlotPath path{};
  int64_t penX = kPenNowhere, penY = kPenNowhere;
  // The iteration starts over each pass; the path filled by the call that answers 0 is still
  // written, and the loop ends after it.
  resetObjectIndex();
  int more;
  do {
    more = nextOutputObject(&path, settings, 1, nullptr);
    // Failure is checked after each read, so a failure recorded during the read ends the pass
    // before that path is written.
    if (state.failure != kStreamOk) break;
    const int32_t* p = path.points;
    int32_t n = path.pointCount;
    int32_t i = 0;
    bool sent = true;
    // A leading move is skipped when the pen already stands at that point, so a path starting
    // where the last one ended goes on without an "M".
    if (n > 0 && (path.flags & kPathStartsWithMove) != 0) {
      if (p[0] != penX || p[1] != penY) {
        sent = out.command("M", {p[0], p[1]});
        penX = p[0], penY = p[1];
      }
      i = 1;
    }
    while (sent && i < n) {
      // A curve point and the two after it give the control points and end point, drawn from the
      // pen's position; an incomplete curve at a path's end drops that tail, and the next object
      // follows.
      if (path.types[i] == kPointCurve) {
        if (i + 2 >= n) break;  // a curve needs three points; an incomplete one is not sent
        const int32_t* c = p + 2 * i;
        sent = out.command("BZ", {1, penX, penY, c[0], c[1], c[2], c[3], c[4], c[5]});
        penX = c[4], penY = c[5];
        i += 3;
      } else {
        sent = out.command("D", {p[2 * i], p[2 * i + 1]});
        penX = p[2 * i], penY = p[2 * i + 1];
        ++i;
      }
    }
    // A refused line ends the pass; failure already says why.
    if (!sent) break;
  } while (more != 0);
  // The path's memory is freed on every way out of the loop.
  freePlotPath(&path);
  return state.failure == kStreamOk ? 1 : 0;
}

int writeCopyOrigin(const CutSettings* settings) {
  if (settings == nullptr) return 0;
  Lines out(*settings);
  const OutputGeometry& g = *outputGeometry();
  // Sums and products in 64 bits: origin 100 with pitch 5000 at row 3 gives 15100, and large
  // pitches cannot wrap before formatting.
  int64_t x = int64_t{g.originX} + int64_t{g.copyPitchX} * g.copyRow;
  int64_t y = int64_t{g.originY} + int64_t{g.copyPitchY} * g.copyCol;
  return out.command("^", {x, y}) ? 1 : 0;
}

int writeJobTrailer(const CutSettings* settings) {
  if (settings == nullptr) return 0;
  const CutSettings& s = *settings;
  Lines out(s);
  // The rotation is undone only when the header sent one, then origin, window and scale are reset.
  if (quarterTurns(s.Rotate) != 0 && !out.command("/", {0, 0, 0})) return 0;
  if (!out.command("^", {0, 0}) || !out.command("\\", {0, 0}) || !out.command("Z", {100, 100}) ||
      !out.command("&", {100, 100, 100}))
    return 0;
  // The condition resets and the feed come after the geometry resets and before "M0,0,".
  if (!sendConditionResets(out) || !sendFeed(out, s)) return 0;
  if (!out.command("M", {0, 0}) || !out.line(kEndLine)) return 0;
  if (s.Kelvo_use != 0 && !out.line(kMarksDone)) return 0;
  // closeJob runs only when every line went out; after a refusal the job stays open for the
  // caller.
  return closeJob(s);
}

int writeTileTrailer(const CutSettings* settings) {
  if (settings == nullptr) return 0;
  const CutSettings& s = *settings;
  Lines out(s);
  if (!sendConditionResets(out)) return 0;
  // The feed base becomes the tile's right edge converted from points to steps, replacing the
  // header's value; without a medium feed sendFeed would send nothing anyway.
  if (s.MediaFeed != 0) {
    FloatRect bounds{};
    getTileBounds(&bounds);
    outputGeometry()->feedBase = pointsToSteps(bounds.right, s.StepSize);
  }
  if (!sendFeed(out, s)) return 0;
  if (!out.command("M", {0, 0}) || !out.line(kEndLine)) return 0;
  return closeJob(s);
}
