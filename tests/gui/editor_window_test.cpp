// The editor frame with scripted answers in place of message boxes and file dialogs.
#include <gtest/gtest.h>

#include <QImage>
#include <QToolButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QApplication>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTabBar>
#include <QUrl>
#include <deque>
#include <filesystem>
#include <fstream>

#include "../unit/scratch_folder.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "editor/DocumentWindow.h"
#include "editor/EditorActions.h"
#include "editor/EditorServices.h"
#include "editor/EditorWindow.h"
#include "modal_driver.h"
#include "output/PrintDialog.h"

namespace snapzel {
namespace {

namespace fs = std::filesystem;
using C = EditorCommand;

class ScriptedServices : public EditorServices {
 public:
  std::deque<SaveAnswer> saveAnswers;
  std::vector<QString> saveQuestions;
  bool closeAllAnswer = false;
  std::vector<QString> closeAllQuestions;
  // Answers of the save dialog: a path, or empty for Cancel.
  std::deque<std::string> dialogAnswers;
  // The path each save was asked to write ("" = through the dialog).
  std::vector<std::string> saveRequests;
  std::vector<std::string> reads;
  std::vector<QString> errors;
  std::vector<QString> notices;
  QStringList filesToOpen;
  Bitmap32 clipboard;

  SaveAnswer AskSaveChanges(QWidget*, const QString& text) override {
    saveQuestions.push_back(text);
    SaveAnswer a = saveAnswers.empty() ? SaveAnswer::Cancel : saveAnswers.front();
    if (!saveAnswers.empty()) saveAnswers.pop_front();
    return a;
  }
  bool ConfirmCloseAll(QWidget*, const QString& text) override {
    closeAllQuestions.push_back(text);
    return closeAllAnswer;
  }
  QStringList ChooseImagesToOpen(QWidget*) override { return filesToOpen; }
  Bitmap32 ClipboardImage() override { return clipboard.Clone(); }
  void ShowError(const QString& text) override { errors.push_back(text); }
  void ShowNotice(const QString& text) override { notices.push_back(text); }
  Bitmap32 ReadImageFile(const std::string& path) override {
    reads.push_back(path);
    if (path.ends_with(".bad.png")) throw std::runtime_error("The PNG file is damaged");
    return Bitmap32(4, 3, kOpaqueWhite);
  }
  bool CanSaveImages() const override { return true; }
  std::string SaveImageAs(const Bitmap32&, const std::string& path) override {
    saveRequests.push_back(path);
    if (!path.empty()) return path;
    std::string chosen = dialogAnswers.empty() ? std::string() : dialogAnswers.front();
    if (!dialogAnswers.empty()) dialogAnswers.pop_front();
    return chosen;
  }
};

class EditorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettingsFilePath(dir_.path() + "/snapzel.ini");
    State() = ProgramState{};
    editor_ = std::make_unique<EditorWindow>();
    auto services = std::make_unique<ScriptedServices>();
    services_ = services.get();
    editor_->SetServices(std::move(services));
    editor_->resize(1000, 700);
    editor_->show();
  }
  void TearDown() override { editor_.reset(); }

  std::string File(const std::string& name) {
    std::string path = dir_.path() + "/" + name;
    std::ofstream(path) << "x";
    return path;
  }
  DocumentWindow* Capture() { return editor_->NewDocumentFromBitmap(Bitmap32(8, 6, kOpaqueBlack), ""); }
  QStringList TabTexts() const {
    QStringList texts;
    for (int i = 0; i < editor_->tabList()->count(); ++i) texts << editor_->tabList()->tabText(i);
    return texts;
  }
  QAction* Action(C c) const { return editor_->actions().action(c); }
  void Run(C c) { Action(c)->trigger(); }
  void Settle() { QApplication::processEvents(); }

  ScratchFolder dir_;
  std::unique_ptr<EditorWindow> editor_;
  ScriptedServices* services_ = nullptr;
};

