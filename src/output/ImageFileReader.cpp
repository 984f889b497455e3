#include "output/ImageFileReader.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

namespace {

struct FileCloser {
  int fd;
  ~FileCloser() { ::close(fd); }
};

[[noreturn]] void CannotRead(const std::string& path, const std::string& reason) {
  throw CodecError("The file cannot be read: " + path + "\n" + reason);
}

// The file's bytes, after its signature and size were checked on its first bytes: a huge or
// foreign file is refused before it is read.
std::string ReadCheckedImageFile(const std::string& path, ReadableFormat format) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) CannotRead(path, std::strerror(errno));
  FileCloser closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) CannotRead(path, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) CannotRead(path, "not a regular file");
  uint8_t head[kImageSignatureBytes];
  ssize_t got;
  do {
    got = ::pread(fd, head, sizeof head, 0);
  } while (got < 0 && errno == EINTR);
  if (got < 0) CannotRead(path, std::strerror(errno));
  CheckImageSignature({head, static_cast<size_t>(got)}, format);
  if (static_cast<uint64_t>(st.st_size) > kMaxImageFileBytes) {
    char size[32];
    std::snprintf(size, sizeof size, "%.1f GB", double(st.st_size) / 1e9);
    throw CodecError("The file is too large for an image (" + std::string(size) + "): " + path);
  }
  std::string data(static_cast<size_t>(st.st_size), '\0');
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::pread(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) CannotRead(path, std::strerror(errno));
    if (n == 0) break;  // it shrank meanwhile: the decoder sees where it ends
    done += static_cast<size_t>(n);
  }
  data.resize(done);
  return data;
}

}  // namespace

Bitmap32 ReadImageFile(const std::string& path) {
  std::optional<ReadableFormat> format = ReadableFormatOfPath(path);
  if (!format) throw CodecError("This kind of file cannot be opened: " + path);
  const std::string bytes = ReadCheckedImageFile(path, *format);
  std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  switch (*format) {
    case ReadableFormat::Wmf: return RenderSvg(WmfToSvg(data), "WMF");
    case ReadableFormat::Emf: return RenderSvg(EmfToSvg(data), "EMF");
    default: return DecodeImage(data, *format);
  }
}

}  // namespace snapzel
