#include "core/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <type_traits>

#include "core/IniText.h"
#include "core/SettingsKeys.h"

namespace snapzel {
namespace {

// What the parsed text was read from: a change by another program (a new inode after its own
// atomic replace, a new size or modification time) makes the next read parse the file again.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long mtimeSec = 0;
  long mtimeNsec = 0;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, static_cast<long long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec};
}

struct Store {
  std::string path = "snapzel.ini";
  IniText ini;
  // Set when `ini` holds the file as it is on disk (or its absence).
  bool cached = false;
  bool fileMissing = false;
  FileIdentity identity;
  // Once the file could not be read or written, the session's settings live in `ini` only and
  // the file is never touched again.
  bool memoryOnly = false;
  std::optional<SettingsProblem> problem;
  bool problemDelivered = false;
  std::function<void(const SettingsProblem&)> handler;
};

// The UI thread and the update check thread both use the store; a write is a
// read-modify-replace that must not interleave with another one.
std::mutex& StoreMutex() {
  static std::mutex m;
  return m;
}

Store& TheStore() {
  static Store s;
  return s;
}

void KeepInMemory(Store& s, SettingsProblem::Kind kind, std::string reason) {
  if (kind == SettingsProblem::Kind::Unreadable) s.ini = IniText();
  s.memoryOnly = true;
  s.cached = false;
  if (!s.problem) s.problem = SettingsProblem{kind, s.path, std::move(reason)};
}

std::string ReasonOf(int errnum) { return std::strerror(errnum); }

std::string TooLargeReason() {
  return "the file is larger than " + std::to_string(kSettingsFileSizeLimit >> 20) + " MiB";
}

// Reads and parses the file when it changed since the last read. A failure to read is never
// taken as an empty file: the store then runs on its defaults in memory.
void Refresh(Store& s) {
  if (s.memoryOnly) return;
  struct stat st {};
  if (::stat(s.path.c_str(), &st) != 0) {
    if (errno != ENOENT) return KeepInMemory(s, SettingsProblem::Kind::Unreadable, ReasonOf(errno));
    if (!s.cached || !s.fileMissing) s.ini = IniText();
    s.cached = true;
    s.fileMissing = true;
    return;
  }
  if (!S_ISREG(st.st_mode)) return KeepInMemory(s, SettingsProblem::Kind::Unreadable, "not a regular file");
  if (st.st_size > kSettingsFileSizeLimit) return KeepInMemory(s, SettingsProblem::Kind::Unreadable, TooLargeReason());
  if (s.cached && !s.fileMissing && s.identity == IdentityOf(st)) return;

  // Non-blocking, so a FIFO or device put in the file's place between stat and open cannot
  // stall the program; checked again on the open descriptor.
  int fd = ::open(s.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return KeepInMemory(s, SettingsProblem::Kind::Unreadable, ReasonOf(errno));
  std::string reason;
  std::string data;
  if (::fstat(fd, &st) != 0) {
    reason = ReasonOf(errno);
  } else if (!S_ISREG(st.st_mode)) {
    reason = "not a regular file";
  } else if (st.st_size > kSettingsFileSizeLimit) {
    reason = TooLargeReason();
  } else {
    data.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        reason = ReasonOf(errno);
        break;
      }
      if (n == 0) break;
      data.append(buf, static_cast<size_t>(n));
      if (data.size() > static_cast<size_t>(kSettingsFileSizeLimit)) {
        reason = TooLargeReason();
        break;
      }
    }
  }
  ::close(fd);
  if (!reason.empty()) return KeepInMemory(s, SettingsProblem::Kind::Unreadable, reason);
  s.ini = IniText(data);
  s.cached = true;
  s.fileMissing = false;
  s.identity = IdentityOf(st);
}

