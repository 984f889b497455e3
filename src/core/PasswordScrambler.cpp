#include "core/PasswordScrambler.h"

namespace snapzel {
namespace {

constexpr uint32_t kMultiplier = 0xCE6D;
constexpr uint32_t kAddend = 0x58BF;

// Unsigned 32-bit arithmetic: (key + byte) * multiplier can exceed a signed int.
uint16_t NextKey(uint16_t key, uint8_t scrambled) {
  return static_cast<uint16_t>(((uint32_t{key} + scrambled) * kMultiplier + kAddend) & 0xFFFFu);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string ScrambleText(std::string_view text, uint16_t key) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 2);
  for (char ch : text) {
    const auto c = static_cast<uint8_t>(static_cast<uint8_t>(ch) ^ (key >> 8));
    key = NextKey(key, c);
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::optional<std::string> UnscrambleText(std::string_view hex, uint16_t key) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    const auto c = static_cast<uint8_t>(hi * 16 + lo);
    out += static_cast<char>(c ^ (key >> 8));
    key = NextKey(key, c);
  }
  return out;
}

}  // namespace snapzel
