#include <gtest/gtest.h>

#include <fstream>

#include "../unit/codec_test_util.h"
#include "../unit/metafile_builders.h"
#include "../unit/scratch_folder.h"
#include "imaging/codecs/CodecError.h"
#include "output/ImageFileReader.h"
#include "support/synthetic_images.h"

namespace snapzel {
namespace {

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(ReadImageFile, TheExtensionInAnyCaseChoosesTheDecoder) {
  ScratchFolder dir;
  const Bitmap32 photo = testing::PhotoImage(40, 30);
  WriteFile(dir.path() + "/a.PNG", testing::Encoded(photo, ImageFormat::Png));
  WriteFile(dir.path() + "/b.Bmp", testing::Encoded(photo, ImageFormat::Bmp));
  WriteFile(dir.path() + "/c.jpeg", testing::Encoded(photo, ImageFormat::Jpeg));
  WriteFile(dir.path() + "/d.GIF", testing::Encoded(photo, ImageFormat::Gif));
  EXPECT_TRUE(ReadImageFile(dir.path() + "/a.PNG").SameAs(photo));
  EXPECT_TRUE(ReadImageFile(dir.path() + "/b.Bmp").SameAs(photo));
  EXPECT_LT(testing::MeanDifference(ReadImageFile(dir.path() + "/c.jpeg"), photo), 3.0);
  EXPECT_EQ(ReadImageFile(dir.path() + "/d.GIF").width(), 40);
  // A PNG named .bmp is refused by the BMP decoder, as the extension decides.
  WriteFile(dir.path() + "/e.bmp", testing::Encoded(photo, ImageFormat::Png));
  EXPECT_THROW(ReadImageFile(dir.path() + "/e.bmp"), CodecError);
  EXPECT_THROW(ReadImageFile(dir.path() + "/a.tif"), CodecError);
  EXPECT_THROW(ReadImageFile(dir.path() + "/missing.png"), CodecError);
}

TEST(ReadImageFile, MetafilesAreDrawnOnWhiteAtTheirOwnSize) {
  ScratchFolder dir;
  WriteFile(dir.path() + "/red.WMF", testing::RectangleWmf(0x000000FF));
  WriteFile(dir.path() + "/green.emf", testing::RectangleEmf(0x0000FF00));
  Bitmap32 wmf = ReadImageFile(dir.path() + "/red.WMF");
  EXPECT_EQ(wmf.width(), 200);
  EXPECT_EQ(wmf.height(), 100);
  EXPECT_EQ(wmf.at(100, 50), MakePixel(255, 0, 0));
  Bitmap32 emf = ReadImageFile(dir.path() + "/green.emf");
  ASSERT_GE(emf.width(), 160);
  EXPECT_EQ(emf.at(100, 50), MakePixel(0, 255, 0));
  EXPECT_EQ(emf.at(10, 5), kOpaqueWhite);

  std::vector<uint8_t> cut = testing::RectangleEmf(0x0000FF00);
  cut.resize(60);
  WriteFile(dir.path() + "/cut.emf", cut);
  EXPECT_THROW(ReadImageFile(dir.path() + "/cut.emf"), CodecError);
}

TEST(RenderSvg, AbsurdSizesAreRefusedBeforeDrawing) {
  EXPECT_THROW(RenderSvg("<svg xmlns='http://www.w3.org/2000/svg' width='100000' height='100000'/>", "EMF"), CodecError);
  EXPECT_THROW(RenderSvg("not svg", "EMF"), CodecError);
}

}  // namespace
}  // namespace snapzel
