#include "app/GuiEntry.h"

#include <string>
#include <vector>

#include "app/MainController.h"
#include "app/SnapzelApplication.h"
#include "core/Language.h"
#include "core/Settings.h"
#include "platform/posix/InstanceIdentity.h"
#include "platform/posix/ProgramFolder.h"

extern "C" __attribute__((visibility("default"))) int SnapzelGuiMain(int argc, char** argv) {
  using namespace snapzel;

  SnapzelApplication app(argc, argv);
  // Qt has taken its own options (-display, -platform ...) out of argv by now.
  std::vector<std::string> args(argv + 1, argv + argc);

  const ProgramFolders& folders = Folders();
  if (!folders.portable) EnsureFolder(folders.settingsFile.substr(0, folders.settingsFile.rfind('/')));
  SetSettingsFilePath(folders.settingsFile);
  SetLanguageFolder(folders.languageFolder);

  MainController controller(std::move(args), CurrentInstanceNames());
  app.WatchTerminationSignals([&controller] { controller.EndSession(); });
  controller.Start();
  return app.exec();
}
