#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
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

// Files are judged by their first bytes and their size before they are read: a huge file is
// refused at once (it used to be read whole first, 3 GB taking 88 s and 100 GB ending in
// bad_alloc), and a file that cannot be read says why.
TEST(ReadImageFile, HugeForeignAndUnreadableFilesAreRefusedAtOnce) {
  ScratchFolder dir;
  auto sparse = [&](const std::string& name, const std::string& head, off_t size) {
    std::string path = dir.path() + "/" + name;
    std::ofstream(path, std::ios::binary) << head;
    EXPECT_EQ(::truncate(path.c_str(), size), 0);
    return path;
  };
  const off_t k3GB = off_t{3} << 30;
  struct Case {
    std::string path;
    std::string message;
  } cases[] = {
      {sparse("zeros.png", "", k3GB), "The file is not a PNG image."},
      {sparse("big.png", "\x89PNG\r\n\x1a\n", k3GB), "The file is too large for an image (3.2 GB): "},
      {sparse("big.bmp", "BM", off_t{100} << 30), "The file is too large for an image (107.4 GB): "},
      {sparse("text.gif", "hello", 5), "The file is not a GIF image."},
      {dir.path() + "/missing.png", "The file cannot be read: " + dir.path() + "/missing.png\nNo such file or directory"},
      {dir.path() + "/folder.png", "The file cannot be read: " + dir.path() + "/folder.png\nnot a regular file"},
      {dir.path() + "/fifo.jpg", "The file cannot be read: " + dir.path() + "/fifo.jpg\nnot a regular file"},
  };
  std::filesystem::create_directory(dir.path() + "/folder.png");
  ::mkfifo((dir.path() + "/fifo.jpg").c_str(), 0600);
  for (const Case& c : cases) {
    auto start = std::chrono::steady_clock::now();
    try {
      ReadImageFile(c.path);
      ADD_FAILURE() << c.path << " was read";
    } catch (const CodecError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with(c.message)) << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.path;
  }
}

}  // namespace
}  // namespace snapzel
