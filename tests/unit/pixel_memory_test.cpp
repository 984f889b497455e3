// Bitmaps on memory that belongs to someone else (a keeper gives it back): the memory is used
// as it is, travels with moves, and is given back exactly once, never into the buffer cache.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

#include "imaging/Bitmap32.h"

namespace snapzel {
namespace {

struct Keeper final : PixelMemoryKeeper {
  Keeper(void* memory, int& given) : memory(memory), given(given) {}
  ~Keeper() override {
    std::free(memory);
    ++given;
  }
  void* memory;
  int& given;
};

PixelBuffer KeptBuffer(size_t bytes, int& given) {
  void* memory = std::aligned_alloc(64, bytes);
  return PixelBuffer(memory, bytes, std::make_unique<Keeper>(memory, given));
}

TEST(PixelMemory, AdoptedMemoryIsUsedInPlaceAndGivenBackOnceAfterMoves) {
  int given = 0;
  {
    PixelBuffer buffer = KeptBuffer(64 * 32 * 4, given);
    void* memory = buffer.data();
    Bitmap32 image(64, 32, std::move(buffer));
    EXPECT_EQ(image.bits(), memory);
    image.Fill(0xFF123456);
    Bitmap32 moved = std::move(image);
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(moved.bits(), memory);
    EXPECT_EQ(moved.at(63, 31), 0xFF123456u);
    EXPECT_EQ(given, 0);
    moved = Bitmap32(4 << 20, 1);  // a large buffer of the cache replaces it
    EXPECT_EQ(given, 1);
    Bitmap32 other(8, 8, KeptBuffer(8 * 8 * 4, given));
    moved = std::move(other);
    EXPECT_EQ(given, 1);
  }
  EXPECT_EQ(given, 2);
}

TEST(PixelMemory, TooLittleMemoryIsRefusedAndGivenBack) {
  int given = 0;
  EXPECT_THROW(Bitmap32(64, 32, KeptBuffer(64 * 32 * 4 - 4, given)), std::invalid_argument);
  EXPECT_EQ(given, 1);
  EXPECT_TRUE(Bitmap32(0, 5, KeptBuffer(64, given)).empty());
  EXPECT_EQ(given, 2);
}

}  // namespace
}  // namespace snapzel
