#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "core/PasswordScrambler.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "platform/posix/SecretStore.h"
#include "scratch_folder.h"
#include "support/loopback_ftp_server.h"

namespace snapzel {
namespace {

// The suite runs twice: in the unit run without a secret service, and as unit_secret_service
// under its own D-Bus session with an unlocked keyring (SNAPZEL_SECRET_SERVICE=1).
bool ServiceRunning() { return std::getenv("SNAPZEL_SECRET_SERVICE") != nullptr; }

class SecretStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettingsFilePath(dir_.path() + "/snapzel.ini");
    SettingsBatch b;
    b.Set(key::HostName, "ftp.example.org");
    b.Set(key::Port, "2121");
    b.Set(key::User, "me");
    b.Commit();
  }
  std::string File() const { return testing::ReadWholeFile(SettingsFilePath()); }
  unsigned Mode() const {
    struct stat st {};
    ::stat(SettingsFilePath().c_str(), &st);
    return st.st_mode & 0777;
  }
  ScratchFolder dir_;
};

TEST_F(SecretStoreTest, WithoutAServiceThePasswordIsScrambledInAPrivateFile) {
  if (ServiceRunning()) GTEST_SKIP() << "a secret service runs here";
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/snapzel-test-bus", 1);
  EXPECT_FALSE(LookupFtpPassword("ftp.example.org", "2121", "me").available);
  EXPECT_FALSE(SaveFtpPassword("pa ss"));
  EXPECT_EQ(ReadSettingText(key::Password), ScrambleText("pa ss"));
  EXPECT_EQ(File().find("pa ss"), std::string::npos);
  EXPECT_EQ(Mode(), 0600u);
  EXPECT_EQ(ReadFtpPassword(), "pa ss");
  MoveFtpPasswordToSecretStore();  // nowhere to go: stays
  EXPECT_EQ(ReadSettingText(key::Password), ScrambleText("pa ss"));
}

TEST_F(SecretStoreTest, WithAServiceTheFileHoldsNoPassword) {
  if (!ServiceRunning()) GTEST_SKIP() << "runs under dbus-run-session as unit_secret_service";
  // A scrambled password of an earlier run moves over when the options are confirmed.
  WriteSetting(key::Password, ScrambleText("old secret"));
  MoveFtpPasswordToSecretStore();
  EXPECT_EQ(ReadSettingText(key::Password), "");
  EXPECT_EQ(ReadFtpPassword(), "old secret");

  EXPECT_TRUE(SaveFtpPassword("new secret"));
  EXPECT_EQ(ReadSettingText(key::Password), "");
  EXPECT_EQ(File().find(ScrambleText("new secret")), std::string::npos);
  EXPECT_EQ(ReadFtpPassword(), "new secret");
  // Keyed by host, port and user.
  const SecretLookup other = LookupFtpPassword("ftp.example.org", "21", "me");
  EXPECT_TRUE(other.available);
  EXPECT_FALSE(other.password);
  EXPECT_EQ(LookupFtpPassword("ftp.example.org", "2121", "me").password, "new secret");
}

}  // namespace
}  // namespace snapzel
