// The document session: handle lookup, the changes that keep the art index
// and the current layer right, and the objects plug-ins own. Lookups of art
// are one hash probe; layer lookups walk the few layers. A handle the index
// does not know makes it rebuild once, so that art a test added directly
// is found without the test having to say so.
#include "hostapp/suites/document/session.h"

#include <iterator>

namespace hostapp {

bool ArtPlace::isContainer() const {
  return isLayerGroup() || art->kind == doc::ArtKind::Group || art->kind == doc::ArtKind::CompoundPath;
}

std::list<doc::Art>& ArtPlace::contents() const { return isLayerGroup() ? layer->art : art->children; }

DocumentSession::DocumentSession() = default;
DocumentSession::~DocumentSession() = default;

void DocumentSession::open(std::unique_ptr<doc::Document> document) {
  document_ = std::move(document);
  refusing_.clear();
  artSets_.forEach([](std::vector<AIArtHandle>& set) { set.clear(); });
  textRanges_.forEach([](TextRangeRecord& range) { range.text = nullptr; });
  rebuildIndex();
}

void DocumentSession::edited() { rebuildIndex(); }

void DocumentSession::rebuildIndex() {
  index_.clear();
  if (!document_) return;
  for (doc::Layer& layer : document_->layers) indexTree(layer, nullptr, layer.art);
}

void DocumentSession::indexTree(doc::Layer& layer, doc::Art* parent, std::list<doc::Art>& siblings) {
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    index_[&*it] = IndexEntry{&layer, parent, &siblings, it};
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
  auto it = index_.find(art);
  if (it == index_.end()) {
    rebuildIndex();
    it = index_.find(art);
    if (it == index_.end()) return {};
  }
  const IndexEntry& entry = it->second;
  return ArtPlace{entry.layer, &*entry.position, entry.parent, entry.siblings, entry.position};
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
  const auto it = siblings.insert(before, std::move(art));
  index_[&*it] = IndexEntry{&layer, parent, &siblings, it};
  indexTree(layer, &*it, it->children);
  return *it;
}

void DocumentSession::removeArt(const ArtPlace& place) {
  unindexTree(*place.art);
  place.siblings->erase(place.position);
}

doc::Layer& DocumentSession::insertLayer(std::list<doc::Layer>::iterator before, std::string title) {
  const auto it = document_->layers.insert(before, doc::Layer{});
  it->title = std::move(title);
  document_->currentLayer = static_cast<int>(std::distance(document_->layers.begin(), it));
  return *it;
}

void DocumentSession::removeLayer(doc::Layer& layer) {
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
