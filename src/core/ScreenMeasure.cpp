#include "core/ScreenMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace snapzel {

double RayAngleDegrees(Point centre, Point rayEnd, Point pointer) {
  const double ax = pointer.x - centre.x, ay = pointer.y - centre.y;
  const double bx = rayEnd.x - centre.x, by = rayEnd.y - centre.y;
  const double lengths = std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by);
  if (lengths == 0) return 0;
  const double cosine = std::clamp((ax * bx + ay * by) / lengths, -1.0, 1.0);
  return std::acos(cosine) * 180.0 / std::numbers::pi;
}

std::string AngleText(double degrees, const std::string& decimalPoint, const std::string& unit) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%3.2f", std::isfinite(degrees) ? degrees : 0.0);
  std::string text = buffer;
  const auto dot = text.find('.');
  if (dot != std::string::npos) text.replace(dot, 1, decimalPoint);
  return text + unit;
}

std::vector<Rect> LineStrips(Point a, Point b, int pad, int band) {
  band = std::max(1, band);
  const int dx = b.x - a.x, dy = b.y - a.y;
  const int steps = std::max(std::abs(dx), std::abs(dy));
  std::vector<Rect> strips;
  strips.reserve(static_cast<size_t>(steps / band + 1));
  for (int s = 0; s <= steps; s += band) {
    const int e = std::min(steps, s + band);
    // The line's pixels between steps s and e lie within a box of the two points rounded
    // outwards; one pixel more covers the rounding of a line rasteriser.
    auto at = [&](int step, bool high) {
      if (steps == 0) return a;
      const double t = static_cast<double>(step) / steps;
      const double x = a.x + dx * t, y = a.y + dy * t;
      return Point{static_cast<int>(high ? std::ceil(x) : std::floor(x)), static_cast<int>(high ? std::ceil(y) : std::floor(y))};
    };
    const Point p0 = at(s, false), p1 = at(e, false), q0 = at(s, true), q1 = at(e, true);
    const int left = std::min({p0.x, p1.x, q0.x, q1.x}), right = std::max({p0.x, p1.x, q0.x, q1.x});
    const int top = std::min({p0.y, p1.y, q0.y, q1.y}), bottom = std::max({p0.y, p1.y, q0.y, q1.y});
    strips.push_back({left - pad - 1, top - pad - 1, right + pad + 2, bottom + pad + 2});
    if (e == steps) break;
  }
  return strips;
}

Point CrossHairReadout(Point view, const Point* reference, Point desktopTopLeft) {
  if (reference) return {view.x - reference->x, view.y - reference->y};
  return {view.x + desktopTopLeft.x, view.y + desktopTopLeft.y};
}

int RulerLengthStep(int length, int delta) { return std::clamp(length + delta, kRulerMinLength, kRulerMaxLength); }

int RulerAlphaStep(int alpha, bool moreTransparent) {
  return moreTransparent ? std::max(30, alpha - 20) : std::min(220, alpha + 20);
}

bool RulerSizingZone(int along, int length) { return std::abs(length - along) <= 3; }

int RulerTickLength(int position) {
  if (position % 50 == 0) return 12;
  if (position % 10 == 0) return 5;
  if (position % 5 == 0) return 3;
  return 0;
}

}  // namespace snapzel
