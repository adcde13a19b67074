// Saving a document read from SVG: what the registration marks change (a
// marks layer on top, the reference deleted, the ruler origin and current
// layer set) is edited into the file, and everything else in a rich
// document (gradients, patterns, clips, masks, filters, images, styled
// text, metadata, other namespaces, entities, comments) stays as written.
// A change the file cannot take in place writes the model anew.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "doc_test_support.h"
#include "hostapp/document/builder.h"
#include "hostapp/document/selection.h"

namespace {

const std::string kArtwork = std::string(ORVANTA_DOC_TEST_DIR) + "/rich/artwork.svg";

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// What the mark plug-in does through the suites.
void markUp(doc::Document* d) {
  doc::Layer marks;
  marks.title = "Marks\t2\t15.00";
  marks.locked = true;
  for (double x : {20.0, 500.0}) {
    doc::Art mark;
    mark.anchors = {{{x, 10}, {x, 10}, {x, 10}}, {{x + 10, 10}, {x + 10, 10}, {x + 10, 10}},
                    {{x + 10, 20}, {x + 10, 20}, {x + 10, 20}}};
    mark.style.edit().stroke = true;
    mark.style.edit().strokePaint = doc::gray(1);
    mark.style.edit().strokeWidth = 0.5;
    marks.art.push_back(mark);
  }
  d->layers.push_front(marks);
  d->currentLayer = 0;
  if (doc::Layer* print = d->findLayer("Print"))
    print->art.remove_if([](const doc::Art& a) { return a.id == "reference"; });
  d->rulerOrigin = {14.17, 14.17};
}

// The file as XML with blank text left out, for comparing two of them.
std::string canonical(pugi::xml_document& x) {
  struct Strip : pugi::xml_tree_walker {
    std::vector<pugi::xml_node> blank;
    bool for_each(pugi::xml_node& n) override {
      if (n.type() == pugi::node_pcdata && std::string(n.value()).find_first_not_of(" \t\r\n") == std::string::npos)
        blank.push_back(n);
      return true;
    }
  } strip;
  x.traverse(strip);
  for (pugi::xml_node n : strip.blank) n.parent().remove_child(n);
  std::ostringstream out;
  x.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

constexpr unsigned kRaw = pugi::parse_cdata | pugi::parse_pi | pugi::parse_comments | pugi::parse_declaration |
                          pugi::parse_doctype | pugi::parse_ws_pcdata;

TEST(SvgEdit, MarkingKeepsEveryThingItDoesNotChange) {
  const std::string input = slurp(kArtwork);
  doc::ReadResult r = doctest::readOk(input);
  doc::Document d = *r.document;
  markUp(&d);
  const std::string output = doc::writeSvgText(d);

  // As XML: the output less the marks layer and the new root attributes is
  // the input less the reference.
  pugi::xml_document in, out;
  ASSERT_TRUE(in.load_string(input.c_str(), kRaw | pugi::parse_escapes));
  ASSERT_TRUE(out.load_string(output.c_str(), kRaw | pugi::parse_escapes));
  in.find_node([](pugi::xml_node n) { return std::string(n.attribute("id").value()) == "reference"; })
      .parent()
      .remove_child(in.find_node([](pugi::xml_node n) { return std::string(n.attribute("id").value()) == "reference"; }));
  pugi::xml_node outRoot = out.document_element();
  const pugi::xml_node marks = outRoot.find_child([](pugi::xml_node n) {
    return std::string(n.attribute("inkscape:label").value()) == "Marks\t2\t15.00";
  });
  const pugi::xml_node cut = outRoot.find_child_by_attribute("inkscape:label", "Cut");
  ASSERT_TRUE(marks && cut);
  EXPECT_EQ(cut.next_sibling().next_sibling(), marks) << "the marks layer comes right above the top layer";
  outRoot.remove_child(marks);
  for (const char* name : {"xmlns:orvanta", "orvanta:ruler-origin", "orvanta:current-layer"})
    EXPECT_TRUE(outRoot.remove_attribute(name)) << name;
  EXPECT_EQ(canonical(out), canonical(in));

  // As bytes: the prolog, and from the title to the first layer (where no
  // start tag spreads over lines), with entities, comments and CDATA as written.
  const std::size_t svg = input.find("<svg");
  EXPECT_EQ(output.substr(0, svg), input.substr(0, svg));
  const std::size_t title = input.find("<title>"), print = input.find("<g id=\"print\"");
  EXPECT_NE(output.find(input.substr(title, print - title)), std::string::npos);

  // Read again: the document as marked.
  const doc::ReadResult again = doctest::readOk(output);
  ASSERT_EQ(again.document->layers.size(), d.layers.size());
  auto layer = d.layers.begin();
  for (const doc::Layer& l : again.document->layers) {
    SCOPED_TRACE(l.title);
    if (layer == d.layers.begin()) {
      // The marks went through the inverse of the page's mapping: equal but for rounding.
      ASSERT_EQ(l.art.size(), layer->art.size());
      EXPECT_EQ(l.title, layer->title);
      EXPECT_TRUE(l.locked);
      for (auto a = l.art.cbegin(), b = layer->art.cbegin(); a != l.art.end(); ++a, ++b) {
        ASSERT_EQ(a->anchors.size(), b->anchors.size());
        for (std::size_t i = 0; i < a->anchors.size(); ++i) {
          EXPECT_NEAR(a->anchors[i].p.x, b->anchors[i].p.x, 1e-9);
          EXPECT_NEAR(a->anchors[i].p.y, b->anchors[i].p.y, 1e-9);
        }
        EXPECT_NEAR(a->style->strokeWidth, 0.5, 1e-9);
        EXPECT_EQ(a->style->strokePaint, doc::gray(1));
      }
    } else {
      EXPECT_TRUE(l == *layer);
    }
    ++layer;
  }
  EXPECT_EQ(again.document->rulerOrigin, d.rulerOrigin);
  EXPECT_EQ(again.document->currentLayer, 0);
  EXPECT_EQ(doc::findById(*again.document, "reference"), nullptr);
}

TEST(SvgEdit, ASecondMarkingReplacesTheFirstMarksLayer) {
  doc::Document d = *doctest::readOk(slurp(kArtwork)).document;
  markUp(&d);
  doc::Document marked = *doctest::readOk(doc::writeSvgText(d)).document;
  marked.layers.pop_front();  // the old marks go, new ones come
  markUp(&marked);
  marked.currentLayer = 2;
  const std::string twice = doc::writeSvgText(marked);
  EXPECT_EQ(twice.find("Marks"), twice.rfind("Marks"));
  EXPECT_NE(twice.find("<linearGradient id=\"sky\""), std::string::npos);
  const doc::ReadResult again = doctest::readOk(twice);
  EXPECT_EQ(again.document->layers.size(), 3u);
  EXPECT_EQ(again.document->layer(2).title, "Print");
}

// A change made to a document read from a file, and whether saving can
// still edit the file's text for it (else it writes the model anew).
struct ChangeRow {
  const char* name;
  void (*change)(doc::Document*);
  bool inPlace;
};

TEST(SvgEdit, ChangesTheFileCannotTakeWriteTheModelAnew) {
  static const ChangeRow kRows[] = {
      {"nothing changed", [](doc::Document*) {}, true},
      {"a layer added below all", [](doc::Document* d) { d->layers.push_back(doc::Layer{"Under", true, false, {}, {}}); },
       true},
      {"a whole layer deleted",
       [](doc::Document* d) {
         d->layers.pop_back();
         d->currentLayer = 0;
       },
       true},
      {"a path moved",
       [](doc::Document* d) {
         doc::Anchors& anchors = d->layers.front().art.front().anchors;
         doc::Anchor a = anchors[0];
         a.p.x += 1;
         anchors.set(0, a);
       },
       false},
      {"art added to a layer the file has",
       [](doc::Document* d) {
         doc::Art copy = d->layers.front().art.front();
         copy.id = "copy";
         copy.source = {};
         d->layers.front().art.push_back(copy);
       },
       false},
      {"a layer retitled", [](doc::Document* d) { d->layers.front().title = "Other"; }, false},
      {"layers reordered", [](doc::Document* d) { d->layers.reverse(); }, false},
      {"art selected", [](doc::Document* d) { d->layers.front().art.front().selected = true; }, false},
      {"the star's insides, which are the symbol's",
       [](doc::Document* d) { doc::findById(*d, "star-big")->children.clear(); }, false},
      {"a sun that a <use> draws again",
       [](doc::Document* d) { d->layers.back().art.remove_if([](const doc::Art& a) { return a.id == "sun"; }); },
       false},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    std::string text = slurp(kArtwork);
    if (std::string(row.name).find("<use>") != std::string::npos)
      text.insert(text.find("<acme:note"), R"(<use href="#sun" x="5"/>)");
    doc::Document d = *doctest::readOk(text).document;
    row.change(&d);
    const std::string written = doc::writeSvgText(d);
    EXPECT_EQ(written.find("<linearGradient id=\"sky\"") != std::string::npos, row.inPlace);
    EXPECT_TRUE(doctest::sameDocument(*doctest::readOk(written).document, d));
  }
}

TEST(SvgEdit, ANewLayerReadsBackWhateverPrefixesTheFileBound) {
  // The reader takes the last prefix bound to a namespace; the writer's own
  // prefixes must be the ones it reads, else the new layer loses its title.
  static const char* const kRoots[] = {
      R"(xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" )"
      R"(xmlns:ink="http://www.inkscape.org/namespaces/inkscape")",
      R"(xmlns:inkscape="http://example.com/not-inkscape")",
      R"(xmlns:o="https://orvanta.example/ns" o:ruler-origin="1 2")",
  };
  for (const char* root : kRoots) {
    SCOPED_TRACE(root);
    const std::string text = std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + root +
                             R"( width="100pt" height="100pt" viewBox="0 0 100 100"><g id="a"><path d="M0 0 H 5"/></g></svg>)";
    doc::Document d = *doctest::readOk(text).document;
    markUp(&d);
    const doc::ReadResult back = doctest::readOk(doc::writeSvgText(d));
    ASSERT_EQ(back.document->layers.size(), d.layers.size());
    EXPECT_EQ(back.document->layers.front().title, "Marks\t2\t15.00");
    EXPECT_EQ(back.document->rulerOrigin, d.rulerOrigin);
  }
  // A file without layers reads as one empty layer, which stays beside the new one.
  doc::Document empty = *doctest::readOk(doctest::svgPt("")).document;
  markUp(&empty);
  const std::string written = doc::writeSvgText(empty);
  EXPECT_TRUE(doctest::sameDocument(*doctest::readOk(written).document, empty)) << written;
}

TEST(SvgEdit, SavingOverTheFileReadReplacesItWholeAndKeepsItsMode) {
  const std::string dir = ::testing::TempDir() + "svg_edit_save";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/art.svg";
  std::filesystem::copy_file(kArtwork, path, std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  doc::ReadResult r = doc::readSvgFile(path);
  ASSERT_TRUE(r.ok()) << r.error;
  markUp(&*r.document);
  std::string error;
  ASSERT_TRUE(doc::writeSvgFile(*r.document, path, &error)) << error;
  EXPECT_EQ(slurp(path), doc::writeSvgText(*r.document));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1)
      << "a temporary file was left";
  // A folder that is not there: an error naming the file, nothing written.
  EXPECT_FALSE(doc::writeSvgFile(*r.document, dir + "/missing/art.svg", &error));
  EXPECT_EQ(error.rfind(dir + "/missing/art.svg: cannot be written: ", 0), 0u) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The editor parses the file again: were a malformed declaration read as
// nothing by the reader and as an element by the editor, the mark run would
// save a file of another root, which the reader then refuses.
TEST(SvgEdit, TheEditorAndTheReaderAgreeOnTheRoot) {
  const doc::ReadResult r = doc::readSvgText(
      std::string("<?xml /><s?>\n") + doctest::svgPt(R"(<path d="M0 0 L1 1"/>)"), "declared.svg");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error, "declared.svg: not an SVG file: its root element is <s>, not <svg>");
}

}  // namespace

namespace {

// Marks edited into a file read at 72 px to the inch land where the model
// has them, and the file keeps what said so.
TEST(SvgEdit, MarksInAnIllustratorFileKeepTheirPlace) {
  const std::string text =
      "<!-- Generator: Adobe Illustrator 27.5.0, SVG Export Plug-In -->\n"
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="200px" height="100px" viewBox="0 0 200 100">)"
      R"(<rect x="10" y="10" width="100" height="50"/></svg>)";
  doc::Document d = *doctest::readOk(text).document;
  markUp(&d);
  const std::string written = doc::writeSvgText(d);
  EXPECT_NE(written.find("Generator: Adobe Illustrator"), std::string::npos) << written;
  EXPECT_TRUE(doctest::sameDocument(*doctest::readOk(written).document, d));
}

}  // namespace