TEST_F(EditorWindowTest, DocumentsAreNamedByTheCounterAndFilesKeepTheirNames) {
  Capture();
  editor_->OpenImageFile(File("Screen Shot.PNG"));
  Capture();
  EXPECT_EQ(TabTexts(), (QStringList{"Image 1", "Screen Shot.PNG", "Image 3"}));
  EXPECT_EQ(State().documentCounter, 3);
  EXPECT_TRUE(editor_->tabStrip()->isVisible());
  // The first document opened maximized, the others beside it at 580 x 380.
  const auto subs = editor_->mdiArea()->subWindowList();
  ASSERT_EQ(subs.size(), 3);
  EXPECT_EQ(editor_->ActiveDocument(), editor_->Documents().back());
  EXPECT_EQ(editor_->StatusPanelText(2), "8 x 6  (100%)");
}

TEST_F(EditorWindowTest, SendingAnUnchangedFileSendsItAsItIs) {
  std::vector<std::string> sent, temps;
  editor_->SetSendTargets(
      [&](const Bitmap32&) {
        temps.push_back(dir_.path() + "/temp/copy" + std::to_string(temps.size()) + ".png");
        return temps.back();
      },
      [&](const std::string& path) { sent.push_back("ftp " + path); },
      [&](const std::string& path) { sent.push_back("program " + path); });
  EXPECT_FALSE(Action(C::FileSendFTP)->isEnabled());  // nothing to send
  const std::string own = File("photo.jpg");
  editor_->OpenImageFile(own);
  Run(C::FileSendFTP);
  Run(C::FileSendExternal);
  EXPECT_EQ(sent, (std::vector<std::string>{"ftp " + own, "program " + own}));
  EXPECT_TRUE(temps.empty());
  // Changed, or never saved: a copy in the temp folder; the user's file is not written.
  editor_->ActiveDocument()->SetModified(true);
  Run(C::FileSendExternal);
  Capture();
  Run(C::FileSendFTP);
  ASSERT_EQ(temps.size(), 2u);
  EXPECT_EQ(sent[2], "program " + temps[0]);
  EXPECT_EQ(sent[3], "ftp " + temps[1]);
  EXPECT_TRUE(services_->saveRequests.empty());
}

TEST_F(EditorWindowTest, CloseQueryAnswers) {
  DocumentWindow* doc = Capture();
  services_->saveAnswers = {SaveAnswer::Cancel};
  EXPECT_FALSE(editor_->CloseActiveDocument());
  ASSERT_EQ(services_->saveQuestions.size(), 1u);
  EXPECT_EQ(services_->saveQuestions[0], "Do you want to save changes to [Image 1]?  ");
  EXPECT_EQ(editor_->Documents().size(), 1u);

  // Yes, but the save dialog is cancelled: the changes are not thrown away.
  services_->saveAnswers = {SaveAnswer::Yes};
  services_->dialogAnswers = {""};
  EXPECT_FALSE(editor_->CloseActiveDocument());
  EXPECT_EQ(editor_->Documents().size(), 1u);

  // Yes with a name: saved, then closed.
  const std::string target = dir_.path() + "/kept.png";
  services_->saveAnswers = {SaveAnswer::Yes};
  services_->dialogAnswers = {target};
  EXPECT_TRUE(editor_->CloseActiveDocument());
  EXPECT_EQ(services_->saveRequests.back(), "");  // asked through the dialog
  EXPECT_TRUE(editor_->Documents().empty());
  (void)doc;

  // No: closed without saving.
  Capture();
  services_->saveAnswers = {SaveAnswer::No};
  const size_t saves = services_->saveRequests.size();
  EXPECT_TRUE(editor_->CloseActiveDocument());
  EXPECT_EQ(services_->saveRequests.size(), saves);
  EXPECT_TRUE(editor_->Documents().empty());
}

TEST_F(EditorWindowTest, UnchangedFilesAndCloseWithoutAskCloseSilently) {
  editor_->OpenImageFile(File("a.png"));
  Run(C::FileCloseImage2);  // Ctrl+W
  EXPECT_TRUE(editor_->Documents().empty());
  EXPECT_TRUE(services_->saveQuestions.empty());

  editor_->OpenImageFile(File("a.png"));
  editor_->SetModified(true);  // any edit
  services_->saveAnswers = {SaveAnswer::Cancel};
  Run(C::FileCloseImage);
  EXPECT_EQ(services_->saveQuestions.size(), 1u);
  EXPECT_EQ(editor_->Documents().size(), 1u);

  WriteSettingInt("Setting", "CloseWithoutAsk", 1);
  Run(C::FileCloseImage);
  EXPECT_EQ(services_->saveQuestions.size(), 1u);
  EXPECT_TRUE(editor_->Documents().empty());
}

