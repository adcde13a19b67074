// Language tags from the locale and systemLanguage matching. Runs once per
// read for the locale and once per <switch> child for the match.
#include "hostapp/document/svg_conditions.h"

#include <cstdlib>

#include "hostapp/document/svg_number.h"

namespace doc {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Whether `shorter` equals `longer` or is its prefix up to a '-', ignoring case.
bool prefixTag(std::string_view shorter, std::string_view longer) {
  if (shorter.empty() || shorter.size() > longer.size()) return false;
  for (std::size_t i = 0; i < shorter.size(); ++i)
    if (lower(shorter[i]) != lower(longer[i])) return false;
  return shorter.size() == longer.size() || longer[shorter.size()] == '-';
}

}  // namespace

std::string languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  std::string_view locale;
  for (const char* v : {lcAll, lcMessages, lang})
    if (v && *v) {
      locale = v;
      break;
    }
  // "language_TERRITORY.codeset@modifier"
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
  std::string tag(locale);
  for (char& c : tag)
    if (c == '_') c = '-';
  return tag;
}

std::string userLanguage() {
  return languageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

bool languageMatches(std::string_view systemLanguage, std::string_view language) {
  for (std::size_t pos = 0; pos <= systemLanguage.size();) {
    std::size_t end = systemLanguage.find(',', pos);
    if (end == std::string_view::npos) end = systemLanguage.size();
    const std::string_view tag = trimWhite(systemLanguage.substr(pos, end - pos));
    pos = end + 1;
    if (prefixTag(tag, language) || prefixTag(language, tag)) return true;
  }
  return false;
}

}  // namespace doc
