#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "core/IniText.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "core/TextFile.h"
#include "scratch_folder.h"

namespace snapzel {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetSettingsFilePath(dir_.path() + "/snapzel.ini"); }
  void WriteFile(const std::string& text) { std::ofstream(SettingsFilePath()) << text; }
  std::string FileText() { return ReadWholeFile(SettingsFilePath()).value_or("<missing>"); }

  ScratchFolder dir_;
};

TEST_F(SettingsTest, MissingFileGivesEveryDefault) {
  for (const SettingKey& k : AllSettingKeys()) {
    if (k.type == SettingType::Text)
      EXPECT_EQ(ReadSettingText(k), k.textDefault) << k.name;
    else
      EXPECT_EQ(ReadSetting(k), k.intDefault) << k.name;
  }
  EXPECT_FALSE(fs::exists(SettingsFilePath()));
}

TEST_F(SettingsTest, ReadsIntegersAndTextsWithFileSemantics) {
  WriteFile(
      "[SETTING]\n"
      "capturetype2= 5\n"
      "ToolFontName=Arial\n"
      "BackgroundColor=-16777204\n"
      "FixedRectWidth=12.5\n"
      "AutoSaveText2=  %y %m  \n"
      "AutoSaveFolder=\n");
  struct Case {
    const SettingKey& key;
    int expected;
  } ints[] = {{key::CaptureType2, 5},
              {key::ToolFontName, 0},  // a text where a number belongs reads as the default
              {key::BackgroundColor, -16777204},
              {key::FixedRectWidth, 320},
              {key::FixedRectHeight, 240}};
  for (const auto& c : ints) EXPECT_EQ(ReadSetting(c.key), c.expected) << c.key.name;
  EXPECT_EQ(ReadSettingText(key::AutoSaveText2), "%y %m");
  EXPECT_EQ(ReadSettingText(key::AutoSaveFolder), "");  // present but empty is not the default
  EXPECT_EQ(ReadSettingText(key::Language2), "English");
  EXPECT_EQ(ReadSetting(key::SaveFormat, 1), 1);  // a caller's own default
}

TEST_F(SettingsTest, WritesKeepNeighboursOrderAndComments) {
  const std::string before =
      "; my notes\n"
      "[Setting]\n"
      "CaptureType2=1\n"
      "Unknown=keep me\n"
      "\n"
      "[Placement]\n"
      "Left=10\n";
  WriteFile(before);
  WriteSetting(key::CaptureType2, 3);
  WriteSetting(key::Top, -20);
  WriteSetting(key::AutoSaveFolder, "/home/a b");
  EXPECT_EQ(FileText(),
            "; my notes\n"
            "[Setting]\n"
            "CaptureType2=3\n"
            "Unknown=keep me\n"
            "AutoSaveFolder=/home/a b\n"
            "\n"
            "[Placement]\n"
            "Left=10\n"
            "Top=-20\n");
  EXPECT_EQ(ReadSetting(key::Top), -20);
}

TEST_F(SettingsTest, BatchWritesAllOrNothing) {
  SettingsBatch b;
  b.Set(key::Left, 5);
  b.Set(key::Maximized, 1);
  b.Commit();
  EXPECT_EQ(ReadSetting(key::Left), 5);
  EXPECT_EQ(ReadSetting(key::Maximized), 1);
}

