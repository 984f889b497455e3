#include "core/LanguageList.h"

#include <algorithm>
#include <filesystem>

#include "core/AsciiCase.h"
#include "core/Language.h"

namespace snapzel {
std::string LanguageListText(std::string_view name, std::string_view displayName) {
  std::string text(name);
  if (!displayName.empty()) text += " (" + std::string(displayName) + ")";
  return text;
}

std::vector<LanguageEntry> ListLanguages() {
  namespace fs = std::filesystem;
  std::vector<LanguageEntry> entries;
  std::error_code ec;
  for (fs::directory_iterator it(LanguageFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string file = it->path().filename().string();
    if (file.size() <= 4 || !EqualsNoCase(std::string_view(file).substr(file.size() - 4), ".ini")) continue;
    std::string name = file.substr(0, file.size() - 4);
    entries.push_back({name, LanguageListText(name, LanguageDisplayName(name))});
  }
  std::sort(entries.begin(), entries.end(),
            [](const LanguageEntry& a, const LanguageEntry& b) { return LessNoCase(a.name, b.name); });
  return entries;
}

std::optional<size_t> FindLanguageEntry(const std::vector<LanguageEntry>& entries, std::string_view language) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (EqualsNoCase(entries[i].name, language)) return i;
  return std::nullopt;
}

}  // namespace snapzel
