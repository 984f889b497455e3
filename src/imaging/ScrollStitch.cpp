#include "imaging/ScrollStitch.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

namespace snapzel {
namespace {

constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
constexpr int kMaxBlocks = 16;
constexpr int kMinBlockWidth = 48;
constexpr size_t kChunkBytes = size_t{8} << 20;

// Every step is a bijection of the accumulator, so one changed pixel always changes the hash.
inline uint64_t Mix(uint64_t acc, uint64_t v) { return std::rotl(acc ^ v, 23) * kMul; }

// Four independent lanes over 8 pixels at a time, so the multiplications overlap.
uint64_t HashPixels(const Pixel* p, int count) {
  uint64_t a = 1, b = 2, c = 3, d = 4;
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t v[4];
    std::memcpy(v, p + i, sizeof v);
    a = Mix(a, v[0]);
    b = Mix(b, v[1]);
    c = Mix(c, v[2]);
    d = Mix(d, v[3]);
  }
  for (; i < count; ++i) a = Mix(a, p[i]);
  return Mix(Mix(Mix(Mix(a, b), c), d), static_cast<uint64_t>(count));
}

// Cells of after's rows [top, bottom - d) that differ from before's rows [top + d, bottom);
// stops counting once past `budget`.
int64_t Differing(const ViewHashes& before, const ViewHashes& after, int top, int bottom, int d, int64_t budget) {
  const int blocks = after.blocks;
  int64_t n = 0;
  for (int y = top; y < bottom - d; ++y) {
    if (after.row[y] == before.row[y + d]) continue;
    const uint64_t* a = &after.cells[static_cast<size_t>(y) * blocks];
    const uint64_t* b = &before.cells[static_cast<size_t>(y + d) * blocks];
    for (int k = 0; k < blocks; ++k) n += a[k] != b[k];
    if (n > budget) return n;
  }
  return n;
}

int64_t Budget(double tolerance, int rows, int blocks) {
  return static_cast<int64_t>(tolerance * static_cast<double>(rows) * blocks);
}

}  // namespace

ViewHashes HashView(const Bitmap32& view, int left, int right) {
  ViewHashes h;
  left = std::clamp(left, 0, view.width());
  right = std::clamp(right, left, view.width());
  const int width = right - left;
  h.rows = view.height();
  h.blocks = std::clamp(width / kMinBlockWidth, 1, kMaxBlocks);
  h.row.resize(static_cast<size_t>(h.rows));
  h.cells.resize(static_cast<size_t>(h.rows) * h.blocks);
  for (int y = 0; y < h.rows; ++y) {
    const Pixel* p = view.row(y) + left;
    uint64_t* cells = &h.cells[static_cast<size_t>(y) * h.blocks];
    uint64_t rowHash = 5;
    for (int k = 0; k < h.blocks; ++k) {
      const int x0 = width * k / h.blocks;
      const int x1 = width * (k + 1) / h.blocks;
      cells[k] = HashPixels(p + x0, x1 - x0);
      rowHash = Mix(rowHash, cells[k]);
    }
    h.row[y] = rowHash;
  }
  return h;
}

Rect ChangedBounds(const Bitmap32& a, const Bitmap32& b) {
  if (a.width() != b.width() || a.height() != b.height()) return {};
  Rect box{a.width(), a.height(), 0, 0};
  for (int y = 0; y < a.height(); ++y) {
    const Pixel* pa = a.row(y);
    const Pixel* pb = b.row(y);
    if (std::memcmp(pa, pb, static_cast<size_t>(a.width()) * sizeof(Pixel)) == 0) continue;
    int left = 0;
    while (pa[left] == pb[left]) ++left;
    int right = a.width();
    while (pa[right - 1] == pb[right - 1]) --right;
    box = {std::min(box.left, left), std::min(box.top, y), std::max(box.right, right), y + 1};
  }
  return box.IsEmpty() ? Rect{} : box;
}

OffsetMatch FindScrollOffset(const ViewHashes& before, const ViewHashes& after, int top, int bottom, int previous,
                             double tolerance) {
  assert(before.rows == after.rows && before.blocks == after.blocks);
  top = std::max(top, 0);
  bottom = std::min(bottom, after.rows);
  const int span = bottom - top;
  if (span < 2) return {};
  // At least a quarter of the rows must overlap.
  const int maxOffset = span - (span + 3) / 4;
  const int blocks = after.blocks;
  if (previous >= 1 && previous <= maxOffset && Differing(before, after, top, bottom, previous, 0) == 0)
    return {OffsetMatch::Kind::Found, previous};

  struct Candidate {
    int offset;
    int64_t differing;
    int64_t compared;
  };
  std::vector<Candidate> best;
  for (int d = 1; d <= maxOffset; ++d) {
    const int64_t compared = static_cast<int64_t>(span - d) * blocks;
    const int64_t budget = Budget(tolerance, span - d, blocks);
    const int64_t n = Differing(before, after, top, bottom, d, budget);
    if (n > budget) continue;
    if (!best.empty()) {
      // Compare the ratios n / compared exactly.
      const int64_t lhs = n * best.front().compared;
      const int64_t rhs = best.front().differing * compared;
      if (lhs > rhs) continue;
      if (lhs < rhs) best.clear();
    }
    best.push_back({d, n, compared});
  }
  if (best.empty()) return {};
  if (best.size() == 1) return {OffsetMatch::Kind::Found, best.front().offset};
  for (const Candidate& c : best)
    if (c.offset == previous) return {OffsetMatch::Kind::Found, previous};
  return {OffsetMatch::Kind::Ambiguous, 0};
}

