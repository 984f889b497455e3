// The desktop integration of freedesktop desktops: an autostart entry, a launcher in the
// desktop folder, and our application entry as the first default application of the image
// types in the user's mimeapps.list.

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/DesktopEntry.h"
#include "core/TextFile.h"
#include "platform/DesktopIntegration.h"
#include "platform/posix/ProgramFolder.h"

namespace snapzel {

namespace {

constexpr std::string_view kDesktopId = "snapzel.desktop";
constexpr std::string_view kEntryGroup = "Desktop Entry";

constexpr std::array<std::string_view, kAssociatedTypeCount> kCaptions = {".BMP", ".JPG", ".GIF", ".PNG",
                                                                         ".ICO", ".EMF", ".WMF"};
constexpr std::array<std::string_view, kAssociatedTypeCount> kMimeTypes = {
    "image/bmp", "image/jpeg", "image/gif", "image/png", "image/vnd.microsoft.icon", "image/emf", "image/wmf"};

std::string SystemReason(int errnum) { return std::strerror(errnum); }

std::string Problem(const std::string& path, const std::string& reason) { return path + ": " + reason; }

// Writes the file unless it holds the text already; the empty text or a problem.
std::string WriteIfChanged(const std::string& path, const std::string& content) {
  if (ReadWholeFile(path) == content) return {};
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (!EnsureFolder(folder)) return Problem(folder, SystemReason(errno ? errno : EACCES));
  try {
    ReplaceFileAtomically(path, content);
  } catch (const FileWriteError& e) {
    return Problem(e.path(), e.reason());
  }
  return {};
}

std::string EntryText(std::string_view name, const std::string& exec, bool icon, std::string_view extra) {
  std::string text = "[Desktop Entry]\nType=Application\nName=" + DesktopStringValue(name) + "\n";
  text += "Exec=" + exec + "\n";
  if (icon) text += "Icon=snapzel\n";
  text += extra;
  return text;
}

// A file name from a text of the language file: never a path, never hidden.
std::string LauncherFileName(std::string_view name) {
  bool usable = !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
                name.find('\0') == std::string_view::npos && name.size() <= 200;
  return std::string(usable ? name : std::string_view("Snapzel")) + ".desktop";
}

class XdgDesktopIntegration final : public DesktopIntegration {
 public:
  explicit XdgDesktopIntegration(DesktopFolders folders) : f_(std::move(folders)) {}

  bool StartsWithSession() const override {
    auto text = ReadWholeFile(AutostartFile());
    return text && !DesktopEntryTrue(*text, kEntryGroup, "Hidden");
  }

  std::string SetStartWithSession(bool start) override {
    const std::string path = AutostartFile();
    if (start) return WriteIfChanged(path, EntryText("Snapzel", DesktopExecLine(f_.executable, ""), InstallIcon(), ""));
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Problem(path, SystemReason(errno));
    return {};
  }

  bool IsAssociated(AssociatedType type) const override {
    auto list = ReadWholeFile(MimeAppsFile());
    if (!list) return false;
    std::vector<std::string> ids = DefaultApplications(*list, AssociatedTypeMime(type));
    return !ids.empty() && ids.front() == kDesktopId && EntryStartsThisProgram();
  }

  std::string SetAssociations(const AssociatedTypes& ticked, const AssociatedTypes& wasAssociated) override {
    bool any = false;
    for (bool t : ticked) any = any || t;
    if (any) {
      std::string mime;
      for (std::string_view m : kMimeTypes) mime += std::string(m) + ";";
      std::string entry = EntryText("Snapzel", DesktopExecLine(f_.executable, "%f"), InstallIcon(),
                                    "MimeType=" + mime + "\nTerminal=false\nCategories=Graphics;\n");
      if (std::string problem = WriteIfChanged(ApplicationFile(), entry); !problem.empty()) return problem;
    }
    const std::string path = MimeAppsFile();
    const std::string original = ReadWholeFile(path).value_or("");
    std::string text = original;
    for (int i = 0; i < kAssociatedTypeCount; ++i) {
      std::string_view mime = kMimeTypes[size_t(i)];
      if (ticked[size_t(i)])
        text = WithDefaultApplicationFirst(text, mime, kDesktopId);
      else if (wasAssociated[size_t(i)])
        text = WithoutDefaultApplication(text, mime, kDesktopId);
    }
    return text == original ? std::string() : WriteIfChanged(path, text);
  }

  std::string CreateDesktopLauncher(std::string_view name) override {
    if (f_.desktopFolder.empty()) return Problem("~/Desktop", SystemReason(ENOENT));
    if (::mkdir(f_.desktopFolder.c_str(), 0755) != 0 && errno != EEXIST)
      return Problem(f_.desktopFolder, SystemReason(errno));
    const std::string path = f_.desktopFolder + "/" + LauncherFileName(name);
    // Made exclusively and never through a link: whatever has the name already stays.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0755);
    if (fd < 0) return errno == EEXIST ? std::string() : Problem(path, SystemReason(errno));
    std::string text = EntryText(name.find('/') == std::string_view::npos ? name : "Snapzel",
                                 DesktopExecLine(f_.executable, "%f"), InstallIcon(), "Terminal=false\n");
    size_t done = 0;
    while (done < text.size()) {
      ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        int err = n < 0 ? errno : EIO;
        ::close(fd);
        ::unlink(path.c_str());
        return Problem(path, SystemReason(err));
      }
      done += size_t(n);
    }
    if (::close(fd) != 0) return Problem(path, SystemReason(errno));
    return {};
  }

 private:
  // The icon the entries name, in the user's icon theme folder; false when there is none.
  bool InstallIcon() {
    if (f_.iconPng.empty()) return false;
    return WriteIfChanged(f_.dataHome + "/icons/hicolor/256x256/apps/snapzel.png", f_.iconPng).empty();
  }

  std::string AutostartFile() const { return f_.configHome + "/autostart/" + std::string(kDesktopId); }
  std::string MimeAppsFile() const { return f_.configHome + "/mimeapps.list"; }
  std::string ApplicationFile() const { return f_.dataHome + "/applications/" + std::string(kDesktopId); }

  bool EntryStartsThisProgram() const {
    auto entry = ReadWholeFile(ApplicationFile());
    if (!entry) return false;
    auto exec = DesktopEntryValue(*entry, kEntryGroup, "Exec");
    return exec && DesktopExecProgram(*exec) == f_.executable;
  }

  DesktopFolders f_;
};

std::string XdgFolder(const char* var, const char* underHome) {
  const char* v = std::getenv(var);
  if (v && *v == '/') return v;
  return UserHomeFolder() + "/" + underHome;
}

}  // namespace

std::string_view AssociatedTypeCaption(AssociatedType type) { return kCaptions[size_t(type)]; }
std::string_view AssociatedTypeMime(AssociatedType type) { return kMimeTypes[size_t(type)]; }

DesktopFolders UserDesktopFolders(std::string desktopFolder) {
  return {Folders().executable, XdgFolder("XDG_CONFIG_HOME", ".config"), XdgFolder("XDG_DATA_HOME", ".local/share"),
          std::move(desktopFolder)};
}

std::unique_ptr<DesktopIntegration> CreateDesktopIntegration(DesktopFolders folders) {
  return std::make_unique<XdgDesktopIntegration>(std::move(folders));
}

}  // namespace snapzel
