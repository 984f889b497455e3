#pragma once
// The controller of the running instance: owns the main window, answers forwarded starts,
// dispatches command texts, runs the start-up step and shuts the program down.

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CommandLine.h"
#include "core/EditorToolState.h"
#include "imaging/Bitmap32.h"
#include "platform/posix/InstanceChannel.h"
#include "platform/posix/InstanceIdentity.h"
#include "ui/Commands.h"

class QSessionManager;

namespace snapzel {

namespace ui {
class DrawingColorBar;
}
class CaptureCommands;
class CaptureRouter;
class FtpUploads;
class ProgramHandOff;
class ColorNotationChoices;
class ColorTools;
class ScreenTools;
class Hotkeys;
class ImageSaver;
class InstanceDoor;
class OutputChoices;
class ScreenGrabber;
class MagnifierWindow;
class OptionsDialog;
class SoundPlayer;
class EditorWindow;
class TrayIcon;
class TrayMenu;
class UpdateCheck;

class MainController : public QObject {
  Q_OBJECT
 public:
  MainController(std::vector<std::string> ownArgs, std::optional<InstanceNames> names);
  ~MainController() override;

  // Creates the main window (hidden), opens the instance door and arms the start-up step.
  void Start();

  // The switch dispatcher for one command text.
  void ExecuteCommandLine(const std::string& text, CommandSource source);
  // A forwarded message, taken and run at once.
  void HandleInstanceMessage(const InstanceMessage& msg);
  // Takes a forwarded message (copies the shared block) and returns the command to run after
  // the second start has its answer; nothing when the message names none.
  std::function<void()> TakeInstanceMessage(const InstanceMessage& msg);

  // Says on stderr and in an error box (once the event loop runs) that further starts cannot
  // reach this instance.
  void ReportDoorFailure(const std::string& reason);

  void ShowEditor();
  // Hides the editor to the tray, as its close box does; documents stay open.
  void HideEditor();
  // Hides the editor for a capture or a language change, saving its placement first.
  void HideEditorSavingPlacement();
  void ExitProgram();
  // A language chosen in the options dialog (after ConfirmLanguageChange): stores it, opens
  // its file and has the long-lived windows apply their texts again, the editor hidden.
  void ApplyLanguage(const std::string& name);
  // The same for a language already stored (the options dialog writes it with its batch).
  void SwitchLanguage(const std::string& name);
  // Every long-lived window applies its texts again (language or classic-editor change).
  void ReapplyAllTexts();
  // The session ends (log-off, or a termination signal): close and quit without questions.
  void EndSession();

  CommandRegistry& commands() { return commands_; }
  EditorWindow* mainWindow() const { return mainWindow_.get(); }
  EditorToolState& toolState() { return toolState_; }
  // Output of captures (created by Start): the choices shown in the menus, the save routines
  // and the router every capture ends in.
  OutputChoices& outputChoices() { return *outputChoices_; }
  ImageSaver& imageSaver() { return *imageSaver_; }
  CaptureRouter& router() { return *router_; }
  // The FTP window's door (uploads, and the options dialog's TEST) and the other-program
  // hand-off.
  FtpUploads& ftpUploads() { return *ftpUploads_; }
  ProgramHandOff& programHandOff() { return *programHandOff_; }
  // Captures and the magnifier (created by Start).
  CaptureCommands& capture() { return *capture_; }
  MagnifierWindow& magnifier() { return *magnifier_; }
  // The program-wide busy state: a capture or screen tool runs, the tray menu is detached and
  // hotkeys start nothing.
  void SetBusy(bool busy);
  // The editor's own capture commands: the image then goes to the editor whatever the output.
  void RunCaptureFromEditor(Command c);

  // The colour text notation of the picker (created by Start).
  ColorNotationChoices& colorNotations() { return *colorNotations_; }
  // The tray icon and its menu (created by Start).
  TrayIcon& trayIcon() { return *trayIcon_; }
  TrayMenu& trayMenu() { return *trayMenu_; }
  // A colour copied from the palette window goes on top of the tray's colour history.
  void AddColorHistory(uint32_t colour, const QString& text);
  // The colour picker and the palette (created by Start); the editor's colour bar.
  ColorTools& colorTools() { return *colorTools_; }
  ScreenTools& screenTools() { return *screenTools_; }
  ui::DrawingColorBar& colorBar() { return *colorBar_; }
  // The editor's primary or secondary drawing colour (0x00BBGGRR), shown and kept.
  void SetDrawingColor(bool secondary, uint32_t colour);

