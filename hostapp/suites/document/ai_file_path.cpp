// AI File Path Suite: file path objects are strings in the Windows form the
// plug-ins see, owned through the session so that tests can count the ones
// a plug-in never disposed of.
#include "platform/sdk/ai_file_path.h"

#include "hostapp/suites/document/doc_support.h"
#include "hostapp/suites/document/document_suites.h"
#include "hostapp/suites/host_text.h"

namespace hostapp {
namespace {

// An unknown handle leaves *path null and gives kBadParameterErr.
HostErr findPath(AIFilePath handle, std::string** path) {
  *path = session().filePaths().find(handle);
  return *path ? kNoErr : kBadParameterErr;
}

HostErr newFilePath(AIFilePath* path) {
  // The handle is cleared first, so it is null on any failure.
  if (path != nullptr) *path = nullptr;
  if (const HostErr error = enterSuite(kAIFilePathSuite ".NewFilePath")) return error;
  if (path == nullptr) return kBadParameterErr;
  *path = reinterpret_cast<AIFilePath>(&session().filePaths().make());
  return kNoErr;
}

HostErr disposeFilePath(AIFilePath path) {
  if (const HostErr error = enterSuite(kAIFilePathSuite ".DisposeFilePath")) return error;
  // When the session cannot dispose of the handle, the call returns kBadParameterErr.
  return session().filePaths().dispose(path) ? kNoErr : kBadParameterErr;
}

HostErr getFullPath(AIFilePath path, HostUnichar* text, int32_t capacity) {
  if (const HostErr error = enterSuite(kAIFilePathSuite ".GetFullPath")) return error;
  std::string* found = nullptr;
  if (text == nullptr || capacity < 1) return kBadParameterErr;
  if (const HostErr error = findPath(path, &found)) return error;
  // The stored UTF-8 string is converted to UTF-16 and copied into at most capacity units.
  copyCut(utf8ToUtf16(*found), text, static_cast<size_t>(capacity));
  return kNoErr;
}

HostErr isEmpty(AIFilePath path, HostBool* empty) {
  if (const HostErr error = enterSuite(kAIFilePathSuite ".IsEmpty")) return error;
  std::string* found = nullptr;
  if (empty == nullptr) return kBadParameterErr;
  if (const HostErr error = findPath(path, &found)) return error;
  *empty = found->empty();
  return kNoErr;
}

const AIFilePathSuite kFilePathSuite = {newFilePath, disposeFilePath, getFullPath, isEmpty};

}  // namespace

void provideFilePathSuite(SuiteRegistry& registry) { registry.provide(kAIFilePathSuite, 1, &kFilePathSuite); }

}  // namespace hostapp