// Writes the parsed text back; a failure keeps it in memory for the rest of the session.
void Save(Store& s) {
  if (s.memoryOnly) return;
  try {
    // A file that holds a password, even a scrambled one, is readable by the user alone.
    const auto password = s.ini.Value(key::Password.section, key::Password.name);
    if (password && !password->empty())
      ReplacePrivateFileAtomically(s.path, s.ini.Text());
    else
      ReplaceFileAtomically(s.path, s.ini.Text());
  } catch (const FileWriteError& e) {
    return KeepInMemory(s, SettingsProblem::Kind::Unwritable, e.reason().empty() ? e.what() : e.reason());
  }
  struct stat st {};
  if (::stat(s.path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    s.cached = true;
    s.fileMissing = false;
    s.identity = IdentityOf(st);
  } else {
    s.cached = false;
  }
}

// Runs `work` under the store's lock, then reports a new problem once, outside the lock, so a
// handler may read settings itself.
template <typename Work>
auto Locked(Work work) {
  std::optional<SettingsProblem> report;
  std::function<void(const SettingsProblem&)> handler;
  auto deliver = [&](Store& s) {
    if (s.problem && !s.problemDelivered) {
      s.problemDelivered = true;
      report = s.problem;
      handler = s.handler;
    }
  };
  auto tell = [&] {
    if (!report) return;
    std::fprintf(stderr, "snapzel: %s\n", SettingsProblemText(*report).c_str());
    if (handler) handler(*report);
  };
  if constexpr (std::is_void_v<decltype(work(TheStore()))>) {
    {
      std::lock_guard lock(StoreMutex());
      work(TheStore());
      deliver(TheStore());
    }
    tell();
  } else {
    decltype(work(TheStore())) result;
    {
      std::lock_guard lock(StoreMutex());
      result = work(TheStore());
      deliver(TheStore());
    }
    tell();
    return result;
  }
}

void StoreValue(std::string_view section, std::string_view key, std::string_view value) {
  Locked([&](Store& s) {
    Refresh(s);
    s.ini.SetValue(section, key, value);
    Save(s);
  });
}

std::optional<std::string> LoadValue(std::string_view section, std::string_view key) {
  return Locked([&](Store& s) {
    Refresh(s);
    return s.ini.Value(section, key);
  });
}

}  // namespace

std::string SettingsProblemText(const SettingsProblem& p) {
  if (p.kind == SettingsProblem::Kind::Unreadable)
    return "The settings file " + p.path + " cannot be read (" + p.reason +
           "). Snapzel uses its default settings for this session and leaves the file as it is.";
  return "The settings file " + p.path + " cannot be written (" + p.reason +
         "). Changes to the settings are kept until Snapzel ends.";
}

void SetSettingsFilePath(std::string path) {
  std::lock_guard lock(StoreMutex());
  Store& s = TheStore();
  auto handler = std::move(s.handler);
  s = Store{};
  s.path = std::move(path);
  s.handler = std::move(handler);
}

const std::string& SettingsFilePath() { return TheStore().path; }

void SetSettingsProblemHandler(std::function<void(const SettingsProblem&)> handler) {
  std::optional<SettingsProblem> pending;
  {
    std::lock_guard lock(StoreMutex());
    Store& s = TheStore();
    s.handler = std::move(handler);
    if (s.problem && s.handler) pending = s.problem;
  }
  // A problem met before the handler existed (during start-up) is handed over now; it was
  // already written to stderr.
  if (pending) TheStore().handler(*pending);
}

bool SettingsKeptInMemory() {
  std::lock_guard lock(StoreMutex());
  return TheStore().memoryOnly;
}

std::string ReadSettingString(std::string_view section, std::string_view key, std::string_view def) {
  auto v = LoadValue(section, key);
  return v ? *v : std::string(Trim(def));
}

int ReadSettingInt(std::string_view section, std::string_view key, int def) {
  auto v = LoadValue(section, key);
  if (!v) return def;
  return ParseWholeNumber(*v).value_or(def);
}

void WriteSettingInt(std::string_view section, std::string_view key, int value) {
  StoreValue(section, key, std::to_string(value));
}

void WriteSettingString(std::string_view section, std::string_view key, std::string_view value) {
  StoreValue(section, key, value);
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
  Locked([&](Store& s) {
    Refresh(s);
    for (const auto& e : entries_) s.ini.SetValue(e.section, e.name, e.value);
    Save(s);
  });
  entries_.clear();
}

}  // namespace snapzel
