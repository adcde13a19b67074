// Document settings and the smaller suites, per host version where they
// differ: the colour model (none on host 8), the ruler origin, the file as a
// platform file specification (hosts 8 to 10) or a file path object read in
// Unicode and turned into platform text (CS2), the selected art the marks
// plug-in checks, the text the marks-record reader reads (text ranges on CS2,
// text runs on 8 to 10) and the application contexts a dialog pushes.
#include <gtest/gtest.h>

#include <cstring>

#include "hostapp/document/selection.h"
#include "hostapp/suites/host_text.h"
#include "tests/hostapp_suites/suite_test_support.h"

namespace hostapp::test {
namespace {

class DocumentSettings : public HostTest {};

TEST_F(DocumentSettings, ColourModelRulerOriginAndFilePerVersion) {
  const std::string longName = "/tmp/" + std::string(300, 'x') + ".svg";
  for (HostVersion version : kAllHosts) {
    SCOPED_TRACE(hostName(version));
    // Built inside the loop, so each host starts from the same colour model, origin and file,
    // whatever the previous run changed.
    const doc::Document document = doc::Builder()
                                       .colorModel(doc::ColorModel::CMYK)
                                       .rulerOrigin(10, 20)
                                       .file("/home/me/\xC3\xA9t\xC3\xA9.svg")
                                       .layer("L")
                                       .build();
    withSuites(version, document, [&](DocSuites& s) {
      const bool cs2 = version == HostVersion::CS2;
      // Host 8's table has no slot for the colour model, so the pointer itself is null there and
      // set on every later host.
      ASSERT_EQ(s.document->GetDocumentColorModel == nullptr, version == HostVersion::V8);
      if (s.document->GetDocumentColorModel != nullptr) {
        int16_t model = 0;
        EXPECT_EQ(s.document->GetDocumentColorModel(&model), kNoErr);
        EXPECT_EQ(model, kAIDocumentCMYKModel);
        // Changing the live document between two calls shows that the model is read anew on each
        // call.
        s.doc().colorModel = doc::ColorModel::RGB;
        EXPECT_EQ(s.document->GetDocumentColorModel(&model), kNoErr);
        EXPECT_EQ(model, kAIDocumentRGBModel);
      }

      // The marks plug-in moves the origin by the lower-left mark's corner.
      AIRealPoint origin{};
      EXPECT_EQ(s.document->GetRulerOrigin(&origin), kNoErr);
      // Worked example: origin (10, 20) plus (100.25, 50) is (110.25, 70); the .25 checks that the
      // fraction survives the round trip.
      origin.x += 100.25f;
      origin.y += 50;
      EXPECT_EQ(s.document->SetRulerOrigin(&origin), kNoErr);
      EXPECT_EQ(s.doc().rulerOrigin, (doc::Point{110.25, 70}));

      // The document's /home/me path comes back as a Windows path on drive Z with backslashes,
      // keeping the same UTF-8 bytes for é.
      const std::string windowsPath = "Z:\\home\\me\\\xC3\xA9t\xC3\xA9.svg";
      // Each host fills exactly one of the two file slots and leaves the other null, so the
      // pointers themselves say which API to use.
      ASSERT_EQ(s.document->GetDocumentFileSpecification == nullptr, cs2);
      ASSERT_EQ(s.document->GetDocumentFilePath == nullptr, !cs2);
      if (!cs2) {
        PlatformFileSpec file;
        EXPECT_EQ(s.document->GetDocumentFileSpecification(&file), kNoErr);
        EXPECT_STREQ(file.path, windowsPath.c_str());
        s.doc().filePath = "";
        EXPECT_EQ(s.document->GetDocumentFileSpecification(&file), kNoErr);
        EXPECT_STREQ(file.path, "") << "never saved";
        // A name this long is refused and leaves path empty rather than cut short.
        s.doc().filePath = longName;
        EXPECT_EQ(s.document->GetDocumentFileSpecification(&file), kBadParameterErr);
        EXPECT_STREQ(file.path, "");
        // Hosts 8 to 10 stop here; the rest of the lambda runs only on CS2.
        return;
      }
      AIFilePath path = nullptr;
      // A new file path object starts empty and is filled by GetDocumentFilePath; it counts as
      // alive until it is disposed.
      ASSERT_EQ(s.filePath->NewFilePath(&path), kNoErr);
      HostBool empty = 0;
      EXPECT_EQ(s.filePath->IsEmpty(path, &empty), kNoErr);
      EXPECT_TRUE(empty);
      EXPECT_EQ(s.document->GetDocumentFilePath(path), kNoErr);
      HostUnichar wide[300];
      // GetFullPath gives UTF-16, and ToPlatformText turns it back into exactly windowsPath's
      // bytes, with length counting bytes but not the terminator.
      EXPECT_EQ(s.filePath->GetFullPath(path, wide, 300), kNoErr);
      char text[256];
      int32_t length = 0;
      EXPECT_EQ(s.unicodeString->ToPlatformText(wide, text, sizeof text, &length), kNoErr);
      EXPECT_EQ(std::string(text), windowsPath);
      EXPECT_EQ(length, static_cast<int32_t>(windowsPath.size()));
      // Cut to fit: never half of the last "é".
      EXPECT_EQ(s.unicodeString->ToPlatformText(wide, text, static_cast<int32_t>(windowsPath.size()) - 4, &length),
                kNoErr);
      // Worked example: windowsPath ends with the two bytes of é and then .svg. A buffer of size -
      // 4 leaves room for size - 5 bytes plus the terminator, which would split é, so both of its
      // bytes go and size - 6 bytes remain.
      EXPECT_EQ(std::string(text), windowsPath.substr(0, windowsPath.size() - 6));
      HostUnichar back[8];
      // 'a' takes one UTF-16 unit and the next character takes a surrogate pair of two. With room
      // for three units and a terminator needed, only 'a' goes in.
      EXPECT_EQ(s.unicodeString->FromPlatformText("a\xF0\x9F\x98\x80", back, 3, &length), kNoErr);
      EXPECT_EQ(length, 1) << "the surrogate pair does not fit whole";
      EXPECT_EQ(s.session().filePaths().alive(), 1u);
      // A second dispose of the same object is refused, and the live count returns to zero.
      EXPECT_EQ(s.filePath->DisposeFilePath(path), kNoErr);
      EXPECT_EQ(s.filePath->DisposeFilePath(path), kBadParameterErr);
      EXPECT_EQ(s.session().filePaths().alive(), 0u);
    });
  }
}

TEST_F(DocumentSettings, SelectedArtOfAKindAsTheReferenceRectangleCheckAsks) {
  // The selection holds a plain rect, a text and a group whose selection reaches its one rect; one
  // more rect stays unselected.
  const doc::Document document = doc::Builder()
                                     .layer("L")
                                     .rect(0, 0, 10, 10).id("one").select()
                                     .text(0, 0, "t").id("text").select()
                                     .group().rect(5, 5, 1, 1).id("two").end().select()
                                     .rect(9, 9, 1, 1).id("unselected")
                                     .build();
  withSuites(HostVersion::CS2, document, [](DocSuites& s) {
    AIArtHandle arts[2] = {};
    int32_t count = -1;
    // With room for one, only arts[0] is written and arts[1] keeps the null it was initialised to,
    // while count still reports both selected paths, one and two.
    EXPECT_EQ(s.matchingArt->GetSelectedArt(kAIPathArt, arts, 1, &count), kNoErr);
    EXPECT_EQ(count, 2) << "the count says how many there are, whatever the room";
    EXPECT_EQ(arts[0], s.byId("one"));
    EXPECT_EQ(arts[1], nullptr);
    EXPECT_EQ(s.matchingArt->GetSelectedArt(kAITextArt, arts, 2, &count), kNoErr);
    EXPECT_EQ(count, 1);
    // A null buffer with room 0 only counts: one, text, the group and two make four. A null buffer
    // with room 1 is refused.
    EXPECT_EQ(s.matchingArt->GetSelectedArt(kAIAnyArt, nullptr, 0, &count), kNoErr);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(s.matchingArt->GetSelectedArt(kAIPathArt, nullptr, 1, &count), kBadParameterErr);
    // clearSelection works on the document directly, and the next call sees no selection at all.
    doc::clearSelection(s.doc());
    EXPECT_EQ(s.matchingArt->GetSelectedArt(kAIPathArt, arts, 2, &count), kNoErr);
    EXPECT_EQ(count, 0);
  });
}

TEST_F(DocumentSettings, TextContentsPerVersion) {
  // A tab-separated record ending in CR LF; both read paths must return it byte for byte, line
  // ending included.
  const std::string record = "1\t2\t0\t15.00\t0.50\t1\t1\t105.00\t80.00\r\n";
  const std::string wide = "\xE2\x82\xAC\xF0\x9F\x98\x80";  // euro, a face
  const doc::Document document = doc::Builder()
                                     .layer("Marks")
                                     .text(0, 0, record).id("record")
                                     .text(0, 0, wide).id("wide")
                                     .text(0, 0, "").id("empty")
                                     .rect(0, 0, 1, 1).id("path")
                                     .build();
  for (HostVersion version : kAllHosts) {
    SCOPED_TRACE(hostName(version));
    withSuites(version, document, [&](DocSuites& s) {
      // Hosts 8 to 10 have no text frame suite; their text comes as runs of platform bytes.
      if (version != HostVersion::CS2) {
        ASSERT_EQ(s.textFrame, nullptr);
        int32_t count = -1;
        char text[256];
        int32_t length = -1;
        EXPECT_EQ(s.textRun->CountTextRuns(s.byId("record"), &count), kNoErr);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(s.textRun->GetTextRunChars(s.byId("record"), 0, text, sizeof text, &length), kNoErr);
        EXPECT_EQ(std::string(text), record);
        EXPECT_EQ(length, static_cast<int32_t>(record.size()));
        // Worked example: the euro is three bytes and the face four. A buffer of seven holds at
        // most six bytes plus the terminator, so only the euro fits.
        EXPECT_EQ(s.textRun->GetTextRunChars(s.byId("wide"), 0, text, 7, &length), kNoErr);
        EXPECT_EQ(std::string(text), "\xE2\x82\xAC") << "the face does not fit whole";
        // Empty text has no runs, so run 0 is out of range there, as is run 1 of the one-run
        // record; a path is not text at all.
        EXPECT_EQ(s.textRun->CountTextRuns(s.byId("empty"), &count), kNoErr);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(s.textRun->GetTextRunChars(s.byId("empty"), 0, text, sizeof text, &length), kBadParameterErr);
        EXPECT_EQ(s.textRun->GetTextRunChars(s.byId("record"), 1, text, sizeof text, &length), kBadParameterErr);
        EXPECT_EQ(s.textRun->CountTextRuns(s.byId("path"), &count), kWrongArtTypeErr);
        return;
      }
      // CS2 has no text run suite; its text comes through a range handle that must be released.
      ASSERT_EQ(s.textRun, nullptr);
      ATETextRangeRef range = nullptr;
      ASSERT_EQ(s.textFrame->GetTextRange(s.byId("wide"), &range), kNoErr);
      int32_t size = -1;
      EXPECT_EQ(s.textRange->GetSize(range, &size), kNoErr);
      EXPECT_EQ(size, 3) << "UTF-16 units";
      HostUnichar text[256];
      int32_t length = -1;
      // Room for three units keeps one for the terminator, so the face's two units do not fit and
      // only the euro comes back.
      EXPECT_EQ(s.textRange->GetContents(range, text, 3, &length), kNoErr);
      EXPECT_EQ(length, 1);
      EXPECT_EQ(s.textRange->GetContents(range, text, 256, &length), kNoErr);
      EXPECT_EQ(utf16ToUtf8(text), wide);
      EXPECT_EQ(s.textRange->Release(range), kNoErr);
      EXPECT_EQ(s.textRange->GetSize(range, &size), kBadParameterErr) << "released";

      ASSERT_EQ(s.textFrame->GetTextRange(s.byId("record"), &range), kNoErr);
      EXPECT_EQ(s.textRange->GetContents(range, text, 256, &length), kNoErr);
      EXPECT_EQ(utf16ToUtf8(text), record);
      // Disposing the art behind a live range makes reads fail, yet Release still succeeds and
      // nothing stays alive afterward.
      EXPECT_EQ(s.art->DisposeArt(s.byId("record")), kNoErr);
      EXPECT_EQ(s.textRange->GetContents(range, text, 256, &length), kBadParameterErr) << "its text is gone";
      EXPECT_EQ(s.textRange->Release(range), kNoErr);
      EXPECT_EQ(s.session().textRanges().alive(), 0u);
      // A non-text art answers kWrongArtTypeErr and leaves range null.
      EXPECT_EQ(s.textFrame->GetTextRange(s.byId("path"), &range), kWrongArtTypeErr);
      EXPECT_EQ(range, nullptr);
    });
  }
}

TEST_F(DocumentSettings, ContextsNestAndPopInnermostFirst) {
  withSuites(HostVersion::V9, doc::Builder().layer("L").build(), [](DocSuites& s) {
    AIAppContextHandle outer = nullptr;
    AIAppContextHandle inner = nullptr;
    EXPECT_EQ(s.context->PushAppContext(s.message->self, &outer), kNoErr);
    EXPECT_EQ(s.context->PushAppContext(s.message->self, &inner), kNoErr);
    EXPECT_NE(outer, inner);
    EXPECT_EQ(s.session().contextDepth(), 2u);
    // Pops must come innermost first: popping outer while inner is on top fails and changes
    // nothing, so outer can still be popped after inner.
    EXPECT_EQ(s.context->PopAppContext(outer), kBadParameterErr) << "not the innermost";
    EXPECT_EQ(s.context->PopAppContext(inner), kNoErr);
    EXPECT_EQ(s.context->PopAppContext(outer), kNoErr);
    // Once popped, outer is no longer on the stack.
    EXPECT_EQ(s.context->PopAppContext(outer), kBadParameterErr);
    EXPECT_EQ(s.session().contextDepth(), 0u);
    AIAppContextHandle none = outer;
    // An address that is no plug-in reference is refused, and the out handle is nulled rather than
    // left holding outer.
    EXPECT_EQ(s.context->PushAppContext(reinterpret_cast<PluginRef>(&none), &none), kBadParameterErr);
    EXPECT_EQ(none, nullptr);

    // clipped starts at 1, so an unclipped answer for the layer group shows that the call wrote
    // it.
    HostBool clipped = 1;
    AIArtHandle layerGroup = nullptr;
    EXPECT_EQ(s.art->GetLayerGroupArt(s.layerNamed("L"), &layerGroup), kNoErr);
    EXPECT_EQ(s.group->GetGroupClipped(layerGroup, &clipped), kNoErr);
    EXPECT_FALSE(clipped);
  });
}

}  // namespace
}  // namespace hostapp::test
