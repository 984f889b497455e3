#pragma once
// Translated texts: every text the user sees is looked up by section and key in the active
// language file, with its English default written once, beside the code that shows it:
//
//   Translate("Message", "MSG_CLOSEALLIMAGE", "Do you want to close all unsaved images?")
//   LanguageText{"MainPopup", "MNU_CAPTURE", "Screen &Capture"}     (rows of text tables)
//
// Section, key and default are string literals in one of these two forms, so that
// scripts/language_texts.py finds every text and generates language/English.ini from them.
// A language is named by its file name without ".ini" in the language folder.

#include <string>
#include <string_view>

namespace snapzel {

// One text of the language files: where it is and what it says in English.
struct LanguageText {
  std::string_view section;
  std::string_view key;
  std::string_view englishDefault;
};

// The active file's value for section and key; the English default when no file is active
// or the file lacks the key. A key present with an empty value gives the empty text.
std::string Translate(std::string_view section, std::string_view key, std::string_view englishDefault);
std::string Translate(const LanguageText& text);

// Where the language files are ("<program folder>/language/"); set once at start-up.
void SetLanguageFolder(std::string folder);
const std::string& LanguageFolder();

// On the first start of this version ("FirstRun" is not the program's version number) the
// language of the system locale is stored as "Language2"; then the file of "Language2" is
// made the active one. A missing or unreadable file leaves the active one (or none) in use.
void LoadActiveLanguage(std::string_view systemLocaleName);
// Makes the file of the named language the active one; false (and nothing changed) when it
// cannot be read or the name is no file name.
bool OpenLanguage(std::string_view name);
void CloseActiveLanguage();
bool LanguageActive();

// Facts of the named language's file (not necessarily the active one), section
// "Translation"; each call reads the file. A missing file or key gives the default.
std::string LanguageDisplayName(std::string_view name);  // "LANGUAGENAME", default empty
int LanguageFileVersion(std::string_view name);          // "FILEVER", default 0
std::string TranslatorName(std::string_view name);       // "TRANSLATION_NAME", default "Noname"
std::string TranslatorLink(std::string_view name);       // "TRANSLATION_LINK", default empty

// Files of versions below this lack texts of this program version.
inline constexpr int kOldLanguageFileVersion = 2100;
// Whether choosing the language needs the "file too old" question first.
bool IsOldLanguage(std::string_view name);

}  // namespace snapzel
