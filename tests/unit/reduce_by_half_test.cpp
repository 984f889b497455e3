#include <gtest/gtest.h>

#include "imaging/ReduceByHalf.h"

namespace snapzel {
namespace {

TEST(ReduceByHalf, AveragesTwoByTwoPairsAnOddEdgeWithItselfAndKeepsToTheArea) {
  // 3 x 3, red = 10 x index; the last pixel is transparent.
  Bitmap32 source(3, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) source.at(x, y) = MakePixel(static_cast<uint8_t>(10 * (y * 3 + x)), 0, 4);
  source.at(2, 2) = MakePixel(80, 0, 4, 0);
  Bitmap32 half(HalfSize(3), HalfSize(3), 0);
  ASSERT_EQ(half.width(), 2);

  ReduceByHalf(source, half, {1, 1, 2, 2});  // only the corner
  EXPECT_EQ(half.at(0, 0), 0u);
  EXPECT_EQ(half.at(1, 1), MakePixel(80, 0, 4, 0));

  ReduceByHalf(source, half, {0, 0, 2, 2});
  EXPECT_EQ(half.at(0, 0), MakePixel(20, 0, 4));  // (0 + 10 + 30 + 40) / 4
  EXPECT_EQ(half.at(1, 0), MakePixel(35, 0, 4));  // (20 + 20 + 50 + 50) / 4
  EXPECT_EQ(half.at(0, 1), MakePixel(65, 0, 4));  // (60 + 70 + 60 + 70) / 4
}

}  // namespace
}  // namespace snapzel
