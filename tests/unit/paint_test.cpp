#include <gtest/gtest.h>

#include "imaging/PackedPixels.h"
#include "imaging/Paint.h"

namespace snapzel {
namespace {

TEST(BlendPremultipliedOver, ChannelTable) {
  struct Case {
    const char* name;
    Pixel cursor;  // premultiplied
    Pixel under;
    Pixel expected;
  } cases[] = {
      {"opaque_replaces", 0xFF102030, 0xFFA0B0C0, 0xFF102030},
      {"transparent_keeps", 0x00000000, 0xFFA0B0C0, 0xFFA0B0C0},
      {"half_black_shadow", 0x80000000, 0xFFFFFFFF, 0xFF7F7F7F},
      {"half_white_over_black", 0x80808080, 0xFF000000, 0xFF808080},
      {"quarter_red_over_blue", 0x40400000, 0xFF0000FF, 0xFF4000BF},
      {"keeps_destination_alpha", 0xFF112233, 0x40000000, 0x40112233},
      {"bad_premultiplication_saturates", 0x10FFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    Bitmap32 dst(1, 1, c.under);
    BlendPremultipliedOver(dst, Bitmap32(1, 1, c.cursor), {0, 0});
    EXPECT_EQ(dst.at(0, 0), c.expected) << c.name;
  }
}

TEST(BlendPremultipliedOver, ClipsAtEveryEdge) {
  Bitmap32 cursor(3, 2, 0xFF0000FF);
  cursor.at(0, 0) = 0xFFFF0000;  // marks the image's own top-left
  struct Case {
    Point at;
    int painted;
    Point red;  // where the marker lands, (-1, -1) when clipped away
  } cases[] = {
      {{0, 0}, 6, {0, 0}},   {{-1, -1}, 2, {-1, -1}}, {{3, 3}, 1, {3, 3}},
      {{-3, 0}, 0, {-1, -1}}, {{4, 4}, 0, {-1, -1}},  {{2, -1}, 2, {-1, -1}},
  };
  for (const Case& c : cases) {
    Bitmap32 dst(4, 4, kOpaqueWhite);
    BlendPremultipliedOver(dst, cursor, c.at);
    int painted = 0;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) painted += dst.at(x, y) != kOpaqueWhite;
    EXPECT_EQ(painted, c.painted) << c.at.x << "," << c.at.y;
    if (c.red.x >= 0) {
      EXPECT_EQ(dst.at(c.red.x, c.red.y), 0xFFFF0000u);
    }
  }
}

TEST(FillRegion, FillsOnlyTheRegionInsideTheImage) {
  Bitmap32 image(6, 4, kOpaqueBlack);
  FillRegion(image, Region::FromRects({{-2, -2, 2, 2}, {4, 3, 9, 9}}), kOpaqueWhite);
  int white = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) white += image.at(x, y) == kOpaqueWhite;
  EXPECT_EQ(white, 4 + 2);
  EXPECT_EQ(image.at(1, 1), kOpaqueWhite);
  EXPECT_EQ(image.at(5, 3), kOpaqueWhite);
  EXPECT_EQ(image.at(2, 2), kOpaqueBlack);
}

TEST(ImportPackedPixels, FormatTable) {
  struct Case {
    const char* name;
    PackedPixelFormat format;
    std::vector<uint8_t> bytes;  // one pixel
    Pixel expected;
  } cases[] = {
      {"xrgb32_host_order_alpha_set", {}, {0x30, 0x20, 0x10, 0x00}, 0xFF102030},
      {"xrgb32_garbage_pad_byte", {}, {0x30, 0x20, 0x10, 0x7F}, 0xFF102030},
      {"xrgb32_big_endian", {32, true}, {0x00, 0x10, 0x20, 0x30}, 0xFF102030},
      {"xbgr32", {32, false, 0x0000FF, 0x00FF00, 0xFF0000}, {0x10, 0x20, 0x30, 0x00}, 0xFF102030},
      {"rgb24_packed", {24, false}, {0x30, 0x20, 0x10}, 0xFF102030},
      {"rgb565_white", {16, false, 0xF800, 0x07E0, 0x001F}, {0xFF, 0xFF}, 0xFFFFFFFF},
      {"rgb565_red", {16, false, 0xF800, 0x07E0, 0x001F}, {0x00, 0xF8}, 0xFFFF0000},
      {"rgb565_mid_green", {16, false, 0xF800, 0x07E0, 0x001F}, {0x00, 0x04}, 0xFF008200},
      {"rgb30_depth30", {32, false, 0x3FF00000, 0x000FFC00, 0x000003FF}, {0xFF, 0x03, 0x00, 0x00}, 0xFF0000FF},
  };
  for (const Case& c : cases) {
    Bitmap32 dst(3, 2, 0);
    ImportPackedPixels(c.bytes.data(), c.bytes.size(), c.format, dst, 1, 1, 1, 1);
    EXPECT_EQ(dst.at(1, 1), c.expected) << c.name;
    EXPECT_EQ(dst.at(0, 1), 0u) << c.name;
    EXPECT_EQ(dst.at(2, 1), 0u) << c.name;
  }
}

TEST(ImportPackedPixels, RowsFollowTheSourceStride) {
  // Two rows of 3 pixels, padded to 16 bytes each.
  std::vector<uint32_t> src = {1, 2, 3, 0xDEAD, 4, 5, 6, 0xBEEF};
  Bitmap32 dst(3, 2);
  ImportPackedPixels(reinterpret_cast<const uint8_t*>(src.data()), 16, {}, dst, 0, 0, 3, 2);
  EXPECT_EQ(dst.at(2, 0), 0xFF000003u);
  EXPECT_EQ(dst.at(0, 1), 0xFF000004u);
  EXPECT_EQ(dst.at(2, 1), 0xFF000006u);
}

}  // namespace
}  // namespace snapzel
