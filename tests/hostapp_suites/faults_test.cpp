// Every document suite function, on the hosts that give each table its
// shape: it works on a good document, it fails with the injected code at its
// own site "<suite name>.<function>" (and no other site fires), and the
// functions that read the document answer kNoDocumentErr when none is open.
// Plug-in tests rely on these site names to make one call fail.
#include <gtest/gtest.h>

#include <optional>

#include "tests/hostapp_suites/suite_test_support.h"

namespace hostapp::test {
namespace {

class SuiteFaults : public HostTest {};

using Result = std::optional<HostErr>;  // empty: this host's table lacks the function

// The code an armed site must hand back; comparing results against it shows the failure came from
// the injection.
constexpr HostErr kInjected = fourCharCode("TEST");

// One suite function under test: its fault site name, whether a closed document must make it
// answer kNoDocumentErr, and a call that runs it once.
struct Row {
  const char* site;
  bool readsDocument;
  // A plain function pointer, so each row's lambda must capture nothing and reaches state only
  // through s and the global out. The call returns an empty Result when this host's table has no
  // such function.
  Result (*call)(DocSuites& s);
};

// Helpers make what a call needs through other sites than the row's own.
AIArtHandle newPath(DocSuites& s, int32_t anchors = 2) {
  AIArtHandle art = nullptr;
  s.art->NewArt(kAIPathArt, kAIPlaceAboveAll, nullptr, &art);
  // Two segments by default, so the SetPathSegments and SetPathClosed rows have segments 0 and 1
  // to write.
  if (anchors > 0) s.path->SetPathSegmentCount(art, anchors);
  return art;
}

// An empty set made only through NewArtSet, for the MatchingArtSet row, whose own site pathSet
// would touch.
AIArtSet emptySet(DocSuites& s) {
  AIArtSet set = nullptr;
  s.artSet->NewArtSet(&set);
  return set;
}

// A set holding every path, filled through NewArtSet and MatchingArtSet, so the rows for the other
// set functions have contents without calling their own site.
AIArtSet pathSet(DocSuites& s) {
  AIArtSet set = nullptr;
  s.artSet->NewArtSet(&set);
  s.artSet->MatchingArtSet(kAIPathArt, kAIMatchAll, set);
  return set;
}

// Makes a custom colour through NewCustomColor, so the rows that read a colour get a handle
// without touching their own site.
AICustomColorHandle customColor(DocSuites& s) {
  const AICustomColor definition{kAICustomFourColor, 0, 1, 0, 0, 0, 0, 0};
  AICustomColorHandle color = nullptr;
  s.customColor->NewCustomColor("Cut", &definition, &color);
  return color;
}

// Takes a new range on the text art through GetTextRange, never through one of the range suite's
// own sites.
ATETextRangeRef textRange(DocSuites& s) {
  ATETextRangeRef range = nullptr;
  s.textFrame->GetTextRange(s.byId("text"), &range);
  return range;
}

// A fresh file path object from NewFilePath, one per call.
AIFilePath filePath(DocSuites& s) {
  AIFilePath path = nullptr;
  s.filePath->NewFilePath(&path);
  return path;
}

// Storage the calls write into; what lands there is checked elsewhere.
struct Out {
  int16_t i16;
  int32_t i32;
  HostBool flag;
  AIRealRect rect;
  AIRealPoint point;
  AIRealBezier bezier;
  // Two segments, matching the count of 2 that the path rows pass.
  AIPathSegment segments[2];
  AIPathStyle style;
  AICustomColor custom;
  AIArtHandle art;
  AILayerHandle layer;
  AIArtSet set;
  AIArtStyleHandle artStyle;
  AICustomColorHandle color;
  AIFilePath path;
  ATETextRangeRef range;
  AIAppContextHandle context;
  PlatformFileSpec file;
  // Room for the longest Pascal string: a count byte and up to 255 characters.
  uint8_t pascal[256];
  // 64 units here and 64 bytes below, the sizes the rows pass as room.
  HostUnichar wide[64];
  char text[64];
};
// One sink at namespace scope, because the capture-free row lambdas can reach only globals; each
// call overwrites whatever the last one left.
Out out;

// Site strings are built by adjacent-literal concatenation, so each suite name constant must be a
// string literal. Rows run in order on one document and nothing restores it between them, so their
// effects accumulate.
const Row kRows[] = {
    {kAIArtSuite ".GetArtType", true,
     [](DocSuites& s) -> Result { return s.art->GetArtType(s.byId("rect"), &out.i16); }},
    {kAIArtSuite ".GetArtBounds", true,
     [](DocSuites& s) -> Result { return s.art->GetArtBounds(s.byId("rect"), &out.rect); }},
    {kAIArtSuite ".GetArtLayer", true,
     [](DocSuites& s) -> Result { return s.art->GetArtLayer(s.byId("rect"), &out.layer); }},
    {kAIArtSuite ".GetArtParent", true,
     [](DocSuites& s) -> Result { return s.art->GetArtParent(s.byId("rect"), &out.art); }},
    {kAIArtSuite ".GetArtFirstChild", true,
     [](DocSuites& s) -> Result { return s.art->GetArtFirstChild(s.byId("group"), &out.art); }},
    {kAIArtSuite ".GetArtSibling", true,
     [](DocSuites& s) -> Result { return s.art->GetArtSibling(s.byId("rect"), &out.art); }},
    {kAIArtSuite ".GetLayerGroupArt", true,
     [](DocSuites& s) -> Result { return s.art->GetLayerGroupArt(s.layerNamed("L"), &out.art); }},
    {kAIArtSuite ".GetArtSelected", true,
     [](DocSuites& s) -> Result { return s.art->GetArtSelected(s.byId("rect"), &out.flag); }},
    {kAIArtSuite ".NewArt", true,
     [](DocSuites& s) -> Result { return s.art->NewArt(kAIPathArt, kAIPlaceAboveAll, nullptr, &out.art); }},
    {kAIArtSuite ".DisposeArt", true, [](DocSuites& s) -> Result { return s.art->DisposeArt(newPath(s)); }},

    {kAIArtSetSuite ".NewArtSet", false, [](DocSuites& s) -> Result { return s.artSet->NewArtSet(&out.set); }},
    {kAIArtSetSuite ".DisposeArtSet", false,
     [](DocSuites& s) -> Result {
       // Disposes a fresh set, so the one DisposeArtSet call in each run is the row's own; the
       // local lets the call null it.
       AIArtSet set = pathSet(s);
       return s.artSet->DisposeArtSet(&set);
     }},
    {kAIArtSetSuite ".CountArtSet", false,
     [](DocSuites& s) -> Result { return s.artSet->CountArtSet(pathSet(s), &out.i32); }},
    {kAIArtSetSuite ".IndexArtSet", false,
     [](DocSuites& s) -> Result { return s.artSet->IndexArtSet(pathSet(s), 0, &out.art); }},
    {kAIArtSetSuite ".MatchingArtSet", true,
     [](DocSuites& s) -> Result { return s.artSet->MatchingArtSet(kAITextArt, kAIMatchAll, emptySet(s)); }},
    {kAIArtSetSuite ".LayerArtSet", true,
     [](DocSuites& s) -> Result { return s.artSet->LayerArtSet(s.layerNamed("L"), pathSet(s)); }},
    {kAIArtSetSuite ".IntersectArtSet", false,
     [](DocSuites& s) -> Result {
       // One set serves as both operands and the result, which IntersectArtSet allows.
       AIArtSet set = pathSet(s);
       return s.artSet->IntersectArtSet(set, set, set);
     }},

    {kAILayerSuite ".CountLayers", true, [](DocSuites& s) -> Result { return s.layer->CountLayers(&out.i32); }},
    {kAILayerSuite ".GetNthLayer", true, [](DocSuites& s) -> Result { return s.layer->GetNthLayer(0, &out.layer); }},
    {kAILayerSuite ".GetFirstLayer", true, [](DocSuites& s) -> Result { return s.layer->GetFirstLayer(&out.layer); }},
    {kAILayerSuite ".GetNextLayer", true,
     [](DocSuites& s) -> Result { return s.layer->GetNextLayer(s.layerNamed("L"), &out.layer); }},
    {kAILayerSuite ".GetCurrentLayer", true,
     [](DocSuites& s) -> Result { return s.layer->GetCurrentLayer(&out.layer); }},
    {kAILayerSuite ".SetCurrentLayer", true,
     [](DocSuites& s) -> Result { return s.layer->SetCurrentLayer(s.layerNamed("L")); }},
    {kAILayerSuite ".GetLayerTitle", true,
     [](DocSuites& s) -> Result {
       // Hosts whose layer table lacks the Pascal-string title return an empty Result, and the row
       // is skipped there.
       if (s.layer->GetLayerTitle == nullptr) return {};
       return s.layer->GetLayerTitle(s.layerNamed("L"), out.pascal);
     }},
    {kAILayerSuite ".SetLayerTitle", true,
     [](DocSuites& s) -> Result {
       if (s.layer->SetLayerTitle == nullptr) return {};
       // A Pascal string with count byte 1 followed by L, so the layer keeps the title L that
       // later rows look it up by.
       static const uint8_t title[] = "\x01L";
       return s.layer->SetLayerTitle(s.layerNamed("L"), title);
     }},
    {kAILayerSuite ".GetLayerTitleUnicode", true,
     [](DocSuites& s) -> Result {
       if (s.layer->GetLayerTitleUnicode == nullptr) return {};
       return s.layer->GetLayerTitleUnicode(s.layerNamed("L"), out.wide, 64);
     }},
    {kAILayerSuite ".SetLayerTitleUnicode", true,
     [](DocSuites& s) -> Result {
       if (s.layer->SetLayerTitleUnicode == nullptr) return {};
       // A null-terminated UTF-16 title L, again keeping the name that layerNamed looks for.
       static const HostUnichar title[] = {'L', 0};
       return s.layer->SetLayerTitleUnicode(s.layerNamed("L"), title);
     }},
    {kAILayerSuite ".GetLayerVisible", true,
     [](DocSuites& s) -> Result { return s.layer->GetLayerVisible(s.layerNamed("L"), &out.flag); }},
    {kAILayerSuite ".SetLayerVisible", true,
     [](DocSuites& s) -> Result { return s.layer->SetLayerVisible(s.layerNamed("L"), 1); }},
    {kAILayerSuite ".GetLayerEditable", true,
     [](DocSuites& s) -> Result { return s.layer->GetLayerEditable(s.layerNamed("L"), &out.flag); }},
    {kAILayerSuite ".SetLayerEditable", true,
     [](DocSuites& s) -> Result { return s.layer->SetLayerEditable(s.layerNamed("L"), 1); }},
    {kAILayerSuite ".InsertLayer", true,
     [](DocSuites& s) -> Result { return s.layer->InsertLayer(nullptr, kAIPlaceAbove, &out.layer); }},
    {kAILayerSuite ".DeleteLayer", true,
     [](DocSuites& s) -> Result {
       // Inserts a throwaway layer through InsertLayer and deletes that one, so layer L survives
       // for later rows.
       AILayerHandle layer = nullptr;
       s.layer->InsertLayer(nullptr, kAIPlaceAbove, &layer);
       return s.layer->DeleteLayer(layer);
     }},

    {kAIPathSuite ".GetPathSegmentCount", true,
     [](DocSuites& s) -> Result { return s.path->GetPathSegmentCount(s.byId("rect"), &out.i32); }},
    {kAIPathSuite ".SetPathSegmentCount", true,
     [](DocSuites& s) -> Result { return s.path->SetPathSegmentCount(newPath(s, 0), 3); }},
    {kAIPathSuite ".GetPathSegments", true,
     [](DocSuites& s) -> Result { return s.path->GetPathSegments(s.byId("rect"), 0, 2, out.segments); }},
    {kAIPathSuite ".SetPathSegments", true,
     [](DocSuites& s) -> Result { return s.path->SetPathSegments(newPath(s), 0, 2, out.segments); }},
    {kAIPathSuite ".GetPathClosed", true,
     [](DocSuites& s) -> Result { return s.path->GetPathClosed(s.byId("rect"), &out.flag); }},
    {kAIPathSuite ".SetPathClosed", true, [](DocSuites& s) -> Result { return s.path->SetPathClosed(newPath(s), 1); }},
    {kAIPathSuite ".GetPathGuide", true,
     [](DocSuites& s) -> Result { return s.path->GetPathGuide(s.byId("rect"), &out.flag); }},
    {kAIPathSuite ".GetPathBezier", true,
     [](DocSuites& s) -> Result { return s.path->GetPathBezier(s.byId("rect"), 3, &out.bezier); }},

    {kAIPathStyleSuite ".GetPathStyle", true,
     [](DocSuites& s) -> Result { return s.pathStyle->GetPathStyle(s.byId("rect"), &out.style); }},
    {kAIPathStyleSuite ".SetPathStyle", true,
     [](DocSuites& s) -> Result {
       // Reads rect's style and writes the same style back, so the write changes nothing that
       // later rows see.
       s.pathStyle->GetPathStyle(s.byId("rect"), &out.style);
       return s.pathStyle->SetPathStyle(s.byId("rect"), &out.style);
     }},
    {kAIArtStyleSuite ".GetArtStyle", true,
     [](DocSuites& s) -> Result {
       // Only hosts with an art style suite take this row.
       if (s.artStyle == nullptr) return {};
       return s.artStyle->GetArtStyle(s.byId("rect"), &out.artStyle);
     }},
    {kAIArtStyleSuite ".GetPaintAttributes", true,
     [](DocSuites& s) -> Result {
       if (s.artStyle == nullptr) return {};
       // The style handle comes from GetArtStyle, another site, so only GetPaintAttributes can
       // fire in this row.
       AIArtStyleHandle style = nullptr;
       s.artStyle->GetArtStyle(s.byId("rect"), &style);
       return s.artStyle->GetPaintAttributes(style, &out.style);
     }},

    {kAICustomColorSuite ".GetCustomColor", false,
     [](DocSuites& s) -> Result { return s.customColor->GetCustomColor(customColor(s), &out.custom); }},
    {kAICustomColorSuite ".GetCustomColorName", false,
     [](DocSuites& s) -> Result { return s.customColor->GetCustomColorName(customColor(s), out.text, 64); }},
    {kAICustomColorSuite ".NewCustomColor", false,
     [](DocSuites& s) -> Result {
       const AICustomColor definition{kAICustomThreeColor, 0, 0, 0, 0, 1, 1, 1};
       return s.customColor->NewCustomColor("White", &definition, &out.color);
     }},
    {kAIColorConversionSuite ".ConvertCMYKToRGB", false,
     [](DocSuites& s) -> Result {
       // rgb receives the three converted components; their values are not checked here.
       const AIReal cmyk[4] = {0, 0, 0, 1};
       AIReal rgb[3];
       return s.colorConversion->ConvertCMYKToRGB(cmyk, rgb);
     }},

    {kAIDocumentSuite ".GetDocumentColorModel", true,
     [](DocSuites& s) -> Result {
       // Null on host 8, whose table lacks the colour model.
       if (s.document->GetDocumentColorModel == nullptr) return {};
       return s.document->GetDocumentColorModel(&out.i16);
     }},
    {kAIDocumentSuite ".GetRulerOrigin", true,
     [](DocSuites& s) -> Result { return s.document->GetRulerOrigin(&out.point); }},
    {kAIDocumentSuite ".SetRulerOrigin", true,
     [](DocSuites& s) -> Result { return s.document->SetRulerOrigin(&out.point); }},
    {kAIDocumentSuite ".GetDocumentFileSpecification", true,
     [](DocSuites& s) -> Result {
       // Present only on hosts 8 to 10.
       if (s.document->GetDocumentFileSpecification == nullptr) return {};
       return s.document->GetDocumentFileSpecification(&out.file);
     }},
    {kAIDocumentSuite ".GetDocumentFilePath", true,
     [](DocSuites& s) -> Result {
       // Present only on CS2; the object to fill comes from NewFilePath, not from this site.
       if (s.document->GetDocumentFilePath == nullptr) return {};
       return s.document->GetDocumentFilePath(filePath(s));
     }},
    {kAIMatchingArtSuite ".GetSelectedArt", true,
     [](DocSuites& s) -> Result { return s.matchingArt->GetSelectedArt(kAIPathArt, nullptr, 0, &out.i32); }},
    {kAIGroupSuite ".GetGroupClipped", true,
     [](DocSuites& s) -> Result { return s.group->GetGroupClipped(s.byId("group"), &out.flag); }},

    {kAITextFrameSuite ".GetTextRange", true,
     [](DocSuites& s) -> Result {
       // Skipped on hosts whose tables lack the text frame suite.
       if (s.textFrame == nullptr) return {};
       return s.textFrame->GetTextRange(s.byId("text"), &out.range);
     }},
    {kATETextRangeSuite ".GetSize", false,
     [](DocSuites& s) -> Result {
       // Each range row takes a fresh range through textRange, which touches only GetTextRange.
       if (s.textRange == nullptr) return {};
       return s.textRange->GetSize(textRange(s), &out.i32);
     }},
    {kATETextRangeSuite ".GetContents", false,
     [](DocSuites& s) -> Result {
       if (s.textRange == nullptr) return {};
       // A null length pointer is passed here, and the call must accept it.
       return s.textRange->GetContents(textRange(s), out.wide, 64, nullptr);
     }},
    {kATETextRangeSuite ".Release", false,
     [](DocSuites& s) -> Result {
       if (s.textRange == nullptr) return {};
       // Releases the range it has just taken, so Release fires on that call alone.
       return s.textRange->Release(textRange(s));
     }},
    {kAITextRunSuite ".CountTextRuns", true,
     [](DocSuites& s) -> Result {
       // The length pointer passed to GetTextRunChars below is also null.
       if (s.textRun == nullptr) return {};
       return s.textRun->CountTextRuns(s.byId("text"), &out.i32);
     }},
    {kAITextRunSuite ".GetTextRunChars", true,
     [](DocSuites& s) -> Result {
       if (s.textRun == nullptr) return {};
       return s.textRun->GetTextRunChars(s.byId("text"), 0, out.text, 64, nullptr);
     }},
    {kAIUnicodeStringSuite ".ToPlatformText", false,
     [](DocSuites& s) -> Result {
       // A one-character string; the output's contents are not checked here.
       if (s.unicodeString == nullptr) return {};
       static const HostUnichar text[] = {'a', 0};
       return s.unicodeString->ToPlatformText(text, out.text, 64, nullptr);
     }},
    {kAIUnicodeStringSuite ".FromPlatformText", false,
     [](DocSuites& s) -> Result {
       if (s.unicodeString == nullptr) return {};
       return s.unicodeString->FromPlatformText("a", out.wide, 64, nullptr);
     }},
    {kAIFilePathSuite ".NewFilePath", false,
     [](DocSuites& s) -> Result {
       // NewFilePath's own site fires here; the other file path rows get their object through the
       // filePath helper, which calls NewFilePath rather than their own site.
       if (s.filePath == nullptr) return {};
       return s.filePath->NewFilePath(&out.path);
     }},
    {kAIFilePathSuite ".DisposeFilePath", false,
     [](DocSuites& s) -> Result {
       if (s.filePath == nullptr) return {};
       // Disposes a fresh object, so repeated runs never dispose the same one twice.
       return s.filePath->DisposeFilePath(filePath(s));
     }},
    {kAIFilePathSuite ".GetFullPath", false,
     [](DocSuites& s) -> Result {
       if (s.filePath == nullptr) return {};
       return s.filePath->GetFullPath(filePath(s), out.wide, 64);
     }},
    {kAIFilePathSuite ".IsEmpty", false,
     [](DocSuites& s) -> Result {
       if (s.filePath == nullptr) return {};
       return s.filePath->IsEmpty(filePath(s), &out.flag);
     }},
    {kAIContextSuite ".PushAppContext", false,
     [](DocSuites& s) -> Result { return s.context->PushAppContext(s.message->self, &out.context); }},
    {kAIContextSuite ".PopAppContext", false,
     [](DocSuites& s) -> Result {
       // Pushes a context of its own and pops it at once, so it is the innermost and the pop is
       // allowed, even with contexts left pushed by the PushAppContext row.
       AIAppContextHandle context = nullptr;
       s.context->PushAppContext(s.message->self, &context);
       return s.context->PopAppContext(context);
     }},
};

TEST_F(SuiteFaults, EveryFunctionWorksFailsAtItsOwnSiteAndNeedsTheDocumentItReads) {
  // Holds every name the rows look up: a selected rect, a group whose first child is one unnamed
  // line, and text for the text rows; layer L serves the layer rows and NewArt.
  const doc::Document document = doc::Builder()
                                     .layer("L")
                                     .rect(0, 0, 10, 10).id("rect").select()
                                     .group().line(0, 0, 1, 1).end().id("group")
                                     .text(0, 0, "text").id("text")
                                     .build();
  // Hosts 8, 10 and CS2 between them serve every shape of every table.
  for (HostVersion version : {HostVersion::V8, HostVersion::V10, HostVersion::CS2}) {
    SCOPED_TRACE(hostName(version));
    withSuites(version, document, [](DocSuites& s) {
      Faults& faults = s.host().faults();
      for (const Row& row : kRows) {
        SCOPED_TRACE(row.site);
        // Cleared before each row, so no arming or fired record from the previous row carries
        // over.
        faults.clear();
        // First run with nothing armed: the function must work.
        const Result good = row.call(s);
        // An empty Result means this host's table lacks the function, so it is not armed on this
        // host.
        if (!good) continue;
        EXPECT_EQ(*good, kNoErr);
        // Arms only the row's own site, with a count of 1 and kInjected; the second run must
        // return exactly that code.
        faults.failAfter(row.site, 1, kInjected);
        EXPECT_EQ(row.call(s), Result(kInjected));
        // The fired list must name only the row's site, which shows the helpers stayed off it and
        // the call went through its own site.
        EXPECT_EQ(faults.firedSites(), std::vector<std::string>{row.site});
      }
      // Cleared, so that with no document open the only failure left is kNoDocumentErr.
      faults.clear();
      // With the document closed, only rows marked readsDocument run again; the set, colour, text
      // range, Unicode, file path and context rows are not re-run.
      s.host().setDocument(nullptr);
      for (const Row& row : kRows) {
        if (!row.readsDocument) continue;
        SCOPED_TRACE(row.site);
        const Result closed = row.call(s);
        // Empty when the table lacks the function, and then nothing is checked.
        if (closed) {
          EXPECT_EQ(*closed, kNoDocumentErr);
        }
      }
    });
  }
}

}  // namespace
}  // namespace hostapp::test
