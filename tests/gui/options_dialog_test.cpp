#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "../unit/scratch_folder.h"
#include "app/Hotkeys.h"
#include "app/MainController.h"
#include "app/OptionsDialog.h"
#include "core/Language.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "core/TextFile.h"
#include "editor/EditorWindow.h"
#include "modal_driver.h"
#include "output/OutputChoices.h"
#include "output/ProgramHandOff.h"

namespace snapzel {
namespace {

namespace fs = std::filesystem;

// Counts the files renamed into a folder under one name: each settings write is one.
class RenameCounter {
 public:
  RenameCounter(const std::string& folder, std::string name) : name_(std::move(name)) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO);
  }
  ~RenameCounter() { ::close(fd_); }
  int Count() {
    alignas(inotify_event) char buf[4096];
    ssize_t n;
    while ((n = ::read(fd_, buf, sizeof buf)) > 0) {
      for (char* p = buf; p < buf + n;) {
        auto* e = reinterpret_cast<inotify_event*>(p);
        if (e->len && name_ == e->name) ++count_;
        p += sizeof(inotify_event) + e->len;
      }
    }
    return count_;
  }

 private:
  int fd_;
  int count_ = 0;
  std::string name_;
};

template <typename T>
T* Find(QWidget* root, const char* name) {
  T* w = root->findChild<T*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

class OptionsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ini_ = dir_.path() + "/snapzel.ini";
    WriteFile(ini_, "; mine\n[Setting]\nFirstRun=2110\nCaptureType2=1\nSaveFormat=3\nAutoSaveFolder=\n");
    SetSettingsFilePath(ini_);
    folders_ = {dir_.path() + "/bin/snapzel", dir_.path() + "/config", dir_.path() + "/data", dir_.path() + "/Desktop"};
    WriteFile(folders_.executable, "#!/bin/sh\n");
    controller_ = std::make_unique<MainController>(std::vector<std::string>{}, std::nullopt);
    controller_->Start();
    dialog_ = std::make_unique<OptionsDialog>(*controller_, CreateDesktopIntegration(folders_));
    QObject::connect(controller_.get(), &MainController::textsChanged, dialog_.get(), &OptionsDialog::ApplyTexts);
  }
  void TearDown() override {
    dialog_.reset();
    controller_.reset();
  }
  static void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string Ini() const { return ReadWholeFile(ini_).value_or(""); }
  static std::set<std::string> NewLines(const std::string& before, const std::string& after) {
    auto lines = [](const std::string& text) {
      std::set<std::string> out;
      std::istringstream in(text);
      for (std::string line; std::getline(in, line);) out.insert(line);
      return out;
    };
    std::set<std::string> old = lines(before), added;
    for (const std::string& line : lines(after))
      if (!old.count(line)) added.insert(line);
    return added;
  }
  void Open(OptionsPageIndex page = OptionsPageIndex::Capture) { dialog_->ShowPage(page); }
  template <typename T>
  T* W(const char* name) {
    return Find<T>(dialog_.get(), name);
  }

  ScratchFolder dir_;
  std::string ini_;
  DesktopFolders folders_;
  std::unique_ptr<MainController> controller_;
  std::unique_ptr<OptionsDialog> dialog_;
};

