// The text box redrawn per keystroke: a 1000 x 600 box with ten lines of 24-point text, smoothed
// and not, with and without the fill; beside Qt drawing the same lines onto a premultiplied
// QImage of that size (the painter's own fast format, cleared each time).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

#include "editor/TextDialog.h"
#include "editor/model/Layer.h"

namespace snapzel {
namespace {

QString Lines() {
  QStringList lines;
  for (int i = 0; i < 10; ++i) lines << QString("Line %1: the quick brown fox jumps over the lazy dog").arg(i);
  return lines.join('\n');
}

QString Family() {
  const QStringList families = TextFontFamilies();
  const int i = static_cast<int>(families.indexOf(QApplication::font().family()));
  return i >= 0 ? families[i] : families.value(0);
}

void BM_RenderTextBox(benchmark::State& state) {
  Layer layer;
  layer.location = {0, 0, 1000, 600};
  TextStyle style;
  style.sizeIndex = 22;
  style.smooth = state.range(0) != 0;
  style.fill = state.range(1) != 0;
  const QString text = Lines();
  const QString family = Family();
  for (auto _ : state) {
    RenderTextBox(layer, text, family, style);
    benchmark::DoNotOptimize(layer.bitmap.bits());
  }
}

void BM_QtTextOnPremultipliedImage(benchmark::State& state) {
  QImage image(1000, 600, QImage::Format_ARGB32_Premultiplied);
  QFont font(Family());
  font.setPixelSize(32);
  const QStringList lines = Lines().split('\n');
  for (auto _ : state) {
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setFont(font);
    const int h = p.fontMetrics().height();
    for (int g = 0; g < lines.size(); ++g) p.drawText(3, g * h + 3 + p.fontMetrics().ascent(), lines[g]);
    p.end();
    benchmark::DoNotOptimize(image.bits());
  }
}

BENCHMARK(BM_RenderTextBox)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"smooth", "fill"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtTextOnPremultipliedImage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace snapzel
