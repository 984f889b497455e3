#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QSignalSpy>
#include <filesystem>
#include <fstream>

#include "../unit/codec_test_util.h"
#include "../unit/scratch_folder.h"
#include "app/MainController.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "core/TextFile.h"
#include "imaging/codecs/ImageCodecs.h"
#include "modal_driver.h"
#include "output/CaptureRouter.h"
#include "output/ClipboardImage.h"
#include "output/ImageSaver.h"
#include "output/OutputChoices.h"
#include "platform/posix/SoundPlayer.h"
#include "support/synthetic_images.h"
#include "support/without_permission_override.h"
#include "ui/MessageBoxes.h"

namespace snapzel {
namespace {

namespace fs = std::filesystem;

Bitmap32 ReadBack(const std::string& path) {
  std::optional<std::string> bytes = ReadWholeFile(path);
  EXPECT_TRUE(bytes) << path;
  if (!bytes) return {};
  return DecodeImage({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()},
                     *ReadableFormatOfPath(path));
}

std::vector<std::string> Files(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class RoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettingsFilePath(dir_.path() + "/snapzel.ini");
    shots_ = dir_.path() + "/Shots";
    temp_ = dir_.path() + "/temp";
    State() = ProgramState{};
    saver_ = std::make_unique<ImageSaver>(temp_);
    router_ = std::make_unique<CaptureRouter>(choices_, *saver_, sound_, dir_.path() + "/sound.wav");
    QObject::connect(&choices_, &OutputChoices::defaultFormatChanged, saver_.get(), &ImageSaver::SetDialogFormat);
    QGuiApplication::clipboard()->clear();
  }
  void Settings(std::initializer_list<std::pair<const SettingKey*, std::string>> values) {
    for (const auto& [k, v] : values) WriteSettingString(k->section, k->name, v);
    choices_.LoadStartupSelection();
    router_->ReloadOptions();
  }
  CaptureResult Capture() { return {image_.Clone(), false}; }

