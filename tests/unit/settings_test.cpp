#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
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

TEST_F(SettingsTest, FileHoldingAPasswordIsPrivate) {
  auto mode = [&] {
    struct stat st {};
    ::stat(SettingsFilePath().c_str(), &st);
    return st.st_mode & 0777;
  };
  WriteSetting(key::ShowCursor, 1);
  EXPECT_EQ(mode(), 0644u);
  WriteSetting(key::Password, "A1B2C3");
  EXPECT_EQ(mode(), 0600u);
  WriteSetting(key::ShowCursor, 0);  // stays private while the password is there
  EXPECT_EQ(mode(), 0600u);
  SettingsBatch b;
  b.Set(key::HostName, "ftp.example.org");
  b.Set(key::Password, "");
  b.Commit();
  EXPECT_EQ(mode(), 0600u);  // never opened up again by us
  ASSERT_EQ(::chmod(SettingsFilePath().c_str(), 0664), 0);
  SettingsBatch c;
  c.Set(key::Password, "00");
  c.Commit();
  EXPECT_EQ(mode(), 0600u);
}

TEST_F(SettingsTest, SymbolicLinkKeepsPointingAtTheRealFile) {
  std::string real = dir_.path() + "/real.ini";
  std::ofstream(real) << "[Setting]\n";
  fs::create_symlink(real, SettingsFilePath());
  WriteSetting(key::ShowCursor, 1);
  EXPECT_TRUE(fs::is_symlink(SettingsFilePath()));
  EXPECT_EQ(ReadWholeFile(real), "[Setting]\nShowCursor=1\n");
}

// A file the store cannot use is never written over, and a session never fails on it: the
// values live in memory, and the problem is reported once. Each case runs in a child process
// (as "nobody" when the test runs as root, so that permissions apply), which must finish
// within a second even when the file is a FIFO nobody writes to.
struct HostileCase {
  const char* name;
  std::function<void(const std::string& folder, const std::string& file)> prepare;
  SettingsProblem::Kind kind;
  bool rootOnly = false;
};

struct FileSnapshot {
  mode_t mode = 0;
  uid_t owner = 0;
  off_t size = 0;
  timespec mtime{};
  std::string content;  // regular files only
  bool operator==(const FileSnapshot& o) const {
    return mode == o.mode && owner == o.owner && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && content == o.content;
  }
};

FileSnapshot Snapshot(const std::string& path) {
  FileSnapshot f;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return f;
  f.mode = st.st_mode;
  f.owner = st.st_uid;
  f.size = st.st_size;
  f.mtime = st.st_mtim;
  if (S_ISREG(st.st_mode)) {
    std::ifstream in(path, std::ios::binary);
    f.content.assign(std::istreambuf_iterator<char>(in), {});
  } else if (S_ISLNK(st.st_mode)) {
    f.content = fs::read_symlink(path).string();
  }
  return f;
}

// What the child saw, as one line: "<problems reported> <kind> <value read back> <in memory>".
std::string RunStoreInChild(const std::string& file, bool asOtherUser, double* seconds) {
  int out[2];
  if (::pipe(out) != 0) return "pipe";
  auto start = std::chrono::steady_clock::now();
  pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    if (asOtherUser && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(3);
    int reports = 0;
    int kind = -1;
    SetSettingsProblemHandler([&](const SettingsProblem& p) {
      ++reports;
      kind = static_cast<int>(p.kind);
    });
    SetSettingsFilePath(file);
    int first = ReadSetting(key::CaptureType2);
    WriteSetting(key::FirstRun, 2110);
    WriteSetting(key::AutoSaveFolder, "/somewhere");
    SettingsBatch b;
    b.Set(key::Left, 7);
    b.Commit();
    std::string line = std::to_string(reports) + " " + std::to_string(kind) + " " + std::to_string(first) + "/" +
                       std::to_string(ReadSetting(key::FirstRun)) + "/" + ReadSettingText(key::AutoSaveFolder) +
                       "/" + std::to_string(ReadSetting(key::Left)) + " " +
                       (SettingsKeptInMemory() ? "memory" : "file");
    [[maybe_unused]] ssize_t w = ::write(out[1], line.data(), line.size());
    _exit(0);
  }
  ::close(out[1]);
  pollfd p{out[0], POLLIN, 0};
  std::string line;
  if (::poll(&p, 1, 5000) == 1) {
    char buf[256];
    ssize_t n;
    while ((n = ::read(out[0], buf, sizeof buf)) > 0) line.append(buf, size_t(n));
  } else {
    ::kill(child, SIGKILL);
    line = "timeout";
  }
  ::waitpid(child, nullptr, 0);
  *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ::close(out[0]);
  return line;
}

