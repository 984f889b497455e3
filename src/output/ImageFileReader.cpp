#include "output/ImageFileReader.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstring>

#include "core/TextFile.h"
#include "imaging/codecs/CodecError.h"
#include "imaging/codecs/ImageCodecs.h"
#include "imaging/codecs/ImageLimits.h"
#include "imaging/codecs/MetafileSvg.h"
#include "ui/BitmapImage.h"

namespace snapzel {

Bitmap32 RenderSvg(const std::string& svg, const char* formatName) {
  QSvgRenderer renderer(QByteArray::fromRawData(svg.data(), static_cast<qsizetype>(svg.size())));
  if (!renderer.isValid()) throw CodecError(std::string("The ") + formatName + " file could not be drawn.");
  QSize size = renderer.defaultSize();
  if (size.isEmpty()) size = renderer.viewBoxF().size().toSize();
  CheckImageSize(formatName, size.width(), size.height());
  Bitmap32 image(size.width(), size.height(), kOpaqueWhite);
  QImage target = ui::ImageView(image);  // painted straight into our pixels
  QPainter painter(&target);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
  painter.end();
  return image;
}

Bitmap32 ReadImageFile(const std::string& path) {
  std::optional<ReadableFormat> format = ReadableFormatOfPath(path);
  if (!format) throw CodecError("This kind of file cannot be opened: " + path);
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) throw CodecError("The file cannot be read: " + path);
  std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
  switch (*format) {
    case ReadableFormat::Wmf: return RenderSvg(WmfToSvg(data), "WMF");
    case ReadableFormat::Emf: return RenderSvg(EmfToSvg(data), "EMF");
    default: return DecodeImage(data, *format);
  }
}

}  // namespace snapzel