TEST_F(EditorWindowTest, CloseAllAnsweredNoKeepsEverythingYesClosesWithoutFurtherQuestions) {
  Capture();
  Capture();
  editor_->OpenImageFile(File("b.png"));
  services_->closeAllAnswer = false;
  Run(C::FileCloseAllImage);
  ASSERT_EQ(services_->closeAllQuestions.size(), 1u);
  EXPECT_EQ(services_->closeAllQuestions[0], "Do you want to close all unsaved images?    ");
  EXPECT_EQ(editor_->Documents().size(), 3u);

  services_->closeAllAnswer = true;
  Run(C::FileCloseAllImage);
  EXPECT_TRUE(editor_->Documents().empty());
  EXPECT_TRUE(services_->saveQuestions.empty());
  EXPECT_FALSE(State().skipSavePrompts);
}

TEST_F(EditorWindowTest, SaveOfANeverSavedDocumentAsksForANameThenUsesIt) {
  Capture();
  EXPECT_TRUE(editor_->HasUnsavedDocuments());
  const std::string target = dir_.path() + "/Shot One.jpg";
  services_->dialogAnswers = {target};
  Run(C::FileSave);
  ASSERT_EQ(services_->saveRequests, (std::vector<std::string>{""}));  // the dialog, as Save As
  EXPECT_EQ(TabTexts(), QStringList{"Shot One.jpg"});
  EXPECT_EQ(editor_->ActiveDocument()->document().fileName(), target);
  EXPECT_FALSE(editor_->HasUnsavedDocuments());

  Run(C::FileSave);  // now straight to its file
  EXPECT_EQ(services_->saveRequests.back(), target);
  Run(C::FileSaveAs);  // always asks; cancelled changes nothing
  EXPECT_EQ(services_->saveRequests.back(), "");
  EXPECT_EQ(TabTexts(), QStringList{"Shot One.jpg"});

  Run(C::FileCloseImage);
  EXPECT_TRUE(services_->saveQuestions.empty());
  EXPECT_TRUE(editor_->Documents().empty());
}

TEST_F(EditorWindowTest, SaveOfAFileWeCannotWriteAsksForAName) {
  editor_->OpenImageFile(File("Icon.ICO"));
  editor_->SetModified(true);
  services_->dialogAnswers = {dir_.path() + "/Icon.png"};
  Run(C::FileSave);
  EXPECT_EQ(services_->saveRequests, (std::vector<std::string>{""}));
  EXPECT_EQ(TabTexts(), QStringList{"Icon.png"});
  editor_->OpenImageFile(File("shot.JPEG"));
  editor_->SetModified(true);
  Run(C::FileSave);  // a type we write: straight to its file
  EXPECT_EQ(services_->saveRequests.back(), dir_.path() + "/shot.JPEG");
}

TEST_F(EditorWindowTest, SavingTheSelectionNamesTheTabButKeepsTheDocumentsFile) {
  editor_->OpenImageFile(File("whole.png"));
  DocumentWindow* doc = editor_->ActiveDocument();
  doc->SetModified(true);
  services_->dialogAnswers = {""};
  EXPECT_FALSE(editor_->SaveSelectionAs(doc, Bitmap32(2, 2, kOpaqueBlack)));  // cancelled
  EXPECT_TRUE(doc->document().modified());
  services_->dialogAnswers = {dir_.path() + "/part.png"};
  EXPECT_TRUE(editor_->SaveSelectionAs(doc, Bitmap32(2, 2, kOpaqueBlack)));
  EXPECT_EQ(TabTexts(), QStringList{"part.png"});
  EXPECT_EQ(doc->document().caption(), "whole.png");
  EXPECT_EQ(doc->document().fileName(), dir_.path() + "/whole.png");
  EXPECT_FALSE(doc->document().modified());
}

