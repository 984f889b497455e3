#include "platform/posix/SoundPlayer.h"

#include <canberra.h>
#include <sys/mman.h>
#include <unistd.h>

namespace snapzel {
namespace {

// Every sound uses this id, so cancelling it stops whatever is still playing.
constexpr uint32_t kSoundId = 1;

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() {
  if (context_) ca_context_destroy(context_);
  if (memoryFile_ >= 0) ::close(memoryFile_);
}

bool SoundPlayer::Open() {
  if (context_) return true;
  if (unavailable_) return false;
  if (ca_context_create(&context_) != CA_SUCCESS) {
    context_ = nullptr;
    unavailable_ = true;
    return false;
  }
  ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Snapzel", CA_PROP_APPLICATION_ID, "snapzel", nullptr);
  // The sound server of the desktop (PulseAudio, or PipeWire through its PulseAudio service):
  // raw ALSA would hold the device and, without one, print its errors on every start.
  ca_context_set_driver(context_, "pulse");
  if (ca_context_open(context_) != CA_SUCCESS) {
    ca_context_destroy(context_);
    context_ = nullptr;
    unavailable_ = true;
    return false;
  }
  return true;
}

bool SoundPlayer::PlayFile(const std::string& path) {
  if (!Open()) return false;
  ca_context_cancel(context_, kSoundId);
  return ca_context_play(context_, kSoundId, CA_PROP_MEDIA_FILENAME, path.c_str(), CA_PROP_MEDIA_ROLE, "event",
                         CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr) == CA_SUCCESS;
}

bool SoundPlayer::PlayWave(const std::string& waveBytes) {
  // libcanberra reads sounds from files in this process: an anonymous memory file serves
  // the bytes without leaving anything on disk.
  if (memoryContent_ != &waveBytes) {
    if (memoryFile_ < 0) memoryFile_ = ::memfd_create("snapzel-sound", MFD_CLOEXEC);
    if (memoryFile_ < 0 || ::ftruncate(memoryFile_, 0) != 0 || !WriteAll(memoryFile_, waveBytes)) return false;
    memoryContent_ = &waveBytes;
  }
  return PlayFile("/proc/self/fd/" + std::to_string(memoryFile_));
}

}  // namespace snapzel
