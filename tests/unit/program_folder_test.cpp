#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/posix/InstanceIdentity.h"
#include "platform/posix/ProgramFolder.h"
#include "scratch_folder.h"

namespace snapzel {
namespace {

TEST(ProgramFolder, WritableFolderKeepsEverythingBesideTheProgram) {
  ProgramFolders f = LayoutProgramFolders("/opt/snapzel/snapzel", true, "/home/u/.config", "/home/u/.cache", true);
  EXPECT_EQ(f.program, "/opt/snapzel/");
  EXPECT_EQ(f.settingsFile, "/opt/snapzel/snapzel.ini");
  EXPECT_EQ(f.tempFolder, "/opt/snapzel/temp");
  EXPECT_EQ(f.soundFile, "/opt/snapzel/sound.wav");
  EXPECT_EQ(f.languageFolder, "/opt/snapzel/language/");
  EXPECT_TRUE(f.portable);
}

TEST(ProgramFolder, InstalledProgramUsesTheUsersFolders) {
  ProgramFolders f = LayoutProgramFolders("/usr/bin/snapzel", false, "/home/u/.config", "/home/u/.cache", false);
  EXPECT_EQ(f.settingsFile, "/home/u/.config/snapzel/snapzel.ini");
  EXPECT_EQ(f.tempFolder, "/home/u/.cache/snapzel/temp");
  EXPECT_EQ(f.soundFile, "/home/u/.config/snapzel/sound.wav");
  EXPECT_EQ(f.languageFolder, "/usr/share/snapzel/language/");
  EXPECT_EQ(f.resourceFolder, "/usr/share/snapzel/resource/");
  EXPECT_FALSE(f.portable);
}

// Settings and temporary files go only into folders nobody else controls: another user who
// made the folder first could otherwise plant a link where the settings file belongs.
TEST(ProgramFolder, FoldersOfOthersAreRefused) {
  ScratchFolder scratch;
  const std::string base = scratch.path();
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* name;
    mode_t mode;
    bool foreignOwner;
    bool usable;
  } cases[] = {
      {"private", 0700, false, true},
      {"readable by all", 0755, false, true},
      {"writable by everyone", 0777, false, false},
      {"sticky like tmp", 01777, false, false},
      {"owned by another user", 0700, true, false},
  };
  for (const Case& c : cases) {
    if (c.foreignOwner && !root) continue;  // only root can give a folder away
    std::string path = base + "/" + c.name;
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    ::chmod(path.c_str(), c.mode);
    if (c.foreignOwner) ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    EXPECT_EQ(IsOwnFolder(path), c.usable) << c.name;
    EXPECT_EQ(MakeOwnFolder(path), c.usable) << c.name;
  }
  std::string fresh = base + "/new/snapzel";
  EXPECT_TRUE(MakeOwnFolder(fresh));
  struct stat st {};
  ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  std::filesystem::create_symlink(base + "/owned by another user", base + "/link");
  if (root) EXPECT_FALSE(MakeOwnFolder(base + "/link"));
}

TEST(InstanceNames, DisplayTags) {
  struct Case {
    const char* display;
    const char* tag;
  } cases[] = {{":0", "0"}, {":1.0", "1"}, {"localhost:10.0", "localhost_10"}, {"", "none"}, {":0/x", "0_x"}};
  for (const auto& c : cases) EXPECT_EQ(DisplayTag(c.display), c.tag) << c.display;
}

TEST(InstanceNames, SessionTagsPreferTheWaylandDisplay) {
  // A Wayland session may run without XWayland (no DISPLAY), or a start may come from a
  // launcher that has DISPLAY while the first had not: both meet on the compositor's name.
  struct Case {
    const char* display;
    const char* wayland;
    const char* tag;
  } cases[] = {
      {":0", nullptr, "0"},
      {":0", "", "0"},
      {nullptr, "wayland-0", "wayland-0"},
      {":1", "wayland-0", "wayland-0"},
      {nullptr, "wayland-1", "wayland-1"},
      {nullptr, "/run/user/1000/w-1", "wayland-_run_user_1000_w-1"},
      {nullptr, "sway/../x", "wayland-sway_.._x"},
      {nullptr, nullptr, "none"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SessionTag(c.display, c.wayland), c.tag) << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-");
}

TEST(InstanceNames, ArePerUserAndDisplay) {
  InstanceNames n = NamesFor("/run/user/1000", 1000, "0");
  EXPECT_EQ(n.lockFile, "/run/user/1000/snapzel-0.lock");
  EXPECT_EQ(n.socketPath, "/run/user/1000/snapzel-0-TfrmMDIEditor.sock");
  EXPECT_EQ(n.sharedBlock, "/SNAPZELORVANTANET-1000-0");
}

}  // namespace
}  // namespace snapzel
