#pragma once
// Arithmetic of the measuring tools over the frozen desktop (protractor, crosshair) and of the
// pixel ruler: angles between rays, the strips a line covers, the crosshair's read-out and the
// ruler's keyboard steps.

#include <string>
#include <vector>

#include "core/Geometry.h"

namespace snapzel {

// The angle in degrees (0 ... 180) between the ray from `centre` to `pointer` and the ray from
// `centre` to `rayEnd`; 0 when either ray has no length. The cosine is clamped to [-1, 1]:
// rounding can push it past 1 for nearly collinear rays, and arccos of that is not a number.
double RayAngleDegrees(Point centre, Point rayEnd, Point pointer);

// The angle as the protractor prints it: at least three characters, two decimals with
// `decimalPoint` (the user's locale), then `unit`.
std::string AngleText(double degrees, const std::string& decimalPoint, const std::string& unit);

// Rectangles that together cover every pixel of the line from `a` to `b` grown by `pad`
// pixels on each side, in bands of at most `band` pixels along the line's longer axis: what to
// repaint when a diagonal line moves, far less than its bounding box.
std::vector<Rect> LineStrips(Point a, Point b, int pad, int band = 32);

// The crosshair's read-out: the distance from the reference point when there is one, else the
// pointer's virtual-screen position (`view` + `desktopTopLeft`).
Point CrossHairReadout(Point view, const Point* reference, Point desktopTopLeft);

// The pixel ruler.
inline constexpr int kRulerMinLength = 8;
inline constexpr int kRulerMaxLength = 2000;
inline constexpr int kRulerThickness = 45;
// Window length after a keyboard step of `delta`, kept within [kRulerMinLength, kRulerMaxLength].
int RulerLengthStep(int length, int delta);
// Alpha level after Increase (more transparent, `more` true) or Decrease: steps of 20 within [30, 220].
int RulerAlphaStep(int alpha, bool moreTransparent);
// Whether a press at `along` (pixels along the ruler from its start) is on the sizing end of a
// ruler `length` long: within 3 pixels of the far end.
bool RulerSizingZone(int along, int length);
// The tick at `position` of the ruler picture, inside its outline: 12 pixels every 50, 5 every
// 10, 3 every 5, else none (0).
int RulerTickLength(int position);

}  // namespace snapzel
