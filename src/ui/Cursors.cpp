#include "ui/Cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>
#include <map>

namespace snapzel::ui {
namespace {

constexpr int kSize = 32;

struct CursorEntry {
  CursorId id;
  std::string_view name;
};

constexpr std::array kNames{
    CursorEntry{CursorId::Move, "MoveCursor"},         CursorEntry{CursorId::Move2, "Move2Cursor"},
    CursorEntry{CursorId::SelectRect, "SelectRectCursor"}, CursorEntry{CursorId::Pen, "PenCursor"},
    CursorEntry{CursorId::Brush, "BrushCursor"},       CursorEntry{CursorId::Eraser, "EraserCursor"},
    CursorEntry{CursorId::PaintBucket, "PaintBucketCursor"}, CursorEntry{CursorId::Zoom, "ZoomCursor"},
    CursorEntry{CursorId::Spuit, "SpuitCursor"},       CursorEntry{CursorId::Cross, "CrossCursor"},
};

std::map<int, QCursor>& Registry() {
  static std::map<int, QCursor> cursors;
  return cursors;
}

// Every shape is drawn black on a white outline, so it shows on any background.
void Outlined(QPainter& p, const QPainterPath& path, qreal width = 1.0) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
}

void Filled(QPainter& p, const QPainterPath& path, const QColor& fill) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(fill);
  p.drawPath(path);
}

QPainterPath CrossPath(int cx, int cy, int arm, int gap) {
  QPainterPath path;
  path.moveTo(cx - arm, cy + 0.5);
  path.lineTo(cx - gap, cy + 0.5);
  path.moveTo(cx + gap + 1, cy + 0.5);
  path.lineTo(cx + arm + 1, cy + 0.5);
  path.moveTo(cx + 0.5, cy - arm);
  path.lineTo(cx + 0.5, cy - gap);
  path.moveTo(cx + 0.5, cy + gap + 1);
  path.lineTo(cx + 0.5, cy + arm + 1);
  return path;
}

QPainterPath ArrowCross(int c, int arm) {
  QPainterPath path;
  path.moveTo(c - arm, c + 0.5);
  path.lineTo(c + arm + 1, c + 0.5);
  path.moveTo(c + 0.5, c - arm);
  path.lineTo(c + 0.5, c + arm + 1);
  const qreal h = 3.5;
  for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
    const qreal tipX = c + 0.5 + dx * (arm + 0.5), tipY = c + 0.5 + dy * (arm + 0.5);
    path.moveTo(tipX - dx * h + dy * h, tipY - dy * h + dx * h);
    path.lineTo(tipX, tipY);
    path.lineTo(tipX - dx * h - dy * h, tipY - dy * h - dx * h);
  }
  return path;
}

// A tool drawn along the diagonal from the bottom-left hot spot: `tip` long tip, `body` long
// body of `bodyWidth`, filled with `fill`.
QPixmap DiagonalTool(qreal tip, qreal body, qreal bodyWidth, const QColor& fill, bool pointedTip) {
  QPixmap pm(kSize, kSize);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(1.5, kSize - 1.5);
  p.rotate(-45);
  QPainterPath bodyPath;
  bodyPath.addRect(QRectF(tip, -bodyWidth / 2, body, bodyWidth));
  QPainterPath tipPath;
  if (pointedTip) {
    tipPath.moveTo(0, 0);
    tipPath.lineTo(tip, -bodyWidth / 2);
    tipPath.lineTo(tip, bodyWidth / 2);
    tipPath.closeSubpath();
  } else {
    tipPath.addRoundedRect(QRectF(0, -bodyWidth / 2 + 1, tip, bodyWidth - 2), 1.5, 1.5);
  }
  Filled(p, bodyPath, fill);
  Filled(p, tipPath, pointedTip ? QColor(240, 220, 180) : QColor(60, 60, 60));
  return pm;
}

QPixmap Blank() {
  QPixmap pm(kSize, kSize);
  pm.fill(Qt::transparent);
  return pm;
}

