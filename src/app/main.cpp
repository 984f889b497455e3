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

}  // namespace

int main(int argc, char** argv) {
  using namespace snapzel;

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
