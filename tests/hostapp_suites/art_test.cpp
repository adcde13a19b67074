// Art one object at a time: kinds, the tree in stacking order with each
// layer's own group at its root, geometric bounds (Bézier extremes, not
// control points), and art made and disposed of as the marks plug-in does:
// paths on top of the current layer, refused on locked or hidden layers.
#include <gtest/gtest.h>

#include "tests/hostapp_suites/suite_test_support.h"

namespace hostapp::test {
namespace {

class ArtObjects : public HostTest {};

// Layer Art holds rect, group {circle, compound {c1, c2}}, text, image, point and empty, in the
// order GetArtFirstChild and GetArtSibling walk them; selecting the group makes everything inside
// it report selected. Layer Locked holds one rect and layer Hidden holds nothing, so NewArt can be
// refused on each.
doc::Document treeDocument() {
  return doc::Builder()
      .layer("Art")
      .rect(0, 0, 100, 50).id("rect")
      .group()
      .circle(50, 50, 10).id("circle")
      .compound().rect(0, 0, 1, 1).id("c1").rect(2, 2, 1, 1).id("c2").end().id("compound")
      .end().id("group").select()
      .text(5, 6, "words").id("text")
      .image({10, 30, 20, 5}).id("image")
      .path({doc::Anchor{{7, 8}, {7, 8}, {7, 8}, true}}, false).id("point")
      .group().end().id("empty")
      .layer("Locked", {.locked = true})
      .rect(0, 0, 1, 1).id("locked")
      .layer("Hidden", {.visible = false})
      .build();
}

TEST_F(ArtObjects, KindsAndTheTreeInStackingOrder) {
  withSuites(HostVersion::CS2, treeDocument(), [](DocSuites& s) {
    const struct {
      const char* id;
      int16_t type;
      const char* parent;       // "<Art>" for the layer's group
      const char* firstChild;   // "" for none
      const char* sibling;      // "" for none
      bool selected;
    } rows[] = {
        {"rect", kAIPathArt, "<Art>", "", "group", false},
        {"group", kAIGroupArt, "<Art>", "circle", "text", true},
        {"circle", kAIPathArt, "group", "", "compound", true},
        {"compound", kAICompoundPathArt, "group", "c1", "", true},
        {"c2", kAIPathArt, "compound", "", "", true},
        {"text", kAITextArt, "<Art>", "", "image", false},
        {"image", kAIPlacedArt, "<Art>", "", "point", false},
        {"empty", kAIGroupArt, "<Art>", "", "", false},
    };
    // Maps a handle to its test id, and the null handle to the empty string, so rows can write ""
    // for no parent, child or sibling; the layer's own group names itself "<Art>".
    auto idOf = [&](AIArtHandle art) { return art ? s.ids({art}).front() : std::string(); };
    for (const auto& row : rows) {
      SCOPED_TRACE(row.id);
      // Each row is read through six getters, and GetArtLayer must give layer Art even for c2,
      // which sits two containers deep.
      AIArtHandle art = s.byId(row.id);
      int16_t type = kAIUnknownArt;
      AIArtHandle related = nullptr;
      HostBool selected = 0;
      AILayerHandle layer = nullptr;
      EXPECT_EQ(s.art->GetArtType(art, &type), kNoErr);
      EXPECT_EQ(type, row.type);
      EXPECT_EQ(s.art->GetArtParent(art, &related), kNoErr);
      EXPECT_EQ(idOf(related), row.parent);
      EXPECT_EQ(s.art->GetArtFirstChild(art, &related), kNoErr);
      EXPECT_EQ(idOf(related), row.firstChild);
      EXPECT_EQ(s.art->GetArtSibling(art, &related), kNoErr);
      EXPECT_EQ(idOf(related), row.sibling);
      EXPECT_EQ(s.art->GetArtSelected(art, &selected), kNoErr);
      EXPECT_EQ(selected != 0, row.selected);
      EXPECT_EQ(s.art->GetArtLayer(art, &layer), kNoErr);
      EXPECT_EQ(layer, s.layerNamed("Art"));
    }

    AIArtHandle group = nullptr;
    // related starts as rect, so the null parent below shows that the call wrote it rather than
    // leaving it untouched.
    AIArtHandle related = s.byId("rect");
    // The layer's own group is a real group art with no parent, and its first child is the first
    // art built on the layer.
    EXPECT_EQ(s.art->GetLayerGroupArt(s.layerNamed("Art"), &group), kNoErr);
    int16_t type = kAIUnknownArt;
    EXPECT_EQ(s.art->GetArtType(group, &type), kNoErr);
    EXPECT_EQ(type, kAIGroupArt);
    EXPECT_EQ(s.art->GetArtParent(group, &related), kNoErr);
    EXPECT_EQ(related, nullptr);
    EXPECT_EQ(s.art->GetArtFirstChild(group, &related), kNoErr);
    EXPECT_EQ(idOf(related), "rect");
    EXPECT_EQ(s.art->DisposeArt(group), kBadParameterErr) << "a layer's group goes only with its layer";

    // An address that is no art handle, and a null handle, must both be refused rather than read.
    int32_t notArt = 0;
    EXPECT_EQ(s.art->GetArtType(reinterpret_cast<AIArtHandle>(&notArt), &type), kBadParameterErr);
    EXPECT_EQ(s.art->GetArtType(nullptr, &type), kBadParameterErr);
  });
}

TEST_F(ArtObjects, BoundsAreGeometricAndSinglePrecision) {
  // Boxes are left, top, right, bottom, with y growing upward: rect(0, 0, 100, 50) gives {0, 50,
  // 100, 0}. The group's box is the union of circle {40, 60, 60, 40} and the compound's two unit
  // squares, which reach down to 0, giving {0, 60, 60, 0}.
  const struct {
    const char* id;
    AIRealRect bounds;
  } rows[] = {
      {"rect", {0, 50, 100, 0}},
      {"circle", {40, 60, 60, 40}},  // the curve's extremes, not its control points
      {"group", {0, 60, 60, 0}},
      {"text", {5, 6, 5, 6}},        // the start of its baseline
      {"image", {10, 30, 20, 5}},
      {"point", {7, 8, 7, 8}},
      {"empty", {0, 0, 0, 0}},
  };
  withSuites(HostVersion::V9, treeDocument(), [&](DocSuites& s) {
    for (const auto& row : rows) {
      SCOPED_TRACE(row.id);
      // Filled with -1, so an all-zero answer for empty shows the call wrote it.
      AIRealRect box{-1, -1, -1, -1};
      EXPECT_EQ(s.art->GetArtBounds(s.byId(row.id), &box), kNoErr);
      // A tolerance of 1e-4 rather than exact equality allows for single-precision results.
      EXPECT_NEAR(box.left, row.bounds.left, 1e-4);
      EXPECT_NEAR(box.top, row.bounds.top, 1e-4);
      EXPECT_NEAR(box.right, row.bounds.right, 1e-4);
      EXPECT_NEAR(box.bottom, row.bounds.bottom, 1e-4);
    }
    AIArtHandle layerGroup = nullptr;
    AIRealRect box{};
    EXPECT_EQ(s.art->GetLayerGroupArt(s.layerNamed("Art"), &layerGroup), kNoErr);
    // The layer group spans every art on the layer: rect reaches right to 100 and the circle
    // reaches up to 60.
    EXPECT_EQ(s.art->GetArtBounds(layerGroup, &box), kNoErr);
    EXPECT_FLOAT_EQ(box.top, 60);
    EXPECT_FLOAT_EQ(box.right, 100);
  });
}

TEST_F(ArtObjects, NewArtGoesWhereAskedAndNeverOnALockedOrHiddenLayer) {
  withSuites(HostVersion::V8, treeDocument(), [](DocSuites& s) {
    AIArtHandle made = nullptr;
    // Rows run in order and each insertion stays, so positions count the earlier ones. Above all
    // is index 6 because layer Art held six arts. Circle starts at index 0 of group, so above it
    // lands at 1, and then below it lands at 0, pushing circle to 1. The group then holds four
    // arts, so on top puts the compound path at index 4.
    const struct {
      const char* name;
      int16_t type;
      int16_t placement;
      const char* anchor;  // null: none
      const char* parent;
      int position;  // index among its siblings after the insertion
    } rows[] = {
        {"above all of the current layer", kAIPathArt, kAIPlaceAboveAll, nullptr, "<Art>", 6},
        {"below all", kAIGroupArt, kAIPlaceBelowAll, nullptr, "<Art>", 0},
        {"above an art", kAIPathArt, kAIPlaceAbove, "circle", "group", 1},
        {"below an art", kAIPathArt, kAIPlaceBelow, "circle", "group", 0},
        {"on top inside a group", kAICompoundPathArt, kAIPlaceInsideOnTop, "group", "group", 4},
        {"at the bottom of a compound path", kAIPathArt, kAIPlaceInsideOnBottom, "compound", "compound", 0},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      // ASSERT rather than EXPECT, because a failed insertion leaves made with nothing for the
      // lookup below to find.
      ASSERT_EQ(s.art->NewArt(row.type, row.placement, row.anchor ? s.byId(row.anchor) : nullptr, &made), kNoErr);
      const ArtPlace place = s.session().find(made);
      // find locates the new handle in the document tree; a false place means the art is not in
      // it.
      ASSERT_TRUE(place);
      // A null parent means the art sits directly on a layer, so the layer's group handle stands
      // in and names itself "<Art>".
      EXPECT_EQ(s.ids({place.parent ? DocumentSession::handle(*place.parent)
                                    : DocumentSession::groupHandle(*place.layer)})
                    .front(),
                row.parent);
      // Below all gives 0 and above all gives the last index, so index 0 is the bottom of the
      // stack.
      EXPECT_EQ(std::distance(place.siblings->begin(), place.position), row.position);
      int16_t type = 0;
      EXPECT_EQ(s.art->GetArtType(made, &type), kNoErr);
      EXPECT_EQ(type, row.type);
    }

    // A new path: no anchors, open, drawn with a 1-point black stroke; inside
    // a compound path it takes the compound's style.
    EXPECT_EQ(s.art->NewArt(kAIPathArt, kAIPlaceAboveAll, nullptr, &made), kNoErr);
    // count and closed start at values that differ from the expected answers, so a call that
    // writes nothing fails.
    int32_t count = -1;
    HostBool closed = 1;
    AIPathStyle style{};
    EXPECT_EQ(s.path->GetPathSegmentCount(made, &count), kNoErr);
    EXPECT_EQ(s.path->GetPathClosed(made, &closed), kNoErr);
    EXPECT_EQ(s.pathStyle->GetPathStyle(made, &style), kNoErr);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(style.stroked && !style.filled);
    EXPECT_EQ(style.stroke.kind, kAIGrayPaint);
    EXPECT_EQ(style.stroke.gray, 1);
    EXPECT_EQ(style.strokeWidth, 1);

    // A locked layer answers kLayerLockedErr; every other refusal, text included, answers
    // kBadParameterErr.
    const struct {
      const char* name;
      int16_t type;
      int16_t placement;
      const char* anchor;
      HostErr error;
    } refused[] = {
        {"text cannot be made", kAITextArt, kAIPlaceAboveAll, nullptr, kBadParameterErr},
        {"a group inside a compound path", kAIGroupArt, kAIPlaceInsideOnTop, "compound", kBadParameterErr},
        {"inside a path", kAIPathArt, kAIPlaceInsideOnTop, "rect", kBadParameterErr},
        {"an unknown placement", kAIPathArt, 0, "rect", kBadParameterErr},
        {"a locked layer", kAIPathArt, kAIPlaceAbove, "locked", kLayerLockedErr},
    };
    for (const auto& row : refused) {
      SCOPED_TRACE(row.name);
      // made is set to rect before each call, so a refusal that left a stale handle in it would
      // show.
      made = s.byId("rect");
      EXPECT_EQ(s.art->NewArt(row.type, row.placement, row.anchor ? s.byId(row.anchor) : nullptr, &made), row.error);
      EXPECT_EQ(made, nullptr);
    }
    // Once Hidden is current, kAIPlaceAboveAll with no anchor targets it, and a hidden layer is
    // refused with the same code as a locked one.
    EXPECT_EQ(s.layer->SetCurrentLayer(s.layerNamed("Hidden")), kNoErr);
    EXPECT_EQ(s.art->NewArt(kAIPathArt, kAIPlaceAboveAll, nullptr, &made), kLayerLockedErr);
    // Layer 1 is Locked and still holds only its own rect; layer 2 is Hidden and is still empty.
    EXPECT_TRUE(s.doc().layer(1).art.size() == 1 && s.doc().layer(2).art.empty()) << "nothing was made";
  });
}

TEST_F(ArtObjects, DisposingTakesTheContentsAndTheirHandles) {
  withSuites(HostVersion::CS2, treeDocument(), [](DocSuites& s) {
    AIArtHandle group = s.byId("group");
    AIArtHandle inside = s.byId("c1");
    AIArtHandle kept = s.byId("text");
    // Disposing the group takes circle, compound, c1 and c2 with it, so handles into any of them,
    // even two levels down, must then be refused.
    EXPECT_EQ(s.art->DisposeArt(group), kNoErr);
    int16_t type = 0;
    EXPECT_EQ(s.art->GetArtType(group, &type), kBadParameterErr);
    EXPECT_EQ(s.art->GetArtType(inside, &type), kBadParameterErr);
    EXPECT_EQ(s.art->DisposeArt(group), kBadParameterErr) << "twice";
    AIArtHandle sibling = nullptr;
    // rect's sibling now skips straight to text, and layer Art drops from six arts to five.
    EXPECT_EQ(s.art->GetArtSibling(s.byId("rect"), &sibling), kNoErr);
    EXPECT_EQ(sibling, kept);
    EXPECT_EQ(s.doc().layer(0).art.size(), 5u);
  });
}

}  // namespace
}  // namespace hostapp::test
