// The set as text. Read-only: every block is unlocked again before returning.
// A set of 10^4 objects makes a few megabytes of text; it is meant for tests
// and for a developer's trace, never for the plot.
#include "engine/dump.h"

#include <cstdio>

#include "platform/win/winstub.h"

namespace {

void appendPoint(std::string* text, BzPoint p) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, " %.9g,%.9g", static_cast<double>(p.x), static_cast<double>(p.y));
  *text += buffer;
}

double cross(BzPoint a, BzPoint b) {
  return static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
}

// Twice the signed area of the control polygon; its sign is the turn of a
// closed outline, and with y up a positive area runs counter-clockwise.
const char* direction(const BzSegment* segments, int32_t count) {
  const BzPoint start = segments[0].p0;
  const BzPoint end = segments[count - 1].p3;
  if (start.x != end.x || start.y != end.y) return "open";
  double area = 0.0;
  for (int32_t j = 0; j < count; ++j) {
    const BzSegment& s = segments[j];
    area += cross(s.p0, s.p1) + cross(s.p1, s.p2) + cross(s.p2, s.p3);
  }
  return area > 0.0 ? "ccw" : area < 0.0 ? "cw" : "flat";
}

void appendObject(std::string* text, const CutObject& object, int32_t slot) {
  char prefix[96];
  const BzSegment* segments = nullptr;
  if (object.segmentCount > 0 && object.segments != nullptr)
    segments = static_cast<const BzSegment*>(lockHandle(object.segments));
  if (segments == nullptr) {
    std::snprintf(prefix, sizeof prefix, "%d.- layer=%d empty\n", static_cast<int>(slot),
                  static_cast<int>(object.layerIndex));
    *text += prefix;
    return;
  }
  const char* turn = direction(segments, object.segmentCount);
  for (int32_t j = 0; j < object.segmentCount; ++j) {
    const BzSegment& s = segments[j];
    bool straight = isStraightBz(s);
    std::snprintf(prefix, sizeof prefix, "%d.%d layer=%d %s%s %s", static_cast<int>(slot), static_cast<int>(j),
                  static_cast<int>(object.layerIndex), object.isFrame != 0 ? "frame " : "", turn,
                  straight ? "line" : "curve");
    *text += prefix;
    appendPoint(text, s.p0);
    if (!straight) {
      appendPoint(text, s.p1);
      appendPoint(text, s.p2);
    }
    appendPoint(text, s.p3);
    *text += '\n';
  }
  unlockHandle(object.segments);
}

}  // namespace

std::string dumpCutObjects(const CutObjectSet* set) {
  std::string text;
  if (set == nullptr) return text;
  char header[96];
  std::snprintf(header, sizeof header, "set objCnt=%d sortType=%d rotation=%d\n", static_cast<int>(set->objCnt),
                static_cast<int>(set->sortType), static_cast<int>(set->rotation));
  text = header;
  CutObject object;
  for (int32_t i = 0; i < set->objCnt; ++i)
    if (getSetObject(set, i, &object)) appendObject(&text, object, i);
  return text;
}

void traceCutObjects(const CutObjectSet* set) {
  std::string text = dumpCutObjects(set);
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size() - 1;
    OutputDebugStringA(text.substr(begin, end - begin + 1).c_str());
    begin = end + 1;
  }
}
