// The collection of cut objects. Paths come from the host's art sets in the
// host's order, layer by layer; the set is rebuilt whole on every collection,
// and a collection that fails or finds nothing leaves it empty, so nothing
// ever cuts the paths of an earlier document.
#include "engine/collect.h"

#include <cstdio>
#include <cstring>

#include "core/attach_list.h"
#include "core/layer_title.h"
#include "core/mark_record.h"
#include "core/memory.h"
#include "core/settings.h"
#include "core/strings.h"
#include "core/stroke_color.h"
#include "engine/bezier.h"
#include "engine/units.h"
#include "host/build_config.h"
#include "host/suites.h"
#include "platform/win/winstub.h"

namespace {

// Bounds of the segments read since the collection began.
struct CurveBoundsState {
  // Set once the first kept segment has seeded curveBounds; until then that segment's bounds are
  // assigned rather than joined, so the earlier zeroed rectangle never takes part.
  bool any = false;
};
// Shared by readPathSegments, which seeds and joins curveBounds, and createCutObjects, which
// clears it before each collection.
CurveBoundsState gCurveState;

// The frame is y-up, so top grows upward and bottom downward: joining top 50, bottom 10 with top
// 60, bottom 0 gives top 60, bottom 0.
void unionRect(FloatRect* into, const FloatRect& r) {
  if (r.top > into->top) into->top = r.top;
  if (r.left < into->left) into->left = r.left;
  if (r.bottom < into->bottom) into->bottom = r.bottom;
  if (r.right > into->right) into->right = r.right;
}

bool samePoint(const BzPoint& a, const BzPoint& b) { return a.x == b.x && a.y == b.y; }

// A segment whose four control points all coincide with p0, which draws nothing.
bool isDot(const BzSegment& s) { return samePoint(s.p0, s.p1) && samePoint(s.p0, s.p2) && samePoint(s.p0, s.p3); }

BzSegment fromHost(const AIRealBezier& b) {
  return {{b.p0.x, b.p0.y}, {b.p1.x, b.p1.y}, {b.p2.x, b.p2.y}, {b.p3.x, b.p3.y}};
}

// The paths to choose from: the selected ones when asked and there are any.
HostErr pathSet(const CutSettings* s, AIArtSet* set, int32_t* count) {
  // The set is made before the match, so the caller disposes it on every path, including errors.
  HostErr error = sAIArtSet->NewArtSet(set);
  if (error != kNoErr) return error;
  error = sAIArtSet->MatchingArtSet(kAIPathArt, s->SelectedItem ? kAIMatchSelected : kAIMatchAll, *set);
  if (error == kNoErr) error = sAIArtSet->CountArtSet(*set, count);
  // A request for the selection with nothing selected falls back to every path of the document.
  if (error == kNoErr && s->SelectedItem && *count == 0) {
    error = sAIArtSet->MatchingArtSet(kAIPathArt, kAIMatchAll, *set);
    if (error == kNoErr) error = sAIArtSet->CountArtSet(*set, count);
  }
  return error;
}

// The path's stroke, from its art style, or on host 8 from its path style.
HostErr strokeOf(AIArtHandle path, AIPathStyle* style) {
  // Zeroing first means a path with no art style comes back unstroked, and colour selection then
  // skips it.
  std::memset(style, 0, sizeof *style);
  if (build().host == HostVersion::V8 || sAIArtStyle == nullptr) return sAIPathStyle->GetPathStyle(path, style);
  AIArtStyleHandle artStyle = nullptr;
  HostErr error = sAIArtStyle->GetArtStyle(path, &artStyle);
  if (error != kNoErr) return error;
  if (artStyle == nullptr) return kNoErr;  // nothing painted
  return sAIArtStyle->GetPaintAttributes(artStyle, style);
}

// Whether a path passes the colour selection, and the colour entry it cuts with.
HostErr colourChoice(const CutSettings* s, AIArtHandle path, bool* collect, ColorItem** entry) {
  *collect = true;
  *entry = nullptr;
  // Only select method 2 filters by colour; every other method collects each path with no colour
  // entry.
  if (s->SelectMethod != 2) return kNoErr;
  AIPathStyle style;
  HostErr error = strokeOf(path, &style);
  if (error != kNoErr) return error;
  if (!style.stroked) {
    *collect = false;
    return kNoErr;
  }
  const AttachList* list = s->attachList;
  StrokeColor color;
  // A stroke that cannot be converted ends the collection as a failure.
  if (!paintToStrokeColor(style.stroke, list != nullptr && list->isRGBDocument(), &color)) return kCantHappenErr;
  if (color.kind != kStrokeFourColor && color.kind != kStrokeThreeColor) return kNoErr;  // collected as it is
  // A three- or four-colour stroke is kept only when the attach list exists and its output for
  // that colour is 1.
  if (list == nullptr || list->getColorOutput(color) != 1) {
    *collect = false;
    return kNoErr;
  }
  int32_t index = list->findColorByPaint(color);
  *entry = index >= 0 ? list->colors[index] : nullptr;
  return kNoErr;
}

// Answers 0 with *passes set, or the host's error: a layer whose visibility
// the host cannot tell is a failed collection, not a hidden layer.
HostErr layerPasses(const CutSettings* s, AILayerHandle layer, const char* title, bool* passes) {
  *passes = false;
  // Select method 1 keeps only layers listed in the attach list with bOut set.
  if (s->SelectMethod == 1) {
    const AttachList* list = s->attachList;
    int32_t index = list != nullptr ? list->findLayer(title) : -1;
    LayerItem* item = index >= 0 ? list->getLayer_pLayerItem(index) : nullptr;
    if (item == nullptr || item->bOut == 0) return kNoErr;
  }
  // With NotDisableLayer set, hidden layers pass as well.
  if (!s->NotDisableLayer) {
    HostBool visible = true;
    if (HostErr error = sAILayer->GetLayerVisible(layer, &visible)) return error;
    if (!visible) return kNoErr;
  }
  *passes = !isMarksLayerTitle(title);
  return kNoErr;
}

void widenObjectBounds(CutObjectSet* set, const CutObject& o, bool first) {
  // One point of margin on every side; in the y-up frame that is top + 1 and bottom - 1, so left
  // 10, right 20 becomes 9 to 21.
  FloatRect widened = {o.top + 1, o.left - 1, o.bottom - 1, o.right + 1};
  // The caller passes first when no object is counted yet, so the first object replaces the zeroed
  // bounds.
  if (first) {
    set->objectBounds = widened;
  } else {
    unionRect(&set->objectBounds, widened);
  }
}

// Frees only the segment buffers of the first count entries and nulls them; the array itself is
// left to the caller.
void freeObjects(CutObject* objects, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (objects[i].segments != nullptr) disposeHandle(objects[i].segments);
    objects[i].segments = nullptr;
  }
}

