// The drawing tools at 4K: a Line drag of 100 moves through the document's mouse (the shape
// layer, the arrow line, the clearing of the last move's box), and the flood fill on the striped
// picture that bench/flood_fill_compare.sh also gives ImageMagick.
#include <benchmark/benchmark.h>

#include <chrono>

#include "editor/model/DocumentMouse.h"
#include "imaging/FloodFill.h"
#include "support/quiet_document_host.h"
#include "ui/BitmapPainter.h"

namespace snapzel {
namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

class LineHost : public testing::QuietDocumentHost {
 public:
  EditorTool CurrentTool() const override { return EditorTool::Line; }
  ToolSettings CurrentToolSettings() const override {
    ToolSettings s;
    s.penWidth = 3;
    return s;
  }
  std::unique_ptr<ShapePainter> MakePainter(Bitmap32& target) const override { return ui::MakeBitmapPainter(target); }
};

void BM_LineDrag100Moves4K(benchmark::State& state) {
  LineHost host;
  ImageDocument doc(Bitmap32(kWidth, kHeight, kOpaqueWhite), host);
  DocumentMouse mouse(doc);
  const ViewTransform view;
  for (auto _ : state) {
    mouse.Down({{100.5, 100.5}, kLeftButton}, view);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= 100; ++i) {
      const double t = i / 100.0;
      mouse.Move({{100.5 + t * 3500, 100.5 + t * 1900 * (i % 2 ? 1 : 0.9)}, kLeftButton}, view);
    }
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    mouse.Up({{3600.5, 2000.5}, 0}, view);
    doc.Undo();
  }
  state.counters["ms_per_move"] = benchmark::Counter(
      100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LineDrag100Moves4K)->UseManualTime()->Unit(benchmark::kMillisecond);

// Vertical black stripes every 8 pixels, gaps alternately at the top and at the bottom: one
// region winding through the whole picture.
void PaintStripes(Bitmap32& b) {
  for (int x = 8; x < b.width(); x += 8) {
    const bool gapAtTop = (x / 8) % 2 == 0;
    for (int y = gapAtTop ? 1 : 0; y < b.height() - (gapAtTop ? 0 : 1); ++y) b.at(x, y) = kOpaqueBlack;
  }
}

void BM_FloodFillStripes4K(benchmark::State& state) {
  Bitmap32 b(kWidth, kHeight, kOpaqueWhite);
  PaintStripes(b);
  bool red = true;
  for (auto _ : state) {
    // Alternating colours: every run fills the whole region again.
    FloodFill(b, {0, 0}, red ? 0xFFFF0000u : kOpaqueWhite);
    red = !red;
  }
}
BENCHMARK(BM_FloodFillStripes4K)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace snapzel
