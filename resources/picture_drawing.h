// A picture resource built by code: shapes are added one by one in the
// picture's own pixels (0, 0 top-left, y down) and `finish` hands out the
// table the resource record points into. Pictures of the plug-ins' dialogs
// are a few dozen shapes each, made once on first use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/sdk/resources.h"

namespace picture_drawing {

struct Box {
  int32_t left, top, right, bottom;  // pixels
};

class Drawing {
 public:
  Drawing(int32_t id, int32_t side) : id_(id), side_(side) {}

  void add(int32_t kind, uint32_t color, int32_t lineWidth, std::vector<int32_t> points, const char* text = nullptr) {
    points_.push_back(std::move(points));
    pending_.push_back({kind, color, lineWidth, points_.size() - 1, text});
  }
  void line(uint32_t color, int32_t width, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    add(kShapeLine, color, width, {x1, y1, x2, y2});
  }

  // Moving a vector keeps its buffer, so the shapes may point into points_
  // whatever happens to the Drawing afterwards.
  PictureResource finish() {
    shapes_.clear();
    for (const Pending& p : pending_) {
      const std::vector<int32_t>& pts = points_[p.pointsIndex];
      shapes_.push_back({p.kind, p.color, p.lineWidth, pts.data(), static_cast<int32_t>(pts.size() / 2), p.text});
    }
    return {id_, side_, side_, nullptr, shapes_.empty() ? nullptr : shapes_.data(),
            static_cast<int32_t>(shapes_.size())};
  }

 private:
  struct Pending {
    int32_t kind;
    uint32_t color;
    int32_t lineWidth;
    size_t pointsIndex;
    const char* text;
  };
  int32_t id_;
  int32_t side_;
  std::vector<std::vector<int32_t>> points_;
  std::vector<Pending> pending_;
  std::vector<PictureShape> shapes_;
};

// The drawings of one table of pictures and the table, which points into them.
struct PictureSet {
  std::vector<Drawing> drawings;
  std::vector<PictureResource> table;

  // Fills the table once every drawing is added.
  void finish() {
    for (Drawing& d : drawings) table.push_back(d.finish());
  }
  const PictureResource* resources(int32_t* count) const {
    *count = static_cast<int32_t>(table.size());
    return table.data();
  }
};

}  // namespace picture_drawing
