// Helpers shared by the document tests: SVG snippets on a page whose user
// unit is one point, reading them, and showing where two documents differ.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "hostapp/document/model.h"
#include "hostapp/document/svg_read.h"
#include "hostapp/document/svg_write.h"

namespace doctest {

inline const char* kNamespaces =
    R"(xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
    R"(xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" )"
    R"(xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd" )"
    R"(xmlns:orvanta="https://orvanta.example/ns")";

// A page 100 pt square, one user unit per point: page y = 100 - SVG y.
inline std::string svgPt(const std::string& body, const std::string& rootAttributes = "") {
  return std::string("<svg ") + kNamespaces + R"( width="100pt" height="100pt" viewBox="0 0 100 100" )" +
         rootAttributes + ">" + body + "</svg>";
}

// The same page with the body inside one Inkscape layer, so that top-level
// groups of the body stay groups.
inline std::string svgInLayer(const std::string& body, const std::string& rootAttributes = "") {
  return svgPt(R"(<g inkscape:groupmode="layer" inkscape:label="Layer">)" + body + "</g>", rootAttributes);
}

// Reads text that must give a document; warnings are left to the caller.
inline doc::ReadResult readOk(const std::string& text) {
  doc::ReadResult r = doc::readSvgText(text, "test.svg");
  EXPECT_TRUE(r.ok()) << r.error;
  if (!r.ok()) r.document.emplace();
  return r;
}

// The art of the first (top) layer.
inline const std::list<doc::Art>& topArt(const doc::ReadResult& r) { return r.document->layers.front().art; }

inline std::string joinLines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// Equal documents; else the first line where their SVG forms differ.
inline ::testing::AssertionResult sameDocument(const doc::Document& a, const doc::Document& b) {
  if (a == b) return ::testing::AssertionSuccess();
  const std::string ta = doc::writeSvgText(a), tb = doc::writeSvgText(b);
  std::size_t line = 1, pos = 0;
  while (pos < ta.size() && pos < tb.size() && ta[pos] == tb[pos]) line += ta[pos++] == '\n';
  auto lineAt = [&](const std::string& t) {
    const std::size_t s = t.rfind('\n', pos == 0 ? 0 : pos - 1);
    const std::size_t from = s == std::string::npos ? 0 : s + 1;
    return t.substr(from, t.find('\n', from) - from);
  };
  if (ta == tb)
    return ::testing::AssertionFailure() << "documents differ in something the SVG form does not show "
                                            "(file path, corner flags agreeing with geometry, ...)";
  return ::testing::AssertionFailure() << "first difference at line " << line << ":\n  " << lineAt(ta) << "\n  "
                                       << lineAt(tb);
}

}  // namespace doctest
