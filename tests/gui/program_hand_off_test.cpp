#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "../unit/scratch_folder.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "modal_driver.h"
#include "output/ProgramHandOff.h"
#include "support/loopback_ftp_server.h"

namespace snapzel {
namespace {

using testing::ReadWholeFile;
using testing::WriteWholeFile;

class ProgramHandOffTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettingsFilePath(dir_.path() + "/snapzel.ini");
    recorder_ = dir_.path() + "/recorder";
    WriteWholeFile(recorder_, "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
                              "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\n");
    chmod(recorder_.c_str(), 0755);
    shot_ = dir_.path() + "/My Shots/2026-01-02 10 11 12.png";
    std::filesystem::create_directories(dir_.path() + "/My Shots");
    WriteWholeFile(shot_, "png");
  }
  void Program(const std::string& path, const std::string& parameter, int type = 0) {
    SettingsBatch b;
    b.Set(key::ExternalProgramType, type);
    b.Set(key::ExternalProgramPath, path);
    b.Set(key::ExternalProgramParameter, parameter);
    b.Commit();
  }

  ScratchFolder dir_;
  std::string recorder_, shot_;
  int sounds_ = 0;
  // Without an office suite, whatever this machine has installed.
  ProgramHandOff handOff_{[this] { ++sounds_; }, std::nullopt};
};

TEST_F(ProgramHandOffTest, StartsTheProgramWithThePath) {
  Program(recorder_, "<%f>");
  handOff_.SendToExternalProgram(shot_);
  QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(dir_.path() + "/args"), 5000);
  EXPECT_EQ(ReadWholeFile(dir_.path() + "/args"), shot_ + std::string(1, '\0'));
  EXPECT_EQ(sounds_, 1);
}

TEST_F(ProgramHandOffTest, NothingForAFailedSave) {
  Program(recorder_, "<%f>");
  testing::ModalDriver driver;
  handOff_.SendToExternalProgram("");
  QTest::qWait(300);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() + "/args"));
  EXPECT_EQ(driver.handled(), 0);
  EXPECT_EQ(sounds_, 0);
}

TEST_F(ProgramHandOffTest, ProblemsAreShownWithProgramAndFile) {
  struct Case {
    std::string program;
    int type;
    const char* expected;
  } cases[] = {
      {dir_.path() + "/no-such-editor", 0, "no-such-editor"},
      {"snapzel-no-such-program", 0, "snapzel-no-such-program"},
      {recorder_, 2, "office documents"},
  };
  for (const Case& c : cases) {
    Program(c.program, "<%f>", c.type);
    testing::ModalDriver driver;
    driver.Then(driver.Ok());
    handOff_.SendToExternalProgram(shot_);
    ASSERT_EQ(driver.boxTexts().size(), 1) << c.program;
    const QString text = driver.boxTexts().front();
    EXPECT_TRUE(text.contains(c.expected)) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(shot_))) << text.toStdString();
  }
  EXPECT_EQ(sounds_, 0);
}

TEST_F(ProgramHandOffTest, OfficeTargetsStartTheHelperWithTypeAndPath) {
  // The recorder stands in for the Python interpreter.
  const std::string script = dir_.path() + "/office/snapzel_office_insert.py";
  ProgramHandOff office{[this] { ++sounds_; }, OfficeHelper{recorder_, script}};
  for (int type : {1, 2, 3}) {
    std::filesystem::remove(dir_.path() + "/args");
    Program("", "", type);
    testing::ModalDriver driver;
    office.SendToExternalProgram(shot_);
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(dir_.path() + "/args"), 5000);
    EXPECT_EQ(ReadWholeFile(dir_.path() + "/args"), script + '\0' + std::to_string(type) + '\0' + shot_ + '\0')
        << type;
    EXPECT_EQ(driver.handled(), 0) << type;
    EXPECT_EQ(sounds_, type);
  }
}

TEST_F(ProgramHandOffTest, NoProgramAsksForOne) {
  Program("", "<%f>");
  std::vector<OptionsField> wanted;
  QObject::connect(&handOff_, &ProgramHandOff::optionsWanted,
                   [&](OptionsPage, OptionsField field) { wanted.push_back(field); });
  testing::ModalDriver driver;
  driver.Then(driver.Ok());
  handOff_.SendToExternalProgram(shot_);
  ASSERT_EQ(driver.boxTexts().size(), 1);
  EXPECT_EQ(driver.boxTexts().front(), "You have to select an external program to send your screenshots!");
  EXPECT_EQ(wanted, std::vector<OptionsField>{OptionsField::ExternalProgram});
  EXPECT_EQ(sounds_, 0);
}

}  // namespace
}  // namespace snapzel
