#pragma once
// The settings file "snapzel.ini": four accessors with the private-profile semantics. Every
// read sees the file as it is on disk (the parsed text is kept and parsed again only when the
// file's identity, size or modification time changed) and every write replaces it atomically,
// so each window sees the current values without notification. Keys and defaults live in
// SettingsKeys.h.
//
// The store never fails its caller. When the file cannot be read (no permission, not a
// regular file, larger than kSettingsFileSizeLimit) it is left alone for the session and the
// defaults are used; when it cannot be written, the values are kept in memory. Either way the
// session goes on in memory and the problem is reported once.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextFile.h"

namespace snapzel {

struct SettingKey;

// Where the settings file is; set once at start-up (tests point it at a scratch file).
void SetSettingsFilePath(std::string path);
const std::string& SettingsFilePath();

// Settings files are kilobytes; anything larger is refused unread.
inline constexpr long long kSettingsFileSizeLimit = 16LL << 20;

struct SettingsProblem {
  enum class Kind { Unreadable, Unwritable };
  Kind kind;
  std::string path;
  std::string reason;  // the system's text ("Permission denied") or what was wrong with the file
};

// English text naming the file and the reason, for stderr.
std::string SettingsProblemText(const SettingsProblem& problem);

// Told once per session, on the thread that met the problem, when the store falls back to
// memory; also written to stderr. A problem met before a handler is set is handed to it when
// it is set.
void SetSettingsProblemHandler(std::function<void(const SettingsProblem&)> handler);
bool SettingsKeptInMemory();

// A missing file, section or key, or a value that is not a whole number, gives `def`.
int ReadSettingInt(std::string_view section, std::string_view key, int def);
// A missing file, section or key gives `def`; values are trimmed.
std::string ReadSettingString(std::string_view section, std::string_view key, std::string_view def);
// A value that cannot be written to the file is kept in memory (see above).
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
  // One replacement of the file; on failure the whole batch is kept in memory.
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
