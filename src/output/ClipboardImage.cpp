#include "output/ClipboardImage.h"

#include <QClipboard>
#include <QGuiApplication>

#include "imaging/Transparency.h"

namespace snapzel {

QImage ToQImage(const Bitmap32& image) {
  if (image.empty()) return {};
  const QImage::Format format = HasTransparency(image) ? QImage::Format_ARGB32 : QImage::Format_RGB32;
  // Both keep 0xAARRGGBB pixels: wrap our rows, then copy them into Qt's own buffer.
  const QImage view(reinterpret_cast<const uchar*>(image.bits()), image.width(), image.height(), image.stride(), format);
  return view.copy();
}

void CopyImageToClipboard(const Bitmap32& image) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard || image.empty()) return;
  clipboard->setImage(ToQImage(image));
}

}  // namespace snapzel
