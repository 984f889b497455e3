#include "core/Settings.h"

#include <mutex>

#include "core/IniText.h"
#include "core/SettingsKeys.h"

namespace snapzel {
namespace {

std::string& PathStorage() {
  static std::string path = "snapzel.ini";
  return path;
}

// The UI thread and the update check thread both use the store; a write is a
// read-modify-replace that must not interleave with another one.
std::mutex& FileMutex() {
  static std::mutex m;
  return m;
}

IniText LoadSettings() {
  auto data = ReadWholeFile(SettingsFilePath());
  return data ? IniText(*data) : IniText();
}

void Store(std::string_view section, std::string_view key, std::string_view value) {
  std::lock_guard lock(FileMutex());
  IniText ini = LoadSettings();
  ini.SetValue(section, key, value);
  ReplaceFileAtomically(SettingsFilePath(), ini.Text());
}

}  // namespace

void SetSettingsFilePath(std::string path) { PathStorage() = std::move(path); }
const std::string& SettingsFilePath() { return PathStorage(); }

std::string ReadSettingString(std::string_view section, std::string_view key, std::string_view def) {
  std::lock_guard lock(FileMutex());
  auto v = LoadSettings().Value(section, key);
  return v ? *v : std::string(Trim(def));
}

int ReadSettingInt(std::string_view section, std::string_view key, int def) {
  std::lock_guard lock(FileMutex());
  auto v = LoadSettings().Value(section, key);
  if (!v) return def;
  return ParseWholeNumber(*v).value_or(def);
}

void WriteSettingInt(std::string_view section, std::string_view key, int value) {
  Store(section, key, std::to_string(value));
}

void WriteSettingString(std::string_view section, std::string_view key, std::string_view value) {
  Store(section, key, value);
}

int ReadSetting(const SettingKey& key) { return ReadSettingInt(key.section, key.name, key.intDefault); }
int ReadSetting(const SettingKey& key, int defaultOverride) {
  return ReadSettingInt(key.section, key.name, defaultOverride);
}
bool ReadSettingBool(const SettingKey& key) { return ReadSetting(key) != 0; }
std::string ReadSettingText(const SettingKey& key) {
  return ReadSettingString(key.section, key.name, key.textDefault);
}
void WriteSetting(const SettingKey& key, int value) { WriteSettingInt(key.section, key.name, value); }
void WriteSetting(const SettingKey& key, std::string_view value) {
  WriteSettingString(key.section, key.name, value);
}

void SettingsBatch::Set(const SettingKey& key, int value) {
  entries_.push_back({key.section, key.name, std::to_string(value)});
}

void SettingsBatch::Set(const SettingKey& key, std::string_view value) {
  entries_.push_back({key.section, key.name, std::string(value)});
}

void SettingsBatch::Commit() {
  if (entries_.empty()) return;
  std::lock_guard lock(FileMutex());
  IniText ini = LoadSettings();
  for (const auto& e : entries_) ini.SetValue(e.section, e.name, e.value);
  ReplaceFileAtomically(SettingsFilePath(), ini.Text());
  entries_.clear();
}

}  // namespace snapzel
