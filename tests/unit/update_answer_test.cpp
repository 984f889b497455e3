#include <gtest/gtest.h>

#include <string>

#include "core/UpdateAnswer.h"

namespace snapzel {
namespace {

TEST(UpdateAnswer, OnlyAPlainNumberInAnOkAnswerIsBelieved) {
  struct Case {
    long status;
    std::string body;
    std::optional<int> expected;
  } cases[] = {
      {200, "2110", 2110},
      {200, "2111", 2111},
      {200, " 2111", 2111},
      {200, "      0", 0},
      {200, "999999999", 999999999},
      {200, std::string(23, ' ') + "123456789", 123456789},  // 32 bytes in all
      {200, std::string(24, ' ') + "123456789", std::nullopt},  // 33 bytes
      {200, "9999999999", std::nullopt},  // ten digits
      {200, "99999999999", std::nullopt},
      {200, "2111\n", std::nullopt},
      {200, "2111\r\n", std::nullopt},
      {200, "2111 ", std::nullopt},
      {200, "\t2111", std::nullopt},
      {200, "+2111", std::nullopt},
      {200, "-1", std::nullopt},
      {200, "0x83F", std::nullopt},
      {200, "abc", std::nullopt},
      {200, "", std::nullopt},
      {200, "   ", std::nullopt},
      {200, std::string("21\0" "11", 5), std::nullopt},
      {404, "9999", std::nullopt},
      {500, "2111", std::nullopt},
      {204, "2111", std::nullopt},
      {0, "2111", std::nullopt},  // no HTTP answer at all
  };
  for (const Case& c : cases) EXPECT_EQ(UpdateVersionFrom(c.status, c.body), c.expected) << c.status << " '" << c.body << "'";
}

TEST(UpdateAnswer, TheSettingOverridesTheBuiltInAddressAndOnlyWebAddressesAreAsked) {
  struct Case {
    std::string setting, builtIn, expected;
  } cases[] = {
      {"", "", ""},  // no server: no request at all
      {"", "https://update.example.org/update.ini", "https://update.example.org/update.ini"},
      {"http://127.0.0.1:8080/update.ini", "https://update.example.org/update.ini", "http://127.0.0.1:8080/update.ini"},
      {"  HTTPS://Example.org/update.ini ", "", "HTTPS://Example.org/update.ini"},
      {"   ", "https://update.example.org/update.ini", "https://update.example.org/update.ini"},
      {"ftp://example.org/update.ini", "https://update.example.org/update.ini", ""},  // set, but not HTTP(S)
      {"file:///etc/passwd", "", ""},
      {"example.org/update.ini", "", ""},
      {"http://", "", ""},
      {"http:///update.ini", "", ""},
      {"http://exa mple.org/", "", ""},
      {"https://example.org/\nupdate.ini", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseUpdateAddress(c.setting, c.builtIn), c.expected) << "'" << c.setting << "' '" << c.builtIn << "'";
}

}  // namespace
}  // namespace snapzel
