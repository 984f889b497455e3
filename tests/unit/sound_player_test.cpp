// The capture sound through a private PulseAudio server with a null sink, watched through the
// server's list of playing streams: the built-in sound plays, a new sound cuts off the one
// playing, and no server is no error.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "core/CaptureSoundWave.h"
#include "core/FileNamePattern.h"
#include "core/TextFile.h"
#include "platform/posix/SoundPlayer.h"
#include "scratch_folder.h"

extern char** environ;

namespace snapzel {
namespace {

using namespace std::chrono_literals;

// 16-bit mono samples of a WAVE file, by its "data" chunk.
std::vector<int16_t> Samples(const std::string& wav, int* channels = nullptr) {
  std::vector<int16_t> out;
  size_t at = 12;
  int ch = 1;
  while (at + 8 <= wav.size()) {
    std::string id = wav.substr(at, 4);
    uint32_t size = uint32_t(uint8_t(wav[at + 4])) | uint32_t(uint8_t(wav[at + 5])) << 8 |
                    uint32_t(uint8_t(wav[at + 6])) << 16 | uint32_t(uint8_t(wav[at + 7])) << 24;
    if (id == "fmt ") ch = uint8_t(wav[at + 10]);
    if (id == "data") {
      size = std::min<uint32_t>(size, uint32_t(wav.size() - at - 8));
      for (size_t i = 0; i + 1 < size; i += 2)
        out.push_back(int16_t(uint8_t(wav[at + 8 + i]) | uint8_t(wav[at + 9 + i]) << 8));
      break;
    }
    at += 8 + size + (size & 1);
  }
  if (channels) *channels = ch;
  return out;
}

TEST(CaptureSoundWave, IsAShortAudibleClickPair) {
  const std::string& wav = CaptureSoundWave();
  ASSERT_EQ(wav.substr(0, 4), "RIFF");
  ASSERT_EQ(wav.substr(8, 8), "WAVEfmt ");
  std::vector<int16_t> s = Samples(wav);
  ASSERT_EQ(s.size() * 2 + 44, wav.size());
  const double seconds = double(s.size()) / kCaptureSoundRate;
  EXPECT_GT(seconds, 0.1);
  EXPECT_LT(seconds, 0.5);
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
  EXPECT_GT(peak, 16000);  // loud, but not clipped
  EXPECT_LT(peak, 32000);
  // Two clicks: energy at the start and again after about 85 ms; silence at the end.
  auto energy = [&](double from, double to) {
    double e = 0;
    for (size_t i = size_t(from * kCaptureSoundRate); i < size_t(to * kCaptureSoundRate) && i < s.size(); ++i)
      e += std::abs(double(s[i]));
    return e;
  };
  EXPECT_GT(energy(0.085, 0.095), 20 * energy(0.07, 0.08));
  EXPECT_LT(energy(seconds - 0.01, seconds), energy(0, 0.01) / 100);
  EXPECT_EQ(&CaptureSoundWave(), &wav);
}

pid_t Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
}

class SoundServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v pulseaudio >/dev/null && command -v pactl >/dev/null") != 0)
      GTEST_SKIP() << "pulseaudio and pactl are needed";
    ::chmod(dir_.path().c_str(), 0700);
    socket_ = dir_.path() + "/native";
    ::setenv("XDG_RUNTIME_DIR", dir_.path().c_str(), 1);
    server_ = Spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
                     "--load=module-null-sink sink_name=nullsink",
                     "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket_});
    ASSERT_GT(server_, 0);
    for (int i = 0; i < 200 && !PathExists(socket_); ++i) std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(PathExists(socket_));
    ::setenv("PULSE_SERVER", ("unix:" + socket_).c_str(), 1);
  }
  void TearDown() override {
    Stop(server_);
    ::unsetenv("PULSE_SERVER");
  }
  // The streams playing on the server that Snapzel opened.
  static int SnapzelStreams() {
    FILE* p = ::popen("pactl list sink-inputs 2>/dev/null", "r");
    if (!p) return -1;
    int count = 0;
    char line[512];
    while (std::fgets(line, sizeof line, p))
      if (std::strstr(line, "application.name = \"Snapzel\"")) ++count;
    ::pclose(p);
    return count;
  }
  // Polls until `count` Snapzel streams play; false after `limit`.
  static bool WaitForStreams(int count, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (SnapzelStreams() != count)
      if (std::chrono::steady_clock::now() > end) return false;
    return true;
  }

  ScratchFolder dir_;
  std::string socket_;
  pid_t server_ = -1;
};

TEST_F(SoundServerTest, TheBuiltInSoundPlaysWithoutWaiting) {
  SoundPlayer player;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(player.PlayWave(CaptureSoundWave()));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_TRUE(WaitForStreams(1, 2s));
  EXPECT_TRUE(WaitForStreams(0, 3s));  // a fraction of a second later it has ended
}

TEST_F(SoundServerTest, ANewSoundCutsOffTheOnePlaying) {
  // A ten-second tone in a file, as a user's "sound.wav" might be.
  std::string tone = CaptureSoundWave().substr(0, 44);
  const uint32_t samples = 10 * kCaptureSoundRate;
  std::string data;
  for (uint32_t i = 0; i < samples; ++i) {
    auto v = int16_t(12000 * std::sin(2 * M_PI * 440.0 * i / kCaptureSoundRate));
    data += char(v & 0xFF);
    data += char((v >> 8) & 0xFF);
  }
  auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) tone[at + size_t(k)] = char((v >> (8 * k)) & 0xFF);
  };
  put32(4, uint32_t(36 + data.size()));
  put32(40, uint32_t(data.size()));
  const std::string path = dir_.path() + "/sound.wav";
  ReplaceFileAtomically(path, tone + data);

  SoundPlayer player;
  EXPECT_TRUE(player.PlayFile(path));
  ASSERT_TRUE(WaitForStreams(1, 2s));
  EXPECT_TRUE(player.PlayWave(CaptureSoundWave()));
  EXPECT_LE(SnapzelStreams(), 1);
  // The tone would play for ten seconds; the short sound that replaced it ends at once.
  EXPECT_TRUE(WaitForStreams(0, 4s));
}

TEST(SoundPlayer, NoSoundServerIsSilenceNotAnError) {
  ScratchFolder dir;
  ::setenv("PULSE_SERVER", ("unix:" + dir.path() + "/none").c_str(), 1);
  auto start = std::chrono::steady_clock::now();
  SoundPlayer player;
  EXPECT_FALSE(player.PlayWave(CaptureSoundWave()));
  EXPECT_FALSE(player.PlayFile("/no/such/sound.wav"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  ::unsetenv("PULSE_SERVER");
}

}  // namespace
}  // namespace snapzel
