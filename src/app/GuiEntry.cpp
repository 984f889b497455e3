#include "app/GuiEntry.h"

#include <QMetaObject>
#include <string>
#include <vector>

#include "app/MainController.h"
#include "app/SnapzelApplication.h"
#include "core/Language.h"
#include "core/Settings.h"
#include "platform/posix/InstanceIdentity.h"
#include "platform/posix/ProgramFolder.h"
#include "ui/MessageBoxes.h"
#include "ui/UiText.h"

namespace {

// Told once per session; shown when the event loop runs, so a problem met during start-up
// (before any window exists) or on another thread still reaches the user.
void ReportSettingsProblem(const snapzel::SettingsProblem& problem) {
  using namespace snapzel;
  QMetaObject::invokeMethod(
      qApp,
      [problem] {
        QString text = problem.kind == SettingsProblem::Kind::Unreadable
                           ? ui::Translate("Message", "MSG_SETTINGS_UNREADABLE",
                                           "The settings file cannot be read. Snapzel uses its default settings "
                                           "for this session and leaves the file as it is.")
                           : ui::Translate("Message", "MSG_SETTINGS_UNWRITABLE",
                                           "The settings file cannot be written. Changes to the settings are kept "
                                           "until Snapzel ends.");
        text += "\n" + QString::fromStdString(problem.path) + "\n" + QString::fromStdString(problem.reason);
        ui::AskQuestion(text, QMessageBox::Ok, QMessageBox::Warning);
      },
      Qt::QueuedConnection);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int SnapzelGuiMain(int argc, char** argv) {
  using namespace snapzel;

  SnapzelApplication app(argc, argv);
  // Qt has taken its own options (-display, -platform ...) out of argv by now.
  std::vector<std::string> args(argv + 1, argv + argc);

  const ProgramFolders& folders = Folders();
  if (!folders.portable) EnsureFolder(folders.settingsFile.substr(0, folders.settingsFile.rfind('/')));
  SetSettingsFilePath(folders.settingsFile);
  SetSettingsProblemHandler(ReportSettingsProblem);
  SetLanguageFolder(folders.languageFolder);

  std::optional<InstanceNames> names = CurrentInstanceNames();
  MainController controller(std::move(args), names);
  if (!names) controller.ReportDoorFailure("no private runtime folder for the instance lock and socket");
  app.WatchTerminationSignals([&controller] { controller.EndSession(); });
  controller.Start();
  return app.exec();
}
