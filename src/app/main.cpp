// Snapzel: one tray-resident instance per user and display. A further start hands its
// command line to the running instance and ends.

#include <string>
#include <vector>

#include "app/MainController.h"
#include "app/SecondInstance.h"
#include "app/SnapzelApplication.h"
#include "core/CommandLine.h"
#include "core/Settings.h"
#include "platform/posix/FileLock.h"
#include "platform/posix/InstanceIdentity.h"
#include "platform/posix/ProgramFolder.h"

int main(int argc, char** argv) {
  using namespace snapzel;

  std::optional<InstanceNames> names = CurrentInstanceNames();
  FileLock instanceLock;  // held for the life of the process
  if (names && instanceLock.TryAcquire(names->lockFile) == FileLock::Result::HeldElsewhere)
    return ForwardToRunningInstance(*names, BuildCommandText(std::vector<std::string>(argv + 1, argv + argc)));

  SnapzelApplication app(argc, argv);
  // Qt has taken its own options (-display, -platform ...) out of argv by now.
  std::vector<std::string> args(argv + 1, argv + argc);

  const ProgramFolders& folders = Folders();
  if (!folders.portable) EnsureFolder(folders.settingsFile.substr(0, folders.settingsFile.rfind('/')));
  SetSettingsFilePath(folders.settingsFile);

  MainController controller(std::move(args), names);
  app.WatchTerminationSignals([&controller] { controller.EndSession(); });
  controller.Start();
  return app.exec();
}
