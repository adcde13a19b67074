// The text suites: CS2's text frames read through text ranges (host Unicode
// strings) and hosts 8 to 10's text runs (UTF-8). A text of the document is
// one run; a range covers the whole text and remembers only its art, so it
// reads the text as it stands when asked.
#include "platform/sdk/ai_text.h"

#include <cstring>
#include <string>

#include "hostapp/suites/document/doc_support.h"
#include "hostapp/suites/document/document_suites.h"
#include "hostapp/suites/host_text.h"

namespace hostapp {
namespace {

// The text a range reads: kBadParameterErr for an unknown range or one whose
// art is gone.
HostErr rangeText(ATETextRangeRef range, const std::string** text) {
  // The range keeps only its art handle, so the art is looked up again on every read. Edits to the
  // text show through, and a removed or changed art makes the range fail.
  const TextRangeRecord* record = session().textRanges().find(range);
  if (record == nullptr || record->text == nullptr) return kBadParameterErr;
  ArtPlace place;
  // The lookup's own error is replaced, so every failure here reads as kBadParameterErr.
  if (findArtOfKind(record->text, doc::ArtKind::Text, &place) != kNoErr) return kBadParameterErr;
  *text = &place.art->content().text;
  return kNoErr;
}

HostErr getTextRange(AIArtHandle frame, ATETextRangeRef* range) {
  // The output is cleared first, so it is null on any failure.
  if (range != nullptr) *range = nullptr;
  if (const HostErr error = enterDocument(kAITextFrameSuite ".GetTextRange")) return error;
  ArtPlace place;
  if (range == nullptr) return kBadParameterErr;
  if (const HostErr error = findArtOfKind(frame, doc::ArtKind::Text, &place)) return error;
  // Each call makes a new range record in the session, even for the same frame, and the record
  // stays until release is called.
  TextRangeRecord& made = session().textRanges().make();
  // The record stores the handle the caller passed, not the place found, so later reads repeat the
  // lookup.
  made.text = frame;
  *range = reinterpret_cast<ATETextRangeRef>(&made);
  return kNoErr;
}

HostErr getSize(ATETextRangeRef range, int32_t* size) {
  if (const HostErr error = enterSuite(kATETextRangeSuite ".GetSize")) return error;
  const std::string* text = nullptr;
  if (size == nullptr) return kBadParameterErr;
  if (const HostErr error = rangeText(range, &text)) return error;
  *size = static_cast<int32_t>(utf8ToUtf16(*text).size());
  return kNoErr;
}

HostErr getContents(ATETextRangeRef range, HostUnichar* out, int32_t capacity, int32_t* length) {
  if (const HostErr error = enterSuite(kATETextRangeSuite ".GetContents")) return error;
  const std::string* text = nullptr;
  if (out == nullptr || capacity < 1) return kBadParameterErr;
  if (const HostErr error = rangeText(range, &text)) return error;
  copyCut(utf8ToUtf16(*text), out, static_cast<size_t>(capacity));
  // The length is counted in out up to its terminator, so for a text cut to capacity it is the
  // copied length, not getSize's value.
  if (length != nullptr) {
    int32_t units = 0;
    while (out[units] != 0) ++units;
    *length = units;
  }
  return kNoErr;
}

HostErr release(ATETextRangeRef range) {
  if (const HostErr error = enterSuite(kATETextRangeSuite ".Release")) return error;
  // When the session cannot dispose of the range, the call returns kBadParameterErr.
  return session().textRanges().dispose(range) ? kNoErr : kBadParameterErr;
}

HostErr countTextRuns(AIArtHandle text, int32_t* count) {
  if (const HostErr error = enterDocument(kAITextRunSuite ".CountTextRuns")) return error;
  ArtPlace place;
  if (count == nullptr) return kBadParameterErr;
  if (const HostErr error = findArtOfKind(text, doc::ArtKind::Text, &place)) return error;
  *count = place.art->content().text.empty() ? 0 : 1;
  return kNoErr;
}

HostErr getTextRunChars(AIArtHandle text, int32_t run, char* chars, int32_t capacity, int32_t* length) {
  if (const HostErr error = enterDocument(kAITextRunSuite ".GetTextRunChars")) return error;
  ArtPlace place;
  if (chars == nullptr || capacity < 1) return kBadParameterErr;
  if (const HostErr error = findArtOfKind(text, doc::ArtKind::Text, &place)) return error;
  // Only run 0 of a non-empty text exists; any other run index, or an empty text, gives
  // kBadParameterErr.
  if (run != 0 || place.art->content().text.empty()) return kBadParameterErr;
  copyCut(place.art->content().text, chars, static_cast<size_t>(capacity));
  // The length is strlen of the copy, so it counts UTF-8 bytes as written, not characters.
  if (length != nullptr) *length = static_cast<int32_t>(std::strlen(chars));
  return kNoErr;
}

const AITextFrameSuite kTextFrameSuite = {getTextRange};
const ATETextRangeSuite kTextRangeSuite = {getSize, getContents, release};
const AITextRunSuite kTextRunSuite = {countTextRuns, getTextRunChars};

}  // namespace

void provideTextSuites(SuiteRegistry& registry) {
  registry.provide(kAITextFrameSuite, 1, &kTextFrameSuite);
  registry.provide(kATETextRangeSuite, 1, &kTextRangeSuite);
  // The frame and range suites have one version each, and the run suite shares one table across
  // versions 5 to 7.
  for (int32_t version : {5, 6, 7}) registry.provide(kAITextRunSuite, version, &kTextRunSuite);
}

}  // namespace hostapp
