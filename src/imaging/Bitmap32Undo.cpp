#include "imaging/Bitmap32Undo.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace snapzel {

// ------------------------------------------------------------------------------ UndoSnapshot

struct UndoSnapshot::State {
  mutable std::mutex mutex;
  mutable std::condition_variable done;
  Bitmap32 plain;                // until compressed, or taken
  CompressedBitmap packed;       // once compressed
  bool compressing = false;
  bool compressed = false;
  bool taken = false;
};

UndoSnapshot::UndoSnapshot(Bitmap32 plain)
    : width_(plain.width()), height_(plain.height()), state_(std::make_shared<State>()) {
  state_->plain = std::move(plain);
}

void UndoSnapshot::Compress() {
  State& s = *state_;
  {
    std::lock_guard lock(s.mutex);
    if (s.taken || s.compressed || s.compressing) return;
    s.compressing = true;
  }
  // Nobody changes the plain copy while `compressing` is set. Leave one core to the user
  // interface.
  const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()) - 1);
  CompressedBitmap packed;
  bool ok = true;
  try {
    packed = CompressedBitmap::Compress(s.plain, std::max(threads, 1));
  } catch (const std::exception&) {
    ok = false;  // out of memory: the entry keeps its plain copy
  }
  Bitmap32 plain;
  {
    std::lock_guard lock(s.mutex);
    if (ok) {
      s.packed = std::move(packed);
      plain = std::move(s.plain);  // given back outside the lock
      s.compressed = true;
    }
    s.compressing = false;
  }
  s.done.notify_all();
}

void UndoSnapshot::WaitUntilCompressed() const {
  std::unique_lock lock(state_->mutex);
  state_->done.wait(lock, [&] { return !state_->compressing; });
}

bool UndoSnapshot::compressed() const {
  std::lock_guard lock(state_->mutex);
  return state_->compressed;
}

Bitmap32 UndoSnapshot::Pixels() const {
  std::unique_lock lock(state_->mutex);
  state_->done.wait(lock, [&] { return !state_->compressing; });
  if (state_->compressed) return state_->packed.Decompress();
  return state_->plain.Clone();
}

Bitmap32 UndoSnapshot::Take() {
  std::unique_lock lock(state_->mutex);
  state_->done.wait(lock, [&] { return !state_->compressing; });
  state_->taken = true;
  if (state_->compressed) return state_->packed.Decompress();
  return std::move(state_->plain);
}

size_t UndoSnapshot::storedBytes() const {
  std::lock_guard lock(state_->mutex);
  return state_->compressed ? state_->packed.storedBytes() : state_->plain.byteCount();
}

// ------------------------------------------------------------------------------ compressor

namespace {

// One background thread compresses the entries of every list in the order they were pushed.
// Entries dropped before their turn are skipped.
class SnapshotCompressor {
 public:
  static SnapshotCompressor& Instance() {
    static SnapshotCompressor instance;
    return instance;
  }

  void Queue(std::weak_ptr<UndoSnapshot> entry) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(entry));
      if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
  }

  ~SnapshotCompressor() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
      queue_.clear();
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
  }

 private:
  void Run() {
    for (;;) {
      std::shared_ptr<UndoSnapshot> entry;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        entry = queue_.front().lock();
        queue_.pop_front();
      }
      if (entry) entry->Compress();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::weak_ptr<UndoSnapshot>> queue_;
  std::thread worker_;
  bool stop_ = false;
};

}  // namespace

// ------------------------------------------------------------------------------ Bitmap32Undo

Bitmap32Undo::Bitmap32Undo(int capacity, std::function<void()> beep)
    : capacity_(std::max(capacity, 0)), beep_(std::move(beep)) {}

Bitmap32Undo::~Bitmap32Undo() = default;

void Bitmap32Undo::Push(const Bitmap32& bitmap, const BitmapOverlay& overlay) {
  if (capacity_ == 0) return;
  Bitmap32 copy = bitmap.Clone();
  if (overlay.bitmap) DrawBitmap(copy, *overlay.bitmap, overlay.at, overlay.mode, overlay.masterAlpha);
  auto entry = std::make_shared<UndoSnapshot>(std::move(copy));
  if (count() == capacity_) slots_.pop_back();
  slots_.push_front(entry);
  SnapshotCompressor::Instance().Queue(entry);
}

bool Bitmap32Undo::Pop(Bitmap32& target) {
  if (slots_.empty()) {
    if (beep_) beep_();
    return false;
  }
  target = slots_.front()->Take();
  slots_.pop_front();
  return true;
}

size_t Bitmap32Undo::storedBytes() const {
  size_t total = 0;
  for (const auto& s : slots_) total += s->storedBytes();
  return total;
}

void Bitmap32Undo::WaitUntilCompressed() const {
  for (const auto& s : slots_) {
    // An entry still queued is compressed here, on the caller's thread.
    s->Compress();
    s->WaitUntilCompressed();
  }
}

}  // namespace snapzel
