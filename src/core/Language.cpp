#include "core/Language.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "core/AsciiCase.h"
#include "core/IniText.h"
#include "core/LanguageChoice.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "core/TextEncoding.h"
#include "core/TextFile.h"

namespace snapzel {
namespace {

std::unique_ptr<IniText>& Active() {
  static std::unique_ptr<IniText> active;
  return active;
}

std::string& FolderStorage() {
  static std::string folder = "language/";
  return folder;
}

// A language name is a file name: nothing that would lead out of the language folder.
bool IsLanguageName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// The language's file: name + ".ini", matched without regard to case as on the systems the
// language files come from ("german" finds "German.ini", "FRENCH" finds "FRENCH.INI").
// Only plain files count: a folder or a pipe of that name is no language file.
std::optional<std::string> LanguageFilePath(std::string_view name) {
  namespace fs = std::filesystem;
  if (!IsLanguageName(name)) return std::nullopt;
  std::string file = std::string(name) + ".ini";
  std::error_code ec;
  if (fs::is_regular_file(LanguageFolder() + file, ec)) return LanguageFolder() + file;
  for (fs::directory_iterator it(LanguageFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (EqualsNoCase(it->path().filename().string(), file) && it->is_regular_file(typeError))
      return it->path().string();
  }
  return std::nullopt;
}

std::optional<IniText> ReadLanguageFile(std::string_view name) {
  auto path = LanguageFilePath(name);
  if (!path) return std::nullopt;
  auto bytes = ReadWholeFile(*path);
  if (!bytes) return std::nullopt;
  return IniText(DecodeLanguageFile(*bytes, name));
}

std::string TranslationFact(std::string_view name, std::string_view key, std::string_view def) {
  auto file = ReadLanguageFile(name);
  auto value = file ? file->Value("Translation", key) : std::nullopt;
  return value ? *value : std::string(def);
}

}  // namespace

std::string Translate(std::string_view section, std::string_view key, std::string_view englishDefault) {
  if (const auto& file = Active()) {
    if (auto v = file->Value(section, key)) return *v;
  }
  return std::string(englishDefault);
}

std::string Translate(const LanguageText& text) {
  return Translate(text.section, text.key, text.englishDefault);  // forwards scanned texts
}

void SetLanguageFolder(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  FolderStorage() = std::move(folder);
}

const std::string& LanguageFolder() { return FolderStorage(); }

void LoadActiveLanguage(std::string_view systemLocaleName) {
  std::string name;
  if (ReadSetting(key::FirstRun) != ProgramVersionNumber) {
    name = LanguageForIdentifier(LanguageIdentifierForLocale(systemLocaleName));
    WriteSetting(key::Language2, name);
  } else {
    name = ReadSettingText(key::Language2);
  }
  OpenLanguage(name);
}

bool OpenLanguage(std::string_view name) {
  auto file = ReadLanguageFile(name);
  if (!file) return false;
  Active() = std::make_unique<IniText>(std::move(*file));
  return true;
}

void CloseActiveLanguage() { Active().reset(); }

bool LanguageActive() { return Active() != nullptr; }

std::string LanguageDisplayName(std::string_view name) { return TranslationFact(name, "LANGUAGENAME", ""); }

int LanguageFileVersion(std::string_view name) {
  return ParseWholeNumber(TranslationFact(name, "FILEVER", "0")).value_or(0);
}

std::string TranslatorName(std::string_view name) { return TranslationFact(name, "TRANSLATION_NAME", "Noname"); }

std::string TranslatorLink(std::string_view name) { return TranslationFact(name, "TRANSLATION_LINK", ""); }

bool IsOldLanguage(std::string_view name) { return LanguageFileVersion(name) < kOldLanguageFileVersion; }

}  // namespace snapzel
