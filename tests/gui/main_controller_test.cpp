#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/MainController.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "editor/DocumentWindow.h"
#include "editor/EditorWindow.h"
#include "ui/Commands.h"

namespace snapzel {
namespace {

namespace fs = std::filesystem;

class MainControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("snapzel-gui-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    SetSettingsFilePath((dir_ / "snapzel.ini").string());
    controller_ = std::make_unique<MainController>(std::vector<std::string>{}, std::nullopt);
    controller_->Start();
    controller_->commands().WireOpenFile([this](const std::string& p) { opened_.push_back(p); });
  }
  void TearDown() override {
    controller_.reset();
    fs::remove_all(dir_);
  }
  EditorWindow* window() { return controller_->mainWindow(); }

  fs::path dir_;
  std::unique_ptr<MainController> controller_;
  std::vector<std::string> opened_;
};

TEST_F(MainControllerTest, ForwardedSwitchesAreComparedInLowerCaseOwnOnesAsTheyStand) {
  controller_->ExecuteCommandLine(" /SHOW", CommandSource::OwnCommandLine);
  EXPECT_FALSE(window()->isVisible());
  controller_->ExecuteCommandLine(" /SHOW", CommandSource::SharedMemory);
  EXPECT_TRUE(window()->isVisible());
  controller_->ExecuteCommandLine(" /hide", CommandSource::SharedMemory);
  EXPECT_FALSE(window()->isVisible());
}

TEST_F(MainControllerTest, ForwardedFileNameKeepsItsLetterCase) {
  fs::path file = dir_ / "Shot Of Screen.PNG";
  std::ofstream(file) << "x";
  controller_->ExecuteCommandLine(BuildCommandText({file.string()}), CommandSource::SharedMemory);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], file.string());
  EXPECT_TRUE(window()->isVisible());  // shown first, as it was not the active window
  // A folder, a missing file and two names are not opened.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {dir_.string()}, {(dir_ / "missing.png").string()}, {file.string(), file.string()}})
    controller_->ExecuteCommandLine(BuildCommandText(args), CommandSource::SharedMemory);
  EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(MainControllerTest, ClipboardSwitchOpensTheClipboardImageInTheEditor) {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::red);
  QGuiApplication::clipboard()->setImage(image);
  controller_->ExecuteCommandLine(" /clipboard", CommandSource::SharedMemory);
  EXPECT_TRUE(window()->isVisible());
  ASSERT_EQ(window()->Documents().size(), 1u);
  DocumentWindow* doc = window()->Documents().front();
  EXPECT_EQ(doc->document().caption(), "Image 1");
  EXPECT_EQ(doc->image().width(), 40);
  EXPECT_EQ(doc->image().at(0, 0), 0xFFFF0000u);
  window()->CloseAllDocumentsWithoutPrompt();
}

TEST_F(MainControllerTest, InstanceMessagesWithOtherParametersAreIgnored) {
  controller_->HandleInstanceMessage({WM_INSTANCE_SHOW, 100, 99});
  EXPECT_FALSE(window()->isVisible());
  controller_->HandleInstanceMessage({4242, 100, 100});
  EXPECT_FALSE(window()->isVisible());
  controller_->HandleInstanceMessage({WM_INSTANCE_SHOW, 100, 100});
  EXPECT_TRUE(window()->isVisible());
}

TEST_F(MainControllerTest, ClosingTheWindowHidesItUnlessTheSessionEnds) {
  controller_->ShowEditor();
  window()->close();
  EXPECT_FALSE(window()->isVisible());
  EXPECT_FALSE(State().shutdownPending);
}

TEST_F(MainControllerTest, ShowEditorRestoresThePlacementAndCentresZeroLeftTop) {
  WriteSettingInt("Placement", "Left", 30);
  WriteSettingInt("Placement", "Top", 40);
  WriteSettingInt("Placement", "Width", 500);
  WriteSettingInt("Placement", "Height", 300);
  controller_->ShowEditor();
  EXPECT_EQ(window()->geometry(), QRect(30, 40, 500, 300));
}

