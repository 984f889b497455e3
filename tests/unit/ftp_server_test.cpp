#include <gtest/gtest.h>

#include <string>

#include "core/FtpServer.h"
#include "core/PasswordScrambler.h"

namespace snapzel {
namespace {

TEST(PasswordScrambler, EveryByteValueRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (uint16_t key : {uint16_t{0}, kPasswordKey, uint16_t{0xFFFF}}) {
    const std::string hex = ScrambleText(all, key);
    ASSERT_EQ(hex.size(), 512u);
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(UnscrambleText(hex, key), all);
  }
  // Single bytes too, so every value meets the starting key.
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(UnscrambleText(ScrambleText(one)), one) << b;
  }
  // Longer than the 255 bytes the old form promised.
  const std::string longer(1000, '\xFF');
  EXPECT_EQ(UnscrambleText(ScrambleText(longer)), longer);
}

TEST(PasswordScrambler, StoredForm) {
  EXPECT_EQ(ScrambleText("abc").size(), 6u);
  EXPECT_EQ(ScrambleText(""), "");
  EXPECT_EQ(UnscrambleText(""), "");
  // Lower-case digits read too; the key depends on what came before.
  const std::string hex = ScrambleText("secret");
  std::string lower = hex;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(UnscrambleText(lower), "secret");
  EXPECT_NE(ScrambleText("aa").substr(0, 2), ScrambleText("aa").substr(2, 2));
  for (const char* bad : {"A", "0G", "zz", "12 3"}) EXPECT_FALSE(UnscrambleText(bad)) << bad;
}

TEST(FtpServer, PortsAndLineBreaksRefused) {
  struct Case {
    const char* port;
    std::optional<int> expected;
  } ports[] = {{"21", 21},        {"2121", 2121},  {" 65535 ", 65535}, {"0", std::nullopt},
               {"65536", std::nullopt}, {"", std::nullopt}, {"-1", std::nullopt}, {"21a", std::nullopt},
               {"99999999999", std::nullopt}, {"0x15", std::nullopt}};
  for (const Case& c : ports) EXPECT_EQ(ParseFtpPort(c.port), c.expected) << c.port;

  FtpServer good{"ftp.example.org", "21", "me", "pw", "pub", false, false};
  EXPECT_EQ(FtpServerProblem(good), "");
  struct Bad {
    const char* what;
    FtpServer server;
  } bad[] = {
      {"no host", {"", "21", "me", "pw", "", false, false}},
      {"empty port", {"h", "", "me", "pw", "", false, false}},
      {"port 0", {"h", "0", "me", "pw", "", false, false}},
      {"port too big", {"h", "70000", "me", "pw", "", false, false}},
      {"LF in host", {"h\nx", "21", "me", "pw", "", false, false}},
      {"CR in user", {"h", "21", "me\rDELE x", "pw", "", false, false}},
      {"LF in password", {"h", "21", "me", "pw\nQUIT", "", false, false}},
      {"CRLF in folder", {"h", "21", "me", "pw", "pub\r\nDELE a", false, false}},
  };
  for (const Bad& b : bad) EXPECT_NE(FtpServerProblem(b.server), "") << b.what;
}

TEST(FtpServer, FolderAddressAndWebAddress) {
  struct Case {
    const char* host;
    const char* port;
    const char* remotePath;
    const char* expected;
  } cases[] = {
      {"127.0.0.1", "2121", "", "ftp://127.0.0.1:2121/"},
      {"h", "21", "shots", "ftp://h:21/shots/"},
      {"h", "21", "shots/2026/", "ftp://h:21/shots/2026/"},
      {"h", "21", "/var/www", "ftp://h:21/%2Fvar/www/"},
      {"h", "21", "/", "ftp://h:21/%2F/"},
      {"h", "21", "my shots/#1?", "ftp://h:21/my%20shots/%231%3F/"},
      {"::1", "21", "", "ftp://[::1]:21/"},
  };
  for (const Case& c : cases) {
    FtpServer s;
    s.host = c.host;
    s.port = c.port;
    s.remotePath = c.remotePath;
    EXPECT_EQ(FtpFolderUrl(s), c.expected) << c.remotePath;
  }
  EXPECT_EQ(UploadWebAddress("http://example.org/shots/", "2026-01-02 10 11 12.png"),
            "http://example.org/shots/2026-01-02%2010%2011%2012.png");
  // No separator is added: the prefix carries its own slash.
  EXPECT_EQ(UploadWebAddress("http://example.org/shots", "a.png"), "http://example.org/shotsa.png");
  EXPECT_EQ(UploadWebAddress("", "%&ä.png"), "%25%26%C3%A4.png");
  EXPECT_EQ(FileNameOf("/tmp/x/a b.png"), "a b.png");
  EXPECT_EQ(FileNameOf("a.png"), "a.png");
}

}  // namespace
}  // namespace snapzel
