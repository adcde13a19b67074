// AI Layer Suite over the document session. Versions 7 and 9 take titles as
// length-prefixed strings, 11 as host Unicode strings; the two tables differ
// only there. Documents have a few layers, so lookups walk the list.
#include "platform/sdk/ai_layer.h"

#include <iterator>
#include <string>

#include "hostapp/suites/document/doc_support.h"
#include "hostapp/suites/document/document_suites.h"
#include "hostapp/suites/host_text.h"

namespace hostapp {
namespace {

HostErr countLayers(int32_t* count) {
  if (const HostErr error = enterDocument(kAILayerSuite ".CountLayers")) return error;
  if (count == nullptr) return kBadParameterErr;
  *count = static_cast<int32_t>(session().document()->layers.size());
  return kNoErr;
}

HostErr getNthLayer(int32_t index, AILayerHandle* layer) {
  if (layer != nullptr) *layer = nullptr;
  if (const HostErr error = enterDocument(kAILayerSuite ".GetNthLayer")) return error;
  doc::Document& d = *session().document();
  // The index must be below the layer count. With 3 layers, 0 to 2 are accepted and 3 gives
  // kBadParameterErr.
  if (layer == nullptr || index < 0 || static_cast<size_t>(index) >= d.layers.size()) return kBadParameterErr;
  *layer = DocumentSession::handle(d.layer(static_cast<size_t>(index)));
  return kNoErr;
}

HostErr getFirstLayer(AILayerHandle* layer) {
  if (layer != nullptr) *layer = nullptr;
  if (const HostErr error = enterDocument(kAILayerSuite ".GetFirstLayer")) return error;
  doc::Document& d = *session().document();
  if (layer == nullptr) return kBadParameterErr;
  // An empty document is not an error: the call succeeds and the layer stays null.
  if (!d.layers.empty()) *layer = DocumentSession::handle(d.layers.front());
  return kNoErr;
}

// Steps to the layer one past the given one's index. After the last layer the iterator reaches
// end, so *next stays null with kNoErr, which ends a caller's walk.
HostErr getNextLayer(AILayerHandle layer, AILayerHandle* next) {
  if (next != nullptr) *next = nullptr;
  if (const HostErr error = enterDocument(kAILayerSuite ".GetNextLayer")) return error;
  doc::Layer* found = nullptr;
  if (next == nullptr) return kBadParameterErr;
  if (const HostErr error = findLayer(layer, &found)) return error;
  doc::Document& d = *session().document();
  const auto it = std::next(d.layers.begin(), session().layerIndex(*found) + 1);
  if (it != d.layers.end()) *next = DocumentSession::handle(*it);
  return kNoErr;
}

HostErr getCurrentLayer(AILayerHandle* layer) {
  if (layer != nullptr) *layer = nullptr;
  if (const HostErr error = enterDocument(kAILayerSuite ".GetCurrentLayer")) return error;
  if (layer == nullptr) return kBadParameterErr;
  // Having no current layer is not an error; the output just stays null.
  if (doc::Layer* current = session().currentLayer()) *layer = DocumentSession::handle(*current);
  return kNoErr;
}

HostErr setCurrentLayer(AILayerHandle layer) {
  if (const HostErr error = enterDocument(kAILayerSuite ".SetCurrentLayer")) return error;
  doc::Layer* found = nullptr;
  if (const HostErr error = findLayer(layer, &found)) return error;
  // When the session refuses the layer, currentLayer is left as it was.
  if (session().refusesCurrent(*found)) return kCurrentLayerRefusedErr;
  // The current layer is kept as an index into the list, not as a pointer.
  session().document()->currentLayer = session().layerIndex(*found);
  return kNoErr;
}

// The caller's buffer receives the title as a length-prefixed string converted from the stored
// title.
HostErr getLayerTitle(AILayerHandle layer, uint8_t* title) {
  if (const HostErr error = enterDocument(kAILayerSuite ".GetLayerTitle")) return error;
  doc::Layer* found = nullptr;
  if (title == nullptr) return kBadParameterErr;
  if (const HostErr error = findLayer(layer, &found)) return error;
  toPascal(found->title, title);
  return kNoErr;
}

HostErr setLayerTitle(AILayerHandle layer, const uint8_t* title) {
  if (const HostErr error = enterDocument(kAILayerSuite ".SetLayerTitle")) return error;
  doc::Layer* found = nullptr;
  if (title == nullptr) return kBadParameterErr;
  if (const HostErr error = findLayer(layer, &found)) return error;
  found->title = fromPascal(title);
  return kNoErr;
}

HostErr getLayerTitleUnicode(AILayerHandle layer, HostUnichar* title, int32_t capacity) {
  if (const HostErr error = enterDocument(kAILayerSuite ".GetLayerTitleUnicode")) return error;
  doc::Layer* found = nullptr;
  if (title == nullptr || capacity < 1) return kBadParameterErr;
  if (const HostErr error = findLayer(layer, &found)) return error;
  // The UTF-8 title is converted to UTF-16 and copied into at most capacity units.
  copyCut(utf8ToUtf16(found->title), title, static_cast<size_t>(capacity));
  return kNoErr;
}

HostErr setLayerTitleUnicode(AILayerHandle layer, const HostUnichar* title) {
  if (const HostErr error = enterDocument(kAILayerSuite ".SetLayerTitleUnicode")) return error;
  doc::Layer* found = nullptr;
  if (title == nullptr) return kBadParameterErr;
  if (const HostErr error = findLayer(layer, &found)) return error;
  // The Unicode title is stored as UTF-8, the same form the Pascal getter reads.
  found->title = utf16ToUtf8(title);
  return kNoErr;
}

HostErr getLayerVisible(AILayerHandle layer, HostBool* visible) {
  if (const HostErr error = enterDocument(kAILayerSuite ".GetLayerVisible")) return error;
  doc::Layer* found = nullptr;
  if (visible == nullptr) return kBadParameterErr;
  if (const HostErr error = findLayer(layer, &found)) return error;
  *visible = found->visible;
  return kNoErr;
}

HostErr setLayerVisible(AILayerHandle layer, HostBool visible) {
  if (const HostErr error = enterDocument(kAILayerSuite ".SetLayerVisible")) return error;
  doc::Layer* found = nullptr;
  if (const HostErr error = findLayer(layer, &found)) return error;
  // Any nonzero value counts as visible.
  found->visible = visible != 0;
  return kNoErr;
}

HostErr getLayerEditable(AILayerHandle layer, HostBool* editable) {
  if (const HostErr error = enterDocument(kAILayerSuite ".GetLayerEditable")) return error;
  doc::Layer* found = nullptr;
  if (editable == nullptr) return kBadParameterErr;
  if (const HostErr error = findLayer(layer, &found)) return error;
  *editable = !found->locked;
  return kNoErr;
}

HostErr setLayerEditable(AILayerHandle layer, HostBool editable) {
  if (const HostErr error = enterDocument(kAILayerSuite ".SetLayerEditable")) return error;
  doc::Layer* found = nullptr;
  if (const HostErr error = findLayer(layer, &found)) return error;
  // A nonzero value unlocks the layer and zero locks it.
  found->locked = editable == 0;
  return kNoErr;
}

HostErr insertLayer(AILayerHandle relative, int16_t placement, AILayerHandle* layer) {
  if (layer != nullptr) *layer = nullptr;
  if (const HostErr error = enterDocument(kAILayerSuite ".InsertLayer")) return error;
  if (layer == nullptr) return kBadParameterErr;
  doc::Document& d = *session().document();
  // With no relative layer, the new layer goes to the front of the list, and placement is not
  // checked.
  auto before = d.layers.begin();
  if (relative != nullptr) {
    doc::Layer* found = nullptr;
    if (const HostErr error = findLayer(relative, &found)) return error;
    // Placement is checked only when a relative layer is given.
    if (placement != kAIPlaceAbove && placement != kAIPlaceBelow) return kBadParameterErr;
    // Above inserts before the relative layer and below inserts after it. For a relative layer at
    // index 2, kAIPlaceBelow inserts at index 3.
    before = std::next(d.layers.begin(), session().layerIndex(*found) + (placement == kAIPlaceBelow ? 1 : 0));
  }
  // The name counts the layers before insertion, plus one: a document with 2 layers names the new
  // one "Layer 3". After a deletion, names can repeat: 3 layers, delete one, insert, and the new
  // one is again "Layer 3".
  const std::string title = "Layer " + std::to_string(d.layers.size() + 1);
  *layer = DocumentSession::handle(session().insertLayer(before, title));
  return kNoErr;
}

HostErr deleteLayer(AILayerHandle layer) {
  if (const HostErr error = enterDocument(kAILayerSuite ".DeleteLayer")) return error;
  doc::Layer* found = nullptr;
  if (const HostErr error = findLayer(layer, &found)) return error;
  // The session removes the layer, so the handle no longer finds it afterwards.
  session().removeLayer(*found);
  return kNoErr;
}

// Both tables have the same entries except for the titles. This one leaves the two Unicode title
// entries null, and the Unicode table leaves the two Pascal ones null.
const AILayerSuite kLayerSuitePascal = {
    countLayers,     getNthLayer,     getFirstLayer,    getNextLayer,     getCurrentLayer, setCurrentLayer,
    getLayerTitle,   setLayerTitle,   nullptr,          nullptr,          getLayerVisible, setLayerVisible,
    getLayerEditable, setLayerEditable, insertLayer,    deleteLayer};

const AILayerSuite kLayerSuiteUnicode = {
    countLayers,     getNthLayer,     getFirstLayer,        getNextLayer,         getCurrentLayer, setCurrentLayer,
    nullptr,         nullptr,         getLayerTitleUnicode, setLayerTitleUnicode, getLayerVisible, setLayerVisible,
    getLayerEditable, setLayerEditable, insertLayer,        deleteLayer};

}  // namespace

// Versions 7 and 9 share the Pascal table.
void provideLayerSuite(SuiteRegistry& registry) {
  registry.provide(kAILayerSuite, 7, &kLayerSuitePascal);
  registry.provide(kAILayerSuite, 9, &kLayerSuitePascal);
  registry.provide(kAILayerSuite, 11, &kLayerSuiteUnicode);
}

}  // namespace hostapp
