// The document session: handle lookup, the changes that keep the art index
// and the current layer right, and the objects plug-ins own. Lookups of art
// are one hash probe; layer lookups walk the few layers. A handle the index
// does not know makes it rebuild once, so that art a test added directly
// is found without the test having to say so.
#include "hostapp/suites/document/session.h"

#include <bit>
#include <cstdint>
#include <iterator>

namespace hostapp {

void DocumentSession::ArtIndex::clear() {
  slots_.clear();
  slots_.shrink_to_fit();
  count_ = 0;
  shift_ = 64;
}

void DocumentSession::ArtIndex::reserve(std::size_t count) {
  std::size_t capacity = 16;
  while (capacity / 5 * 4 < count) capacity *= 2;
  if (capacity > slots_.size()) rehash(capacity);
}

std::size_t DocumentSession::ArtIndex::home(const doc::Art* art) const {
  // Art read from a file lies in memory in the order plug-ins walk it, a node
  // every 128 bytes or so. The nodes of one 4 KiB page go to neighbouring
  // slots, and pages to places spread by Fibonacci hashing (page numbers are
  // evenly spaced, their product's top bits are not): a walk over the art
  // reads the index nearly in order instead of a cache line per art.
  const auto address = reinterpret_cast<std::uintptr_t>(art);
  const auto page = static_cast<std::size_t>(((address >> 12) * 0x9E3779B97F4A7C15u) >> shift_);
  return (page + ((address >> 7) & 31)) & (slots_.size() - 1);
}

std::size_t DocumentSession::ArtIndex::slotOf(const doc::Art* art) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = home(art);
  while (slots_[i].art != nullptr && slots_[i].art != art) i = (i + 1) & mask;
  return i;
}

void DocumentSession::ArtIndex::rehash(std::size_t capacity) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  shift_ = 64 - std::countr_zero(capacity);
  for (const Slot& slot : old)
    if (slot.art != nullptr) slots_[slotOf(slot.art)] = slot;
}

void DocumentSession::ArtIndex::put(const doc::Art* art, const IndexEntry& entry) {
  if (slots_.empty() || (count_ + 1) > slots_.size() / 5 * 4) reserve(count_ + 1);
  Slot& slot = slots_[slotOf(art)];
  if (slot.art == nullptr) ++count_;
  slot = Slot{art, entry};
}

const DocumentSession::IndexEntry* DocumentSession::ArtIndex::find(const doc::Art* art) const {
  if (slots_.empty()) return nullptr;
  const Slot& slot = slots_[slotOf(art)];
  return slot.art != nullptr ? &slot.entry : nullptr;
}

void DocumentSession::ArtIndex::erase(const doc::Art* art) {
  if (slots_.empty()) return;
  const std::size_t mask = slots_.size() - 1;
  std::size_t hole = slotOf(art);
  if (slots_[hole].art == nullptr) return;
  // Shift back the slots after the hole that would no longer be found past it.
  for (std::size_t j = (hole + 1) & mask; slots_[j].art != nullptr; j = (j + 1) & mask) {
    const std::size_t want = home(slots_[j].art);
    const bool stays = hole <= j ? (hole < want && want <= j) : (hole < want || want <= j);
    if (stays) continue;
    slots_[hole] = slots_[j];
    hole = j;
  }
  slots_[hole] = Slot{};
  --count_;
}

bool ArtPlace::isContainer() const {
  return isLayerGroup() || art->kind == doc::ArtKind::Group || art->kind == doc::ArtKind::CompoundPath;
}

std::list<doc::Art>& ArtPlace::contents() const { return isLayerGroup() ? layer->art : art->children; }

DocumentSession::DocumentSession() = default;
DocumentSession::~DocumentSession() = default;

void DocumentSession::open(std::unique_ptr<doc::Document> document) {
  document_ = std::move(document);
  ++revision_;
  refusing_.clear();
  artSets_.forEach([](std::vector<AIArtHandle>& set) { set.clear(); });
  textRanges_.forEach([](TextRangeRecord& range) { range.text = nullptr; });
  rebuildIndex();
}

void DocumentSession::edited() { rebuildIndex(); }

void DocumentSession::rebuildIndex() {
  ++indexBuilds_;
  index_.clear();
  if (!document_) return;
  // Room for the layers' top-level art, which a big drawing mostly is (a
  // list knows its size; counting what groups hold would be a walk of its own).
  std::size_t count = 0;
  for (const doc::Layer& layer : document_->layers) count += layer.art.size();
  index_.reserve(count);
  for (doc::Layer& layer : document_->layers) indexTree(layer, nullptr, layer.art);
}

void DocumentSession::indexTree(doc::Layer& layer, doc::Art* parent, std::list<doc::Art>& siblings) {
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    index_.put(&*it, IndexEntry{&layer, parent, it});
    indexTree(layer, &*it, it->children);
  }
}

