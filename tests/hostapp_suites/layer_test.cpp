// Layers as the plug-ins walk and change them: the walk from the first layer,
// titles in each version's form (length-prefixed on hosts 8 to 10, Unicode on
// CS2) cut on character boundaries, the current layer with the host's
// refusal, and the marks plug-in's delete-then-insert-on-top sequence.
#include <gtest/gtest.h>

#include "hostapp/suites/host_text.h"
#include "tests/hostapp_suites/suite_test_support.h"

namespace hostapp::test {
namespace {

// Checks the layer suite that each emulated host hands a plug-in, using the four-layer document
// from fourLayers. It covers the walk by GetFirstLayer and GetNextLayer and by index, and titles
// in the form each version exposes. It also covers the visibility and lock flags, setting the
// current layer (with a per-layer refusal and an injected failure), and inserting and deleting
// layers with the current layer passed on. Each test runs its checks inside withSuites for one
// host version. Changes made through the suites are then checked on the document that s.doc()
// returns.
class Layers : public HostTest {};

// Mixes one-, two-, three- and four-byte UTF-8 characters so that title cutting is tried on every
// width; in UTF-16 the whole title is 9 units, the face taking the last two.
const char* const kWide = "Wide \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // e-acute, euro, a face

// In walk order: Top, kWide (the current layer), Hidden (invisible) and Locked (locked); Top and
// Locked each hold one identified rectangle, so deleting a layer can be seen to take its art with
// it.
doc::Document fourLayers() {
  return doc::Builder()
      .layer("Top")
      .rect(0, 0, 1, 1).id("top art")
      .layer(kWide, {.current = true})
      .layer("Hidden", {.visible = false})
      .layer("Locked", {.locked = true})
      .rect(0, 0, 1, 1).id("locked art")
      .build();
}

TEST_F(Layers, WalkAndTitlesInEachVersionsForm) {
  for (HostVersion version : kAllHosts) {
    SCOPED_TRACE(hostName(version));
    withSuites(version, fourLayers(), [&](DocSuites& s) {
      const bool unicode = version == HostVersion::CS2;
      // Only CS2 exposes the Unicode title getter and setter, and only the other hosts the
      // length-prefixed pair, so a plug-in must choose by which pointer is non-null.
      EXPECT_EQ(s.layer->GetLayerTitleUnicode != nullptr, unicode);
      EXPECT_EQ(s.layer->GetLayerTitle != nullptr, !unicode);
      EXPECT_EQ(s.layer->SetLayerTitleUnicode != nullptr, unicode);
      EXPECT_EQ(s.layer->SetLayerTitle != nullptr, !unicode);

      std::vector<std::string> walked;
      AILayerHandle layer = nullptr;
      EXPECT_EQ(s.layer->GetFirstLayer(&layer), kNoErr);
      // GetNextLayer overwrites the handle it reads, and the walk stops when it writes null after
      // the last layer.
      while (layer != nullptr) {
        walked.push_back(s.title(layer));
        EXPECT_EQ(s.layer->GetNextLayer(layer, &layer), kNoErr);
      }
      EXPECT_EQ(walked, (std::vector<std::string>{"Top", kWide, "Hidden", "Locked"}));
      int32_t count = 0;
      EXPECT_EQ(s.layer->CountLayers(&count), kNoErr);
      EXPECT_EQ(count, 4);
      AILayerHandle nth = nullptr;
      // GetNthLayer counts from zero in walk order, so index 3 is Locked; index 4, one past the
      // end, is refused and the output is cleared to null.
      EXPECT_EQ(s.layer->GetNthLayer(3, &nth), kNoErr);
      EXPECT_EQ(nth, s.layerNamed("Locked"));
      EXPECT_EQ(s.layer->GetNthLayer(4, &nth), kBadParameterErr);
      EXPECT_EQ(nth, nullptr);

      // Both flags start at 1 so that the false results must come from the suite writing them.
      HostBool visible = 1;
      HostBool editable = 1;
      EXPECT_EQ(s.layer->GetLayerVisible(s.layerNamed("Hidden"), &visible), kNoErr);
      EXPECT_EQ(s.layer->GetLayerEditable(s.layerNamed("Locked"), &editable), kNoErr);
      EXPECT_FALSE(visible);
      EXPECT_FALSE(editable);

      // A title of 400 bytes: the length-prefixed form keeps 254 of them (127
      // whole two-byte characters); the Unicode form keeps it whole.
      std::string longTitle;
      for (int i = 0; i < 200; ++i) longTitle += "\xC3\xA9";
      // The title is changed straight in the document rather than through a suite; layer 0 is Top,
      // which is then found by its new title.
      s.doc().layer(0).title = longTitle;
      EXPECT_EQ(s.title(s.layerNamed(longTitle.c_str())), unicode ? longTitle : longTitle.substr(0, 254));

      // setTitle goes through whichever setter this version exposes, and the tab characters must
      // reach the document unchanged; Hidden is layer 2 in walk order.
      s.setTitle(s.layerNamed("Hidden"), "~Marks 2\t1\t15.00");
      EXPECT_EQ(s.doc().layer(2).title, "~Marks 2\t1\t15.00");
    });
  }
}

TEST_F(Layers, UnicodeTitlesAreCutWithoutSplittingASurrogatePair) {
  withSuites(HostVersion::CS2, fourLayers(), [](DocSuites& s) {
    AILayerHandle wide = s.layerNamed(kWide);
    const std::u16string full = utf8ToUtf16(kWide);  // the face is the last two units
    // Capacity counts UTF-16 units including the terminator, so capacity n keeps n-1 units, e.g. 5
    // keeps "Wide". At capacity 9 the cut would fall between the face's two surrogate units, so
    // both are dropped and 7 are kept. Capacity 10 keeps all 9.
    for (int32_t capacity = 1; capacity <= static_cast<int32_t>(full.size()) + 1; ++capacity) {
      SCOPED_TRACE(capacity);
      HostUnichar text[32];
      EXPECT_EQ(s.layer->GetLayerTitleUnicode(wide, text, capacity), kNoErr);
      // The string is read up to the terminator the suite writes; at capacity 1 the buffer holds
      // only the terminator and the expected title is empty.
      const std::u16string got(reinterpret_cast<const char16_t*>(text));
      const size_t kept = capacity == static_cast<int32_t>(full.size()) ? full.size() - 2 : capacity - 1;
      EXPECT_EQ(got, full.substr(0, kept));
    }
    HostUnichar text[4];
    // A capacity of zero leaves no room even for the terminator and is refused.
    EXPECT_EQ(s.layer->GetLayerTitleUnicode(wide, text, 0), kBadParameterErr);
  });
}

TEST_F(Layers, CurrentLayerIsSetUnlessTheHostRefuses) {
  withSuites(HostVersion::V10, fourLayers(), [](DocSuites& s) {
    AILayerHandle current = nullptr;
    EXPECT_EQ(s.layer->GetCurrentLayer(&current), kNoErr);
    // fourLayers marks kWide as current, so the host starts on it and not on the first layer.
    EXPECT_EQ(current, s.layerNamed(kWide));

    // Locked and hidden layers may be made current (the marks layer is locked).
    for (const char* title : {"Locked", "Hidden", "Top"}) {
      // Each set is read straight back through GetCurrentLayer, so a set that returned kNoErr but
      // changed nothing would show.
      EXPECT_EQ(s.layer->SetCurrentLayer(s.layerNamed(title)), kNoErr) << title;
      EXPECT_EQ(s.layer->GetCurrentLayer(&current), kNoErr);
      EXPECT_EQ(current, s.layerNamed(title));
    }

    // The refusal is held per layer on the session: it is switched on, shown to affect only
    // Locked, then switched off again.
    s.session().setRefusesCurrent(*s.doc().findLayer("Locked"), true);
    EXPECT_EQ(s.layer->SetCurrentLayer(s.layerNamed("Locked")), kCurrentLayerRefusedErr);
    EXPECT_EQ(s.layer->SetCurrentLayer(s.layerNamed("Hidden")), kNoErr) << "only that layer refuses";
    s.session().setRefusesCurrent(*s.doc().findLayer("Locked"), false);
    EXPECT_EQ(s.layer->SetCurrentLayer(s.layerNamed("Locked")), kNoErr);

    // The injected fault makes the next SetCurrentLayer call fail with kCantHappenErr, and Locked,
    // set just before, must still be current afterwards.
    s.host().faults().failAfter(kAILayerSuite ".SetCurrentLayer", 1);
    EXPECT_EQ(s.layer->SetCurrentLayer(s.layerNamed("Top")), kCantHappenErr);
    EXPECT_EQ(s.layer->GetCurrentLayer(&current), kNoErr);
    EXPECT_EQ(current, s.layerNamed("Locked")) << "a refused call changes nothing";

    int32_t notALayer = 0;
    // A pointer that is no layer's handle is refused with kBadParameterErr.
    EXPECT_EQ(s.layer->SetCurrentLayer(reinterpret_cast<AILayerHandle>(&notALayer)), kBadParameterErr);
  });
}

TEST_F(Layers, InsertOnTopBecomesCurrentAndDeletingPassesTheCurrentLayerOn) {
  withSuites(HostVersion::CS2, fourLayers(), [](DocSuites& s) {
    AIArtHandle lockedArt = s.byId("locked art");
    // The marks plug-in: delete the old marks layer, insert above the first.
    EXPECT_EQ(s.layer->DeleteLayer(s.layerNamed("Locked")), kNoErr);
    int16_t type = 0;
    // Deleting Locked also removes its rectangle, so the handle taken before the deletion is
    // refused afterwards.
    EXPECT_EQ(s.art->GetArtType(lockedArt, &type), kBadParameterErr) << "its art died with it";
    AILayerHandle first = nullptr;
    AILayerHandle made = nullptr;
    EXPECT_EQ(s.layer->GetFirstLayer(&first), kNoErr);
    // Inserting above the first layer puts the new layer at index 0 and makes it current; its
    // default title, visibility and editability are checked below.
    EXPECT_EQ(s.layer->InsertLayer(first, kAIPlaceAbove, &made), kNoErr);
    AILayerHandle current = nullptr;
    EXPECT_EQ(s.layer->GetCurrentLayer(&current), kNoErr);
    EXPECT_EQ(current, made);
    EXPECT_EQ(s.layer->GetNthLayer(0, &first), kNoErr);
    EXPECT_EQ(first, made);
    EXPECT_EQ(s.title(made), "Layer 4");
    HostBool visible = 0;
    HostBool editable = 0;
    EXPECT_EQ(s.layer->GetLayerVisible(made, &visible), kNoErr);
    EXPECT_EQ(s.layer->GetLayerEditable(made, &editable), kNoErr);
    EXPECT_TRUE(visible && editable);
    EXPECT_EQ(s.layer->SetLayerEditable(made, 0), kNoErr);
    // SetLayerEditable with 0 shows in the document as the locked flag on layer 0, the inserted
    // layer.
    EXPECT_TRUE(s.doc().layer(0).locked);

    AILayerHandle below = nullptr;
    // Placing below Top puts the new layer at index 2, right after Top, and it becomes current, as
    // the listing below shows.
    EXPECT_EQ(s.layer->InsertLayer(s.layerNamed("Top"), kAIPlaceBelow, &below), kNoErr);
    EXPECT_EQ(s.doc().layer(2).title, "Layer 5");
    EXPECT_EQ(s.layer->InsertLayer(s.layerNamed("Top"), 0, &below), kBadParameterErr);
    EXPECT_EQ(below, nullptr);

    // Layers now: Layer 4, Top, Layer 5 (current), Wide, Hidden.
    const struct {
      const char* deleted;
      const char* currentAfter;
    } steps[] = {
        {"Layer 5", kWide},  // the layer that took its place
        {"Top", kWide},      // a layer above the current one: the current stays
        {"Hidden", kWide},
        {kWide, "Layer 4"},  // the last layer: the one above
        {"Layer 4", nullptr},
    };
    // Deleting the current layer hands it to the layer below it, or to the one above when it was
    // the last; deleting any other layer leaves it; deleting the only layer leaves none.
    for (const auto& step : steps) {
      SCOPED_TRACE(step.deleted);
      EXPECT_EQ(s.layer->DeleteLayer(s.layerNamed(step.deleted)), kNoErr);
      EXPECT_EQ(s.layer->GetCurrentLayer(&current), kNoErr);
      EXPECT_EQ(current, step.currentAfter ? s.layerNamed(step.currentAfter) : nullptr);
    }
    AIArtHandle art = nullptr;
    // With no layer left, NewArt has nowhere to place the path; InsertLayer with a null reference
    // layer adds one to the empty document, after which NewArt succeeds.
    EXPECT_EQ(s.art->NewArt(kAIPathArt, kAIPlaceAboveAll, nullptr, &art), kBadParameterErr) << "no current layer";
    EXPECT_EQ(s.layer->InsertLayer(nullptr, kAIPlaceAbove, &made), kNoErr) << "at the top of an empty document";
    EXPECT_EQ(s.art->NewArt(kAIPathArt, kAIPlaceAboveAll, nullptr, &art), kNoErr);
  });
}

}  // namespace
}  // namespace hostapp::test
