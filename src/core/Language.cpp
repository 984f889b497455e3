#include "core/Language.h"

#include <memory>

#include "core/IniText.h"
#include "core/TextFile.h"

namespace snapzel {
namespace {

std::unique_ptr<IniText>& Active() {
  static std::unique_ptr<IniText> active;
  return active;
}

}  // namespace

std::string Translate(std::string_view section, std::string_view key, std::string_view englishDefault) {
  if (const auto& file = Active()) {
    if (auto v = file->Value(section, key)) return *v;
  }
  return std::string(englishDefault);
}

bool OpenLanguageFile(const std::string& path) {
  auto data = ReadWholeFile(path);
  if (!data) return false;
  Active() = std::make_unique<IniText>(*data);
  return true;
}

void CloseActiveLanguage() { Active().reset(); }

bool LanguageActive() { return Active() != nullptr; }

}  // namespace snapzel
