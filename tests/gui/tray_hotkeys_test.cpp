#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QSignalSpy>
#include <set>

#include "../unit/scratch_folder.h"
#include "app/Hotkeys.h"
#include "app/MainController.h"
#include "app/TrayIcon.h"
#include "app/TrayMenu.h"
#include "app/TrayMenuStyle.h"
#include "capture/MagnifierWindow.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "modal_driver.h"
#include "tools/ColorNotationChoices.h"

namespace snapzel {
namespace {

// The display's key grabs, played by a test: combinations in `refused` belong to another
// program; presses arrive through a pipe, as X events arrive on the connection's socket.
class FakeKeys final : public GlobalKeys {
 public:
  FakeKeys(std::set<std::pair<uint32_t, uint8_t>> refused, std::set<std::pair<uint32_t, uint8_t>>* held)
      : refused_(std::move(refused)), held_(held) {
    if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) pipe_[0] = pipe_[1] = -1;
  }
  ~FakeKeys() override {
    ::close(pipe_[0]);
    ::close(pipe_[1]);
  }
  bool Available() const override { return true; }
  int EventFd() const override { return pipe_[0]; }
  bool Grab(const KeyCombination& k) override {
    if (refused_.count({k.keysym, k.modifiers})) return false;
    held_->insert({k.keysym, k.modifiers});
    return true;
  }
  void Ungrab(const KeyCombination& k) override { held_->erase({k.keysym, k.modifiers}); }
  std::vector<KeyCombination> TakePresses() override {
    char buffer[64];
    while (::read(pipe_[0], buffer, sizeof buffer) > 0) {
    }
    return std::exchange(presses_, {});
  }
  void Press(const KeyCombination& k) {
    presses_.push_back(k);
    [[maybe_unused]] ssize_t n = ::write(pipe_[1], "k", 1);
  }

 private:
  std::set<std::pair<uint32_t, uint8_t>> refused_;
  std::set<std::pair<uint32_t, uint8_t>>* held_;
  std::vector<KeyCombination> presses_;
  int pipe_[2] = {-1, -1};
};

const KeyCombination kPrint{keysym::Print, 0};
const KeyCombination kAltPrint{keysym::Print, ModAlt};
const KeyCombination kShiftCtrlQ{keysym::LetterA + ('q' - 'a'), ModShift | ModCtrl};

class HotkeysTest : public ::testing::Test {
 protected:
  void SetUp() override { SetSettingsFilePath(dir_.path() + "/snapzel.ini"); }
  Hotkeys& Make(std::set<std::pair<uint32_t, uint8_t>> refused = {}) {
    auto keys = std::make_unique<FakeKeys>(std::move(refused), &held_);
    fake_ = keys.get();
    hotkeys_ = std::make_unique<Hotkeys>(std::move(keys));
    return *hotkeys_;
  }
  std::vector<int> Stored() {
    std::vector<int> values;
    for (const HotkeyRow& row : HotkeyRows()) values.push_back(ReadSettingInt("HotKeys", row.key->name, -1));
    return values;
  }

