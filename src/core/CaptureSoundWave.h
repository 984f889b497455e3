#pragma once
// The built-in capture sound: a camera shutter (two short clicks), synthesised as a WAVE file
// (mono, 16-bit, 22050 Hz) so that it needs no sound resource.

#include <string>

namespace snapzel {

inline constexpr int kCaptureSoundRate = 22050;

// The bytes of the WAVE file; the same every time.
const std::string& CaptureSoundWave();

}  // namespace snapzel
