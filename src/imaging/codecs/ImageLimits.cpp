#include "imaging/codecs/ImageLimits.h"

#include <string>

#include "imaging/codecs/CodecError.h"

namespace snapzel {

void CheckImageSize(std::string_view format, int64_t width, int64_t height) {
  std::string what(format);
  if (width <= 0 || height <= 0) throw CodecError("The " + what + " file has no pixels.");
  if (!ImageSizeAllowed(width, height))
    throw CodecError("The " + what + " image is too large (" + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels; at most " + std::to_string(kMaxImagePixels) +
                     " pixels and 65535 per side).");
}

}  // namespace snapzel
