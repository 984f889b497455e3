#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/posix/FileLock.h"
#include "platform/posix/InstanceChannel.h"
#include "platform/posix/InstanceIdentity.h"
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
    // Its own client does not talk to a door of another user at all...
    InstanceClient c;
    if (c.Connect(path_, 1000) || !c.foreignPeer()) _exit(4);
    // ...and a request sent anyway is dropped without a reply.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strcpy(a.sun_path, path_.c_str());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) _exit(5);
    uint32_t request[4] = {0x315A4E53, WM_INSTANCE_SHOW, 100, 100};
    ::send(fd, request, sizeof request, MSG_NOSIGNAL);
    char b;
    _exit(::recv(fd, &b, 1, 0) > 0 ? 1 : 0);
  }
  ::usleep(100000);
  EXPECT_FALSE(server_.Accept());
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A runtime folder too deep for a socket address still gets a working door (an abstract name
// derived from the path), where binding used to fail and every forward did nothing.
TEST(InstanceChannel, LongSocketPathsStillConnect) {
  ScratchFolder dir;
  std::string deep = dir.path();
  while (deep.size() < 150) {
    deep += "/deeper-folder";
    ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0);
  }
  std::string path = deep + "/snapzel-0-TfrmMDIEditor.sock";
  InstanceServer server;
  ASSERT_TRUE(server.Listen(path)) << server.error();
  std::thread sender([&] {
    InstanceClient c;
    ASSERT_TRUE(c.Connect(path, 2000));
    int32_t reply = 0;
    EXPECT_TRUE(c.Send({WM_INSTANCE_SHOW, 100, 100}, &reply, 2000));
    EXPECT_EQ(reply, 5);
  });
  std::optional<InstanceRequest> req;
  for (int i = 0; i < 200 && !req; ++i) {
    if (auto r = server.Accept())
      req.emplace(std::move(*r));
    else
      ::usleep(10000);
  }
  ASSERT_TRUE(req);
  EXPECT_EQ(req->message().message, WM_INSTANCE_SHOW);
  req->Reply(5);
  sender.join();
  server.Close();
  InstanceClient late;
  EXPECT_FALSE(late.Connect(path, 100));
  EXPECT_FALSE(late.timedOut());  // nobody listens: not a wait
}

// Requests are read as their bytes come: a silent connection waits beside a complete one, and
// a sender whose answer never comes gives up at its limit.
TEST(InstanceChannel, SilentPeersHoldNothingAndSendersHaveALimit) {
  ScratchFolder dir;
  std::string path = dir.path() + "/door.sock";
  InstanceServer server;
  ASSERT_TRUE(server.Listen(path));
  InstanceClient silent;
  ASSERT_TRUE(silent.Connect(path, 1000));
  auto idle = server.AcceptConnection();
  ASSERT_TRUE(idle);
  EXPECT_EQ(idle->ReadAvailable(), InstanceConnection::State::Waiting);

  std::thread sender([&] {
    InstanceClient c;
    ASSERT_TRUE(c.Connect(path, 1000));
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(c.Send({WM_INSTANCE_SHOW, 100, 100}, nullptr, 300));  // never answered
    EXPECT_TRUE(c.timedOut());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  });
  std::optional<InstanceConnection> busy;
  for (int i = 0; i < 200 && !busy; ++i) {
    if (auto c = server.AcceptConnection())
      busy.emplace(std::move(*c));
    else
      ::usleep(5000);
  }
  ASSERT_TRUE(busy);
  for (int i = 0; i < 200 && busy->ReadAvailable() == InstanceConnection::State::Waiting; ++i) ::usleep(5000);
  EXPECT_EQ(busy->ReadAvailable(), InstanceConnection::State::Complete);
  EXPECT_EQ(idle->ReadAvailable(), InstanceConnection::State::Waiting);
  sender.join();  // the request is held unanswered until the sender gives up
}

TEST(InstanceNames, RuntimeFolderOfAnotherUserIsPassedOver) {
  ScratchFolder dir;
  std::string taken = dir.path() + "/snapzel-0";
  std::string open = dir.path() + "/open";
  std::string mine = dir.path() + "/home/.cache/snapzel-runtime";
  ASSERT_EQ(::mkdir(taken.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(open.c_str(), 0777), 0);
  ::chmod(open.c_str(), 0777);
  ::mkdir((dir.path() + "/home").c_str(), 0700);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(taken.c_str(), 65534, 65534), 0);  // made first by another user
  } else {
    ::chmod(taken.c_str(), 0755);  // readable by others: not private
  }
  EXPECT_EQ(ChooseRuntimeFolder(nullptr, {taken, mine}), mine);
  EXPECT_EQ(ChooseRuntimeFolder(open.c_str(), {taken, mine}), mine);  // $XDG_RUNTIME_DIR open to all
  EXPECT_EQ(ChooseRuntimeFolder(mine.c_str(), {taken}), mine);
  EXPECT_EQ(ChooseRuntimeFolder(nullptr, {taken}), std::nullopt);
  struct stat st {};
  ASSERT_EQ(::stat(mine.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

}  // namespace
}  // namespace snapzel
