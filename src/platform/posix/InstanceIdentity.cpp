#include "platform/posix/InstanceIdentity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/posix/ProgramFolder.h"

namespace snapzel {
namespace {

void KeepNameCharacters(std::string& tag) {
  for (char& c : tag) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    if (!ok) c = '_';
  }
}

bool IsPrivateFolder(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

}  // namespace

std::string DisplayTag(const std::string& display) {
  std::string host, rest = display;
  if (size_t colon = display.rfind(':'); colon != std::string::npos) {
    host = display.substr(0, colon);
    rest = display.substr(colon + 1);
  }
  if (size_t dot = rest.find('.'); dot != std::string::npos) rest.resize(dot);  // screen number
  std::string tag = host.empty() ? rest : host + "_" + rest;
  if (tag.empty()) tag = "none";
  KeepNameCharacters(tag);
  return tag;
}

std::string SessionTag(const char* display, const char* waylandDisplay) {
  if (waylandDisplay && *waylandDisplay) {
    std::string name = waylandDisplay;
    // The compositor's usual names start so already; others get the prefix, so no Wayland
    // name can look like an X display's tag.
    if (!name.starts_with("wayland-")) name = "wayland-" + name;
    KeepNameCharacters(name);
    return name;
  }
  return DisplayTag(display ? display : "");
}

std::optional<std::string> ChooseRuntimeFolder(const char* xdgRuntimeDir, const std::vector<std::string>& fallbacks) {
  if (xdgRuntimeDir && *xdgRuntimeDir == '/' && IsPrivateFolder(xdgRuntimeDir)) return xdgRuntimeDir;
  for (const std::string& folder : fallbacks) {
    if (folder.empty()) continue;
    std::string parent = folder.substr(0, folder.rfind('/'));
    if (!parent.empty()) ::mkdir(parent.c_str(), 0700);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) continue;
    // A folder made first by someone else is passed over, never used.
    if (IsPrivateFolder(folder)) return folder;
  }
  return std::nullopt;
}

std::optional<std::string> RuntimeFolder() {
  std::string home = UserHomeFolder();
  return ChooseRuntimeFolder(std::getenv("XDG_RUNTIME_DIR"),
                             {"/tmp/snapzel-" + std::to_string(::getuid()),
                              home.empty() ? std::string() : home + "/.cache/snapzel-runtime"});
}

InstanceNames NamesFor(const std::string& runtimeFolder, unsigned uid, const std::string& displayTag) {
  std::string base = runtimeFolder + "/snapzel-" + displayTag;
  InstanceNames n;
  n.lockFile = base + ".lock";
  n.forwardLock = base + ".forward.lock";
  n.socketPath = base + "-TfrmMDIEditor.sock";
  n.sharedBlock = "/SNAPZELORVANTANET-" + std::to_string(uid) + "-" + displayTag;
  return n;
}

std::optional<InstanceNames> CurrentInstanceNames() {
  auto folder = RuntimeFolder();
  if (!folder) return std::nullopt;
  return NamesFor(*folder, ::getuid(), SessionTag(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")));
}

}  // namespace snapzel