// Collects the paths of one layer into the array; answers 0 or the host's
// error. `count` grows by the objects made.
HostErr collectLayer(const CutSettings* s, CutObjectSet* set, AIArtSet paths, int32_t layerIndex,
                     AILayerHandle layer, const char* title, int32_t* count) {
  AIArtSet layerArt = nullptr, candidates = nullptr;
  HostErr error = sAIArtSet->NewArtSet(&layerArt);
  if (error == kNoErr) error = sAIArtSet->NewArtSet(&candidates);
  if (error == kNoErr) error = sAIArtSet->LayerArtSet(layer, layerArt);
  // The candidates are the chosen paths that lie on this layer.
  if (error == kNoErr) error = sAIArtSet->IntersectArtSet(paths, layerArt, candidates);
  int32_t candidateCount = 0;
  if (error == kNoErr) error = sAIArtSet->CountArtSet(candidates, &candidateCount);
  if (error == kNoErr && candidateCount > 0) {
    // Room for every candidate of the layer at once.
    size_t bytes = static_cast<size_t>(*count + candidateCount) * sizeof(CutObject);
    // The first layer with candidates makes the array; later ones resize it.
    Handle grown = set->objects == nullptr ? newHandle(bytes) : setHandleSize(set->objects, bytes);
    CutObject* objects = nullptr;
    if (grown == nullptr) {
      error = kOutOfMemoryErr;
    } else {
      set->objects = grown;
      objects = static_cast<CutObject*>(lockHandle(set->objects));
      if (objects == nullptr) error = kOutOfMemoryErr;
    }
    const AttachList* list = s->attachList;
    int32_t layerEntry = list != nullptr ? list->findLayer(title) : -1;
    // Looked up once per layer and shared by every object it yields.
    LayerItem* layerItem = layerEntry >= 0 ? list->getLayer_pLayerItem(layerEntry) : nullptr;
    for (int32_t i = 0; error == kNoErr && i < candidateCount; ++i) {
      AIArtHandle path = nullptr;
      error = sAIArtSet->IndexArtSet(candidates, i, &path);
      if (error != kNoErr) break;
      HostBool guide = false;
      error = sAIPath->GetPathGuide(path, &guide);
      if (error != kNoErr) break;
      // Guides are never cut.
      if (guide) continue;
      bool collect = true;
      ColorItem* colorItem = nullptr;
      error = colourChoice(s, path, &collect, &colorItem);
      // A path the colour selection rejects takes no slot; an error ends the loop through its
      // condition.
      if (error != kNoErr || !collect) continue;

      CutObject& o = objects[*count];
      // Zeroed first, so segments is null before readPathSegments disposes any old buffer.
      std::memset(&o, 0, sizeof o);
      o.layerIndex = static_cast<int16_t>(layerIndex);
      o.layerItem = layerItem;
      o.colorItem = colorItem;
      error = readPathSegments(&o, path);
      if (error != kNoErr) break;
      BzSegment first;
      // A path of one dot gets point bounds, since the host's bounds are not used for it.
      bool single = o.segmentCount == 1 && getCutSegment(&o, 0, &first) && isDot(first);
      if (single) {
        o.left = o.right = first.p0.x;
        o.top = o.bottom = first.p0.y;
      } else {
        AIRealRect bounds;
        error = sAIArt->GetArtBounds(path, &bounds);
        if (error != kNoErr) {
          // This object is not counted, so its buffer is freed here; the caller frees only counted
          // ones.
          if (o.segments != nullptr) disposeHandle(o.segments);
          o.segments = nullptr;
          break;
        }
        o.left = bounds.left;
        o.top = bounds.top;
        o.right = bounds.right;
        o.bottom = bounds.bottom;
      }
      // Called before the count is raised, so the first object of the whole collection seeds
      // objectBounds.
      widenObjectBounds(set, o, *count == 0);
      ++*count;
    }
    if (objects != nullptr) unlockHandle(set->objects);
  }
  // Both sets are disposed whether or not the layer succeeded.
  if (candidates != nullptr) sAIArtSet->DisposeArtSet(&candidates);
  if (layerArt != nullptr) sAIArtSet->DisposeArtSet(&layerArt);
  return error;
}

}  // namespace

