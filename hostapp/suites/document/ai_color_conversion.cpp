// AI Color Conversion Suite. The CMYK-to-RGB rule is the document model's
// own ink-to-light conversion (doc::displayRgb), so that what a plug-in
// computes and what a saved document shows agree; the SDK header states it.
#include "platform/sdk/ai_color_conversion.h"

#include <algorithm>

#include "hostapp/document/paint.h"
#include "hostapp/suites/document/doc_support.h"
#include "hostapp/suites/document/document_suites.h"

namespace hostapp {
namespace {

double unit(AIReal value) { return std::clamp(static_cast<double>(value), 0.0, 1.0); }

HostErr convertCMYKToRGB(const AIReal cmyk[4], AIReal rgb[3]) {
  if (const HostErr error = enterSuite(kAIColorConversionSuite ".ConvertCMYKToRGB")) return error;
  if (cmyk == nullptr || rgb == nullptr) return kBadParameterErr;
  const doc::Rgb out = doc::displayRgb(doc::cmyk(unit(cmyk[0]), unit(cmyk[1]), unit(cmyk[2]), unit(cmyk[3])));
  rgb[0] = static_cast<AIReal>(out.r);
  rgb[1] = static_cast<AIReal>(out.g);
  rgb[2] = static_cast<AIReal>(out.b);
  return kNoErr;
}

const AIColorConversionSuite kColorConversionSuite = {convertCMYKToRGB};

}  // namespace

void provideColorConversionSuite(SuiteRegistry& registry) {
  for (int32_t version : {5, 6, 7}) registry.provide(kAIColorConversionSuite, version, &kColorConversionSuite);
}

}  // namespace hostapp