TEST_F(EditorWindowTest, ClosingTheLastDocumentHidesTheTabsAndDisablesDocumentCommands) {
  const C documentCommands[] = {C::FileSave, C::FileSaveAs, C::FileCloseImage, C::FileCloseAllImage, C::FilePrint,
                                C::EditFull, C::EditZoomIn, C::EditZoomOut, C::ViewScale, C::WindowCascade,
                                C::WindowTileH, C::WindowMinimizeAll, C::EffectFrame};
  for (C c : documentCommands) EXPECT_FALSE(Action(c)->isEnabled()) << EditorCommandName(c);
  EXPECT_FALSE(editor_->tabStrip()->isVisible());
  Capture();
  Capture();
  for (C c : documentCommands) EXPECT_TRUE(Action(c)->isEnabled()) << EditorCommandName(c);
  EXPECT_TRUE(Action(C::FileOpen)->isEnabled());

  services_->saveAnswers = {SaveAnswer::No, SaveAnswer::No};
  Run(C::FileCloseImage);
  EXPECT_TRUE(editor_->tabStrip()->isVisible());
  EXPECT_EQ(TabTexts(), QStringList{"Image 1"});
  Run(C::FileCloseImage);
  EXPECT_FALSE(editor_->tabStrip()->isVisible());
  for (C c : documentCommands) EXPECT_FALSE(Action(c)->isEnabled()) << EditorCommandName(c);
  EXPECT_EQ(editor_->StatusPanelText(1), "");
  EXPECT_EQ(editor_->StatusPanelText(2), "");
  EXPECT_TRUE(Action(C::FileOpen)->isEnabled());
}

TEST_F(EditorWindowTest, PrintOpensThePrintDialogOnTheActiveDocumentWhileTheProgramIsBusy) {
  Capture();
  editor_->NewDocumentFromBitmap(Bitmap32(30, 20, kOpaqueWhite), "");
  testing::ModalDriver driver;
  bool busy = false;
  QSize printed;
  QString offeredName;
  driver.Then([&](QWidget* w) {
    auto* dialog = qobject_cast<PrintDialog*>(w);
    if (!dialog) return;
    busy = State().busy;
    printed = dialog->page().imageSize();
    auto* combo = dialog->findChild<QComboBox*>("cboHeaderText");
    combo->showPopup();
    combo->hidePopup();
    offeredName = combo->itemText(0);
    dialog->reject();
  });
  Run(C::FilePrint);
  EXPECT_EQ(driver.handled(), 1);
  EXPECT_TRUE(busy);  // no tray menu or hotkey capture while the dialog is open
  EXPECT_FALSE(State().busy);
  EXPECT_EQ(printed, QSize(30, 20));
  EXPECT_EQ(offeredName, "Image 2");
}

TEST_F(EditorWindowTest, ZoomCommandsStepAlongTheScaleList) {
  Capture();
  EXPECT_EQ(Action(C::ViewScale)->text(), "100%");
  Run(C::EditZoomIn);
  EXPECT_DOUBLE_EQ(editor_->ActiveDocument()->viewScale(), 2.0);
  EXPECT_EQ(Action(C::ViewScale)->text(), "200%");
  EXPECT_EQ(editor_->StatusPanelText(2), "8 x 6  (200%)");
  editor_->ChooseScaleEntry(11);  // 1000%
  Run(C::EditZoomIn);
  EXPECT_EQ(Action(C::ViewScale)->text(), "1600%");
  Run(C::EditZoomIn);
  EXPECT_EQ(Action(C::ViewScale)->text(), "1600%");
  editor_->ChooseScaleEntry(0);
  Run(C::EditZoomOut);
  EXPECT_DOUBLE_EQ(editor_->ActiveDocument()->viewScale(), 0.25);
  // Each document keeps its scale; the list shows the active one's.
  Capture();
  EXPECT_EQ(Action(C::ViewScale)->text(), "100%");
  editor_->tabList()->setCurrentIndex(0);
  EXPECT_EQ(Action(C::ViewScale)->text(), "25%");
  EXPECT_EQ(editor_->CheckedScaleEntry(), std::optional<size_t>(0));
}

