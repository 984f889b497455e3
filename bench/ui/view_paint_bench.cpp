// Painting the document view: an 8K screenshot in a 1920 x 1080 viewport at 25%, 100% and
// 1600%, scrolled to the middle (median ms per frame), and Qt's own smooth scaling of the same
// picture to 25% as a peer in the same run.
//
//   build/bench/view_paint_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include "editor/LayeredImageView.h"
#include "editor/model/DocumentMouse.h"
#include "editor/model/ImageDocument.h"
#include "support/quiet_document_host.h"
#include "support/synthetic_images.h"

namespace snapzel {
namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;

// Changes of the image reach the view.
class BenchHost : public testing::QuietDocumentHost {
 public:
  LayeredImageView* view = nullptr;
  void ImageReplaced() override {
    if (view) view->ImageReplaced();
  }
  void AreaChanged(const FloatRect& area) override {
    if (view) view->AreaChanged(area);
  }
};

struct Fixture {
  Fixture() : doc(testing::ScreenshotImage(7680, 4320), host), mouse(doc), view(doc, mouse) {
    host.view = &view;
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(kViewWidth, kViewHeight);
    view.show();
    doc.SetupCanvasHandles();
    QApplication::processEvents();
  }
  void Zoom(double scale) {
    view.SetScale(scale);
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum() / 2);
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    view.viewport()->repaint();  // the first paint at a scale below 100% makes the reduced copies
  }
  BenchHost host;
  ImageDocument doc;
  DocumentMouse mouse;
  LayeredImageView view;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void PaintAt(benchmark::State& state, double scale) {
  Fixture& f = Shared();
  f.Zoom(scale);
  for (auto _ : state) f.view.viewport()->repaint();
  state.counters["viewport_px"] = static_cast<double>(f.view.viewport()->width()) * f.view.viewport()->height();
}

void Paint25(benchmark::State& state) { PaintAt(state, 0.25); }
void Paint100(benchmark::State& state) { PaintAt(state, 1); }
void Paint1600(benchmark::State& state) { PaintAt(state, 16); }

// A change of the whole image (an effect, an undo) at 25%: the reduced copies are made again.
void PaintAfterImageChange25(benchmark::State& state) {
  Fixture& f = Shared();
  f.Zoom(0.25);
  for (auto _ : state) {
    f.view.AreaChanged({0, 0, 7680, 4320});
    f.view.viewport()->repaint();
  }
}

// A brush-sized change at 25%: only its part of the reduced copies is made again.
void PaintAfterSmallChange25(benchmark::State& state) {
  Fixture& f = Shared();
  f.Zoom(0.25);
  for (auto _ : state) {
    f.view.AreaChanged({3800, 2100, 3840, 2140});
    f.view.viewport()->repaint();
  }
}

// The peer: QPainter's smooth (bilinear) scaling of the whole picture to 25%.
void QtSmoothScale25(benchmark::State& state) {
  const Bitmap32& image = Shared().doc.image();
  const QImage source(reinterpret_cast<const uchar*>(image.bits()), image.width(), image.height(), image.stride(),
                      QImage::Format_ARGB32);
  QImage target(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&target);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, kViewWidth, kViewHeight), source);
  }
}

BENCHMARK(Paint25)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Paint100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Paint1600)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PaintAfterImageChange25)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PaintAfterSmallChange25)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QtSmoothScale25)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace snapzel
