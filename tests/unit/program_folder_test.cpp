#include <gtest/gtest.h>

#include "platform/posix/InstanceIdentity.h"
#include "platform/posix/ProgramFolder.h"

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

TEST(InstanceNames, DisplayTags) {
  struct Case {
    const char* display;
    const char* tag;
  } cases[] = {{":0", "0"}, {":1.0", "1"}, {"localhost:10.0", "localhost_10"}, {"", "none"}, {":0/x", "0_x"}};
  for (const auto& c : cases) EXPECT_EQ(DisplayTag(c.display), c.tag) << c.display;
}

TEST(InstanceNames, ArePerUserAndDisplay) {
  InstanceNames n = NamesFor("/run/user/1000", 1000, "0");
  EXPECT_EQ(n.lockFile, "/run/user/1000/snapzel-0.lock");
  EXPECT_EQ(n.socketPath, "/run/user/1000/snapzel-0-TfrmMDIEditor.sock");
  EXPECT_EQ(n.sharedBlock, "/SNAPZELORVANTANET-1000-0");
}

}  // namespace
}  // namespace snapzel
