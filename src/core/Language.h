#pragma once
// Translated texts: every text the user sees is looked up by section and key in the active
// language file, with its English default written once, beside the code that shows it.

#include <string>
#include <string_view>

namespace snapzel {

// The active file's value for section and key; the English default when no file is active
// or the file lacks the key. A key present with an empty value gives the empty text.
std::string Translate(std::string_view section, std::string_view key, std::string_view englishDefault);

// Makes the language file at `path` the active one; a file that cannot be read leaves the
// previous one active. Returns whether the file was opened.
bool OpenLanguageFile(const std::string& path);
void CloseActiveLanguage();
bool LanguageActive();

}  // namespace snapzel
