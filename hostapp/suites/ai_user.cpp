// AI User Suite: number <-> text conversions. Versions 4 and 5 use
// length-prefixed strings, 6 and 7 host Unicode strings; each version serves
// only its own pair and leaves the other pair's members null.
#include <charconv>
#include <string>

#include "hostapp/suites/host_text.h"
#include "hostapp/suites/suite_support.h"
#include "hostapp/suites/suites.h"
#include "platform/sdk/ai_user.h"

namespace hostapp {
namespace {

// Blanks around an optional sign and at least one digit; the value must fit.
bool parseInteger(std::string_view text, int32_t* value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return false;
  int32_t parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  *value = parsed;
  return true;
}

HostErr integerToString(int32_t value, uint8_t* text) {
  if (text == nullptr) return kBadParameterErr;
  if (const HostErr error = enterSuite(kAIUserSuite ".IntegerToString")) return error;
  toPascal(std::to_string(value), text);
  return kNoErr;
}

HostErr stringToInteger(const uint8_t* text, int32_t* value) {
  if (text == nullptr || value == nullptr) return kBadParameterErr;
  if (const HostErr error = enterSuite(kAIUserSuite ".StringToInteger")) return error;
  return parseInteger(fromPascal(text), value) ? kNoErr : kBadParameterErr;
}

// A number that does not fit whole is not written: the text is left empty.
HostErr integerToUnicode(int32_t value, HostUnichar* text, int32_t capacity) {
  if (text == nullptr || capacity < 1) return kBadParameterErr;
  text[0] = 0;
  if (const HostErr error = enterSuite(kAIUserSuite ".IntegerToUnicode")) return error;
  const std::string digits = std::to_string(value);
  if (digits.size() >= static_cast<size_t>(capacity)) return kBadParameterErr;
  for (size_t i = 0; i < digits.size(); ++i) text[i] = static_cast<HostUnichar>(digits[i]);
  text[digits.size()] = 0;
  return kNoErr;
}

HostErr unicodeToInteger(const HostUnichar* text, int32_t* value) {
  if (text == nullptr || value == nullptr) return kBadParameterErr;
  if (const HostErr error = enterSuite(kAIUserSuite ".UnicodeToInteger")) return error;
  return parseInteger(utf16ToUtf8(text), value) ? kNoErr : kBadParameterErr;
}

const AIUserSuite kUserSuitePascal = {integerToString, stringToInteger, nullptr, nullptr};
const AIUserSuite kUserSuiteUnicode = {nullptr, nullptr, integerToUnicode, unicodeToInteger};

}  // namespace

void provideUserSuite(SuiteRegistry& registry) {
  registry.provide(kAIUserSuite, 4, &kUserSuitePascal);
  registry.provide(kAIUserSuite, 5, &kUserSuitePascal);
  registry.provide(kAIUserSuite, 6, &kUserSuiteUnicode);
  registry.provide(kAIUserSuite, 7, &kUserSuiteUnicode);
}

}  // namespace hostapp