  ScratchFolder dir_;
  std::string shots_, temp_;
  Bitmap32 image_ = testing::ScreenshotImage(160, 90);
  OutputChoices choices_;
  SoundPlayer sound_;
  std::unique_ptr<ImageSaver> saver_;
  std::unique_ptr<CaptureRouter> router_;
};

TEST_F(RoutingTest, StartupSelectionTicksAndWritesTheChoices) {
  struct Case {
    const char* captureType;  // nullptr: key missing
    const char* saveFormat;
    std::optional<OutputType> ticked;
    bool autoSaveEnabled;
    const char* writtenType;
    std::optional<ImageFormat> format;
    const char* writtenFormat;
  } cases[] = {
      {nullptr, nullptr, OutputType::Editor, false, "1", ImageFormat::Png, "3"},
      {"2", "1", OutputType::Clipboard, false, "2", ImageFormat::Bmp, "1"},
      {"3", "4", OutputType::ImageFile, true, "3", ImageFormat::Gif, "4"},
      {"4", "2", OutputType::Print, false, "4", ImageFormat::Jpeg, "2"},  // hidden: nothing visible ticked
      {"6", "3", OutputType::OtherProgram, true, "6", ImageFormat::Png, "3"},
      {"9", "7", std::nullopt, false, "9", std::nullopt, "7"},  // outside the range: nothing, not rewritten
      {"-1", "0", std::nullopt, false, "-1", std::nullopt, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.captureType ? c.captureType : "missing");
    std::ofstream(SettingsFilePath()) << "[Setting]\n"
                                      << (c.captureType ? std::string("CaptureType2=") + c.captureType + "\n" : "")
                                      << (c.saveFormat ? std::string("SaveFormat=") + c.saveFormat + "\n" : "")
                                      << "UseAutoSave=1\n";
    OutputChoices choices;
    choices.LoadStartupSelection();
    EXPECT_EQ(choices.CurrentOutputType(), c.ticked);
    EXPECT_EQ(choices.autoSaveAction()->isEnabled(), c.autoSaveEnabled);
    EXPECT_TRUE(choices.AutoSave());
    EXPECT_EQ(ReadSettingString("Setting", "CaptureType2", "-"), c.writtenType);
    EXPECT_EQ(ReadSettingString("Setting", "SaveFormat", "-"), c.writtenFormat);
    for (int f = 1; f <= 4; ++f)
      EXPECT_EQ(choices.formatAction(ImageFormat(f))->isChecked(), c.format == ImageFormat(f)) << f;
    int visibleTicks = 0;
    for (QAction* a : choices.typeGroup()->actions()) visibleTicks += a->isVisible() && a->isChecked();
    EXPECT_EQ(visibleTicks, c.ticked && c.ticked != OutputType::Print ? 1 : 0);
  }
}

TEST_F(RoutingTest, UserChoicesWriteAtOnceAndOnlyConnectedTypesAreChoosable) {
  Settings({});
  EXPECT_TRUE(choices_.typeAction(OutputType::Clipboard)->isEnabled());
  EXPECT_TRUE(choices_.typeAction(OutputType::ImageFile)->isEnabled());
  for (OutputType t : {OutputType::Editor, OutputType::Ftp, OutputType::OtherProgram})
    EXPECT_FALSE(choices_.typeAction(t)->isEnabled());
  router_->ConnectEditor([](Bitmap32) {});
  EXPECT_TRUE(choices_.typeAction(OutputType::Editor)->isEnabled());

  choices_.typeAction(OutputType::ImageFile)->trigger();
  EXPECT_EQ(ReadSettingInt("Setting", "CaptureType2", -1), 3);
  EXPECT_TRUE(choices_.autoSaveAction()->isEnabled());
  choices_.typeAction(OutputType::Clipboard)->trigger();
  EXPECT_EQ(ReadSettingInt("Setting", "CaptureType2", -1), 2);
  EXPECT_EQ(choices_.CurrentOutputType(), OutputType::Clipboard);
  EXPECT_FALSE(choices_.typeAction(OutputType::ImageFile)->isChecked());
  EXPECT_FALSE(choices_.autoSaveAction()->isEnabled());

  std::vector<OptionsField> options;
  QObject::connect(&choices_, &OutputChoices::optionsWanted, [&](OptionsPage, OptionsField f) { options.push_back(f); });
  choices_.ToggleAutoSave();  // no folder yet: the options should open on the folder field
  EXPECT_EQ(ReadSettingInt("Setting", "UseAutoSave", -1), 1);
  EXPECT_EQ(options, std::vector<OptionsField>{OptionsField::AutoSaveFolder});
  choices_.ToggleAutoSave();
  EXPECT_EQ(ReadSettingInt("Setting", "UseAutoSave", -1), 0);
  EXPECT_FALSE(choices_.AutoSave());

  choices_.formatAction(ImageFormat::Gif)->trigger();
  EXPECT_EQ(ReadSettingInt("Setting", "SaveFormat", -1), 4);
  EXPECT_EQ(saver_->dialogFormat(), ImageFormat::Gif);
}

TEST_F(RoutingTest, ClipboardGetsTheImageOnceAndKeepsIt) {
  struct Case {
    const char* type;
    const char* alwaysCopy;
    int copies;
  } cases[] = {{"2", "0", 1}, {"2", "1", 1}, {"3", "1", 1}, {"4", "0", 0}, {"4", "1", 1}, {"0", "0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.alwaysCopy);
    Settings({{&key::CaptureType2, c.type}, {&key::AlwaysCopyClipboard, c.alwaysCopy}, {&key::UseAutoSave, "1"},
              {&key::AutoSaveFolder, shots_}});
    QGuiApplication::clipboard()->clear();
    QSignalSpy changes(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    router_->RouteCapture(Capture());
    EXPECT_EQ(changes.count(), c.copies);
    if (c.copies) {
      EXPECT_EQ(QGuiApplication::clipboard()->image(), ToQImage(image_));
    }
  }
}

TEST_F(RoutingTest, ImageFileWithAutoSaveWritesTheNextFreeName) {
  fs::create_directory(shots_);
  for (const char* taken : {"000.png", "001.png", "002.png"}) std::ofstream(shots_ + "/" + taken) << "x";
  Settings({{&key::CaptureType2, "3"}, {&key::UseAutoSave, "1"}, {&key::AutoSaveFolder, shots_},
            {&key::AutoSaveText2, "%c"}, {&key::SaveFormat, "3"}});
  router_->RouteCapture(Capture());
  EXPECT_TRUE(ReadBack(shots_ + "/003.png").SameAs(image_));
  // The folder is used as written: nothing went to a lower-case twin.
  EXPECT_FALSE(fs::exists(dir_.path() + "/shots"));

  // Auto-save stays ticked under the clipboard output, but nothing is saved.
  choices_.SetOutputType(OutputType::Clipboard, false);
  router_->RouteCapture(Capture());
  EXPECT_EQ(Files(shots_).size(), 4u);
}

TEST_F(RoutingTest, AutoSaveBitmapKeepsTheImagesOwnDepth) {
  Settings({{&key::UseAutoSave, "1"}, {&key::AutoSaveFolder, shots_}, {&key::AutoSaveText2, "%c"},
            {&key::SaveFormat, "1"}});
  std::string opaque = saver_->AutoSaveImage(image_);
  Bitmap32 transparent = image_.Clone();
  transparent.at(0, 0) = 0x00000000u;
  std::string withAlpha = saver_->AutoSaveImage(transparent);
  EXPECT_EQ(opaque, shots_ + "/000.bmp");  // the folder level is created
  EXPECT_EQ(ReadWholeFile(opaque)->at(28), 24);
  EXPECT_EQ(ReadWholeFile(withAlpha)->at(28), 32);
  EXPECT_TRUE(ReadBack(withAlpha).SameAs(transparent));
}

TEST_F(RoutingTest, AutoSaveFailuresAreShownAndWriteNothing) {
  struct Case {
    const char* name;
    std::string folder;
    const char* pattern;
    const char* message;
  } cases[] = {
      {"folder two levels deep", dir_.path() + "/a/b", "%c", "MSG_DIRECTORYACCESSERROR"},
      {"no folder set", "", "%c", "MSG_DIRECTORYACCESSERROR"},
      {"a slash in the name", shots_, "%y/%m", "MSG_INVALID_FILENAME"},
      {"a name too long for the file system", shots_, nullptr, "MSG_INVALID_FILENAME"},
  };
  const std::string longName(300, 'n');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings({{&key::UseAutoSave, "1"}, {&key::AutoSaveFolder, c.folder},
              {&key::AutoSaveText2, c.pattern ? c.pattern : longName}, {&key::SaveFormat, "3"}});
    testing::ModalDriver driver;
    driver.Then(driver.Ok());
    EXPECT_EQ(saver_->AutoSaveImage(image_), "");
    ASSERT_EQ(driver.boxTexts().size(), 1);
    EXPECT_TRUE(driver.boxTexts()[0].startsWith(c.message)) << driver.boxTexts()[0].toStdString();
  }
  EXPECT_FALSE(fs::exists(dir_.path() + "/a"));
  EXPECT_TRUE(Files(shots_).empty());
}

TEST_F(RoutingTest, AFailedAutoSaveAsksForAnotherPlaceAndNeverLosesTheCapture) {
  std::vector<Bitmap32> opened;
  router_->ConnectEditor([&](Bitmap32 b) { opened.push_back(std::move(b)); });
  const std::string blocked = dir_.path() + "/a/b";
  Settings({{&key::CaptureType2, "3"}, {&key::UseAutoSave, "1"}, {&key::AutoSaveFolder, blocked},
            {&key::AutoSaveText2, "%c"}, {&key::SaveFormat, "3"}});
  {
    // The error names the folder and the reason; the dialog is cancelled: the editor has it.
    testing::ModalDriver driver;
    driver.Then(driver.Ok()).Then([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    router_->RouteCapture(Capture());
    ASSERT_EQ(driver.boxTexts().size(), 1);
    EXPECT_TRUE(driver.boxTexts()[0].contains(QString::fromStdString(blocked))) << driver.boxTexts()[0].toStdString();
    EXPECT_TRUE(driver.boxTexts()[0].contains("No such file or directory"));
    EXPECT_EQ(driver.handled(), 2);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].SameAs(image_));
  }
  {
    // Another place chosen in the dialog: saved there, nothing opens in the editor.
    fs::create_directory(shots_);
    testing::ModalDriver driver;
    driver.Then(driver.Ok()).Then([&](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dialog, nullptr);
      dialog->selectFile(QString::fromStdString(shots_ + "/kept.png"));
      static_cast<QDialog*>(dialog)->accept();
    });
    router_->RouteCapture(Capture());
    EXPECT_EQ(driver.handled(), 2);
    EXPECT_EQ(Files(shots_), std::vector<std::string>{"kept.png"});
    EXPECT_EQ(opened.size(), 1u);
  }
}

TEST_F(RoutingTest, SilentCapturesSayWhereTheyWentUnlessTurnedOff) {
  QStringList notices;
  router_->ConnectNotice([&](const QString& text) { notices << text; });
  Settings({{&key::CaptureType2, "3"}, {&key::UseAutoSave, "1"}, {&key::AutoSaveFolder, shots_},
            {&key::AutoSaveText2, "%c"}, {&key::SaveFormat, "3"}});
  router_->RouteCapture(Capture());
  Settings({{&key::CaptureType2, "2"}});
  router_->RouteCapture(Capture());
  EXPECT_EQ(notices, (QStringList{QString::fromStdString("Saved to " + shots_ + "/000.png"), "Copied to the clipboard"}));
  Settings({{&key::ShowCaptureNotice, "0"}});
  router_->RouteCapture(Capture());
  EXPECT_EQ(notices.size(), 2);
}

TEST_F(RoutingTest, AllThousandNamesTakenSavesNothingSilently) {
  fs::create_directory(shots_);
  for (int i = 0; i < 1000; ++i) std::ofstream(shots_ + "/" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i) + ".gif");
  Settings({{&key::AutoSaveFolder, shots_}, {&key::AutoSaveText2, "%c"}, {&key::SaveFormat, "4"}});
  testing::ModalDriver driver;
  EXPECT_EQ(saver_->AutoSaveImage(image_), "");
  EXPECT_EQ(saver_->SaveToTempFolder(image_), temp_ + "/000.gif");  // the temporary folder is empty
  EXPECT_EQ(driver.handled(), 0);
}

