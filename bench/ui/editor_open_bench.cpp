// Opening images in the editor: an 8K PNG from OpenImageFile to the first paint of its view,
// and the memory one open 4K document costs.
//
//   build/bench/editor_open_bench   (the open is repeated seven times; read the median)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/ProgramState.h"
#include "core/Settings.h"
#include "editor/DocumentWindow.h"
#include "editor/EditorWindow.h"
#include "editor/LayeredImageView.h"
#include "output/ImageFileReader.h"

namespace snapzel {
namespace {

namespace fs = std::filesystem;

// A screenshot-like picture: flat panels, text and a photo-like gradient strip.
std::string MakePng(int width, int height) {
  const std::string path = (fs::temp_directory_path() / ("snapzel-bench-" + std::to_string(width) + "x" +
                                                         std::to_string(height) + ".png")).string();
  if (fs::exists(path)) return path;
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(236, 236, 236));
  QPainter p(&image);
  for (int x = 0; x < width; x += 480) p.fillRect(x + 8, 8, 460, height - 16, QColor(255, 255, 255));
  QFont f = p.font();
  f.setPixelSize(14);
  p.setFont(f);
  for (int y = 40; y < height; y += 22)
    p.drawText(24, y, QString("Line %1 of a document window with some text in it").arg(y));
  QLinearGradient g(0, 0, width, height / 4);
  g.setColorAt(0, Qt::darkBlue);
  g.setColorAt(1, Qt::yellow);
  p.fillRect(0, height * 3 / 4, width, height / 4, g);
  p.end();
  image.save(QString::fromStdString(path), "PNG");
  return path;
}

long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

struct Editor {
  Editor() {
    SetSettingsFilePath((fs::temp_directory_path() / "snapzel-bench.ini").string());
    window.resize(1600, 1000);
    window.show();
    QApplication::processEvents();
  }
  void CloseAll() {
    window.CloseAllDocumentsWithoutPrompt();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
  EditorWindow window;
};

void BM_Open8kPngToFirstPaint(benchmark::State& state) {
  const std::string path = MakePng(7680, 4320);
  Editor editor;
  for (auto _ : state) {
    bool painted = false;
    QElapsedTimer timer;
    timer.start();
    editor.window.OpenImageFile(path);
    DocumentWindow* doc = editor.window.ActiveDocument();
    QObject::connect(doc->view(), &LayeredImageView::imagePainted, [&] { painted = true; });
    while (!painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    editor.CloseAll();
  }
}
BENCHMARK(BM_Open8kPngToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

// The decoder alone, to tell what the editor adds to the open.
void BM_Read8kPng(benchmark::State& state) {
  const std::string path = MakePng(7680, 4320);
  for (auto _ : state) {
    Bitmap32 image = ReadImageFile(path);
    benchmark::DoNotOptimize(image.bits());
  }
}
BENCHMARK(BM_Read8kPng)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

// A peer in the same run: Qt's own PNG reader, converted to the same 32-bit layout.
void BM_QtRead8kPng(benchmark::State& state) {
  const std::string path = MakePng(7680, 4320);
  for (auto _ : state) {
    QImage image = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_QtRead8kPng)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

void BM_MemoryPerOpen4kDocument(benchmark::State& state) {
  const std::string path = MakePng(3840, 2160);
  constexpr int kDocuments = 6;
  Editor editor;
  for (auto _ : state) {
    editor.window.OpenImageFile(path);  // warm the caches, then measure further documents
    QApplication::processEvents();
    const long before = ResidentBytes();
    for (int i = 0; i < kDocuments; ++i) editor.window.OpenImageFile(path);
    QApplication::processEvents();
    const long after = ResidentBytes();
    state.counters["MiB_per_document"] = static_cast<double>(after - before) / kDocuments / (1024.0 * 1024.0);
    state.counters["pixel_MiB"] = 3840.0 * 2160.0 * 4.0 / (1024.0 * 1024.0);
    editor.CloseAll();
  }
}
BENCHMARK(BM_MemoryPerOpen4kDocument)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace snapzel
