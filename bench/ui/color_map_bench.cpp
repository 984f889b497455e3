// The palette's colour maps: painting one 256 x 256 field (each of the twelve maps) and one
// slider, beside the floor (filling the same pixels with one value) and Qt's own way of making
// an HSV field (QColor::fromHsv per pixel, as its colour dialog does), measured in the same run.
//
//   build/bench/color_map_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QColor>
#include <algorithm>
#include <vector>

#include "core/ColorMaps.h"

namespace snapzel {
namespace {

std::vector<uint32_t>& Pixels() {
  static std::vector<uint32_t> pixels(kFieldSize * kFieldSize);
  return pixels;
}

void BM_PaintField(benchmark::State& state) {
  const auto map = static_cast<ColorMap>(state.range(0));
  state.SetLabel(std::string(ColorMapName(map)));
  int s = 0;
  for (auto _ : state) {
    PaintField(map, s, Pixels().data());
    s = (s + 37) & 255;
    benchmark::DoNotOptimize(Pixels().data());
  }
}
BENCHMARK(BM_PaintField)->DenseRange(0, kColorMapCount - 1)->Unit(benchmark::kMicrosecond);

void BM_PaintSlider(benchmark::State& state) {
  const auto map = static_cast<ColorMap>(state.range(0));
  state.SetLabel(std::string(ColorMapName(map)));
  for (auto _ : state) {
    PaintSlider(map, 40, 200, Pixels().data());
    benchmark::DoNotOptimize(Pixels().data());
  }
}
BENCHMARK(BM_PaintSlider)->Arg(int(ColorMap::cmHS_L))->Arg(int(ColorMap::cmHV_S))->Unit(benchmark::kMicrosecond);

void BM_FillFloor(benchmark::State& state) {
  uint32_t v = 0xFF000000u;
  for (auto _ : state) {
    std::fill(Pixels().begin(), Pixels().end(), v++);
    benchmark::DoNotOptimize(Pixels().data());
  }
}
BENCHMARK(BM_FillFloor)->Unit(benchmark::kMicrosecond);

// Hue across, saturation down, value fixed: QColor converts each pixel.
void BM_QColorHsvField(benchmark::State& state) {
  for (auto _ : state) {
    uint32_t* p = Pixels().data();
    for (int y = 0; y < kFieldSize; ++y)
      for (int x = 0; x < kFieldSize; ++x) *p++ = QColor::fromHsv(x * 359 / 255, 255 - y, 200).rgb();
    benchmark::DoNotOptimize(Pixels().data());
  }
}
BENCHMARK(BM_QColorHsvField)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snapzel
