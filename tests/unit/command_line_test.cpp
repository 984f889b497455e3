#include <gtest/gtest.h>

#include "core/CommandLine.h"

namespace snapzel {
namespace {

TEST(CommandText, JoinsArgumentsEachAfterASpace) {
  EXPECT_EQ(BuildCommandText({}), "");
  EXPECT_EQ(BuildCommandText({"/cf"}), " /cf");
  EXPECT_EQ(BuildCommandText({"/cf", "/ca"}), " /cf /ca");
  EXPECT_EQ(BuildCommandText({"/home/me/My Shots/A.png"}), " /home/me/My Shots/A.png");
}

struct PlanCase {
  const char* text;
  CommandSource source;
  Switch action;
  const char* file;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class PlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanTest, MatchesTheWholeText) {
  const PlanCase& c = GetParam();
  CommandPlan plan = PlanCommand(c.text, c.source);
  EXPECT_EQ(plan.action, c.action) << c.text;
  EXPECT_EQ(plan.fileCandidate, c.file) << c.text;
}

constexpr auto Fwd = CommandSource::SharedMemory;
constexpr auto Own = CommandSource::OwnCommandLine;

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanTest,
    ::testing::Values(
        PlanCase{" /cf", Fwd, Switch::CaptureFull, "/cf"},
        PlanCase{" /CF", Fwd, Switch::CaptureFull, "/CF"},  // forwarded text is compared in lower case
        PlanCase{" /CF", Own, Switch::None, "/CF"},         // the own command line is not
        PlanCase{" /cf /ca", Fwd, Switch::None, "/cf /ca"},  // two switches: neither
        PlanCase{" /clipboard", Own, Switch::Clipboard, "/clipboard"},
        PlanCase{" /cw", Fwd, Switch::CaptureWindow, "/cw"},
        PlanCase{" /cc", Fwd, Switch::None, "/cc"},  // the parameter list's spelling is not a switch
        PlanCase{" /h", Fwd, Switch::CrossHair, "/h"},
        PlanCase{" /hide", Fwd, Switch::Hide, "/hide"},
        PlanCase{" /Show", Fwd, Switch::Show, "/Show"},
        PlanCase{" /exit", Own, Switch::Exit, "/exit"},
        PlanCase{" /about", Fwd, Switch::None, "/about"},
        PlanCase{"/cf", Fwd, Switch::None, "cf"},  // no leading space: not a switch
        PlanCase{" /home/Me/Shot.PNG", Fwd, Switch::None, "/home/Me/Shot.PNG"},  // file keeps its case
        PlanCase{"", Fwd, Switch::None, ""}));

TEST(Switches, EverySwitchHasItsText) {
  for (int s = static_cast<int>(Switch::Clipboard); s <= static_cast<int>(Switch::Exit); ++s) {
    auto sw = static_cast<Switch>(s);
    EXPECT_EQ(MatchSwitch(SwitchText(sw)), sw);
  }
}

// A second start runs in the user's folder, the running instance in its own: relative names
// are made absolute before they are forwarded.
TEST(CommandText, RelativeFileNamesAreMadeAbsoluteBeforeForwarding) {
  struct Case {
    const char* text;
    const char* folder;
    const char* expected;
  } cases[] = {
      {" shot.png", "/tmp/x", " /tmp/x/shot.png"},
      {" sub/my shot.png", "/home/ann/", " /home/ann/sub/my shot.png"},
      {" ../up.png", "/a/b", " /a/b/../up.png"},
      {" /abs/shot.png", "/tmp/x", " /abs/shot.png"},
      {" /cf", "/tmp/x", " /cf"},
      {" /CF", "/tmp/x", " /CF"},
      {"", "/tmp/x", ""},
      {" shot.png", "", " shot.png"},  // the folder could not be found
  };
  for (const auto& c : cases) EXPECT_EQ(AbsoluteCommandText(c.text, c.folder), c.expected) << c.text;
}

}  // namespace
}  // namespace snapzel
