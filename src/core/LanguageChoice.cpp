#include "core/LanguageChoice.h"

#include <vector>

#include "core/AsciiCase.h"

namespace snapzel {
namespace {

struct LocaleRow {
  std::string_view language;   // lower case
  std::string_view territory;  // upper case
  std::string_view identifier;
};

// The system's identifiers of the common locales. The first row of a language is its main
// locale, used when a locale names the language alone.
constexpr LocaleRow kLocales[] = {
    {"ar", "SA", "0401"}, {"ar", "EG", "0c01"}, {"bg", "BG", "0402"}, {"ca", "ES", "0403"},
    {"zh", "CN", "0804"}, {"zh", "TW", "0404"}, {"zh", "HK", "0c04"}, {"zh", "SG", "1004"},
    {"zh", "MO", "1404"}, {"cs", "CZ", "0405"}, {"da", "DK", "0406"}, {"de", "DE", "0407"},
    {"de", "CH", "0807"}, {"de", "AT", "0c07"}, {"de", "LU", "1007"}, {"de", "LI", "1407"},
    {"el", "GR", "0408"}, {"en", "US", "0409"}, {"en", "GB", "0809"}, {"en", "AU", "0c09"},
    {"en", "CA", "1009"}, {"en", "NZ", "1409"}, {"en", "IE", "1809"}, {"en", "ZA", "1c09"},
    {"en", "IN", "4009"}, {"es", "ES", "0c0a"}, {"es", "MX", "080a"}, {"es", "AR", "2c0a"},
    {"es", "US", "540a"}, {"fi", "FI", "040b"}, {"fr", "FR", "040c"}, {"fr", "BE", "080c"},
    {"fr", "CA", "0c0c"}, {"fr", "CH", "100c"}, {"fr", "LU", "140c"}, {"fr", "MC", "180c"},
    {"he", "IL", "040d"}, {"hu", "HU", "040e"}, {"is", "IS", "040f"}, {"it", "IT", "0410"},
    {"it", "CH", "0810"}, {"ja", "JP", "0411"}, {"ko", "KR", "0412"}, {"nl", "NL", "0413"},
    {"nl", "BE", "0813"}, {"nb", "NO", "0414"}, {"nn", "NO", "0814"}, {"pl", "PL", "0415"},
    {"pt", "BR", "0416"}, {"pt", "PT", "0816"}, {"ro", "RO", "0418"}, {"ru", "RU", "0419"},
    {"hr", "HR", "041a"}, {"sk", "SK", "041b"}, {"sq", "AL", "041c"}, {"sv", "SE", "041d"},
    {"sv", "FI", "081d"}, {"th", "TH", "041e"}, {"tr", "TR", "041f"}, {"id", "ID", "0421"},
    {"uk", "UA", "0422"}, {"be", "BY", "0423"}, {"sl", "SI", "0424"}, {"et", "EE", "0425"},
    {"lv", "LV", "0426"}, {"lt", "LT", "0427"}, {"fa", "IR", "0429"}, {"vi", "VN", "042a"},
    {"hi", "IN", "0439"}, {"ms", "MY", "043e"},
};

struct IdentifierRow {
  std::string_view identifier;
  std::string_view language;
};

constexpr IdentifierRow kKnownLanguages[] = {
    {"0412", "Korean"}, {"0407", "German"}, {"0804", "Chinese Simplified"}, {"0404", "Chinese Traditional"},
    {"040c", "French"}, {"0410", "Italian"}, {"0810", "Italian"},
};

bool IsLetters(std::string_view s) {
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return !s.empty();
}

std::string_view FindIdentifier(std::string_view language, std::string_view territory) {
  for (const LocaleRow& row : kLocales)
    if (row.language == language && (territory.empty() || row.territory == territory)) return row.identifier;
  return {};
}

struct QtLocaleRow {
  std::string_view language;  // lower case
  std::string_view locale;
};

constexpr QtLocaleRow kQtLocales[] = {
    {"german", "de"}, {"french", "fr"}, {"italian", "it"}, {"korean", "ko"}, {"chinese simplified", "zh_CN"},
    {"chinese traditional", "zh_TW"}, {"japanese", "ja"}, {"spanish", "es"}, {"polish", "pl"}, {"russian", "ru"},
    {"czech", "cs"}, {"danish", "da"}, {"dutch", "nl"}, {"finnish", "fi"}, {"hungarian", "hu"},
    {"portuguese", "pt_BR"}, {"swedish", "sv"}, {"turkish", "tr"}, {"ukrainian", "uk"},
};

}  // namespace

std::string_view QtLocaleForLanguage(std::string_view languageName) {
  const std::string name = ToLowerAscii(languageName);
  for (const QtLocaleRow& row : kQtLocales)
    if (row.language == name) return row.locale;
  return {};
}

std::string LanguageIdentifierForLocale(std::string_view localeName) {
  // "ll_TT.codeset@modifier": the code set and the modifier do not change the language.
  std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "0409";

  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("_-", start);
    if (end == std::string_view::npos) end = name.size();
    parts.push_back(name.substr(start, end - start));
    start = end + 1;
  }
  if (!IsLetters(parts[0])) return {};
  std::string language = ToLowerAscii(parts[0]);
  std::string script, territory;
  for (size_t i = 1; i < parts.size(); ++i) {
    if (parts[i].size() == 4 && IsLetters(parts[i])) script = ToLowerAscii(parts[i]);
    else if (parts[i].size() == 2 && IsLetters(parts[i])) territory = ToUpperAscii(parts[i]);
    else return {};
  }
  // Chinese written without a territory: the script tells which Chinese it is.
  if (language == "zh" && territory.empty()) territory = script == "hant" ? "TW" : "CN";
  return std::string(FindIdentifier(language, territory));
}

std::string_view LanguageForIdentifier(std::string_view identifier) {
  for (const IdentifierRow& row : kKnownLanguages)
    if (row.identifier == identifier) return row.language;
  return "English";
}

}  // namespace snapzel
