#include "core/CaptureSoundWave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace snapzel {
namespace {

constexpr double kPi = 3.14159265358979323846;

void PutLE(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// One click of the shutter: a burst of noise through a one-pole low-pass with a fast decay,
// over a short falling thump.
void AddClick(std::vector<double>& s, double startSeconds, double loudness, double brightness, uint32_t seed) {
  const size_t start = static_cast<size_t>(startSeconds * kCaptureSoundRate);
  const size_t length = static_cast<size_t>(0.06 * kCaptureSoundRate);
  uint32_t noise = seed;
  double smooth = 0;
  for (size_t i = 0; i < length && start + i < s.size(); ++i) {
    const double t = double(i) / kCaptureSoundRate;
    noise = noise * 1664525u + 1013904223u;  // a fixed generator: the sound never changes
    const double white = double(noise >> 8) / double(1u << 24) * 2.0 - 1.0;
    smooth += brightness * (white - smooth);
    const double snap = smooth * std::exp(-t / 0.006);
    const double thump = std::sin(2 * kPi * (220.0 - 900.0 * t) * t) * std::exp(-t / 0.015) * 0.5;
    s[start + i] += loudness * (snap + thump);
  }
}

std::string Synthesise() {
  std::vector<double> samples(static_cast<size_t>(0.22 * kCaptureSoundRate), 0.0);
  AddClick(samples, 0.0, 1.0, 0.55, 0x1234567u);
  AddClick(samples, 0.085, 0.75, 0.40, 0x7654321u);
  double peak = 0;
  for (double v : samples) peak = std::max(peak, std::abs(v));
  const double scale = peak > 0 ? 0.7 * 32767 / peak : 0;

  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string wav = "RIFF";
  PutLE(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  PutLE(wav, 16, 4);
  PutLE(wav, 1, 2);  // PCM
  PutLE(wav, 1, 2);  // mono
  PutLE(wav, kCaptureSoundRate, 4);
  PutLE(wav, kCaptureSoundRate * 2, 4);
  PutLE(wav, 2, 2);
  PutLE(wav, 16, 2);
  wav += "data";
  PutLE(wav, dataBytes, 4);
  for (double v : samples) PutLE(wav, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * scale))), 2);
  return wav;
}

}  // namespace

const std::string& CaptureSoundWave() {
  static const std::string wave = Synthesise();
  return wave;
}

}  // namespace snapzel
