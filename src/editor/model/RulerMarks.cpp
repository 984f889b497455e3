#include "editor/model/RulerMarks.h"

#include "editor/model/ViewGeometry.h"

namespace snapzel {
namespace {

// Multiples of a divisor that rounds to 0 at tiny scales never count.
bool MultipleOf(int v, int divisor) { return divisor != 0 && v % divisor == 0; }

}  // namespace

std::vector<RulerMark> RulerMarks(double scale, int offset, int length) {
  std::vector<RulerMark> marks;
  if (scale <= 0) return marks;
  const int z = RoundEven(2 * scale);
  const int d100 = RoundEven(scale * 100), d200 = RoundEven(scale * 200), d50 = RoundEven(scale * 50);
  const int d10 = RoundEven(scale * 10), d20 = RoundEven(scale * 20);
  const bool zoomedOut = scale < 1;
  for (int i = 0; i < length; ++i) {
    const int v = i + offset - z;
    if (MultipleOf(v, d100) && (!zoomedOut || MultipleOf(v, d200)))
      marks.push_back({i, RulerMarkKind::Line, RoundEven(v / scale)});
    else if (MultipleOf(v, d50) && !zoomedOut)
      marks.push_back({i, RulerMarkKind::LongTick, 0});
    else if (MultipleOf(v, d10) && (!zoomedOut || MultipleOf(v, d20)))
      marks.push_back({i, RulerMarkKind::ShortTick, 0});
  }
  return marks;
}

int RulerMarkerPixel(double scale, int offset, int mousePos) {
  return RoundEven(mousePos * scale + (RoundEven(2 * scale) - offset));
}

int RulerOffsetFor(double scale, double imageStart) { return RoundEven(2 * scale) - RoundEven(imageStart); }

}  // namespace snapzel