TEST_F(OptionsDialogTest, OkWritesExactlyTheChangedSettingsInOneReplacement) {
  WriteSetting(key::CheckUpdate, 1);
  Open();
  EXPECT_TRUE(W<QCheckBox>("chkCaptureEnableSound")->isChecked());  // the default
  EXPECT_TRUE(W<QRadioButton>("rdoSavePNG")->isChecked());
  const std::string before = Ini();
  RenameCounter renames(dir_.path(), "snapzel.ini");

  W<QCheckBox>("chkCaptureEnableSound")->setChecked(false);
  W<QComboBox>("cboCaptureZoomScale")->setCurrentIndex(0);
  W<QLineEdit>("edtFileType")->setText("shot %c");
  W<QRadioButton>("rdoSaveGIF")->setChecked(true);
  W<QLineEdit>("edtSelectFolder")->setText(QString::fromStdString(dir_.path()));
  W<QLineEdit>("edtFTPHost")->setText("ftp.example.org");
  W<QCheckBox>("chkEditorCenterImage")->setChecked(true);
  W<QComboBox>("HotFullScreen")->setCurrentIndex(6);  // F
  // Settings that hold their loaded value are not written.
  W<QCheckBox>("chkCaptureEnableDual")->setChecked(false);
  W<QCheckBox>("chkCaptureEnableDual")->setChecked(true);
  // Meanwhile the update question's No stores 0: the untouched box does not write 1 back.
  WriteSetting(key::CheckUpdate, 0);
  const int afterNo = renames.Count();

  ASSERT_TRUE(dialog_->Confirm());
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(renames.Count() - afterNo, 1);
  // The lines that are new or changed are exactly those of the changed settings.
  std::set<std::string> expected{"CaptureSound=0",           "MagnifierZoomScale=2", "AutoSaveText2=shot %c",
                                 "SaveFormat=4",             "HostName=ftp.example.org", "EditorCenterImage=1",
                                 "FullScreenCapture=11106", "AutoSaveFolder=" + dir_.path(), "[FTP]", "CheckUpdate=0"};
  const std::string after = Ini();
  EXPECT_EQ(NewLines(before, after), expected) << after;
  EXPECT_NE(after.find("CheckUpdate=0"), std::string::npos);
  EXPECT_EQ(after.rfind("; mine\n", 0), 0u);
  // The running program follows: the tray's format item.
  EXPECT_TRUE(controller_->outputChoices().formatAction(ImageFormat::Gif)->isChecked());
  EXPECT_EQ(controller_->hotkeys().rows()[0].keyIndex, 6);
}

TEST_F(OptionsDialogTest, CancelWritesNothingAndShowLoadsAgain) {
  Open();
  const std::string before = Ini();
  RenameCounter renames(dir_.path(), "snapzel.ini");
  W<QCheckBox>("chkCaptureEnableSound")->setChecked(false);
  W<QLineEdit>("edtFileType")->setText("other");
  W<QCheckBox>("chkEnableStartup")->setChecked(true);
  W<QListWidget>("lstFileTypeAssosiations")->item(3)->setCheckState(Qt::Checked);
  dialog_->reject();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(renames.Count(), 0);
  EXPECT_EQ(Ini(), before);
  EXPECT_FALSE(fs::exists(folders_.configHome + "/autostart/snapzel.desktop"));
  EXPECT_FALSE(fs::exists(folders_.configHome + "/mimeapps.list"));
  Open();
  EXPECT_TRUE(W<QCheckBox>("chkCaptureEnableSound")->isChecked());
  EXPECT_EQ(W<QLineEdit>("edtFileType")->text().toStdString(), std::string(key::AutoSaveText2.textDefault));
  EXPECT_FALSE(W<QCheckBox>("chkEnableStartup")->isChecked());
  EXPECT_EQ(W<QListWidget>("lstFileTypeAssosiations")->item(3)->checkState(), Qt::Unchecked);
}

TEST_F(OptionsDialogTest, InvalidInputStopsOkBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    const char* field;
    QString value;
    OptionsPageIndex page;
  } cases[] = {
      {"empty pattern", "edtFileType", "", OptionsPageIndex::FileName},
      {"pattern with a folder", "edtFileType", "sub/%c", OptionsPageIndex::FileName},
      {"missing folder", "edtSelectFolder", QString::fromStdString(dir_.path() + "/missing"), OptionsPageIndex::AutoSave},
      {"port 0", "edtFTPPort", "0", OptionsPageIndex::Ftp},
      {"port 65536", "edtFTPPort", "65536", OptionsPageIndex::Ftp},
  };
  for (const Case& c : cases) {
    Open(OptionsPageIndex::About);
    const std::string before = Ini();
    RenameCounter renames(dir_.path(), "snapzel.ini");
    W<QCheckBox>("chkCaptureEnableSound")->setChecked(false);
    W<QLineEdit>(c.field)->setText(c.value);
    testing::ModalDriver driver;
    driver.Then(driver.Ok());
    EXPECT_FALSE(dialog_->Confirm()) << c.name;
    EXPECT_EQ(driver.handled(), 1) << c.name;
    EXPECT_TRUE(dialog_->isVisible()) << c.name;
    EXPECT_EQ(dialog_->currentPage(), c.page) << c.name;
    EXPECT_EQ(renames.Count(), 0) << c.name;
    EXPECT_EQ(Ini(), before) << c.name;
    dialog_->reject();
  }
}

