#include "app/TrayMenu.h"

#include <QTimer>

#include "capture/CaptureCommands.h"
#include "core/ProgramState.h"
#include "output/OutputChoices.h"
#include "tools/ColorNotationChoices.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

void AddSeparator(QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(name); }

}  // namespace

TrayMenu::TrayMenu(const CommandRegistry& commands, OutputChoices& outputs, ColorNotationChoices& notations,
                   QWidget* parent)
    : TrayPopupMenu(parent), commands_(commands) {
  setObjectName("TrayMenu");
  setWindowTitle("TrayMenu");

  QAction* banner = addAction(QString());
  banner->setObjectName("mnuTrayBanner");
  ui::MakeBannerItem(banner);
  AddSeparator(this, "mnuTraySP0");
  AddCommand(this, "mnuTrayOpenSnapzelEdit", Command::ShowEditor);
  AddSeparator(this, "mnuTraySP2");

  capture_ = AddSubmenu("mnuTrayCapture");
  outputType_ = capture_->AddSubmenu("mnuTraySettingCaptureType");
  for (int i = 0; i < kOutputTypeCount; ++i) outputType_->addAction(outputs.typeAction(static_cast<OutputType>(i)));
  outputType_->addSeparator();
  outputType_->addAction(outputs.autoSaveAction());
  defaultFormat_ = capture_->AddSubmenu("mnuSaveDefault");
  defaultFormat_->addActions(outputs.formatGroup()->actions());
  capture_->addSeparator();
  AddCommand(capture_, "mnuTrayCaptureFullScreen", Command::CaptureFullScreen);
  AddCommand(capture_, "mnuTrayCaptureActiveWindow", Command::CaptureActiveWindow);
  AddCommand(capture_, "mnuTrayCaptureControl", Command::CaptureControl);
  AddCommand(capture_, "mnuTrayCaptureRegion", Command::CaptureRegion);
  AddCommand(capture_, "mnuTrayCaptureFixedRect", Command::CaptureFixedRect);
  AddCommand(capture_, "mnuTrayCaptureFreeHand", Command::CaptureFreeHand);
  capture_->addSeparator();
  AddCommand(capture_, "mnuTrayCaptureRepeat", Command::CaptureRepeat);
  connect(capture_, &QMenu::aboutToShow, this,
          [this] { commandAction(Command::CaptureRepeat)->setEnabled(CaptureCommands::CanRepeat()); });

  AddCommand(this, "mnuTrayColorPicker", Command::ColorPicker);
  AddCommand(this, "mnuTrayColorPalette", Command::ColorPalette);
  AddCommand(this, "mnuTrayMagnifier", Command::Magnifier);
  AddCommand(this, "mnuTrayRuler", Command::PixelRuler);
  AddCommand(this, "mnuTrayProtractor", Command::Protractor);
  AddCommand(this, "mnuTrayCrossHair", Command::CrossHair);
  AddCommand(this, "mnuTrayPen", Command::WhiteBoard);
  AddSeparator(this, "N22");

  // The notation is chosen in the editor's Tools menu; the tray keeps the ticks.
  colorType_ = AddSubmenu("mnuTrayColorType");
  colorType_->addActions(notations.group()->actions());
  colorType_->menuAction()->setVisible(false);

  history_ = AddSubmenu("mnuColorHistory");
  clear_ = history_->addAction(QString());
  clear_->setObjectName("mnuListClear");
  connect(clear_, &QAction::triggered, this, &TrayMenu::ClearColorHistory);

  AddSeparator(this, "mnuTraySP4");
  AddCommand(this, "mnuTrayAbout", Command::About);
  AddCommand(this, "mnuTrayExit", Command::Exit);

  connect(this, &QMenu::aboutToShow, this, &TrayMenu::UpdateCommandStates);
  UpdateCommandStates();
  ApplyTexts();
}

QAction* TrayMenu::AddCommand(QMenu* menu, const char* name, Command c) {
  QAction* a = menu->addAction(QString());
  a->setObjectName(name);
  // Run once the menu has closed and left the screen's picture. While busy the menu is detached;
  // a panel that opens the exported menu itself may still send a choice, which is dropped.
  connect(a, &QAction::triggered, this, [this, c] {
    if (State().busy) return;
    QTimer::singleShot(0, this, [this, c] { commands_.Run(c); });
  });
  items_[c] = a;
  return a;
}

