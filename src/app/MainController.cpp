#include "app/MainController.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSessionManager>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/EditorPlacement.h"
#include "app/InstanceDoor.h"
#include "app/Cursors.h"
#include "app/MessageBoxes.h"
#include "app/SecondInstance.h"
#include "app/UiText.h"
#include "capture/CaptureCommands.h"
#include "capture/MainForm.h"
#include "core/Language.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "editor/EditorServices.h"
#include "editor/MDIEditorForm.h"
#include "output/CaptureRouter.h"
#include "output/ImageSaver.h"
#include "output/OutputChoices.h"
#include "platform/ScreenGrabber.h"
#include "platform/posix/SoundPlayer.h"
#include "platform/posix/ProgramFolder.h"
#include "platform/posix/ShareMemory.h"

namespace snapzel {

namespace {

// The end-to-end tests run commands that have no switch (the tray's repeat) through the
// instance door. Only the same user can reach the door, and only a program started with
// SNAPZEL_TEST_HOOKS=1 listens to this message.
constexpr uint32_t kTestRunCommand = 1199;

bool TestHooksEnabled() {
  static const bool enabled = [] {
    const char* v = std::getenv("SNAPZEL_TEST_HOOKS");
    return v && std::string(v) == "1";
  }();
  return enabled;
}

}  // namespace

MainController::MainController(std::vector<std::string> ownArgs, std::optional<InstanceNames> names)
    : ownArgs_(std::move(ownArgs)), names_(std::move(names)) {
  commands_.Wire(Command::ShowEditor, [this] { ShowEditor(); });
  commands_.Wire(Command::HideEditor, [this] { HideEditor(); });
  commands_.Wire(Command::Exit, [this] { ExitProgram(); });
}

MainController::~MainController() {
  // The captures use the magnifier and the grabber: they go first.
  delete capture_;
}

void MainController::Start() {
  ui::LoadActiveLanguage();

  mainWindow_ = std::make_unique<TfrmMDIEditor>();
  connect(this, &MainController::textsChanged, mainWindow_.get(), &TfrmMDIEditor::ApplyTexts);
  CreateOutput();
  CreateCapture();
  mainWindow_->SetShowEditor([this] { ShowEditor(); });
  mainWindow_->SetCommandRegistry(&commands_, [this](Command c) { RunCaptureFromEditor(c); });
  commands_.WireOpenFile([this](const std::string& path) { mainWindow_->OpenImageFile(path); });
  commands_.Wire(Command::OpenFromClipboard, [this] {
    if (!mainWindow_->isActiveWindow()) ShowEditor();
    mainWindow_->OpenFromClipboard();
  });
  mainWindow_->SetServices(MakeDesktopEditorServices(imageSaver_));
  router_->ConnectEditor([this](Bitmap32 image) { OpenCaptureInEditor(std::move(image)); });
  connect(qApp, &QGuiApplication::commitDataRequest, this, &MainController::OnCommitDataRequest);

  State() = ProgramState{};
  LoadMainWindowSettings();

  if (names_) {
    door_ = std::make_unique<InstanceDoor>([this](const InstanceMessage& m) { HandleInstanceMessage(m); });
    door_->Open(names_->socketPath);
  }

  timerAbout_.setSingleShot(true);
  timerAbout_.setInterval(30);
  connect(&timerAbout_, &QTimer::timeout, this, [this] { ui::RunGuarded([this] { TimerAboutTimer(); }); });
  timerAbout_.start();
}

void MainController::CreateOutput() {
  sound_ = std::make_unique<SoundPlayer>();
  outputChoices_ = new OutputChoices(this);
  imageSaver_ = new ImageSaver(Folders().tempFolder, this);
  router_ = new CaptureRouter(*outputChoices_, *imageSaver_, *sound_, Folders().soundFile, this);
  connect(outputChoices_, &OutputChoices::defaultFormatChanged, imageSaver_, &ImageSaver::SetDialogFormat);
  connect(this, &MainController::textsChanged, outputChoices_, &OutputChoices::ApplyTexts);
}

void MainController::CreateCapture() {
  ui::LoadProgramCursors();
  grabber_ = CreateScreenGrabber();
  magnifier_ = std::make_unique<TfrmMain>(*grabber_);
  magnifier_->SetOutputTypeSource([this]() -> std::optional<int> {
    if (auto type = outputChoices_->CurrentOutputType()) return static_cast<int>(*type);
    return std::nullopt;
  });
  connect(this, &MainController::textsChanged, magnifier_.get(), &TfrmMain::ApplyTexts);
  connect(this, &MainController::exiting, magnifier_.get(), &TfrmMain::HideWindow);

  CaptureHost host;
  host.editorVisible = [this] { return mainWindow_->isVisible(); };
  host.hideEditor = [this] { HideEditorSavingPlacement(); };
  host.showEditor = [this] { ShowEditor(); };
  host.editorIsOutput = [this] { return outputChoices_->CurrentOutputType() == OutputType::Editor; };
  host.route = [this](const CaptureResult& capture) { router_->RouteCapture(capture); };
  host.setBusy = [this](bool busy) { SetBusy(busy); };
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
  mainWindow_->NewDocumentFromBitmap(std::move(image), "");
}

void MainController::LoadMainWindowSettings() {
  toolState_ = LoadEditorToolState();
  outputChoices_->LoadStartupSelection();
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
  HandleInstanceMessage({WM_INSTANCE_COMMAND, static_cast<int32_t>(CommandSource::OwnCommandLine), 0});
  DeleteTempFolder();
}

void MainController::DeleteTempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(Folders().tempFolder, ec);
}