TEST_F(SettingsTest, HostileFilesAreNeverWrittenOverAndNeverFailTheSession) {
  const bool root = ::geteuid() == 0;
  const std::string kSettings = "[Setting]\nCaptureType2=5\nFtpHost=ftp.example.org\nFtpUser=ann\n";
  using K = SettingsProblem::Kind;
  const HostileCase cases[] = {
      {"folder without write permission",
       [&](const std::string& d, const std::string& f) {
         std::ofstream(f) << kSettings;
         ::chmod(d.c_str(), 0555);
       },
       K::Unwritable},
      {"file owned by root",
       [&](const std::string&, const std::string& f) {
         std::ofstream(f) << kSettings;
         [[maybe_unused]] int rc = ::chown(f.c_str(), 0, 0);
       },
       K::Unwritable, true},
      {"folder that does not exist",
       [&](const std::string& d, const std::string&) { fs::remove(d + "/snapzel.ini"); },
       K::Unwritable},
      {"unreadable file",
       [&](const std::string&, const std::string& f) {
         std::ofstream(f) << kSettings;
         ::chmod(f.c_str(), 0);
       },
       K::Unreadable},
      {"directory in the way", [](const std::string&, const std::string& f) { fs::create_directory(f); },
       K::Unreadable},
      {"FIFO", [](const std::string&, const std::string& f) { ::mkfifo(f.c_str(), 0600); }, K::Unreadable},
      {"link to /dev/zero", [](const std::string&, const std::string& f) { fs::create_symlink("/dev/zero", f); },
       K::Unreadable},
      {"20 MB file",
       [&](const std::string&, const std::string& f) {
         std::ofstream out(f);
         out << kSettings;
         std::string line(99, 'x');
         for (int i = 0; i < 200000; ++i) out << ';' << line << '\n';
       },
       K::Unreadable},
  };
  for (const HostileCase& c : cases) {
    if (c.rootOnly && !root) continue;
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    std::string folder = scratch.path() + "/settings";
    fs::create_directory(folder);
    std::string file = folder + "/snapzel.ini";
    if (std::string(c.name) == "folder that does not exist") file = folder + "/missing/snapzel.ini";
    if (root) {
      // The child runs as "nobody": it owns its folder and file, as a user owns their own.
      ::chmod(scratch.path().c_str(), 0755);
      [[maybe_unused]] int rc = ::chown(folder.c_str(), 65534, 65534);
      std::ofstream(file).close();
      rc = ::chown(file.c_str(), 65534, 65534);
      fs::remove(file);
    }
    c.prepare(folder, file);
    if (root && fs::exists(fs::symlink_status(file)) && !fs::is_symlink(fs::symlink_status(file)) &&
        std::string(c.name) != "file owned by root")
      [[maybe_unused]] int rc = ::chown(file.c_str(), 65534, 65534);
    FileSnapshot before = Snapshot(file);
    double seconds = 0;
    std::string seen = RunStoreInChild(file, root, &seconds);
    ::chmod(folder.c_str(), 0755);
    bool fileWasUsable = c.kind == K::Unwritable && std::string(c.name) != "folder that does not exist";
    std::string firstRead = fileWasUsable ? "5" : std::to_string(key::CaptureType2.intDefault);
    EXPECT_EQ(seen, "1 " + std::to_string(static_cast<int>(c.kind)) + " " + firstRead + "/2110//somewhere/7 memory");
    EXPECT_LT(seconds, 1.0);
    EXPECT_TRUE(Snapshot(file) == before) << "the file was changed";
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename().string());
    EXPECT_LE(left.size(), 1u) << "a temporary file was left behind";
  }
}

TEST_F(SettingsTest, ProblemMetBeforeTheHandlerIsHandedOverOnce) {
  fs::create_directory(SettingsFilePath());
  EXPECT_EQ(ReadSetting(key::FirstRun), 1);  // the default
  std::vector<SettingsProblem> seen;
  SetSettingsProblemHandler([&](const SettingsProblem& p) { seen.push_back(p); });
  WriteSetting(key::FirstRun, 2110);
  EXPECT_EQ(ReadSetting(key::FirstRun), 2110);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, SettingsFilePath());
  EXPECT_EQ(seen[0].reason, "not a regular file");
  EXPECT_EQ(SettingsProblemText(seen[0]),
            "The settings file " + SettingsFilePath() +
                " cannot be read (not a regular file). Snapzel uses its default settings for this session and "
                "leaves the file as it is.");
  SetSettingsProblemHandler(nullptr);
}

// The parsed file is kept while it is unchanged; a change by another program is seen at the
// next read, whichever of inode, size or time tells it.
TEST_F(SettingsTest, ChangesByOtherProgramsAreSeenAtTheNextRead) {
  WriteFile("[Setting]\nCaptureType2=1\n");
  EXPECT_EQ(ReadSetting(key::CaptureType2), 1);
  WriteFile("[Setting]\nCaptureType2=22\n");  // same inode, other size
  EXPECT_EQ(ReadSetting(key::CaptureType2), 22);
  WriteFile("[Setting]\nCaptureType2=33\n");  // same inode and size: only the time differs
  struct timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
  ::utimensat(AT_FDCWD, SettingsFilePath().c_str(), later, 0);
  EXPECT_EQ(ReadSetting(key::CaptureType2), 33);
  std::string other = dir_.path() + "/other.ini";
  std::ofstream(other) << "[Setting]\nCaptureType2=44\n";
  ::utimensat(AT_FDCWD, other.c_str(), later, 0);
  fs::rename(other, SettingsFilePath());  // same size and time, new inode
  EXPECT_EQ(ReadSetting(key::CaptureType2), 44);
  WriteSetting(key::SaveFormat, 2);
  EXPECT_EQ(FileText(), "[Setting]\nCaptureType2=44\nSaveFormat=2\n");
  fs::remove(SettingsFilePath());
  EXPECT_EQ(ReadSetting(key::CaptureType2), 1);  // back to the default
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
  for (const auto& e : fs::directory_iterator(dir_.path())) {
    std::string name = e.path().filename().string();
    EXPECT_TRUE(name == "snapzel.ini" || name.starts_with(".snapzel-")) << e.path();
  }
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
  EXPECT_EQ(seen.size(), 106u);  // 96 named keys and ten custom colour slots
  EXPECT_EQ(CustomColorKey(9).textDefault, "ColorJ=00FFFFFF");
}

}  // namespace
}  // namespace snapzel
