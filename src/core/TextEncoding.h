#pragma once
// Turning the bytes of a language file into UTF-8. Files written by translators come in two
// kinds: UTF-8 (with or without a byte-order mark) and the 8-bit Windows code page of their
// language. UTF-16 with a byte-order mark is read as well.

#include <string>
#include <string_view>

namespace snapzel {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no cut sequence.
bool IsValidUtf8(std::string_view bytes);

// Windows-1252 to UTF-8. The five unassigned bytes become the C1 controls of the same value,
// as the system's own conversion does.
std::string Windows1252ToUtf8(std::string_view bytes);

// The 8-bit code page a language's files use when they are not UTF-8 ("CP949" for Korean,
// "GBK" for Chinese Simplified, "BIG5" for Chinese Traditional, "CP1251" for Russian, ...);
// "CP1252" for the Western languages and for names it does not know.
std::string_view LegacyCodePage(std::string_view languageName);

// The text of a language file as UTF-8: UTF-16 with its byte-order mark, else the bytes as
// they stand when they are valid UTF-8, else converted from the language's code page. Bytes
// that do not belong to that code page become U+FFFD.
std::string DecodeLanguageFile(std::string_view bytes, std::string_view languageName);

}  // namespace snapzel
