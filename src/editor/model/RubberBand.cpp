#include "editor/model/RubberBand.h"

#include <algorithm>
#include <cmath>

namespace snapzel {

DragKind RubberBandHitTest(const FloatRect& rect, PointF p, const RubberBandHandles& handles, double grab) {
  const double midX = (rect.left + rect.right) / 2;
  const double midY = (rect.top + rect.bottom) / 2;
  const bool insideX = p.x >= rect.left && p.x <= rect.right;
  const bool insideY = p.y >= rect.top && p.y <= rect.bottom;
  // Handles reach `grab` beyond the edges; inside a movable band they reach at most a quarter of
  // its size, so that a small band keeps a middle to move it by.
  const double inX = handles.centre ? std::min(grab, rect.Width() / 4) : grab;
  const double inY = handles.centre ? std::min(grab, rect.Height() / 4) : grab;
  const bool nearL = p.x >= rect.left - grab && p.x <= rect.left + inX;
  const bool nearR = p.x <= rect.right + grab && p.x >= rect.right - inX;
  const bool nearT = p.y >= rect.top - grab && p.y <= rect.top + inY;
  const bool nearB = p.y <= rect.bottom + grab && p.y >= rect.bottom - inY;
  const bool alongX = handles.wholeEdges ? (p.x >= rect.left - grab && p.x <= rect.right + grab) : std::abs(p.x - midX) <= grab;
  const bool alongY = handles.wholeEdges ? (p.y >= rect.top - grab && p.y <= rect.bottom + grab) : std::abs(p.y - midY) <= grab;

  if (handles.corners) {
    if (nearR && nearB) return DragKind::BottomRight;
    if (nearL && nearB) return DragKind::BottomLeft;
    if (nearR && nearT) return DragKind::TopRight;
    if (nearL && nearT) return DragKind::TopLeft;
  }
  if (handles.sides) {
    if (nearR && alongY) return DragKind::Right;
    if (nearB && alongX) return DragKind::Bottom;
    if (nearL && alongY) return DragKind::Left;
    if (nearT && alongX) return DragKind::Top;
  }
  if (handles.centre && insideX && insideY) return DragKind::Move;
  return DragKind::None;
}

FloatRect DraggedRect(DragKind kind, const FloatRect& start, double dx, double dy, double minSize) {
  FloatRect r = start;
  const bool left = kind == DragKind::Left || kind == DragKind::TopLeft || kind == DragKind::BottomLeft;
  const bool right = kind == DragKind::Right || kind == DragKind::TopRight || kind == DragKind::BottomRight;
  const bool top = kind == DragKind::Top || kind == DragKind::TopLeft || kind == DragKind::TopRight;
  const bool bottom = kind == DragKind::Bottom || kind == DragKind::BottomLeft || kind == DragKind::BottomRight;
  if (kind == DragKind::Move) return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
  if (left) r.left = std::min(start.left + dx, start.right - minSize);
  if (right) r.right = std::max(start.right + dx, start.left + minSize);
  if (top) r.top = std::min(start.top + dy, start.bottom - minSize);
  if (bottom) r.bottom = std::max(start.bottom + dy, start.top + minSize);
  return r;
}

FloatRect RoundDraggedRect(DragKind kind, const FloatRect& old, const FloatRect& dragged) {
  FloatRect r = dragged;
  auto round = [](double v) { return static_cast<double>(RoundEven(v)); };
  switch (kind) {
    case DragKind::Move:
      r.left = round(dragged.left);
      r.top = round(dragged.top);
      r.right = r.left + round(old.Width());
      r.bottom = r.top + round(old.Height());
      break;
    case DragKind::Left: r.left = round(r.left); break;
    case DragKind::Right: r.right = round(r.right); break;
    case DragKind::Top: r.top = round(r.top); break;
    case DragKind::Bottom: r.bottom = round(r.bottom); break;
    case DragKind::TopLeft: r.left = round(r.left); r.top = round(r.top); break;
    case DragKind::TopRight: r.right = round(r.right); r.top = round(r.top); break;
    case DragKind::BottomLeft: r.left = round(r.left); r.bottom = round(r.bottom); break;
    case DragKind::BottomRight: r.right = round(r.right); r.bottom = round(r.bottom); break;
    case DragKind::None: break;
  }
  return r;
}

CanvasAnchor AnchorOf(DragKind kind) {
  switch (kind) {
    case DragKind::Left: return CanvasAnchor::Left;
    case DragKind::Top: return CanvasAnchor::Top;
    case DragKind::Bottom: return CanvasAnchor::Bottom;
    case DragKind::TopLeft: return CanvasAnchor::TopLeft;
    case DragKind::TopRight: return CanvasAnchor::TopRight;
    case DragKind::BottomLeft: return CanvasAnchor::BottomLeft;
    case DragKind::BottomRight: return CanvasAnchor::BottomRight;
    default: return CanvasAnchor::Right;
  }
}

}  // namespace snapzel
