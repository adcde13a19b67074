// The document-suite test harness: acquisition of every document suite at the
// deliverable's versions, released again before the message ends so that the
// host's balance check stays quiet, and the readers of sets and titles.
#include "tests/hostapp_suites/suite_test_support.h"

#include <memory>

#include "hostapp/document/selection.h"
#include "hostapp/suites/host_text.h"
#include "hostapp/suites/suite_table.h"

namespace hostapp::test {

// Gives each HostVersion a readable label; the "?" after the switch is reached only by a value
// outside the four listed enumerators.
const char* hostName(HostVersion version) {
  switch (version) {
    case HostVersion::V8: return "host 8";
    case HostVersion::V9: return "host 9";
    case HostVersion::V10: return "host 10";
    case HostVersion::CS2: return "host CS2";
  }
  return "?";
}

AIArtHandle DocSuites::byId(const char* id) const {
  // With no document open this returns null and records no failure; otherwise a missing id records
  // a non-fatal failure and still returns null, so the test goes on with a null handle.
  if (host().document() == nullptr) return nullptr;
  doc::Art* art = doc::findById(doc(), id);
  EXPECT_NE(art, nullptr) << "no art with id " << id;
  return art ? DocumentSession::handle(*art) : nullptr;
}

AILayerHandle DocSuites::layerNamed(const char* title) const {
  // Same rules as byId, for a layer looked up by its title.
  if (host().document() == nullptr) return nullptr;
  doc::Layer* layer = doc().findLayer(title);
  EXPECT_NE(layer, nullptr) << "no layer " << title;
  return layer ? DocumentSession::handle(*layer) : nullptr;
}

std::vector<AIArtHandle> DocSuites::contents(AIArtSet set) const {
  // Starting at -1 makes the loop run zero times if CountArtSet fails without writing a count; a
  // failed IndexArtSet still pushes a null handle, so the size always matches the count.
  int32_t count = -1;
  EXPECT_EQ(artSet->CountArtSet(set, &count), kNoErr);
  std::vector<AIArtHandle> art;
  for (int32_t i = 0; i < count; ++i) {
    AIArtHandle one = nullptr;
    EXPECT_EQ(artSet->IndexArtSet(set, i, &one), kNoErr);
    art.push_back(one);
  }
  return art;
}

AIArtSet DocSuites::makeSet(const std::function<HostErr(AIArtSet)>& fill) const {
  AIArtSet set = nullptr;
  // The set is returned even when NewArtSet or fill reports an error, so the caller disposes of it
  // in every case.
  EXPECT_EQ(artSet->NewArtSet(&set), kNoErr);
  EXPECT_EQ(fill(set), kNoErr);
  return set;
}

std::vector<std::string> DocSuites::ids(const std::vector<AIArtHandle>& art) const {
  std::vector<std::string> out;
  for (AIArtHandle handle : art) {
    const ArtPlace place = session().find(handle);
    // An unplaced handle is tested first so it is never asked for a layer or art; a layer's group
    // becomes e.g. "<Layer 1>", other art its id, and whole vectors can then be compared.
    out.push_back(!place ? "?" : place.isLayerGroup() ? "<" + place.layer->title + ">" : place.art->id.str());
  }
  return out;
}

std::string DocSuites::title(AILayerHandle layer) const {
  // `this->` is needed because the parameter `layer` hides the member suite pointer; a non-null
  // Unicode entry selects the UTF-16 form, otherwise the older entry fills a 256-byte buffer for
  // fromPascal.
  if (this->layer->GetLayerTitleUnicode != nullptr) {
    HostUnichar text[1024];
    EXPECT_EQ(this->layer->GetLayerTitleUnicode(layer, text, 1024), kNoErr);
    return utf16ToUtf8(text);
  }
  uint8_t text[256];
  EXPECT_EQ(this->layer->GetLayerTitle(layer, text), kNoErr);
  return fromPascal(text);
}

void DocSuites::setTitle(AILayerHandle layer, const std::string& title) const {
  if (this->layer->SetLayerTitleUnicode != nullptr) {
    // `wide` outlives the call, so the pointer from c_str stays valid while the suite reads it.
    const std::u16string wide = utf8ToUtf16(title);
    EXPECT_EQ(this->layer->SetLayerTitleUnicode(layer, reinterpret_cast<const HostUnichar*>(wide.c_str())), kNoErr);
    return;
  }
  uint8_t text[256];
  toPascal(title, text);
  EXPECT_EQ(this->layer->SetLayerTitle(layer, text), kNoErr);
}

namespace {

// Pairs a suite name with the address of the DocSuites member that AcquireSuite writes into, so
// one table drives both acquisition and release.
struct Slot {
  const char* name;
  const void** suite;
};

}  // namespace

void withSuites(HostVersion version, const doc::Document& document, const SuitesBody& body, PluginKind kind) {
  Host host(version);
  std::string error;
  PluginRecord* plugin = host.load(fakePath(), &error);
  // ASSERT_NE returns from withSuites here, with the loader's message, so no message is entered
  // when loading fails.
  ASSERT_NE(plugin, nullptr) << error;
  // The host gets its own copy of document, so changes made through the suites never reach the
  // caller's document.
  host.setDocument(std::make_unique<doc::Document>(document));
  insideMessage(host, *plugin, [&](HostMessage& message) {
    DocSuites s;
    s.message = &message;
    const Slot slots[] = {
        {kAIArtSuite, reinterpret_cast<const void**>(&s.art)},
        {kAIArtSetSuite, reinterpret_cast<const void**>(&s.artSet)},
        {kAILayerSuite, reinterpret_cast<const void**>(&s.layer)},
        {kAIPathSuite, reinterpret_cast<const void**>(&s.path)},
        {kAIPathStyleSuite, reinterpret_cast<const void**>(&s.pathStyle)},
        {kAIArtStyleSuite, reinterpret_cast<const void**>(&s.artStyle)},
        {kAICustomColorSuite, reinterpret_cast<const void**>(&s.customColor)},
        {kAIColorConversionSuite, reinterpret_cast<const void**>(&s.colorConversion)},
        {kAIDocumentSuite, reinterpret_cast<const void**>(&s.document)},
        {kAIMatchingArtSuite, reinterpret_cast<const void**>(&s.matchingArt)},
        {kAIGroupSuite, reinterpret_cast<const void**>(&s.group)},
        {kAITextFrameSuite, reinterpret_cast<const void**>(&s.textFrame)},
        {kATETextRangeSuite, reinterpret_cast<const void**>(&s.textRange)},
        {kAITextRunSuite, reinterpret_cast<const void**>(&s.textRun)},
        {kAIUnicodeStringSuite, reinterpret_cast<const void**>(&s.unicodeString)},
        {kAIFilePathSuite, reinterpret_cast<const void**>(&s.filePath)},
        {kAIContextSuite, reinterpret_cast<const void**>(&s.context)},
    };
    for (const Slot& slot : slots) {
      // A version of 0 means this host's deliverable asks for no such suite, and its member stays
      // null for the body to see; a failed acquisition is reported under the suite's name and the
      // loop goes on.
      const int32_t wanted = requestedVersion(kind, version, slot.name);
      if (wanted != 0) {
        EXPECT_EQ(message.basic->AcquireSuite(slot.name, wanted, slot.suite), kNoErr) << slot.name;
      }
    }
    // The pointers in s are held only while body runs; tests must not keep them past it.
    body(s);
    for (const Slot& slot : slots) {
      // Recomputing the version with the same arguments releases each suite under the name and
      // version it was acquired with, before the message ends.
      const int32_t wanted = requestedVersion(kind, version, slot.name);
      if (wanted != 0) message.basic->ReleaseSuite(slot.name, wanted);
    }
    return kNoErr;
  });
  // Checked after the message is over, so any acquisition left without its release shows here.
  EXPECT_TRUE(host.imbalances().empty());
}

}  // namespace hostapp::test
