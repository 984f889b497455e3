#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Language.h"
#include "core/LanguageList.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "core/WindowFont.h"
#include "scratch_folder.h"

namespace snapzel {
namespace {

namespace fs = std::filesystem;

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CloseActiveLanguage();
    SetSettingsFilePath(dir_.path() + "/snapzel.ini");
    fs::create_directory(dir_.path() + "/language");
    SetLanguageFolder(dir_.path() + "/language");
  }
  void TearDown() override { CloseActiveLanguage(); }

  void WriteLanguage(const std::string& name, const std::string& text) {
    std::ofstream(LanguageFolder() + name + ".ini", std::ios::binary) << text;
  }
  void WriteSettings(const std::string& text) { std::ofstream(SettingsFilePath()) << text; }

  ScratchFolder dir_;
};

constexpr const char* kGerman =
    "[Translation]\n"
    "LANGUAGENAME=Deutsch\n"
    "FILEVER=2110\n"
    "TRANSLATION_NAME=Hans Muster\n"
    "TRANSLATION_LINK=https://example.org/hans\n"
    "[MainPopup]\n"
    "MNU_EXIT=B&eenden\n"
    "MNU_EMPTY=\n"
    "[Dialogs]\n"
    "DLG_SNAPZEL_EDITOR_TITLE = Snapzel Bildbearbeitung \n";

TEST_F(LanguageTest, LookUpFallsBackToTheEnglishDefault) {
  // No file chosen yet: every text is its English default.
  EXPECT_EQ(Translate("MainPopup", "MNU_EXIT", "E&xit"), "E&xit");
  WriteLanguage("German", kGerman);
  ASSERT_TRUE(OpenLanguage("German"));
  struct Case {
    const char* section;
    const char* key;
    const char* def;
    const char* expected;
  } cases[] = {
      {"MainPopup", "MNU_EXIT", "E&xit", "B&eenden"},
      {"mainpopup", "mnu_exit", "E&xit", "B&eenden"},            // names without regard to case
      {"MainPopup", "MNU_CAPTURE", "Screen &Capture", "Screen &Capture"},  // missing key
      {"MainPopup", "MNU_EMPTY", "Something", ""},              // present but empty
      {"Captures", "MNU_EXIT", "E&xit", "E&xit"},               // missing section
      {"Dialogs", "DLG_SNAPZEL_EDITOR_TITLE", "Snapzel Image Editor", "Snapzel Bildbearbeitung"},
  };
  for (const Case& c : cases) EXPECT_EQ(Translate(c.section, c.key, c.def), c.expected) << c.key;
  EXPECT_EQ(Translate(LanguageText{"MainPopup", "MNU_EXIT", "E&xit"}), "B&eenden");
  CloseActiveLanguage();
  EXPECT_FALSE(LanguageActive());
  EXPECT_EQ(Translate("MainPopup", "MNU_EXIT", "E&xit"), "E&xit");
}

TEST_F(LanguageTest, FirstStartChoosesTheLanguageOfTheSystemLocale) {
  WriteLanguage("German", kGerman);
  struct Case {
    const char* settings;
    const char* locale;
    const char* language2;  // stored afterwards
    bool active;
    const char* title;
  } cases[] = {
      {"", "de_DE", "German", true, "Snapzel Bildbearbeitung"},
      {"[Setting]\nFirstRun=2000\nLanguage2=English\n", "de_DE", "German", true, "Snapzel Bildbearbeitung"},
      // No French file: the choice is stored, the English defaults are shown.
      {"", "fr_FR", "French", false, "Snapzel Image Editor"},
      {"", "fr_CA", "English", false, "Snapzel Image Editor"},
      {"", "C", "English", false, "Snapzel Image Editor"},
      // This version started before: the stored language stands, whatever the locale.
      {"[Setting]\nFirstRun=2110\nLanguage2=German\n", "fr_FR", "German", true, "Snapzel Bildbearbeitung"},
      {"[Setting]\nFirstRun=2110\n", "de_DE", nullptr, false, "Snapzel Image Editor"},
  };
  for (const Case& c : cases) {
    CloseActiveLanguage();
    fs::remove(SettingsFilePath());
    WriteSettings(c.settings);
    LoadActiveLanguage(c.locale);
    SCOPED_TRACE(std::string(c.settings) + " / " + c.locale);
    if (c.language2)
      EXPECT_EQ(ReadSettingString("Setting", "Language2", "<none>"), c.language2);
    else
      EXPECT_EQ(ReadSettingString("Setting", "Language2", "<none>"), "<none>");
    EXPECT_EQ(LanguageActive(), c.active);
    EXPECT_EQ(Translate("Dialogs", "DLG_SNAPZEL_EDITOR_TITLE", "Snapzel Image Editor"), c.title);
  }
}

TEST_F(LanguageTest, AMissingOrUnreadableFileKeepsThePreviousLanguage) {
  WriteLanguage("German", kGerman);
  ASSERT_TRUE(OpenLanguage("German"));
  fs::create_directory(LanguageFolder() + "Folder.ini");
  for (const char* name : {"French", "Folder", "", "../language/German"}) {
    EXPECT_FALSE(OpenLanguage(name)) << name;
    EXPECT_EQ(Translate("MainPopup", "MNU_EXIT", "E&xit"), "B&eenden") << name;
  }
  WriteSettings("[Setting]\nFirstRun=2110\nLanguage2=French\n");
  LoadActiveLanguage("fr_FR");
  EXPECT_EQ(Translate("MainPopup", "MNU_EXIT", "E&xit"), "B&eenden");
}

