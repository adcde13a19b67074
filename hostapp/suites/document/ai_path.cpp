// AI Path Suite: a path's anchors as segment records (double in the document,
// single precision across the suite), closed and guide flags, and the Bézier
// of one segment, which the document model already builds with the wrap of a
// closed path and the degenerate last segment of an open one.
#include "platform/sdk/ai_path.h"

#include <cstdint>

#include "hostapp/suites/document/doc_support.h"
#include "hostapp/suites/document/document_suites.h"

namespace hostapp {
namespace {

// Whether first..first+count-1 lies inside a path of `size` anchors.
bool inside(int32_t first, int32_t count, size_t size) {
  // The sum is taken in 64 bits so first + count cannot overflow int32. With 5 anchors, first 2
  // and count 3 pass, and on 4 anchors they fail. A count of 0 passes even with first equal to
  // size.
  return first >= 0 && count >= 0 && static_cast<int64_t>(first) + count <= static_cast<int64_t>(size);
}

// The count comes from the model's segmentCount, which is not necessarily the anchor count.
HostErr getPathSegmentCount(AIArtHandle path, int32_t* count) {
  if (const HostErr error = enterDocument(kAIPathSuite ".GetPathSegmentCount")) return error;
  ArtPlace place;
  if (count == nullptr) return kBadParameterErr;
  if (const HostErr error = findArtOfKind(path, doc::ArtKind::Path, &place)) return error;
  *count = static_cast<int32_t>(place.art->segmentCount());
  return kNoErr;
}

HostErr setPathSegmentCount(AIArtHandle path, int32_t count) {
  if (const HostErr error = enterDocument(kAIPathSuite ".SetPathSegmentCount")) return error;
  ArtPlace place;
  if (count < 0) return kBadParameterErr;
  if (const HostErr error = findArtOfKind(path, doc::ArtKind::Path, &place)) return error;
  doc::Anchors& anchors = place.art->anchors;
  // Growing the path repeats the last anchor, or a default anchor if the path is empty. Shrinking
  // drops anchors from the end. Going from 3 to 5 adds two copies of the third anchor.
  const doc::Anchor fill = anchors.empty() ? doc::Anchor{} : anchors.back();
  anchors.resize(static_cast<size_t>(count), fill);
  return kNoErr;
}

HostErr getPathSegments(AIArtHandle path, int32_t first, int32_t count, AIPathSegment* segments) {
  if (const HostErr error = enterDocument(kAIPathSuite ".GetPathSegments")) return error;
  ArtPlace place;
  // A null buffer is accepted only when count is 0 or less. A negative count then fails the range
  // check.
  if (segments == nullptr && count > 0) return kBadParameterErr;
  if (const HostErr error = findArtOfKind(path, doc::ArtKind::Path, &place)) return error;
  const doc::Anchors& anchors = place.art->anchors;
  if (!inside(first, count, anchors.size())) return kBadParameterErr;
  for (int32_t i = 0; i < count; ++i) {
    const doc::Anchor a = anchors[static_cast<size_t>(first + i)];
    // Each anchor's point and handles go through toHost into the suite's record, and the corner
    // flag is passed as it is.
    segments[i] = AIPathSegment{toHost(a.p), toHost(a.in), toHost(a.out), a.corner};
  }
  return kNoErr;
}

// The range is checked before anything is written, so a bad range leaves the path unchanged.
HostErr setPathSegments(AIArtHandle path, int32_t first, int32_t count, const AIPathSegment* segments) {
  if (const HostErr error = enterDocument(kAIPathSuite ".SetPathSegments")) return error;
  ArtPlace place;
  if (segments == nullptr && count > 0) return kBadParameterErr;
  if (const HostErr error = findArtOfKind(path, doc::ArtKind::Path, &place)) return error;
  if (!inside(first, count, place.art->anchors.size())) return kBadParameterErr;
  // Unpacked, changed and packed again: the points stay one block.
  std::vector<doc::Anchor> anchors = place.art->anchors.vector();
  for (int32_t i = 0; i < count; ++i) {
    const AIPathSegment& s = segments[i];
    anchors[static_cast<size_t>(first + i)] =
        doc::Anchor{toPage(s.p), toPage(s.in), toPage(s.out), s.corner != 0};
  }
  place.art->anchors = anchors;
  return kNoErr;
}

HostErr getPathClosed(AIArtHandle path, HostBool* closed) {
  if (const HostErr error = enterDocument(kAIPathSuite ".GetPathClosed")) return error;
  ArtPlace place;
  if (closed == nullptr) return kBadParameterErr;
  if (const HostErr error = findArtOfKind(path, doc::ArtKind::Path, &place)) return error;
  *closed = place.art->closed;
  return kNoErr;
}

HostErr setPathClosed(AIArtHandle path, HostBool closed) {
  if (const HostErr error = enterDocument(kAIPathSuite ".SetPathClosed")) return error;
  ArtPlace place;
  if (const HostErr error = findArtOfKind(path, doc::ArtKind::Path, &place)) return error;
  place.art->closed = closed != 0;
  return kNoErr;
}

// Any art is accepted here. A layer group, or art other than a path, reports false instead of
// kWrongArtTypeErr.
HostErr getPathGuide(AIArtHandle art, HostBool* guide) {
  if (const HostErr error = enterDocument(kAIPathSuite ".GetPathGuide")) return error;
  ArtPlace place;
  if (guide == nullptr) return kBadParameterErr;
  if (const HostErr error = findArt(art, &place)) return error;
  *guide = !place.isLayerGroup() && place.art->kind == doc::ArtKind::Path && place.art->guide;
  return kNoErr;
}

HostErr getPathBezier(AIArtHandle path, int32_t index, AIRealBezier* bezier) {
  if (const HostErr error = enterDocument(kAIPathSuite ".GetPathBezier")) return error;
  ArtPlace place;
  if (bezier == nullptr) return kBadParameterErr;
  if (const HostErr error = findArtOfKind(path, doc::ArtKind::Path, &place)) return error;
  // The index is checked against segmentCount, the count the model builds segments for, not
  // against the anchors.
  if (!inside(index, 1, place.art->segmentCount())) return kBadParameterErr;
  // The model returns the segment as four points, which are converted into the Bézier record in
  // the same order.
  const std::array<doc::Point, 4> cubic = place.art->segment(static_cast<size_t>(index));
  *bezier = AIRealBezier{toHost(cubic[0]), toHost(cubic[1]), toHost(cubic[2]), toHost(cubic[3])};
  return kNoErr;
}

const AIPathSuite kPathSuite = {getPathSegmentCount, setPathSegmentCount, getPathSegments, setPathSegments,
                                getPathClosed,       setPathClosed,       getPathGuide,    getPathBezier};

}  // namespace

void providePathSuite(SuiteRegistry& registry) {
  // Versions 4, 5 and 6 share one table.
  for (int32_t version : {4, 5, 6}) registry.provide(kAIPathSuite, version, &kPathSuite);
}

}  // namespace hostapp
