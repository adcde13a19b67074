// The dialog manager's own copy of a plug-in's dialog resources: dialogs with
// their items (bounds already in pixels), menus, pictures and icons, each kind
// numbered apart. Copied once per plug-in, the first time one of its dialogs
// or icons is asked for, and checked on the way: a malformed table is a named
// error, not a crash. A plug-in carries tens of dialogs and pictures.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/adm_types.h"
#include "platform/sdk/resources.h"

namespace hostapp::adm {

// A picture or an icon.
struct Image {
  struct Shape {
    int32_t kind;                  // a PictureShapeKind
    uint32_t color;                // 0xRRGGBB
    int32_t lineWidth;             // pixels, at least 1
    std::vector<ADMPoint> points;  // the image's pixels
    std::string text;
  };
  int32_t id = 0;
  int32_t width = 0;   // pixels
  int32_t height = 0;  // pixels
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, top row first; empty when drawn by shapes
  std::vector<Shape> shapes;
};

struct ItemSpec {
  int32_t id;
  int32_t kind;       // an ADMItemKind
  ADMRect bounds;     // pixels, in the dialog's client coordinates
  std::string text;
  uint32_t flags;     // kItem... bits
  int32_t style;
  int32_t menuId;
  int32_t pictureId;
};

struct DialogSpec {
  int32_t id;
  std::string name;   // the resource's ADM name, for diagnostics
  std::string title;
  int32_t width;      // client area, pixels
  int32_t height;
  std::vector<ItemSpec> items;  // resource order
};

struct ResourceSet {
  std::map<int32_t, DialogSpec> dialogs;
  std::map<int32_t, std::vector<std::string>> menus;
  std::map<int32_t, std::shared_ptr<const Image>> pictures;
  std::map<int32_t, std::shared_ptr<const Image>> icons;
};

// Copies the dialog part of `resources`, as far as its size says (an older,
// shorter record simply has none). Null with *error naming the first thing
// wrong ("dialog 132 item 3: unknown kind 42").
std::shared_ptr<const ResourceSet> copyResources(const PluginResources& resources, std::string* error);

}  // namespace hostapp::adm
