// Calling the document suites as a plug-in does: a fresh host of one version
// with a document open, the fake deliverable loaded, and the test's code run
// inside one of its messages with every document suite acquired at the
// version the deliverable of that host asks for (null when it asks for none).
// Small readers turn sets, titles and texts into values tests compare.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "hostapp/document/builder.h"
#include "hostapp/host.h"
#include "platform/sdk/ai_art.h"
#include "platform/sdk/ai_art_set.h"
#include "platform/sdk/ai_art_style.h"
#include "platform/sdk/ai_color_conversion.h"
#include "platform/sdk/ai_context.h"
#include "platform/sdk/ai_custom_color.h"
#include "platform/sdk/ai_document.h"
#include "platform/sdk/ai_file_path.h"
#include "platform/sdk/ai_group.h"
#include "platform/sdk/ai_layer.h"
#include "platform/sdk/ai_matching_art.h"
#include "platform/sdk/ai_path.h"
#include "platform/sdk/ai_path_style.h"
#include "platform/sdk/ai_text.h"
#include "platform/sdk/ai_unicode_string.h"
#include "tests/hostapp/test_support.h"

namespace hostapp::test {

inline constexpr HostVersion kAllHosts[] = {HostVersion::V8, HostVersion::V9, HostVersion::V10, HostVersion::CS2};

struct DocSuites {
  const AIArtSuite* art = nullptr;
  const AIArtSetSuite* artSet = nullptr;
  const AILayerSuite* layer = nullptr;
  const AIPathSuite* path = nullptr;
  const AIPathStyleSuite* pathStyle = nullptr;
  const AIArtStyleSuite* artStyle = nullptr;
  const AICustomColorSuite* customColor = nullptr;
  const AIColorConversionSuite* colorConversion = nullptr;
  const AIDocumentSuite* document = nullptr;
  const AIMatchingArtSuite* matchingArt = nullptr;
  const AIGroupSuite* group = nullptr;
  const AITextFrameSuite* textFrame = nullptr;
  const ATETextRangeSuite* textRange = nullptr;
  const AITextRunSuite* textRun = nullptr;
  const AIUnicodeStringSuite* unicodeString = nullptr;
  const AIFilePathSuite* filePath = nullptr;
  const AIContextSuite* context = nullptr;
  HostMessage* message = nullptr;

  Host& host() const { return *Host::active(); }
  DocumentSession& session() const { return host().documentSession(); }
  doc::Document& doc() const { return *host().document(); }

  // The art with that SVG id (the test fails when there is none); null while
  // no document is open.
  AIArtHandle byId(const char* id) const;
  AILayerHandle layerNamed(const char* title) const;
  // A set's art, in its order.
  std::vector<AIArtHandle> contents(AIArtSet set) const;
  // A new set filled by `fill`; the caller disposes of it.
  AIArtSet makeSet(const std::function<HostErr(AIArtSet)>& fill) const;
  // The ids of art, "<layer>" for a layer's group.
  std::vector<std::string> ids(const std::vector<AIArtHandle>& art) const;
  // A layer's title read through the form this version of the layer suite has.
  std::string title(AILayerHandle layer) const;
  void setTitle(AILayerHandle layer, const std::string& title) const;
};

using SuitesBody = std::function<void(DocSuites&)>;

// Makes a host of `version` with `document` open and runs body inside a
// message of the fake loaded into it, with the suites that `kind`'s
// deliverable of that host asks for. The host is gone when it returns.
void withSuites(HostVersion version, const doc::Document& document, const SuitesBody& body,
                PluginKind kind = PluginKind::Cutting);

const char* hostName(HostVersion version);

}  // namespace hostapp::test