TEST_F(MainControllerTest, EndOfSessionClosesWithoutStoringTheToolState) {
  controller_->ShowEditor();
  controller_->EndSession();
  EXPECT_TRUE(State().shutdownPending);
  EXPECT_FALSE(window()->isVisible());
  EXPECT_EQ(ReadSettingInt("Setting", "ToolPenWidth", -1), -1);
  State().shutdownPending = false;
}

TEST_F(MainControllerTest, ExitStoresPlacementAndToolState) {
  controller_->toolState().penWidth = 7;
  controller_->ExitProgram();
  EXPECT_EQ(ReadSettingInt("Setting", "ToolPenWidth", -1), 7);
  EXPECT_EQ(ReadSettingInt("Placement", "Maximized", -1), 0);
  // The editor was never shown, so its rectangle was never restored and is not stored.
  EXPECT_EQ(ReadSettingInt("Placement", "Left", -1), -1);
}

// The editor's Tools menu offers the tray's capture choices: its items run the tray's, and
// each submenu shows the tray's ticks as it opens.
TEST_F(MainControllerTest, ToolsMenuMirrorsTheTraysCaptureChoices) {
  auto* outputs = window()->findChild<QMenu*>("mnuToolsOutputType");
  auto* formats = window()->findChild<QMenu*>("mnuToolsDefaultFormat");
  auto* colours = window()->findChild<QMenu*>("mnuToolsColorType");
  ASSERT_TRUE(outputs && formats && colours);
  EXPECT_EQ(outputs->title(), "Output T&ype");
  emit outputs->aboutToShow();
  QAction* editor = outputs->actions().at(0);
  QAction* clipboard = outputs->actions().at(1);
  EXPECT_EQ(editor->text(), "Snapzel &Editor");
  EXPECT_TRUE(editor->isChecked());  // the default output
  clipboard->trigger();
  EXPECT_EQ(ReadSettingInt("Setting", "CaptureType2", -1), 2);
  emit outputs->aboutToShow();
  EXPECT_TRUE(clipboard->isChecked());
  EXPECT_FALSE(editor->isChecked());
  ASSERT_EQ(formats->actions().size(), 4);
  formats->actions().at(0)->trigger();  // BMP
  EXPECT_EQ(ReadSettingInt("Setting", "SaveFormat", -1), 1);
  EXPECT_EQ(colours->actions().size(), 4);
}

// While a capture or tool runs, forwarded capture and tool switches are ignored; showing and
// hiding the editor still work.
TEST_F(MainControllerTest, BusyProgramIgnoresForwardedCaptureSwitches) {
  int captures = 0;
  controller_->commands().Wire(Command::CaptureFullScreen, [&] { ++captures; });
  controller_->SetBusy(true);
  controller_->ExecuteCommandLine(" /cf", CommandSource::SharedMemory);
  EXPECT_EQ(captures, 0);
  controller_->ExecuteCommandLine(" /show", CommandSource::SharedMemory);
  EXPECT_TRUE(window()->isVisible());
  controller_->SetBusy(false);
  controller_->ExecuteCommandLine(" /cf", CommandSource::SharedMemory);
  EXPECT_EQ(captures, 1);
}

// Without a system tray the start-up step shows the editor and says how the program goes on;
// a capture switch on the own command line leaves it hidden.
TEST_F(MainControllerTest, WithoutATrayTheFirstStartShowsTheEditorWithAHint) {
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());  // the offscreen platform has none
  EXPECT_TRUE(QTest::qWaitFor([&] { return window()->isVisible(); }, 2000));
  EXPECT_TRUE(window()->StatusPanelText(0).contains("snapzel /exit")) << window()->StatusPanelText(0).toStdString();

  controller_.reset();
  controller_ = std::make_unique<MainController>(std::vector<std::string>{"/cf"}, std::nullopt);
  controller_->Start();
  int captures = 0;  // wired after Start, which wires the real capture; the step runs 30 ms later
  controller_->commands().Wire(Command::CaptureFullScreen, [&] { ++captures; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return captures == 1; }, 2000));
  EXPECT_FALSE(window()->isVisible());
}

}  // namespace
}  // namespace snapzel
