#include "imaging/PixelBuffer.h"

#include <sys/mman.h>

#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace snapzel {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;
// Below this a plain aligned allocation is cheaper than a mapping.
constexpr size_t kLargeBuffer = size_t{1} << 20;
constexpr size_t kCacheEntries = 4;
constexpr size_t kCacheBytes = size_t{320} << 20;

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

struct Mapping {
  void* data;
  size_t capacity;
};

class LargeBufferCache {
 public:
  Mapping Take(size_t capacity) {
    {
      std::lock_guard lock(mutex_);
      // The smallest kept mapping that fits, and not one much larger than asked.
      size_t best = kept_.size();
      for (size_t i = 0; i < kept_.size(); ++i)
        if (kept_[i].capacity >= capacity && kept_[i].capacity <= capacity * 2 &&
            (best == kept_.size() || kept_[i].capacity < kept_[best].capacity))
          best = i;
      if (best != kept_.size()) {
        Mapping m = kept_[best];
        keptBytes_ -= m.capacity;
        kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(best));
        return m;
      }
    }
    return Map(capacity);
  }

  void Give(Mapping m) {
    std::vector<Mapping> evicted;
    {
      std::lock_guard lock(mutex_);
      if (m.capacity > kCacheBytes) {
        evicted.push_back(m);
      } else {
        kept_.push_back(m);
        keptBytes_ += m.capacity;
        while (kept_.size() > kCacheEntries || keptBytes_ > kCacheBytes) {
          evicted.push_back(kept_.front());
          keptBytes_ -= kept_.front().capacity;
          kept_.erase(kept_.begin());
        }
      }
    }
    for (const Mapping& e : evicted) ::munmap(e.data, e.capacity);
  }

  void Trim() {
    std::vector<Mapping> all;
    {
      std::lock_guard lock(mutex_);
      all.swap(kept_);
      keptBytes_ = 0;
    }
    for (const Mapping& e : all) ::munmap(e.data, e.capacity);
  }

 private:
  static Mapping Map(size_t capacity) {
    // Over-map by one huge page so the start can be aligned, then return the slack.
    size_t span = capacity + kHugePage;
    void* raw = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    auto base = reinterpret_cast<uintptr_t>(raw);
    uintptr_t aligned = RoundUp(base, kHugePage);
    if (aligned > base) ::munmap(raw, aligned - base);
    size_t tail = (base + span) - (aligned + capacity);
    if (tail) ::munmap(reinterpret_cast<void*>(aligned + capacity), tail);
    void* data = reinterpret_cast<void*>(aligned);
    ::madvise(data, capacity, MADV_HUGEPAGE);
    return {data, capacity};
  }

  std::mutex mutex_;
  std::vector<Mapping> kept_;
  size_t keptBytes_ = 0;
};

LargeBufferCache& Cache() {
  static LargeBufferCache cache;
  return cache;
}

}  // namespace

PixelBuffer::PixelBuffer(size_t bytes) : size_(bytes) {
  if (bytes == 0) return;
  if (bytes >= kLargeBuffer) {
    Mapping m = Cache().Take(RoundUp(bytes, kHugePage));
    data_ = m.data;
    capacity_ = m.capacity;
  } else {
    data_ = std::aligned_alloc(64, RoundUp(bytes, 64));
    if (!data_) throw std::bad_alloc();
  }
}

PixelBuffer::PixelBuffer(void* data, size_t bytes, std::unique_ptr<PixelMemoryKeeper> keeper)
    : data_(data), size_(bytes), keeper_(std::move(keeper)) {}

PixelBuffer::~PixelBuffer() { Release(); }

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      keeper_(std::move(other.keeper_)) {}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    keeper_ = std::move(other.keeper_);
  }
  return *this;
}

void PixelBuffer::Release() {
  if (!data_) return;
  if (keeper_)
    keeper_.reset();
  else if (capacity_)
    Cache().Give({data_, capacity_});
  else
    std::free(data_);
  data_ = nullptr;
  size_ = capacity_ = 0;
}

void TrimPixelBufferCache() { Cache().Trim(); }

}  // namespace snapzel