void DocumentSession::unindexTree(const doc::Art& art) {
  index_.erase(&art);
  for (const doc::Art& child : art.children) unindexTree(child);
}

ArtPlace DocumentSession::find(AIArtHandle handle) {
  if (!document_ || handle == nullptr) return {};
  for (doc::Layer& layer : document_->layers) {
    if (groupHandle(layer) == handle) return ArtPlace{&layer, nullptr, nullptr, nullptr, {}};
  }
  const auto* art = reinterpret_cast<const doc::Art*>(handle);
  const IndexEntry* entry = index_.find(art);
  if (entry == nullptr) {
    rebuildIndex();
    entry = index_.find(art);
    if (entry == nullptr) return {};
  }
  std::list<doc::Art>* siblings = entry->parent != nullptr ? &entry->parent->children : &entry->layer->art;
  return ArtPlace{entry->layer, &*entry->position, entry->parent, siblings, entry->position};
}

doc::Layer* DocumentSession::layer(AILayerHandle handle) {
  if (!document_ || handle == nullptr) return nullptr;
  for (doc::Layer& layer : document_->layers) {
    if (DocumentSession::handle(layer) == handle) return &layer;
  }
  return nullptr;
}

int DocumentSession::layerIndex(const doc::Layer& layer) const {
  if (!document_) return -1;
  int i = 0;
  for (const doc::Layer& l : document_->layers) {
    if (&l == &layer) return i;
    ++i;
  }
  return -1;
}

doc::Layer* DocumentSession::currentLayer() {
  if (!document_) return nullptr;
  const int current = document_->currentLayer;
  if (current < 0 || static_cast<std::size_t>(current) >= document_->layers.size()) return nullptr;
  return &document_->layer(static_cast<std::size_t>(current));
}

doc::Art& DocumentSession::insertArt(doc::Layer& layer, doc::Art* parent, std::list<doc::Art>& siblings,
                                     std::list<doc::Art>::iterator before, doc::Art art) {
  ++revision_;
  const auto it = siblings.insert(before, std::move(art));
  index_.put(&*it, IndexEntry{&layer, parent, it});
  indexTree(layer, &*it, it->children);
  return *it;
}

void DocumentSession::removeArt(const ArtPlace& place) {
  ++revision_;
  unindexTree(*place.art);
  place.siblings->erase(place.position);
}

doc::Layer& DocumentSession::insertLayer(std::list<doc::Layer>::iterator before, std::string title) {
  ++revision_;
  const auto it = document_->layers.insert(before, doc::Layer{});
  it->title = std::move(title);
  document_->currentLayer = static_cast<int>(std::distance(document_->layers.begin(), it));
  return *it;
}

void DocumentSession::removeLayer(doc::Layer& layer) {
  ++revision_;
  const int index = layerIndex(layer);
  for (const doc::Art& art : layer.art) unindexTree(art);
  refusing_.erase(&layer);
  document_->layers.erase(std::next(document_->layers.begin(), index));
  const int count = static_cast<int>(document_->layers.size());
  int& current = document_->currentLayer;
  if (current > index) {
    --current;
  } else if (current == index && current >= count) {
    current = count - 1;  // -1 when no layer is left
  }
}

void DocumentSession::setRefusesCurrent(const doc::Layer& layer, bool refuses) {
  if (refuses) {
    refusing_.insert(&layer);
  } else {
    refusing_.erase(&layer);
  }
}

const void* DocumentSession::pushContext(const void* plugin) {
  contexts_.push_back(std::make_unique<Context>(Context{plugin}));
  return contexts_.back().get();
}

bool DocumentSession::popContext(const void* context) {
  if (contexts_.empty() || contexts_.back().get() != context) return false;
  contexts_.pop_back();
  return true;
}

AICustomColorHandle DocumentSession::customColor(const doc::Paint& paint) {
  CustomColorEntry wanted{paint.custom, {}, {}};
  if (paint.custom.kind == doc::CustomKind::FourColor) {
    wanted.cmyk = paint.cmyk;
  } else {
    wanted.rgb = paint.rgb;
  }
  for (CustomColorEntry& entry : customColors_) {
    if (entry.custom == wanted.custom && entry.cmyk == wanted.cmyk && entry.rgb == wanted.rgb) {
      return reinterpret_cast<AICustomColorHandle>(&entry);
    }
  }
  customColors_.push_back(wanted);
  return reinterpret_cast<AICustomColorHandle>(&customColors_.back());
}

const CustomColorEntry* DocumentSession::customColor(AICustomColorHandle handle) const {
  for (const CustomColorEntry& entry : customColors_) {
    if (reinterpret_cast<AICustomColorHandle>(const_cast<CustomColorEntry*>(&entry)) == handle) return &entry;
  }
  return nullptr;
}

}  // namespace hostapp
