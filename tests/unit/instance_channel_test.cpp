#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "platform/posix/FileLock.h"
#include "platform/posix/InstanceChannel.h"
#include "platform/posix/ShareMemory.h"
#include "scratch_folder.h"

namespace snapzel {
namespace {

std::string BlockName() { return "/snapzel-test-" + std::to_string(::getpid()); }

TEST(ShareMemory, WritesAndReadsTheCommandText) {
  ShareMemory writer;
  writer.OpenMapping(BlockName(), 1000);
  writer.WriteText(" /cf");
  ShareMemory reader;
  ASSERT_TRUE(reader.OpenMapping(BlockName(), 1000, ShareMemory::Open::ExistingOnly));
  EXPECT_EQ(reader.ReadText(), " /cf");
  EXPECT_THROW(reader.OpenMapping(BlockName(), 1000), ShareMemoryError);  // "aleady Open.."
  EXPECT_THROW(writer.WriteText(std::string(1000, 'x')), ShareMemoryError);  // 999 bytes + NUL at most
  writer.WriteText(std::string(999, 'y'));
  EXPECT_EQ(reader.ReadText().size(), 999u);
  writer.Unlink();
  ShareMemory gone;
  EXPECT_FALSE(gone.OpenMapping(BlockName(), 1000, ShareMemory::Open::ExistingOnly));
}

TEST(FileLock, SecondHolderIsRefusedUntilTheFirstEnds) {
  ScratchFolder dir;
  std::string path = dir.path() + "/x.lock";
  FileLock first;
  ASSERT_EQ(first.TryAcquire(path), FileLock::Result::Acquired);
  FileLock second;  // a separate open file description: flock conflicts as between processes
  EXPECT_EQ(second.TryAcquire(path), FileLock::Result::HeldElsewhere);
  first.Release();
  EXPECT_EQ(second.TryAcquire(path), FileLock::Result::Acquired);
  EXPECT_EQ(second.TryAcquire(dir.path() + "/missing/x.lock"), FileLock::Result::Failed);
}

class ChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.path() + "/door.sock";
    ASSERT_TRUE(server_.Listen(path_));
  }
  // Accepts one request within a second.
  std::optional<InstanceRequest> AcceptOne() {
    for (int i = 0; i < 100; ++i) {
      if (auto r = server_.Accept()) return r;
      ::usleep(10000);
    }
    return std::nullopt;
  }
  ScratchFolder dir_;
  std::string path_;
  InstanceServer server_;
};

TEST_F(ChannelTest, SenderWaitsForTheHandlersReply) {
  std::atomic<bool> replied{false};
  int32_t reply = 0;
  std::thread sender([&] {
    InstanceClient c;
    ASSERT_TRUE(c.Connect(path_));
    EXPECT_TRUE(c.Send({WM_INSTANCE_COMMAND, 100, 0}, &reply));
    replied = true;
  });
  auto req = AcceptOne();
  ASSERT_TRUE(req);
  EXPECT_EQ(req->message().message, WM_INSTANCE_COMMAND);
  EXPECT_EQ(req->message().wParam, 100);
  ::usleep(50000);
  EXPECT_FALSE(replied);  // still handling
  req->Reply(7);
  sender.join();
  EXPECT_TRUE(replied);
  EXPECT_EQ(reply, 7);
}

TEST_F(ChannelTest, NoListenerMeansNoInstance) {
  server_.Close();
  InstanceClient c;
  EXPECT_FALSE(c.Connect(path_));
}

TEST_F(ChannelTest, GarbageAndSilentPeersAreDropped) {
  std::thread junk([&] {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strcpy(a.sun_path, path_.c_str());
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    const char bad[16] = "GET / HTTP/1.0";
    ::send(fd, bad, sizeof bad, MSG_NOSIGNAL);
    char b;
    EXPECT_LE(::recv(fd, &b, 1, 0), 0);  // closed without an answer
    ::close(fd);
  });
  ::usleep(50000);
  EXPECT_FALSE(server_.Accept());
  junk.join();
}

TEST_F(ChannelTest, AnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  ::chmod(dir_.path().c_str(), 0755);
  ::chmod(path_.c_str(), 0666);  // let the other user reach the socket at all
  pid_t child = ::fork();
  if (child == 0) {
    if (::setuid(65534) != 0) _exit(3);
    InstanceClient c;
    if (!c.Connect(path_)) _exit(4);
    _exit(c.Send({WM_INSTANCE_SHOW, 100, 100}) ? 1 : 0);  // dropped: no reply
  }
  ::usleep(100000);
  EXPECT_FALSE(server_.Accept());
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace snapzel