TEST_F(SettingsTest, ReadOnlyFileIsMadeWritableAndWritten) {
  WriteFile("[Setting]\nFirstRun=1\n");
  ASSERT_EQ(::chmod(SettingsFilePath().c_str(), 0444), 0);
  WriteSetting(key::FirstRun, 2110);
  EXPECT_EQ(ReadSetting(key::FirstRun), 2110);
  struct stat st {};
  ASSERT_EQ(::stat(SettingsFilePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(SettingsTest, SymbolicLinkKeepsPointingAtTheRealFile) {
  std::string real = dir_.path() + "/real.ini";
  std::ofstream(real) << "[Setting]\n";
  fs::create_symlink(real, SettingsFilePath());
  WriteSetting(key::ShowCursor, 1);
  EXPECT_TRUE(fs::is_symlink(SettingsFilePath()));
  EXPECT_EQ(ReadWholeFile(real), "[Setting]\nShowCursor=1\n");
}

TEST_F(SettingsTest, UnwritableFolderRaisesUnableToWrite) {
  if (::geteuid() == 0) {
    // Root writes anywhere; a folder that does not exist fails for everyone.
    SetSettingsFilePath(dir_.path() + "/missing/snapzel.ini");
  } else {
    WriteFile("[Setting]\nFirstRun=1\n");
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0500), 0);
  }
  try {
    WriteSetting(key::FirstRun, 2110);
    FAIL() << "no error";
  } catch (const FileWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + SettingsFilePath());
  }
  ::chmod(dir_.path().c_str(), 0700);
  EXPECT_EQ(ReadSetting(key::FirstRun), 1);  // unchanged
}

TEST_F(SettingsTest, DirectoryInPlaceOfTheFileRaisesUnableToWrite) {
  fs::create_directory(SettingsFilePath());
  EXPECT_THROW(WriteSetting(key::FirstRun, 2110), FileWriteError);
}

// A writer killed at any moment leaves the old or the new file, never a torn one.
TEST_F(SettingsTest, KilledWriterNeverLeavesABrokenFile) {
  std::string padding;
  for (int i = 0; i < 5000; ++i) padding += "; line " + std::to_string(i) + " of padding to make writes slow\n";
  WriteFile(padding + "[Setting]\nCounter=0\n");
  std::mt19937 rng(7);
  std::set<int> seen;
  for (int round = 0; round < 12; ++round) {
    int progress[2];
    ASSERT_EQ(::pipe(progress), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(progress[0]);
      for (int n = 1;; ++n) {
        WriteSettingInt("Setting", "Counter", n);
        [[maybe_unused]] ssize_t w = ::write(progress[1], "+", 1);
      }
    }
    ::close(progress[1]);
    char c;
    ASSERT_EQ(::read(progress[0], &c, 1), 1);  // at least one write has finished
    ::usleep(rng() % 15000);                    // then kill it somewhere in a later one
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(progress[0]);
    std::string text = FileText();
    ASSERT_EQ(text.substr(0, padding.size()), padding) << "round " << round;
    std::string tail = text.substr(padding.size());
    ASSERT_TRUE(tail.starts_with("[Setting]\nCounter=") && tail.back() == '\n') << tail;
    int counter = ReadSettingInt("Setting", "Counter", -1);
    ASSERT_GT(counter, 0);
    seen.insert(counter);
  }
  // Temporary files of killed writers may stay behind; the settings file is never one of them.
  for (const auto& e : fs::directory_iterator(dir_.path()))
    EXPECT_TRUE(e.path().filename().string().starts_with("snapzel.ini")) << e.path();
}

TEST(SettingsKeys, EveryKeyIsUniqueWithinItsSectionAndTyped) {
  std::set<std::string> seen;
  for (const SettingKey& k : AllSettingKeys()) {
    std::string id = std::string(k.section) + "/" + std::string(k.name);
    for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(seen.insert(id).second) << id;
    if (k.type == SettingType::Bool) {
      EXPECT_TRUE(k.intDefault == 0 || k.intDefault == 1) << k.name;
    }
    if (k.type == SettingType::Hotkey) {
      EXPECT_TRUE(k.intDefault >= 11100 && k.intDefault <= 22239) << k.name;
    }
  }
  EXPECT_EQ(seen.size(), 104u);  // 94 named keys and ten custom colour slots
  EXPECT_EQ(CustomColorKey(9).textDefault, "ColorJ=00FFFFFF");
}

}  // namespace
}  // namespace snapzel
