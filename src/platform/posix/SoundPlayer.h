#pragma once
// Asynchronous playback of short sounds through libcanberra and the desktop's sound server
// (PulseAudio, or PipeWire's PulseAudio service). Playing starts and returns at once; a new sound cuts off the one still playing. No
// sound device, or no sound server, is not an error: the sound is simply not heard.

#include <string>

struct ca_context;

namespace snapzel {

class SoundPlayer {
 public:
  SoundPlayer();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // A sound file (WAVE, Ogg Vorbis). Returns whether playback started.
  bool PlayFile(const std::string& path);
  // A sound held in memory as the bytes of a WAVE file.
  bool PlayWave(const std::string& waveBytes);

 private:
  bool Open();

  ca_context* context_ = nullptr;
  bool unavailable_ = false;
  int memoryFile_ = -1;
  const std::string* memoryContent_ = nullptr;
};

}  // namespace snapzel