TEST_F(OptionsDialogTest, StartWithSessionAndDesktopIcon) {
  const std::string autostart = folders_.configHome + "/autostart/snapzel.desktop";
  Open(OptionsPageIndex::About);
  W<QCheckBox>("chkEnableStartup")->setChecked(true);
  W<QCheckBox>("chkAddDesktop")->setChecked(true);
  ASSERT_TRUE(dialog_->Confirm());
  EXPECT_TRUE(fs::exists(autostart));
  EXPECT_TRUE(fs::exists(folders_.desktopFolder + "/Snapzel.desktop"));
  Open(OptionsPageIndex::About);
  EXPECT_TRUE(W<QCheckBox>("chkEnableStartup")->isChecked());
  EXPECT_FALSE(W<QCheckBox>("chkAddDesktop")->isChecked());  // never a stored state
  // Left as it is when the box is not changed, removed when it is.
  WriteFile(autostart, "[Desktop Entry]\nExec=mine\n");
  ASSERT_TRUE(dialog_->Confirm());
  EXPECT_EQ(ReadWholeFile(autostart), "[Desktop Entry]\nExec=mine\n");
  Open(OptionsPageIndex::About);
  W<QCheckBox>("chkEnableStartup")->setChecked(false);
  ASSERT_TRUE(dialog_->Confirm());
  EXPECT_FALSE(fs::exists(autostart));
}

TEST_F(OptionsDialogTest, FileAssociationsTickAndUntick) {
  const std::string list = folders_.configHome + "/mimeapps.list";
  WriteFile(list, "[Default Applications]\nimage/png=eog.desktop;\nimage/gif=gimp.desktop;\n");
  Open(OptionsPageIndex::Editor);
  auto* types = W<QListWidget>("lstFileTypeAssosiations");
  ASSERT_EQ(types->count(), 7);
  EXPECT_EQ(types->item(3)->text(), ".PNG");
  types->item(3)->setCheckState(Qt::Checked);
  ASSERT_TRUE(dialog_->Confirm());
  EXPECT_EQ(ReadWholeFile(list), "[Default Applications]\nimage/png=snapzel.desktop;eog.desktop;\nimage/gif=gimp.desktop;\n");
  Open(OptionsPageIndex::Editor);
  EXPECT_EQ(types->item(3)->checkState(), Qt::Checked);
  EXPECT_EQ(types->item(2)->checkState(), Qt::Unchecked);  // another program's
  types->item(3)->setCheckState(Qt::Unchecked);
  ASSERT_TRUE(dialog_->Confirm());
  EXPECT_EQ(ReadWholeFile(list), "[Default Applications]\nimage/png=eog.desktop;\nimage/gif=gimp.desktop;\n");
}

TEST_F(OptionsDialogTest, PreviewsPresetsAndEnabledStates) {
  Open(OptionsPageIndex::FileName);
  W<QLineEdit>("edtFileType")->setText("%c");
  W<QRadioButton>("rdoSavePNG")->setChecked(true);
  EXPECT_EQ(W<QLabel>("pnlFileType")->text(), "000.png");
  dialog_->ShowPage(OptionsPageIndex::Ftp);
  auto* address = W<QLineEdit>("edtFTPCopyClipboardAddress");
  W<QCheckBox>("chkFTPCopyClipboard")->setChecked(true);
  address->setText("https://example.org/");
  EXPECT_TRUE(address->isEnabled());
  EXPECT_EQ(W<QLabel>("pnlURL")->text(), "https://example.org/000.png");
  W<QCheckBox>("chkFTPCopyClipboard")->setChecked(false);
  W<QCheckBox>("chkFTPOpenWebBrowser")->setChecked(false);
  EXPECT_FALSE(address->isEnabled());
  EXPECT_EQ(W<QLabel>("pnlURL")->text(), "");
  // The port field takes digits of a port only.
  auto* port = W<QLineEdit>("edtFTPPort");
  port->clear();
  QTest::keyClicks(port, "7x0000");
  EXPECT_EQ(port->text(), "7000");

  // Other program: the fields follow the radio items.
  dialog_->ShowPage(OptionsPageIndex::AutoSave);
  EXPECT_TRUE(W<QLineEdit>("edtExternalProgramFileName")->isEnabled());
  // The office targets are offered only where LibreOffice and its Python bridge are installed.
  for (const char* name : {"rdoMSWord", "rdoMSExcel", "rdoMSPowerPoint"})
    EXPECT_EQ(W<QRadioButton>(name)->isEnabled(), ProgramHandOff::OfficeTargetsAvailable()) << name;

  // Presets fill the rows; modifier boxes follow the key.
  dialog_->ShowPage(OptionsPageIndex::HotKeys);
  auto* presets = W<QComboBox>("cboDefault");
  EXPECT_TRUE(presets->isVisibleTo(dialog_.get()));
  presets->setCurrentIndex(int(HotkeyPreset::Disabled));
  emit presets->activated(int(HotkeyPreset::Disabled));
  EXPECT_EQ(W<QComboBox>("HotFullScreen")->currentIndex(), 0);
  EXPECT_FALSE(W<QCheckBox>("ShiftFullScreen")->isEnabled());
  dialog_->ShowPage(OptionsPageIndex::Capture);
  EXPECT_FALSE(presets->isVisibleTo(dialog_.get()));
}

