#include <gtest/gtest.h>

#include <string>

#include "core/TextEncoding.h"

namespace snapzel {
namespace {

TEST(TextEncoding, Utf8Validity) {
  struct Case {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"plain ASCII", true},
      {"\xC3\x9C" "bersetzung", true},           // Ü
      {"\xEF\xBB\xBF[Message]", true},           // with a byte-order mark
      {"\xF0\x9F\x93\xB7", true},                // a 4-byte sequence
      {"\xDC" "bersetzung", false},              // Windows-1252 Ü
      {"\xC0\x80", false},                       // overlong
      {"\xED\xA0\x80", false},                   // a surrogate
      {"\xF4\x90\x80\x80", false},               // above U+10FFFF
      {"\xE4\xB8", false},                       // cut off
      {"\xC7\xD1\xB1\xB9", false},               // Korean in CP949
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(TextEncoding, LanguageFilesDecodeByTheirLanguage) {
  struct Case {
    const char* language;
    std::string bytes;
    std::string text;
  } cases[] = {
      // UTF-8 stays as it is, whatever the language.
      {"German", "\xC3\x9C" "bersetzung", "\xC3\x9C" "bersetzung"},
      {"Korean", "\xED\x95\x9C", "\xED\x95\x9C"},
      // Western files in Windows-1252, including the euro sign and the unassigned bytes.
      {"German", "\xDC" "bersetzung \x80", "\xC3\x9C" "bersetzung \xE2\x82\xAC"},
      {"French", "\x93" "Fran\xE7" "ais\x94", "\xE2\x80\x9C" "Fran\xC3\xA7" "ais\xE2\x80\x9D"},
      {"Klingon", "\x81\x8D", "\xC2\x81\xC2\x8D"},
      // The code pages of the other languages the program knows, by the file's name.
      {"Korean", "\xC7\xD1\xB1\xB9\xBE\xEE", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"},
      {"Chinese Simplified", "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
      {"Chinese Traditional", "\xA4\xA4\xA4\xE5", "\xE4\xB8\xAD\xE6\x96\x87"},
      {"Russian", "\xCF\xF0\xE8\xE2\xE5\xF2", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
      {"Japanese", "\x93\xFA\x96\x7B\x8C\xEA", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
      {"Polish", "Za\xBF\xF3\xB3\xE6", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"},
      // A double-byte character cut off at the end of the file.
      {"Korean", "A\xC7", "A\xEF\xBF\xBD"},
      // UTF-16 with its byte-order mark, as some editors save.
      {"Korean", std::string("\xFF\xFE\x5C\xD5\x00\xAE\x20\x00\x04\xC9", 10),
       "\xED\x95\x9C\xEA\xB8\x80 \xEC\xA4\x84"},
      {"German", std::string("\xFE\xFF\x00\x41\x00\xDC", 6), "A\xC3\x9C"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeLanguageFile(c.bytes, c.language), c.text) << c.language << ": " << c.bytes;
}

TEST(TextEncoding, CodePageOfALanguageName) {
  struct Case {
    const char* name;
    const char* codePage;
  } cases[] = {
      {"Korean", "CP949"},           {"Chinese Simplified", "CP936"}, {"Chinese Traditional", "CP950"},
      {"chinese(traditional)", "CP950"}, {"German", "CP1252"},        {"Italian", "CP1252"},
      {"Russian", "CP1251"},         {"Slovenian", "CP1250"},          {"", "CP1252"},
  };
  for (const Case& c : cases) EXPECT_EQ(LegacyCodePage(c.name), c.codePage) << c.name;
}

}  // namespace
}  // namespace snapzel
