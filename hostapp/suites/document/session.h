// The open document as the document suites serve it: the document itself,
// the index that turns art handles back into places in the art tree, the
// changes that keep that index and the current layer right, and the objects
// plug-ins own between calls (art sets, file paths, text ranges, application
// contexts), counted so that tests can see what a plug-in forgot to free.
// Handles are addresses: an art's, a layer's, and for a layer's own group the
// address of the layer's art list. The index is a hash table over every art
// (~10^5 for a large document), built when a document opens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "hostapp/document/model.h"
#include "platform/sdk/ai_types.h"

namespace hostapp {

// Where the art an art handle names stands. A null layer: the handle is not
// one of the open document.
struct ArtPlace {
  doc::Layer* layer = nullptr;               // the layer holding the art
  doc::Art* art = nullptr;                   // null for the layer's own group
  doc::Art* parent = nullptr;                // the group or compound path holding art; null at top level
  std::list<doc::Art>* siblings = nullptr;   // the list holding art; null for the layer's group
  std::list<doc::Art>::iterator position;    // art within siblings

  explicit operator bool() const { return layer != nullptr; }
  bool isLayerGroup() const { return layer != nullptr && art == nullptr; }
  bool isContainer() const;                  // a layer's group, a group or a compound path
  std::list<doc::Art>& contents() const;     // a container's art, bottom-most first
};

// A custom colour the suites have handed out: its name and definition. The
// handle is the entry's address.
struct CustomColorEntry {
  doc::CustomColor custom;
  doc::Cmyk cmyk;  // the definition when custom.kind is FourColor
  doc::Rgb rgb;    // the definition when custom.kind is ThreeColor
};

// A text range a plug-in holds: the text art it reads. The art is null once
// another document has opened.
struct TextRangeRecord {
  AIArtHandle text = nullptr;
};

// Objects of one kind that plug-ins make and free; the handle is the object's
// address. A freed handle is unknown again.
template <class T>
class OwnedObjects {
 public:
  T& make() {
    auto object = std::make_unique<T>();
    T& made = *object;
    objects_[&made] = std::move(object);
    return made;
  }
  T* find(const void* handle) {
    auto it = objects_.find(handle);
    return it == objects_.end() ? nullptr : it->second.get();
  }
  bool dispose(const void* handle) { return objects_.erase(handle) == 1; }
  std::size_t alive() const { return objects_.size(); }
  template <class F>
  void forEach(F&& visit) {
    for (auto& entry : objects_) visit(*entry.second);
  }

 private:
  std::unordered_map<const void*, std::unique_ptr<T>> objects_;
};

class DocumentSession {
 public:
  DocumentSession();
  ~DocumentSession();
  DocumentSession(const DocumentSession&) = delete;
  DocumentSession& operator=(const DocumentSession&) = delete;

  doc::Document* document() { return document_.get(); }
  // Replaces the open document; null closes it. Every art and layer handle of
  // the old one dies; art sets stay alive but empty, text ranges die.
  void open(std::unique_ptr<doc::Document> document);
  // Code that edits the document directly rather than through the suites
  // (tests, the command line) calls this afterwards, so that handles of art
  // it removed are not taken for live ones.
  void edited();

  // ---- Handles --------------------------------------------------------------
  static AIArtHandle handle(doc::Art& art) { return reinterpret_cast<AIArtHandle>(&art); }
  static AIArtHandle groupHandle(doc::Layer& layer) { return reinterpret_cast<AIArtHandle>(&layer.art); }
  static AILayerHandle handle(doc::Layer& layer) { return reinterpret_cast<AILayerHandle>(&layer); }
  ArtPlace find(AIArtHandle art);
  doc::Layer* layer(AILayerHandle handle);  // null when not a layer of the open document
  // Host order, 0 = first; -1 when not a layer of the open document.
  int layerIndex(const doc::Layer& layer) const;
  doc::Layer* currentLayer();               // null when there is none