int32_t countLayers() {
  int32_t count = 0;
  // No layer suite or a failed count both read as no layers.
  if (sAILayer == nullptr || sAILayer->CountLayers(&count) != kNoErr) return 0;
  return count;
}

int getLayerTitle(int32_t index, unsigned char* title) {
  title[0] = 0;
  AILayerHandle layer = nullptr;
  if (sAILayer->GetNthLayer(index, &layer) != kNoErr) return 0;
  char text[kLayerTitleCapacity];
  if (!readLayerTitle(layer, text, sizeof text)) return 0;
  char cut[256];
  // Bounded to 256 bytes, then stored with its length in the first byte and no terminator.
  copyBounded(cut, sizeof cut, text);
  size_t length = std::strlen(cut);
  title[0] = static_cast<unsigned char>(length);
  std::memcpy(title + 1, cut, length);
  return 1;
}

HostErr readPathSegments(CutObject* o, AIArtHandle path) {
  int32_t count = 0;
  HostErr error = sAIPath->GetPathSegmentCount(path, &count);
  if (error != kNoErr) return error;
  // An earlier buffer is disposed first, so rereading a path does not keep two.
  if (o->segments != nullptr) disposeHandle(o->segments);
  o->segments = nullptr;
  o->segmentCount = 0;
  // A path without segments gives an empty object and no error.
  if (count <= 0) return kNoErr;
  // Room for every segment; dots dropped below leave the tail unused, and segmentCount holds only
  // the kept ones.
  o->segments = newHandle(static_cast<size_t>(count) * sizeof(BzSegment));
  if (o->segments == nullptr) return kOutOfMemoryErr;
  BzSegment* segments = static_cast<BzSegment*>(lockHandle(o->segments));
  if (segments == nullptr) {
    disposeHandle(o->segments);
    o->segments = nullptr;
    return kOutOfMemoryErr;
  }
  CutObjectSet* set = collectedSet();
  int32_t kept = 0;
  for (int32_t i = 0; i < count; ++i) {
    AIRealBezier bezier;
    error = sAIPath->GetPathBezier(path, i, &bezier);
    if (error != kNoErr) break;
    BzSegment segment = fromHost(bezier);
    // A dot among real segments draws nothing; a path of one dot stays one.
    if (count > 1 && isDot(segment)) continue;
    segments[kept++] = segment;
    FloatRect bounds;
    getBzBounds(&segment, &bounds);
    // Every kept segment widens the collected set's curveBounds, whichever object it belongs to.
    if (!gCurveState.any) {
      set->curveBounds = bounds;
      gCurveState.any = true;
    } else {
      unionRect(&set->curveBounds, bounds);
    }
  }
  unlockHandle(o->segments);
  // A failed read leaves no buffer and segmentCount 0.
  if (error != kNoErr) {
    disposeHandle(o->segments);
    o->segments = nullptr;
    return error;
  }
  o->segmentCount = kept;
  return kNoErr;
}

