#pragma once
// A bounded stack of whole-image copies for undo and redo. Slot 0 holds the newest entry; when
// a push finds every slot full, the oldest entry is dropped.
//
// An entry behaves exactly as a copy of the pixels pushed, but is kept compressed: a push takes
// a plain copy (a couple of milliseconds for a 4K screenshot, in reused memory) and a
// background thread compresses it with LZ4, after which the plain copy is given back. A pop of
// an entry whose compression has not started takes the plain copy as it is.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

#include "imaging/Bitmap32.h"
#include "imaging/CompressedBitmap.h"
#include "imaging/LayerDraw.h"

namespace snapzel {

// A bitmap drawn over a pushed copy at its own size (a floating selection merged into an undo
// snapshot); the pushed bitmap itself is not changed.
struct BitmapOverlay {
  const Bitmap32* bitmap = nullptr;
  Point at;
  DrawMode mode = DrawMode::Opaque;
  uint8_t masterAlpha = 255;
};

class UndoSnapshot;

class Bitmap32Undo {
 public:
  // `beep` sounds when Pop finds the list empty.
  explicit Bitmap32Undo(int capacity, std::function<void()> beep = {});
  ~Bitmap32Undo();
  Bitmap32Undo(const Bitmap32Undo&) = delete;
  Bitmap32Undo& operator=(const Bitmap32Undo&) = delete;

  // A copy of `bitmap`, with `overlay` drawn over it when given, becomes the newest entry.
  void Push(const Bitmap32& bitmap, const BitmapOverlay& overlay = {});
  bool IsEmpty() const { return slots_.empty(); }
  // The newest entry, or none.
  const UndoSnapshot* Peek() const { return slots_.empty() ? nullptr : slots_.front().get(); }
  // Moves the newest entry into `target`; on an empty list only beeps and returns false.
  bool Pop(Bitmap32& target);
  void Clear() { slots_.clear(); }

  int capacity() const { return capacity_; }
  int count() const { return static_cast<int>(slots_.size()); }
  // Bytes held by all entries (plain size for entries still waiting to be compressed).
  size_t storedBytes() const;
  // Waits until every entry is compressed (for measurements and tests).
  void WaitUntilCompressed() const;

 private:
  int capacity_;
  std::function<void()> beep_;
  std::deque<std::shared_ptr<UndoSnapshot>> slots_;
};

// One entry of an undo list.
class UndoSnapshot {
 public:
  explicit UndoSnapshot(Bitmap32 plain);
  int width() const { return width_; }
  int height() const { return height_; }
  // A copy of the stored pixels.
  Bitmap32 Pixels() const;
  // The stored pixels; the entry is used up.
  Bitmap32 Take();
  size_t storedBytes() const;
  bool compressed() const;

  // Run by the background thread.
  void Compress();
  void WaitUntilCompressed() const;

 private:
  struct State;
  int width_;
  int height_;
  std::shared_ptr<State> state_;
};

}  // namespace snapzel
