// The Effects commands and the size dialogs on the editor frame: the colour dialog's fields,
// preview and Cancel, Image Resize, Canvas Resize and New Image with their fields and stored
// keys, and a size beyond the image limits refused.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "../unit/scratch_folder.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "editor/CanvasSizeDialog.h"
#include "editor/ColorEffectDialog.h"
#include "editor/DocumentWindow.h"
#include "editor/EditorActions.h"
#include "editor/EditorServices.h"
#include "editor/EditorWindow.h"
#include "editor/ImageResizeDialog.h"
#include "imaging/ColorEffects.h"
#include "imaging/Pixelate.h"
#include "modal_driver.h"
#include "support/synthetic_images.h"

namespace snapzel {
namespace {

using C = EditorCommand;

class Services : public EditorServices {
 public:
  Bitmap32 clipboard;
  QStringList errors;
  SaveAnswer AskSaveChanges(QWidget*, const QString&) override { return SaveAnswer::No; }
  bool ConfirmCloseAll(QWidget*, const QString&) override { return true; }
  QStringList ChooseImagesToOpen(QWidget*) override { return {}; }
  Bitmap32 ClipboardImage() override { return clipboard.Clone(); }
  void ShowError(const QString& text) override { errors << text; }
  void ShowNotice(const QString& text) override { errors << text; }
  Bitmap32 ReadImageFile(const std::string&) override { return Bitmap32(4, 3, kOpaqueWhite); }
  bool CanSaveImages() const override { return false; }
  std::string SaveImageAs(const Bitmap32&, const std::string&) override { return {}; }
};

template <typename T>
T* Child(QWidget* w, const char* name) {
  T* child = w->findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

class EffectDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettingsFilePath(dir_.path() + "/snapzel.ini");
    State() = ProgramState{};
    editor_ = std::make_unique<EditorWindow>();
    auto services = std::make_unique<Services>();
    services_ = services.get();
    editor_->SetServices(std::move(services));
    editor_->resize(1000, 700);
    editor_->show();
  }
  void TearDown() override { editor_.reset(); }

  DocumentWindow* Open(Bitmap32 image) { return editor_->NewDocumentFromBitmap(std::move(image), ""); }
  // Runs a command whose dialog `step` handles; true when the driver saw the dialog.
  bool RunWithDialog(C c, testing::ModalDriver::Step step) {
    testing::ModalDriver driver;
    driver.Then(std::move(step));
    editor_->actions().action(c)->trigger();
    return driver.done();
  }

