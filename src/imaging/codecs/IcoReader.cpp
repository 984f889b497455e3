#include "imaging/codecs/IcoReader.h"

#include <cstring>

#include "imaging/codecs/BmpCodec.h"
#include "imaging/codecs/ByteReader.h"
#include "imaging/codecs/CodecError.h"
#include "imaging/codecs/PngCodec.h"

namespace snapzel {
namespace {

constexpr char kDamaged[] = "The icon file is damaged or incomplete.";
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

struct Entry {
  uint32_t width, height, bitCount, size, offset;
};

}  // namespace

Bitmap32 DecodeIco(std::span<const uint8_t> file) {
  ByteReader r(file, kDamaged);
  if (file.size() < 6 || r.U16(0) != 0 || (r.U16(2) != 1 && r.U16(2) != 2))
    throw CodecError("The file is not an icon.");
  const unsigned count = r.U16(4);
  if (count == 0) throw CodecError("The icon file holds no images.");

  // The largest entry wins; among equal sizes the one with more colours.
  bool found = false;
  Entry best{};
  for (unsigned i = 0; i < count; ++i) {
    size_t at = 6 + size_t{i} * 16;
    if (!r.Has(at, 16)) break;
    Entry e{r.U8(at) ? r.U8(at) : 256u, r.U8(at + 1) ? r.U8(at + 1) : 256u, r.U16(at + 6), r.U32(at + 8),
            r.U32(at + 12)};
    if (!r.Has(e.offset, e.size) || e.size < 8) continue;
    uint64_t area = uint64_t{e.width} * e.height, bestArea = uint64_t{best.width} * best.height;
    if (!found || area > bestArea || (area == bestArea && e.bitCount > best.bitCount)) {
      best = e;
      found = true;
    }
  }
  if (!found) throw CodecError(kDamaged);

  std::span<const uint8_t> data = r.Bytes(best.offset, best.size);
  if (std::memcmp(data.data(), kPngSignature, sizeof kPngSignature) == 0) return DecodePng(data);
  return DecodeIconDib(data);
}

}  // namespace snapzel
