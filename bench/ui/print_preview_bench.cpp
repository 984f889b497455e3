// The print dialog's live preview: rebuilding the page and painting the preview after a margin
// changed, for a 4K screenshot, the preview as large as a desktop shows it. The peer in the same
// run is Qt's own smooth drawing of the full image into the same rectangle, which a preview
// without reduced copies would do on every change.
//
//   build-test/bench/print_preview_bench
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSpinBox>

#include "output/PrintDialog.h"
#include "output/PrintPage.h"
#include "output/PrintPreview.h"
#include "support/synthetic_images.h"

namespace snapzel {
namespace {

Bitmap32 Screenshot4K() {
  Bitmap32 image(3840, 2160, MakePixel(236, 236, 236));
  testing::PaintPhoto(image, 0, 1600, 3840, 560, 7);
  for (int y = 40; y < 1500; y += 22) testing::FillRect(image, 24, y, 900 + (y * 7) % 1800, 2, kOpaqueBlack);
  return image;
}

void BM_PreviewAfterMarginChange(benchmark::State& state) {
  Bitmap32 image = Screenshot4K();
  PrintDialog dialog(image, "Image 1");
  dialog.printer().setOutputFormat(QPrinter::PdfFormat);
  dialog.resize(900, 640);
  dialog.show();
  PrintPreview* preview = dialog.preview();
  QImage target(preview->size(), QImage::Format_RGB32);
  auto* margin = dialog.findChild<QSpinBox*>("edtMarginLeft");
  preview->render(&target);  // the reduced copies are made once, when the dialog first shows
  int value = 10;
  for (auto _ : state) {
    value = value == 10 ? 11 : 10;
    margin->setValue(value);  // rebuilds the page
    preview->render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_PreviewAfterMarginChange)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_QtSmoothDrawOfTheFullImage(benchmark::State& state) {
  Bitmap32 image = Screenshot4K();
  PrintPage page(image);
  QImage target(460, 560, QImage::Format_RGB32);
  QRectF rect = QRectF(10, 200, 440, 248);
  for (auto _ : state) {
    QPainter p(&target);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect, page.PaperImage());
    p.end();
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_QtSmoothDrawOfTheFullImage)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace snapzel
