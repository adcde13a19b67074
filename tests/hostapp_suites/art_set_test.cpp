// Art sets as the collection and the marks-record reader use them: the
// document's paths (all, or only the selected ones) including those inside
// groups and compound paths, its text, one layer's art behind the layer's own
// group, and intersections that keep the first set's order. Sets are owned
// by the plug-in: disposing nulls the handle and the host counts the living.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/hostapp_suites/suite_test_support.h"

namespace hostapp::test {
namespace {

using Ids = std::vector<std::string>;

class ArtSets : public HostTest {};

// Top: a (selected), group g {g1, compound c (selected) {c1, c2}}, text t.
// Bottom, hidden: b, a guide, text t2 (selected), image img.
doc::Document sampleDocument() {
  return doc::Builder()
      .layer("Top")
      .rect(0, 0, 10, 10).id("a").select()
      .group()
      .line(0, 0, 5, 5).id("g1")
      .compound().rect(20, 20, 5, 5).id("c1").rect(30, 30, 5, 5).id("c2").end().id("c").select()
      .end().id("g")
      .text(1, 1, "hello").id("t")
      .layer("Bottom", {.visible = false})
      .rect(40, 40, 10, 10).id("b")
      .line(0, 100, 600, 100).id("guide").guide()
      .text(2, 2, "1\t2").id("t2").select()
      .image({0, 10, 10, 0}).id("img")
      .build();
}

TEST_F(ArtSets, MatchingAndLayerSetsWalkLayersTopFirstAndContainersBeforeTheirContents) {
  const struct {
    const char* name;
    int16_t type;
    int32_t match;
    Ids expected;
  } rows[] = {
      {"every path, hidden layers and guides too", kAIPathArt, kAIMatchAll, {"a", "g1", "c1", "c2", "b", "guide"}},
      {"selected paths: a selected compound selects its paths", kAIPathArt, kAIMatchSelected, {"a", "c1", "c2"}},
      {"text", kAITextArt, kAIMatchAll, {"t", "t2"}},
      {"every kind", kAIAnyArt, kAIMatchAll, {"a", "g", "g1", "c", "c1", "c2", "t", "b", "guide", "t2", "img"}},
      {"every selected kind", kAIAnyArt, kAIMatchSelected, {"a", "c", "c1", "c2", "t2"}},
      {"groups", kAIGroupArt, kAIMatchAll, {"g"}},
      {"images", kAIPlacedArt, kAIMatchAll, {"img"}},
  };
  for (HostVersion version : kAllHosts) {
    SCOPED_TRACE(hostName(version));
    withSuites(version, sampleDocument(), [&](DocSuites& s) {
      for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AIArtSet set = s.makeSet([&](AIArtSet set) { return s.artSet->MatchingArtSet(row.type, row.match, set); });
        EXPECT_EQ(s.ids(s.contents(set)), row.expected);
        EXPECT_EQ(s.artSet->DisposeArtSet(&set), kNoErr);
      }
      AIArtSet top = s.makeSet([&](AIArtSet set) { return s.artSet->LayerArtSet(s.layerNamed("Top"), set); });
      EXPECT_EQ(s.ids(s.contents(top)), (Ids{"<Top>", "a", "g", "g1", "c", "c1", "c2", "t"}));
      int16_t type = kAIUnknownArt;
      AIArtHandle first = nullptr;
      EXPECT_EQ(s.artSet->IndexArtSet(top, 0, &first), kNoErr);
      EXPECT_EQ(s.art->GetArtType(first, &type), kNoErr);
      EXPECT_EQ(type, kAIGroupArt) << "index 0 is the layer's own group";
      EXPECT_EQ(s.artSet->DisposeArtSet(&top), kNoErr);
      EXPECT_EQ(s.session().artSets().alive(), 0u);
    });
  }
}

TEST_F(ArtSets, IntersectionKeepsTheFirstSetsOrderAndRepeats) {
  withSuites(HostVersion::CS2, sampleDocument(), [](DocSuites& s) {
    AIArtSet paths = s.makeSet([&](AIArtSet set) { return s.artSet->MatchingArtSet(kAIPathArt, kAIMatchAll, set); });
    AIArtSet texts = s.makeSet([&](AIArtSet set) { return s.artSet->MatchingArtSet(kAITextArt, kAIMatchAll, set); });
    AIArtSet top = s.makeSet([&](AIArtSet set) { return s.artSet->LayerArtSet(s.layerNamed("Top"), set); });
    AIArtSet bottom = s.makeSet([&](AIArtSet set) { return s.artSet->LayerArtSet(s.layerNamed("Bottom"), set); });
    AIArtSet result = s.makeSet([](AIArtSet) { return kNoErr; });

    EXPECT_EQ(s.artSet->IntersectArtSet(paths, bottom, result), kNoErr);
    EXPECT_EQ(s.ids(s.contents(result)), (Ids{"b", "guide"}));
    EXPECT_EQ(s.artSet->IntersectArtSet(texts, bottom, result), kNoErr);
    EXPECT_EQ(s.ids(s.contents(result)), (Ids{"t2"})) << "the marks-record reader's query";

    // Every filling walks in one order, so the first set is put out of order
    // by hand to see whose order the result keeps.
    std::vector<AIArtHandle>& reversed = *s.session().artSets().find(paths);
    std::reverse(reversed.begin(), reversed.end());
    reversed.push_back(reversed.front());  // "guide" twice
    EXPECT_EQ(s.artSet->IntersectArtSet(paths, top, result), kNoErr);
    EXPECT_EQ(s.ids(s.contents(result)), (Ids{"c2", "c1", "g1", "a"}));
    EXPECT_EQ(s.artSet->IntersectArtSet(top, paths, result), kNoErr);
    EXPECT_EQ(s.ids(s.contents(result)), (Ids{"a", "g1", "c1", "c2"}));
    EXPECT_EQ(s.artSet->IntersectArtSet(paths, bottom, paths), kNoErr) << "the result may be an operand";
    EXPECT_EQ(s.ids(s.contents(paths)), (Ids{"guide", "b", "guide"}));

    for (AIArtSet* set : {&paths, &texts, &top, &bottom, &result}) EXPECT_EQ(s.artSet->DisposeArtSet(set), kNoErr);
  });
}

TEST_F(ArtSets, HandlesAreCheckedAndSetsEmptyWhenAnotherDocumentOpens) {
  withSuites(HostVersion::V8, sampleDocument(), [](DocSuites& s) {
    AIArtSet set = s.makeSet([&](AIArtSet set) { return s.artSet->MatchingArtSet(kAIPathArt, kAIMatchAll, set); });
    AIArtHandle art = s.byId("a");
    EXPECT_EQ(s.artSet->IndexArtSet(set, 6, &art), kBadParameterErr);
    EXPECT_EQ(art, nullptr);
    EXPECT_EQ(s.artSet->IndexArtSet(set, -1, &art), kBadParameterErr);
    EXPECT_EQ(s.artSet->MatchingArtSet(kAIPathArt, 7, set), kBadParameterErr) << "an unknown match";
    int32_t notALayer = 0;
    EXPECT_EQ(s.artSet->LayerArtSet(reinterpret_cast<AILayerHandle>(&notALayer), set), kBadParameterErr);

    s.host().setDocument(std::make_unique<doc::Document>(doc::Builder().layer("Other").rect(0, 0, 1, 1).build()));
    EXPECT_TRUE(s.contents(set).empty()) << "handles into the old document must not survive it";

    AIArtSet copy = set;
    EXPECT_EQ(s.artSet->DisposeArtSet(&set), kNoErr);
    EXPECT_EQ(set, nullptr);
    int32_t count = 0;
    EXPECT_EQ(s.artSet->CountArtSet(copy, &count), kBadParameterErr) << "a disposed set";
    EXPECT_EQ(s.artSet->DisposeArtSet(&copy), kBadParameterErr);
    EXPECT_EQ(s.session().artSets().alive(), 0u);
  });
}

}  // namespace
}  // namespace hostapp::test
