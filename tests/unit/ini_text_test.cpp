#include <gtest/gtest.h>

#include "core/IniText.h"

namespace snapzel {
namespace {

const char* const kFile =
    "; Snapzel settings\n"
    "[Setting]\n"
    "CaptureType2 = 3 \n"
    "  AutoSaveFolder=  /home/me/shots  \n"
    "Empty=\n"
    "; comment=not a key\n"
    "\n"
    "[HotKeys]\n"
    "FullScreenCapture=11139\n"
    "[setting]\n"
    "CaptureType2=9\n";

struct ReadCase {
  const char* section;
  const char* key;
  std::optional<std::string> expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.section << "/" << c.key; }

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, ReadsWithPrivateProfileRules) {
  IniText ini(kFile);
  EXPECT_EQ(ini.Value(GetParam().section, GetParam().key), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadTest,
    ::testing::Values(ReadCase{"Setting", "CaptureType2", "3"},           // value trimmed
                      ReadCase{"SETTING", "capturetype2", "3"},           // no case, first section wins
                      ReadCase{" Setting ", " CaptureType2 ", "3"},       // names trimmed
                      ReadCase{"Setting", "AutoSaveFolder", "/home/me/shots"},
                      ReadCase{"Setting", "Empty", ""},                   // present and empty
                      ReadCase{"Setting", "; comment", std::nullopt},     // comments are not keys
                      ReadCase{"Setting", "FullScreenCapture", std::nullopt},  // other section
                      ReadCase{"HotKeys", "FullScreenCapture", "11139"},
                      ReadCase{"Missing", "CaptureType2", std::nullopt}));

TEST(IniText, WriteChangesOnlyItsLine) {
  IniText ini(kFile);
  ini.SetValue("setting", "capturetype2", "2");
  std::string expected = kFile;
  expected.replace(expected.find("CaptureType2 = 3 "), 17, "CaptureType2=2");
  EXPECT_EQ(ini.Text(), expected);
}

TEST(IniText, NewKeyGoesToTheEndOfItsSectionBeforeBlankLines) {
  IniText ini(kFile);
  ini.SetValue("Setting", "ShowCursor", "1");
  std::string text = ini.Text();
  EXPECT_NE(text.find("; comment=not a key\nShowCursor=1\n\n[HotKeys]"), std::string::npos) << text;
}

TEST(IniText, NewSectionIsAppended) {
  IniText ini("[A]\nx=1");  // no final line break
  ini.SetValue("FTP", "Port", "21");
  EXPECT_EQ(ini.Text(), "[A]\nx=1\n\n[FTP]\nPort=21\n");
  IniText empty;
  empty.SetValue("Setting", "FirstRun", "2110");
  EXPECT_EQ(empty.Text(), "[Setting]\nFirstRun=2110\n");
}

TEST(IniText, KeepsWindowsLineEndsAndByteOrderMark) {
  IniText ini("\xEF\xBB\xBF[Setting]\r\nA=1\r\n");
  ini.SetValue("Setting", "B", "2");
  EXPECT_EQ(ini.Text(), "\xEF\xBB\xBF[Setting]\r\nA=1\r\nB=2\r\n");
  EXPECT_EQ(ini.Value("Setting", "A"), "1");
}

TEST(IniText, LineBreaksInAValueCannotInjectKeys) {
  IniText ini;
  ini.SetValue("Setting", "AutoSaveFolder", "/tmp\n[HotKeys]\nFullScreenCapture=1");
  EXPECT_FALSE(ini.HasSection("HotKeys"));
  EXPECT_EQ(ini.Value("Setting", "AutoSaveFolder"), "/tmp [HotKeys] FullScreenCapture=1");
}

TEST(IniText, ListsKeysInFileOrder) {
  IniText ini(kFile);
  EXPECT_EQ(ini.Keys("Setting"), (std::vector<std::string>{"CaptureType2", "AutoSaveFolder", "Empty"}));
}

TEST(ParseWholeNumber, AcceptsOnlyWholeDecimalNumbers) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {{"42", 42},          {" -16777204 ", -16777204}, {"+7", 7},
               {"", std::nullopt},  {"12abc", std::nullopt},    {"1.5", std::nullopt},
               {"0x10", std::nullopt}, {"Arial", std::nullopt}, {"99999999999", std::nullopt},
               {"-", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParseWholeNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace snapzel
