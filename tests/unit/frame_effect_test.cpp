// Frame definitions, the border and picture frames, and the automatic frame of captures.

#include <gtest/gtest.h>

#include <fstream>

#include "core/FrameDefinition.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "editor/model/FrameSettings.h"
#include "imaging/FrameEffect.h"
#include "imaging/codecs/ImageCodecs.h"
#include "scratch_folder.h"

namespace snapzel {
namespace {

// Every pixel different: x in blue and green, y in red.
Bitmap32 Gradient(int w, int h) {
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.at(x, y) = MakePixel(uint8_t(y), uint8_t(x >> 8), uint8_t(x));
  return b;
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(FrameDefinition, PieceNumbersAreCheckedOneByOne) {
  struct Case {
    const char* text;
    FramePieceRect want;
  } cases[] = {
      {"1,2,3,4", {1, 2, 3, 4}},
      {" 5 , 6,7 , 8 ", {5, 6, 7, 8}},
      {"1,2", {1, 2, 0, 0}},                 // missing parts stay 0
      {"a,2,3x,4", {0, 2, 0, 4}},            // not a number
      {"0,0,9999999999,-5", {0, 0, 0, 0}},   // huge and negative
      {"1,2,3,4,5", {1, 2, 3, 0}},           // the fourth part is the rest: "4,5"
      {"12345678901,1,1,1", {0, 1, 1, 1}},   // cut to ten characters, still too large
      {"00000000017,1,1,1", {1, 1, 1, 1}},   // cut to ten characters: "0000000001"
      {"65535,65536,+3,", {65535, 0, 3, 0}},
      {"", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFramePiece(c.text), c.want) << c.text;
}

TEST(FrameDefinition, ListedByNameWithoutCaseAndPictureFoundInAnyCase) {
  ScratchFolder a, b;
  WriteText(a.path() + "/one.ini", "[Coordinates]\nName=beta\n");
  WriteText(a.path() + "/two.INI", "[coordinates]\nname=Alpha\n");
  WriteText(a.path() + "/nameless.ini", "[Coordinates]\nTop=1,1,1,1\n");
  WriteText(b.path() + "/three.ini", "[Coordinates]\nName=Gamma\n");
  WriteText(b.path() + "/THREE.BMP", "x");
  std::filesystem::create_directory(b.path() + "/dir.ini");
  const std::vector<FrameEntry> list = ListFrames({a.path(), b.path(), a.path() + "/missing"});
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, "Alpha");
  EXPECT_EQ(list[0].path, a.path() + "/two.INI");
  EXPECT_EQ(list[1].name, "beta");
  EXPECT_EQ(list[2].name, "Gamma");
  EXPECT_EQ(FramePicturePath(list[2].path), b.path() + "/THREE.BMP");
  EXPECT_EQ(FramePicturePath(list[0].path), "");
}

TEST(Border, WidthThreeOnHundredByFifty) {
  const Pixel grey = MakePixel(128, 128, 128);
  Bitmap32 image = Gradient(100, 50);
  ApplyBorder(image, 3, grey, 1);
  ASSERT_EQ(image.width(), 103);
  ASSERT_EQ(image.height(), 53);
  const Bitmap32 original = Gradient(100, 50);
  for (int y = 0; y < 53; ++y)
    for (int x = 0; x < 103; ++x) {
      const bool band = x < 3 || y < 3 || x >= 100 || y >= 50;
      // The picture shrinks to 97 x 47, nearest pixel.
      const Pixel want = band ? grey : original.at((x - 3) * 100 / 97, (y - 3) * 50 / 47);
      ASSERT_EQ(image.at(x, y), want) << x << "," << y;
    }
}

TEST(Border, WiderThanThePictureKeepsItUnscaledInTheMiddle) {
  struct Case {
    int w, h, border;
  } cases[] = {{10, 10, 20}, {10, 10, 10}, {100, 5, 7}};
  for (const Case& c : cases) {
    Bitmap32 image = Gradient(c.w, c.h);
    ApplyBorder(image, c.border, kOpaqueBlack, 1);
    ASSERT_EQ(image.width(), c.w + c.border);
    ASSERT_EQ(image.height(), c.h + c.border);
    const int o = c.border / 2;
    const Bitmap32 original = Gradient(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) ASSERT_EQ(image.at(o + x, o + y), original.at(x, y));
    EXPECT_EQ(image.at(0, 0), kOpaqueBlack);
    EXPECT_EQ(image.at(image.width() - 1, image.height() - 1), kOpaqueBlack);
  }
  Bitmap32 image = Gradient(4, 4);
  ApplyBorder(image, 0, kOpaqueBlack);
  EXPECT_EQ(image.width(), 4);
}

// A 48 x 40 picture whose pixel colours name their own position.
Bitmap32 FramePicture() { return Gradient(48, 40); }

TEST(Frame, SidePiecesRepeatDownTheStripAndTheLastIsCut) {
  FrameDefinition frame;
  frame.piece(FramePiece::Left) = {0, 10, 8, 20};
  frame.piece(FramePiece::Right) = {40, 10, 8, 20};
  const Bitmap32 picture = FramePicture();
  Bitmap32 image = Gradient(100, 50);
  ApplyFrame(image, frame, picture, 1);
  ASSERT_EQ(image.width(), 116);
  ASSERT_EQ(image.height(), 50);
  const Bitmap32 original = Gradient(100, 50);
  EXPECT_EQ(image.at(8, 0), original.at(0, 0));
  EXPECT_EQ(image.at(107, 49), original.at(99, 49));
  // The strips start at the pieces' own y (10) and run 50 rows: 20 + 20 + 10, cut by the canvas.
  for (int k = 0; k < 40; ++k) {
    EXPECT_EQ(image.at(3, 10 + k), picture.at(3, 10 + k % 20)) << k;
    EXPECT_EQ(image.at(108 + 5, 10 + k), picture.at(45, 10 + k % 20)) << k;
  }
  EXPECT_EQ(image.at(0, 0), kOpaqueWhite);  // no piece covers it
}

TEST(Frame, AllPiecesOfAFinishedFrameLayout) {
  // Corners 6 x 5, a 4-pixel top and bottom tile, 3-pixel side tiles.
  FrameDefinition frame;
  frame.piece(FramePiece::TopLeft) = {0, 0, 6, 5};
  frame.piece(FramePiece::Top) = {6, 0, 4, 5};
  frame.piece(FramePiece::TopRight) = {10, 0, 6, 5};
  frame.piece(FramePiece::Left) = {0, 5, 6, 3};
  frame.piece(FramePiece::Right) = {10, 5, 6, 3};
  frame.piece(FramePiece::BottomLeft) = {0, 8, 6, 5};
  frame.piece(FramePiece::Bottom) = {6, 8, 4, 5};
  frame.piece(FramePiece::BottomRight) = {10, 8, 6, 5};
  const Bitmap32 picture = Gradient(16, 13);
  Bitmap32 image = Gradient(10, 7);
  ApplyFrame(image, frame, picture, 1);
  ASSERT_EQ(image.width(), 22);
  ASSERT_EQ(image.height(), 17);
  EXPECT_EQ(image.at(0, 0), picture.at(0, 0));
  EXPECT_EQ(image.at(6 + 5, 2), picture.at(6 + 5 % 4, 2));            // top, second tile
  EXPECT_EQ(image.at(21, 4), picture.at(15, 4));                      // top-right corner
  EXPECT_EQ(image.at(1, 5 + 4), picture.at(1, 5 + 4 % 3));            // left side
  EXPECT_EQ(image.at(20, 5 + 6), picture.at(14, 5 + 6 % 3));          // right side
  EXPECT_EQ(image.at(2, 16), picture.at(2, 12));                      // bottom-left corner
  EXPECT_EQ(image.at(6 + 9, 13), picture.at(6 + 9 % 4, 9));           // bottom, last tile cut
  EXPECT_EQ(image.at(19, 12), picture.at(13, 8));                     // bottom-right corner
  EXPECT_EQ(image.at(6, 5), Gradient(10, 7).at(0, 0));                // the picture, unscaled
}

TEST(Frame, PiecesThatAddNothingOrLieOutsideThePicture) {
  const Bitmap32 picture = FramePicture();
  const Bitmap32 original = Gradient(30, 20);
  {
    // Only the top-left corner: the size stays, the corner is drawn over the picture.
    FrameDefinition frame;
    frame.piece(FramePiece::TopLeft) = {0, 0, 5, 4};
    Bitmap32 image = original.Clone();
    ApplyFrame(image, frame, picture, 1);
    ASSERT_EQ(image.width(), 30);
    ASSERT_EQ(image.height(), 20);
    EXPECT_EQ(image.at(4, 3), picture.at(4, 3));
    EXPECT_EQ(image.at(5, 4), original.at(5, 4));
  }
  {
    // Nonsense numbers are 0 and skipped; a piece beyond the picture is dropped, one reaching
    // past its edge is cut to it.
    FrameDefinition frame = ParseFrameDefinition(
        "[Coordinates]\nName=x\nLeft=0,0,9999999999,-5\nRight=500,0,8,8\nTop=40,0,30,6\n");
    Bitmap32 image = Gradient(60, 20);
    ApplyFrame(image, frame, picture, 1);
    ASSERT_EQ(image.width(), 60);
    ASSERT_EQ(image.height(), 26);
    // The top strip starts at the piece's own x (40) and is cut by the canvas.
    EXPECT_EQ(image.at(0, 0), kOpaqueWhite);
    EXPECT_EQ(image.at(40, 0), picture.at(40, 0));
    EXPECT_EQ(image.at(49, 5), picture.at(40 + 9 % 8, 5));
  }
}

TEST(Frame, ResultBeyondTheImageLimitsLeavesTheImage) {
  FrameDefinition frame;
  frame.piece(FramePiece::Left) = {0, 0, 40, 1};
  Bitmap32 image(65500, 1, kOpaqueBlack);
  EXPECT_THROW(ApplyFrame(image, frame, FramePicture()), FrameError);
  EXPECT_EQ(image.width(), 65500);
  Bitmap32 tall(1, 65530, kOpaqueBlack);
  EXPECT_THROW(ApplyBorder(tall, 10, kOpaqueWhite), FrameError);
  EXPECT_EQ(tall.height(), 65530);
}

TEST(Frame, FilesPictureReadByContentAndMissingPictureRefused) {
  ScratchFolder dir;
  const std::string ini = dir.path() + "/wood.ini";
  WriteText(ini, "[Coordinates]\nName=Wood\nLeft=0,0,2,2\n");
  Bitmap32 image = Gradient(5, 5);
  EXPECT_THROW(ApplyFrameFile(image, ini), FrameError);
  EXPECT_EQ(image.width(), 5);
  // A PNG under the ".bmp" name.
  WriteImageFile(dir.path() + "/wood.bmp", Gradient(4, 4), ImageFormat::Png);
  ApplyFrameFile(image, ini);
  EXPECT_EQ(image.width(), 7);
  WriteText(dir.path() + "/wood.bmp", "not a picture at all");
  EXPECT_THROW(ApplyFrameFile(image, ini), FrameError);
}

class AutoFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { SetSettingsFilePath(dir_.path() + "/snapzel.ini"); }
  ScratchFolder dir_;
};

TEST_F(AutoFrameTest, OnlyWhenSwitchedOnAndAMissingFrameFileIsNoError) {
  Bitmap32 capture = Gradient(20, 10);
  WriteSetting(key::BorderUse, 1);
  EXPECT_EQ(ApplyAutoFrame(capture), "");
  EXPECT_EQ(capture.width(), 20);  // "FrameAuto" off

  WriteSetting(key::FrameAuto, 1);
  WriteSetting(key::FrameUse, 1);
  WriteSetting(key::BorderWidth, 99);  // clamped to 20
  EXPECT_EQ(ApplyAutoFrame(capture), "");
  EXPECT_EQ(capture.width(), 40);
  EXPECT_EQ(capture.at(0, 0), MakePixel(255, 0, 0));  // red when "BorderColor" is missing

  WriteSetting(key::FrameAutoFile, dir_.path() + "/gone.ini");
  Bitmap32 second = Gradient(20, 10);
  EXPECT_NE(ApplyAutoFrame(second), "");
  EXPECT_EQ(second.width(), 40);  // the border stays
}

TEST_F(AutoFrameTest, ChoicesAreClampedWhenReadAndTheAutoFileOnlyKeptWhileAutoIsOn) {
  WriteSetting(key::BorderWidth, -4);
  WriteSetting(key::FrameIndex, -2);
  FrameChoices c = LoadFrameChoices();
  EXPECT_EQ(c.borderWidth, 1);
  EXPECT_EQ(c.frameIndex, 0);
  EXPECT_TRUE(c.frameUse);
  EXPECT_EQ(c.borderColor, 8421504u);
  c.frameAutoFile = "/x/y.ini";
  SaveFrameChoices(c);
  EXPECT_EQ(ReadSettingText(key::FrameAutoFile), "");
  c.frameAuto = true;
  SaveFrameChoices(c);
  EXPECT_EQ(LoadFrameChoices(), c);
}

}  // namespace
}  // namespace snapzel
