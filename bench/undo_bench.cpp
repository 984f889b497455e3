// Undo snapshots of a 3840 x 2160 screenshot: what a push costs the user interface (a plain
// copy) beside the background compression, what an Undo costs (expanding), and the bytes one
// snapshot and a full history keep against their raw size.
//
//   build/bench/undo_bench --benchmark_repetitions=7 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>

#include "editor/model/ImageDocument.h"
#include "imaging/Bitmap32.h"
#include "imaging/Bitmap32Undo.h"
#include "imaging/CompressedBitmap.h"
#include "support/quiet_document_host.h"
#include "support/synthetic_images.h"

namespace snapzel {
namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

const Bitmap32& Screenshot() {
  static const Bitmap32 image = testing::ScreenshotImage(kWidth, kHeight);
  return image;
}

const Bitmap32& Photo() {
  static const Bitmap32 image = testing::PhotoImage(kWidth, kHeight);
  return image;
}

void Sizes(benchmark::State& state, const CompressedBitmap& c) {
  state.counters["raw_MB"] = static_cast<double>(c.rawBytes()) / 1e6;
  state.counters["stored_MB"] = static_cast<double>(c.storedBytes()) / 1e6;
  state.counters["ratio"] = static_cast<double>(c.rawBytes()) / static_cast<double>(c.storedBytes());
}

// The floor: a raw copy into reused memory, as an uncompressed undo slot would take.
void RawCopy(benchmark::State& state) {
  const Bitmap32& image = Screenshot();
  for (auto _ : state) {
    Bitmap32 copy = image.Clone();
    benchmark::DoNotOptimize(copy.bits());
  }
}

// TakeSnapshot as the user interface waits for it: the push, compression left to the
// background thread.
void PushSnapshot(benchmark::State& state) {
  const Bitmap32& image = Screenshot();
  Bitmap32Undo undo(10);
  for (auto _ : state) {
    undo.Push(image);
    state.PauseTiming();
    undo.WaitUntilCompressed();
    state.ResumeTiming();
  }
}

// The background work per snapshot, on one core and on all.
void CompressScreenshot(benchmark::State& state) {
  const Bitmap32& image = Screenshot();
  CompressedBitmap c;
  for (auto _ : state) c = CompressedBitmap::Compress(image, static_cast<int>(state.range(0)));
  Sizes(state, c);
}

// Incompressible pixels: the worst case.
void CompressPhoto(benchmark::State& state) {
  const Bitmap32& image = Photo();
  CompressedBitmap c;
  for (auto _ : state) c = CompressedBitmap::Compress(image, 1);
  Sizes(state, c);
}

// Undo: the newest compressed entry expanded into the image.
void PopSnapshot(benchmark::State& state) {
  const Bitmap32& image = Screenshot();
  Bitmap32Undo undo(10);
  Bitmap32 target;
  for (auto _ : state) {
    state.PauseTiming();
    undo.Push(image);
    undo.WaitUntilCompressed();
    state.ResumeTiming();
    undo.Pop(target);
    benchmark::DoNotOptimize(target.bits());
  }
}

// Both lists full, ten entries each, a corner changed each time: the bound on a history's
// memory, against twenty raw copies.
void FullHistory(benchmark::State& state) {
  Bitmap32 image = Screenshot().Clone();
  size_t stored = 0;
  for (auto _ : state) {
    Bitmap32Undo undo(10), redo(10);
    for (int i = 0; i < 20; ++i) {
      image.at(i, i) = MakePixel(static_cast<uint8_t>(i), 0, 0);
      (i < 10 ? undo : redo).Push(image);
    }
    undo.WaitUntilCompressed();
    redo.WaitUntilCompressed();
    stored = undo.storedBytes() + redo.storedBytes();
  }
  state.counters["history_MB"] = static_cast<double>(stored) / 1e6;
  state.counters["raw_history_MB"] = 20.0 * static_cast<double>(image.byteCount()) / 1e6;
}


long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// A document's TakeSnapshot, as a tool runs it before changing the image.
void DocumentTakeSnapshot(benchmark::State& state) {
  testing::QuietDocumentHost host;
  ImageDocument doc(Screenshot().Clone(), host);
  for (auto _ : state) {
    doc.TakeSnapshot();
    state.PauseTiming();
    doc.undoList().WaitUntilCompressed();
    state.ResumeTiming();
  }
}

// A document's Undo: the image goes to the redo list, the newest snapshot comes back.
void DocumentUndo(benchmark::State& state) {
  testing::QuietDocumentHost host;
  ImageDocument doc(Screenshot().Clone(), host);
  for (auto _ : state) {
    state.PauseTiming();
    doc.TakeSnapshot();
    doc.undoList().WaitUntilCompressed();
    state.ResumeTiming();
    doc.Undo();
  }
}

// Ten edits then ten Undo commands on a 4K screenshot (every Undo moves an entry from one list
// to the other, so this is the most a document holds): the history's bytes and how much the
// process grew, against ten raw copies.
void DocumentFullHistoryMemory(benchmark::State& state) {
  for (auto _ : state) {
    testing::QuietDocumentHost host;
    ImageDocument doc(Screenshot().Clone(), host);
    const long before = ResidentBytes();
    for (int i = 0; i < 10; ++i) {
      doc.TakeSnapshot();
      doc.image().at(i, i) = MakePixel(static_cast<uint8_t>(i), 1, 2);
    }
    for (int i = 0; i < 10; ++i) doc.Undo();
    doc.undoList().WaitUntilCompressed();
    doc.redoList().WaitUntilCompressed();
    const size_t stored = doc.undoList().storedBytes() + doc.redoList().storedBytes();
    state.counters["history_MB"] = static_cast<double>(stored) / 1e6;
    state.counters["process_growth_MB"] = static_cast<double>(ResidentBytes() - before) / 1e6;
    state.counters["raw_history_MB"] = 10.0 * static_cast<double>(doc.image().byteCount()) / 1e6;
  }
}

BENCHMARK(DocumentTakeSnapshot)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DocumentUndo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DocumentFullHistoryMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(RawCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PushSnapshot)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CompressScreenshot)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CompressPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PopSnapshot)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FullHistory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
}  // namespace snapzel
