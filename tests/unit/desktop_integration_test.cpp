#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/DesktopEntry.h"
#include "core/TextFile.h"
#include "platform/DesktopIntegration.h"
#include "scratch_folder.h"

namespace snapzel {
namespace {

namespace fs = std::filesystem;

void WriteFile(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string FileText(const std::string& path) { return ReadWholeFile(path).value_or("<missing>"); }

TEST(DesktopEntry, ExecLinesQuoteEscapeAndRoundTrip) {
  struct Case {
    const char* path;
    const char* field;
    const char* exec;
  } cases[] = {
      {"/opt/My Apps/snap%zel", "%f", R"("/opt/My Apps/snap%%zel" %f)"},
      {"/usr/bin/snapzel", "", R"("/usr/bin/snapzel")"},
      {"/tmp/a\"b", "%f", R"("/tmp/a\\"b" %f)"},
      {"/tmp/$HOME/`id`", "%f", R"("/tmp/\\$HOME/\\`id\\`" %f)"},
      {"/tmp/back\\slash", "", R"("/tmp/back\\\\slash")"},
      {"/tmp/line\nbreak", "", R"("/tmp/line\nbreak")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DesktopExecLine(c.path, c.field), c.exec) << c.path;
    EXPECT_EQ(DesktopExecProgram(c.exec), std::string(c.path)) << c.path;
  }
  EXPECT_EQ(DesktopExecProgram("eog %U"), "eog");
  EXPECT_EQ(DesktopExecProgram(R"("/unclosed %f)"), std::nullopt);
  EXPECT_EQ(DesktopExecProgram(""), std::nullopt);
}

TEST(DesktopEntry, ValuesOfAGroup) {
  const std::string text =
      "# comment\n[Desktop Action x]\nHidden=true\n[Desktop Entry]\nName = Snapzel\nHidden=false\nX-Old=1\n";
  EXPECT_EQ(DesktopEntryValue(text, "Desktop Entry", "Name"), "Snapzel");
  EXPECT_FALSE(DesktopEntryTrue(text, "Desktop Entry", "Hidden"));
  EXPECT_TRUE(DesktopEntryTrue(text, "Desktop Action x", "Hidden"));
  EXPECT_TRUE(DesktopEntryTrue(text, "Desktop Entry", "X-Old"));
  EXPECT_EQ(DesktopEntryValue(text, "Desktop Entry", "Exec"), std::nullopt);
}

// Ticking puts our id first, unticking takes only our id away; every other byte stays.
TEST(DesktopEntry, MimeAppsEditing) {
  const std::string head = "# mine\n[Added Associations]\nimage/png=gimp.desktop;\n\n[Default Applications]\n";
  const std::string tail = "text/plain=gedit.desktop\n  image/gif = eog.desktop;x.desktop\n";
  const std::string base = head + "image/png=eog.desktop;\n" + tail;

  std::string ticked = WithDefaultApplicationFirst(base, "image/png", "snapzel.desktop");
  EXPECT_EQ(ticked, head + "image/png=snapzel.desktop;eog.desktop;\n" + tail);
  EXPECT_EQ(WithDefaultApplicationFirst(ticked, "image/png", "snapzel.desktop"), ticked);
  EXPECT_EQ(WithoutDefaultApplication(ticked, "image/png", "snapzel.desktop"), base);
  // Untouched when our id is not there, even where the line lacks its final ';'.
  EXPECT_EQ(WithoutDefaultApplication(base, "text/plain", "snapzel.desktop"), base);
  EXPECT_EQ(DefaultApplications(base, "IMAGE/GIF"), (std::vector<std::string>{"eog.desktop", "x.desktop"}));

  struct Case {
    const char* name;
    std::string before;
    std::string after;
  } cases[] = {
      {"no file", "", "[Default Applications]\nimage/bmp=snapzel.desktop;\n"},
      {"no group, no final break", "[Added Associations]\nimage/bmp=a.desktop;",
       "[Added Associations]\nimage/bmp=a.desktop;\n\n[Default Applications]\nimage/bmp=snapzel.desktop;\n"},
      {"group before another", "[Default Applications]\nimage/png=a.desktop;\n\n[Other]\nk=v\n",
       "[Default Applications]\nimage/png=a.desktop;\nimage/bmp=snapzel.desktop;\n\n[Other]\nk=v\n"},
      {"ours later in the list", "[Default Applications]\r\nimage/bmp=a.desktop;snapzel.desktop;b.desktop;\r\n",
       "[Default Applications]\r\nimage/bmp=snapzel.desktop;a.desktop;b.desktop;\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithDefaultApplicationFirst(c.before, "image/bmp", "snapzel.desktop"), c.after) << c.name;
  // A line left empty goes.
  EXPECT_EQ(WithoutDefaultApplication("[Default Applications]\nimage/bmp=snapzel.desktop;\nx=y\n", "image/bmp",
                                      "snapzel.desktop"),
            "[Default Applications]\nx=y\n");
}

class DesktopIntegrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A real program with a blank and a '%' in its path, as the desktop checks that it exists.
    exe = scratch.path() + "/My Apps/snap%zel";
    WriteFile(exe, "#!/bin/sh\n");
    ::chmod(exe.c_str(), 0755);
    folders = {exe, scratch.path() + "/config", scratch.path() + "/data", scratch.path() + "/Desktop"};
    desktop = CreateDesktopIntegration(folders);
  }
  std::string MimeApps() const { return folders.configHome + "/mimeapps.list"; }

  ScratchFolder scratch;
  std::string exe;
  DesktopFolders folders;
  std::unique_ptr<DesktopIntegration> desktop;
};

TEST_F(DesktopIntegrationTest, StartWithSession) {
  const std::string file = folders.configHome + "/autostart/snapzel.desktop";
  EXPECT_FALSE(desktop->StartsWithSession());
  EXPECT_EQ(desktop->SetStartWithSession(true), "");
  EXPECT_TRUE(desktop->StartsWithSession());
  EXPECT_EQ(DesktopExecProgram(DesktopEntryValue(FileText(file), "Desktop Entry", "Exec").value_or("")), exe);
  // A session manager's "off" is a Hidden=true entry.
  WriteFile(file, "[Desktop Entry]\nType=Application\nExec=x\nHidden=true\n");
  EXPECT_FALSE(desktop->StartsWithSession());
  EXPECT_EQ(desktop->SetStartWithSession(false), "");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(desktop->SetStartWithSession(false), "");  // nothing to remove is no problem
}

TEST_F(DesktopIntegrationTest, AssociationsTickUntickAndLeaveOthers) {
  const std::string rest = "[Default Applications]\nimage/png=eog.desktop;\nimage/gif=gimp.desktop;\n";
  WriteFile(MimeApps(), "# kept\n" + rest);
  AssociatedTypes none{}, png{};
  png[size_t(AssociatedType::Png)] = true;
  EXPECT_FALSE(desktop->IsAssociated(AssociatedType::Png));

  EXPECT_EQ(desktop->SetAssociations(png, none), "");
  EXPECT_EQ(FileText(MimeApps()),
            "# kept\n[Default Applications]\nimage/png=snapzel.desktop;eog.desktop;\nimage/gif=gimp.desktop;\n");
  EXPECT_TRUE(desktop->IsAssociated(AssociatedType::Png));
  EXPECT_FALSE(desktop->IsAssociated(AssociatedType::Gif));
  const std::string entry = FileText(folders.dataHome + "/applications/snapzel.desktop");
  EXPECT_NE(entry.find("MimeType=image/bmp;image/jpeg;image/gif;image/png;image/vnd.microsoft.icon;image/emf;image/wmf;"),
            std::string::npos);

  // Unticking what was associated removes only our id; a type another program leads is left.
  EXPECT_EQ(desktop->SetAssociations(none, png), "");
  EXPECT_EQ(FileText(MimeApps()), "# kept\n" + rest);
  EXPECT_FALSE(desktop->IsAssociated(AssociatedType::Png));

  // Our id first, but our entry starts another program: not ours.
  EXPECT_EQ(desktop->SetAssociations(png, none), "");
  auto other = CreateDesktopIntegration({scratch.path() + "/other", folders.configHome, folders.dataHome, ""});
  EXPECT_FALSE(other->IsAssociated(AssociatedType::Png));
}

TEST_F(DesktopIntegrationTest, GioAgreesAfterTicking) {
  if (::access("/usr/bin/gio", X_OK) != 0) GTEST_SKIP() << "gio is not installed";
  // GLib looks for the program under its Exec text before undoing "%%", so this path has
  // none.
  const std::string plain = scratch.path() + "/My Apps/snapzel";
  WriteFile(plain, "#!/bin/sh\n");
  ::chmod(plain.c_str(), 0755);
  AssociatedTypes png{};
  png[size_t(AssociatedType::Png)] = true;
  ASSERT_EQ(CreateDesktopIntegration({plain, folders.configHome, folders.dataHome, ""})->SetAssociations(png, {}), "");
  std::string cmd = "env -i HOME='" + scratch.path() + "' XDG_CONFIG_HOME='" + folders.configHome +
                    "' XDG_DATA_HOME='" + folders.dataHome + "' XDG_DATA_DIRS=/usr/share XDG_CONFIG_DIRS=/etc/xdg " +
                    "/usr/bin/gio mime image/png 2>&1";
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
  }
  EXPECT_NE(out.find("image/png"), std::string::npos) << out;
  const std::string firstLine = out.substr(0, out.find('\n'));
  EXPECT_NE(firstLine.find("snapzel.desktop"), std::string::npos) << out;
}

TEST_F(DesktopIntegrationTest, DesktopLauncherIsMadeOnceAndNeverThroughALink) {
  folders.iconPng = "\x89PNG";
  desktop = CreateDesktopIntegration(folders);
  EXPECT_EQ(desktop->CreateDesktopLauncher("Snapzel"), "");
  EXPECT_EQ(FileText(folders.dataHome + "/icons/hicolor/256x256/apps/snapzel.png"), "\x89PNG");
  const std::string launcher = folders.desktopFolder + "/Snapzel.desktop";
  const std::string made = FileText(launcher);
  EXPECT_EQ(DesktopExecProgram(DesktopEntryValue(made, "Desktop Entry", "Exec").value_or("")), exe);
  EXPECT_EQ(DesktopEntryValue(made, "Desktop Entry", "Icon"), "snapzel");
  struct stat st {};
  ASSERT_EQ(::stat(launcher.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);

  // An existing launcher is never replaced.
  WriteFile(launcher, "mine");
  EXPECT_EQ(desktop->CreateDesktopLauncher("Snapzel"), "");
  EXPECT_EQ(FileText(launcher), "mine");

  // A link at the name is not followed: its target stays as it was.
  const std::string target = scratch.path() + "/target";
  WriteFile(target, "target");
  ASSERT_EQ(::symlink(target.c_str(), (folders.desktopFolder + "/Linked.desktop").c_str()), 0);
  EXPECT_EQ(desktop->CreateDesktopLauncher("Linked"), "");
  EXPECT_EQ(FileText(target), "target");

  // A name from a language file never makes a path.
  EXPECT_EQ(desktop->CreateDesktopLauncher("../../evil"), "");
  EXPECT_FALSE(fs::exists(scratch.path() + "/evil.desktop"));
  EXPECT_TRUE(fs::exists(folders.desktopFolder + "/Snapzel.desktop"));
}

}  // namespace
}  // namespace snapzel