  ScratchFolder dir_;
  std::unique_ptr<EditorWindow> editor_;
  Services* services_ = nullptr;
};

TEST_F(EffectDialogsTest, EffectCommandsChangeTheActiveDocumentWithOneUndoStep) {
  DocumentWindow* doc = Open(testing::NumberedImage(30, 20));
  editor_->actions().action(C::EffectInvert)->trigger();
  Bitmap32 want = testing::NumberedImage(30, 20);
  InvertColors(want);
  EXPECT_TRUE(doc->image().SameAs(want));
  EXPECT_TRUE(doc->document().modified());
  editor_->actions().action(C::EffectRotate90)->trigger();
  EXPECT_EQ(doc->image().width(), 20);
  EXPECT_EQ(editor_->StatusPanelText(2), "20 x 30  (100%)");
  editor_->actions().action(C::EditUndo)->trigger();
  editor_->actions().action(C::EditUndo)->trigger();
  EXPECT_TRUE(doc->image().SameAs(testing::NumberedImage(30, 20)));
}

TEST_F(EffectDialogsTest, ColourDialogFieldsInEachMode) {
  struct Case {
    ColorEffectMode mode;
    QString title;
    const char* trackBars[2];
    int min, max, initial;
  };
  const Case cases[] = {
      {ColorEffectMode::BrightnessContrast, "Brightness / Contrast", {"trbBrightness", "trbContrast"}, -100, 100, 0},
      {ColorEffectMode::HueSaturation, "Hue / Saturation", {"trbHue", "trbSaturation"}, -100, 100, 0},
      {ColorEffectMode::Pixelate, "Pixelate", {"trbMosaic", nullptr}, 1, 100, 1},
  };
  DocumentWindow* doc = Open(testing::ScreenshotImage(300, 200));
  for (const Case& c : cases) {
    ColorEffectSession session(doc->imageDocument(), c.mode);
    ColorEffectDialog dialog(session, editor_.get());
    EXPECT_EQ(dialog.objectName(), "TfrmColorSet");
    EXPECT_EQ(dialog.windowTitle(), c.title);
    for (const char* name : c.trackBars) {
      if (!name) continue;
      auto* bar = Child<QSlider>(&dialog, name);
      EXPECT_EQ(bar->minimum(), c.min) << name;
      EXPECT_EQ(bar->maximum(), c.max) << name;
      EXPECT_EQ(bar->value(), c.initial) << name;
      EXPECT_EQ(bar->tickInterval(), 10) << name;
    }
    EXPECT_EQ(dialog.edit(0)->maxLength(), 4);
    EXPECT_EQ(dialog.previewButton()->text(), "&Preview");
    EXPECT_EQ(Child<QLabel>(&dialog, "imgView")->pixmap().size(), QSize(256, 192));
    dialog.reject();
  }
}

TEST_F(EffectDialogsTest, TypedValuesMoveTheTrackBarWithinItsRange) {
  DocumentWindow* doc = Open(testing::ScreenshotImage(64, 48));
  ColorEffectSession session(doc->imageDocument(), ColorEffectMode::Pixelate);
  ColorEffectDialog dialog(session, editor_.get());
  dialog.edit(0)->clear();
  QTest::keyClicks(dialog.edit(0), "-5");
  EXPECT_EQ(dialog.trackBar(0)->value(), 1) << "a negative block size never reaches the routine";
  dialog.edit(0)->clear();
  QTest::keyClicks(dialog.edit(0), "x7");  // letters are refused by the edit box
  EXPECT_EQ(dialog.edit(0)->text(), "7");
  EXPECT_EQ(dialog.trackBar(0)->value(), 7);
  dialog.trackBar(0)->setValue(12);
  EXPECT_EQ(dialog.edit(0)->text(), "12");
  dialog.reject();
}

TEST_F(EffectDialogsTest, PreviewThenCancelLeavesTheImageAsItWas) {
  DocumentWindow* doc = Open(testing::ScreenshotImage(120, 90));
  const Bitmap32 before = doc->image().Clone();
  const bool wasModified = doc->document().modified();
  EXPECT_TRUE(RunWithDialog(C::EffectBrightness, [&](QWidget* w) {
    auto* dialog = qobject_cast<ColorEffectDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    dialog->trackBar(0)->setValue(60);  // a keyboard step shows the result in the document
    EXPECT_FALSE(doc->image().SameAs(before));
    QTest::mouseClick(dialog->previewButton(), Qt::LeftButton);
    Child<QPushButton>(dialog, "btnCancel")->click();
  }));
  EXPECT_TRUE(doc->image().SameAs(before));
  EXPECT_FALSE(doc->imageDocument().CanUndo()) << "Cancel takes no undo step";
  EXPECT_EQ(doc->document().modified(), wasModified);

  EXPECT_TRUE(RunWithDialog(C::EffectMosaic, [&](QWidget* w) {
    auto* dialog = qobject_cast<ColorEffectDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    dialog->trackBar(0)->setValue(2);
    Child<QPushButton>(dialog, "btnOK")->click();
  }));
  Bitmap32 want = before.Clone();
  Pixelate(want, want, 2);
  EXPECT_TRUE(doc->image().SameAs(want));
  EXPECT_TRUE(doc->imageDocument().CanUndo());
}

TEST_F(EffectDialogsTest, ImageResizeDialogFields) {
  ImageResizeDialog dialog({101, 51}, editor_.get());
  EXPECT_EQ(dialog.objectName(), "TfrmSizeChange");
  EXPECT_EQ(dialog.windowTitle(), "Image Resize");
  EXPECT_TRUE(dialog.zoomOption()->isChecked());
  EXPECT_EQ(dialog.zoom()->value(), 100);
  EXPECT_EQ(dialog.zoom()->minimum(), 1);
  EXPECT_EQ(dialog.zoom()->maximum(), 999);
  EXPECT_EQ(dialog.zoom()->singleStep(), 10);
  EXPECT_EQ(dialog.width()->value(), 101);
  EXPECT_EQ(dialog.height()->value(), 51);
  EXPECT_EQ(dialog.width()->maximum(), 32767);
  EXPECT_FALSE(dialog.width()->isEnabled());
  EXPECT_FALSE(dialog.keepAspect()->isChecked());
  EXPECT_FALSE(dialog.keepAspect()->isEnabled());
  dialog.zoom()->setValue(50);
  EXPECT_EQ(dialog.result(), (ImageSize{50, 26}));

  dialog.sizeOption()->setChecked(true);
  EXPECT_FALSE(dialog.zoom()->isEnabled());
  EXPECT_TRUE(dialog.width()->isEnabled());
  EXPECT_TRUE(dialog.keepAspect()->isEnabled());
  dialog.width()->setValue(202);
  EXPECT_EQ(dialog.height()->value(), 51) << "not kept until asked";
  dialog.keepAspect()->setChecked(true);
  dialog.width()->setValue(150);
  EXPECT_EQ(dialog.height()->value(), 76);  // 150 x 51 / 101 = 75.7
  EXPECT_EQ(dialog.width()->value(), 150) << "not echoed back";
  dialog.height()->setValue(102);
  EXPECT_EQ(dialog.width()->value(), 202);
  dialog.height()->setValue(0);
  EXPECT_EQ(dialog.result(), (ImageSize{1, 1})) << "a side of 0 pixels is 1";
}

TEST_F(EffectDialogsTest, ImageResizeRefusesSizesBeyondTheLimitsAndCommitsTheSelection) {
  DocumentWindow* doc = Open(Bitmap32(20000, 200, kOpaqueWhite));
  EXPECT_TRUE(RunWithDialog(C::EffectResizeImage, [](QWidget* w) {
    auto* dialog = qobject_cast<ImageResizeDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    dialog->zoom()->setValue(400);  // 80000 pixels wide
    Child<QPushButton>(dialog, "btnOK")->click();
  }));
  ASSERT_EQ(services_->errors.size(), 1);
  EXPECT_TRUE(services_->errors[0].contains("80000 x 800")) << services_->errors[0].toStdString();
  EXPECT_EQ(doc->image().width(), 20000);
  EXPECT_FALSE(doc->imageDocument().CanUndo());

  DocumentWindow* small = Open(testing::NumberedImage(40, 30));
  Layer* s = small->imageDocument().AddBitmapLayer(Bitmap32(10, 10, MakePixel(1, 2, 3)), {0, 0, 10, 10});
  small->imageDocument().SetSelection(s);
  EXPECT_TRUE(RunWithDialog(C::EffectResizeImage, [](QWidget* w) {
    Child<QPushButton>(w, "btnOK")->click();  // 100%: only the commit
  }));
  EXPECT_EQ(small->imageDocument().floatingSelection(), nullptr);
  EXPECT_EQ(small->image().at(3, 3), MakePixel(1, 2, 3));
}

TEST_F(EffectDialogsTest, NewImageStartsFromTheStoredSizeAndStoresTheChosenOne) {
  EXPECT_TRUE(RunWithDialog(C::FileNew, [](QWidget* w) {
    auto* dialog = qobject_cast<CanvasSizeDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "New Image");
    EXPECT_EQ(dialog->width()->value(), 320);
    EXPECT_EQ(dialog->height()->value(), 240);
    EXPECT_EQ(dialog->width()->minimum(), 1);
    EXPECT_EQ(dialog->width()->maximum(), 10000);
    EXPECT_EQ(dialog->width()->singleStep(), 5);
    EXPECT_EQ(dialog->findChild<QWidget*>("grpAnchor"), nullptr);
    dialog->width()->setValue(64);
    dialog->height()->setValue(48);
    dialog->SetBackColour(MakePixel(10, 20, 30));
    Child<QPushButton>(dialog, "btnOK")->click();
  }));
  DocumentWindow* doc = editor_->ActiveDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->image().SameAs(Bitmap32(64, 48, MakePixel(10, 20, 30))));
  EXPECT_EQ(ReadSetting(key::DefaultCanvasWidth), 64);
  EXPECT_EQ(ReadSetting(key::DefaultCanvasHeight), 48);

  // A bitmap on the clipboard gives its size instead.
  services_->clipboard = Bitmap32(33, 22, kOpaqueWhite);
  EXPECT_TRUE(RunWithDialog(C::FileNew, [](QWidget* w) {
    auto* dialog = qobject_cast<CanvasSizeDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->width()->value(), 33);
    EXPECT_EQ(dialog->height()->value(), 22);
    dialog->reject();
  }));
  EXPECT_EQ(ReadSetting(key::DefaultCanvasWidth), 64) << "Cancel stores nothing";
}

TEST_F(EffectDialogsTest, CanvasResizePlacesTheOldImageOnTheGrid) {
  DocumentWindow* doc = Open(testing::NumberedImage(40, 30));
  EXPECT_TRUE(RunWithDialog(C::EffectResizeCanvas, [](QWidget* w) {
    auto* dialog = qobject_cast<CanvasSizeDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Canvas Resize");
    EXPECT_EQ(dialog->width()->value(), 40);
    EXPECT_EQ(dialog->place(), 0) << "top-left at first";
    dialog->width()->setValue(60);
    dialog->height()->setValue(50);
    dialog->placeButton(8)->click();
    Child<QPushButton>(dialog, "btnOK")->click();
  }));
  EXPECT_EQ(doc->image().width(), 60);
  EXPECT_EQ(doc->image().at(0, 0), kOpaqueWhite);
  EXPECT_EQ(doc->image().at(20, 20), testing::NumberedImage(40, 30).at(0, 0));
  EXPECT_EQ(editor_->StatusPanelText(2), "60 x 50  (100%)");
}

}  // namespace
}  // namespace snapzel
