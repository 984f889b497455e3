#include "imaging/codecs/MetafileSvg.h"

#include <emf2svg.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "imaging/codecs/ByteReader.h"
#include "imaging/codecs/CodecError.h"

// libwmf names its integer types by macros that would rename our U16() and U32() readers.
#include <libwmf/api.h>
#include <libwmf/svg.h>
#undef U8
#undef U16
#undef U32
#undef S16
#undef S32

namespace snapzel {
namespace {

constexpr char kWmfDamaged[] = "The WMF file is damaged or not supported.";
constexpr char kEmfDamaged[] = "The EMF file is damaged or not supported.";
// Drawings whose SVG would exceed this are refused rather than rendered for minutes.
constexpr size_t kMaxSvgBytes = size_t{64} << 20;

struct WmfApi {
  wmfAPI* api = nullptr;
  ~WmfApi() {
    if (api) wmf_api_destroy(api);
  }
};

void Put32(std::vector<unsigned char>& v, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) v[at + size_t(i)] = static_cast<unsigned char>(value >> (8 * i));
}

// libwmf sizes its buffers from the header's largest-record and file-size fields. Records are
// checked to lie inside the file, and both fields are set from the records themselves, so a
// lying header cannot make it allocate gigabytes.
std::vector<unsigned char> CheckedWmfCopy(std::span<const uint8_t> file, size_t headerAt) {
  ByteReader r(file, kWmfDamaged);
  size_t at = headerAt + 18;
  uint32_t largest = 0;
  bool any = false;
  while (r.Has(at, 6)) {
    const uint32_t words = r.U32(at);
    if (words < 3 || !r.Has(at, size_t(words) * 2)) throw CodecError(kWmfDamaged);
    largest = std::max(largest, words);
    any = true;
    at += size_t(words) * 2;
    if (r.U16(at - size_t(words) * 2 + 4) == 0) break;  // the end record
  }
  if (!any) throw CodecError(kWmfDamaged);
  std::vector<unsigned char> copy(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(at));
  Put32(copy, headerAt + 6, static_cast<uint32_t>((at - headerAt) / 2));
  Put32(copy, headerAt + 12, largest);
  return copy;
}

}  // namespace

std::string WmfToSvg(std::span<const uint8_t> file) {
  ByteReader r(file, kWmfDamaged);
  const bool placeable = file.size() >= 4 && r.U32(0) == 0x9AC6CDD7u;
  const size_t headerAt = placeable ? 22 : 0;
  if (!r.Has(headerAt, 18) || (r.U16(headerAt) != 1 && r.U16(headerAt) != 2) || r.U16(headerAt + 2) != 9)
    throw CodecError("The file is not a WMF image.");

  // libwmf keeps a pointer to the bytes while the file is open.
  std::vector<unsigned char> copy = CheckedWmfCopy(file, headerAt);
  wmfAPI_Options options{};
  options.function = wmf_svg_function;
  WmfApi holder;
  const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_api_create(&holder.api, flags, &options) != wmf_E_None) throw CodecError(kWmfDamaged);
  wmfAPI* api = holder.api;
  wmf_svg_t* svg = WMF_SVG_GetData(api);

  wmfD_Rect bbox{};
  unsigned int width = 0, height = 0;
  if (wmf_mem_open(api, copy.data(), static_cast<long>(copy.size())) != wmf_E_None ||
      wmf_scan(api, 0, &bbox) != wmf_E_None ||
      wmf_display_size(api, &width, &height, 96, 96) != wmf_E_None || width == 0 || height == 0)
    throw CodecError(kWmfDamaged);

  svg->bbox = bbox;
  svg->width = width;
  svg->height = height;
  svg->flags |= WMF_SVG_INLINE_IMAGES;
  svg->Description = nullptr;
  svg->out = wmf_stream_create(api, nullptr);
  const wmf_error_t played = wmf_play(api, 0, &bbox);
  char* text = nullptr;
  unsigned long length = 0;
  wmf_stream_destroy(api, svg->out, &text, &length);
  svg->out = nullptr;
  // The buffer belongs to the API's memory pool and goes with it.
  std::string result = text ? std::string(text, length) : std::string();
  wmf_mem_close(api);
  if (played != wmf_E_None || result.empty()) throw CodecError(kWmfDamaged);
  if (result.size() > kMaxSvgBytes) throw CodecError("The WMF drawing is too large.");
  return result;
}

std::string EmfToSvg(std::span<const uint8_t> file) {
  ByteReader r(file, kEmfDamaged);
  if (file.size() < 88 || r.U32(0) != 1 || r.U32(40) != 0x464D4520u) throw CodecError("The file is not an EMF image.");

  std::vector<char> copy(file.begin(), file.end());
  generatorOptions options{};
  options.nameSpace = nullptr;
  options.verbose = false;
  options.emfplus = true;
  options.svgDelimiter = true;
  char* out = nullptr;
  size_t length = 0;
  const int ok = emf2svg(copy.data(), copy.size(), &out, &length, &options);
  std::unique_ptr<char, decltype(&std::free)> owned(out, &std::free);
  if (!ok || !out || length == 0) throw CodecError(kEmfDamaged);
  if (length > kMaxSvgBytes) throw CodecError("The EMF drawing is too large.");
  return std::string(out, length);
}

}  // namespace snapzel