TEST(TranslatorLink, OnlyWebAndMailAddressesOpen) {
  struct Case {
    const char* address;
    bool opens;
  } cases[] = {
      {"https://translators.example.org/de", true}, {"http://example.org", true},
      {"mailto:anna@example.org", true},            {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},                    {"javascript:alert(1)", false},
      {"ftp://example.org", false},                 {"", false},
      {"https://", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenableTranslatorLink(c.address), c.opens) << c.address;
}

}  // namespace
}  // namespace snapzel

namespace snapzel {
namespace {

// The language list: a file too old asks first, No keeps every setting; an unchanged language
// leaves the editor where it is.
TEST_F(OptionsDialogTest, LanguageChangeAsksForAnOldFileAndOnlyAChangeHidesTheEditor) {
  const std::string languages = dir_.path() + "/language/";
  WriteFile(languages + "English.ini", "[Translation]\nFILEVER=2110\n");
  WriteFile(languages + "Old.ini", "[Translation]\nLANGUAGENAME=Alt\nTRANSLATION_NAME=Anna\n[Dialogs]\nDLG_SETUP_TITLE=Alt\n");
  const std::string shipped = LanguageFolder();
  SetLanguageFolder(languages);
  controller_->ShowEditor();
  Open(OptionsPageIndex::About);
  ASSERT_TRUE(dialog_->Confirm());  // twice unchanged: the editor stays
  Open(OptionsPageIndex::About);
  ASSERT_TRUE(dialog_->Confirm());
  EXPECT_TRUE(controller_->mainWindow()->isVisible());

  Open(OptionsPageIndex::About);
  auto* list = W<QComboBox>("cboLanguage");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->itemText(1), "Old (Alt)");
  list->setCurrentIndex(1);
  emit list->activated(1);
  EXPECT_EQ(W<QLabel>("lblTranslator")->text(), "Anna");
  const std::string before = Ini();
  RenameCounter renames(dir_.path(), "snapzel.ini");
  W<QCheckBox>("chkCaptureEnableSound")->setChecked(false);
  testing::ModalDriver no;
  no.Then([](QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) box->button(QMessageBox::No)->click();
  });
  EXPECT_FALSE(dialog_->Confirm());
  EXPECT_EQ(no.handled(), 1);
  EXPECT_EQ(renames.Count(), 0);
  EXPECT_EQ(Ini(), before);

  testing::ModalDriver yes;
  yes.Then([](QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) box->button(QMessageBox::Yes)->click();
  });
  EXPECT_TRUE(dialog_->Confirm());
  EXPECT_EQ(renames.Count(), 1);
  EXPECT_EQ(ReadSettingText(key::Language2), "Old");
  EXPECT_FALSE(controller_->mainWindow()->isVisible());  // hidden while its texts change
  EXPECT_EQ(dialog_->windowTitle(), "Alt");
  CloseActiveLanguage();
  SetLanguageFolder(shipped);
}

}  // namespace
}  // namespace snapzel
