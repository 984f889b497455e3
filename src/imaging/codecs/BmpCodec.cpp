#include "imaging/codecs/BmpCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "imaging/LayerDraw.h"
#include "imaging/Transparency.h"
#include "imaging/codecs/ByteReader.h"
#include "imaging/codecs/CodecError.h"
#include "imaging/codecs/ImageLimits.h"

namespace snapzel {
namespace {

constexpr uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6;
constexpr char kDamaged[] = "The BMP file is damaged or incomplete.";

// ---- writing --------------------------------------------------------------------------------

void Put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  Put16(p, v & 0xFFFF);
  Put16(p + 2, v >> 16);
}

void WriteHeaders(ByteSink& out, const Bitmap32& image, int bitCount, uint32_t imageBytes) {
  const bool withAlpha = bitCount == 32;
  const uint32_t infoSize = withAlpha ? 124 : 40;
  std::array<uint8_t, 14 + 124> h{};
  h[0] = 'B';
  h[1] = 'M';
  Put32(&h[2], 14 + infoSize + imageBytes);
  Put32(&h[10], 14 + infoSize);
  uint8_t* info = &h[14];
  Put32(info, infoSize);
  Put32(info + 4, static_cast<uint32_t>(image.width()));
  Put32(info + 8, static_cast<uint32_t>(image.height()));  // positive: bottom-up rows
  Put16(info + 12, 1);
  Put16(info + 14, static_cast<uint32_t>(bitCount));
  Put32(info + 16, withAlpha ? BI_BITFIELDS : BI_RGB);
  Put32(info + 20, imageBytes);
  Put32(info + 24, 3780);  // 96 dots per inch
  Put32(info + 28, 3780);
  if (withAlpha) {
    Put32(info + 40, 0x00FF0000);
    Put32(info + 44, 0x0000FF00);
    Put32(info + 48, 0x000000FF);
    Put32(info + 52, 0xFF000000);
    Put32(info + 56, 0x73524742);  // 'sRGB'
    Put32(info + 108, 4);          // LCS_GM_IMAGES
  }
  out.Write(h.data(), 14 + infoSize);
}

}  // namespace

void EncodeBmp(const Bitmap32& image, ByteSink& out, BmpDepth depth) {
  if (image.empty()) throw CodecError("There is no image to save.");
  const bool withAlpha = depth == BmpDepth::Own && HasTransparency(image);
  const int bitCount = withAlpha ? 32 : 24;
  const uint64_t rowBytes = (uint64_t(image.width()) * bitCount / 8 + 3) & ~uint64_t{3};
  const uint64_t imageBytes = rowBytes * uint64_t(image.height());
  if (imageBytes + 14 + 124 > 0xFFFFFFFFu) throw CodecError("The image is too large for a BMP file.");
  WriteHeaders(out, image, bitCount, static_cast<uint32_t>(imageBytes));

  std::vector<uint8_t> row(rowBytes, 0);
  for (int y = image.height() - 1; y >= 0; --y) {
    const Pixel* src = image.row(y);
    if (withAlpha) {
      out.Write(src, rowBytes);  // 0xAARRGGBB in memory is B, G, R, A: the file's order
      continue;
    }
    uint8_t* d = row.data();
    for (int x = 0; x < image.width(); ++x) {
      Pixel p = src[x];
      d[3 * x] = PixelBlue(p);
      d[3 * x + 1] = PixelGreen(p);
      d[3 * x + 2] = PixelRed(p);
    }
    out.Write(row.data(), rowBytes);
  }
}

// ---- reading --------------------------------------------------------------------------------

namespace {

struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;  // mask >> shift
  uint8_t Get(uint32_t v) const {
    if (!mask) return 0;
    return static_cast<uint8_t>((uint64_t((v & mask) >> shift) * 255 + max / 2) / max);
  }
  static Channel Of(uint32_t mask) {
    Channel c;
    if (!mask) return c;
    c.mask = mask;
    c.shift = std::countr_zero(mask);
    c.max = mask >> c.shift;
    return c;
  }
};

