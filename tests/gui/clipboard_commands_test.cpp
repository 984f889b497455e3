// The editor's Edit commands through their actions: the clipboard, the text-field focus rule,
// Paste from File and Crop to Selection.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

#include "../unit/scratch_folder.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "editor/DocumentWindow.h"
#include "editor/EditorActions.h"
#include "editor/EditorServices.h"
#include "editor/EditorWindow.h"
#include "support/synthetic_images.h"

namespace snapzel {
namespace {

using C = EditorCommand;

class Services : public EditorServices {
 public:
  Bitmap32 clipboard;
  QStringList filesToOpen;
  std::vector<QString> errors;
  SaveAnswer AskSaveChanges(QWidget*, const QString&) override { return SaveAnswer::No; }
  bool ConfirmCloseAll(QWidget*, const QString&) override { return true; }
  QStringList ChooseImagesToOpen(QWidget*) override { return filesToOpen; }
  Bitmap32 ClipboardImage() override { return clipboard.Clone(); }
  void ShowError(const QString& text) override { errors.push_back(text); }
  void ShowNotice(const QString&) override {}
  Bitmap32 ReadImageFile(const std::string& path) override {
    if (path.ends_with(".bad.png")) throw std::runtime_error("The PNG file is damaged");
    return Bitmap32(7, 5, kOpaqueBlack);
  }
  bool CanSaveImages() const override { return false; }
  std::string SaveImageAs(const Bitmap32&, const std::string&) override { return {}; }
};

class ClipboardCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettingsFilePath(dir_.path() + "/snapzel.ini");
    State() = ProgramState{};
    editor_ = std::make_unique<EditorWindow>();
    auto services = std::make_unique<Services>();
    services_ = services.get();
    editor_->SetServices(std::move(services));
    editor_->resize(900, 600);
    editor_->show();
    QApplication::setActiveWindow(editor_.get());
    doc_ = editor_->NewDocumentFromBitmap(testing::NumberedImage(60, 40), "");
    doc_->SetModified(false);
    QApplication::clipboard()->clear();
  }
  void TearDown() override { editor_.reset(); }
  void Run(C c) { editor_->actions().action(c)->trigger(); }

  ScratchFolder dir_;
  std::unique_ptr<EditorWindow> editor_;
  Services* services_ = nullptr;
  DocumentWindow* doc_ = nullptr;
};

TEST_F(ClipboardCommandsTest, CopyTakesTheSelectionOrTheWholeImage) {
  Run(C::EditCopy);
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(60, 40));
  Run(C::EditSelectAll);
  ASSERT_NE(doc_->selectionBitmap(), nullptr);
  EXPECT_EQ(editor_->CurrentTool(), EditorTool::Select);
  ImageDocument& d = doc_->imageDocument();
  d.CommitSelection();
  d.SetSelection(d.AddBitmapLayer(CopyRect(d.image(), {5, 5, 25, 15}), {5, 5, 25, 15}));
  Run(C::EditCopy);
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(20, 10));
  // The tab menu's Copy commits the selection and copies the whole image.
  auto* popTab = editor_->findChild<QMenu*>("popTab");
  ASSERT_NE(popTab, nullptr);
  QAction* copy = nullptr;
  for (QAction* a : popTab->actions())
    if (a->objectName() == "popSaveClipboard") copy = a;
  ASSERT_NE(copy, nullptr);
  editor_->UpdateCommandStates();
  EXPECT_TRUE(editor_->actions().action(C::EditCopy)->isEnabled());
  copy->trigger();
  EXPECT_EQ(doc_->selectionBitmap(), nullptr);
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(60, 40));
}

TEST_F(ClipboardCommandsTest, TextFieldWithTheFocusTakesTheEditCommands) {
  auto* field = new QLineEdit("hello world", editor_.get());
  field->show();
  field->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), field);
  Run(C::EditSelectAll);
  EXPECT_EQ(field->selectedText(), "hello world");
  EXPECT_EQ(doc_->selectionBitmap(), nullptr);  // the image was not selected
  field->setSelection(6, 5);
  Run(C::EditCopy);
  EXPECT_EQ(QApplication::clipboard()->text(), "world");
  EXPECT_TRUE(QApplication::clipboard()->image().isNull());
  Run(C::EditCut);
  EXPECT_EQ(field->text(), "hello ");
  Run(C::EditPaste);
  EXPECT_EQ(field->text(), "hello world");
}

TEST_F(ClipboardCommandsTest, PasteNeedsABitmapAndLandsAsALiftedSelection) {
  Run(C::EditPaste);
  EXPECT_EQ(doc_->imageDocument().undoList().count(), 0);
  EXPECT_FALSE(doc_->document().modified());
  services_->clipboard = Bitmap32(80, 20, kOpaqueWhite);
  Run(C::EditPaste);
  EXPECT_EQ(doc_->image().width(), 80);
  ASSERT_NE(doc_->selectionBitmap(), nullptr);
  EXPECT_TRUE(doc_->imageDocument().lifted());
  EXPECT_TRUE(doc_->document().modified());
  EXPECT_EQ(editor_->StatusPanelText(2), "80 x 40  (100%)");
}

TEST_F(ClipboardCommandsTest, PasteFromAFileThatCannotBeReadChangesNothing) {
  services_->filesToOpen = {"/tmp/x.bad.png"};
  Run(C::EditPasteFile);
  ASSERT_EQ(services_->errors.size(), 1u);
  EXPECT_EQ(doc_->imageDocument().undoList().count(), 0);
  EXPECT_EQ(doc_->selectionBitmap(), nullptr);
  services_->filesToOpen = {"/tmp/x.png"};
  Run(C::EditPasteFile);
  ASSERT_NE(doc_->selectionBitmap(), nullptr);
  EXPECT_EQ(doc_->selectionBitmap()->width(), 7);
  EXPECT_EQ(editor_->CurrentTool(), EditorTool::Select);
}

TEST_F(ClipboardCommandsTest, CropToANewImageLeavesTheSourceAsItWas) {
  WriteSetting(key::CropNewImage, 1);
  ImageDocument& d = doc_->imageDocument();
  d.SetSelection(d.AddBitmapLayer(CopyRect(d.image(), {5, 5, 35, 25}), {5, 5, 35, 25}));
  Run(C::EditCrop);
  ASSERT_EQ(editor_->Documents().size(), 2u);
  EXPECT_EQ(editor_->ActiveDocument()->image().width(), 30);
  EXPECT_EQ(editor_->ActiveDocument()->image().height(), 20);
  EXPECT_EQ(doc_->image().width(), 60);
  EXPECT_FALSE(doc_->document().modified());
}

}  // namespace
}  // namespace snapzel
