// Copies and checks a plug-in's dialogs, menus, pictures and icons. Runs once
// per plug-in; the checks are what a resource compiler would have refused:
// unknown kinds, negative sizes, missing tables, numbers used twice.
#include "hostapp/adm/resource_set.h"

#include <cstddef>

#include "hostapp/adm/units.h"

namespace hostapp::adm {
namespace {

// FIELD_END is the byte offset just past a field. holds compares it with the record's own size, so
// a shorter record that stops before a table's count leaves that table out. It is not treated as
// an error.
#define FIELD_END(field) (offsetof(PluginResources, field) + sizeof(PluginResources::field))

bool holds(const PluginResources& r, size_t end) { return end <= r.size; }

// Checked in copyImage before any pixels are read. It caps a pixel copy at 1024 × 1024 values.
constexpr int32_t kMaxImageSide = 1024;  // pixels; larger pictures are a mistake here

std::string textOf(const char* text) { return text ? text : ""; }

bool validKind(int32_t kind) { return kind >= kADMPushButton && kind <= kADMUserItem; }

// Returns an empty string on success, otherwise the first problem found, prefixed with the dialog
// id and, for items, the item's index. On failure, out may already hold the header and earlier
// items; copyAll drops it.
std::string copyDialog(const DialogResource& d, DialogSpec* out) {
  const std::string where = "dialog " + std::to_string(d.id);
  if (d.width < 0 || d.height < 0) return where + ": negative size";
  if (d.itemCount < 0 || (d.itemCount > 0 && d.items == nullptr)) return where + ": bad item table";
  out->id = d.id;
  out->name = textOf(d.name);
  out->title = textOf(d.title);
  out->width = unitsToPixelsX(d.width);
  out->height = unitsToPixelsY(d.height);
  for (int32_t i = 0; i < d.itemCount; ++i) {
    const DialogItemResource& r = d.items[i];
    const std::string item = where + " item " + std::to_string(i);
    if (!validKind(r.kind)) return item + ": unknown kind " + std::to_string(r.kind);
    if (r.width < 0 || r.height < 0) return item + ": negative size";
    ItemSpec spec;
    spec.id = r.id;
    spec.kind = r.kind;
    // Each edge is converted from its own unit position rather than adding a converted width, so
    // items that meet in units also meet in pixels. For example, x 1 and width 1 give left 2 and
    // right 3, one pixel wide, although one unit alone rounds to 2.
    spec.bounds = {unitsToPixelsX(r.x), unitsToPixelsY(r.y), unitsToPixelsX(r.x + r.width),
                   unitsToPixelsY(r.y + r.height)};
    spec.text = textOf(r.text);
    spec.flags = r.flags;
    spec.style = r.style;
    spec.menuId = r.menuId;
    spec.pictureId = r.pictureId;
    out->items.push_back(std::move(spec));
  }
  return "";
}

// When the resource has pixels, they are copied and its shapes are neither checked nor kept. The
// pixel count is width × height, multiplied in size_t after the size check has bounded both sides.
std::string copyImage(const PictureResource& p, const char* what, Image* out) {
  const std::string where = std::string(what) + " " + std::to_string(p.id);
  if (p.width < 1 || p.height < 1 || p.width > kMaxImageSide || p.height > kMaxImageSide) return where + ": bad size";
  out->id = p.id;
  out->width = p.width;
  out->height = p.height;
  if (p.pixels != nullptr) {
    out->pixels.assign(p.pixels, p.pixels + static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
    return "";
  }
  if (p.shapeCount < 0 || (p.shapeCount > 0 && p.shapes == nullptr)) return where + ": bad shape table";
  for (int32_t i = 0; i < p.shapeCount; ++i) {
    const PictureShape& s = p.shapes[i];
    const std::string shape = where + " shape " + std::to_string(i);
    if (s.kind < kShapeLine || s.kind > kShapeText) return shape + ": unknown kind " + std::to_string(s.kind);
    if (s.pointCount < 0 || (s.pointCount > 0 && s.points == nullptr)) return shape + ": bad points";
    // Polygons need three points. Every other kind, text included, needs two.
    const int32_t needed = (s.kind == kShapePolygon || s.kind == kShapeFillPolygon) ? 3 : 2;
    if (s.pointCount < needed) return shape + ": too few points";
    // The colour keeps only its low 24 bits, and a line width of zero or less becomes 1. Points
    // are read as flat x, y pairs, so pointCount counts pairs, not ints.
    Image::Shape copy{s.kind, s.color & 0xFFFFFFu, s.lineWidth > 0 ? s.lineWidth : 1, {}, textOf(s.text)};
    for (int32_t k = 0; k < s.pointCount; ++k) copy.points.push_back({s.points[2 * k], s.points[2 * k + 1]});
    out->shapes.push_back(std::move(copy));
  }
  return "";
}

// Used for both pictures and icons; `what` names the table in messages. An id may occur once per
// table, and a repeated id is an error rather than a replacement.
std::string copyImages(const PictureResource* table, int32_t count, const char* what,
                       std::map<int32_t, std::shared_ptr<const Image>>* out) {
  if (count < 0 || (count > 0 && table == nullptr)) return std::string("bad ") + what + " table";
  for (int32_t i = 0; i < count; ++i) {
    auto image = std::make_shared<Image>();
    if (std::string error = copyImage(table[i], what, image.get()); !error.empty()) return error;
    if (!out->emplace(table[i].id, std::move(image)).second) {
      return std::string(what) + " " + std::to_string(table[i].id) + " is given twice";
    }
  }
  return "";
}

// Tables are copied as dialogs, menus, pictures, icons, stopping at the first error. Whatever was
// filled in by then is discarded with the set by copyResources.
std::string copyAll(const PluginResources& r, ResourceSet* set) {
  if (holds(r, FIELD_END(dialogCount))) {
    if (r.dialogCount < 0 || (r.dialogCount > 0 && r.dialogs == nullptr)) return "bad dialog table";
    for (int32_t i = 0; i < r.dialogCount; ++i) {
      DialogSpec spec;
      if (std::string error = copyDialog(r.dialogs[i], &spec); !error.empty()) return error;
      if (!set->dialogs.emplace(spec.id, std::move(spec)).second) {
        return "dialog " + std::to_string(r.dialogs[i].id) + " is given twice";
      }
    }
  }
  if (holds(r, FIELD_END(menuCount))) {
    if (r.menuCount < 0 || (r.menuCount > 0 && r.menus == nullptr)) return "bad menu table";
    for (int32_t i = 0; i < r.menuCount; ++i) {
      const MenuResource& m = r.menus[i];
      const std::string where = "menu " + std::to_string(m.id);
      if (m.count < 0 || (m.count > 0 && m.entries == nullptr)) return where + ": bad entries";
      std::vector<std::string> entries;
      for (int32_t k = 0; k < m.count; ++k) {
        // A null menu entry is an error, while a null dialog or item text becomes an empty string
        // through textOf.
        if (m.entries[k] == nullptr) return where + ": entry " + std::to_string(k) + " has no text";
        entries.emplace_back(m.entries[k]);
      }
      if (!set->menus.emplace(m.id, std::move(entries)).second) return where + " is given twice";
    }
  }
  if (holds(r, FIELD_END(pictureCount))) {
    if (std::string error = copyImages(r.pictures, r.pictureCount, "picture", &set->pictures); !error.empty()) {
      return error;
    }
  }
  if (holds(r, FIELD_END(iconCount))) {
    if (std::string error = copyImages(r.icons, r.iconCount, "icon", &set->icons); !error.empty()) return error;
  }
  return "";
}

}  // namespace

// On failure, *error is set and null returned. On success, *error is left untouched.
std::shared_ptr<const ResourceSet> copyResources(const PluginResources& resources, std::string* error) {
  auto set = std::make_shared<ResourceSet>();
  const std::string problem = copyAll(resources, set.get());
  if (!problem.empty()) {
    *error = problem;
    return nullptr;
  }
  return set;
}

}  // namespace hostapp::adm