struct DibInfo {
  int64_t width = 0;
  int64_t height = 0;  // rows of the colour image
  bool topDown = false;
  int bitCount = 0;
  uint32_t compression = BI_RGB;
  Channel red, green, blue, alpha;
  std::vector<Pixel> palette;
  size_t pixelsAt = 0;  // offset of the pixel rows after header, masks and palette
};

// Parses the info header at the start of `dib` (icon entries and BMP files after the file
// header). `heightIsDoubled`: icon entries count the mask rows in the height.
DibInfo ParseInfoHeader(const ByteReader& r, bool heightIsDoubled) {
  DibInfo info;
  const uint32_t headerSize = r.U32(0);
  size_t entryBytes = 4;
  if (headerSize == 12) {
    info.width = r.U16(4);
    info.height = r.U16(6);
    info.bitCount = r.U16(10);
    entryBytes = 3;
  } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 64 || headerSize == 108 ||
             headerSize == 124) {
    info.width = r.I32(4);
    info.height = r.I32(8);
    info.bitCount = r.U16(14);
    info.compression = r.U32(16);
    if (headerSize == 64 && info.compression >= 3) throw CodecError("This kind of BMP file is not supported.");
  } else {
    throw CodecError("This kind of BMP file is not supported.");
  }
  if (info.height < 0) {
    info.topDown = true;
    info.height = -info.height;
  }
  if (heightIsDoubled) info.height /= 2;

  switch (info.bitCount) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32: break;
    default: throw CodecError("The BMP file has an unsupported colour depth.");
  }
  const uint32_t c = info.compression;
  const bool valid = c == BI_RGB || (c == BI_RLE8 && info.bitCount == 8) || (c == BI_RLE4 && info.bitCount == 4) ||
                     ((c == BI_BITFIELDS || c == BI_ALPHABITFIELDS) && (info.bitCount == 16 || info.bitCount == 32));
  if (!valid) throw CodecError("This kind of BMP file is not supported.");
  if ((c == BI_RLE4 || c == BI_RLE8) && info.topDown) throw CodecError(kDamaged);
  CheckImageSize("BMP", info.width, info.height);

  size_t at = headerSize;
  if (c == BI_BITFIELDS || c == BI_ALPHABITFIELDS) {
    const size_t maskCount = c == BI_ALPHABITFIELDS ? 4 : 3;
    const size_t masksAt = headerSize >= 52 ? 40 : headerSize;
    info.red = Channel::Of(r.U32(masksAt));
    info.green = Channel::Of(r.U32(masksAt + 4));
    info.blue = Channel::Of(r.U32(masksAt + 8));
    if (maskCount == 4 || headerSize >= 56) info.alpha = Channel::Of(r.U32(masksAt + 12));
    if (headerSize < 52) at += maskCount * 4;
  } else if (info.bitCount == 16) {
    info.red = Channel::Of(0x7C00);
    info.green = Channel::Of(0x03E0);
    info.blue = Channel::Of(0x001F);
  } else if (info.bitCount >= 24) {
    info.red = Channel::Of(0x00FF0000);
    info.green = Channel::Of(0x0000FF00);
    info.blue = Channel::Of(0x000000FF);
  }

  if (info.bitCount <= 8) {
    uint32_t used = headerSize >= 40 ? r.U32(32) : 0;
    size_t count = (used == 0 || used > (1u << info.bitCount)) ? (size_t{1} << info.bitCount) : used;
    r.Need(at, count * entryBytes);
    info.palette.assign(256, kOpaqueBlack);
    for (size_t i = 0; i < count; ++i) {
      size_t e = at + i * entryBytes;
      info.palette[i] = MakePixel(r.U8(e + 2), r.U8(e + 1), r.U8(e));
    }
    at += count * entryBytes;
  }
  info.pixelsAt = at;
  return info;
}

// The image row that file row `fileRow` fills.
int ImageRow(const DibInfo& info, int64_t fileRow) {
  return static_cast<int>(info.topDown ? fileRow : info.height - 1 - fileRow);
}

