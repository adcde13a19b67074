// What one paint of an item or a list entry left: the drawer's operations and
// the GDI operations on its device context, in the order they were made. The
// renderer replays the last paint of every visible item to make a picture of
// the dialog as it stands. A preview paint holds up to ~10^4 GDI operations;
// drawer operations are a handful.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostapp/adm/resource_set.h"
#include "platform/sdk/adm_types.h"
#include "platform/win/desktop.h"

namespace hostapp::adm {

struct DrawOp {
  enum Kind {
    Clear,          // rect: the drawer's bounds; colour: the background's
    FillRect,       // rect
    FrameRect,      // rect
    Line,           // from (rect.left, rect.top) to (rect.right, rect.bottom)
    Text,           // text left-aligned in rect
    CenteredText,   // text centred in rect
    Image,          // image at its own size, top-left at (rect.left, rect.top)
    ImageCentered,  // image at its own size centred in rect
    ImageScaled,    // image stretched to rect
    OwnLook,        // the host's own look of the item (entry == 0) or of the entry, in rect
  } kind;
  int32_t color = kADMBlackColor;  // an ADMColor
  ADMRect rect{};
  std::string text{};
  std::shared_ptr<const adm::Image> image{};
  uintptr_t entry = 0;   // OwnLook of an entry: the entry's handle
  size_t gdiBefore = 0;  // how many GDI operations came before this one
};

struct Recording {
  std::vector<DrawOp> ops;
  std::vector<winstub::GdiOperation> gdi;  // in the item's pixels
};

}  // namespace hostapp::adm