QCursor Draw(CursorId id) {
  QPixmap pm = Blank();
  switch (id) {
    case CursorId::Cross: {
      QPainter p(&pm);
      Outlined(p, CrossPath(15, 15, 12, 2));
      return QCursor(pm, 15, 15);
    }
    case CursorId::SelectRect: {
      QPainter p(&pm);
      Outlined(p, CrossPath(7, 7, 6, 1));
      QPainterPath box;
      box.addRect(QRectF(12.5, 12.5, 14, 11));
      p.setPen(QPen(Qt::white, 1));
      p.drawPath(box);
      p.setPen(QPen(Qt::black, 1, Qt::DotLine));
      p.drawPath(box);
      return QCursor(pm, 7, 7);
    }
    case CursorId::Move:
    case CursorId::Move2: {
      QPainter p(&pm);
      p.setRenderHint(QPainter::Antialiasing);
      Outlined(p, ArrowCross(15, id == CursorId::Move ? 12 : 9), 1.2);
      if (id == CursorId::Move2) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(12.5, 12.5, 6, 6));
      }
      return QCursor(pm, 15, 15);
    }
    case CursorId::Pen:
      return QCursor(DiagonalTool(7, 20, 6, QColor(255, 210, 40), true), 1, kSize - 2);
    case CursorId::Brush:
      return QCursor(DiagonalTool(8, 18, 5, QColor(170, 110, 60), false), 1, kSize - 2);
    case CursorId::Spuit: {
      QPixmap spuit = DiagonalTool(9, 10, 5, QColor(200, 230, 255), true);
      QPainter p(&spuit);
      p.setRenderHint(QPainter::Antialiasing);
      p.translate(1.5, kSize - 1.5);
      p.rotate(-45);
      QPainterPath bulb;
      bulb.addEllipse(QRectF(19, -4.5, 9, 9));
      Filled(p, bulb, QColor(60, 60, 60));
      return QCursor(spuit, 1, kSize - 2);
    }
    case CursorId::Eraser: {
      QPainter p(&pm);
      p.setRenderHint(QPainter::Antialiasing);
      p.translate(4, kSize - 8);
      p.rotate(-35);
      QPainterPath front, back;
      front.addRect(QRectF(0, -5, 8, 10));
      back.addRect(QRectF(8, -5, 14, 10));
      Filled(p, back, QColor(90, 140, 220));
      Filled(p, front, QColor(250, 180, 190));
      return QCursor(pm, 4, kSize - 4);
    }
    case CursorId::PaintBucket: {
      QPainter p(&pm);
      p.setRenderHint(QPainter::Antialiasing);
      QPainterPath bucket;
      bucket.moveTo(10, 8);
      bucket.lineTo(24, 16);
      bucket.lineTo(17, 28);
      bucket.lineTo(4, 20);
      bucket.closeSubpath();
      Filled(p, bucket, QColor(230, 230, 230));
      QPainterPath drop;
      drop.moveTo(26, 17);
      drop.cubicTo(30, 22, 30, 27, 27, 28);
      drop.cubicTo(24, 28, 24, 22, 26, 17);
      Filled(p, drop, QColor(40, 90, 200));
      Outlined(p, CrossPath(4, 4, 3, 0));
      return QCursor(pm, 4, 4);
    }
    case CursorId::Zoom: {
      QPainter p(&pm);
      p.setRenderHint(QPainter::Antialiasing);
      QPainterPath handle;
      handle.moveTo(17, 17);
      handle.lineTo(27, 27);
      Outlined(p, handle, 3);
      QPainterPath lens;
      lens.addEllipse(QRectF(2.5, 2.5, 16, 16));
      p.setPen(QPen(Qt::black, 1.5));
      p.setBrush(QColor(255, 255, 255, 200));
      p.drawPath(lens);
      p.drawLine(QPointF(6.5, 10.5), QPointF(14.5, 10.5));
      p.drawLine(QPointF(10.5, 6.5), QPointF(10.5, 14.5));
      return QCursor(pm, 10, 10);
    }
    case CursorId::Hand:
      return QCursor(Qt::PointingHandCursor);
  }
  return QCursor(Qt::ArrowCursor);
}

}  // namespace

void LoadProgramCursors() {
  auto& registry = Registry();
  if (!registry.empty()) return;
  for (const CursorEntry& e : kNames) registry.emplace(static_cast<int>(e.id), Draw(e.id));
  registry.emplace(static_cast<int>(CursorId::Hand), Draw(CursorId::Hand));
}

QCursor ProgramCursor(CursorId id) {
  LoadProgramCursors();
  auto it = Registry().find(static_cast<int>(id));
  return it != Registry().end() ? it->second : QCursor(Qt::ArrowCursor);
}

QCursor ProgramCursor(std::string_view name) {
  for (const CursorEntry& e : kNames)
    if (e.name == name) return ProgramCursor(e.id);
  return QCursor(Qt::ArrowCursor);
}

}  // namespace snapzel::ui
