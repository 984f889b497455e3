#pragma once
// Inverting marks over the frozen picture: every pixel is drawn in not-xor mode, so drawing a
// mark twice restores the picture, and a mark shows on any colour.

#include <QPainter>

#include "core/Geometry.h"
#include "core/Region.h"

namespace snapzel {

inline void NotXorFill(QPainter& p, const Rect& r, QRgb rgb) {
  if (r.IsEmpty()) return;
  p.save();
  p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  p.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), QColor::fromRgb(rgb));
  p.restore();
}

// The outline of `r` drawn with a pen `width` pixels wide, inside `r`; no pixel twice.
inline void NotXorOutline(QPainter& p, const Rect& r, int width, QRgb rgb) {
  if (r.IsEmpty()) return;
  const int w = std::min(width, std::max(1, std::min(r.Width(), r.Height()) / 2));
  NotXorFill(p, {r.left, r.top, r.right, r.top + w}, rgb);
  if (r.Height() > w) NotXorFill(p, {r.left, std::max(r.top + w, r.bottom - w), r.right, r.bottom}, rgb);
  NotXorFill(p, {r.left, r.top + w, r.left + w, r.bottom - w}, rgb);
  if (r.Width() > w) NotXorFill(p, {std::max(r.left + w, r.right - w), r.top + w, r.right, r.bottom - w}, rgb);
}

inline void NotXorRegion(QPainter& p, const Region& region, QRgb rgb) {
  for (const Rect& r : region.rects()) NotXorFill(p, r, rgb);
}

// The strips an outline of `r`, `width` pixels wide, covers: what to repaint when it moves.
inline Region OutlineArea(const Rect& r, int width) {
  if (r.IsEmpty()) return {};
  return Subtract(Region(r), Region({r.left + width, r.top + width, r.right - width, r.bottom - width}));
}

}  // namespace snapzel
