#pragma once
// The language chosen on a first start: the system locale becomes a four-digit language
// identifier ("0412", "040c", ... lower-case hexadecimal, as the identifiers are written),
// and a few identifiers name the languages the program knows; everything else is English.

#include <string>
#include <string_view>

namespace snapzel {

// A locale name as the system gives it ("de_DE", "fr_CA.UTF-8", "zh_Hant_TW", "it-CH",
// "de", "C") as a language identifier. The C and POSIX locales are US English ("0409"); a
// locale the table does not know gives the empty text.
std::string LanguageIdentifierForLocale(std::string_view localeName);

// "0412" Korean, "0407" German, "0804" Chinese Simplified, "0404" Chinese Traditional,
// "040c" French, "0410" and "0810" Italian; any other text, compared exactly: English.
std::string_view LanguageForIdentifier(std::string_view identifier);

// The locale of Qt's own translations for a language file's name, compared without regard to
// case: "German" "de", "Chinese Simplified" "zh_CN" ...; empty for English and languages
// without one.
std::string_view QtLocaleForLanguage(std::string_view languageName);

}  // namespace snapzel
