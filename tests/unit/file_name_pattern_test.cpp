#include <gtest/gtest.h>

#include <set>

#include "core/FileNamePattern.h"

namespace snapzel {
namespace {

const LocalDateTime kMay1st{2009, 5, 1, 13, 5, 9};

TEST(ExpandFileNamePattern, PlaceholdersCounterAndSuffix) {
  struct Case {
    const char* pattern;
    int counter;
    const char* expected;
  } cases[] = {
      {"%y-%m-%d %h %n %s", 0, "2009-05-01 13 05 09"},
      {"%y-%m-%d %h %n %s", 1, "2009-05-01 13 05 09 (2)"},
      {"Image %c", 0, "Image 000"},
      {"Image %c", 1, "Image 001"},
      {"Image %c", 999, "Image 999"},
      {"%c", 1234, "1234"},
      {"Shot", 0, "Shot"},
      {"Shot", 1, "Shot (2)"},
      {"Shot", 2, "Shot (3)"},
      // Placeholders ignore case, but only the exact "%c" stops the numbered suffix.
      {"Image %C", 0, "Image 000"},
      {"Image %C", 1, "Image 001 (2)"},
      {"%Y%M%D%H%N%S", 0, "20090501130509"},
      {"%%y %x %", 0, "%2009 %x %"},
      {"%d%d", 0, "0101"},
      {"", 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExpandFileNamePattern(c.pattern, c.counter, kMay1st), c.expected) << c.pattern << " " << c.counter;
}

TEST(ExpandFileNamePattern, YearHasAtLeastFourDigits) {
  EXPECT_EQ(ExpandFileNamePattern("%y", 0, {999, 12, 31, 23, 59, 59}), "0999");
  EXPECT_EQ(ExpandFileNamePattern("%y %m %d", 0, {12345, 1, 2, 0, 0, 0}), "12345 01 02");
}

TEST(FileName, SlashOrNulIsNeverAFileName) {
  EXPECT_TRUE(IsValidFileName("2009-05-01 13 05 09"));
  EXPECT_TRUE(IsValidFileName("back\\slash: fine here"));
  EXPECT_FALSE(IsValidFileName("../escape"));
  EXPECT_FALSE(IsValidFileName("%y/%m"));
  EXPECT_FALSE(IsValidFileName(std::string("a\0b", 3)));
}

struct Taken {
  std::set<std::string> paths;
  bool operator()(const std::string& p) const { return paths.count(p) > 0; }
};

TEST(FindFreeFileName, FirstNameNotTaken) {
  auto clock = [] { return kMay1st; };
  struct Case {
    const char* pattern;
    std::set<std::string> taken;
    const char* expected;
  } cases[] = {
      {"%c", {}, "/f/000.png"},
      {"%c", {"/f/000.png", "/f/001.png", "/f/002.png"}, "/f/003.png"},
      {"%c", {"/f/000.png", "/f/002.png"}, "/f/001.png"},  // a freed name is used again
      {"%y-%m-%d %h %n %s", {"/f/2009-05-01 13 05 09.png"}, "/f/2009-05-01 13 05 09 (2).png"},
      {"Image %C", {"/f/Image 000.png"}, "/f/Image 001 (2).png"},
      {"Shot", {"/f/Shot.png", "/f/Shot (2).png"}, "/f/Shot (3).png"},
      {"%c", {"/f/000.jpg"}, "/f/000.png"},  // other formats do not count
  };
  for (const Case& c : cases) {
    FreeName n = FindFreeFileName("/f/", c.pattern, ".png", Taken{c.taken}, clock);
    EXPECT_TRUE(n.free) << c.pattern;
    EXPECT_EQ(n.path, c.expected) << c.pattern;
  }
}

TEST(FindFreeFileName, AllThousandTakenGivesTheLastCandidateNotFree) {
  auto clock = [] { return kMay1st; };
  Taken taken;
  for (int i = 0; i < 1000; ++i) taken.paths.insert("/f/" + ExpandFileNamePattern("%c", i, kMay1st) + ".gif");
  FreeName n = FindFreeFileName("/f/", "%c", ".gif", taken, clock);
  EXPECT_FALSE(n.free);
  EXPECT_EQ(n.path, "/f/999.gif");

  taken.paths.erase("/f/999.gif");
  n = FindFreeFileName("/f/", "%c", ".gif", taken, clock);
  EXPECT_TRUE(n.free);
  EXPECT_EQ(n.path, "/f/999.gif");
}

TEST(FindFreeFileName, ReadsTheClockForEveryCandidate) {
  int reads = 0;
  auto clock = [&] {
    LocalDateTime t = kMay1st;
    t.second += reads++;
    return t;
  };
  // The second ticks between candidates: the next candidate carries the new time and its suffix.
  FreeName n = FindFreeFileName("/f/", "%s", ".bmp", Taken{{"/f/09.bmp"}}, clock);
  EXPECT_EQ(n.path, "/f/10 (2).bmp");
  EXPECT_EQ(reads, 2);
}

}  // namespace
}  // namespace snapzel