int createCutObjects(const CutSettings* s) {
  CutObjectSet* set = collectedSet();
  // The previous set is freed and every bound and the seeding flag cleared, so nothing of an
  // earlier collection is joined.
  if (set->objects != nullptr) disposeCutObjects();
  set->objCnt = 0;
  set->objectBounds = FloatRect{0, 0, 0, 0};
  set->curveBounds = FloatRect{0, 0, 0, 0};
  gCurveState.any = false;

  AIArtSet paths = nullptr;
  int32_t pathCount = 0;
  HostErr error = pathSet(s, &paths, &pathCount);
  int32_t count = 0;
  // With no paths no layer is walked, count stays 0 and the set is disposed below.
  if (error == kNoErr && pathCount > 0) {
    int32_t layers = countLayers();
    for (int32_t n = 0; n < layers && error == kNoErr; ++n) {
      AILayerHandle layer = nullptr;
      error = sAILayer->GetNthLayer(n, &layer);
      if (error != kNoErr) break;
      char title[kLayerTitleCapacity];
      // An unreadable title fails the whole collection rather than skipping the layer.
      if (!readLayerTitle(layer, title, sizeof title)) {
        error = kCantHappenErr;
        break;
      }
      bool passes = false;
      error = layerPasses(s, layer, title, &passes);
      if (error != kNoErr) break;
      if (!passes) continue;
      error = collectLayer(s, set, paths, n, layer, title, &count);
    }
  }
  if (paths != nullptr) sAIArtSet->DisposeArtSet(&paths);

  if (error != kNoErr && set->objects != nullptr) {
    // What was collected before the failure is not counted: free it whole.
    if (CutObject* objects = static_cast<CutObject*>(lockHandle(set->objects))) {
      // Only counted objects own buffers at this point; the one that failed was freed where it
      // failed.
      freeObjects(objects, count);
      unlockHandle(set->objects);
    }
    count = 0;
  }
  set->objCnt = error == kNoErr ? count : 0;
  char line[64];
  std::snprintf(line, sizeof line, "Create end objCnt=: %d\n", static_cast<int>(set->objCnt));
  OutputDebugStringA(line);
  // An empty result frees the array, so the set holds nothing.
  if (set->objCnt == 0) {
    disposeCutObjects();
    return 0;
  }
  // Only left and bottom are pushed out, by one step: left 10 with a 0.5-point step becomes 9.5.
  float step = stepSizeInPoints(s->StepSize);
  set->curveBounds.left -= step;
  set->curveBounds.bottom -= step;
  // The output area starts as the curve bounds; addFrameObject may widen it later.
  set->outputArea = set->curveBounds;
  return 1;
}