TEST_F(RoutingTest, CaptureFromTheEditorGoesToTheEditorWhateverTheOutput) {
  std::vector<Bitmap32> opened;
  router_->ConnectEditor([&](Bitmap32 b) { opened.push_back(std::move(b)); });
  Settings({{&key::CaptureType2, "3"}, {&key::UseAutoSave, "0"}});
  testing::ModalDriver driver;  // no save dialog may open
  router_->RouteCapture({image_.Clone(), true});
  State().captureFromEditor = true;
  router_->RouteCapture(Capture());
  EXPECT_FALSE(State().captureFromEditor);
  EXPECT_EQ(driver.handled(), 0);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_TRUE(opened[0].SameAs(image_));

  choices_.SetOutputType(OutputType::Editor, false);
  router_->RouteCapture(Capture());
  router_->RouteCapture({Bitmap32(), false});  // no pixels: nothing
  EXPECT_EQ(opened.size(), 3u);
}

TEST_F(RoutingTest, FtpAndOtherProgramGetTheSavedFileOrAnEmptyPath) {
  std::vector<std::string> uploaded, sent;
  router_->ConnectFtpUpload([&](const std::string& p) { uploaded.push_back(p); });
  router_->ConnectExternalProgram([&](const std::string& p) { sent.push_back(p); });
  Settings({{&key::CaptureType2, "5"}, {&key::UseAutoSave, "0"}, {&key::AutoSaveText2, "%c"}, {&key::SaveFormat, "2"}});
  router_->RouteCapture(Capture());
  choices_.SetOutputType(OutputType::OtherProgram, false);
  router_->RouteCapture(Capture());
  choices_.ToggleAutoSave();  // no folder: the file cannot be written, the hand-off still runs
  testing::ModalDriver driver;
  driver.Then(driver.Ok());
  router_->RouteCapture(Capture());
  EXPECT_EQ(uploaded, std::vector<std::string>{temp_ + "/000.jpg"});
  EXPECT_EQ(sent, (std::vector<std::string>{temp_ + "/001.jpg", ""}));
  EXPECT_LT(testing::MeanDifference(ReadBack(temp_ + "/000.jpg"), image_), 8.0);
}

