// Pictures of dialogs: a PNG of a dialog as it stands, drawn with cairo. Every
// visible item is drawn by its kind from its present state; an item or list
// entry that has a draw proc shows what its last paint recorded (drawer
// operations and GDI lines and curves, replayed in order), so taking a picture
// runs no plug-in code. One picture pixel is one dialog-manager pixel; the
// title bar adds kTitleBarHeight rows on top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hostapp/adm/objects.h"
#include "hostapp/adm/resource_set.h"

namespace hostapp::adm {

constexpr int32_t kTitleBarHeight = 18;  // pixels above the client area

// Writes the picture to `path` (a Linux path); false with *error on failure.
bool renderDialog(const Dialog& dialog, const std::string& path, std::string* error);

// Writes one picture or icon at its own size on white, drawn as a picture
// item shows it; false with *error on failure.
bool renderPicture(const Image& picture, const std::string& path, std::string* error);

// The captions of visible items that renderDialog cuts off, measured in its
// own font: static texts (each line; also lines below the item), check boxes
// and radios after their box, push buttons inside their bevel, frame titles.
// One line each, naming the item, the text and the widths; empty when all fit.
std::vector<std::string> clippedLabels(const Dialog& dialog);

}  // namespace hostapp::adm
