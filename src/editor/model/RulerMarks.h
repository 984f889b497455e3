#pragma once
// What the canvas rulers draw: for every pixel along a ruler, a numbered line, a long or a short
// tick, or nothing, from the view's scale and scroll offset; and where the pointer marker goes.

#include <vector>

namespace snapzel {

enum class RulerMarkKind {
  Line,       // across the whole ruler, with a number
  LongTick,   // 8 pixels from the base edge
  ShortTick,  // 4 pixels
};

struct RulerMark {
  int pixel = 0;
  RulerMarkKind kind = RulerMarkKind::ShortTick;
  int label = 0;  // for lines: the image pixel numbered
  friend bool operator==(const RulerMark&, const RulerMark&) = default;
};

// The marks of a ruler `length` pixels long. Image pixel p lies at ruler pixel
// p x scale + round(2 x scale) - offset.
std::vector<RulerMark> RulerMarks(double scale, int offset, int length);

// The ruler pixel of the pointer marker for the image pixel `mousePos`.
int RulerMarkerPixel(double scale, int offset, int mousePos);

// The offset that puts image pixel 0 at ruler pixel `imageStart` (the view feeds the rulers
// this, so that their marks fall on the image's pixels at every scale).
int RulerOffsetFor(double scale, double imageStart);

}  // namespace snapzel
