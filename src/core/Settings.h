#pragma once
// The settings file "snapzel.ini": four accessors with the private-profile semantics. Every
// call reads the file from disk and every write replaces it atomically, so each window sees
// the current values without notification. Keys and defaults live in SettingsKeys.h.

#include <string>
#include <string_view>
#include <vector>

#include "core/TextFile.h"

namespace snapzel {

struct SettingKey;

// Where the settings file is; set once at start-up (tests point it at a scratch file).
void SetSettingsFilePath(std::string path);
const std::string& SettingsFilePath();

// A missing file, section or key, or a value that is not a whole number, gives `def`.
int ReadSettingInt(std::string_view section, std::string_view key, int def);
// A missing file, section or key gives `def`; values are trimmed.
std::string ReadSettingString(std::string_view section, std::string_view key, std::string_view def);
// Throw FileWriteError ("Unable to write to <path>") when the file cannot be written.
void WriteSettingInt(std::string_view section, std::string_view key, int value);
void WriteSettingString(std::string_view section, std::string_view key, std::string_view value);

// Table-driven forms: section, key and default come from the key's row.
int ReadSetting(const SettingKey& key);
int ReadSetting(const SettingKey& key, int defaultOverride);
bool ReadSettingBool(const SettingKey& key);
std::string ReadSettingText(const SettingKey& key);
void WriteSetting(const SettingKey& key, int value);
void WriteSetting(const SettingKey& key, std::string_view value);

// Several writes replaced in one go (one file replacement instead of one per key), for
// commands that store a group of keys together.
class SettingsBatch {
 public:
  void Set(const SettingKey& key, int value);
  void Set(const SettingKey& key, std::string_view value);
  // Throws FileWriteError; nothing of the batch is written then.
  void Commit();

 private:
  struct Entry {
    std::string_view section;
    std::string_view name;
    std::string value;
  };
  std::vector<Entry> entries_;
};

}  // namespace snapzel
