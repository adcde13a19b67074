// Paint as the colour list and the collection read it: every paint kind with
// its components, through the path style (every host; host 8's only way) and
// the art style's paint attributes (hosts 9 to CS2), custom colours by their
// definition, the CMYK-to-RGB rule, and styles set as the marks plug-in sets
// them, with what the document cannot hold refused.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/hostapp_suites/suite_test_support.h"

namespace hostapp::test {
namespace {

// Checks the paint and style suites. Every paint kind is read through GetPathStyle and, on hosts
// with an art style suite, through GetArtStyle and GetPaintAttributes. Styles are written with
// SetPathStyle and read back, including onto a compound path, and invalid styles are refused with
// the document left as it was. Custom colours are created and named, and CMYK is converted to RGB.
// kPaintRows drives the read test, expectPaint checks one AIPaint against a row, and describe
// turns a style record into text so that two records compare field by field.
class Styles : public HostTest {};

// One paint kind: the document paint to build the art with, the kind and components the suites
// must report for it, and the tint, which is checked only for custom paints.
struct PaintRow {
  const char* name;
  doc::Paint paint;
  int16_t kind;
  AIReal components[4];  // gray; c m y k; r g b; the custom colour's definition
  AIReal tint;
};

// Custom rows list the components of the colour's definition, which expectPaint fetches through
// the custom colour suite; the pattern and gradient rows check only the kind.
const PaintRow kPaintRows[] = {
    {"gray", doc::gray(0.25), kAIGrayPaint, {0.25f}, 0},
    {"four-colour", doc::cmyk(0.1, 0.2, 0.3, 0.4), kAIFourColorPaint, {0.1f, 0.2f, 0.3f, 0.4f}, 0},
    {"three-colour", doc::rgb(1, 0.5, 0), kAIThreeColorPaint, {1, 0.5f, 0}, 0},
    {"custom, four-colour", doc::customCmyk("CutContour", {0, 1, 0, 0}, 0.3), kAICustomPaint, {0, 1, 0, 0}, 0.3f},
    {"custom, three-colour", doc::customRgb("Spot \xE2\x82\xAC", {0.2, 0.4, 0.6}), kAICustomPaint, {0.2f, 0.4f, 0.6f},
     0},
    {"pattern", doc::pattern(), kAIPatternPaint, {}, 0},
    {"gradient", doc::gradient(), kAIGradientPaint, {}, 0},
};

// Every field of a style record, so that two records compare field by field
// (their padding is not theirs to compare) and a difference shows by name.
std::string describe(const AIPathStyle& st) {
  std::ostringstream out;
  auto paint = [&](const char* side, const AIPaint& p) {
    out << side << " kind " << p.kind << " gray " << p.gray << " cmyk " << p.cyan << ' ' << p.magenta << ' '
        << p.yellow << ' ' << p.black << " rgb " << p.red << ' ' << p.green << ' ' << p.blue << " custom "
        << p.custom << " tint " << p.tint << '\n';
  };
  out << "filled " << int(st.filled) << " overprint " << int(st.fillOverprint) << '\n';
  paint("fill", st.fill);
  out << "stroked " << int(st.stroked) << " overprint " << int(st.strokeOverprint) << '\n';
  paint("stroke", st.stroke);
  out << "width " << st.strokeWidth << " dash";
  // Only the first dashCount entries are printed, so unused dash slots cannot make two equal
  // styles differ.
  for (int i = 0; i < st.dashCount; ++i) out << ' ' << st.dash[i];
  out << " offset " << st.dashOffset << " cap " << st.cap << " join " << st.join << " miter " << st.miterLimit
      << " clip " << int(st.clip) << ' ' << int(st.clipLock) << " evenOdd " << int(st.evenOdd) << " resolution "
      << st.resolution << '\n';
  return out.str();
}

// Compares only the fields that belong to the row's kind and ignores the rest of the AIPaint; a
// custom paint is followed through its handle to the colour's name and definition.
void expectPaint(const DocSuites& s, const AIPaint& got, const PaintRow& row) {
  EXPECT_EQ(got.kind, row.kind);
  const AIReal* c = row.components;
  switch (row.kind) {
    case kAIGrayPaint: EXPECT_EQ(got.gray, c[0]); break;
    case kAIFourColorPaint:
      EXPECT_EQ((std::array<AIReal, 4>{got.cyan, got.magenta, got.yellow, got.black}),
                (std::array<AIReal, 4>{c[0], c[1], c[2], c[3]}));
      break;
    case kAIThreeColorPaint:
      EXPECT_EQ((std::array<AIReal, 3>{got.red, got.green, got.blue}), (std::array<AIReal, 3>{c[0], c[1], c[2]}));
      break;
    case kAICustomPaint: {
      EXPECT_EQ(got.tint, row.tint);
      AICustomColor definition{};
      // ASSERT here returns only from this helper, so a failed lookup skips the remaining checks
      // of this one paint.
      ASSERT_EQ(s.customColor->GetCustomColor(got.custom, &definition), kNoErr);
      // 64 bytes is room enough for the custom colour names in kPaintRows, the euro sign included.
      char name[64];
      ASSERT_EQ(s.customColor->GetCustomColorName(got.custom, name, sizeof name), kNoErr);
      EXPECT_EQ(std::string(name), row.paint.custom.name);
      if (row.paint.custom.kind == doc::CustomKind::FourColor) {
        EXPECT_EQ(definition.kind, kAICustomFourColor);
        EXPECT_EQ((std::array<AIReal, 4>{definition.cyan, definition.magenta, definition.yellow, definition.black}),
                  (std::array<AIReal, 4>{c[0], c[1], c[2], c[3]}));
      } else {
        EXPECT_EQ(definition.kind, kAICustomThreeColor);
        EXPECT_EQ((std::array<AIReal, 3>{definition.red, definition.green, definition.blue}),
                  (std::array<AIReal, 3>{c[0], c[1], c[2]}));
      }
      break;
    }
    default: break;
  }
}

TEST_F(Styles, EveryPaintKindReadsThroughPathStyleAndArtStyle) {
  doc::Builder builder;
  builder.layer("Paint");
  // Each row's rectangle gets the same paint on its stroke and its fill, so both sides are checked
  // against the one row.
  for (const PaintRow& row : kPaintRows) builder.rect(0, 0, 1, 1).id(row.name).stroke(row.paint).fill(row.paint);
  builder.rect(0, 0, 1, 1).id("unpainted").noStroke().noFill();
  builder.text(0, 0, "words").id("text").image({0, 1, 1, 0}).id("image").group().end().id("group");
  // The blue stroke is set on the compound after end(), not on inner, so reading inner shows the
  // style it shares with the compound.
  builder.compound().rect(0, 0, 1, 1).id("inner").end().id("compound").stroke(doc::rgb(0, 0, 1));

  for (HostVersion version : kAllHosts) {
    SCOPED_TRACE(hostName(version));
    withSuites(version, builder.build(), [&](DocSuites& s) {
      EXPECT_EQ(s.artStyle == nullptr, version == HostVersion::V8) << "host 8 reads paint by path style only";
      for (const PaintRow& row : kPaintRows) {
        SCOPED_TRACE(row.name);
        AIPathStyle style{};
        ASSERT_EQ(s.pathStyle->GetPathStyle(s.byId(row.name), &style), kNoErr);
        EXPECT_TRUE(style.stroked && style.filled);
        expectPaint(s, style.stroke, row);
        expectPaint(s, style.fill, row);
        // Host 8 has no art style suite, so the second read through it is skipped there.
        if (s.artStyle == nullptr) continue;
        AIArtStyleHandle artStyle = nullptr;
        AIPathStyle paint{};
        ASSERT_EQ(s.artStyle->GetArtStyle(s.byId(row.name), &artStyle), kNoErr);
        ASSERT_EQ(s.artStyle->GetPaintAttributes(artStyle, &paint), kNoErr);
        // describe compares the two records field by field, leaving padding out of the comparison.
        EXPECT_EQ(describe(paint), describe(style)) << "both suites hand out one record";
      }
      AIPathStyle style{};
      ASSERT_EQ(s.pathStyle->GetPathStyle(s.byId("unpainted"), &style), kNoErr);
      EXPECT_FALSE(style.stroked || style.filled);
      EXPECT_EQ(style.stroke.kind, kAINoPaint);
      ASSERT_EQ(s.pathStyle->GetPathStyle(s.byId("inner"), &style), kNoErr);
      EXPECT_EQ(style.stroke.blue, 1) << "a compound path's paths share its style";
      for (const char* id : {"text", "image", "group"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(s.pathStyle->GetPathStyle(s.byId(id), &style), kWrongArtTypeErr);
        if (s.artStyle == nullptr) continue;
        // The handle starts non-null so the test can see GetArtStyle write null for art that has
        // no style.
        AIArtStyleHandle artStyle = reinterpret_cast<AIArtStyleHandle>(&style);
        EXPECT_EQ(s.artStyle->GetArtStyle(s.byId(id), &artStyle), kNoErr);
        EXPECT_EQ(artStyle, nullptr) << "no art style: the colour list skips it";
      }
    });
  }
}

TEST_F(Styles, StylesAreSetWholeAndRefusedWhenTheDocumentCannotHoldThem) {
  const doc::Document document = doc::Builder()
                                     .layer("L")
                                     .rect(0, 0, 1, 1).id("reference").stroke(doc::customCmyk("Cut", {1, 0, 0, 0}))
                                     .compound().rect(0, 0, 1, 1).id("a").rect(2, 2, 1, 1).id("b").end().id("compound")
                                     .build();
  withSuites(HostVersion::CS2, document, [](DocSuites& s) {
    // The marks' style: from the reference's, no fill, a black 1.42-point
    // stroke, no dash, butt caps, miter joins, miter limit 0.
    AIPathStyle style{};
    ASSERT_EQ(s.pathStyle->GetPathStyle(s.byId("reference"), &style), kNoErr);
    // The reference's custom colour handle is kept for the compound step below, where it is used
    // with a tint.
    const AICustomColorHandle cut = style.stroke.custom;
    style.filled = 0;
    style.stroked = 1;
    // Four-colour paint with only the black component at 1, which the document stores as cmyk(0,
    // 0, 0, 1).
    style.stroke = AIPaint{kAIFourColorPaint, 0, 0, 0, 0, 1, 0, 0, 0, nullptr, 0};
    style.strokeOverprint = 0;
    style.strokeWidth = 1.4173229f;
    style.dashCount = 0;
    style.dashOffset = 0;
    style.cap = kAIButtCap;
    style.join = kAIMiterJoin;
    style.miterLimit = 0;
    style.clip = style.clipLock = style.evenOdd = 0;
    style.resolution = 0;
    ASSERT_EQ(s.pathStyle->SetPathStyle(s.byId("reference"), &style), kNoErr);
    AIPathStyle back{};
    ASSERT_EQ(s.pathStyle->GetPathStyle(s.byId("reference"), &back), kNoErr);
    // The whole record comes back unchanged, so nothing set above is dropped or altered on the way
    // into the document.
    EXPECT_EQ(describe(back), describe(style));
    // The reference is the first art on the layer, so the document's own record for it is
    // art.front().
    const doc::PathStyle& stored = s.doc().layer(0).art.front().style;
    EXPECT_EQ(stored.strokePaint, doc::cmyk(0, 0, 0, 1));
    EXPECT_EQ(stored.miterLimit, 0);

    // Dashes, joins and a custom colour with a tint on a compound path's
    // path reach the compound and its other path.
    style.dashCount = 2;
    style.dash[0] = 3;
    style.dash[1] = 1.5f;
    style.dashOffset = 0.5f;
    style.cap = kAIRoundCap;
    style.join = kAIBevelJoin;
    style.evenOdd = 1;
    style.stroke = AIPaint{kAICustomPaint, 0, 0, 0, 0, 0, 0, 0, 0, cut, 0.25f};
    // The style is set on path a; reading path b, and the compound's stored style, shows it went
    // to the compound as a whole.
    ASSERT_EQ(s.pathStyle->SetPathStyle(s.byId("a"), &style), kNoErr);
    ASSERT_EQ(s.pathStyle->GetPathStyle(s.byId("b"), &back), kNoErr);
    EXPECT_EQ(describe(back), describe(style));
    // The tint 0.25 travels with the custom colour handle into the document's paint.
    EXPECT_EQ(s.doc().layer(0).art.back().style->strokePaint, doc::customCmyk("Cut", {1, 0, 0, 0}, 0.25));
    EXPECT_EQ(s.doc().layer(0).art.back().style->dash, (std::vector<double>{3, 1.5}));

    // "On" with no paint is off.
    AIPathStyle off = style;
    // The fill is switched on but has no paint, and it reads back as off.
    off.fill.kind = kAINoPaint;
    off.filled = 1;
    ASSERT_EQ(s.pathStyle->SetPathStyle(s.byId("reference"), &off), kNoErr);
    ASSERT_EQ(s.pathStyle->GetPathStyle(s.byId("reference"), &back), kNoErr);
    EXPECT_FALSE(back.filled);

    // Each row spoils one field of an otherwise valid style; SetPathStyle must refuse it and leave
    // the compound's stored style equal to before, so nothing is written in part.
    const struct {
      const char* name;
      void (*spoil)(AIPathStyle&);
    } refused[] = {
        {"an unknown paint kind", [](AIPathStyle& st) { st.stroke.kind = 9; }},
        {"an unknown custom colour",
         [](AIPathStyle& st) { st.stroke.custom = reinterpret_cast<AICustomColorHandle>(&st); }},
        {"a dash too long", [](AIPathStyle& st) { st.dashCount = kAIMaxDashCount + 1; }},
        {"a negative dash count", [](AIPathStyle& st) { st.dashCount = -1; }},
        {"an unknown cap", [](AIPathStyle& st) { st.cap = 3; }},
        {"an unknown join", [](AIPathStyle& st) { st.join = -1; }},
    };
    // The snapshot is taken once, and since every refused call must change nothing, all rows
    // compare with it.
    const doc::PathStyle before = s.doc().layer(0).art.back().style;
    for (const auto& row : refused) {
      SCOPED_TRACE(row.name);
      // A fresh copy is made for each row, so each row spoils only its own field.
      AIPathStyle spoilt = style;
      row.spoil(spoilt);
      EXPECT_EQ(s.pathStyle->SetPathStyle(s.byId("compound"), &spoilt), kBadParameterErr);
      EXPECT_EQ(s.doc().layer(0).art.back().style, before);
    }
  });
}

TEST_F(Styles, CustomColoursAreOneHandlePerNameAndDefinition) {
  withSuites(HostVersion::V10, doc::Builder().layer("L").build(), [](DocSuites& s) {
    const AICustomColor red{kAICustomThreeColor, 0, 0, 0, 0, 1, 0, 0};
    const AICustomColor cyan{kAICustomFourColor, 1, 0, 0, 0, 0, 0, 0};
    AICustomColorHandle a = nullptr, b = nullptr, c = nullptr, d = nullptr;
    // The same name with the same definition gives the same handle, while the same name with
    // another definition, or another name, gives a new one.
    EXPECT_EQ(s.customColor->NewCustomColor("Red \xE2\x82\xAC", &red, &a), kNoErr);
    EXPECT_EQ(s.customColor->NewCustomColor("Red \xE2\x82\xAC", &red, &b), kNoErr);
    EXPECT_EQ(s.customColor->NewCustomColor("Red \xE2\x82\xAC", &cyan, &c), kNoErr);
    EXPECT_EQ(s.customColor->NewCustomColor("Other", &red, &d), kNoErr);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a, d);
    // Names are cut on character boundaries: the euro sign goes whole.
    char name[8];
    // "Red " takes 4 bytes and the euro 3 more. Capacity 7 leaves room for 6 bytes and the
    // terminator, so the euro is dropped whole. Capacity 8 fits all 7 bytes.
    EXPECT_EQ(s.customColor->GetCustomColorName(a, name, 7), kNoErr);
    EXPECT_STREQ(name, "Red ");
    EXPECT_EQ(s.customColor->GetCustomColorName(a, name, 8), kNoErr);
    EXPECT_STREQ(name, "Red \xE2\x82\xAC");

    const AICustomColor lab{7, 0, 0, 0, 0, 0, 0, 0};
    // A kind that is neither custom kind used above is refused, and the output handle is cleared
    // to null.
    EXPECT_EQ(s.customColor->NewCustomColor("Lab", &lab, &a), kBadParameterErr);
    EXPECT_EQ(a, nullptr);
    AICustomColor definition{};
    // A pointer that is no custom colour's handle is refused.
    EXPECT_EQ(s.customColor->GetCustomColor(reinterpret_cast<AICustomColorHandle>(&definition), &definition),
              kBadParameterErr);
  });
}

TEST_F(Styles, CmykConvertsToRgbByThePlainInkRule) {
  // After clamping each input to 0..1, each channel is (1 - its ink) * (1 - black): for (0.2, 0.4,
  // 0.6, 0.5), red is 0.8 * 0.5 = 0.4, green 0.3, blue 0.2; with clamping, 1.5 cyan gives red 0
  // and -1 magenta gives green 1.
  const struct {
    const char* name;
    AIReal cmyk[4];
    AIReal rgb[3];
  } rows[] = {
      {"no ink is white", {0, 0, 0, 0}, {1, 1, 1}},
      {"full black", {0, 0, 0, 1}, {0, 0, 0}},
      {"cyan", {1, 0, 0, 0}, {0, 1, 1}},
      {"magenta and yellow make red", {0, 1, 1, 0}, {1, 0, 0}},
      {"black darkens every channel", {0.2f, 0.4f, 0.6f, 0.5f}, {0.4f, 0.3f, 0.2f}},
      {"inputs are clamped", {1.5f, -1, 0, 0}, {0, 1, 1}},
  };
  withSuites(HostVersion::V8, doc::Builder().layer("L").build(), [&](DocSuites& s) {
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      // Each channel starts at -1 so that one the conversion does not write fails the check.
      AIReal rgb[3] = {-1, -1, -1};
      ASSERT_EQ(s.colorConversion->ConvertCMYKToRGB(row.cmyk, rgb), kNoErr);
      // The comparison allows a small error because float products such as 0.8 * 0.5 need not be
      // exact.
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(rgb[i], row.rgb[i], 1e-6) << "channel " << i;
    }
  });
}

}  // namespace
}  // namespace hostapp::test