TEST_F(LanguageTest, LegacyCodePageFilesAreReadInTheirLanguage) {
  WriteLanguage("Korean", "[MainPopup]\nMNU_EXIT=\xC1\xBE\xB7\xE1\n");  // 종료 in CP949
  WriteLanguage("French", "[MainPopup]\nMNU_EXIT=&Quitter l'\xE9" "diteur\n");
  ASSERT_TRUE(OpenLanguage("Korean"));
  EXPECT_EQ(Translate("MainPopup", "MNU_EXIT", "E&xit"), "\xEC\xA2\x85\xEB\xA3\x8C");
  ASSERT_TRUE(OpenLanguage("French"));
  EXPECT_EQ(Translate("MainPopup", "MNU_EXIT", "E&xit"), "&Quitter l'\xC3\xA9" "diteur");
}

TEST_F(LanguageTest, FactsOfALanguageFile) {
  WriteLanguage("German", kGerman);
  WriteLanguage("Old", "[Translation]\nLANGUAGENAME=Alt\nFILEVER=2000\n");
  WriteLanguage("Edge", "[Translation]\nFILEVER=2100\n");
  WriteLanguage("Garbled", "[Translation]\nFILEVER=twenty-one\n");
  struct Case {
    const char* name;
    const char* displayName;
    int version;
    bool old;
    const char* translator;
    const char* link;
  } cases[] = {
      {"German", "Deutsch", 2110, false, "Hans Muster", "https://example.org/hans"},
      {"Old", "Alt", 2000, true, "Noname", ""},
      {"Edge", "", 2100, false, "Noname", ""},
      {"Garbled", "", 0, true, "Noname", ""},
      {"Missing", "", 0, true, "Noname", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageDisplayName(c.name), c.displayName) << c.name;
    EXPECT_EQ(LanguageFileVersion(c.name), c.version) << c.name;
    EXPECT_EQ(IsOldLanguage(c.name), c.old) << c.name;
    EXPECT_EQ(TranslatorName(c.name), c.translator) << c.name;
    EXPECT_EQ(TranslatorLink(c.name), c.link) << c.name;
  }
  EXPECT_FALSE(LanguageActive());  // reading facts opens no language
}

TEST_F(LanguageTest, LanguageListShowsEveryFileWithItsOwnName) {
  WriteLanguage("German", kGerman);
  WriteLanguage("English", "[Translation]\nLANGUAGENAME=English\n");
  WriteLanguage("klingon", "[Common]\n");
  WriteLanguage("Upper", "[Translation]\n");
  fs::rename(LanguageFolder() + "Upper.ini", LanguageFolder() + "UPPER.INI");
  fs::create_directory(LanguageFolder() + "Folder.ini");
  std::ofstream(LanguageFolder() + "readme.txt") << "not a language";

  std::vector<LanguageEntry> list = ListLanguages();
  std::vector<std::pair<std::string, std::string>> seen;
  for (const auto& e : list) seen.emplace_back(e.name, e.displayText);
  std::vector<std::pair<std::string, std::string>> expected = {
      {"English", "English (English)"}, {"German", "German (Deutsch)"}, {"klingon", "klingon"}, {"UPPER", "UPPER"}};
  EXPECT_EQ(seen, expected);

  // Names are matched without regard to case, as the options dialog and the file system of
  // the language files' origin do.
  EXPECT_EQ(LanguageDisplayName("UPPER"), "");
  EXPECT_EQ(LanguageDisplayName("german"), "Deutsch");
  EXPECT_TRUE(OpenLanguage("upper"));
  EXPECT_EQ(FindLanguageEntry(list, "german"), 1u);
  EXPECT_EQ(FindLanguageEntry(list, "KLINGON"), 2u);
  EXPECT_EQ(FindLanguageEntry(list, "French"), std::nullopt);
  EXPECT_EQ(LanguageListText("German", "Deutsch"), "German (Deutsch)");
  EXPECT_EQ(LanguageListText("German", ""), "German");
}

TEST_F(LanguageTest, WindowFontComesFromTheDesktopOrTheLanguageFile) {
  const WindowFont desktop{"Cantarell", 11};
  struct Case {
    const char* common;
    bool modern;
    const char* face;
    double size;
    bool titleBold;
  } cases[] = {
      // The modern desktop's own font wins over whatever the file names.
      {"SYSTEM_FONT_NAME=Gulim\nSYSTEM_FONT_SIZE=9\nSYSTEM_TITLE_BOLD=1\n", true, "Cantarell", 11, false},
      {"SYSTEM_FONT_NAME=Gulim\nSYSTEM_FONT_SIZE=9\nSYSTEM_TITLE_BOLD=1\n", false, "Gulim", 9, true},
      {"", false, "Tahoma", 8, true},
      {"SYSTEM_TITLE_BOLD=0\n", false, "Tahoma", 8, false},
      {"SYSTEM_TITLE_BOLD=yes\n", false, "Tahoma", 8, false},
      // A size that is no number gives the default size rather than failing.
      {"SYSTEM_FONT_SIZE=nine\n", false, "Tahoma", 8, true},
      {"SYSTEM_FONT_SIZE=8.5\n", false, "Tahoma", 8, true},
      {"SYSTEM_FONT_SIZE=0\n", false, "Tahoma", 8, true},
  };
  for (const Case& c : cases) {
    WriteLanguage("Test", std::string("[Common]\n") + c.common);
    ASSERT_TRUE(OpenLanguage("Test"));
    WindowFont f = ChooseWindowFont(c.modern, desktop);
    EXPECT_EQ(f.face, c.face) << c.common;
    EXPECT_EQ(f.pointSize, c.size) << c.common;
    EXPECT_EQ(ToolWindowTitleBold(c.modern), c.titleBold) << c.common;
  }
}

}  // namespace
}  // namespace snapzel
