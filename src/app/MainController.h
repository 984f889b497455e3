#pragma once
// The controller of the running instance: owns the main window, answers forwarded starts,
// dispatches command texts, runs the start-up step and shuts the program down.

#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "core/CommandLine.h"
#include "core/EditorToolState.h"
#include "imaging/Bitmap32.h"
#include "platform/posix/InstanceChannel.h"
#include "platform/posix/InstanceIdentity.h"

class QSessionManager;

namespace snapzel {

class CaptureCommands;
class CaptureRouter;
class ImageSaver;
class InstanceDoor;
class OutputChoices;
class ScreenGrabber;
class TfrmMain;
class SoundPlayer;
class TfrmMDIEditor;

class MainController : public QObject {
  Q_OBJECT
 public:
  MainController(std::vector<std::string> ownArgs, std::optional<InstanceNames> names);
  ~MainController() override;

  // Creates the main window (hidden), opens the instance door and arms the start-up step.
  void Start();

  // The switch dispatcher for one command text.
  void ExecuteCommandLine(const std::string& text, CommandSource source);
  // Handler of a forwarded message.
  void HandleInstanceMessage(const InstanceMessage& msg);

  void ShowEditor();
  // Hides the editor to the tray, as its close box does; documents stay open.
  void HideEditor();
  // Hides the editor for a capture or a language change, saving its placement first.
  void HideEditorSavingPlacement();
  void ExitProgram();
  // A language chosen in the options dialog (after ConfirmLanguageChange): stores it, opens
  // its file and has the long-lived windows apply their texts again, the editor hidden.
  void ApplyLanguage(const std::string& name);
  // Every long-lived window applies its texts again (language or classic-editor change).
  void ReapplyAllTexts();
  // The session ends (log-off, or a termination signal): close and quit without questions.
  void EndSession();

  CommandRegistry& commands() { return commands_; }
  TfrmMDIEditor* mainWindow() const { return mainWindow_.get(); }
  EditorToolState& toolState() { return toolState_; }
  // Output of captures (created by Start): the choices shown in the menus, the save routines
  // and the router every capture ends in.
  OutputChoices& outputChoices() { return *outputChoices_; }
  ImageSaver& imageSaver() { return *imageSaver_; }
  CaptureRouter& router() { return *router_; }
  // Captures and the magnifier (created by Start).
  CaptureCommands& capture() { return *capture_; }
  TfrmMain& magnifier() { return *magnifier_; }
  // The program-wide busy state: a capture or screen tool runs, the tray menu is detached and
  // hotkeys start nothing.
  void SetBusy(bool busy);
  // The editor's own capture commands: the image then goes to the editor whatever the output.
  void RunCaptureFromEditor(Command c);

 signals:
  // ExitProgram is under way: release hotkeys, close tool windows.
  void exiting();
  // The long-lived windows (editor, magnifier, options dialog) connect their ApplyTexts here.
  void textsChanged();
  // The busy state changed (the tray detaches or attaches its menu).
  void busyChanged(bool busy);

 private:
  void TimerAboutTimer();
  void CreateOutput();
  void CreateCapture();
  // Output type editor: show the editor and open the capture as a new document.
  void OpenCaptureInEditor(Bitmap32 image);
  void LoadMainWindowSettings();
  void DeleteTempFolder();
  void OnCommitDataRequest(QSessionManager& manager);

  std::vector<std::string> ownArgs_;
  std::optional<InstanceNames> names_;
  std::unique_ptr<TfrmMDIEditor> mainWindow_;
  std::unique_ptr<InstanceDoor> door_;
  std::unique_ptr<SoundPlayer> sound_;
  OutputChoices* outputChoices_ = nullptr;
  ImageSaver* imageSaver_ = nullptr;
  CaptureRouter* router_ = nullptr;
  std::unique_ptr<ScreenGrabber> grabber_;
  std::unique_ptr<TfrmMain> magnifier_;
  CaptureCommands* capture_ = nullptr;
  QTimer timerAbout_;
  CommandRegistry commands_;
  EditorToolState toolState_;
  bool placementRestored_ = false;
  bool exiting_ = false;
};

}  // namespace snapzel
