#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "core/ProgramArguments.h"
#include "platform/posix/ProgramStarter.h"
#include "scratch_folder.h"
#include "support/loopback_ftp_server.h"

namespace snapzel {
namespace {

using testing::ReadWholeFile;
using testing::WriteWholeFile;

bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 250; ++i) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// A program that records its arguments (one per line, NUL-separated) and the descriptors it
// was given, then writes "done".
std::string MakeRecorder(const std::string& folder) {
  const std::string path = folder + "/recorder";
  WriteWholeFile(path,
                 "#!/bin/sh\n"
                 "cd \"$(dirname \"$0\")\"\n"
                 "printf '%s\\0' \"$@\" > args.tmp\n"
                 "ls -l /proc/$$/fd > fds.txt 2>&1\n"
                 "mv args.tmp args\n");
  chmod(path.c_str(), 0755);
  return path;
}

TEST(StartDetachedProgram, ArgumentsArriveAsGivenAndNothingIsParsed) {
  ScratchFolder folder;
  const std::string recorder = MakeRecorder(folder.path());
  const std::string sneaky = folder.path() + "/My Shots/$(touch X) `touch Y` \"q\" 'a' <%f>;x.png";
  const StartOutcome outcome = StartDetachedProgram(recorder, ProgramArguments("<%f>", sneaky));
  ASSERT_TRUE(outcome.started) << outcome.error;
  ASSERT_TRUE(WaitForFile(folder.path() + "/args"));
  EXPECT_EQ(ReadWholeFile(folder.path() + "/args"), sneaky + std::string(1, '\0'));
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/X"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/Y"));
}

TEST(StartDetachedProgram, InheritsNoDescriptorOfOurs) {
  ScratchFolder folder;
  const std::string recorder = MakeRecorder(folder.path());
  // Descriptors without close-on-exec, as a lock file or socket opened carelessly would be.
  const std::string lockPath = folder.path() + "/instance.lock";
  const int lock = open(lockPath.c_str(), O_CREAT | O_RDWR, 0600);
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  ASSERT_GE(lock, 0);
  const StartOutcome outcome = StartDetachedProgram(recorder, {"x"});
  ASSERT_TRUE(outcome.started);
  ASSERT_TRUE(WaitForFile(folder.path() + "/args"));
  const std::string fds = ReadWholeFile(folder.path() + "/fds.txt");
  EXPECT_EQ(fds.find("instance.lock"), std::string::npos) << fds;
  struct stat pipeStat {};
  fstat(pipeFds[1], &pipeStat);
  EXPECT_EQ(fds.find("pipe:[" + std::to_string(pipeStat.st_ino) + "]"), std::string::npos) << fds;
  close(lock);
  close(pipeFds[0]);
  close(pipeFds[1]);
}

TEST(StartDetachedProgram, BareNamesFromPathAndMissingPrograms) {
  ScratchFolder folder;
  EXPECT_TRUE(StartDetachedProgram("true", {}).started);
  struct Case {
    std::string program;
    int error;
  } cases[] = {
      {"snapzel-no-such-program", ENOENT},
      {folder.path() + "/missing", ENOENT},
      {"", ENOENT},
  };
  for (const Case& c : cases) {
    const StartOutcome outcome = StartDetachedProgram(c.program, {"a"});
    EXPECT_FALSE(outcome.started) << c.program;
    EXPECT_EQ(outcome.error, c.error) << c.program;
  }
  const std::string notExecutable = folder.path() + "/plain";
  WriteWholeFile(notExecutable, "#!/bin/sh\n");
  const StartOutcome outcome = StartDetachedProgram(notExecutable, {});
  EXPECT_FALSE(outcome.started);
  EXPECT_EQ(outcome.error, EACCES);
}

}  // namespace
}  // namespace snapzel