  ScratchFolder dir_;
  std::set<std::pair<uint32_t, uint8_t>> held_;
  FakeKeys* fake_ = nullptr;
  std::unique_ptr<Hotkeys> hotkeys_;
};

TEST_F(HotkeysTest, DefaultsAreStoredAndGrabbedAndRefusedRowsReported) {
  Hotkeys& hotkeys = Make({{kPrint.keysym, kPrint.modifiers}, {kAltPrint.keysym, kAltPrint.modifiers}});
  hotkeys.LoadHotkeys();
  const QStringList failures = hotkeys.RegisterHotkeys();
  EXPECT_EQ(failures, (QStringList{"Capture Full-screen (PrintScreen)", "Capture Active Window (Alt + PrintScreen)"}));
  EXPECT_EQ(Stored(), (std::vector<int>{11139, 11239, 12139, 21139, 22139, 12239, 22117, 11100, 22103, 22113, 22118,
                                        22105, 22116, 22120, 22122}));
  // Twelve rows have a key and are free; the editor row has none.
  EXPECT_EQ(held_.size(), 12u);
  EXPECT_FALSE(hotkeys.IsRegistered(201));
  EXPECT_FALSE(hotkeys.IsRegistered(215));
  EXPECT_TRUE(hotkeys.IsRegistered(214));
  EXPECT_TRUE(held_.count({kShiftCtrlQ.keysym, kShiftCtrlQ.modifiers}));

  // A confirmed options dialog registers again: the same rows, nothing refused by itself.
  hotkeys.rows()[6] = {true, true, false, 18};  // repeat on Shift + Ctrl + R, the ruler's
  EXPECT_EQ(hotkeys.RegisterHotkeys().size(), 3);
  EXPECT_FALSE(held_.count({kShiftCtrlQ.keysym, kShiftCtrlQ.modifiers}));
  EXPECT_EQ(held_.size(), 11u);

  hotkeys.UnregisterHotkeys();
  EXPECT_TRUE(held_.empty());
}

TEST_F(HotkeysTest, RowsWithoutKeyAreStoredButNotGrabbed) {
  Hotkeys& hotkeys = Make();
  hotkeys.rows() = *HotkeyPresetValues(HotkeyPreset::Disabled);
  hotkeys.rows()[3].shift = true;  // "None" with Shift ticked
  EXPECT_TRUE(hotkeys.RegisterHotkeys().isEmpty());
  std::vector<int> expected(15, 11100);
  expected[3] = 21100;
  EXPECT_EQ(Stored(), expected);
  EXPECT_TRUE(held_.empty());
}

TEST_F(HotkeysTest, StoredValuesThatAreNotFiveDigitsRegisterNothing) {
  WriteSetting(key::FullScreenCapture, 1139);  // edited by hand
  WriteSetting(key::LastCapture, 22199);       // a key beyond the list
  Hotkeys& hotkeys = Make();
  hotkeys.LoadHotkeys();
  EXPECT_TRUE(hotkeys.RegisterHotkeys().isEmpty());
  EXPECT_FALSE(hotkeys.IsRegistered(201));
  EXPECT_FALSE(hotkeys.IsRegistered(214));
  EXPECT_EQ(ReadSetting(key::FullScreenCapture), 11100);
  EXPECT_EQ(ReadSetting(key::LastCapture), 22199);
  EXPECT_EQ(held_.size(), 12u);
}

TEST_F(HotkeysTest, TwoRowsWithOneCombinationRefuseTheSecond) {
  Hotkeys& hotkeys = Make();
  hotkeys.rows() = *HotkeyPresetValues(HotkeyPreset::Disabled);
  hotkeys.rows()[0] = {false, false, false, kHotkeyKeyPrintScreen};
  hotkeys.rows()[1] = {false, false, false, kHotkeyKeyPrintScreen};
  EXPECT_EQ(hotkeys.RegisterHotkeys(), QStringList{"Capture Active Window (PrintScreen)"});
  EXPECT_TRUE(hotkeys.IsRegistered(201));
  EXPECT_FALSE(hotkeys.IsRegistered(207));
}

TEST_F(HotkeysTest, PressesArriveAsIdentifiers) {
  Hotkeys& hotkeys = Make();
  hotkeys.LoadHotkeys();
  hotkeys.RegisterHotkeys();
  QSignalSpy pressed(&hotkeys, &Hotkeys::hotkeyPressed);
  fake_->Press(kShiftCtrlQ);
  fake_->Press(KeyCombination{keysym::LetterA, ModCtrl});  // Ctrl + A is no hotkey
  fake_->Press(kPrint);
  ASSERT_TRUE(pressed.wait(2000));
  QApplication::processEvents();
  ASSERT_EQ(pressed.count(), 2);
  EXPECT_EQ(pressed[0][0].toInt(), 214);
  EXPECT_EQ(pressed[1][0].toInt(), 201);
}

TEST(HotkeyCombination, KeyListToKeys) {
  EXPECT_EQ(HotkeyCombination({true, true, false, 17}), (KeyCombination{'q', ModShift | ModCtrl}));
  EXPECT_EQ(HotkeyCombination({false, false, true, 27}), (KeyCombination{keysym::F1, ModAlt}));
  EXPECT_EQ(HotkeyCombination({false, false, false, 38}), (KeyCombination{keysym::F1 + 11, 0}));
  EXPECT_EQ(HotkeyCombination({false, false, false, 39}), (KeyCombination{keysym::Print, 0}));
  EXPECT_EQ(HotkeyCombination({true, false, false, 0}), std::nullopt);
  EXPECT_EQ(HotkeyCombination({false, false, false, 40}), std::nullopt);
}

TEST_F(HotkeysTest, FailureReportAsksWithTheRefusedRows) {
  testing::ModalDriver driver;
  QString text;
  driver.Then([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    text = box->text();
    box->button(QMessageBox::No)->click();
  });
  EXPECT_FALSE(Hotkeys::AskToChangeHotkeys({"Capture Full-screen (PrintScreen)", "Pixel Ruler (Shift + Ctrl + R)"}));
  EXPECT_EQ(text,
            "Snapzel can not register the following hot keys.      \n\nCapture Full-screen (PrintScreen)\n"
            "Pixel Ruler (Shift + Ctrl + R)\n\nDo you want to change these hot keys? ");
}

// The controller's dispatch and tray, with every command recorded instead of run.
class TrayHotkeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettingsFilePath(dir_.path() + "/snapzel.ini");
    controller_ = std::make_unique<MainController>(std::vector<std::string>{}, std::nullopt);
    controller_->Start();
    State() = ProgramState{};
    for (Command c : {Command::CaptureFullScreen, Command::CaptureRegion, Command::CaptureRepeat, Command::Magnifier,
                      Command::ShowEditor, Command::PixelRuler})
      controller_->commands().Wire(c, [this, c] { ran_.push_back(c); });
  }
  void TearDown() override {
    State() = ProgramState{};
    controller_.reset();
  }
  QAction* Item(const char* name) { return controller_->trayMenu().findChild<QAction*>(name); }

  ScratchFolder dir_;
  std::unique_ptr<MainController> controller_;
  std::vector<Command> ran_;
};

