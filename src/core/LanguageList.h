#pragma once
// The language list of the options dialog: one entry per "*.ini" file of the language folder.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snapzel {

struct LanguageEntry {
  std::string name;         // the file name without ".ini"
  std::string displayText;  // "German (Deutsch)", or the name alone without "LANGUAGENAME"
};

// "name (displayName)", or the name alone when the display name is empty.
std::string LanguageListText(std::string_view name, std::string_view displayName);

// Every plain file of the language folder whose name ends in ".ini" (in any letter case),
// sorted by name without regard to case, as the system's file listing gave them.
std::vector<LanguageEntry> ListLanguages();

// The entry named like `language` (the "Language2" setting), compared without regard to case.
std::optional<size_t> FindLanguageEntry(const std::vector<LanguageEntry>& entries, std::string_view language);

}  // namespace snapzel