void MainController::HandleInstanceMessage(const InstanceMessage& msg) {
  ui::RunGuarded([&] {
    if (msg.message == WM_INSTANCE_SHOW) {
      if (msg.wParam == kInstanceShowParam && msg.lParam == kInstanceShowParam) ShowEditor();
      return;
    }
    if (msg.message == kTestRunCommand && TestHooksEnabled()) {
      if (msg.wParam >= 0 && msg.wParam < static_cast<int32_t>(Command::Count))
        commands_.Run(static_cast<Command>(msg.wParam));
      return;
    }
    if (msg.message != WM_INSTANCE_COMMAND) return;
    if (msg.wParam == static_cast<int32_t>(CommandSource::SharedMemory)) {
      std::string text;
      if (names_) {
        ShareMemory block;
        if (block.OpenMapping(names_->sharedBlock, kSharedBlockSize, ShareMemory::Open::ExistingOnly))
          text = block.ReadText();
      }
      ExecuteCommandLine(text, CommandSource::SharedMemory);
    } else if (msg.wParam == static_cast<int32_t>(CommandSource::OwnCommandLine)) {
      ExecuteCommandLine(BuildCommandText(ownArgs_), CommandSource::OwnCommandLine);
    }
  });
}

void MainController::ExecuteCommandLine(const std::string& text, CommandSource source) {
  CommandPlan plan = PlanCommand(text, source);
  if (plan.action != Switch::None) commands_.Run(CommandForSwitch(plan.action));
  if (plan.fileCandidate.empty()) return;
  std::error_code ec;
  if (std::filesystem::is_regular_file(plan.fileCandidate, ec)) {
    if (!mainWindow_->isActiveWindow()) ShowEditor();
    commands_.OpenFile(plan.fileCandidate);
  }
}

void MainController::ShowEditor() {
  TfrmMDIEditor* w = mainWindow_.get();
  if (!w->isVisible()) {
    StoredPlacement p = ReadStoredPlacement();
    QScreen* screen = QGuiApplication::primaryScreen();
    QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
    Rect r = PlaceEditor(p, screenSize.width(), screenSize.height());
    w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    w->setGeometry(r.left, r.top, r.Width(), r.Height());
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
  TfrmMDIEditor* w = mainWindow_.get();
  if (!w->isVisible()) return;
  QRect g = w->normalGeometry();
  SavePlacement(w->isMaximized(), Rect::FromSize(g.x(), g.y(), g.width(), g.height()));
  w->hide();
}

void MainController::ApplyLanguage(const std::string& name) {
  WriteSetting(key::Language2, name);
  // Opened by name rather than through the first-start choice, which must never overrule it.
  OpenLanguage(name);
  HideEditorSavingPlacement();
  ReapplyAllTexts();
}

void MainController::ReapplyAllTexts() { emit textsChanged(); }

void MainController::ExitProgram() {
  if (exiting_) return;
  TfrmMDIEditor* w = mainWindow_.get();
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
  QRect g = w->normalGeometry();
  w->hide();
  w->CloseAllDocumentsWithoutPrompt();

  // A settings file that cannot be written is reported, but never keeps the user from exiting.
  ui::RunGuarded([&] {
    SavePlacement(wasMaximized, Rect::FromSize(g.x(), g.y(), g.width(), g.height()), placementRestored_);
  });
  ui::RunGuarded([&] { SaveEditorToolState(toolState_); });

  CloseActiveLanguage();
  if (door_) door_->Close();
  QApplication::quit();
}

void MainController::EndSession() {
  if (exiting_) return;
  exiting_ = true;
  State().shutdownPending = true;
  mainWindow_->close();
  if (door_) door_->Close();
  QApplication::quit();
}

void MainController::OnCommitDataRequest(QSessionManager& manager) {
  Q_UNUSED(manager);
  EndSession();
}

}  // namespace snapzel
