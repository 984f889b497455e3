#pragma once
// Windows metafiles (.wmf through libwmf, .emf through libemf2svg) converted to SVG text. Both
// libraries draw best as SVG; turning the SVG into pixels needs an SVG renderer, which lives
// in the user-interface layer (output/ReadImageFile).

#include <cstdint>
#include <span>
#include <string>

namespace snapzel {

// Throws CodecError.
std::string WmfToSvg(std::span<const uint8_t> file);
std::string EmfToSvg(std::span<const uint8_t> file);

}  // namespace snapzel
