#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <filesystem>

#include "../unit/scratch_folder.h"
#include "core/FtpServer.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "output/FtpUploads.h"
#include "output/FtpWindow.h"
#include "support/loopback_ftp_server.h"

namespace snapzel {
namespace {

using testing::LoopbackFtpServer;
using testing::ReadWholeFile;
using testing::WriteWholeFile;

class FtpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettingsFilePath(local_.path() + "/snapzel.ini");
    std::filesystem::create_directories(remote_.path() + "/shots");
    shot_ = local_.path() + "/2026-01-02 10 11 12.png";
    content_ = std::string(200000, 'x') + "end";
    WriteWholeFile(shot_, content_);
    QGuiApplication::clipboard()->clear();
  }
  void UseServer(const LoopbackFtpServer& ftp, const char* remotePath = "shots") {
    SettingsBatch b;
    b.Set(key::HostName, "127.0.0.1");
    b.Set(key::Port, ftp.portText());
    b.Set(key::User, "user");
    b.Set(key::Password, StoredFtpPassword("pass"));
    b.Set(key::RemotePath, remotePath);
    b.Set(key::PassiveMode, 1);
    b.Set(key::CopyClipboard, 1);
    b.Set(key::CopyClipboardAddress, "http://example.org/shots/");
    b.Commit();
  }
  static bool WaitIdle(FtpWindow* w, int ms = 10000) {
    QSignalSpy idle(w, &FtpWindow::idle);
    return w->busy() ? idle.wait(ms) : true;
  }

  ScratchFolder remote_, local_;
  std::string shot_, content_;
  std::string log_ = local_.path() + "/commands.log";
  FtpUploads uploads_;
};

TEST_F(FtpWindowTest, UploadCopiesTheAddressAndCloses) {
  LoopbackFtpServer ftp(remote_.path(), log_);
  ASSERT_GT(ftp.port(), 0);
  UseServer(ftp);
  uploads_.UploadToFtp("");
  EXPECT_EQ(uploads_.window(), nullptr);  // a failed save opens nothing

  uploads_.UploadToFtp(shot_);
  QPointer<FtpWindow> window = uploads_.window();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->buttonText(), "&Cancel");
  EXPECT_EQ(window->urlText(), "2026-01-02 10 11 12.png");
  QSignalSpy uploaded(window.data(), &FtpWindow::uploaded);
  ASSERT_TRUE(WaitIdle(window));
  ASSERT_EQ(uploaded.count(), 1);
  EXPECT_EQ(ReadWholeFile(remote_.path() + "/shots/2026-01-02 10 11 12.png"), content_);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "http://example.org/shots/2026-01-02%2010%2011%2012.png");
  EXPECT_EQ(window->progressValue(), window->progressMaximum());
  EXPECT_GT(window->progressMaximum(), 0);
  // It closes by itself shortly after.
  QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 3000);
}

TEST_F(FtpWindowTest, FailureAfterSuccessKeepsTheWindowOpen) {
  LoopbackFtpServer ftp(remote_.path(), log_);
  ASSERT_GT(ftp.port(), 0);
  UseServer(ftp);
  uploads_.UploadToFtp(shot_);
  uploads_.UploadToFtp(local_.path() + "/deleted meanwhile.png");
  QPointer<FtpWindow> window = uploads_.window();
  ASSERT_TRUE(WaitIdle(window));
  QTest::qWait(700);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->statusText().startsWith("Connection Failed : ")) << window->statusText().toStdString();
  EXPECT_EQ(window->buttonText(), "&OK");

  // The next upload into the same window: a wrong password is reported, the window stays.
  WriteSetting(key::Password, StoredFtpPassword("wrong"));
  uploads_.UploadToFtp(shot_);
  EXPECT_EQ(uploads_.window(), window.data());
  ASSERT_TRUE(WaitIdle(window));
  QTest::qWait(700);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->statusText().contains("user name or password")) << window->statusText().toStdString();
  // A stored password that is no scrambled text says so.
  WriteSetting(key::Password, "XYZ");
  uploads_.UploadToFtp(shot_);
  ASSERT_TRUE(WaitIdle(window));
  EXPECT_TRUE(window->statusText().contains("password cannot be read")) << window->statusText().toStdString();
  window->findChild<QPushButton*>("btnOKCancel")->click();
  QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 1000);
}

TEST_F(FtpWindowTest, CancelClosesAStalledUploadAtOnce) {
  LoopbackFtpServer stalled(remote_.path(), log_, {"--stall"});
  ASSERT_GT(stalled.port(), 0);
  UseServer(stalled);
  uploads_.UploadToFtp(shot_);
  QPointer<FtpWindow> window = uploads_.window();
  QTest::qWait(300);
  ASSERT_TRUE(window && window->busy());
  const auto start = std::chrono::steady_clock::now();
  window->findChild<QPushButton*>("btnOKCancel")->click();
  QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 1000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(FtpWindowTest, ConnectionTestReportsAndStays) {
  LoopbackFtpServer ftp(remote_.path(), log_);
  ASSERT_GT(ftp.port(), 0);
  FtpServer typed{"127.0.0.1", ftp.portText(), "user", "pass", "shots", true, false};
  uploads_.TestConnection(typed);
  QPointer<FtpWindow> window = uploads_.window();
  ASSERT_TRUE(WaitIdle(window));
  QTest::qWait(600);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->buttonText(), "&OK");
  EXPECT_FALSE(window->statusText().startsWith("Connection Failed")) << window->statusText().toStdString();
  typed.remotePath = "missing";
  uploads_.TestConnection(typed);
  ASSERT_TRUE(WaitIdle(window));
  EXPECT_TRUE(window->statusText().startsWith("Connection Failed : ")) << window->statusText().toStdString();
  EXPECT_EQ(window->buttonText(), "&OK");
  EXPECT_EQ(ReadWholeFile(log_).find("STOR"), std::string::npos);
}

}  // namespace
}  // namespace snapzel
