#include <gtest/gtest.h>

#include "core/ColorText.h"
#include "core/IniText.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "core/TextFile.h"
#include "scratch_folder.h"

namespace snapzel {
namespace {

constexpr int kHtml = 0, kRgb = 1, kCpp = 2, kDelphi = 3;

TEST(ColorText, FourNotationsAndUnknownCodes) {
  struct Case {
    ColorValue colour;
    const char* html;
    const char* rgb;
    const char* cpp;
    const char* delphi;
  };
  for (const Case& c : {Case{MakeColorValue(255, 0, 0), "FF0000", "RGB(255,0,0)", "0x0000FF", "$000000FF"},
                        Case{MakeColorValue(1, 2, 10), "01020A", "RGB(1,2,10)", "0x0A0201", "$000A0201"}}) {
    EXPECT_EQ(FormatColorText(c.colour, kHtml), c.html);
    EXPECT_EQ(FormatColorText(c.colour, kRgb), c.rgb);
    EXPECT_EQ(FormatColorText(c.colour, kCpp), c.cpp);
    EXPECT_EQ(FormatColorText(c.colour, kDelphi), c.delphi);
  }
  for (int mode : {7, 4, -1}) {
    EXPECT_EQ(FormatColorText(0x123456, mode), "") << mode;
    EXPECT_EQ(ColorNotationName(mode), "") << mode;
  }
  EXPECT_EQ(ColorNotationName(kRgb), "RGB");
  EXPECT_EQ(ColorNotationName(kCpp), "C++");
}

TEST(ColorText, ParsingAcceptsWhatTheNotationsWrite) {
  const ColorValue red = MakeColorValue(255, 0, 0), green = MakeColorValue(0, 255, 0), blue = MakeColorValue(0, 0, 255);
  struct Case {
    const char* text;
    int notation;
    ColorValue want;
  };
  for (const Case& c : {Case{"#00FF00", kHtml, green}, Case{"00FF00", kHtml, green}, Case{"00ff00", kHtml, green},
                        Case{"0x0000FF", kCpp, red}, Case{"0X0000ff", kCpp, red}, Case{"0000FF", kCpp, red},
                        Case{"$0000FF", kDelphi, red}, Case{"$000000FF", kDelphi, red}, Case{"FF0000", kDelphi, blue},
                        Case{"$0000FF", kDelphi, red}})
    EXPECT_EQ(ParseColorText(c.text, c.notation), c.want) << c.text;
  for (int n : {kHtml, kCpp, kDelphi}) EXPECT_EQ(ParseColorText(FormatColorText(0x0A0B0C, n), n), 0x0A0B0Cu) << n;
}

TEST(ColorText, ParsingRefusesAnythingElse) {
  struct Case {
    const char* text;
    int notation;
  };
  for (const Case& c : {Case{"0x00FF", kCpp}, Case{"+F0000", kHtml}, Case{" FF0000", kHtml}, Case{"FF0000 ", kHtml},
                        Case{"#FF00G0", kHtml}, Case{"FF00", kHtml}, Case{"-10000", kHtml}, Case{"0y0000FF", kCpp},
                        Case{"#0000FF", kCpp}, Case{"$100000FF", kDelphi}, Case{"#0000FF", kDelphi},
                        Case{"$ 0000F", kDelphi}, Case{"RGB(255,0,0)", kRgb}, Case{"FF0000", kRgb}, Case{"FF0000", 7},
                        Case{"", kHtml}})
    EXPECT_EQ(ParseColorText(c.text, c.notation), std::nullopt) << '"' << c.text << '"';
}

TEST(ColorText, StoredCustomColours) {
  EXPECT_EQ(CustomColorText(3, MakeColorValue(0, 0, 255)), "ColorD=FF0000");
  EXPECT_EQ(CustomColorText(0, MakeColorValue(1, 2, 3)), "ColorA=030201");
  struct Case {
    const char* text;
    ColorValue want;
  };
  for (const Case& c : {Case{"ColorA=0000FF", 0x0000FFu}, Case{"ColorA=FF0000FF", 0x0000FFu},
                        Case{"ColorA=00FFFFFF", kColorWhite}, Case{"ColorJ=00ff00", 0x00FF00u},
                        Case{"ColorA=XYZXYZ", kColorWhite}, Case{"ColorA=12345", kColorWhite},
                        Case{"ColorA=+12345", kColorWhite}, Case{"ColorA=1234567", kColorWhite},
                        Case{"ColorA=", kColorWhite}, Case{"Color", kColorWhite}, Case{"", kColorWhite}})
    EXPECT_EQ(ParseCustomColorText(c.text), c.want) << c.text;
}

TEST(ColorText, CustomColoursInTheSettingsFile) {
  ScratchFolder dir;
  const std::string path = dir.path() + "/snapzel.ini";
  SetSettingsFilePath(path);
  EXPECT_EQ(ReadCustomColor(0), kColorWhite);  // missing key
  WriteCustomColor(3, MakeColorValue(0, 0, 255));
  WriteSettingString("CustomColors", "0", "ColorA=FF0000FF");
  EXPECT_EQ(ReadSettingString("CustomColors", "3", ""), "ColorD=FF0000");
  EXPECT_EQ(ReadCustomColor(3), MakeColorValue(0, 0, 255));
  EXPECT_EQ(ReadCustomColor(0), MakeColorValue(255, 0, 0));
}

}  // namespace
}  // namespace snapzel