// ---- the save dialog -------------------------------------------------------------------------

class SaveDialogTest : public RoutingTest {
 protected:
  void SetUp() override {
    RoutingTest::SetUp();
    fs::create_directory(shots_);
    Settings({{&key::AutoSaveText2, "%c"}, {&key::SaveFormat, "3"}});
    // The dialog starts in the folder of the last file saved through it.
    testing::ModalDriver first;
    first.Then(Type(QString::fromStdString(shots_ + "/first.png")));
    EXPECT_EQ(saver_->SaveImageAs(image_, ""), shots_ + "/first.png");
  }
  // Picks a file type the way the user does, through the dialog's type list.
  static void ChooseFilter(QFileDialog* dialog, const QString& filter) {
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    const int index = types->findText(filter);
    ASSERT_GE(index, 0);
    types->setCurrentIndex(index);
    emit types->activated(index);
    emit types->textActivated(filter);
  }
  // A step that types `name` into the save dialog and accepts it.
  static testing::ModalDriver::Step Type(const QString& name, const QString& filter = {}) {
    return [name, filter](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dialog, nullptr);
      if (!filter.isEmpty()) ChooseFilter(dialog, filter);
      dialog->selectFile(name);
      static_cast<QDialog*>(dialog)->accept();
    };
  }
};

