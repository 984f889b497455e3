#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "../unit/scratch_folder.h"
#include "app/LanguageChange.h"
#include "app/MainController.h"
#include "core/Language.h"
#include "core/Settings.h"
#include "editor/EditorWindow.h"
#include "output/FileTypeNames.h"
#include "ui/QtTranslations.h"
#include "ui/SystemFont.h"

namespace snapzel {
namespace {

class LanguageUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CloseActiveLanguage();
    SetLanguageFolder(dir_.path());
  }
  void TearDown() override { CloseActiveLanguage(); }
  void WriteLanguage(const std::string& name, const std::string& text) {
    std::ofstream(dir_.path() + "/" + name + ".ini") << text;
  }

  ScratchFolder dir_;
};

TEST_F(LanguageUiTest, SystemFontReachesEveryPartWithAFontOfItsOwn) {
  QWidget window;
  auto* plain = new QLabel("plain", &window);
  auto* bold = new QLabel("bold", &window);
  QFont big("Courier", 20);
  big.setBold(true);
  bold->setFont(big);
  auto* popup = new QMenu(&window);

  ui::ApplySystemFont(&window);

  QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  for (QWidget* w : std::initializer_list<QWidget*>{&window, plain, bold, popup}) {
    EXPECT_EQ(w->font().family(), desktop.family()) << w->metaObject()->className();
    EXPECT_EQ(w->font().pointSizeF(), desktop.pointSizeF()) << w->metaObject()->className();
  }
  EXPECT_TRUE(bold->font().bold());  // the style of its own font stays
  EXPECT_FALSE(ui::ToolWindowTitleBold());
}

TEST_F(LanguageUiTest, EditorAppliesItsTextsAgainAfterALanguageChange) {
  EditorWindow editor;
  EXPECT_EQ(editor.windowTitle(), "Snapzel Image Editor");
  WriteLanguage("German", "[Dialogs]\nDLG_SNAPZEL_EDITOR_TITLE=Snapzel Bildbearbeitung\n");
  ASSERT_TRUE(OpenLanguage("German"));
  editor.ApplyTexts();
  EXPECT_EQ(editor.windowTitle(), "Snapzel Bildbearbeitung");
}

TEST_F(LanguageUiTest, ChangingTheLanguageStoresItAndRetranslatesTheEditor) {
  SetSettingsFilePath(dir_.path() + "/snapzel.ini");
  WriteLanguage("German", "[Dialogs]\nDLG_SNAPZEL_EDITOR_TITLE=Snapzel Bildbearbeitung\n");
  MainController controller({}, std::nullopt);
  controller.Start();
  controller.ShowEditor();
  EXPECT_EQ(controller.mainWindow()->windowTitle(), "Snapzel Image Editor");

  controller.ApplyLanguage("German");
  EXPECT_EQ(ReadSettingString("Setting", "Language2", ""), "German");
  EXPECT_FALSE(controller.mainWindow()->isVisible());  // hidden while the texts change
  EXPECT_EQ(controller.mainWindow()->windowTitle(), "Snapzel Bildbearbeitung");
}

// Answers the next message box with `answer`, remembering its text and icon.
struct BoxAnswer {
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int boxes = 0;
};

void AnswerNextBox(QMessageBox::StandardButton answer, BoxAnswer* seen) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [timer, answer, seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen->text = box->text();
    seen->icon = box->icon();
    ++seen->boxes;
    timer->deleteLater();
    box->button(answer)->click();
  });
  timer->start(10);
}

TEST_F(LanguageUiTest, AnOldLanguageFileIsChosenOnlyAfterTheWarning) {
  WriteLanguage("Recent", "[Translation]\nFILEVER=2110\n");
  WriteLanguage("Old", "[Translation]\nFILEVER=2000\n");
  EXPECT_TRUE(ui::ConfirmLanguageChange("Recent"));  // no question at all

  struct Case {
    QMessageBox::StandardButton answer;
    bool confirmed;
  } cases[] = {{QMessageBox::No, false}, {QMessageBox::Yes, true}};
  for (const Case& c : cases) {
    BoxAnswer seen;
    AnswerNextBox(c.answer, &seen);
    EXPECT_EQ(ui::ConfirmLanguageChange("Old"), c.confirmed);
    EXPECT_EQ(seen.boxes, 1);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_TRUE(seen.text.startsWith("The language file is too old")) << seen.text.toStdString();
  }
}

// Qt's own texts follow the language: the buttons of message boxes and the file dialogs, and
// the names of the file types we hand those dialogs.
TEST_F(LanguageUiTest, StandardDialogsSpeakTheActiveLanguage) {
  WriteLanguage("German", "[Dialogs]\nDLG_FILETYPE_BMP=Bitmaps\nDLG_FILETYPE_ALL=Alle unterstützten Formate\n");
  ASSERT_TRUE(OpenLanguage("German"));
  ui::LoadQtTranslations("German");
  {
    QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Ja");
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "Nein");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&'), "Abbrechen");
  }
  EXPECT_EQ(TranslatedFileFilter("All Format Supported (*.bmp *.png)"), "Alle unterstützten Formate (*.bmp *.png)");
  EXPECT_EQ(TranslatedFileFilter("Something Else (*.xyz)"), "Something Else (*.xyz)");
  // Back to English: Qt's English texts again.
  CloseActiveLanguage();
  ui::LoadQtTranslations("English");
  QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Yes);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Yes");
  EXPECT_EQ(TranslatedFileFilter("All Format Supported (*.bmp *.png)"), "All Format Supported (*.bmp *.png)");
}

}  // namespace
}  // namespace snapzel
