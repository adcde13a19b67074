// Settings of the open document: its colour model, its ruler origin and the
// file it was opened from. Versions differ: 5 (host 8) has no colour model;
// 5 to 7 (hosts 8 to 10) give the file as a platform file specification, 8
// and 9 (CS2) as a file path object. The members a version lacks are null.
#pragma once

#include "platform/sdk/ai_file_path.h"
#include "platform/sdk/ai_types.h"
#include "platform/sdk/sp_suites.h"

#define kAIDocumentSuite "AI Document Suite"

// Colour models (GetDocumentColorModel).
constexpr int16_t kAIDocumentRGBModel = 1;
constexpr int16_t kAIDocumentCMYKModel = 2;

struct AIDocumentSuite {
  // Versions 6 to 9.
  HostErr (*GetDocumentColorModel)(int16_t* model);
  // The point the rulers count from, in page points (y up) counted from the
  // page's bottom-left corner. Every other coordinate of the document suites
  // counts from this point: moving it moves no art, but the art's
  // coordinates change by the move.
  HostErr (*GetRulerOrigin)(AIRealPoint* origin);
  HostErr (*SetRulerOrigin)(const AIRealPoint* origin);
  // Versions 5 to 7: the document's file as a Windows path, an empty text for
  // a document never saved. A path of 300 bytes or more answers
  // kBadParameterErr with an empty text.
  HostErr (*GetDocumentFileSpecification)(PlatformFileSpec* file);
  // Versions 8 and 9: sets `path` (made by the AI File Path Suite) to the
  // document's file; empty for a document never saved.
  HostErr (*GetDocumentFilePath)(AIFilePath path);
};
