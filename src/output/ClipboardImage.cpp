#include "output/ClipboardImage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cstring>

#include "imaging/Transparency.h"
#include "ui/BitmapImage.h"

namespace snapzel {

QImage ToQImage(const Bitmap32& image) {
  if (image.empty()) return {};
  const QImage view = ui::ImageView(image);
  // RGB32 keeps the same pixels with alpha taken as opaque; either way Qt gets its own copy.
  return HasTransparency(image) ? view.copy() : view.convertToFormat(QImage::Format_RGB32);
}

void CopyImageToClipboard(const Bitmap32& image) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard || image.empty()) return;
  clipboard->setImage(ToQImage(image));
}

Bitmap32 ReadClipboardImage() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return {};
  const QImage source = clipboard->image();
  if (source.isNull()) return {};
  Bitmap32 image(source.width(), source.height());
  const QImage pixels = source.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(image.row(y), pixels.constScanLine(y), static_cast<size_t>(image.stride()));
  return image;
}

}  // namespace snapzel
