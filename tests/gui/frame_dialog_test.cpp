// The Frame dialog and the Frame command on the editor: the stored choices shown, the
// controls that follow the check boxes, the preview, OK framing the image as one undo step and
// storing the choices, and a frame whose picture is missing reported with the image unchanged.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <cstdlib>
#include <fstream>

#include "../unit/scratch_folder.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "editor/DocumentWindow.h"
#include "editor/EditorActions.h"
#include "editor/EditorServices.h"
#include "editor/EditorWindow.h"
#include "editor/FrameDialog.h"
#include "imaging/codecs/ImageCodecs.h"
#include "modal_driver.h"
#include "support/synthetic_images.h"

namespace snapzel {
namespace {

using C = EditorCommand;

class Services : public EditorServices {
 public:
  QStringList errors;
  SaveAnswer AskSaveChanges(QWidget*, const QString&) override { return SaveAnswer::No; }
  bool ConfirmCloseAll(QWidget*, const QString&) override { return true; }
  QStringList ChooseImagesToOpen(QWidget*) override { return {}; }
  Bitmap32 ClipboardImage() override { return {}; }
  void ShowError(const QString& text) override { errors << text; }
  void ShowNotice(const QString& text) override { errors << text; }
  Bitmap32 ReadImageFile(const std::string&) override { return {}; }
  bool CanSaveImages() const override { return false; }
  std::string SaveImageAs(const Bitmap32&, const std::string&) override { return {}; }
};

class FrameDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettingsFilePath(dir_.path() + "/snapzel.ini");
    oldData_ = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    ::setenv("XDG_DATA_HOME", dir_.path().c_str(), 1);
    std::filesystem::create_directories(frames_);
    State() = ProgramState{};
    editor_ = std::make_unique<EditorWindow>();
    auto services = std::make_unique<Services>();
    services_ = services.get();
    editor_->SetServices(std::move(services));
    editor_->resize(1000, 700);
    editor_->show();
  }
  void TearDown() override {
    editor_.reset();
    if (oldData_.empty()) ::unsetenv("XDG_DATA_HOME");
    else ::setenv("XDG_DATA_HOME", oldData_.c_str(), 1);
  }

  // A frame adding `side` pixels on the left and right, its picture a solid colour.
  std::string AddFrame(const std::string& file, const std::string& name, int side, bool withPicture = true) {
    const std::string ini = frames_ + file + ".ini";
    std::ofstream(ini) << "[Coordinates]\nName=" << name << "\nLeft=0,0," << side << ",4\nRight=0,0," << side << ",4\n";
    if (withPicture) WriteImageFile(frames_ + file + ".bmp", Bitmap32(8, 8, MakePixel(0, 0, 255)), ImageFormat::Bmp);
    return ini;
  }
  bool RunFrameCommand(testing::ModalDriver::Step step) {
    testing::ModalDriver driver;
    driver.Then(std::move(step));
    editor_->actions().action(C::EffectFrame)->trigger();
    return driver.done();
  }

  ScratchFolder dir_;
  std::string frames_ = dir_.path() + "/snapzel/frame/";
  std::string oldData_;
  std::unique_ptr<EditorWindow> editor_;
  Services* services_ = nullptr;
};

TEST_F(FrameDialogTest, ShowsTheStoredChoicesAndPreviewsThem) {
  AddFrame("b", "beta", 3);
  AddFrame("a", "Alpha", 5);
  FrameChoices stored;
  stored.borderUse = true;
  stored.borderWidth = 4;
  stored.frameUse = false;
  stored.frameIndex = 7;  // beyond the list
  FrameDialog dialog(stored, ListFrames({frames_}), editor_.get());
  EXPECT_EQ(dialog.objectName(), "TfrmBorder");
  EXPECT_EQ(dialog.windowTitle(), "Frame");
  EXPECT_EQ(dialog.frameList()->count(), 2);
  EXPECT_EQ(dialog.frameList()->itemText(0), "Alpha");
  EXPECT_EQ(dialog.frameList()->currentIndex(), 1);
  EXPECT_EQ(dialog.widthEdit()->minimum(), 1);
  EXPECT_EQ(dialog.widthEdit()->maximum(), 20);
  EXPECT_FALSE(dialog.frameList()->isVisibleTo(&dialog));
  EXPECT_TRUE(dialog.widthEdit()->isVisibleTo(&dialog));
  const Bitmap32 test = FrameTestPicture();
  EXPECT_EQ(dialog.preview().width(), test.width() + 4);

  dialog.borderCheck()->setChecked(false);
  EXPECT_FALSE(dialog.widthEdit()->isVisibleTo(&dialog));
  dialog.frameCheck()->setChecked(true);
  EXPECT_TRUE(dialog.frameList()->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.preview().width(), test.width() + 6);  // beta: 3 + 3
  dialog.frameList()->setCurrentIndex(0);
  EXPECT_EQ(dialog.preview().width(), test.width() + 10);
  EXPECT_EQ(dialog.choices().frameAutoFile, frames_ + "a.ini");
  dialog.reject();
}

TEST_F(FrameDialogTest, OkFramesTheImageAsOneUndoStepAndStoresTheChoices) {
  AddFrame("a", "Alpha", 5);
  DocumentWindow* doc = editor_->NewDocumentFromBitmap(testing::NumberedImage(40, 30), "");
  ASSERT_TRUE(RunFrameCommand([](QWidget* w) {
    auto* dialog = qobject_cast<FrameDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    dialog->borderCheck()->setChecked(true);
    dialog->widthEdit()->setValue(2);
    dialog->frameCheck()->setChecked(true);
    dialog->autoCheck()->setChecked(true);
    dialog->findChild<QPushButton*>("btnOK")->click();
  }));
  EXPECT_EQ(doc->image().width(), 40 + 2 + 10);
  EXPECT_EQ(doc->image().height(), 30 + 2);
  EXPECT_TRUE(doc->document().modified());
  EXPECT_EQ(editor_->StatusPanelText(2), "52 x 32  (100%)");
  EXPECT_EQ(ReadSetting(key::BorderUse), 1);
  EXPECT_EQ(ReadSetting(key::BorderWidth), 2);
  EXPECT_EQ(ReadSetting(key::FrameAuto), 1);
  EXPECT_EQ(ReadSettingText(key::FrameAutoFile), frames_ + "a.ini");
  editor_->actions().action(C::EditUndo)->trigger();
  EXPECT_TRUE(doc->image().SameAs(testing::NumberedImage(40, 30)));
}

TEST_F(FrameDialogTest, AFrameWithoutItsPictureIsReportedAndChangesNothing) {
  AddFrame("lost", "Lost", 5, false);
  DocumentWindow* doc = editor_->NewDocumentFromBitmap(testing::NumberedImage(40, 30), "");
  ASSERT_TRUE(RunFrameCommand([](QWidget* w) {
    auto* dialog = qobject_cast<FrameDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    dialog->borderCheck()->setChecked(true);
    dialog->frameCheck()->setChecked(true);
    dialog->findChild<QPushButton*>("btnOK")->click();
  }));
  ASSERT_EQ(services_->errors.size(), 1);
  EXPECT_TRUE(services_->errors[0].contains("lost.bmp")) << services_->errors[0].toStdString();
  EXPECT_TRUE(doc->image().SameAs(testing::NumberedImage(40, 30)));
  EXPECT_FALSE(doc->imageDocument().CanUndo());
}

}  // namespace
}  // namespace snapzel
