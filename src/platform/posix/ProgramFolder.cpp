#include "platform/posix/ProgramFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace snapzel {
namespace {

namespace fs = std::filesystem;

std::string WithSlash(std::string p) {
  if (p.empty() || p.back() != '/') p += '/';
  return p;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : "/tmp";
}

std::string XdgFolder(const char* var, const char* fallbackUnderHome) {
  const char* v = std::getenv(var);
  if (v && *v == '/') return v;
  return HomeFolder() + "/" + fallbackUnderHome;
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
    bool writable = ::access(dir.c_str(), W_OK | X_OK) == 0;
    std::error_code ec;
    bool dataBeside = fs::is_directory(dir / "language", ec) || fs::is_directory(dir / "resource", ec) ||
                      !fs::is_directory(dir.parent_path() / "share" / "snapzel", ec);
    return LayoutProgramFolders(exe, writable, XdgFolder("XDG_CONFIG_HOME", ".config"),
                                XdgFolder("XDG_CACHE_HOME", ".cache"), dataBeside);
  }();
  return folders;
}

bool EnsureFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

}  // namespace snapzel