ScrollStitcher::ScrollStitcher(const Bitmap32& firstView, const StitchOptions& options)
    : width_(firstView.width()), height_(firstView.height()), options_(options), firstView_(firstView.Clone()) {
  if (options_.contentRight < 0) options_.contentRight = width_;
  const uint64_t byPixels = width_ > 0 ? options_.maxPixels / static_cast<uint64_t>(width_) : 0;
  maxRows_ = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(std::max(options_.maxRows, 1)), byPixels));
  maxRows_ = std::max(maxRows_, 1);
  chunkRows_ = static_cast<int>(std::max<size_t>(1, kChunkBytes / std::max<size_t>(1, size_t(width_) * 4)));
  last_ = HashView(firstView, options_.contentLeft, options_.contentRight);
}

ScrollStitcher::~ScrollStitcher() = default;

int ScrollStitcher::rows() const {
  if (!bandsKnown_) return std::min(height_, maxRows_);
  return storedRows_ + bottomBand_;
}

StitchStep ScrollStitcher::AddView(const Bitmap32& view, bool movedHint) {
  assert(view.width() == width_ && view.height() == height_);
  if (view.width() != width_ || view.height() != height_ || height_ == 0) return StitchStep::Unmatched;
  if (rows() >= maxRows_) return StitchStep::Capped;
  ViewHashes now = HashView(view, options_.contentLeft, options_.contentRight);
  const int blocks = now.blocks;

  int step = 0;
  const bool unchanged =
      Differing(last_, now, 0, height_, 0, Budget(options_.tolerance, height_, blocks)) <= Budget(options_.tolerance, height_, blocks);
  if (unchanged) {
    // Nothing moved on screen. Only a target that says it scrolled makes this blank content.
    if (!(movedHint && lastStep_ > 0)) return StitchStep::End;
    step = lastStep_;
  } else {
    int top = topBand_;
    int bottom = bottomBand_;
    if (!bandsKnown_) {
      // The runs at the top and bottom that stayed put. More than a quarter of the view is
      // blank content rather than a border or a sticky bar.
      top = 0;
      while (top < height_ && now.row[top] == last_.row[top]) ++top;
      bottom = 0;
      while (bottom < height_ - top && now.row[height_ - 1 - bottom] == last_.row[height_ - 1 - bottom]) ++bottom;
      if (top > height_ / 4) top = 0;
      if (bottom > height_ / 4) bottom = 0;
    }
    const OffsetMatch match = FindScrollOffset(last_, now, top, height_ - bottom, lastStep_, options_.tolerance);
    if (match.kind == OffsetMatch::Kind::Found) {
      step = match.offset;
    } else if (match.kind == OffsetMatch::Kind::Ambiguous && movedHint && lastStep_ > 0) {
      step = lastStep_;
    } else {
      return StitchStep::Unmatched;
    }
    if (!bandsKnown_) {
      topBand_ = top;
      bottomBand_ = bottom;
      bandsKnown_ = true;
      TakeFirstView();
    }
  }

  const int room = maxRows_ - storedRows_ - bottomBand_;
  const int take = std::clamp(step, 0, std::max(room, 0));
  AppendRows(view, height_ - bottomBand_ - step, take);
  KeepBottomBand(view);
  last_ = std::move(now);
  lastStep_ = step;
  ++steps_;
  return (take < step || storedRows_ + bottomBand_ >= maxRows_) ? StitchStep::Capped : StitchStep::Appended;
}

void ScrollStitcher::TakeFirstView() {
  KeepBottomBand(firstView_);
  AppendRows(firstView_, 0, std::min(height_ - bottomBand_, std::max(maxRows_ - bottomBand_, 0)));
  firstView_ = Bitmap32();
}

void ScrollStitcher::KeepBottomBand(const Bitmap32& view) {
  if (bottomBand_ <= 0) return;
  if (bottomRows_.empty()) bottomRows_ = Bitmap32(width_, bottomBand_);
  std::memcpy(bottomRows_.bits(), view.row(height_ - bottomBand_), bottomRows_.byteCount());
}

void ScrollStitcher::AppendRows(const Bitmap32& view, int first, int count) {
  const size_t rowBytes = static_cast<size_t>(width_) * sizeof(Pixel);
  while (count > 0) {
    const int inChunk = storedRows_ % chunkRows_;
    if (inChunk == 0) chunks_.emplace_back(rowBytes * static_cast<size_t>(chunkRows_));
    const int n = std::min(count, chunkRows_ - inChunk);
    std::memcpy(static_cast<char*>(chunks_.back().data()) + rowBytes * static_cast<size_t>(inChunk), view.row(first),
                rowBytes * static_cast<size_t>(n));
    storedRows_ += n;
    first += n;
    count -= n;
  }
}

Bitmap32 ScrollStitcher::Assemble() {
  if (!bandsKnown_) {
    Bitmap32 result = std::move(firstView_);
    if (result.height() > maxRows_) {
      Bitmap32 cut(width_, maxRows_);
      std::memcpy(cut.bits(), result.bits(), cut.byteCount());
      result = std::move(cut);
    }
    return result;
  }
  Bitmap32 result(width_, storedRows_ + bottomBand_);
  const size_t rowBytes = static_cast<size_t>(width_) * sizeof(Pixel);
  int y = 0;
  for (PixelBuffer& chunk : chunks_) {
    const int n = std::min(chunkRows_, storedRows_ - y);
    std::memcpy(result.row(y), chunk.data(), rowBytes * static_cast<size_t>(n));
    y += n;
    chunk = PixelBuffer();
  }
  chunks_.clear();
  if (bottomBand_ > 0) std::memcpy(result.row(y), bottomRows_.bits(), bottomRows_.byteCount());
  storedRows_ = 0;
  bandsKnown_ = false;
  return result;
}

}  // namespace snapzel
