// The builder tests lean on: layer order, where art goes, what changes
// reach, copies that stay independent, and misuse refused.
#include <gtest/gtest.h>

#include <stdexcept>

#include "hostapp/document/builder.h"
#include "hostapp/document/selection.h"

namespace {

using doc::Art;
using doc::ArtKind;

// Each call that adds art puts it after the art already on the current layer, so index 0 is the
// first shape drawn. Stroke, select and id act on the art added just before them, which is why the
// rect is stroked and selected while the line only gets its id.
TEST(Builder, LayersAreListedTopFirstAndArtStacksUpward) {
  const doc::Document d = doc::Builder()
                              .layer("Cut").rect(0, 0, 100, 50).stroke(doc::rgb(1, 0, 0)).select()
                              .line(0, 0, 1, 1).id("second")
                              .layer("Print", {.visible = false, .locked = true, .current = true})
                              .ellipse(50, 25, 40, 20)
                              .build();
  ASSERT_EQ(d.layers.size(), 2u);
  EXPECT_EQ(d.layer(0).title, "Cut");
  EXPECT_EQ(d.layer(1).title, "Print");
  EXPECT_FALSE(d.layer(1).visible);
  EXPECT_TRUE(d.layer(1).locked);
  // The option current = true on the second layer makes it the current layer, so currentLayer
  // holds its index, 1.
  EXPECT_EQ(d.currentLayer, 1);
  const Art& rect = doc::nth(d.layer(0).art, 0);
  EXPECT_TRUE(rect.selected);
  EXPECT_TRUE(rect.style->stroke);
  EXPECT_EQ(rect.style->strokePaint, doc::rgb(1, 0, 0));
  // Setting a stroke turns stroke on without turning fill on.
  EXPECT_FALSE(rect.style->fill);
  EXPECT_EQ(doc::nth(d.layer(0).art, 1).id, "second");
  EXPECT_FALSE(doc::nth(d.layer(0).art, 1).selected);
}

// 612 by 792 points is an 8.5 by 11 inch letter page at 72 points per inch. A rect added before
// any layer call lands in a layer the builder names Layer 1.
TEST(Builder, DefaultsAreALetterPageAndABlackHairline) {
  const doc::Document d = doc::Builder().rect(0, 0, 1, 1).build();
  EXPECT_EQ(d.width, 612);
  EXPECT_EQ(d.height, 792);
  ASSERT_EQ(d.layers.size(), 1u);
  EXPECT_EQ(d.layer(0).title, "Layer 1");
  EXPECT_EQ(d.currentLayer, 0);
  const doc::PathStyle& s = d.layer(0).art.front().style;
  EXPECT_TRUE(s.stroke);
  EXPECT_EQ(s.strokePaint, doc::rgb(0, 0, 0));
  EXPECT_EQ(s.strokeWidth, 1);
  EXPECT_EQ(doc::Builder().build().layers.size(), 1u);  // never a document without a layer
}

// rect(x, y, w, h) starts at (x, y + h) and goes right, down and left, which is clockwise when y
// grows upward. The expected points are written as the same sums, e.g. 0.2 + 0.4 rather than 0.6,
// so EXPECT_EQ compares exactly the values those additions give.
TEST(Builder, ShapesHaveExactCornersAndRunClockwise) {
  const doc::Document d = doc::Builder().rect(0.1, 0.2, 0.3, 0.4).build();
  const Art& r = d.layer(0).art.front();
  ASSERT_EQ(r.anchors.size(), 4u);
  EXPECT_EQ(r.anchors[0].p, (doc::Point{0.1, 0.2 + 0.4}));
  EXPECT_EQ(r.anchors[1].p, (doc::Point{0.1 + 0.3, 0.2 + 0.4}));
  EXPECT_EQ(r.anchors[2].p, (doc::Point{0.1 + 0.3, 0.2}));
  EXPECT_EQ(r.anchors[3].p, (doc::Point{0.1, 0.2}));
  EXPECT_TRUE(r.closed);
}

// Path data with two subpaths becomes a compound path of two children. A change made while a
// compound or group is the last art is carried down to every child, so each child's style equals
// the compound's, while the group's own style and an image's style stay default.
TEST(Builder, ChangesReachInsideCompoundsAndGroups) {
  const doc::Document d = doc::Builder()
                              .path("M 0 0 L 10 0 L 10 10 Z M 2 2 L 4 2 L 4 4 Z").stroke(doc::cmyk(0, 1, 0, 0)).guide()
                              .group().rect(0, 0, 1, 1).text(0, 0, "t").image({0, 1, 1, 0}).end()
                              .width(3).select()
                              .build();
  const Art& cp = doc::nth(d.layer(0).art, 0);
  ASSERT_EQ(cp.kind, ArtKind::CompoundPath);
  ASSERT_EQ(cp.children.size(), 2u);
  for (const Art& c : cp.children) {
    EXPECT_EQ(c.style, cp.style);
    EXPECT_EQ(c.style->strokePaint, doc::cmyk(0, 1, 0, 0));
    EXPECT_TRUE(c.guide);
  }
  const Art& g = doc::nth(d.layer(0).art, 1);
  EXPECT_EQ(g.style, doc::PathStyle());  // groups keep no style of their own
  EXPECT_EQ(doc::nth(g.children, 0).style->strokeWidth, 3);
  EXPECT_EQ(doc::nth(g.children, 1).style->strokeWidth, 3);
  EXPECT_EQ(doc::nth(g.children, 2).style, doc::PathStyle());  // images have none
  for (const Art& c : g.children) EXPECT_TRUE(c.selected);
}

TEST(Builder, CopiesAreIndependent) {
  // auto deduces a value, so base holds its own Builder rather than referring to the temporary
  // that ends with this statement; its group is still open.
  auto base = doc::Builder().layer("A").group().rect(0, 0, 1, 1);  // a copy of a temporary
  // variant is copied while the group is open, so the rect added to it must not show up in base's
  // group.
  doc::Builder variant = base;
  variant.rect(5, 5, 1, 1).end().id("g2");
  base.end().id("g1");
  const doc::Document a = base.build(), b = variant.build();
  EXPECT_EQ(a.layer(0).art.front().children.size(), 1u);
  EXPECT_EQ(b.layer(0).art.front().children.size(), 2u);
  EXPECT_NE(doc::findById(a, "g1"), nullptr);
  EXPECT_EQ(doc::findById(a, "g2"), nullptr);
  EXPECT_NE(doc::findById(b, "g2"), nullptr);
}

// Each misuse must throw std::invalid_argument; captureless lambdas convert to the plain function
// pointer the rows hold. A guide is accepted on a compound path but refused on a group, and path
// data must both parse and draw something.
TEST(Builder, MisuseIsRefused) {
  static const struct {
    const char* name;
    void (*misuse)();
  } kRows[] = {
      {"change before any art", [] { doc::Builder().stroke(doc::rgb(1, 0, 0)); }},
      {"end without a group", [] { doc::Builder().rect(0, 0, 1, 1).end(); }},
      {"build with a group open", [] { doc::Builder().group().build(); }},
      {"layer inside a group", [] { doc::Builder().group().layer("x"); }},
      {"text in a compound path", [] { doc::Builder().compound().text(0, 0, "x"); }},
      {"broken path data", [] { doc::Builder().path("M 0 0 L"); }},
      {"path data drawing nothing", [] { doc::Builder().path("M 0 0"); }},
      {"guide on a group", [] { doc::Builder().group().end().guide(); }},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    EXPECT_THROW(row.misuse(), std::invalid_argument);
  }
}

// A Linux path given to file is stored as the Windows path on drive Z.
TEST(Builder, FileIsKeptInTheHostsWindowsForm) {
  EXPECT_EQ(doc::Builder().file("/home/me/art.svg").build().filePath, "Z:\\home\\me\\art.svg");
}

}  // namespace
