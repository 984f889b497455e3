#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ProgramArguments.h"

namespace snapzel {
namespace {

using Args = std::vector<std::string>;

TEST(SplitWindowsArguments, QuotesBlanksAndBackslashes) {
  struct Case {
    const char* line;
    Args expected;
  } cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"a b\tc", {"a", "b", "c"}},
      {"\"a b\" c", {"a b", "c"}},
      {"\"\"", {""}},
      {"\"\" \"\"", {"", ""}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"a \"\"quoted\"\" word\"", {"a \"quoted\" word"}},
      {"a\\\\b", {"a\\\\b"}},             // backslashes not before a quote stay
      {"\"C:\\dir\\\\\" x", {"C:\\dir\\", "x"}},  // 2n backslashes + quote: n, the quote switches
      {"a\\\"b", {"a\"b"}},               // 2n+1 backslashes + quote: n and a literal quote
      {"\"unterminated arg", {"unterminated arg"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitWindowsArguments(c.line), c.expected) << c.line;
}

TEST(ProgramArguments, TemplateAndPath) {
  const std::string spaced = "/home/me/My Shots/2026-01-02 10 11 12.png";
  struct Case {
    const char* parameterTemplate;
    std::string path;
    Args expected;
  } cases[] = {
      {"<%f>", spaced, {spaced}},
      {"", spaced, {""}},
      // The whole template is one quoted text: both paths land in one argument.
      {"<%f> <%f>", "/t/a.png", {"/t/a.png /t/a.png"}},
      // Quotes in the template close and reopen the outer pair to make separate arguments.
      {"--new\" \"<%f>", spaced, {"--new", spaced}},
      {"<%F>", "/t/a.png", {"<%F>"}},
      {"<%f", "/t/a.png", {"<%f"}},
      // Nothing in the path is parsed: quotes, blanks, shell syntax and the placeholder itself.
      {"<%f>", "/t/$(touch X) \"q\" `id`.png", {"/t/$(touch X) \"q\" `id`.png"}},
      {"<%f>", "/t/<%f>.png", {"/t/<%f>.png"}},
      {"-x<%f>-<%f>", "/<%f>", {"-x/<%f>-/<%f>"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProgramArguments(c.parameterTemplate, c.path), c.expected) << c.parameterTemplate << " | " << c.path;
}

}  // namespace
}  // namespace snapzel