int addFrameObject(const CutSettings* s) {
  CutObjectSet* set = collectedSet();
  // Nothing to add is success.
  if (!s->CutFrame || set->objCnt == 0) return 1;
  float m = frameMarginPoints(s->CutFrameMargin_mm, s->Scale);
  const FloatRect& c = set->curveBounds;
  // The frame surrounds curveBounds, step widening included: left 0, right 100, bottom 0, top 50
  // with margin 5 gives -5 to 105 and -5 to 55.
  float l = c.left - m, t = c.top + m, r = c.right + m, b = c.bottom - m;
  BzPoint tl = {l, t}, tr = {r, t}, br = {r, b}, bl = {l, b};
  // Four straight segments, each with its control points on its ends, running top-left, top-right,
  // bottom-right, bottom-left and back.
  const BzSegment sides[4] = {{tl, tl, tr, tr}, {tr, tr, br, br}, {br, br, bl, bl}, {bl, bl, tl, tl}};

  // objCnt is at least 1 here, so the array exists and grows by one slot.
  Handle grown = setHandleSize(set->objects, static_cast<size_t>(set->objCnt + 1) * sizeof(CutObject));
  if (grown == nullptr) return 0;
  set->objects = grown;
  CutObject frame;
  std::memset(&frame, 0, sizeof frame);
  // One past the layer count, above any index collectLayer assigns.
  frame.layerIndex = static_cast<int16_t>(countLayers() + 1);
  frame.isFrame = 1;
  frame.left = l;
  frame.top = t;
  frame.right = r;
  frame.bottom = b;
  frame.segmentCount = 4;
  frame.segments = newHandle(sizeof sides);
  BzSegment* segments = frame.segments != nullptr ? static_cast<BzSegment*>(lockHandle(frame.segments)) : nullptr;
  CutObject* objects = static_cast<CutObject*>(lockHandle(set->objects));
  // On failure the frame's buffer is freed and objCnt is unchanged, though the array has already
  // grown.
  if (segments == nullptr || objects == nullptr) {
    if (frame.segments != nullptr) disposeHandle(frame.segments);
    if (objects != nullptr) unlockHandle(set->objects);
    return 0;
  }
  std::memcpy(segments, sides, sizeof sides);
  unlockHandle(frame.segments);
  // The output area takes in the frame's sides; objectBounds is left as collected.
  for (const BzSegment& side : sides) {
    FloatRect bounds;
    getBzBounds(&side, &bounds);
    unionRect(&set->outputArea, bounds);
  }
  // Stored after every object, then counted.
  objects[set->objCnt] = frame;
  unlockHandle(set->objects);
  ++set->objCnt;
  return 1;
}
