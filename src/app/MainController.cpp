#include "app/MainController.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScreen>
#include <QSessionManager>
#include <QStandardPaths>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/Hotkeys.h"
#include "app/InstanceDoor.h"
#include "app/OptionsDialog.h"
#include "app/SecondInstance.h"
#include "app/TrayIcon.h"
#include "app/TrayMenu.h"
#include "app/UpdateCheck.h"
#include "capture/CaptureCommands.h"
#include "capture/MagnifierWindow.h"
#include "core/AsciiCase.h"
#include "core/EditorPlacement.h"
#include "core/Language.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "editor/ArrowDialog.h"
#include "editor/EditorServices.h"
#include "editor/EditorWindow.h"
#include "editor/ToolControls.h"
#include "editor/model/FrameSettings.h"
#include "output/CaptureRouter.h"
#include "output/FtpUploads.h"
#include "output/ImageSaver.h"
#include "output/OutputChoices.h"
#include "output/ProgramHandOff.h"
#include "platform/DesktopIntegration.h"
#include "platform/GlobalKeys.h"
#include "platform/ScreenGrabber.h"
#include "platform/posix/ProgramFolder.h"
#include "platform/posix/ShareMemory.h"
#include "platform/posix/SoundPlayer.h"
#include "platform/wayland/SessionGlobalKeys.h"
#include "platform/wayland/SessionScreenGrabber.h"
#include "tools/ColorNotationChoices.h"
#include "tools/ColorTools.h"
#include "tools/ScreenTools.h"
#include "ui/BitmapImage.h"
#include "ui/ColorDialog.h"
#include "ui/Cursors.h"
#include "ui/DesktopNotice.h"
#include "ui/DrawingColorBar.h"
#include "ui/MessageBoxes.h"
#include "ui/ProgramPictures.h"
#include "ui/QtTranslations.h"
#include "ui/SystemColors.h"
#include "ui/UiText.h"

