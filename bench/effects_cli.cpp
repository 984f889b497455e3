// The editor's effects timed in this process, for effects_compare.py:
//   snapzel_effects --screenshot OUT.bmp   writes the 3840 x 2160 test screenshot
//   snapzel_effects RUNS                   times every effect on it, on one thread and on all
//                                          cores, and a memcpy of the image (the floor)
// and prints one line per effect: name, median ms on one thread, median ms on all cores.
// One thread is timed by the thread's processor time, so other work on a shared machine does
// not count; all cores by the wall clock. The working image lives in memory that was touched before (as the editor's image does);
// each run starts from a fresh copy of the screenshot, which is not timed.

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "imaging/ColorEffects.h"
#include "imaging/Convolve3x3.h"
#include "imaging/FlipRotate.h"
#include "imaging/Pixelate.h"
#include "imaging/ResizeImage.h"
#include "imaging/codecs/ImageCodecs.h"
#include "support/synthetic_images.h"

namespace {

using namespace snapzel;

struct Effect {
  const char* name;
  std::function<void(Bitmap32&, int threads)> run;
};

const std::vector<Effect>& Effects() {
  static const std::vector<Effect> effects = {
      {"invert", [](Bitmap32& b, int t) { InvertColors(b, t); }},
      {"grayscale", [](Bitmap32& b, int t) { Grayscale(b, t); }},
      {"brightness_contrast", [](Bitmap32& b, int t) { AdjustBrightnessContrast(b, 20, 30, t); }},
      {"hue_saturation", [](Bitmap32& b, int t) { AdjustHueSaturation(b, b, -20, 30, t); }},
      {"blur", [](Bitmap32& b, int t) { Convolve3x3(kBlurKernel, kBlurDivisor, 0, b, t); }},
      {"sharpen", [](Bitmap32& b, int t) { Convolve3x3(kSharpenKernel, kSharpenDivisor, 0, b, t); }},
      {"pixelate_1", [](Bitmap32& b, int t) { Pixelate(b, b, 1, t); }},
      {"resize_50", [](Bitmap32& b, int t) { ResizeImage(b, b.width() / 2, b.height() / 2, t); }},
      {"rotate_90", [](Bitmap32& b, int t) { Rotate90(b, t); }},
      {"rotate_180", [](Bitmap32& b, int t) { Rotate180(b, t); }},
      {"rotate_270", [](Bitmap32& b, int t) { Rotate270(b, t); }},
      {"flip_vertical", [](Bitmap32& b, int t) { FlipVertical(b, t); }},
      {"flip_horizontal", [](Bitmap32& b, int t) { FlipHorizontal(b, t); }},
  };
  return effects;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Milliseconds on the wall clock, or of this thread's processor time.
double Now(bool threadTime) {
  if (!threadTime)
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--screenshot") {
    WriteImageFile(argv[2], testing::ScreenshotImage(3840, 2160), ImageFormat::Bmp);
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s --screenshot OUT.bmp | RUNS\n", argv[0]);
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const Bitmap32 source = testing::ScreenshotImage(3840, 2160);
  Bitmap32 work = source.Clone();
  auto restore = [&] {
    if (work.width() != source.width() || work.height() != source.height()) work = Bitmap32(source.width(), source.height());
    std::memcpy(work.bits(), source.bits(), source.byteCount());
  };

  std::vector<double> copies;
  for (int i = 0; i < runs; ++i) {
    const double start = Now(true);
    std::memcpy(work.bits(), source.bits(), source.byteCount());
    copies.push_back(Now(true) - start);
  }
  std::printf("memcpy\t%.2f\t%.2f\n", Median(copies), Median(copies));

  for (const Effect& e : Effects()) {
    double medians[2];
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<double> times;
      for (int i = 0; i < runs + 1; ++i) {  // the first run only warms up
        restore();
        const double start = Now(pass == 0);
        e.run(work, pass == 0 ? 1 : 0);
        if (i > 0) times.push_back(Now(pass == 0) - start);
      }
      medians[pass] = Median(times);
    }
    std::printf("%s\t%.2f\t%.2f\n", e.name, medians[0], medians[1]);
    std::fflush(stdout);
  }
  return 0;
}
