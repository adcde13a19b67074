// The session's art index under churn: art added and removed in a random
// order, at the top level and inside groups, is found where it stands after
// every change without the index being built again (which would hide a lost
// entry), and removed art is no longer found. Many removals make the index
// close the gaps they leave, across the end of its table too.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include "hostapp/suites/document/session.h"

namespace hostapp {
namespace {

doc::Art path(double x) {
  doc::Art a;
  a.anchors = {doc::Anchor{{x, 0}, {x, 0}, {x, 0}}, doc::Anchor{{x, 1}, {x, 1}, {x, 1}}};
  return a;
}

TEST(SessionIndex, EveryArtIsFoundWhereItStandsThroughAddsAndRemovals) {
  auto document = std::make_unique<doc::Document>();
  document->layers.emplace_back();
  doc::Layer& layer = document->layers.front();
  doc::Art group;
  group.kind = doc::ArtKind::Group;
  layer.art.push_back(group);
  for (int i = 0; i < 500; ++i) layer.art.push_back(path(i));
  DocumentSession session;
  session.open(std::move(document));
  doc::Art& container = layer.art.front();

  std::mt19937 rng(16);
  const std::size_t builds = session.indexBuilds();
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (int k = 0; k < 60; ++k) {
      const bool inGroup = rng() % 3 == 0;
      std::list<doc::Art>& siblings = inGroup ? container.children : layer.art;
      const bool add = rng() % 2 == 0 || siblings.size() < 2;
      if (add) {
        auto before = std::next(siblings.begin(), static_cast<long>(rng() % (siblings.size() + 1)));
        session.insertArt(layer, inGroup ? &container : nullptr, siblings, before, path(round * 100 + k));
      } else {
        auto victim = std::next(siblings.begin(), static_cast<long>(rng() % siblings.size()));
        if (&*victim == &container) continue;
        const ArtPlace place = session.find(DocumentSession::handle(*victim));
        ASSERT_TRUE(place);
        session.removeArt(place);
      }
      ASSERT_EQ(session.indexBuilds(), builds);
    }
    for (std::list<doc::Art>* siblings : {&layer.art, &container.children})
      for (auto it = siblings->begin(); it != siblings->end(); ++it) {
        const ArtPlace place = session.find(DocumentSession::handle(*it));
        ASSERT_TRUE(place);
        EXPECT_EQ(place.art, &*it);
        EXPECT_EQ(place.siblings, siblings);
        EXPECT_EQ(place.parent, siblings == &layer.art ? nullptr : &container);
        EXPECT_TRUE(place.position == it);
      }
  }
  ASSERT_EQ(session.indexBuilds(), builds);
  // Art gone: not found even after the index is built again for it.
  auto victim = std::next(layer.art.begin());
  const AIArtHandle handle = DocumentSession::handle(*victim);
  session.removeArt(session.find(handle));
  EXPECT_FALSE(session.find(handle));
  EXPECT_EQ(session.indexBuilds(), builds + 1);
}

}  // namespace
}  // namespace hostapp