uint64_t RowStride(const DibInfo& info) { return (uint64_t(info.width) * uint64_t(info.bitCount) + 31) / 32 * 4; }

// The bytes of uncompressed rows; the last row may lack its padding.
uint64_t RowBytesNeeded(const DibInfo& info) {
  const uint64_t lastRow = (uint64_t(info.width) * uint64_t(info.bitCount) + 7) / 8;
  return RowStride(info) * uint64_t(info.height - 1) + lastRow;
}

void DecodeRows(const DibInfo& info, const ByteReader& r, size_t at, Bitmap32& image) {
  const uint64_t stride = RowStride(info);
  const uint8_t* base = r.Bytes(at, RowBytesNeeded(info)).data();
  const int w = image.width();
  for (int64_t fileRow = 0; fileRow < info.height; ++fileRow) {
    const uint8_t* s = base + fileRow * stride;
    Pixel* d = image.row(ImageRow(info, fileRow));
    switch (info.bitCount) {
      case 1: case 2: case 4: case 8: {
        const int bits = info.bitCount;
        const int perByte = 8 / bits;
        const unsigned mask = (1u << bits) - 1;
        for (int x = 0; x < w; ++x) {
          unsigned shift = 8 - bits * (x % perByte + 1);
          d[x] = info.palette[(s[x / perByte] >> shift) & mask];
        }
        break;
      }
      case 16:
        for (int x = 0; x < w; ++x) {
          uint32_t v = uint32_t{s[2 * x]} | (uint32_t{s[2 * x + 1]} << 8);
          d[x] = MakePixel(info.red.Get(v), info.green.Get(v), info.blue.Get(v), info.alpha.mask ? info.alpha.Get(v) : 0xFF);
        }
        break;
      case 24:
        for (int x = 0; x < w; ++x) d[x] = MakePixel(s[3 * x + 2], s[3 * x + 1], s[3 * x]);
        break;
      case 32:
        if (info.compression == BI_RGB) {
          for (int x = 0; x < w; ++x) d[x] = MakePixel(s[4 * x + 2], s[4 * x + 1], s[4 * x]);
        } else {
          for (int x = 0; x < w; ++x) {
            uint32_t v = uint32_t{s[4 * x]} | (uint32_t{s[4 * x + 1]} << 8) | (uint32_t{s[4 * x + 2]} << 16) |
                         (uint32_t{s[4 * x + 3]} << 24);
            d[x] = MakePixel(info.red.Get(v), info.green.Get(v), info.blue.Get(v),
                             info.alpha.mask ? info.alpha.Get(v) : 0xFF);
          }
        }
        break;
    }
  }
}

// Run-length encoded 4- and 8-bit rows (always bottom-up). Pixels the runs skip stay black.
void DecodeRle(const DibInfo& info, const ByteReader& r, size_t at, Bitmap32& image) {
  image.Fill(kOpaqueBlack);
  const bool four = info.compression == BI_RLE4;
  const int64_t w = info.width, h = info.height;
  int64_t x = 0, y = 0;  // y counts file rows from the bottom
  auto put = [&](unsigned index) {
    if (x < w && y < h) image.at(static_cast<int>(x), static_cast<int>(h - 1 - y)) = info.palette[index & 0xFF];
    ++x;
  };
  size_t p = at;
  for (;;) {
    if (!r.Has(p, 2)) throw CodecError(kDamaged);
    uint8_t count = r.U8(p), value = r.U8(p + 1);
    p += 2;
    if (count) {
      for (unsigned i = 0; i < count && x < w; ++i) put(four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      if (++y >= h) return;
    } else if (value == 1) {  // end of bitmap
      return;
    } else if (value == 2) {  // delta
      x += r.U8(p);
      y += r.U8(p + 1);
      p += 2;
      if (y >= h) return;
    } else {  // absolute run of `value` pixels, padded to a 16-bit boundary
      size_t bytes = four ? (value + 1u) / 2 : value;
      std::span<const uint8_t> run = r.Bytes(p, bytes);
      for (unsigned i = 0; i < value && x < w; ++i)
        put(four ? ((i & 1) ? run[i / 2] & 0x0F : run[i / 2] >> 4) : run[i]);
      p += (bytes + 1) & ~size_t{1};
    }
  }
}

// An alpha mask that gave every pixel alpha 0 is a mask nobody filled: show the colours.
void OpaqueIfAllTransparent(Bitmap32& image) {
  const Pixel* p = image.bits();
  for (size_t i = 0, n = image.pixelCount(); i < n; ++i)
    if (PixelAlpha(p[i])) return;
  MakeOpaque(image);
}

Bitmap32 DecodePixels(const DibInfo& info, const ByteReader& r, size_t at) {
  const bool rle = info.compression == BI_RLE4 || info.compression == BI_RLE8;
  // A file too short for its rows fails before any pixel memory is taken.
  if (!rle && !r.Has(at, RowBytesNeeded(info))) throw CodecError(kDamaged);
  Bitmap32 image(static_cast<int>(info.width), static_cast<int>(info.height));
  if (rle)
    DecodeRle(info, r, at, image);
  else
    DecodeRows(info, r, at, image);
  return image;
}

}  // namespace

