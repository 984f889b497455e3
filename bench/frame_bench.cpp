// The automatic frame of a 3840 x 2160 capture (a 2-pixel border and the shipped "Classic
// Wood" frame, settings and frame files read as the editor hand-off reads them) beside its
// floor, a plain copy of the capture into reused memory.
//
//   build/bench/frame_bench --benchmark_repetitions=7 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <fstream>

#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "editor/model/FrameSettings.h"
#include "imaging/FrameEffect.h"
#include "support/synthetic_images.h"
#include "unit/scratch_folder.h"

namespace snapzel {
namespace {

const Bitmap32& Capture() {
  static const Bitmap32 image = testing::ScreenshotImage(3840, 2160);
  return image;
}

void CopyFloor(benchmark::State& state) {
  for (auto _ : state) {
    Bitmap32 copy = Capture().Clone();
    benchmark::DoNotOptimize(copy.bits());
  }
}

void AutoFrameBorderAndWood(benchmark::State& state) {
  ScratchFolder dir;
  SetSettingsFilePath(dir.path() + "/snapzel.ini");
  WriteSetting(key::FrameAuto, 1);
  WriteSetting(key::BorderUse, 1);
  WriteSetting(key::BorderWidth, 2);
  WriteSetting(key::FrameUse, 1);
  WriteSetting(key::FrameAutoFile, std::string(SNAPZEL_SOURCE_DIR) + "/resources/resource/frame/wood.ini");
  for (auto _ : state) {
    state.PauseTiming();
    Bitmap32 capture = Capture().Clone();
    state.ResumeTiming();
    if (!ApplyAutoFrame(capture).empty()) state.SkipWithError("the frame could not be applied");
    benchmark::DoNotOptimize(capture.bits());
  }
}

BENCHMARK(CopyFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AutoFrameBorderAndWood)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace snapzel
