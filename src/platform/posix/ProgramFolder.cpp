#include "platform/posix/ProgramFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>
#include <filesystem>
#include <system_error>

namespace snapzel {
namespace {

namespace fs = std::filesystem;

std::string WithSlash(std::string p) {
  if (p.empty() || p.back() != '/') p += '/';
  return p;
}

}  // namespace

std::string UserHomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return home;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir == '/')
    return found->pw_dir;
  return {};
}

namespace {

std::string HomeFolder() { return UserHomeFolder(); }

// A per-session private folder when no folder of ours can be had anywhere else.
std::string SessionFolder() {
  static const std::string folder = [] {
    std::string tmpl = "/tmp/snapzel-" + std::to_string(::getuid()) + "-XXXXXX";
    return ::mkdtemp(tmpl.data()) ? tmpl : std::string();
  }();
  return folder;
}

std::string XdgFolder(const char* var, const char* fallbackUnderHome) {
  const char* v = std::getenv(var);
  if (v && *v == '/') return v;
  std::string home = HomeFolder();
  return home.empty() ? std::string() : home + "/" + fallbackUnderHome;
}

// The program's own folder below an XDG folder ("<config>/snapzel"), created private when
// missing; a folder that is not ours is never used: a private folder stands in for it.
std::string OwnFolderUnder(const std::string& xdgFolder) {
  if (!xdgFolder.empty()) {
    std::string wanted = WithSlash(xdgFolder) + "snapzel";
    if (MakeOwnFolder(wanted)) return wanted;
  }
  std::string session = SessionFolder();
  if (session.empty()) return "/nonexistent/snapzel";  // every write then fails and is reported
  std::string fallback = session + "/snapzel";
  MakeOwnFolder(fallback);
  return fallback;
}

std::string ExecutablePath() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("./snapzel") : p.string();
}

}  // namespace

ProgramFolders LayoutProgramFolders(const std::string& executable, bool folderWritable,
                                    const std::string& configHome, const std::string& cacheHome,
                                    bool dataBesideExecutable) {
  ProgramFolders f;
  f.executable = executable;
  fs::path exe(executable);
  f.program = WithSlash(exe.parent_path().string());
  f.portable = folderWritable;
  if (folderWritable) {
    f.settingsFile = f.program + "snapzel.ini";
    f.tempFolder = f.program + "temp";
    f.soundFile = f.program + "sound.wav";
  } else {
    std::string config = WithSlash(configHome) + "snapzel/";
    f.settingsFile = config + "snapzel.ini";
    f.tempFolder = WithSlash(cacheHome) + "snapzel/temp";
    f.soundFile = config + "sound.wav";
  }
  std::string data = f.program;
  if (!dataBesideExecutable) data = WithSlash((exe.parent_path().parent_path() / "share" / "snapzel").string());
  f.languageFolder = data + "language/";
  f.resourceFolder = data + "resource/";
  return f;
}

const ProgramFolders& Folders() {
  static const ProgramFolders folders = [] {
    std::string exe = ExecutablePath();
    fs::path dir = fs::path(exe).parent_path();
    // The program folder holds the settings only when it is ours alone: a copy in /tmp or in
    // a shared folder would let others plant or read them.
    bool writable = ::access(dir.c_str(), W_OK | X_OK) == 0 && IsOwnFolder(dir.string());
    std::error_code ec;
    bool dataBeside = fs::is_directory(dir / "language", ec) || fs::is_directory(dir / "resource", ec) ||
                      !fs::is_directory(dir.parent_path() / "share" / "snapzel", ec);
    if (writable) return LayoutProgramFolders(exe, true, {}, {}, dataBeside);
    // The layout appends "snapzel/" to these.
    std::string config = OwnFolderUnder(XdgFolder("XDG_CONFIG_HOME", ".config"));
    std::string cache = OwnFolderUnder(XdgFolder("XDG_CACHE_HOME", ".cache"));
    return LayoutProgramFolders(exe, false, fs::path(config).parent_path().string(),
                                fs::path(cache).parent_path().string(), dataBeside);
  }();
  return folders;
}

std::vector<std::string> FrameFolders() {
  std::vector<std::string> folders{Folders().resourceFolder + "frame/"};
  const std::string data = XdgFolder("XDG_DATA_HOME", ".local/share");
  if (!data.empty()) folders.push_back(WithSlash(data) + "snapzel/frame/");
  return folders;
}

bool IsOwnFolder(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  if (st.st_mode & S_IWOTH) return false;
  // Group-writable is fine only for the user's own group (user private groups).
  return !(st.st_mode & S_IWGRP) || st.st_gid == ::getegid();
}

bool MakeOwnFolder(const std::string& path) {
  std::error_code ec;
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return IsOwnFolder(path);
}

bool EnsureFolder(const std::string& path) {
  std::error_code ec;
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return fs::is_directory(path, ec);
}

}  // namespace snapzel
