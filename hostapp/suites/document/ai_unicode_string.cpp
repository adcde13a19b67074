// AI Unicode String Suite: host Unicode strings to and from the platform's
// multibyte text, which is UTF-8 on this host (the stand-in Windows' ANSI code
// page), cut on character boundaries like every text the host hands out.
#include "platform/sdk/ai_unicode_string.h"

#include <cstring>

#include "hostapp/suites/document/doc_support.h"
#include "hostapp/suites/document/document_suites.h"
#include "hostapp/suites/host_text.h"

namespace hostapp {
namespace {

HostErr toPlatformText(const HostUnichar* text, char* out, int32_t capacity, int32_t* length) {
  if (const HostErr error = enterSuite(kAIUnicodeStringSuite ".ToPlatformText")) return error;
  if (text == nullptr || out == nullptr || capacity < 1) return kBadParameterErr;
  copyCut(utf16ToUtf8(text), out, static_cast<size_t>(capacity));
  if (length != nullptr) *length = static_cast<int32_t>(std::strlen(out));
  return kNoErr;
}

HostErr fromPlatformText(const char* text, HostUnichar* out, int32_t capacity, int32_t* length) {
  if (const HostErr error = enterSuite(kAIUnicodeStringSuite ".FromPlatformText")) return error;
  if (text == nullptr || out == nullptr || capacity < 1) return kBadParameterErr;
  copyCut(utf8ToUtf16(text), out, static_cast<size_t>(capacity));
  if (length != nullptr) {
    int32_t units = 0;
    while (out[units] != 0) ++units;
    *length = units;
  }
  return kNoErr;
}

const AIUnicodeStringSuite kUnicodeStringSuite = {toPlatformText, fromPlatformText};

}  // namespace

void provideUnicodeStringSuite(SuiteRegistry& registry) {
  registry.provide(kAIUnicodeStringSuite, 5, &kUnicodeStringSuite);
}

}  // namespace hostapp
