// Conditional processing: which child a <switch> draws. A child's
// systemLanguage holds when one of its language tags names the user's
// language, which comes from the locale (LC_ALL, then LC_MESSAGES, then
// LANG: "de_AT.UTF-8" is "de-AT"; none, "C" or "POSIX" is "en").
// requiredExtensions never holds, as the reader knows no extension;
// requiredFeatures is taken as holding, as today's viewers take it.
#pragma once

#include <string>
#include <string_view>

namespace doc {

// The user's language tag from the locale variables' values (each may be
// null or empty when unset).
std::string languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
// The same from this process's environment.
std::string userLanguage();

// Whether a systemLanguage value ("en-US, de") names the language: a tag
// equal to it, or one of the two a prefix of the other up to a '-' ("de"
// and "de-AT"), compared without regard to case. An empty list never holds.
bool languageMatches(std::string_view systemLanguage, std::string_view language);

}  // namespace doc