TEST_F(SaveDialogTest, ProposesTheFreeNameInTheLastFolder) {
  std::ofstream(shots_ + "/000.png") << "x";
  QString proposed, folder;
  testing::ModalDriver driver;
  driver.Then([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    folder = dialog->directory().absolutePath();
    proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_EQ(saver_->SaveImageAs(image_, ""), shots_ + "/001.png");
  EXPECT_EQ(folder.toStdString(), shots_);
  EXPECT_EQ(proposed, "001.png");
  EXPECT_TRUE(ReadBack(shots_ + "/001.png").SameAs(image_));
}

TEST_F(SaveDialogTest, TheExtensionChoosesTheEncoder) {
  struct Case {
    const char* typed;
    const char* filter;
    const char* written;
    const char* magic;
  } cases[] = {
      {"a.jpeg", nullptr, "a.jpeg", "\xFF\xD8"},
      {"b.BMP", nullptr, "b.BMP", "BM"},
      {"c", "CompuServe GIF Image (*.gif)", "c.gif", "GIF"},
      {"d", "JPEG Image File (*.jpg *.jpeg)", "d.jpg", "\xFF\xD8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    testing::ModalDriver driver;
    driver.Then(Type(QString::fromStdString(shots_ + "/" + c.typed), c.filter ? c.filter : QString()));
    EXPECT_EQ(saver_->SaveImageAs(image_, ""), shots_ + "/" + c.written);
    EXPECT_TRUE(ReadWholeFile(shots_ + "/" + c.written)->starts_with(c.magic));
  }
}

TEST_F(SaveDialogTest, AnExtensionWithoutEncoderIsRefusedAndAskedAgain) {
  testing::ModalDriver driver;
  driver.Then(Type(QString::fromStdString(shots_ + "/shot.tiff"))).Then(driver.Ok()).Then([](QWidget* w) {
    qobject_cast<QFileDialog*>(w)->reject();
  });
  EXPECT_EQ(saver_->SaveImageAs(image_, ""), "");
  ASSERT_EQ(driver.boxTexts().size(), 1);
  EXPECT_TRUE(driver.boxTexts()[0].contains(".png"));
  EXPECT_FALSE(fs::exists(shots_ + "/shot.tiff"));
  EXPECT_FALSE(State().busy);

  testing::ModalDriver given;
  given.Then(given.Ok());
  EXPECT_EQ(saver_->SaveImageAs(image_, shots_ + "/given.ico"), "");
  EXPECT_EQ(given.boxTexts().size(), 1);
  EXPECT_FALSE(fs::exists(shots_ + "/given.ico"));
}

TEST_F(SaveDialogTest, AWriteFailureReachesTheUserWithTheSystemsReason) {
  EXPECT_THROW(saver_->SaveImageAs(image_, shots_ + "/missing/x.png"), FileWriteError);
  testing::ModalDriver driver;
  driver.Then(driver.Ok());
  ui::RunGuarded([&] { saver_->SaveImageAs(image_, shots_ + "/missing/x.png"); });
  ASSERT_EQ(driver.boxTexts().size(), 1);
  EXPECT_TRUE(driver.boxTexts()[0].startsWith("Unable to write to " + QString::fromStdString(shots_)));
  EXPECT_TRUE(driver.boxTexts()[0].contains("No such file or directory"));
  EXPECT_EQ(Files(shots_), std::vector<std::string>{"first.png"});
}

// Saving over an image the user may not write (Ctrl+S on a document from a 0444 file) says so
// with the path and offers another name; the file and its mode stay as they were.
TEST_F(SaveDialogTest, AReadOnlyImageIsReportedAndAnotherNameAsked) {
  const std::string kept = shots_ + "/kept.png";
  std::ofstream(kept) << "old";
  ASSERT_EQ(::chmod(kept.c_str(), 0444), 0);
  testing::WithoutPermissionOverride asAUser;
  testing::ModalDriver driver;
  driver.Then(driver.Ok()).Then(Type(QString::fromStdString(shots_ + "/other.png")));
  EXPECT_EQ(saver_->SaveImageAs(image_, kept), shots_ + "/other.png");
  ASSERT_EQ(driver.boxTexts().size(), 1);
  EXPECT_EQ(driver.boxTexts()[0], QString::fromStdString("Unable to write to " + kept + "\nPermission denied"));
  EXPECT_EQ(ReadWholeFile(kept), "old");
  struct stat st {};
  ASSERT_EQ(::stat(kept.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_TRUE(ReadBack(shots_ + "/other.png").SameAs(image_));
}

// A full disk is a write failure with the system's reason, not "the file name is not valid".
TEST_F(RoutingTest, AutoSaveOnAFullDiskSaysWhy) {
  Settings({{&key::UseAutoSave, "1"}, {&key::AutoSaveFolder, shots_}, {&key::AutoSaveText2, "%c"},
            {&key::SaveFormat, "1"}});
  testing::ModalDriver driver;
  driver.Then(driver.Ok());
  // A file size limit makes the disk "full" after 1 KiB, even for root.
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit limit{1024, old.rlim_max};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::string saved = saver_->AutoSaveImage(image_);
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(saved, "");
  ASSERT_EQ(driver.boxTexts().size(), 1);
  EXPECT_TRUE(driver.boxTexts()[0].startsWith("Unable to write to " + QString::fromStdString(shots_)))
      << driver.boxTexts()[0].toStdString();
  EXPECT_TRUE(driver.boxTexts()[0].endsWith("File too large"));
  EXPECT_TRUE(Files(shots_).empty());
}

// ---- the controller's wiring -----------------------------------------------------------------

TEST(OutputWiring, ControllerLoadsTheChoicesAtStartUp) {
  ScratchFolder dir;
  SetSettingsFilePath(dir.path() + "/snapzel.ini");
  std::ofstream(SettingsFilePath()) << "[Setting]\nCaptureType2=2\nSaveFormat=2\n";
  MainController controller({}, std::nullopt);
  controller.Start();
  EXPECT_EQ(controller.outputChoices().CurrentOutputType(), OutputType::Clipboard);
  EXPECT_EQ(controller.imageSaver().dialogFormat(), ImageFormat::Jpeg);
  controller.outputChoices().SetDefaultFormat(4);
  EXPECT_EQ(controller.imageSaver().dialogFormat(), ImageFormat::Gif);
  QGuiApplication::clipboard()->clear();
  controller.router().RouteCapture({testing::PhotoImage(8, 8), false});
  EXPECT_EQ(QGuiApplication::clipboard()->image(), ToQImage(testing::PhotoImage(8, 8)));
}

}  // namespace
}  // namespace snapzel
