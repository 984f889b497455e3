// Encoding a 3840 x 2160 screenshot-like image: PNG (ours on all cores, ours on one core,
// libpng with the same settings), JPEG q90 and GIF with the octree palette.
//   build/bench/codecs_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include "LibpngReference.h"
#include "imaging/codecs/GifCodec.h"
#include "imaging/codecs/JpegCodec.h"
#include "imaging/codecs/PngCodec.h"
#include "support/synthetic_images.h"

namespace {

using namespace snapzel;

const Bitmap32& Screenshot() {
  static const Bitmap32 image = testing::ScreenshotImage(3840, 2160);
  return image;
}

template <typename Encode>
void Run(benchmark::State& state, Encode encode) {
  const Bitmap32& image = Screenshot();
  size_t bytes = 0;
  for (auto _ : state) {
    MemorySink sink;
    sink.bytes.reserve(size_t{32} << 20);
    encode(image, sink);
    bytes = sink.bytes.size();
    benchmark::DoNotOptimize(sink.bytes.data());
  }
  state.counters["bytes"] = double(bytes);
}

void EncodePngAllCores(benchmark::State& s) { Run(s, [](const Bitmap32& i, MemorySink& o) { EncodePng(i, o); }); }
void EncodePngOneCore(benchmark::State& s) { Run(s, [](const Bitmap32& i, MemorySink& o) { EncodePng(i, o, 1); }); }
void EncodePngLibpng(benchmark::State& s) { Run(s, [](const Bitmap32& i, MemorySink& o) { bench::EncodePngWithLibpng(i, o); }); }
void EncodeJpegQ90(benchmark::State& s) { Run(s, [](const Bitmap32& i, MemorySink& o) { EncodeJpeg(i, o); }); }
void EncodeGif256(benchmark::State& s) { Run(s, [](const Bitmap32& i, MemorySink& o) { EncodeGif(i, o); }); }
void GifPaletteOnly(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(BuildGifPalette(Screenshot()));
}

BENCHMARK(EncodePngAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EncodePngOneCore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EncodePngLibpng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EncodeJpegQ90)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EncodeGif256)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GifPaletteOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
