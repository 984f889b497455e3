#include <gtest/gtest.h>

#include "core/LanguageChoice.h"

namespace snapzel {
namespace {

TEST(LanguageChoice, SystemLocaleChoosesTheLanguageOnce) {
  struct Case {
    const char* locale;
    const char* identifier;
    const char* language;
  } cases[] = {
      {"ko_KR", "0412", "Korean"},
      {"de_DE", "0407", "German"},
      {"de_AT", "0c07", "English"},  // only German as used in Germany has its own file
      {"zh_CN", "0804", "Chinese Simplified"},
      {"zh_TW", "0404", "Chinese Traditional"},
      {"zh_HK", "0c04", "English"},
      {"fr_FR", "040c", "French"},
      {"fr_CA", "0c0c", "English"},
      {"it_IT", "0410", "Italian"},
      {"it_CH", "0810", "Italian"},
      {"en_US", "0409", "English"},
      {"ja_JP", "0411", "English"},
      // The forms a locale name comes in: code set, modifier, dashes, a language alone, a script.
      {"de_DE.UTF-8", "0407", "German"},
      {"fr_FR@euro", "040c", "French"},
      {"it-CH", "0810", "Italian"},
      {"de", "0407", "German"},
      {"KO_kr", "0412", "Korean"},
      {"zh_Hant_TW", "0404", "Chinese Traditional"},
      {"zh_Hant", "0404", "Chinese Traditional"},
      {"zh", "0804", "Chinese Simplified"},
      // The C locale is English; what the table does not know is English too.
      {"C", "0409", "English"},
      {"C.UTF-8", "0409", "English"},
      {"POSIX", "0409", "English"},
      {"", "0409", "English"},
      {"de_BE", "", "English"},
      {"xx_YY", "", "English"},
      {"de_", "", "English"},
      {"12_34", "", "English"},
  };
  for (const Case& c : cases) {
    std::string id = LanguageIdentifierForLocale(c.locale);
    EXPECT_EQ(id, c.identifier) << c.locale;
    EXPECT_EQ(LanguageForIdentifier(id), c.language) << c.locale;
  }
}

TEST(LanguageChoice, IdentifiersAreComparedExactly) {
  EXPECT_EQ(LanguageForIdentifier("040c"), "French");
  EXPECT_EQ(LanguageForIdentifier("040C"), "English");
  EXPECT_EQ(LanguageForIdentifier(" 0407"), "English");
}

}  // namespace
}  // namespace snapzel
