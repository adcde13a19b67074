// AI Document Suite: colour model, ruler origin and the document's file.
// Version 5 lacks the colour model; 5 to 7 give the file as a platform file
// specification, 8 and 9 through a file path object. Three tables, one per
// shape.
#include "platform/sdk/ai_document.h"

#include <cstring>

#include "hostapp/suites/document/doc_support.h"
#include "hostapp/suites/document/document_suites.h"

namespace hostapp {
namespace {

// Only an RGB document reports the RGB model. Any other colour model is reported as CMYK.
HostErr getDocumentColorModel(int16_t* model) {
  if (const HostErr error = enterDocument(kAIDocumentSuite ".GetDocumentColorModel")) return error;
  if (model == nullptr) return kBadParameterErr;
  *model = session().document()->colorModel == doc::ColorModel::RGB ? kAIDocumentRGBModel : kAIDocumentCMYKModel;
  return kNoErr;
}

HostErr getRulerOrigin(AIRealPoint* origin) {
  if (const HostErr error = enterDocument(kAIDocumentSuite ".GetRulerOrigin")) return error;
  if (origin == nullptr) return kBadParameterErr;
  const doc::Point& p = session().document()->rulerOrigin;
  *origin = AIRealPoint{static_cast<AIReal>(p.x), static_cast<AIReal>(p.y)};
  return kNoErr;
}

// The origin is stored in the document as given, with no conversion or range check.
HostErr setRulerOrigin(const AIRealPoint* origin) {
  if (const HostErr error = enterDocument(kAIDocumentSuite ".SetRulerOrigin")) return error;
  if (origin == nullptr) return kBadParameterErr;
  session().document()->rulerOrigin = doc::Point{origin->x, origin->y};
  return kNoErr;
}

HostErr getDocumentFileSpecification(PlatformFileSpec* file) {
  // Unlike the other functions, this checks for null before entering the suite. That order lets it
  // empty the path buffer first, so a failed entry still leaves an empty string.
  if (file == nullptr) return kBadParameterErr;
  file->path[0] = 0;
  if (const HostErr error = enterDocument(kAIDocumentSuite ".GetDocumentFileSpecification")) return error;
  const std::string& path = session().document()->filePath;
  // A path that does not fit with its terminator is refused, not cut. With an 8-byte buffer, a
  // 7-character path fits and an 8-character one gives kBadParameterErr.
  if (path.size() >= sizeof file->path) return kBadParameterErr;
  // The copy is size() + 1 bytes, so it includes the terminating null.
  std::memcpy(file->path, path.c_str(), path.size() + 1);
  return kNoErr;
}

// The caller passes a file path object it made through the File Path Suite. That object's string
// is overwritten with the document's path.
HostErr getDocumentFilePath(AIFilePath path) {
  if (const HostErr error = enterDocument(kAIDocumentSuite ".GetDocumentFilePath")) return error;
  // A handle the session's file path store does not know gives kBadParameterErr.
  std::string* object = session().filePaths().find(path);
  if (object == nullptr) return kBadParameterErr;
  *object = session().document()->filePath;
  return kNoErr;
}

// The version 5 table has no colour model and no file path object, only the platform file
// specification.
const AIDocumentSuite kDocumentSuite8 = {nullptr, getRulerOrigin, setRulerOrigin, getDocumentFileSpecification,
                                         nullptr};
const AIDocumentSuite kDocumentSuite9 = {getDocumentColorModel, getRulerOrigin, setRulerOrigin,
                                         getDocumentFileSpecification, nullptr};
// This table has no platform file specification entry. The file is reached only through a file
// path object.
const AIDocumentSuite kDocumentSuiteCS2 = {getDocumentColorModel, getRulerOrigin, setRulerOrigin, nullptr,
                                           getDocumentFilePath};

}  // namespace

// Version 7 reuses the version 6 table, and version 9 reuses the version 8 table.
void provideDocumentSuite(SuiteRegistry& registry) {
  registry.provide(kAIDocumentSuite, 5, &kDocumentSuite8);
  registry.provide(kAIDocumentSuite, 6, &kDocumentSuite9);
  registry.provide(kAIDocumentSuite, 7, &kDocumentSuite9);
  registry.provide(kAIDocumentSuite, 8, &kDocumentSuiteCS2);
  registry.provide(kAIDocumentSuite, 9, &kDocumentSuiteCS2);
}

}  // namespace hostapp