TEST_F(EditorWindowTest, DropsOpenOnlyImageFilesInDropOrder) {
  const std::string png = File("A.PNG"), txt = File("b.txt"), jpeg = File("c.jpeg");
  auto drop = [this](const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const auto& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
    data.setUrls(urls);
    const QPoint at = editor_->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor_.get(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor_.get(), &dropped);
    Settle();
    return true;
  };
  EXPECT_TRUE(drop({png, txt}));
  EXPECT_EQ(services_->reads, (std::vector<std::string>{png}));
  EXPECT_EQ(TabTexts(), QStringList{"A.PNG"});
  EXPECT_FALSE(drop({txt}));  // nothing acceptable: refused
  EXPECT_TRUE(drop({jpeg, png}));
  EXPECT_EQ(TabTexts(), (QStringList{"A.PNG", "c.jpeg", "A.PNG"}));
}

TEST_F(EditorWindowTest, OpeningSkipsMissingFilesAndReportsUnreadableOnes) {
  services_->filesToOpen = {QString::fromStdString(File("one.png")), QString::fromStdString(dir_.path() + "/gone.png"),
                            QString::fromStdString(File("two.bad.png")), QString::fromStdString(File("three.gif"))};
  Run(C::FileOpen);
  EXPECT_EQ(TabTexts(), (QStringList{"one.png", "three.gif"}));
  ASSERT_EQ(services_->errors.size(), 1u);
  // The message names the file it is about.
  EXPECT_EQ(services_->errors[0], QString::fromStdString(dir_.path() + "/two.bad.png\n\nThe PNG file is damaged"));
}

TEST_F(EditorWindowTest, OpenFromClipboardNeedsAnImage) {
  Run(C::FileOpenClipboard);
  // An empty clipboard is a notice, not an error.
  EXPECT_TRUE(services_->errors.empty());
  ASSERT_EQ(services_->notices.size(), 1u);
  EXPECT_EQ(services_->notices[0], "Error getting the Clipboard Data! (Invalid Clipboard format)");
  EXPECT_TRUE(editor_->Documents().empty());
  services_->clipboard = Bitmap32(5, 5, kOpaqueWhite);
  Run(C::FileOpenClipboard);
  EXPECT_EQ(TabTexts(), QStringList{"Image 1"});
  EXPECT_TRUE(editor_->HasUnsavedDocuments());
}

TEST_F(EditorWindowTest, HidingTheEditorKeepsUnsavedDocuments) {
  Capture();
  editor_->close();
  EXPECT_FALSE(editor_->isVisible());
  EXPECT_EQ(editor_->Documents().size(), 1u);
  EXPECT_TRUE(services_->saveQuestions.empty());
  EXPECT_TRUE(editor_->HasUnsavedDocuments());
  editor_->CloseAllDocumentsWithoutPrompt();  // the orderly exit, after its one question
  EXPECT_TRUE(editor_->Documents().empty());
  EXPECT_TRUE(services_->saveQuestions.empty());
}

TEST_F(EditorWindowTest, TilingAndMinimizingArrangeEveryDocumentWindow) {
  Capture();
  Capture();
  Capture();
  Run(C::WindowTileH);
  const auto subs = editor_->mdiArea()->subWindowList();
  ASSERT_EQ(subs.size(), 3);
  for (QMdiSubWindow* s : subs) EXPECT_FALSE(s->isMaximized());
  // One above the other, each as wide as the area.
  EXPECT_EQ(subs[0]->geometry().width(), subs[1]->geometry().width());
  EXPECT_LT(subs[0]->geometry().top(), subs[1]->geometry().top());
  Run(C::WindowTileV);
  EXPECT_LT(subs[0]->geometry().left(), subs[1]->geometry().left());
  Run(C::WindowMinimizeAll);
  for (QMdiSubWindow* s : subs) EXPECT_TRUE(s->isMinimized());
  editor_->tabList()->setCurrentIndex(1);  // choosing a tab restores its window
  EXPECT_FALSE(subs[1]->isMinimized());
}

