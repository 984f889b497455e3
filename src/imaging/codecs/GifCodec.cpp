#include "imaging/codecs/GifCodec.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "imaging/OctreeQuantizer.h"
#include "imaging/PaletteMapper.h"
#include "imaging/codecs/CodecError.h"
#include "imaging/codecs/ImageLimits.h"

namespace snapzel {

std::array<Pixel, 256> BuildGifPalette(const Bitmap32& image) {
  std::array<Pixel, 256> palette;
  palette.fill(kOpaqueBlack);
  std::copy_n(kStaticSystemColors.begin(), 10, palette.begin());
  std::copy_n(kStaticSystemColors.begin() + 10, 10, palette.begin() + 246);
  std::vector<Pixel> colors = OctreeQuantize(image, kQuantizedGifColors);
  std::copy(colors.begin(), colors.end(), palette.begin() + 10);
  return palette;
}

// ---- writing --------------------------------------------------------------------------------

namespace {

struct WriteContext {
  ByteSink* sink;
  std::exception_ptr error;
};

int WriteBytes(GifFileType* gif, const GifByteType* data, int size) {
  auto* ctx = static_cast<WriteContext*>(gif->UserData);
  if (ctx->error) return 0;
  try {
    ctx->sink->Write(data, size_t(size));
    return size;
  } catch (...) {
    ctx->error = std::current_exception();
    return 0;
  }
}

struct MapObjectDeleter {
  void operator()(ColorMapObject* m) const { GifFreeMapObject(m); }
};

}  // namespace

void EncodeGif(const Bitmap32& image, ByteSink& out) {
  if (image.empty()) throw CodecError("There is no image to save.");
  if (image.width() > 65535 || image.height() > 65535)
    throw CodecError("The image is too large for a GIF file (at most 65535 pixels per side).");

  const std::array<Pixel, 256> palette = BuildGifPalette(image);
  GifColorType colors[256];
  for (size_t i = 0; i < 256; ++i)
    colors[i] = {PixelRed(palette[i]), PixelGreen(palette[i]), PixelBlue(palette[i])};
  std::unique_ptr<ColorMapObject, MapObjectDeleter> map(GifMakeMapObject(256, colors));
  if (!map) throw std::bad_alloc();
  PaletteMapper mapper(palette);
  std::vector<GifPixelType> line(size_t(image.width()));

  WriteContext ctx{&out, nullptr};
  int err = 0;
  GifFileType* gif = EGifOpen(&ctx, WriteBytes, &err);
  if (!gif) throw std::bad_alloc();
  bool ok = EGifPutScreenDesc(gif, image.width(), image.height(), 8, 0, map.get()) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < image.height(); ++y) {
    mapper.MapRow(image.row(y), image.width(), line.data());
    ok = EGifPutLine(gif, line.data(), image.width()) == GIF_OK;
  }
  ok = EGifCloseFile(gif, &err) == GIF_OK && ok;
  if (ctx.error) std::rethrow_exception(ctx.error);
  if (!ok) throw CodecError(std::string("The GIF image could not be written: ") + GifErrorString(err));
}

// ---- reading --------------------------------------------------------------------------------

namespace {

constexpr char kDamaged[] = "The GIF file is damaged or incomplete.";

struct ReadContext {
  std::span<const uint8_t> data;
  size_t pos = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* out, int size) {
  auto* ctx = static_cast<ReadContext*>(gif->UserData);
  size_t n = std::min(size_t(size < 0 ? 0 : size), ctx->data.size() - ctx->pos);
  std::memcpy(out, ctx->data.data() + ctx->pos, n);
  ctx->pos += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* g) const {
    int err = 0;
    DGifCloseFile(g, &err);
  }
};
using GifPtr = std::unique_ptr<GifFileType, GifCloser>;

// The transparent index of a graphic control extension, or -1.
int TransparentIndex(const GifByteType* ext) {
  if (!ext || ext[0] < 4) return -1;
  return (ext[1] & 1) ? ext[4] : -1;
}

Bitmap32 ReadFirstImage(GifFileType* gif, int transparent) {
  if (DGifGetImageDesc(gif) == GIF_ERROR) throw CodecError(kDamaged);
  const GifImageDesc& d = gif->Image;
  CheckImageSize("GIF", d.Width, d.Height);
  const int64_t canvasW = std::max<int64_t>(gif->SWidth, int64_t(d.Left) + d.Width);
  const int64_t canvasH = std::max<int64_t>(gif->SHeight, int64_t(d.Top) + d.Height);
  CheckImageSize("GIF", canvasW, canvasH);
  const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
  if (!map || !map->Colors || map->ColorCount <= 0) throw CodecError("The GIF file has no colour table.");

  std::array<Pixel, 256> colors;
  colors.fill(kOpaqueBlack);
  for (int i = 0; i < std::min(map->ColorCount, 256); ++i)
    colors[size_t(i)] = MakePixel(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
  if (transparent >= 0) colors[size_t(transparent)] = 0;

  // The frame is decoded first: a file whose data ends early fails before the canvas exists.
  Bitmap32 frame(d.Width, d.Height);
  std::vector<GifPixelType> line(size_t(d.Width));
  auto readRow = [&](int y) {
    if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) throw CodecError(kDamaged);
    Pixel* out = frame.row(y);
    for (int x = 0; x < d.Width; ++x) out[x] = colors[line[size_t(x)]];
  };
  if (d.Interlace) {
    static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = kStart[pass]; y < d.Height; y += kStep[pass]) readRow(y);
  } else {
    for (int y = 0; y < d.Height; ++y) readRow(y);
  }
  if (d.Left == 0 && d.Top == 0 && d.Width == canvasW && d.Height == canvasH) return frame;

  Bitmap32 image(static_cast<int>(canvasW), static_cast<int>(canvasH), 0);
  for (int y = 0; y < d.Height; ++y) std::copy_n(frame.row(y), d.Width, image.row(d.Top + y) + d.Left);
  return image;
}

}  // namespace

Bitmap32 DecodeGif(std::span<const uint8_t> file) {
  if (file.size() < 6 || (std::memcmp(file.data(), "GIF87a", 6) != 0 && std::memcmp(file.data(), "GIF89a", 6) != 0))
    throw CodecError("The file is not a GIF image.");
  ReadContext ctx{file};
  int err = 0;
  GifPtr gif(DGifOpen(&ctx, ReadBytes, &err));
  if (!gif) throw CodecError(kDamaged);

  int transparent = -1;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) throw CodecError(kDamaged);
    if (type == IMAGE_DESC_RECORD_TYPE) return ReadFirstImage(gif.get(), transparent);
    if (type == TERMINATE_RECORD_TYPE) throw CodecError("The GIF file holds no image.");
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(gif.get(), &code, &ext) == GIF_ERROR) throw CodecError(kDamaged);
      if (code == GRAPHICS_EXT_FUNC_CODE) transparent = TransparentIndex(ext);
      while (ext)
        if (DGifGetExtensionNext(gif.get(), &ext) == GIF_ERROR) throw CodecError(kDamaged);
    }
  }
}

}  // namespace snapzel