Bitmap32 DecodeBmp(std::span<const uint8_t> file) {
  ByteReader r(file, kDamaged);
  if (file.size() < 18 || file[0] != 'B' || file[1] != 'M') throw CodecError("The file is not a BMP image.");
  ByteReader dib(file.subspan(14), kDamaged);
  DibInfo info = ParseInfoHeader(dib, false);
  size_t offBits = r.U32(10);
  size_t at = offBits >= 14 + info.pixelsAt ? offBits : 14 + info.pixelsAt;
  if (at >= file.size()) throw CodecError(kDamaged);
  Bitmap32 image = DecodePixels(info, r, at);
  if (info.alpha.mask) OpaqueIfAllTransparent(image);
  return image;
}

Bitmap32 DecodeIconDib(std::span<const uint8_t> dibBytes) {
  ByteReader r(dibBytes, "The icon file is damaged or incomplete.");
  DibInfo info = ParseInfoHeader(r, true);
  if (info.compression != BI_RGB) throw CodecError("This kind of icon is not supported.");
  Bitmap32 image = DecodePixels(info, r, info.pixelsAt);

  bool alphaUsed = false;
  if (info.bitCount == 32) {
    // 32-bit icons carry alpha in the fourth byte of each pixel.
    const uint64_t stride = RowStride(info);
    for (int64_t fileRow = 0; fileRow < info.height; ++fileRow) {
      const uint8_t* s = r.Bytes(info.pixelsAt + fileRow * stride, stride).data();
      Pixel* d = image.row(ImageRow(info, fileRow));
      for (int64_t x = 0; x < info.width; ++x) {
        d[x] = (d[x] & 0x00FFFFFFu) | (Pixel{s[4 * x + 3]} << 24);
        alphaUsed |= s[4 * x + 3] != 0;
      }
    }
    if (!alphaUsed) MakeOpaque(image);
  }
  if (alphaUsed) return image;

  // The 1-bit mask after the colour rows: a set bit is a transparent pixel. Icons without a
  // complete mask are shown opaque.
  const uint64_t maskStride = (uint64_t(info.width) + 31) / 32 * 4;
  const size_t maskAt = info.pixelsAt + RowStride(info) * uint64_t(info.height);
  if (!r.Has(maskAt, maskStride * uint64_t(info.height))) return image;
  for (int64_t fileRow = 0; fileRow < info.height; ++fileRow) {
    const uint8_t* m = r.Bytes(maskAt + fileRow * maskStride, maskStride).data();
    Pixel* d = image.row(ImageRow(info, fileRow));
    for (int64_t x = 0; x < info.width; ++x)
      if ((m[x / 8] >> (7 - x % 8)) & 1) d[x] = 0;
  }
  return image;
}

}  // namespace snapzel