TEST_F(TrayHotkeysTest, HotkeysRunTheirCommandsOnlyWhenIdle) {
  controller_->DispatchHotkey(201);
  controller_->DispatchHotkey(214);
  controller_->DispatchHotkey(215);
  controller_->DispatchHotkey(204);  // the colour picker is not wired yet: nothing
  controller_->DispatchHotkey(213);  // no such row
  EXPECT_EQ(ran_, (std::vector<Command>{Command::CaptureFullScreen, Command::CaptureRepeat, Command::ShowEditor}));
  ran_.clear();
  controller_->SetBusy(true);
  controller_->DispatchHotkey(201);
  controller_->DispatchHotkey(203);
  EXPECT_TRUE(ran_.empty());
  controller_->SetBusy(false);
}

TEST_F(TrayHotkeysTest, ToolHotkeysCloseTheirOpenWindow) {
  controller_->DispatchHotkey(216);
  EXPECT_EQ(ran_, std::vector<Command>{Command::Magnifier});
  controller_->magnifier().SetMagnifierMode(MagnifierMode::FreeStanding);
  ASSERT_TRUE(controller_->magnifier().isVisible());
  controller_->DispatchHotkey(216);
  EXPECT_FALSE(controller_->magnifier().isVisible());
  EXPECT_EQ(ran_.size(), 1u);

  bool paletteOpen = true;
  int closed = 0;
  int opened = 0;
  controller_->commands().Wire(Command::ColorPalette, [&] { ++opened; });
  controller_->WireToolWindow(Command::ColorPalette, [&] { return paletteOpen; }, [&] {
    ++closed;
    paletteOpen = false;
  });
  controller_->DispatchHotkey(212);
  controller_->DispatchHotkey(212);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(opened, 1);
  ran_.clear();
  controller_->DispatchHotkey(206);  // no ruler open: a new one
  EXPECT_EQ(ran_, std::vector<Command>{Command::PixelRuler});
}

TEST_F(TrayHotkeysTest, MenuInOrderWithToolItemsEnabledWhenWired) {
  TrayMenu& menu = controller_->trayMenu();
  QStringList names;
  for (QAction* a : menu.actions()) names << a->objectName();
  EXPECT_EQ(names, (QStringList{"mnuTrayBanner", "mnuTraySP0", "mnuTrayOpenSnapzelEdit", "mnuTraySP2", "mnuTrayCapture",
                                "mnuTrayColorPicker", "mnuTrayColorPalette", "mnuTrayMagnifier", "mnuTrayRuler",
                                "mnuTrayProtractor", "mnuTrayCrossHair", "mnuTrayPen", "N22", "mnuTrayColorType",
                                "mnuColorHistory", "mnuTraySP4", "mnuTrayAbout", "mnuTrayExit"}));
  QStringList captures;
  for (QAction* a : menu.captureMenu()->actions()) captures << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(captures, (QStringList{"Output &Type", "Default Image &Format", "-", "Capture &Full-screen",
                                   "Capture &Active Window", "Capture Window &Control", "Capture &Region",
                                   "Capture &Fixed Region", "Free&Hand Capture", "-", "Repeat &Last Capture"}));
  EXPECT_FALSE(Item("mnuTrayBanner")->isEnabled());
  EXPECT_FALSE(Item("mnuTrayColorType")->isVisible());
  EXPECT_TRUE(controller_->colorNotations().action(ColorNotation::Html)->isChecked());
  EXPECT_EQ(ReadSetting(key::ColorPickerMode), 0);

  emit menu.aboutToShow();
  EXPECT_TRUE(Item("mnuTrayMagnifier")->isEnabled());
  EXPECT_TRUE(Item("mnuTrayRuler")->isEnabled());
  EXPECT_TRUE(Item("mnuTrayProtractor")->isEnabled());
  EXPECT_TRUE(Item("mnuTrayCrossHair")->isEnabled());
  EXPECT_TRUE(Item("mnuTrayPen")->isEnabled());
  EXPECT_TRUE(Item("mnuTrayAbout")->isEnabled());  // the options dialog's About page
  EXPECT_TRUE(Item("mnuTrayExit")->isEnabled());
  // An item whose command is not wired is disabled.
  controller_->commands().Wire(Command::About, {});
  emit menu.aboutToShow();
  EXPECT_FALSE(Item("mnuTrayAbout")->isEnabled());

  // Repeat only with a remembered region.
  emit menu.captureMenu()->aboutToShow();
  EXPECT_FALSE(Item("mnuTrayCaptureRepeat")->isEnabled());
  State().lastCaptureRect = {10, 10, 21, 21};
  emit menu.captureMenu()->aboutToShow();
  EXPECT_TRUE(Item("mnuTrayCaptureRepeat")->isEnabled());

  // Items run their command once the menu has closed.
  Item("mnuTrayCaptureRegion")->trigger();
  EXPECT_TRUE(ran_.empty());
  QApplication::processEvents();
  EXPECT_EQ(ran_, std::vector<Command>{Command::CaptureRegion});
}