namespace {

// Saving finds what changed against a record the reader kept, not against
// the file read again: one field of one art changed after reading must
// reach the file, and art deleted must leave the rest paired.
const std::string kChangeable = doctest::svgInLayer(
    "<!-- kept only by editing -->"
    R"(<path id="red" fill="#ff0000" d="M 0 0 L 10 0 L 10 10"/>)"
    R"(<path id="curve" fill="#0000ff" d="M 0 0 C 1 2 3 4 5 6 S 9 9 10 10"/>)"
    R"(<path id="two" fill="#00ff00" d="M 0 0 H 5 V 5 Z M 10 10 H 20 V 20 Z"/>)"
    R"(<g id="group"><path id="inner" d="M 1 1 H 2"/><g><path id="deep" d="M 3 3 H 4"/></g></g>)"
    R"(<text id="words" x="1" y="2">hello</text>)"
    R"(<image id="picture" x="0" y="0" width="5" height="5" href="a.png"/>)");

doc::Art& art(doc::Document* d, const char* id) {
  doc::Art* a = doc::findById(*d, id);
  if (a == nullptr) throw std::runtime_error(std::string("no art ") + id);
  return *a;
}

void moveAnchor(doc::Art& a, std::size_t i, void (*change)(doc::Anchor*)) {
  doc::Anchor anchor = a.anchors[i];
  change(&anchor);
  a.anchors.set(i, anchor);
}

TEST(SvgEdit, OneFieldOfOneArtChangedSinceReadingReachesTheFile) {
  static const ChangeRow kRows[] = {
      {"nothing changed", [](doc::Document*) {}, true},
      {"a group's child deleted",
       [](doc::Document* d) { art(d, "group").children.pop_front(); }, true},
      {"a group of groups deleted, the art above it still there",
       [](doc::Document* d) { d->layers.front().art.remove_if([](const doc::Art& a) { return a.id == "group"; }); },
       true},
      {"a style's colour changed in place",
       [](doc::Document* d) {
         doc::Art& red = art(d, "red");
         const doc::PathStyle* before = &*red.style;
         red.style.edit().fillPaint = doc::rgb(0, 0, 1);
         EXPECT_EQ(&*red.style, before) << "the style was shared: not changed in place";
       },
       false},
      {"one anchor's point", [](doc::Document* d) { moveAnchor(art(d, "curve"), 1, [](doc::Anchor* a) { a->p.y += 0.5; }); },
       false},
      {"one handle", [](doc::Document* d) { moveAnchor(art(d, "curve"), 1, [](doc::Anchor* a) { a->in.x -= 0.25; }); },
       false},
      {"one corner flag",
       [](doc::Document* d) { moveAnchor(art(d, "curve"), 0, [](doc::Anchor* a) { a->corner = !a->corner; }); }, false},
      {"art inside a group selected", [](doc::Document* d) { art(d, "deep").selected = true; }, false},
      {"an id", [](doc::Document* d) { art(d, "red").id = "crimson"; }, false},
      {"a path made a guide", [](doc::Document* d) { art(d, "red").guide = true; }, false},
      {"an open path closed", [](doc::Document* d) { art(d, "red").closed = true; }, false},
      {"a group's own id", [](doc::Document* d) { art(d, "group").id = "crowd"; }, false},
      {"a compound path's child moved",
       [](doc::Document* d) { moveAnchor(art(d, "two").children.back(), 0, [](doc::Anchor* a) { a->p.x += 1; }); },
       false},
      {"a compound path's child deleted", [](doc::Document* d) { art(d, "two").children.pop_back(); }, false},
      {"a text's words", [](doc::Document* d) { art(d, "words").content().text = "world"; }, false},
      {"an image's link", [](doc::Document* d) { art(d, "picture").content().href = "b.png"; }, false},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    doc::Document d = *doctest::readOk(kChangeable).document;
    row.change(&d);
    const std::string written = doc::writeSvgText(d);
    EXPECT_EQ(written.find("kept only by editing") != std::string::npos, row.inPlace);
    EXPECT_TRUE(doctest::sameDocument(*doctest::readOk(written).document, d)) << written;
  }
}

TEST(SvgEdit, ADocumentReadWithoutItsSourceIsWrittenAnew) {
  const doc::ReadResult r = doc::readSvgText(kChangeable, "test.svg", doc::KeepSource::No);
  ASSERT_TRUE(r.ok()) << r.error;
  const std::string written = doc::writeSvgText(*r.document);
  EXPECT_EQ(written.find("kept only by editing"), std::string::npos);
  EXPECT_TRUE(doctest::sameDocument(*doctest::readOk(written).document, *r.document));
}

}  // namespace