QAction* TrayMenu::commandAction(Command c) const {
  auto it = items_.find(c);
  return it == items_.end() ? nullptr : it->second;
}

void TrayMenu::UpdateCommandStates() {
  for (const auto& [command, action] : items_) action->setEnabled(commands_.IsWired(command));
  commandAction(Command::CaptureRepeat)->setEnabled(CaptureCommands::CanRepeat());
}

void TrayMenu::ApplyTexts() {
  auto set = [this](Command c, const QString& text) { commandAction(c)->setText(text); };
  set(Command::ShowEditor, ui::Translate("MainPopup", "MNU_OPEN_SNAPZEL", "Open Snapzel Image &Editor..."));
  capture_->setTitle(ui::Translate("MainPopup", "MNU_CAPTURE", "Screen &Capture"));
  outputType_->setTitle(ui::Translate("MainPopup", "MNU_OUTPUTTYPE", "Output &Type"));
  defaultFormat_->setTitle(ui::Translate("MainPopup", "MNU_OPT_DEFAULTFORMAT", "Default Image &Format"));
  set(Command::CaptureFullScreen, ui::Translate("MainPopup", "MNU_CAPTURE_FULLSCREEN", "Capture &Full-screen"));
  set(Command::CaptureActiveWindow, ui::Translate("MainPopup", "MNU_CAPTURE_ACTIVEWINDOW", "Capture &Active Window"));
  set(Command::CaptureControl, ui::Translate("MainPopup", "MNU_CAPTURE_CONTROL", "Capture Window &Control"));
  set(Command::CaptureRegion, ui::Translate("MainPopup", "MNU_CAPTURE_REGION", "Capture &Region"));
  set(Command::CaptureFixedRect, ui::Translate("MainPopup", "MNU_CAPTURE_FIXEDREGION", "Capture &Fixed Region"));
  set(Command::CaptureFreeHand, ui::Translate("MainPopup", "MNU_CAPTURE_FREEHAND", "Free&Hand Capture"));
  set(Command::CaptureRepeat, ui::Translate("MainPopup", "MNU_CAPTURE_REPEAT", "Repeat &Last Capture"));
  set(Command::ColorPicker, ui::Translate("MainPopup", "MNU_COLORPICKER", "Open Color &Picker..."));
  set(Command::ColorPalette, ui::Translate("MainPopup", "MNU_COLORPALETTE", "Show Color P&alette..."));
  set(Command::Magnifier, ui::Translate("MainPopup", "MNU_MAGNIFIER", "Show &Magnifier..."));
  set(Command::PixelRuler, ui::Translate("MainPopup", "MNU_PIXELRULER", "Show Pixel &Ruler..."));
  set(Command::Protractor, ui::Translate("MainPopup", "MNU_PROTRACTOR", "Show Pro&tractor"));
  set(Command::CrossHair, ui::Translate("MainPopup", "MNU_CROSSHAIR", "Show C&rossHair"));
  set(Command::WhiteBoard, ui::Translate("MainPopup", "MNU_WHITEBOARD", "Open &WhiteBoard"));
  colorType_->setTitle(ui::Translate("MainPopup", "MNU_COPYCOLORTYPE", "Copy Color &As"));
  history_->setTitle(ui::Translate("MainPopup", "MNU_COLORHISTORY", "Color &History"));
  clear_->setText(ui::Translate("MainPopup", "MNU_COLORHISTORY_CLEAR", "&Clear"));
  set(Command::About, ui::Translate("MainPopup", "MNU_ABOUT_SNAPZEL", "&About Snapzel..."));
  set(Command::Exit, ui::Translate("MainPopup", "MNU_EXIT_SNAPZEL", "E&xit"));
}

void TrayMenu::AddColorHistory(uint32_t colour, const QString& text) {
  auto* entry = new QAction(text, history_);
  ui::MakeColorEntry(entry, colour);
  connect(entry, &QAction::triggered, this,
          [this, colour] { QTimer::singleShot(0, this, [this, colour] { emit colorHistoryChosen(colour); }); });
  const QList<QAction*> actions = history_->actions();
  history_->insertAction(actions.isEmpty() ? nullptr : actions.first(), entry);
  ++historyCount_;
}

void TrayMenu::ClearColorHistory() {
  // Exactly the entries added, from the top.
  for (; historyCount_ > 0; --historyCount_) {
    QAction* top = history_->actions().first();
    history_->removeAction(top);
    top->deleteLater();
  }
}

}  // namespace snapzel
