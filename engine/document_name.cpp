// The document's file name for the job title: the part of its path after the
// last backslash. The CS2 build asks the host for a file path object and
// takes its full path in display form, cut to 256 bytes; the host 8 to 10
// builds take the platform file specification.
#include "engine/document_name.h"

#include <cstring>

#include "core/strings.h"
#include "host/build_config.h"
#include "host/suites.h"
#include "platform/win/winstub.h"

namespace {

int fullPath(char* path, size_t capacity) {
  path[0] = 0;
  if (sAIDocument == nullptr) return 0;
  if (isCS2()) {
    if (sAIDocument->GetDocumentFilePath == nullptr || sAIFilePath == nullptr) return 0;
    AIFilePath file = nullptr;
    if (sAIFilePath->NewFilePath(&file) != kNoErr) return 0;
    HostUnichar wide[300];
    bool ok = sAIDocument->GetDocumentFilePath(file) == kNoErr &&
              sAIFilePath->GetFullPath(file, wide, 300) == kNoErr;
    sAIFilePath->DisposeFilePath(file);
    if (!ok) return 0;
    char converted[1024];
    if (WideCharToMultiByte(CP_ACP, 0, wide, -1, converted, sizeof converted, nullptr, nullptr) == 0) return 0;
    copyBounded(path, capacity < 256 ? capacity : 256, converted);
    return 1;
  }
  if (sAIDocument->GetDocumentFileSpecification == nullptr) return 0;
  PlatformFileSpec file;
  std::memset(&file, 0, sizeof file);
  if (sAIDocument->GetDocumentFileSpecification(&file) != kNoErr) return 0;
  file.path[sizeof file.path - 1] = 0;
  copyBounded(path, capacity, file.path);
  return 1;
}

}  // namespace

int documentFileName(char* name, size_t capacity) {
  if (name == nullptr || capacity == 0) return 0;
  name[0] = '\0';
  char path[300];
  if (!fullPath(path, sizeof path)) return 0;
  const char* slash = std::strrchr(path, '\\');
  // A document never saved has no path, and so no name.
  if (slash == nullptr || slash[1] == 0) return 0;
  return copyBounded(name, capacity, slash + 1) ? 1 : 0;
}