  // ---- Changes that keep the handles right ------------------------------------
  // Inserts art before `before` in `siblings` (held by `parent`, or at the
  // layer's top level when parent is null) and answers the inserted art.
  doc::Art& insertArt(doc::Layer& layer, doc::Art* parent, std::list<doc::Art>& siblings,
                      std::list<doc::Art>::iterator before, doc::Art art);
  // Removes art (not a layer's group) with everything inside it.
  void removeArt(const ArtPlace& place);
  // A new layer before `before` in host order; it becomes the current layer.
  doc::Layer& insertLayer(std::list<doc::Layer>::iterator before, std::string title);
  // Removes the layer with its art; the current layer passes to the layer
  // that takes its place, else to the one above, else to none.
  void removeLayer(doc::Layer& layer);

  // Counts the changes above and each document opened: equal counts, no art
  // or layer was added or removed in between.
  std::uint64_t revision() const { return revision_; }

  // ---- Test hooks -----------------------------------------------------------
  // While set, making this layer current is refused.
  void setRefusesCurrent(const doc::Layer& layer, bool refuses);
  bool refusesCurrent(const doc::Layer& layer) const { return refusing_.count(&layer) != 0; }
  // How often the art index was built whole (on open, edited(), or a handle it did not know).
  std::size_t indexBuilds() const { return indexBuilds_; }

  // ---- What plug-ins own ----------------------------------------------------
  OwnedObjects<std::vector<AIArtHandle>>& artSets() { return artSets_; }
  OwnedObjects<std::string>& filePaths() { return filePaths_; }  // Windows form, empty = none
  OwnedObjects<TextRangeRecord>& textRanges() { return textRanges_; }

  // Pushes a context for a plug-in; answers its handle.
  const void* pushContext(const void* plugin);
  bool popContext(const void* context);  // false, popping nothing, unless it is the innermost
  std::size_t contextDepth() const { return contexts_.size(); }

  // ---- Custom colours -------------------------------------------------------
  // The handle of the custom colour a paint of kind Custom names, made on
  // first use; the same name and definition give the same handle.
  AICustomColorHandle customColor(const doc::Paint& paint);
  const CustomColorEntry* customColor(AICustomColorHandle handle) const;  // null when unknown

 private:
  // The list holding the art is its parent's children, or its layer's art
  // when it has no parent: not kept, so that a slot is 32 bytes.
  struct IndexEntry {
    doc::Layer* layer = nullptr;
    doc::Art* parent = nullptr;
    std::list<doc::Art>::iterator position;
  };
  // Art address -> its place, by open addressing with linear probing: a
  // lookup reads one or two neighbouring slots and no node of its own, and
  // building it for 10^5 art allocates once. The plug-ins look art up a few
  // times per path for every pass over a drawing.
  class ArtIndex {
   public:
    void clear();
    void reserve(std::size_t count);
    void put(const doc::Art* art, const IndexEntry& entry);  // adds or replaces
    const IndexEntry* find(const doc::Art* art) const;       // null when absent
    void erase(const doc::Art* art);

   private:
    struct Slot {
      const doc::Art* art = nullptr;  // null: empty
      IndexEntry entry;
    };
    std::size_t home(const doc::Art* art) const;
    std::size_t slotOf(const doc::Art* art) const;  // its slot, or the empty one where it would go
    void rehash(std::size_t capacity);

    std::vector<Slot> slots_;  // a power of two in size, at most 4/5 full
    std::size_t count_ = 0;
    int shift_ = 64;           // 64 - log2(slots_.size())
  };

  void rebuildIndex();
  void indexTree(doc::Layer& layer, doc::Art* parent, std::list<doc::Art>& siblings);
  void unindexTree(const doc::Art& art);

  std::unique_ptr<doc::Document> document_;
  ArtIndex index_;
  std::size_t indexBuilds_ = 0;
  std::uint64_t revision_ = 0;
  std::set<const doc::Layer*> refusing_;
  OwnedObjects<std::vector<AIArtHandle>> artSets_;
  OwnedObjects<std::string> filePaths_;
  OwnedObjects<TextRangeRecord> textRanges_;
  struct Context {
    const void* plugin;
  };
  std::vector<std::unique_ptr<Context>> contexts_;      // innermost last
  std::deque<CustomColorEntry> customColors_;           // a deque keeps handles stable
};

}  // namespace hostapp