  // The system-wide hotkeys (registered by Start); the options dialog edits their rows.
  Hotkeys& hotkeys() { return *hotkeys_; }
  // Registers every row and asks about the rows another program holds (the options dialog,
  // when confirmed, unregisters first).
  void RegisterHotkeys();
  // The question about rows another program holds; Yes opens the hotkey page.
  void ReportHotkeyFailures(const QStringList& failures);
  // The options dialog (created by Start).
  OptionsDialog& optionsDialog() { return *optionsDialog_; }
  // Handler of a pressed hotkey: while busy only the main window comes forward; else the
  // hotkey's command runs, and the magnifier, ruler and palette hotkeys close their window
  // when it is open.
  void DispatchHotkey(int id);
  // A tool window the hotkey of `tool` closes when it exists (pixel ruler, colour palette).
  void WireToolWindow(Command tool, std::function<bool()> exists, std::function<void()> close);

 signals:
  // ExitProgram is under way: release hotkeys, close tool windows.
  void exiting();
  // The long-lived windows (editor, magnifier, options dialog) connect their ApplyTexts here.
  void textsChanged();
  // The busy state changed (the tray detaches or attaches its menu).
  void busyChanged(bool busy);
  // The user wants to change hotkeys that could not be registered: the options dialog's
  // hotkey page.
  void hotkeyPageWanted();
  // An entry of the colour history was chosen: the palette opens on this colour (0x00BBGGRR).
  void colorHistoryChosen(uint32_t colour);

 private:
  void TimerAboutTimer();
  void CreateOutput();
  void CreateCapture();
  // Output type editor: show the editor and open the capture as a new document.
  void OpenCaptureInEditor(Bitmap32 image);
  void CreateTray();
  // A one-line notice on the desktop (the notification service, else the tray icon).
  void ShowNotice(const QString& text);
  void CreateColorTools();
  void CreateScreenTools();
  void CreateHotkeys();
  void CreateOptionsDialog();
  void BringMainWindowForward();
  void LoadMainWindowSettings();
  void DeleteTempFolder();
  void OnCommitDataRequest(QSessionManager& manager);

  std::vector<std::string> ownArgs_;
  std::optional<InstanceNames> names_;
  std::unique_ptr<EditorWindow> mainWindow_;
  std::unique_ptr<InstanceDoor> door_;
  std::unique_ptr<SoundPlayer> sound_;
  OutputChoices* outputChoices_ = nullptr;
  ImageSaver* imageSaver_ = nullptr;
  CaptureRouter* router_ = nullptr;
  FtpUploads* ftpUploads_ = nullptr;
  ProgramHandOff* programHandOff_ = nullptr;
  std::unique_ptr<ScreenGrabber> grabber_;
  std::unique_ptr<MagnifierWindow> magnifier_;
  CaptureCommands* capture_ = nullptr;
  ColorNotationChoices* colorNotations_ = nullptr;
  ColorTools* colorTools_ = nullptr;
  ScreenTools* screenTools_ = nullptr;
  ui::DrawingColorBar* colorBar_ = nullptr;
  std::unique_ptr<TrayMenu> trayMenu_;
  std::unique_ptr<TrayIcon> trayIcon_;
  std::unique_ptr<Hotkeys> hotkeys_;
  std::unique_ptr<UpdateCheck> updateCheck_;
  std::unique_ptr<OptionsDialog> optionsDialog_;
  struct ToolWindow {
    std::function<bool()> exists;
    std::function<void()> close;
  };
  std::map<Command, ToolWindow> toolWindows_;
  QTimer timerAbout_;
  CommandRegistry commands_;
  EditorToolState toolState_;
  bool placementRestored_ = false;
  bool exiting_ = false;
};

}  // namespace snapzel
