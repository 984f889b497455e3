// GrabScreen on the display named by $DISPLAY, beside the memcpy of a frame of the same size
// (the floor: the server must copy the frame once at least). Run it through
// bench/grab_compare.py, which starts Xvfb at each size and runs the peer tools in the same run.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "imaging/PackedPixels.h"
#include "platform/x11/X11ScreenGrabber.h"

namespace {

using snapzel::Bitmap32;
using snapzel::x11::X11ScreenGrabber;

enum class Path { RootCopy, Shm, Plain };

X11ScreenGrabber& Grabber(Path path) {
  static auto rootCopy = std::make_unique<X11ScreenGrabber>(nullptr, X11ScreenGrabber::Options{});
  static auto shm = std::make_unique<X11ScreenGrabber>(nullptr, X11ScreenGrabber::Options{.useRootCopy = false});
  static auto plain = std::make_unique<X11ScreenGrabber>(nullptr, X11ScreenGrabber::Options{.useShm = false});
  return path == Path::RootCopy ? *rootCopy : path == Path::Shm ? *shm : *plain;
}

void GrabScreen(benchmark::State& state, Path path) {
  X11ScreenGrabber& grabber = Grabber(path);
  if (path == Path::RootCopy && !grabber.UsesRootCopy()) {
    state.SkipWithError("the server cannot copy the root into shared pixmaps");
    return;
  }
  if (!grabber.Available()) {
    state.SkipWithError("no X display");
    return;
  }
  for (auto _ : state) {
    Bitmap32 image = grabber.GrabScreen(false, false);
    benchmark::DoNotOptimize(image.bits());
  }
  const snapzel::Rect desktop = grabber.Screen().desktop;
  state.SetBytesProcessed(state.iterations() * desktop.Width() * desktop.Height() * 4);
  state.counters["width"] = desktop.Width();
  state.counters["height"] = desktop.Height();
}

void BM_GrabScreenRootCopy(benchmark::State& state) { GrabScreen(state, Path::RootCopy); }
void BM_GrabScreenShm(benchmark::State& state) { GrabScreen(state, Path::Shm); }
void BM_GrabScreenPlainGetImage(benchmark::State& state) { GrabScreen(state, Path::Plain); }

// The part of a grab done in this process: shared segment to opaque Bitmap32.
void BM_ImportFrame(benchmark::State& state) {
  const snapzel::Rect desktop = Grabber(Path::Shm).Screen().desktop;
  const int w = desktop.Width(), h = desktop.Height();
  Bitmap32 source(w, h, 0x00102030);
  for (auto _ : state) {
    Bitmap32 image(w, h);
    snapzel::ImportPackedPixels(reinterpret_cast<const uint8_t*>(source.bits()), source.stride(), {}, image, 0, 0,
                                w, h);
    benchmark::DoNotOptimize(image.bits());
  }
  state.SetBytesProcessed(state.iterations() * w * h * 4);
}

// The floor: one copy of the frame into a new Bitmap32 (same allocator as a grab).
void BM_MemcpyFrame(benchmark::State& state) {
  const snapzel::Rect desktop = Grabber(Path::Shm).Screen().desktop;
  const int w = desktop.Width(), h = desktop.Height();
  Bitmap32 source(w, h, 0xFF102030);
  for (auto _ : state) {
    Bitmap32 image(w, h);
    std::memcpy(image.bits(), source.bits(), source.byteCount());
    benchmark::DoNotOptimize(image.bits());
  }
  state.SetBytesProcessed(state.iterations() * w * h * 4);
}

// One query of the monitors, paid once per capture routine.
void BM_ScreenQuery(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Grabber(Path::Shm).Screen().desktop);
}

BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_ImportFrame)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_GrabScreenRootCopy)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_GrabScreenShm)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_GrabScreenPlainGetImage)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_ScreenQuery)->Unit(benchmark::kMicrosecond);

}  // namespace

