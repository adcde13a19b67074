// Painting: an item's paint runs its draw proc (and a list's entry draw procs)
// with a drawer whose operations, and the GDI operations on its recording
// device context, become the item's picture. Items without a draw proc are
// painted by the renderer from their state, so their paint only records that
// the host's own look stands there. Paints nest up to kMaxPaintNesting deep
// per item, because a draw proc may repaint its own item.
#include <utility>

#include "hostapp/adm/dialog_manager.h"

namespace hostapp::adm {

void DialogManager::paintDialog(Dialog& dialog) {
  // A draw proc cannot add or remove items, so positions stay valid.
  for (size_t i = 0; i < dialog.items.size(); ++i) paintItem(*dialog.items[i]);
}

void DialogManager::repaintInvalid(Dialog& dialog) {
  for (size_t i = 0; i < dialog.items.size(); ++i) {
    Item& item = *dialog.items[i];
    if (item.invalid && item.visible) paintItem(item);
  }
}

void DialogManager::paintItem(Item& item) {
  if (!item.visible || item.paintDepth >= kMaxPaintNesting) return;
  ++item.paintDepth;
  struct Depth {
    Item& item;
    ~Depth() { --item.paintDepth; }
  } depth{item};
  item.invalid = false;
  const ADMRect whole{0, 0, item.width(), item.height()};
  if (item.drawProc != nullptr) {
    Recording picture;
    runDrawProc(item, nullptr, whole, &picture);
    item.picture = std::move(picture);
  } else {
    DrawOp own{DrawOp::OwnLook};
    own.rect = whole;
    item.picture = Recording{{own}, {}};
  }
  item.painted = true;
  if (item.kind == kADMListBox && item.list && item.list->drawProc != nullptr) paintEntries(item);
}

void DialogManager::paintEntries(Item& item) {
  List& list = *item.list;
  // Entry draw procs may remove entries: go by handle and look each up again.
  std::vector<uintptr_t> shown;
  const int32_t rows = list.rowsShown();
  for (int32_t row = 0; row < rows; ++row) {
    const size_t index = static_cast<size_t>(list.firstShown + row);
    if (index >= list.entries.size()) break;
    shown.push_back(list.entries[index]->handle);
  }
  for (uintptr_t handle : shown) {
    Entry* e = entry(refOf<ADMEntryRef>(handle));
    if (e == nullptr || e->list != &list || list.drawProc == nullptr) continue;
    const ADMRect bounds = list.entryBounds(*e);
    if (bounds.right <= bounds.left || bounds.bottom <= bounds.top) continue;
    Recording picture;
    runDrawProc(item, e, bounds, &picture);
    if ((e = entry(refOf<ADMEntryRef>(handle))) == nullptr) continue;
    e->picture = std::move(picture);
    e->painted = true;
  }
}

Recording DialogManager::entryLook(Item& item, Entry& entry) {
  List& list = *item.list;
  const ADMRect bounds = list.entryBounds(entry);
  if (entry.painted && bounds.right > bounds.left && bounds.bottom > bounds.top) return entry.picture;
  if (!item.visible) return {};
  return paintAside(item, entry);
}

Recording DialogManager::paintAside(Item& item, Entry& entry) {
  Recording picture;
  if (item.list == nullptr || item.list->drawProc == nullptr) return picture;
  runDrawProc(item, &entry, {0, 0, item.width(), item.list->entryHeight}, &picture);
  return picture;
}

void DialogManager::runDrawProc(Item& item, Entry* entry, const ADMRect& bounds, Recording* recording) {
  Drawer drawer;
  drawer.handle = newHandle();
  drawer.item = &item;
  drawer.entry = entry != nullptr ? entry->handle : 0;
  drawer.bounds = bounds;
  drawer.recording = recording;
  drawer.dc = winstub::createRecordingDC(item.window);
  drawers_[drawer.handle] = &drawer;
  running_.push_back(&item);
  struct Done {
    DialogManager& manager;
    Drawer& drawer;
    ~Done() {
      drawer.recording->gdi = winstub::recordedOperations(drawer.dc);
      winstub::destroyRecordingDC(drawer.dc);
      manager.drawers_.erase(drawer.handle);
      manager.running_.pop_back();
    }
  } done{*this, drawer};
  const ADMDrawerRef ref = refOf<ADMDrawerRef>(drawer.handle);
  if (entry != nullptr) {
    if (ADMEntryDrawProc proc = item.list->drawProc) proc(entry->ref(), ref);
  } else if (ADMItemDrawProc proc = item.drawProc) {
    proc(item.ref(), ref);
  }
}

void DialogManager::record(Drawer& drawer, DrawOp op) {
  op.gdiBefore = winstub::recordedOperationCount(drawer.dc);
  drawer.recording->ops.push_back(std::move(op));
}

std::shared_ptr<const Image> DialogManager::picture(const Drawer& drawer, int32_t pictureId) const {
  const auto& pictures = drawer.item->dialog->resources->pictures;
  auto found = pictures.find(pictureId);
  return found == pictures.end() ? nullptr : found->second;
}

}  // namespace hostapp::adm
