// The scrolling capture's work per step on a 1920 x 1000 area of text-like content: two views
// (the settle check compares them), the step's measurement and the appending of its rows; and
// the final assembly beside a memcpy of the same result. With a display, the grab of such an
// area too. Report medians: --benchmark_repetitions=9 --benchmark_report_aggregates_only.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "imaging/ScrollStitch.h"
#include "platform/x11/X11ScreenGrabber.h"

namespace {

using snapzel::Bitmap32;
using snapzel::Pixel;

constexpr int kWidth = 1920;
constexpr int kView = 1000;
constexpr int kStep = 120;
constexpr int kContentRows = 12000;

// White pages with lines of dark "glyphs" 17 rows apart, different on every line.
const Bitmap32& Content() {
  static const Bitmap32 content = [] {
    Bitmap32 c(kWidth, kContentRows, snapzel::kOpaqueWhite);
    for (int y = 0; y < kContentRows; ++y) {
      const int line = y / 17;
      if (y % 17 >= 11) continue;
      uint32_t seed = static_cast<uint32_t>(line) * 2654435761u;
      for (int x = 0; x < kWidth; ++x) {
        if (x % 9 == 0) seed = seed * 1103515245u + 12345u;
        if ((seed >> (x % 9 + 8)) & 1) c.at(x, y) = snapzel::kOpaqueBlack;
      }
    }
    return c;
  }();
  return content;
}

Bitmap32 ViewAt(int position) {
  Bitmap32 view(kWidth, kView);
  std::memcpy(view.bits(), Content().row(position), view.byteCount());
  return view;
}

void BM_ScrollStep(benchmark::State& state) {
  Content();
  auto stitcher = std::make_unique<snapzel::ScrollStitcher>(ViewAt(0), snapzel::StitchOptions{});
  int position = 0;
  for (auto _ : state) {
    position += kStep;
    if (position + kView > kContentRows) {
      state.PauseTiming();
      position = kStep;
      stitcher = std::make_unique<snapzel::ScrollStitcher>(ViewAt(0), snapzel::StitchOptions{});
      state.ResumeTiming();
    }
    // Two views a delay apart, equal once settled.
    Bitmap32 first = ViewAt(position);
    Bitmap32 second = ViewAt(position);
    benchmark::DoNotOptimize(first.SameAs(second));
    if (stitcher->AddView(second) != snapzel::StitchStep::Appended) state.SkipWithError("step not measured");
  }
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

// The measurement alone, at an offset the previous step does not give (a full search).
void BM_FindOffsetFullSearch(benchmark::State& state) {
  const snapzel::ViewHashes before = snapzel::HashView(ViewAt(0), 0, kWidth);
  const snapzel::ViewHashes after = snapzel::HashView(ViewAt(kStep), 0, kWidth);
  for (auto _ : state) benchmark::DoNotOptimize(snapzel::FindScrollOffset(before, after, 0, kView, 0, 0.01));
}
BENCHMARK(BM_FindOffsetFullSearch)->Unit(benchmark::kMillisecond);

void BM_HashView(benchmark::State& state) {
  const Bitmap32 view = ViewAt(0);
  for (auto _ : state) benchmark::DoNotOptimize(snapzel::HashView(view, 0, kWidth));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(view.byteCount()));
}
BENCHMARK(BM_HashView)->Unit(benchmark::kMillisecond);

// Assembly of the whole content as the stitcher keeps it (in bands) beside one memcpy of the
// same bytes into fresh memory.
void BM_Assemble(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    snapzel::ScrollStitcher stitcher(ViewAt(0), snapzel::StitchOptions{});
    for (int position = kStep; position + kView <= kContentRows; position += kStep) stitcher.AddView(ViewAt(position));
    state.counters["rows"] = stitcher.rows();
    state.ResumeTiming();
    Bitmap32 result = stitcher.Assemble();
    benchmark::DoNotOptimize(result.bits());
  }
}
BENCHMARK(BM_Assemble)->Unit(benchmark::kMillisecond);

void BM_MemcpyOfResult(benchmark::State& state) {
  const int rows = kView + (kContentRows - kView) / kStep * kStep;  // BM_Assemble's result
  Bitmap32 source(kWidth, rows, snapzel::kOpaqueWhite);
  for (auto _ : state) {
    Bitmap32 copy(kWidth, rows);
    std::memcpy(copy.bits(), source.bits(), source.byteCount());
    benchmark::DoNotOptimize(copy.bits());
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_MemcpyOfResult)->Unit(benchmark::kMillisecond);

// The grab of such an area from the display ($DISPLAY), twice per step for the settle check.
void BM_GrabArea1920x1000(benchmark::State& state) {
  static auto grabber = std::make_unique<snapzel::x11::X11ScreenGrabber>();
  if (!grabber->Available()) {
    state.SkipWithError("no X display");
    return;
  }
  const snapzel::Rect area = snapzel::Rect::FromSize(0, 0, kWidth, kView);
  for (auto _ : state) {
    Bitmap32 image = grabber->GrabArea(area);
    benchmark::DoNotOptimize(image.bits());
  }
}
BENCHMARK(BM_GrabArea1920x1000)->Unit(benchmark::kMillisecond);

}  // namespace
