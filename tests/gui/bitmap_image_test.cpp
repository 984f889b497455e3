#include <gtest/gtest.h>

#include <QPainter>

#include "ui/BitmapImage.h"

namespace snapzel::ui {
namespace {

TEST(BitmapImage, ViewSharesThePixelsBothWays) {
  Bitmap32 bitmap(5, 3, MakePixel(10, 20, 30));
  bitmap.at(4, 2) = MakePixel(200, 100, 50, 0x80);
  QImage view = ImageView(bitmap);
  ASSERT_EQ(view.size(), QSize(5, 3));
  EXPECT_EQ(view.format(), QImage::Format_ARGB32);
  EXPECT_EQ(view.constBits(), reinterpret_cast<const uchar*>(bitmap.bits()));
  EXPECT_EQ(view.pixel(0, 0), qRgb(10, 20, 30));
  EXPECT_EQ(view.pixel(4, 2), qRgba(200, 100, 50, 0x80));

  {
    QPainter painter(&view);
    painter.fillRect(QRect(1, 1, 2, 1), QColor(255, 0, 0));
  }
  EXPECT_EQ(bitmap.at(1, 1), MakePixel(255, 0, 0));
  EXPECT_EQ(bitmap.at(3, 1), MakePixel(10, 20, 30));
}

TEST(BitmapImage, ReadOnlyViewCopiesBeforeAChange) {
  const Bitmap32 bitmap(2, 2, kOpaqueBlack);
  QImage view = ImageView(bitmap);
  EXPECT_EQ(view.constBits(), reinterpret_cast<const uchar*>(bitmap.bits()));
  view.setPixel(0, 0, qRgb(255, 255, 255));
  EXPECT_EQ(bitmap.at(0, 0), kOpaqueBlack);
  EXPECT_TRUE(ImageView(Bitmap32()).isNull());
}

TEST(BitmapImage, RegionConvertsRectForRect) {
  const Region region = Region::FromRects({{0, 0, 10, 10}, {-5, 20, 0, 25}});
  const QRegion q = ToQRegion(region);
  EXPECT_EQ(q.boundingRect(), QRect(-5, 0, 15, 25));
  EXPECT_TRUE(q.contains(QPoint(-5, 24)));
  EXPECT_FALSE(q.contains(QPoint(0, 24)));
  EXPECT_EQ(ToQRect({1, 2, 4, 8}), QRect(1, 2, 3, 6));
}

}  // namespace
}  // namespace snapzel::ui