namespace snapzel {

MainController::MainController(std::vector<std::string> ownArgs, std::optional<InstanceNames> names)
    : ownArgs_(std::move(ownArgs)), names_(std::move(names)) {
  commands_.Wire(Command::ShowEditor, [this] { ShowEditor(); });
  commands_.Wire(Command::HideEditor, [this] { HideEditor(); });
  commands_.Wire(Command::Exit, [this] { ExitProgram(); });
}

MainController::~MainController() {
  // A request still running ends here, before anything it could report to is gone.
  updateCheck_.reset();
  optionsDialog_.reset();
  // The hotkeys and the tray run commands; the captures use the magnifier and the grabber.
  hotkeys_.reset();
  trayIcon_.reset();
  trayMenu_.reset();
  delete capture_;
}

void MainController::Start() {
  ui::LoadActiveLanguage();
  ui::LoadQtTranslations(ReadSettingText(key::Language2));
  QApplication::setWindowIcon(ui::ProgramIcon());

  mainWindow_ = std::make_unique<EditorWindow>();
  connect(this, &MainController::textsChanged, mainWindow_.get(), &EditorWindow::ApplyTexts);
  CreateOutput();
  CreateCapture();
  mainWindow_->SetShowEditor([this] { ShowEditor(); });
  mainWindow_->SetCommandRegistry(&commands_, [this](Command c) { RunCaptureFromEditor(c); });
  mainWindow_->SetToolState(&toolState_);
  commands_.WireOpenFile([this](const std::string& path) { mainWindow_->OpenImageFile(path); });
  commands_.Wire(Command::OpenFromClipboard, [this] {
    if (!mainWindow_->isActiveWindow()) ShowEditor();
    mainWindow_->OpenFromClipboard();
  });
  mainWindow_->SetServices(MakeDesktopEditorServices(imageSaver_));
  router_->ConnectEditor([this](Bitmap32 image) { OpenCaptureInEditor(std::move(image)); });
  mainWindow_->SetSendTargets([this](const Bitmap32& image) { return imageSaver_->SaveToTempFolder(image); },
                              [this](const std::string& path) { ftpUploads_->UploadToFtp(path); },
                              [this](const std::string& path) { programHandOff_->SendToExternalProgram(path); });
  CreateTray();
  CreateColorTools();
  CreateScreenTools();
  connect(qApp, &QGuiApplication::commitDataRequest, this, &MainController::OnCommitDataRequest);

  State() = ProgramState{};
  LoadMainWindowSettings();
  // The question waits while a capture, a screen tool or an editor dialog runs.
  updateCheck_ = std::make_unique<UpdateCheck>([] { return State().busy; });
  connect(this, &MainController::exiting, updateCheck_.get(), &UpdateCheck::Stop);
  updateCheck_->Start();

  CreateHotkeys();
  CreateOptionsDialog();

  timerAbout_.setSingleShot(true);
  timerAbout_.setInterval(30);
  connect(&timerAbout_, &QTimer::timeout, this, [this] { ui::RunGuarded([this] { TimerAboutTimer(); }); });
  timerAbout_.start();

  // The temp folder of the last run goes before any capture of this one can be saved there
  // (the own command line's or a forwarded one) and handed to a program or server.
  DeleteTempFolder();
  // Last: a second start finds this instance only once it is complete.
  if (names_) {
    door_ = std::make_unique<InstanceDoor>([this](const InstanceMessage& m) { return TakeInstanceMessage(m); });
    if (!door_->Open(names_->socketPath)) ReportDoorFailure(names_->socketPath + ": " + door_->error());
  }
}

void MainController::ReportDoorFailure(const std::string& reason) {
  std::fprintf(stderr, "snapzel: further starts cannot reach this instance (%s)\n", reason.c_str());
  // Shown once the event loop runs, like every start-up message.
  QTimer::singleShot(0, this, [reason] {
    ui::ShowErrorBox(ui::Translate("Message", "MSG_INSTANCE_DOOR_FAILED",
                                   "Snapzel cannot receive commands from further starts: starting it again "
                                   "will not reach this instance.") +
                     "\n" + QString::fromStdString(reason));
  });
}

void MainController::CreateOutput() {
  sound_ = std::make_unique<SoundPlayer>();
  outputChoices_ = new OutputChoices(this);
  imageSaver_ = new ImageSaver(Folders().tempFolder, this);
  router_ = new CaptureRouter(*outputChoices_, *imageSaver_, *sound_, Folders().soundFile, this);
  connect(outputChoices_, &OutputChoices::defaultFormatChanged, imageSaver_, &ImageSaver::SetDialogFormat);
  connect(this, &MainController::textsChanged, outputChoices_, &OutputChoices::ApplyTexts);
  ftpUploads_ = new FtpUploads(this);
  router_->ConnectFtpUpload([this](const std::string& path) { ftpUploads_->UploadToFtp(path); });
  programHandOff_ = new ProgramHandOff([this] { router_->PlayCaptureSound(); }, this);
  router_->ConnectExternalProgram(
      [this](const std::string& path) { programHandOff_->SendToExternalProgram(path); });
}

void MainController::CreateCapture() {
  ui::LoadProgramCursors();
  grabber_ = CreateSessionScreenGrabber();
  magnifier_ = std::make_unique<MagnifierWindow>(*grabber_);
  magnifier_->SetOutputTypeSource([this]() -> std::optional<int> {
    if (auto type = outputChoices_->CurrentOutputType()) return static_cast<int>(*type);
    return std::nullopt;
  });
  connect(this, &MainController::textsChanged, magnifier_.get(), &MagnifierWindow::ApplyTexts);
  connect(this, &MainController::exiting, magnifier_.get(), &MagnifierWindow::HideWindow);

  CaptureHost host;
  host.editorVisible = [this] { return mainWindow_->isVisible(); };
  host.hideEditor = [this] { HideEditorSavingPlacement(); };
  host.showEditor = [this] { ShowEditor(); };
  host.editorIsOutput = [this] { return outputChoices_->CurrentOutputType() == OutputType::Editor; };
  host.route = [this](const CaptureResult& capture) { router_->RouteCapture(capture); };
  host.setBusy = [this](bool busy) { SetBusy(busy); };
  host.showNote = [this](const QString& text) { mainWindow_->SetStatusPanel(0, text); };
  host.notice = [this](const QString& text) { ShowNotice(text); };
  capture_ = new CaptureCommands(std::move(host), *grabber_, *magnifier_, this);

  auto wire = [this](Command c, void (CaptureCommands::*run)()) {
    commands_.Wire(c, [this, run] { ui::RunGuarded([this, run] { (capture_->*run)(); }); });
  };
  wire(Command::CaptureFullScreen, &CaptureCommands::CaptureFullScreen);
  wire(Command::CaptureActiveWindow, &CaptureCommands::CaptureActiveWindow);
  wire(Command::CaptureControl, &CaptureCommands::CaptureControl);
  wire(Command::CaptureRegion, &CaptureCommands::CaptureRegion);
  wire(Command::CaptureFixedRect, &CaptureCommands::CaptureFixedRect);
  wire(Command::CaptureFreeHand, &CaptureCommands::CaptureFreeHand);
  wire(Command::CaptureRepeat, &CaptureCommands::CaptureRepeat);
  wire(Command::Magnifier, &CaptureCommands::ShowMagnifier);
}

void MainController::ShowNotice(const QString& text) {
  ui::ShowDesktopNotice(QStringLiteral("Snapzel"), text, [this](const QString& title, const QString& body) {
    if (trayIcon_ && QSystemTrayIcon::isSystemTrayAvailable() && trayIcon_->icon().isVisible())
      trayIcon_->icon().showMessage(title, body, QSystemTrayIcon::Information, 4000);
  });
}

void MainController::CreateTray() {
  colorNotations_ = new ColorNotationChoices(this);
  trayMenu_ = std::make_unique<TrayMenu>(commands_, *outputChoices_, *colorNotations_);
  trayIcon_ = std::make_unique<TrayIcon>(commands_, *trayMenu_);
  mainWindow_->SetCaptureChoices(*outputChoices_, colorNotations_->group());
  router_->ConnectNotice([this](const QString& text) { ShowNotice(text); });
  connect(trayMenu_.get(), &TrayMenu::colorHistoryChosen, this, &MainController::colorHistoryChosen);
  connect(this, &MainController::busyChanged, trayIcon_.get(), &TrayIcon::SetBusy);
  connect(this, &MainController::textsChanged, trayMenu_.get(), &TrayMenu::ApplyTexts);
  connect(this, &MainController::textsChanged, trayIcon_.get(), &TrayIcon::ApplyTexts);
}

void MainController::CreateColorTools() {
  ui::InstallSystemColors();
  ColorToolsHost host;
  host.setBusy = [this](bool busy) { SetBusy(busy); };
  host.addColorHistory = [this](ColorValue c, const QString& text) { AddColorHistory(c, text); };
  host.setEditorColor = [this](bool secondary, ColorValue c) { SetDrawingColor(secondary, c); };
  host.playCaptureSound = [this] { router_->PlayCaptureSound(); };
  host.notationStored = [this](int n) {
    if (n >= 0 && n < kColorNotationCount) colorNotations_->action(static_cast<ColorNotation>(n))->setChecked(true);
  };
  host.setPaletteChecked = [this](bool open) {
    QAction* item = trayMenu_->commandAction(Command::ColorPalette);
    item->setCheckable(true);
    item->setChecked(open);
  };
  colorTools_ = new ColorTools(std::move(host), *capture_, this);
  ui::SetColorDialog([this](QWidget* parent, ColorValue start) { return colorTools_->ChooseColor(parent, start); });
  commands_.Wire(Command::ColorPicker, [this] { ui::RunGuarded([this] { colorTools_->StartColorPicker(false); }); });
  commands_.Wire(Command::ColorPalette, [this] { ui::RunGuarded([this] { colorTools_->ShowPalette(); }); });
  WireToolWindow(Command::ColorPalette, [this] { return colorTools_->paletteOpen(); },
                 [this] { colorTools_->ClosePalette(); });
  connect(this, &MainController::colorHistoryChosen, this, [this](uint32_t c) { colorTools_->ShowPalette(c); });

  colorBar_ = new ui::DrawingColorBar;
  connect(colorBar_, &ui::DrawingColorBar::colorChanged, this, &MainController::SetDrawingColor);
  connect(colorBar_, &ui::DrawingColorBar::colorPickerWanted, this,
          [this] { ui::RunGuarded([this] { colorTools_->StartColorPicker(true); }); });
  connect(this, &MainController::textsChanged, colorBar_, &ui::DrawingColorBar::ApplyTexts);
  mainWindow_->RibbonGroupContent(RibbonGroup::Color)->addWidget(colorBar_);
  mainWindow_->ShowRibbonGroup(RibbonGroup::Color, true);
}

void MainController::CreateScreenTools() {
  screenTools_ = new ScreenTools(*capture_, this);
  commands_.Wire(Command::Protractor, [this] { ui::RunGuarded([this] { screenTools_->StartProtractor(); }); });
  commands_.Wire(Command::CrossHair, [this] { ui::RunGuarded([this] { screenTools_->StartCrossHair(); }); });
  commands_.Wire(Command::PixelRuler, [this] { ui::RunGuarded([this] { screenTools_->ShowRuler(); }); });
  commands_.Wire(Command::WhiteBoard, [this] { ui::RunGuarded([this] { screenTools_->StartWhiteBoard(); }); });
  // The whiteboard's arrow button opens the editor's arrow settings over its tool bar.
  // The preview draws in the pen's colour; the editor's lines take the heads chosen here.
  screenTools_->SetArrowSettings([this](QWidget* parent, QPoint at, Pixel pen) {
    auto* dialog = new ArrowDialog([pen] { return pen; }, [] { return kOpaqueBlack; }, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->onClosed = [this](const ArrowStyle& style) { mainWindow_->toolControls().SetArrows(style); };
    dialog->Open(at);
  });
  WireToolWindow(Command::PixelRuler, [this] { return screenTools_->rulerOpen(); }, [this] { screenTools_->CloseRuler(); });
}

void MainController::SetDrawingColor(bool secondary, uint32_t colour) {
  (secondary ? toolState_.rightColor : toolState_.leftColor) = static_cast<int>(colour);
  colorBar_->SetColor(secondary, colour);
}

void MainController::AddColorHistory(uint32_t colour, const QString& text) { trayMenu_->AddColorHistory(colour, text); }

void MainController::CreateHotkeys() {
  // Keys are grabbed on the X display the program shows on, or bound through the desktop portal
  // in a Wayland session; elsewhere (Qt's offscreen platform) there are none.
  SessionGlobalKeys session = CreateSessionGlobalKeys();
  hotkeys_ = std::make_unique<Hotkeys>(std::move(session.keys), session.route == GlobalKeysRoute::DesktopSettings);
  connect(hotkeys_.get(), &Hotkeys::hotkeyPressed, this, [this](int id) { ui::RunGuarded([&] { DispatchHotkey(id); }); });
  connect(this, &MainController::exiting, hotkeys_.get(), &Hotkeys::UnregisterHotkeys);
  hotkeys_->LoadHotkeys();
  const QStringList failures = hotkeys_->RegisterHotkeys();
  // Asked once the event loop runs, so forwarded starts are answered meanwhile.
  if (!failures.isEmpty()) QTimer::singleShot(0, this, [this, failures] { ReportHotkeyFailures(failures); });
}

void MainController::CreateOptionsDialog() {
  DesktopFolders folders =
      UserDesktopFolders(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString());
  // The entries show the program's own icon, drawn in code.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (ui::ProgramIcon().pixmap(256, 256).save(&buffer, "PNG")) folders.iconPng = png.toStdString();
  auto desktop = CreateDesktopIntegration(std::move(folders));
  optionsDialog_ = std::make_unique<OptionsDialog>(*this, std::move(desktop));
  connect(this, &MainController::textsChanged, optionsDialog_.get(), &OptionsDialog::ApplyTexts);
  OptionsDialog* d = optionsDialog_.get();
  commands_.Wire(Command::About, [d] { d->ShowPage(OptionsPageIndex::About); });
  commands_.Wire(Command::Options, [d] { d->ShowPage(OptionsPageIndex::Capture); });
  connect(this, &MainController::hotkeyPageWanted, d, [d] { d->ShowPage(OptionsPageIndex::HotKeys); });
  auto wanted = [d](OptionsPage page, OptionsField field) {
    QWidget* focus = field == OptionsField::AutoSaveFolder    ? d->autoSaveFolderField()
                     : field == OptionsField::ExternalProgram ? d->programField()
                                                              : d->ftpHostField();
    d->ShowPage(static_cast<OptionsPageIndex>(page), focus);
  };
  connect(outputChoices_, &OutputChoices::optionsWanted, d, wanted);
  connect(programHandOff_, &ProgramHandOff::optionsWanted, d, wanted);
  mainWindow_->UpdateCommandStates();
}

void MainController::RegisterHotkeys() {
  const QStringList failures = hotkeys_->RegisterHotkeys();
  if (!failures.isEmpty()) ReportHotkeyFailures(failures);
}

void MainController::ReportHotkeyFailures(const QStringList& failures) {
  if (Hotkeys::AskToChangeHotkeys(failures)) emit hotkeyPageWanted();
}

void MainController::WireToolWindow(Command tool, std::function<bool()> exists, std::function<void()> close) {
  toolWindows_[tool] = {std::move(exists), std::move(close)};
}

void MainController::BringMainWindowForward() {
  EditorWindow* w = mainWindow_.get();
  if (!w->isVisible()) return;
  w->raise();
  w->activateWindow();
}

void MainController::DispatchHotkey(int id) {
  if (State().busy) {
    BringMainWindowForward();
    return;
  }
  auto toggle = [this](Command tool) {
    auto it = toolWindows_.find(tool);
    if (it != toolWindows_.end() && it->second.exists && it->second.exists()) {
      it->second.close();
      return;
    }
    commands_.Run(tool);
  };
  namespace h = hotkey_id;
  switch (id) {
    case h::FullScreen: commands_.Run(Command::CaptureFullScreen); break;
    case h::Control: commands_.Run(Command::CaptureControl); break;
    case h::Region: commands_.Run(Command::CaptureRegion); break;
    case h::ColorPicker: commands_.Run(Command::ColorPicker); break;
    case h::WhiteBoard: commands_.Run(Command::WhiteBoard); break;
    case h::ActiveWindow: commands_.Run(Command::CaptureActiveWindow); break;
    case h::FreeHand: commands_.Run(Command::CaptureFreeHand); break;
    case h::FixedRect: commands_.Run(Command::CaptureFixedRect); break;
    case h::CrossHair: commands_.Run(Command::CrossHair); break;
    case h::Protractor: commands_.Run(Command::Protractor); break;
    case h::Repeat: commands_.Run(Command::CaptureRepeat); break;
    case h::Editor: commands_.Run(Command::ShowEditor); break;
    case h::Magnifier:
      if (magnifier_->isVisible() && magnifier_->mode() == MagnifierMode::FreeStanding)
        magnifier_->Close();
      else
        commands_.Run(Command::Magnifier);
      break;
    case h::Ruler: toggle(Command::PixelRuler); break;
    case h::Palette: toggle(Command::ColorPalette); break;
    default: break;
  }
}

void MainController::SetBusy(bool busy) {
  if (State().busy == busy) return;
  State().busy = busy;
  emit busyChanged(busy);
}

void MainController::RunCaptureFromEditor(Command c) {
  State().captureFromEditor = true;
  if (!commands_.Run(c)) State().captureFromEditor = false;
}

void MainController::OpenCaptureInEditor(Bitmap32 image) {
  ShowEditor();
  // A frame that cannot be applied leaves the capture as it is; the capture is never lost.
  if (const std::string problem = ApplyAutoFrame(image); !problem.empty()) {
    std::fprintf(stderr, "snapzel: automatic frame: %s\n", problem.c_str());
    ShowNotice(ui::Translate("Message", "MSG_FRAME_FAILED", "The frame could not be applied.") + " " +
               QString::fromStdString(problem));
  }
  mainWindow_->NewDocumentFromBitmap(std::move(image), "");
}

void MainController::LoadMainWindowSettings() {
  toolState_ = LoadEditorToolState();
  mainWindow_->SetToolState(&toolState_);
  mainWindow_->toolControls().LoadPaletteType();
  colorBar_->SetColor(false, static_cast<uint32_t>(toolState_.leftColor));
  colorBar_->SetColor(true, static_cast<uint32_t>(toolState_.rightColor));
  outputChoices_->LoadStartupSelection();
  colorNotations_->LoadStartupSelection();
  router_->ReloadOptions();
  if (ReadSettingBool(key::OpenEditorWhenStart)) ShowEditor();
}

void MainController::TimerAboutTimer() {
  timerAbout_.stop();
  int firstRun = ReadSetting(key::FirstRun);
  bool aboutAsked = !ownArgs_.empty() && ToLowerAscii(ownArgs_.front()) == "/about";
  if (firstRun != ProgramVersionNumber || aboutAsked) {
    WriteSetting(key::FirstRun, ProgramVersionNumber);
    commands_.Run(Command::About);
  }
  // Without a system tray (a stock GNOME session has none) nothing would show that the program
  // runs: the editor comes up, unless the command line starts a capture or a tool.
  if (!QSystemTrayIcon::isSystemTrayAvailable() &&
      !StartsCaptureOrTool(PlanCommand(BuildCommandText(ownArgs_), CommandSource::OwnCommandLine).action)) {
    ShowEditor();
    mainWindow_->ShowStatusHint(ui::Translate(
        "Message", "MSG_NOTRAY_HINT",
        "No system tray was found. Snapzel keeps running with its hotkeys when this window is closed; "
        "start Snapzel again to show it, or run \"snapzel /exit\" to end it."));
  }
  HandleInstanceMessage({WM_INSTANCE_COMMAND, static_cast<int32_t>(CommandSource::OwnCommandLine), 0});
}

void MainController::DeleteTempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(Folders().tempFolder, ec);
}

void MainController::HandleInstanceMessage(const InstanceMessage& msg) {
  if (auto work = TakeInstanceMessage(msg)) work();
}

std::function<void()> MainController::TakeInstanceMessage(const InstanceMessage& msg) {
  if (msg.message == WM_INSTANCE_SHOW) {
    if (msg.wParam != kInstanceShowParam || msg.lParam != kInstanceShowParam) return {};
    return [this] { ui::RunGuarded([this] { ShowEditor(); }); };
  }
  if (msg.message != WM_INSTANCE_COMMAND) return {};
  std::string text;
  CommandSource source;
  if (msg.wParam == static_cast<int32_t>(CommandSource::SharedMemory)) {
    // Copied now: the second start removes the block once it has its answer.
    source = CommandSource::SharedMemory;
    if (names_) {
      try {
        ShareMemory block;
        if (block.OpenMapping(names_->sharedBlock, kSharedBlockSize, ShareMemory::Open::ExistingOnly))
          text = block.ReadText();
      } catch (const std::exception&) {
        return {};  // not the user's own block: nothing to run
      }
    }
  } else if (msg.wParam == static_cast<int32_t>(CommandSource::OwnCommandLine)) {
    source = CommandSource::OwnCommandLine;
    text = BuildCommandText(ownArgs_);
  } else {
    return {};
  }
  return [this, text, source] { ui::RunGuarded([&] { ExecuteCommandLine(text, source); }); };
}

void MainController::ExecuteCommandLine(const std::string& text, CommandSource source) {
  CommandPlan plan = PlanCommand(text, source);
  if (plan.action != Switch::None && !(State().busy && StartsCaptureOrTool(plan.action)))
    commands_.Run(CommandForSwitch(plan.action));
  if (plan.fileCandidate.empty()) return;
  std::error_code ec;
  if (std::filesystem::is_regular_file(plan.fileCandidate, ec)) {
    if (!mainWindow_->isActiveWindow()) ShowEditor();
    commands_.OpenFile(plan.fileCandidate);
  }
}

void MainController::ShowEditor() {
  EditorWindow* w = mainWindow_.get();
  if (!w->isVisible()) {
    StoredPlacement p = ReadStoredPlacement();
    QScreen* screen = QGuiApplication::primaryScreen();
    QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
    Rect desktop = screen ? ui::FromQRect(screen->virtualGeometry()) : Rect::FromSize(0, 0, 1024, 768);
    Rect r = PlaceEditorOnDesktop(p, screenSize.width(), screenSize.height(), desktop);
    w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    w->setGeometry(ui::ToQRect(r));
    placementRestored_ = true;
    if (p.maximized) w->setWindowState(w->windowState() | Qt::WindowMaximized);
  } else if (w->isMinimized()) {
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
  }
  w->show();
  w->raise();
  w->activateWindow();
  w->update();
}

void MainController::HideEditor() { mainWindow_->close(); }

void MainController::HideEditorSavingPlacement() {
  EditorWindow* w = mainWindow_.get();
  if (!w->isVisible()) return;
  SavePlacement(w->isMaximized(), ui::FromQRect(w->normalGeometry()));
  w->hide();
}

void MainController::ApplyLanguage(const std::string& name) {
  WriteSetting(key::Language2, name);
  SwitchLanguage(name);
}

void MainController::SwitchLanguage(const std::string& name) {  // Opened by name rather than through the first-start choice, which must never overrule it.
  OpenLanguage(name);
  ui::LoadQtTranslations(name);
  HideEditorSavingPlacement();
  ReapplyAllTexts();
}

void MainController::ReapplyAllTexts() { emit textsChanged(); }

void MainController::ExitProgram() {
  if (exiting_) return;
  EditorWindow* w = mainWindow_.get();
  if (w->HasUnsavedDocuments()) {
    auto answer = ui::AskQuestion(
        ui::Translate("Message", "MSG_CLOSEALLIMAGE", "Do you want to close all unsaved images?"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) {
      ShowEditor();
      return;
    }
  }
  exiting_ = true;
  emit exiting();

  State().skipSavePrompts = true;
  bool wasMaximized = w->isMaximized();
  const Rect normal = ui::FromQRect(w->normalGeometry());
  w->hide();
  w->CloseAllDocumentsWithoutPrompt();

  // A settings file that cannot be written is reported, but never keeps the user from exiting.
  ui::RunGuarded([&] { SavePlacement(wasMaximized, normal, placementRestored_); });
  ui::RunGuarded([&] { SaveEditorToolState(toolState_); });

  CloseActiveLanguage();
  if (door_) door_->Close();
  QApplication::quit();
}

void MainController::EndSession() {
  if (exiting_) return;
  exiting_ = true;
  State().shutdownPending = true;
  if (updateCheck_) updateCheck_->Stop();
  mainWindow_->close();
  if (door_) door_->Close();
  QApplication::quit();
}

void MainController::OnCommitDataRequest(QSessionManager& manager) {
  Q_UNUSED(manager);
  EndSession();
}

}  // namespace snapzel
