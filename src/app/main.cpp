// Snapzel: one tray-resident instance per user and display. A further start hands its
// command line to the running instance and ends.
//
// This executable is deliberately small and free of Qt: a second start only forwards its
// command, and loading the Qt libraries would cost it more than the forwarding itself. The
// first instance loads the user interface module "snapzel-gui.so" from beside the
// executable (or from <prefix>/lib/snapzel) and runs it in this process, keeping the
// instance lock.

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GuiEntry.h"
#include "app/SecondInstance.h"
#include "core/CommandLine.h"
#include "platform/posix/FileLock.h"
#include "platform/posix/InstanceIdentity.h"
#include "platform/posix/ProgramFolder.h"

namespace {

void* LoadGuiModule() {
  namespace fs = std::filesystem;
  fs::path exeDir = fs::path(snapzel::Folders().executable).parent_path();
  std::string lastError;
  for (const fs::path& candidate : {exeDir / "snapzel-gui.so", exeDir.parent_path() / "lib/snapzel/snapzel-gui.so"}) {
    if (!fs::exists(candidate)) continue;
    if (void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    lastError = ::dlerror();
  }
  std::fprintf(stderr, "snapzel: cannot load its user interface module snapzel-gui.so%s%s\n",
               lastError.empty() ? "" : ": ", lastError.c_str());
  return nullptr;
}

constexpr const char kUsage[] =
    "Usage: snapzel [SWITCH | FILE]\n"
    "Snapzel lives in the tray; a further start hands its command to the running program.\n"
    "\n"
    "  /cf            capture the full screen\n"
    "  /ca            capture the active window\n"
    "  /cw            capture the window control under the pointer\n"
    "  /cr            capture a region\n"
    "  /cx            capture a fixed-size region\n"
    "  /ch            capture a freehand region\n"
    "  /clipboard     open the clipboard image in the editor\n"
    "  /m             magnifier\n"
    "  /p /a /r /t /h /w\n"
    "                 colour picker, palette, pixel ruler, protractor, crosshair, whiteboard\n"
    "  /show /hide    show or hide the editor\n"
    "  /exit          end Snapzel\n"
    "  FILE           open the image file in the editor\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "A switch acts only as the only argument.\n";

// "--help" and "--version" answer here and start or forward nothing.
std::optional<int> AnswerInformationSwitch(int argc, char** argv) {
  if (argc != 2) return std::nullopt;
  const std::string_view arg = argv[1];
  if (arg == "--help" || arg == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (arg == "--version") {
    std::printf("Snapzel %s\n", SNAPZEL_VERSION);
    return 0;
  }
  return std::nullopt;
}

// Qt would abort without a display to show on; say what is missing instead.
bool HasDisplay() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
  using namespace snapzel;

  if (std::optional<int> answered = AnswerInformationSwitch(argc, argv)) return *answered;
  if (!HasDisplay()) {
    std::fputs("Snapzel needs a display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
    return 1;
  }

  std::optional<InstanceNames> names = CurrentInstanceNames();
  FileLock instanceLock;  // held for the life of the process
  if (names && instanceLock.TryAcquire(names->lockFile) == FileLock::Result::HeldElsewhere)
    return ForwardToRunningInstance(*names, BuildCommandText(std::vector<std::string>(argv + 1, argv + argc)));

  void* module = LoadGuiModule();
  if (!module) return 1;
  auto run = reinterpret_cast<GuiEntryFunction>(::dlsym(module, kGuiEntryName));
  if (!run) {
    std::fprintf(stderr, "snapzel: snapzel-gui.so has no entry point\n");
    return 1;
  }
  return run(argc, argv);
}