// The offscreen platform has no icon theme: the program's own icons stand in, drawn.
TEST_F(EditorWindowTest, CommandsShowIconsEvenWithoutATheme) {
  for (C c : {C::FileOpen, C::FileSave, C::EditUndo, C::EditCopy, C::EditZoomIn}) {
    const QImage picture = Action(c)->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(picture.isNull()) << static_cast<int>(c);
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) drawn += qAlpha(picture.pixel(x, y)) > 128;
    EXPECT_GT(drawn, 10) << static_cast<int>(c);
  }
  auto* undo = editor_->findChild<QToolButton*>("tbnQuickUndo");
  EXPECT_EQ(undo->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST_F(EditorWindowTest, ClassicMenuReplacesTheQuickButtonsAndAltF) {
  EXPECT_TRUE(Action(C::PreviewPopup)->isEnabled());
  EXPECT_TRUE(editor_->menuBar()->actions().isEmpty());
  WriteSettingInt("Setting", "ClassicEditor", 1);
  editor_->hide();
  editor_->show();
  EXPECT_FALSE(Action(C::PreviewPopup)->isEnabled());
  ASSERT_EQ(editor_->menuBar()->actions().size(), 6);  // File, Edit, Effects, Tools, Window, Help
  EXPECT_FALSE(editor_->findChild<QWidget*>("tbnQuickUndo")->isVisible());
  // The classic menus replace the ribbon and start right of the application button.
  Settle();
  EXPECT_FALSE(editor_->findChild<QWidget*>("pnlRibbon")->isVisible());
  auto* app = editor_->findChild<QWidget*>("btnApplication");
  const QRect file = editor_->menuBar()->actionGeometry(editor_->menuBar()->actions().front());
  const int appRight = app->mapTo(editor_->menuBar(), QPoint(app->width(), 0)).x();
  EXPECT_GE(file.left(), appRight);
  EXPECT_LE(file.left(), appRight + 16);
  // Back to the ribbon.
  WriteSettingInt("Setting", "ClassicEditor", 0);
  editor_->hide();
  editor_->show();
  Settle();
  EXPECT_TRUE(editor_->findChild<QWidget*>("pnlRibbon")->isVisible());
  EXPECT_TRUE(editor_->menuBar()->actions().isEmpty());
}

TEST_F(EditorWindowTest, ShortcutsReachTheirCommands) {
  QApplication::setActiveWindow(editor_.get());
  Capture();
  Capture();
  editor_->ActiveDocument()->SetModified(false);
  QTest::keyClick(editor_.get(), Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(editor_->Documents().size(), 1u);
  services_->saveAnswers = {SaveAnswer::No};
  QTest::keyClick(editor_.get(), Qt::Key_F4, Qt::ControlModifier);
  EXPECT_TRUE(editor_->Documents().empty());
  QTest::keyClick(editor_.get(), Qt::Key_F, Qt::AltModifier);
  auto* appMenu = editor_->findChild<QMenu*>("popApplication");
  ASSERT_NE(appMenu, nullptr);
  EXPECT_TRUE(appMenu->isVisible());
  appMenu->hide();
}

// The status panels follow the window; they never set its size. A wide image text in the
// right panel once made the window's minimum grow on every resize, so it widened by itself.
TEST_F(EditorWindowTest, StatusPanelsNeverWidenTheWindow) {
  editor_->resize(1015, 700);
  editor_->NewDocumentFromBitmap(Bitmap32(3840, 2160, kOpaqueBlack), "");
  editor_->findChild<QLabel*>("pnlStatus0")->setText("3840 x 2160");
  editor_->findChild<QLabel*>("pnlStatus1")->setText("1234, 5678");
  for (int i = 0; i < 20; ++i) {
    QTest::qWait(10);
    Settle();
  }
  EXPECT_EQ(editor_->width(), 1015);
  EXPECT_LE(editor_->minimumSizeHint().width(), 1015);
  EXPECT_LT(editor_->minimumWidth(), 1015);
  // The user can make it narrow and wide again; panel 0 takes what the others leave.
  editor_->resize(640, 480);
  Settle();
  EXPECT_EQ(editor_->width(), 640);
  editor_->resize(1200, 700);
  Settle();
  EXPECT_EQ(editor_->width(), 1200);
  EXPECT_GT(editor_->findChild<QLabel*>("pnlStatus0")->width(), 800);
  // Panels 1 and 2 keep their widths inside the bar, right of panel 0.
  QWidget* bar = editor_->findChild<QWidget*>("stbMDIEditor");
  for (const char* name : {"pnlStatus1", "pnlStatus2"}) {
    auto* panel = editor_->findChild<QLabel*>(name);
    EXPECT_TRUE(panel->isVisible()) << name;
    EXPECT_LE(panel->geometry().right(), bar->width()) << name;
  }
}

}  // namespace
}  // namespace snapzel