TEST_F(TrayHotkeysTest, ColorHistoryNewestFirstAndClearRemovesThem) {
  TrayMenu& menu = controller_->trayMenu();
  controller_->AddColorHistory(0x0000FF, "FF0000");
  controller_->AddColorHistory(0x0A0201, "01020A");
  QStringList texts;
  for (QAction* a : menu.colorHistoryMenu()->actions()) texts << a->text();
  EXPECT_EQ(texts, (QStringList{"01020A", "FF0000", "&Clear"}));
  QAction* newest = menu.colorHistoryMenu()->actions().first();
  EXPECT_EQ(ui::ItemKind(newest), ui::TrayItemKind::ColorEntry);
  EXPECT_EQ(ui::EntryColor(newest), 0x0A0201u);

  QSignalSpy chosen(controller_.get(), &MainController::colorHistoryChosen);
  newest->trigger();
  QApplication::processEvents();
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen[0][0].toUInt(), 0x0A0201u);

  Item("mnuListClear")->trigger();
  EXPECT_EQ(menu.colorHistoryMenu()->actions().size(), 1);
  EXPECT_EQ(menu.colorHistoryCount(), 0);
}

TEST_F(TrayHotkeysTest, OwnerDrawnItemHeights) {
  TrayMenu& menu = controller_->trayMenu();
  controller_->AddColorHistory(0x00FF00, "00FF00");
  menu.ensurePolished();
  menu.colorHistoryMenu()->ensurePolished();
  menu.sizeHint();
  menu.colorHistoryMenu()->sizeHint();
  EXPECT_EQ(menu.actionGeometry(Item("mnuTrayBanner")).height(), 22);
  EXPECT_EQ(menu.actionGeometry(Item("mnuTraySP0")).height(), 4);
  EXPECT_EQ(menu.colorHistoryMenu()->actionGeometry(menu.colorHistoryMenu()->actions().first()).height(), 20);
  EXPECT_GT(menu.actionGeometry(Item("mnuTrayExit")).height(), 8);
}

TEST_F(TrayHotkeysTest, BusyDetachesTheMenu) {
  TrayMenu& menu = controller_->trayMenu();
  menu.popup(QPoint(10, 10));
  ASSERT_TRUE(menu.isVisible());
  controller_->SetBusy(true);
  EXPECT_FALSE(menu.isVisible());
  EXPECT_FALSE(controller_->trayIcon().menuAttached());
  emit controller_->trayIcon().icon().activated(QSystemTrayIcon::DoubleClick);
  emit controller_->trayIcon().icon().activated(QSystemTrayIcon::Context);
  EXPECT_FALSE(menu.isVisible());
  EXPECT_TRUE(ran_.empty());
  controller_->SetBusy(false);
  emit controller_->trayIcon().icon().activated(QSystemTrayIcon::DoubleClick);
  EXPECT_EQ(ran_, std::vector<Command>{Command::ShowEditor});
  emit controller_->trayIcon().icon().activated(QSystemTrayIcon::Context);
  EXPECT_TRUE(menu.isVisible());
  menu.hide();
  {
    BusyScope dialogOpen;  // a file dialog of the editor
    emit controller_->trayIcon().icon().activated(QSystemTrayIcon::Context);
    EXPECT_FALSE(menu.isVisible());
  }
}

}  // namespace
}  // namespace snapzel
