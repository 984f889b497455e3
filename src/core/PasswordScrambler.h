#pragma once
// The FTP password's stored form when no secret store is available: each byte XORed with the
// high byte of a 16-bit running key, which advances with the scrambled byte, written as
// upper-case hexadecimal (two digits per byte). This only keeps the password from being read
// at a glance; the file holding it is private to the user.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace snapzel {

inline constexpr uint16_t kPasswordKey = 0x5A3C;

// Any length and any byte value.
std::string ScrambleText(std::string_view text, uint16_t key = kPasswordKey);
// Empty (no value) when `hex` is not pairs of hexadecimal digits (either case).
std::optional<std::string> UnscrambleText(std::string_view hex, uint16_t key = kPasswordKey);

}  // namespace snapzel
