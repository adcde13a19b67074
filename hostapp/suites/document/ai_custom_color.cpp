// AI Custom Color Suite over the session's custom colours, which the paints
// of the document bring in as the style suites meet them. A custom colour
// outlives documents: its handle holds its name and definition by value.
#include "platform/sdk/ai_custom_color.h"

#include "hostapp/suites/document/doc_support.h"
#include "hostapp/suites/document/document_suites.h"
#include "hostapp/suites/host_text.h"

namespace hostapp {
namespace {

// Looks the handle up among the session's custom colours; an unknown handle leaves *entry null and
// gives kBadParameterErr.
HostErr findColor(AICustomColorHandle handle, const CustomColorEntry** entry) {
  *entry = session().customColor(handle);
  return *entry ? kNoErr : kBadParameterErr;
}

// Only the FourColor kind is reported as CMYK. Every other kind is reported as three-colour RGB.
HostErr getCustomColor(AICustomColorHandle color, AICustomColor* definition) {
  if (const HostErr error = enterSuite(kAICustomColorSuite ".GetCustomColor")) return error;
  const CustomColorEntry* entry = nullptr;
  // The null check comes after enterSuite, so an entry error takes precedence over a missing
  // output record.
  if (definition == nullptr) return kBadParameterErr;
  if (const HostErr error = findColor(color, &entry)) return error;
  // The record starts zeroed, so the fields of the kind not reported stay zero rather than holding
  // stale values.
  AICustomColor out{};
  if (entry->custom.kind == doc::CustomKind::FourColor) {
    out.kind = kAICustomFourColor;
    out.cyan = static_cast<AIReal>(entry->cmyk.c), out.magenta = static_cast<AIReal>(entry->cmyk.m);
    out.yellow = static_cast<AIReal>(entry->cmyk.y), out.black = static_cast<AIReal>(entry->cmyk.k);
  } else {
    out.kind = kAICustomThreeColor;
    out.red = static_cast<AIReal>(entry->rgb.r), out.green = static_cast<AIReal>(entry->rgb.g);
    out.blue = static_cast<AIReal>(entry->rgb.b);
  }
  *definition = out;
  return kNoErr;
}

// The name is copied into a buffer of at most capacity chars, so capacity must be at least one.
HostErr getCustomColorName(AICustomColorHandle color, char* name, int32_t capacity) {
  if (const HostErr error = enterSuite(kAICustomColorSuite ".GetCustomColorName")) return error;
  const CustomColorEntry* entry = nullptr;
  if (name == nullptr || capacity < 1) return kBadParameterErr;
  if (const HostErr error = findColor(color, &entry)) return error;
  copyCut(entry->custom.name, name, static_cast<size_t>(capacity));
  return kNoErr;
}

HostErr newCustomColor(const char* name, const AICustomColor* definition, AICustomColorHandle* color) {
  // The output handle is cleared before anything else, so the caller sees null on every failure,
  // including an enterSuite error.
  if (color != nullptr) *color = nullptr;
  if (const HostErr error = enterSuite(kAICustomColorSuite ".NewCustomColor")) return error;
  if (name == nullptr || definition == nullptr || color == nullptr) return kBadParameterErr;
  doc::Paint paint;
  // The definition's kind picks the paint: four-colour builds a CMYK custom paint and three-colour
  // an RGB one.
  if (definition->kind == kAICustomFourColor) {
    paint = doc::customCmyk(name, {definition->cyan, definition->magenta, definition->yellow, definition->black});
  } else if (definition->kind == kAICustomThreeColor) {
    paint = doc::customRgb(name, {definition->red, definition->green, definition->blue});
  } else {
    // An unknown kind is refused before the session is touched, so no colour is added.
    return kBadParameterErr;
  }
  *color = session().customColor(paint);
  return kNoErr;
}

const AICustomColorSuite kCustomColorSuite = {getCustomColor, getCustomColorName, newCustomColor};

}  // namespace

void provideCustomColorSuite(SuiteRegistry& registry) {
  // Versions 4, 5 and 6 share one table.
  for (int32_t version : {4, 5, 6}) registry.provide(kAICustomColorSuite, version, &kCustomColorSuite);
}

}  // namespace hostapp
