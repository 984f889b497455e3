#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "platform/posix/FtpTransfer.h"
#include "scratch_folder.h"
#include "support/loopback_ftp_server.h"

namespace snapzel {
namespace {

using testing::LoopbackFtpServer;
using testing::ReadWholeFile;
using testing::WriteWholeFile;

class FtpTransferTest : public ::testing::Test {
 protected:
  FtpTransferTest() {
    std::filesystem::create_directories(root() + "/shots");
    std::filesystem::create_directories(local_.path() + "/tls");
    picture_ = local_.path() + "/2026-01-02 10 11 12.png";
    content_.resize(300000);
    for (size_t i = 0; i < content_.size(); ++i) content_[i] = static_cast<char>((i * 7919) >> 3);
    WriteWholeFile(picture_, content_);
  }
  std::string root() const { return remote_.path(); }
  std::string log() const { return local_.path() + "/commands.log"; }
  FtpServer Server(const LoopbackFtpServer& s, std::string remotePath = "") const {
    FtpServer server;
    server.host = "127.0.0.1";
    server.port = s.portText();
    server.user = "user";
    server.password = "pass";
    server.remotePath = std::move(remotePath);
    return server;
  }

  ScratchFolder remote_, local_;
  std::string picture_, content_;
  FtpEvents events_;
};

TEST_F(FtpTransferTest, UploadsTheFileIntoRelativeAndAbsoluteFolders) {
  LoopbackFtpServer ftp(root(), log());
  ASSERT_GT(ftp.port(), 0);
  // A file of the same name is replaced, not appended to.
  WriteWholeFile(root() + "/shots/2026-01-02 10 11 12.png", "old content, longer than nothing");
  struct Case {
    const char* remotePath;
    bool passive;
    const char* cwd;
  } cases[] = {{"shots", true, "CWD shots"}, {"/shots/", false, "CWD /shots"}, {"", true, nullptr}};
  for (const Case& c : cases) {
    FtpServer server = Server(ftp, c.remotePath);
    server.passive = c.passive;
    int64_t begun = -1, last = -1;
    FtpEvents events;
    events.workBegin = [&](int64_t total) { begun = total; };
    events.work = [&](int64_t done) { last = done; };
    FtpTransfer transfer;
    const FtpResult r = transfer.Upload(server, picture_, events);
    ASSERT_TRUE(r.ok) << r.error;
    const std::string target = root() + (*c.remotePath ? "/shots" : "") + "/2026-01-02 10 11 12.png";
    EXPECT_EQ(ReadWholeFile(target), content_) << c.remotePath;
    EXPECT_EQ(begun, int64_t(content_.size()));
    EXPECT_EQ(last, int64_t(content_.size()));
    if (c.cwd) {
      EXPECT_NE(ReadWholeFile(log()).find(std::string(c.cwd) + "\n"), std::string::npos) << c.cwd;
    }
  }
  const std::string commands = ReadWholeFile(log());
  // Active mode when not passive.
  EXPECT_TRUE(commands.find("EPRT ") != std::string::npos || commands.find("PORT ") != std::string::npos);
  EXPECT_EQ(commands.find("APPE"), std::string::npos);
}

TEST_F(FtpTransferTest, FailuresSayWhatWentWrong) {
  LoopbackFtpServer ftp(root(), log());
  ASSERT_GT(ftp.port(), 0);
  struct Case {
    const char* what;
    FtpServer server;
    const char* expected;
  } cases[] = {
      {"wrong password", [&] { auto s = Server(ftp); s.password = "wrong"; return s; }(),
       "refused the user name or password"},
      {"missing folder", Server(ftp, "no/such/folder"), "refused to change into the folder"},
      {"no host", [&] { auto s = Server(ftp); s.host.clear(); return s; }(), "No FTP server is set up"},
      {"port 0", [&] { auto s = Server(ftp); s.port = "0"; return s; }(), "from 1 to 65535"},
      {"line break", [&] { auto s = Server(ftp); s.user = "user\r\nDELE x"; return s; }(), "line breaks"},
  };
  for (const Case& c : cases) {
    FtpTransfer transfer;
    const FtpResult r = transfer.Upload(c.server, picture_, events_);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.what << ": " << r.error;
  }
  EXPECT_EQ(ReadWholeFile(log()).find("DELE"), std::string::npos);
  FtpTransfer transfer;
  const FtpResult missing = transfer.Upload(Server(ftp), local_.path() + "/gone.png", events_);
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("gone.png"), std::string::npos);
}

TEST_F(FtpTransferTest, ConnectionTestLogsInAndChangesFolderOnly) {
  LoopbackFtpServer ftp(root(), log(), {"--password", "Zq9-secret"});
  ASSERT_GT(ftp.port(), 0);
  std::vector<std::string> statuses;
  FtpEvents events;
  events.status = [&](const std::string& s) { statuses.push_back(s); };
  FtpTransfer transfer;
  FtpServer server = Server(ftp, "shots");
  server.password = "Zq9-secret";
  const FtpResult ok = transfer.Test(server, events);
  ASSERT_TRUE(ok.ok) << ok.error;
  const std::string commands = ReadWholeFile(log());
  EXPECT_NE(commands.find("CWD shots\n"), std::string::npos);
  for (const char* verb : {"STOR", "LIST", "NLST", "RETR"}) EXPECT_EQ(commands.find(verb), std::string::npos) << verb;
  // The server's replies are the status lines; what we sent (the password) never is.
  bool loggedIn = false;
  for (const std::string& s : statuses) {
    loggedIn = loggedIn || s.rfind("230", 0) == 0;
    EXPECT_EQ(s.find("Zq9-secret"), std::string::npos) << s;
  }
  EXPECT_TRUE(loggedIn);
  server.remotePath = "missing";
  EXPECT_FALSE(transfer.Test(server, events).ok);
}

TEST_F(FtpTransferTest, CancelEndsAStalledConversationAtOnce) {
  LoopbackFtpServer stalled(root(), log(), {"--stall"});
  ASSERT_GT(stalled.port(), 0);
  FtpTransfer transfer;
  auto result = std::async(std::launch::async, [&] { return transfer.Upload(Server(stalled), picture_, events_); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(result.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  const auto cancelAt = std::chrono::steady_clock::now();
  transfer.Cancel();
  ASSERT_EQ(result.wait_for(std::chrono::seconds(1)), std::future_status::ready);
  EXPECT_LT(std::chrono::steady_clock::now() - cancelAt, std::chrono::seconds(1));
  const FtpResult r = result.get();
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.cancelled);

  // Without a cancel the time-out ends it.
  FtpTransfer patient;
  patient.SetTimeout(1);
  const FtpResult timedOut = patient.Upload(Server(stalled), picture_, events_);
  EXPECT_FALSE(timedOut.ok);
  EXPECT_FALSE(timedOut.cancelled);
}

// The server below demands TLS before USER, so a login proves the control connection was
// encrypted. (Uploads over TLS are not shown here: pyftpdlib resets a TLS data connection that
// curl opens before its STOR command.)
TEST_F(FtpTransferTest, TlsWhenOfferedCheckedAndRequired) {
  const std::string tls = local_.path() + "/tls";
  {
    LoopbackFtpServer ftps(root(), log(), {"--tls", tls, "--tls-required"});
    ASSERT_GT(ftps.port(), 0);
    FtpTransfer trusting;
    trusting.SetCaFile(tls + "/cert.pem");
    FtpResult r = trusting.Test(Server(ftps, "shots"), events_);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.tls);
    // A certificate nobody vouches for is refused.
    FtpTransfer system;
    r = system.Test(Server(ftps, "shots"), events_);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
  }
  {
    // Here the TLS data connection breaks off unnoticed by curl (the server keeps an empty
    // file): success is only reported for what really arrived.
    LoopbackFtpServer ftps(root(), log(), {"--tls", tls});
    ASSERT_GT(ftps.port(), 0);
    const std::string small = local_.path() + "/small.png";
    WriteWholeFile(small, "abc");
    FtpTransfer transfer;
    transfer.SetCaFile(tls + "/cert.pem");
    const FtpResult r = transfer.Upload(Server(ftps), small, events_);
    if (r.ok)
      EXPECT_EQ(ReadWholeFile(root() + "/small.png"), "abc");
    else
      EXPECT_NE(r.error.find("whole file"), std::string::npos) << r.error;
  }
  {
    std::filesystem::remove(log());
    LoopbackFtpServer plain(root(), log());
    ASSERT_GT(plain.port(), 0);
    FtpServer server = Server(plain);
    server.requireTls = true;
    FtpTransfer transfer;
    const FtpResult r = transfer.Upload(server, picture_, events_);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("password was not sent"), std::string::npos) << r.error;
    const std::string commands = ReadWholeFile(log());
    EXPECT_EQ(commands.find("USER"), std::string::npos) << commands;
    EXPECT_EQ(commands.find("PASS"), std::string::npos) << commands;
    // Without the requirement the plain server is used.
    server.requireTls = false;
    const FtpResult fallback = transfer.Upload(server, picture_, events_);
    EXPECT_TRUE(fallback.ok) << fallback.error;
    EXPECT_FALSE(fallback.tls);
  }
}

}  // namespace
}  // namespace snapzel
